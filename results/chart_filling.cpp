// fill_result_chart and fill_multi_project_chart: the values of a chart
// node's rows, the special computations, and handing all to the chart.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/comparison_columns.h"
#include "model/comparison_matrix.h"
#include "model/dates/date_arithmetic.h"
#include "model/project_slot.h"
#include "model/store/shown_rows.h"
#include "model/store/work_files.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/result_tree.h"
#include "results/chart_fill.h"
#include "results/chart_series.h"
#include "results/comparison_projects_state.h"
#include "toolkit/gui/vgm_chart_styles.h"

namespace {

// Copies k cells of a fetched row from `from` on (zeros past its end).
void append_cells(std::vector<double>& out, const std::vector<double>& row, int from, int k) {
  for (int i = 0; i < k; ++i) {
    const int c = from + i;
    out.push_back(c >= 0 && c < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c)] : 0.0);
  }
}

// The present-value curve of one project of a chart across projects: its
// value rows as the single-project chart takes them, computed over the
// entry's common range of rates. m rates, then the m values.
std::vector<double> project_npv_curve(ResultNode* node, GraphDefinition g, int entry, int slot) {
  g.matrixEntry = static_cast<std::int16_t>(entry);
  const int lead = chart_lead_column(g, slot);
  const int m = chart_column_count(g.rowEntries[0].columnKind, g, slot);
  const int n = chart_column_count(g.rowEntries[1].columnKind, g, slot) + (lead ? 0 : 1);
  const int loop = std::clamp(g.curveCount + 1, 0, 20);
  std::vector<double> data;
  open_work_files(slot);
  for (int i = 0; i < loop; ++i) {
    GraphRowEntry& e = g.rowEntries[i];
    if (e.columnKind == 8) continue;
    if (e.entryTable == 0) e.entryTable = resolve_entry_table(node, e.sourceGroup, e.sourceKey, 2, slot);
    std::vector<double> row;
    std::int16_t width = 0;
    if (e.entryTable == 0 || !fetch_series_row(g, i, &row, &width, 1)) row.clear();
    append_cells(data, row, 0, chart_column_count(e.columnKind, g, slot) + (lead ? 0 : 1));
  }
  close_work_files();
  data.resize(static_cast<std::size_t>(std::max(loop, 1) * std::max(n, 1) + 6 * std::max(n, 1)), 0.0);
  std::vector<double> out(static_cast<std::size_t>((g.curveCount + 1) * std::max(m, 0)) + 16, 0.0);
  std::vector<double> noChange(static_cast<std::size_t>(std::max(n, 1)), 0.0);
  npv_curves(g, out.data(), data.data(), 0, 1, noChange.data(), 0.0, slot);
  out.resize(static_cast<std::size_t>(2 * std::max(m, 0)));
  for (double& v : out) {
    if (!std::isfinite(v)) v = 0.0;
  }
  return out;
}

// Completes a per-product definition with one row entry per product.
void expand_per_product(GraphDefinition& g, int slot) {
  const int products = std::min(slots[slot].data.productCount(), 20);
  if (products <= 0) return;
  g.seriesCount = static_cast<std::int16_t>(products);
  const GraphRowEntry first = g.rowEntries[0];
  for (int p = 0; p < products; ++p) {
    g.rowEntries[p] = first;
    g.rowEntries[p].sourceKey[0] = static_cast<std::uint8_t>(products == 1 ? 1 : p + 2);
  }
}

// The value axis over `count` categories of `series` values each. Across
// projects (multi) every project's series stand in the one stack drawn.
void value_axis(const GraphDefinition& g, const double* v, int series, int categories, int multi, double* low,
                double* high) {
  *low = 0.0;
  *high = 0.0;
  if (g.scaleKind == 2) {
    *high = 100.0;
    return;
  }
  if (g.scaleKind == 1) {
    const int stacked = g.seriesCountAlt != 0 && chart_view_options().overlay ? g.seriesCountAlt - 1
                        : multi                                     ? series
                                                                    : std::min(series, chart_series_count(g));
    for (int c = 0; c < categories; ++c) {
      double pos = 0.0, neg = 0.0;
      for (int s = 0; s < series; ++s) {
        const double x = v[c * series + s];
        if (s < stacked) {
          (x > 0 ? pos : neg) += x;
        } else {
          pos = std::max(pos, x);
          neg = std::min(neg, x);
        }
      }
      *high = std::max(*high, pos);
      *low = std::min(*low, neg);
    }
    return;
  }
  for (int i = 0; i < series * categories; ++i) {
    if (g.chartFormat == 5 && i % series == 0) continue;
    // A point left out or off the scale sets no bound.
    if (!std::isfinite(v[i])) continue;
    *low = std::min(*low, v[i]);
    *high = std::max(*high, v[i]);
  }
}

void hand_over(VgmWidget* chart, const VgmSeriesStyle* styles, const GraphDefinition& g,
               const std::vector<double>& values, int series, int categories, int start, int added, int variant,
               int first, const ChartReadoutState* across, int slot, int output = 0) {
  Tkit_ChartSetSeriesCount(chart, series);
  Tkit_ChartSetCategoryCount(chart, categories);
  for (int i = 0; i < categories; ++i) {
    std::string label;
    if (g.rangeColumnKind != 8 && g.rangeColumnKind != 9) {
      if (across) {
        label = multi_category_label(across->matrixInUse, across->firstYear, across->leadInUse, g.rangeColumnKind,
                                     first + i + 1, 1, output, slot);
      } else {
        label = chart_category_label(nullptr, variant, g, first + i + 1, 1, output, slot);
      }
    }
    Tkit_ChartSetCategoryLabel(chart, i + 1, label.c_str());
  }
  // Number 0 names no axis title.
  Tkit_ChartSetAxisTitle(chart, 0, g.axisTitleX != 0 ? item_name(g.axisTitleX, 3, output, slot) : "");
  Tkit_ChartSetAxisTitle(chart, 1, g.axisTitleY != 0 ? item_name(g.axisTitleY, 3, output, slot) : "");
  set_chart_series_styles(output, chart, styles, g, added);
  VgmChartFormat format{g.chartFormat,   g.scaleKind,
                        g.formatOptionA, g.formatOptionB,
                        g.formatOptionC, static_cast<std::int16_t>(chart_view_options().overlay ? g.seriesCountAlt : 0)};
  Tkit_ChartSetFormat(chart, format);
  Tkit_ChartSetStyleBits(chart, ChartStyle_Stacked, g.chartFormat == 1 && format.overlayFrom != 0);
  Tkit_ChartSetStyleBits(chart, ChartStyle_Standard, 1);
  if (g.scaleKind == 1) Tkit_ChartSetStyleBits(chart, ChartStyle_Stacked, 1);
  Tkit_ChartSetOption(chart, ChartOption_Grid, chart_view_options().valueGrid && g.option8Allowed);
  Tkit_ChartSetOption(chart, ChartOption_Legend, chart_view_options().legend && g.option10Allowed);
  const std::size_t from = static_cast<std::size_t>(std::clamp(start, 0, static_cast<int>(values.size())));
  const int count = std::min(series * categories, static_cast<int>(values.size() - from));
  double low, high;
  std::vector<double> shown(values.begin() + static_cast<std::ptrdiff_t>(from),
                            values.begin() + static_cast<std::ptrdiff_t>(from) + count);
  shown.resize(static_cast<std::size_t>(series * categories), 0.0);
  // A rejected rate of return is drawn as no value: left out, or marked off
  // the scale. The first series holds the changes.
  if (g.chartKind == 3) {
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (series > 0 && i % static_cast<std::size_t>(series) != 0) shown[i] = drawn_rate_point(shown[i]);
  }
  value_axis(g, shown.data(), series, categories, across != nullptr, &low, &high);
  if (g.chartFormat != 0) Tkit_ChartSetValueRange(chart, low, high);
  Tkit_ChartSetData(chart, shown.data(), static_cast<int>(shown.size()), g.dataOption);
  Tkit_ChartUpdate(chart);
  Vgm_SetWidgetCursor(chart, "q3_cursor.Curs2");
}

// The definition of a node's chart: the window's cached one, or for
// printing the caller's copy of it (read from the graph file when the
// window has none). cached: the window's, null when printing.
GraphDefinition& result_chart_definition(ResultNode* node, GraphDefinition* printDefinition, int variant,
                                         CachedGraph*& cached) {
  if (!printDefinition) {
    cached = load_cached_graph(node, variant);
    return cached->definition;
  }
  CachedGraph* own = cached_graph(node, variant);
  if (own) {
    *printDefinition = own->definition;
  } else {
    std::memset(static_cast<void*>(printDefinition), 0, sizeof *printDefinition);
    const int number = variant == 2 ? node->yearTable : node->periodTable;
    if (open_graph_file()) {
      read_graph_record(number, reinterpret_cast<unsigned char*>(printDefinition));
      close_graph_file();
    }
  }
  return *printDefinition;
}

// The change set shown with the chart (a printed page may name its own);
// true when there is one.
bool choose_change_set(GraphDefinition& g, ResultNode* node, int variant, int useChoice, int choice, int output) {
  g.extraSeriesChosen = useChoice && output ? static_cast<std::int16_t>(choice) : extra_series_choice(node);
  if (useChoice && output && variant == 1) {
    if (const CachedGraph* year = cached_graph(node, 2)) {
      for (int k = 0; k < 5; ++k)
        g.extraSeriesSets[k].changePercent = year->definition.extraSeriesSets[k].changePercent;
    }
  }
  const bool change = g.extraSeriesChosen >= 1 && g.extraSeriesChosen <= std::min<int>(g.extraSetCount, 5);
  if (!change) g.extraSeriesChosen = 0;
  return change;
}

// The range within the categories there are.
void fit_chart_range(GraphDefinition& g, int slot) {
  const int c = chart_column_count(g.rangeColumnKind, g, slot);
  if (g.rangeColumnKind != 8 && g.rangeColumnKind != 9) {
    if (g.rangeFrom > c - 1) g.rangeFrom = 0.0;
    if (g.rangeTo == -1.0) {
      if (g.valueColumnKind != 10) g.rangeTo = c - 1;
    } else {
      const double last = c - 1;
      if (g.rangeTo > last) g.rangeTo = last;
    }
  }
}

// What a one-project chart reads and computes: n values of each of its S
// series and E change series; the special computations (present-value and
// rate curves, column windows, income bars, ratios) take loop rows of m
// values, d cells more, prepared by prep.
struct ResultChartShape {
  int kind = 0;
  int n = 0;
  int S = 0;
  int E = 0;
  bool special = false;
  int lead = 0;
  int m = 0, loop = 0, prep = 0, d = 0;
};

ResultChartShape result_chart_shape(GraphDefinition& g, bool change, int slot) {
  ResultChartShape s;
  const int kind = s.kind = g.chartKind;
  s.n = chart_column_count(g.valueColumnKind, g, slot);
  if ((kind == 4 || kind == 5) && g.seriesCount == 0) expand_per_product(g, slot);
  if (kind == 5) s.n = std::max(0, static_cast<int>(g.rangeTo - g.rangeFrom + 1.0));
  s.S = chart_series_count(g);
  s.E = change ? g.changeSeriesCount : 0;
  if (kind == 6 && g.extraSeriesChosen > 2) s.E = 4;
  s.special = kind == 2 || kind == 3 || kind >= 5;
  s.lead = chart_lead_column(g, slot);
  s.loop = s.S;
  if (kind == 2 || kind == 3 || kind == 6) {
    s.m = chart_column_count(g.rowEntries[1].columnKind, g, slot) + (kind != 6 && !s.lead ? 1 : 0);
    s.loop = g.curveCount + 1;
  } else if (kind == 5) {
    s.m = chart_column_count(g.rowEntries[0].columnKind, g, slot);
  } else if (kind == 7 || kind == 8) {
    s.m = chart_column_count(g.rowEntries[0].columnKind, g, slot);
    s.prep = ratio_preparation_kind(g.graphCode);
    const int fourth = chart_column_count(g.rowEntries[3].columnKind, g, slot);
    if (g.graphCode == 52)
      s.d = 3 * (fourth - s.m);
    else if (g.graphCode == 53 || (g.graphCode >= 87 && g.graphCode <= 90))
      s.d = fourth - s.m;
    s.loop = g.curveCount;
  }
  s.loop = std::clamp(s.loop, 0, 20);
  return s;
}

// The legend of row entry i of a special computation's chart.
void label_special_series(VgmWidget* chart, const GraphRowEntry& e, int i, int kind, int variant, int output,
                          int slot) {
  if (kind == 5) {
    Tkit_ChartSetSeriesLabel(chart, i + 1,
                             item_name(slots[slot].data.products.size() > static_cast<std::size_t>(i)
                                           ? slots[slot].data.products[static_cast<std::size_t>(i)].image.nameNumber
                                           : 0,
                                       1, output, slot));
  } else if (e.labelNumber != 0) {
    // The income bars draw no series for the record's fixed first pair,
    // whose place entry 0 holds.
    const int series = kind == 6 ? i : i + 1;
    std::string label = item_name(e.labelNumber, 3, output, slot);
    // A printed present-value curve says which tables it comes from.
    if (kind == 2 && output && i == 1 && slots[slot].data.horizon().yearlyTables) {
      const std::string which = std::string("(") + text_by_number(variant == 2 ? 941 : 942, 1) + ")";
      label = outputRtl ? which + " " + label : label + " " + which;
    }
    Tkit_ChartSetSeriesLabel(chart, series, label.c_str());
  }
}

// The rows of the chart's series, with their legends: into out as the
// chart shows them, or into data for a special computation.
void read_series_rows(VgmWidget* chart, ResultNode* node, GraphDefinition& g, const ResultChartShape& s, int variant,
                      int output, int slot, std::vector<double>& out, std::vector<double>& data) {
  const int kind = s.kind;
  for (int i = 0; i < s.loop; ++i) {
    GraphRowEntry& e = g.rowEntries[i];
    if (e.columnKind == 8) continue;
    if (e.entryTable == 0) e.entryTable = resolve_entry_table(node, e.sourceGroup, e.sourceKey, variant, slot);
    std::vector<double> row;
    std::int16_t width = 0;
    const int found =
        e.entryTable != 0 && fetch_series_row(g, i, &row, &width, shown_from_base_copies(node->group) ? 0 : 1);
    if (!found) row.clear();
    const int k = chart_column_count(e.columnKind, g, slot);
    if (s.special) {
      const int extra = (kind == 2 || kind == 3) && !s.lead ? 1 : 0;
      append_cells(data, row, kind == 2 || kind == 3 ? 0 : e.firstColumn - s.lead, k + extra);
      if (chart) label_special_series(chart, e, i, kind, variant, output, slot);
    } else {
      append_cells(out, row, e.firstColumn - s.lead, k);
      if (chart) {
        const char* label =
            kind == 4 && static_cast<std::size_t>(i) < slots[slot].data.products.size()
                ? item_name(slots[slot].data.products[static_cast<std::size_t>(i)].image.nameNumber, 1, output, slot)
                : item_name(e.labelNumber, 3, output, slot);
        Tkit_ChartSetSeriesLabel(chart, i + 1, label);
      }
    }
  }
}

// The chosen change: its component rows and its percentage.
struct ChangeRows {
  std::vector<double> rows;
  double percent = 0.0;
};

ChangeRows read_change_rows(VgmWidget* chart, ResultNode* node, GraphDefinition& g, const ResultChartShape& s,
                            int variant, int output, int slot) {
  ChangeRows c;
  GraphExtraSet& x = g.extraSeriesSets[g.extraSeriesChosen - 1];
  if (x.entryTable == 0) x.entryTable = resolve_entry_table(node, x.sourceGroup, x.sourceKey, variant, slot);
  std::vector<double> row;
  std::int16_t width = 0;
  if (x.entryTable == 0 ||
      !fetch_series_row_60(g, g.extraSeriesChosen - 1, &row, &width, shown_from_base_copies(node->group) ? 0 : 1))
    row.clear();
  const int k = chart_column_count(x.columnKind, g, slot) + (s.lead ? 0 : 1);
  append_cells(c.rows, row, 0, std::max(1, static_cast<int>(g.changeRowCount)) * k);
  c.percent = x.changePercent;
  if (chart) {
    const int first = s.kind == 6 ? s.S : s.S + 1;
    sensitivity_legends(chart, g, g.extraSeriesChosen, x.changePercent, first, output, slot);
    if (s.kind == 6 && g.extraSeriesChosen > 2) sensitivity_legends(chart, g, 1, 0, first + 2, output, slot);
  }
  return c;
}

// The special computations write the whole array of values.
void compute_special_values(VgmWidget* chart, GraphDefinition& g, const ResultChartShape& s, bool change, ChangeRows& c,
                            std::vector<double>& data, std::vector<double>& out, int output, int slot) {
  const int n = s.n, S = s.S, E = s.E, m = s.m, d = s.d;
  const double a = c.percent;
  std::vector<double>& changeRows = c.rows;
  out.assign(static_cast<std::size_t>((S + E) * std::max(n, 0)) + 16, 0.0);
  data.resize(static_cast<std::size_t>(d + std::max(s.loop, 1) * std::max(m, 1) + 6 * std::max(m, 1)), 0.0);
  changeRows.resize(std::max<std::size_t>(changeRows.size(), static_cast<std::size_t>(std::max(m, n) + d)), 0.0);
  switch (s.kind) {
    case 2: npv_curves(g, out.data(), data.data(), change, 0, changeRows.data(), a, slot); break;
    case 3:
      irr_curves(g, out.data(), data.data(), slot);
      label_curves_without_rate(chart, out.data(), n, S, output);
      break;
    case 5: column_window(g, out.data(), data.data(), S, slot); break;
    case 6:
      floating_bar_record(g, out.data(), data.data(), g.curveCount == 4, change, changeRows.data(), a, slot);
      break;
    case 7:
    case 8:
      ratio_series(g, out.data(), data.data(), change, changeRows.data(), a, s.kind == 7 ? 1.0 : 100.0, s.prep, d,
                   slot);
      break;
    default: break;
  }
  out.resize(static_cast<std::size_t>((S + E) * std::max(n, 0)));
}

// The series drawn: the income bars leave the record's fixed pair out and
// stand the net profit on 0, to be read against the income statement. A
// value that is no number is drawn as 0. Gives the count of series.
int drawn_series_values(const GraphDefinition& g, const ResultChartShape& s, std::vector<double>& out) {
  const int S = s.S, E = s.E;
  out.resize(static_cast<std::size_t>((S + E) * std::max(s.n, 0)), 0.0);
  int drawn = S + E;
  if (s.kind == 6 && s.n == 2) {
    out = floating_bars_as_drawn(out.data(), S + E, g.extraSeriesChosen);
    drawn = S + E - 1;
  }
  for (double& v : out) {
    if (!std::isfinite(v)) v = 0.0;
  }
  return drawn;
}

// Where the chart's categories start among the values (in category order)
// and how many it shows; first: the category the first one is.
struct ChartPlacement {
  int first = 0;
  int categories = 0;
  int start = 0;
};

ChartPlacement place_result_chart(const GraphDefinition& g, const ResultChartShape& s, std::vector<double>& out,
                                  int slot) {
  const int kind = s.kind;
  ChartPlacement at;
  at.first = static_cast<int>(g.rangeFrom);
  if (kind == 1) {
    spread_chart_pairs(g, out, slot);
    at.categories = 3 * static_cast<int>(g.rangeTo - g.rangeFrom + 1.0);
    at.first = 3 * at.first;
    at.start = static_cast<int>(3 * g.rangeFrom * s.S);
  } else if (kind == 2 || kind == 3 || kind == 5 || kind == 6) {
    at.categories = s.n;
    // The income bars' categories are the ends of the bars of one year,
    // which the first one names.
    at.first = kind == 5 || kind == 6 ? at.first : 0;
    at.start = 0;
  } else {
    at.categories = static_cast<int>(g.rangeTo - g.rangeFrom + 1.0);
    at.start = static_cast<int>((s.S + s.E) * g.rangeFrom);
  }
  at.categories = std::max(at.categories, 0);
  if (kind == 2 || kind == 3) at.first = 0;
  return at;
}

// The values shown, kept with the window's chart (cached; null when
// printing) and for the caller.
void keep_shown_values(CachedGraph* cached, std::vector<double>* values, const std::vector<double>& out, int series) {
  if (cached) {
    cached->values = out;
    cached->arraySeries = series;
  }
  if (values) *values = out;
}

// A project that takes part in a chart across projects: its slot, node and
// definition, its lead column, its range of the matrix entry (first..last),
// the calendar year of its first column and its count of series.
struct ChartProject {
  int slot;
  ResultNode* node;
  GraphDefinition g;
  int lead, first, last, firstYear;
  int series;
};

// The projects that take part: the chosen ones with the node; the others
// read their own definition from the graph file.
std::vector<ChartProject> chart_projects(ResultNode* node, const GraphDefinition& g, int slot) {
  std::vector<ChartProject> parts;
  for (int s = 0; s < slotCount; ++s) {
    if (s != slot && (!compareSelected[s] || !slots[s].resultsValid)) continue;
    ResultNode* other = s == slot ? node : find_result_node(resultTreeResults, node->group, node->key, s);
    if (!other) continue;
    ChartProject p{s, other, g, 0, 0, 0, 0, 0};
    if (s != slot) {
      std::memset(static_cast<void*>(&p.g), 0, sizeof p.g);
      const int number = slots[s].data.horizon().yearlyTables
                             ? other->yearTable
                             : (other->periodTable ? other->periodTable : other->yearTable);
      if (open_graph_file()) {
        read_graph_record(number, reinterpret_cast<unsigned char*>(&p.g));
        close_graph_file();
      }
    }
    parts.push_back(p);
  }
  return parts;
}

// The categories of a chart across projects and where each project's
// columns stand among them.
struct ProjectColumns {
  bool ownRanges = false;
  bool calendar = false;
  int firstYear = 0;
  bool anyLead = false;
  int categories = 0;
};

// Projects with years of their own run over calendar years while their
// horizons join, else over their relative years; each shows only its own
// range of the matrix entry.
ProjectColumns place_projects(std::vector<ChartProject>& parts, int kind, const ComparisonEntry& entry) {
  ProjectColumns at;
  at.ownRanges = has_own_ranges(kind);
  at.calendar = at.ownRanges && entry.calendarAligned;
  int lastYear = 0, columns = 0;
  for (ChartProject& p : parts) {
    const ProjectData& d = slots[p.slot].data;
    p.lead = chart_lead_column(p.g, p.slot);
    at.anyLead = at.anyLead || (kind == 0 && p.lead);
    p.series = chart_series_count(p.g);
    const ComparisonCell& cell = entry.cells[static_cast<std::size_t>(p.slot)];
    const int count = chart_column_count(kind, p.g, p.slot);
    p.first = at.ownRanges && cell.valid ? static_cast<int>(cell.firstColumn) : 0;
    p.last = at.ownRanges && cell.valid ? static_cast<int>(cell.lastColumn) : count - 1;
    const PackedDate start = kind == 0 ? d.horizon().constructionStart : d.horizon().productionStart;
    // The calendar year of the accounting year that ends a year after its start.
    p.firstYear = add_months_to_date(start, 1, 0, 1, 1, p.slot).year - (kind == 0 ? p.lead : 0);
    at.firstYear = at.firstYear == 0 ? p.firstYear : std::min(at.firstYear, p.firstYear);
    lastYear = std::max(lastYear, static_cast<int>(d.horizon().horizonEnd.year));
    columns = std::max(columns, count - (kind == 0 ? p.lead : 0));
  }
  if (at.anyLead) ++columns;
  at.categories = at.calendar && at.firstYear > 0 ? lastYear - at.firstYear + 1 : columns;
  return at;
}

// What a chart across projects is filled for: the chart (null: the values
// only), the node, its definition and matrix entry, the window's cached
// chart (null when printing) and read-out state, and where the caller
// takes the values and the title.
struct AcrossFill {
  VgmWidget* chart;
  const VgmSeriesStyle* styles;
  ResultNode* node;
  GraphDefinition& g;
  int matrixEntry;
  CachedGraph* cached;
  ChartReadoutState& readout;
  std::vector<double>* values;
  std::string* title;
  int output;
  int slot;
};

// The values (series by series) to the caller, or in category order to
// the chart, which shows `shown` categories from `first` on.
int show_across(const AcrossFill& f, std::vector<double>& out, int series, int categories, int shown, int first) {
  if (!f.chart) {
    if (f.values) *f.values = out;
    return 1;
  }
  transpose_chart_values(series, categories, out);
  keep_shown_values(f.cached, f.values, out, series);
  hand_over(f.chart, f.styles, f.g, out, series, shown, first * series, 0, 2, first, &f.readout, f.slot, f.output);
  return 1;
}

// Present value against the rate: the rates of the first project, then one
// curve per project over the same rates.
int fill_npv_across(const AcrossFill& f, const std::vector<ChartProject>& parts) {
  const GraphDefinition& g = f.g;
  const int m = chart_column_count(g.rowEntries[0].columnKind, g, f.slot);
  const int total = static_cast<int>(parts.size()) + 1;
  std::vector<double> out(static_cast<std::size_t>(total) * static_cast<std::size_t>(std::max(m, 0)), 0.0);
  std::string t = chart_title(f.node, 2, g, 1, f.output, f.slot);
  const bool perYear = std::any_of(
      parts.begin(), parts.end(), [](const ChartProject& p) { return slots[p.slot].data.horizon().yearlyTables != 0; });
  if (f.title) *f.title = t;
  // In the window the variant is named when a project has yearly tables.
  if (perYear && !f.output) t += std::string("\n(") + text_by_number(941, 0) + ")";
  if (f.chart) {
    Tkit_ChartSetTitle(f.chart, t.c_str());
    Tkit_ChartSetSeriesLabel(f.chart, 1, "");
  }
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const std::vector<double> curve = project_npv_curve(parts[k].node, parts[k].g, f.matrixEntry, parts[k].slot);
    for (int i = 0; i < m; ++i) {
      if (k == 0) out[static_cast<std::size_t>(i)] = curve[static_cast<std::size_t>(i)];
      out[(k + 1) * static_cast<std::size_t>(m) + static_cast<std::size_t>(i)] = curve[static_cast<std::size_t>(m + i)];
    }
    if (f.chart) Tkit_ChartSetSeriesLabel(f.chart, static_cast<int>(k) + 2, slots[parts[k].slot].fileName.c_str());
  }
  return show_across(f, out, total, m, m, 0);
}

// Every project's series, series by series, its columns at their place
// among the categories, with their legends.
std::vector<double> read_project_series(const AcrossFill& f, std::vector<ChartProject>& parts, const ProjectColumns& at,
                                        int totalSeries) {
  const int categories = at.categories;
  std::vector<double> out(static_cast<std::size_t>(totalSeries) * static_cast<std::size_t>(std::max(categories, 0)),
                          0.0);
  int series = 0;
  for (ChartProject& p : parts) {
    open_work_files(p.slot);
    // Without the calendar years a project without the lead column moves
    // one place right when another has it.
    const int offset = at.calendar && at.firstYear > 0 ? p.firstYear - at.firstYear : (at.anyLead && !p.lead ? 1 : 0);
    for (int i = 0; i < p.series && i < 20; ++i) {
      GraphRowEntry& e = p.g.rowEntries[i];
      if (e.columnKind == 8) continue;
      if (e.entryTable == 0) e.entryTable = resolve_entry_table(p.node, e.sourceGroup, e.sourceKey, 2, p.slot);
      std::vector<double> row, cells;
      std::int16_t width = 0;
      if (e.entryTable == 0 || !fetch_series_row(p.g, i, &row, &width, 1)) row.clear();
      append_cells(cells, row, e.firstColumn - p.lead, chart_column_count(e.columnKind, p.g, p.slot));
      for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
        if (at.ownRanges && (j < p.first || j > p.last)) continue;
        const int place = j + offset;
        if (place >= 0 && place < categories)
          out[static_cast<std::size_t>(series + i) * static_cast<std::size_t>(categories) +
              static_cast<std::size_t>(place)] = cells[static_cast<std::size_t>(j)];
      }
      if (f.chart)
        Tkit_ChartSetSeriesLabel(f.chart, series + i + 1,
                                 f.matrixEntry == 3 && series + i == 0 ? "" : slots[p.slot].fileName.c_str());
    }
    close_work_files();
    series += p.series;
  }
  return out;
}

}  // namespace

int fill_result_chart(VgmWidget* chart, const VgmSeriesStyle* styles, ResultNode* node,
                      GraphDefinition* printDefinition, int variant, std::vector<double>* values, int useChoice,
                      int choice, std::string* title, int slot) {
  if (!node) return 0;
  // Printing fills the caller's definition, in the output language.
  const int output = printDefinition ? 1 : 0;
  CachedGraph* cached = nullptr;
  GraphDefinition& g = result_chart_definition(node, printDefinition, variant, cached);
  const bool change = choose_change_set(g, node, variant, useChoice, choice, output);
  fit_chart_range(g, slot);
  const ResultChartShape s = result_chart_shape(g, change, slot);
  std::vector<double> out, data;
  out.reserve(static_cast<std::size_t>((s.S + s.E) * std::max(s.n, 0)));
  if (chart || title) {
    const std::string t = chart_title(node, variant, g, 0, output, slot);
    if (chart) Tkit_ChartSetTitle(chart, t.c_str());
    if (title) *title = t;
  }
  open_work_files(slot);
  read_series_rows(chart, node, g, s, variant, output, slot, out, data);
  ChangeRows changeRows = change ? read_change_rows(chart, node, g, s, variant, output, slot) : ChangeRows{};
  if (s.special) compute_special_values(chart, g, s, change, changeRows, data, out, output, slot);
  close_work_files();
  const int drawn = drawn_series_values(g, s, out);
  if (!chart) {
    if (values) *values = out;
    return 1;
  }
  // Category order, then what the chart shows.
  transpose_chart_values(drawn, s.n, out);
  const ChartPlacement at = place_result_chart(g, s, out, slot);
  keep_shown_values(cached, values, out, drawn);
  hand_over(chart, styles, g, out, drawn, at.categories, at.start, drawn - s.S, variant, at.first, nullptr, slot,
            output);
  return 1;
}

int fill_multi_project_chart(VgmWidget* chart, const VgmSeriesStyle* styles, ResultNode* node,
                             GraphDefinition* printDefinition, std::vector<double>* values, std::string* title,
                             int slot) {
  if (!node) return 0;
  CachedGraph* cached = load_cached_graph(node, 2);
  // Printing fills the caller's copy in the output language and leaves the
  // window's read-out state alone.
  const int output = printDefinition ? 1 : 0;
  ChartReadoutState printReadout;
  ChartReadoutState& readout = output ? printReadout : cached->readout;
  if (output) *printDefinition = cached->definition;
  GraphDefinition& g = output ? *printDefinition : cached->definition;
  g.extraSeriesChosen = 0;
  const int M = comparison_entry_of(node, g);
  readout.matrixInUse = M;
  const int kind = g.rangeColumnKind;
  prepare_comparison_columns(node, M, g.leadColumn, kind, static_cast<int>(g.rangeFrom), static_cast<int>(g.rangeTo),
                             slot);
  const ComparisonEntry& entry = (*compareMatrix)[static_cast<std::size_t>(M)];
  std::vector<ChartProject> parts = chart_projects(node, g, slot);
  const ProjectColumns at = place_projects(parts, kind, entry);
  readout.firstYear = at.calendar ? at.firstYear : 0;
  readout.leadInUse = !at.calendar && at.anyLead ? 1 : 0;
  const AcrossFill f{chart, styles, node, g, M, output ? nullptr : cached, readout, values, title, output, slot};
  if (g.chartKind == 2) return fill_npv_across(f, parts);
  int totalSeries = 0;
  for (const ChartProject& p : parts) totalSeries += p.series;
  if (chart) {
    std::string t = chart_title(node, 2, g, 1, output, slot);
    Tkit_ChartSetTitle(chart, t.c_str());
    if (title) *title = t;
  }
  std::vector<double> out = read_project_series(f, parts, at, totalSeries);
  // The chart shows the entry's categories from its first to its last.
  const int categories = at.categories;
  int first = 0, last = categories - 1;
  if ((at.ownRanges || kind == 8) && entry.valid && entry.lastColumn >= entry.firstColumn) {
    first = std::clamp(static_cast<int>(entry.firstColumn), 0, std::max(categories - 1, 0));
    last = std::clamp(static_cast<int>(entry.lastColumn), first, std::max(categories - 1, 0));
  }
  const int shown = categories > 0 ? last - first + 1 : 0;
  return show_across(f, out, totalSeries, categories, shown, first);
}
