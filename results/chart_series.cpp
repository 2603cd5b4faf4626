/*
 * Fetches the rows behind a chart and computes the series it draws: present-value and
 * rate-of-return curves, floating bars, and ratios with a change applied upward and downward.
 * Column counts come from the graph definition and the project in the slot, and they set the row
 * width of nearly every buffer here. The computing functions write row after row into buffers the
 * caller provides, which must be large enough; transpose_chart_values turns such rows into
 * category order. The curve functions also set the global discountBaseDate, and irr_curves may
 * build the slot's period maps for its own run. Rejected rates stay in the results as marks that
 * the rate functions classify.
 */
#include "results/chart_series.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "engine/indicators/discounting.h"
#include "engine/period_maps.h"
#include "model/comparison_matrix.h"
#include "model/project_data.h"
#include "model/project_slot.h"
#include "model/store/table_records.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/graph_definition.h"
#include "results/chart_definition.h"
#include "results/tax_effect.h"


namespace {

// The slot is not checked here, so callers must pass a valid index.
ProjectData& data_of(int slot) { return slots[slot].data; }

// The internal-rate search's mark of no rate found.
constexpr double noRateFound = -100.0;
// Rates beyond this many percent either way are not taken as rates.
constexpr double rateLimit = 1000.0;

// Reads the occurrence-th row of the same key among the siblings that follow
// the node first found.
template <class Entry>
int fetch_entry(const Entry& e, std::vector<double>* values, std::int16_t* width, int current) {
  values->clear();
  *width = 0;
  // The key arrays hold five levels, so the level used as an index into them may not pass 4.
  const int level = std::min<int>(e.keyDepth, 4);
  // The record's key fields lie unaligned in the packed entry.
  std::int32_t keys[5];
  std::int16_t subKeys[5];
  std::memcpy(keys, reinterpret_cast<const unsigned char*>(&e) + offsetof(Entry, rowKeys), sizeof keys);
  std::memcpy(subKeys, reinterpret_cast<const unsigned char*>(&e) + offsetof(Entry, rowSubKeys), sizeof subKeys);
  RowNode node{};
  std::vector<double> row;
  const int found = current ? fetch_table_row(e.entryTable, keys, subKeys, level, &node, &row, width)
                            : fetch_base_table_row(e.entryTable, keys, subKeys, level, &node, &row, width);
  if (!found) return 0;
  // The table fetch finds the first match only. Later ones are counted along the sibling chain by
  // their key at this level: occurrence 3 stops at the second further match. If the chain ends
  // first, the result is 0 and values stays empty.
  if (e.occurrence > 1) {
    TableRecord table{};
    if (!read_table_record(static_cast<std::uint32_t>(e.entryTable), &table)) return 0;
    int seen = 1;
    while (seen < e.occurrence && node.nextSibling != 0) {
      RowNode next{};
      if (!read_row_node(static_cast<std::uint32_t>(node.nextSibling), &next)) return 0;
      node = next;
      if (node.key == keys[level]) ++seen;
    }
    if (seen < e.occurrence) return 0;
    // The first match's numbers must go, while its width is kept. A node whose status is not 'd',
    // or that has no value row, thus yields a row of zeros and still counts as found.
    std::fill(row.begin(), row.end(), 0.0);
    const char status = current ? node.status : node.baseStatus;
    const std::int32_t valueRow = current ? node.valueRow : node.baseValueRow;
    if (status == 'd' && valueRow != 0 && !row.empty()) {
      read_value_row(table.valueFileType, static_cast<std::int16_t>(row.size()), row.data(), valueRow);
    }
  }
  *values = std::move(row);
  return 1;
}

double cell(const double* row, int i) { return row[i]; }

}  // namespace

// The lead column needs both the project's stbEnabled and the definition's leadColumn; the result
// is 1 or 0 so that it can be added to a count.
int chart_lead_column(const GraphDefinition& g, int slot) {
  return data_of(slot).image.stbEnabled == 1 && g.leadColumn != 0 ? 1 : 0;
}

int chart_column_count(int kind, const GraphDefinition& g, int slot) {
  const ProjectData& d = data_of(slot);
  const int lead = chart_lead_column(g, slot);
  switch (kind) {
    case 0: return d.yearCount() + lead;
    case 1: return d.periodCount() + lead;
    case 2: return d.yearCount() + 1 + lead;
    case 3: return d.periodCount() + 1 + lead;
    case 4: return d.productionYears();
    case 5: return d.productionPeriods();
    case 6: return d.productionYears() + 1;
    case 7: return d.productionPeriods() + 1;
    case 8: return 41;
    case 9: return 2;
    // Both ends count: a range from 3 to 7 has 5 columns.
    case 10: return static_cast<int>(g.rangeTo - g.rangeFrom + 1.0);
    default: return 0;
  }
}

int chart_series_count(const GraphDefinition& g) {
  // seriesCountAlt is stored one too high so that 0 can mean unset: a stored 3 stands for 2
  // series. With the overlay view on, seriesCount is used regardless.
  return g.seriesCountAlt != 0 && !chart_view_options().overlay ? g.seriesCountAlt - 1 : g.seriesCount;
}

// The index runs over the definition's 20 row entries; anything outside returns 0 without touching
// values or width.
int fetch_series_row(const GraphDefinition& g, int k, std::vector<double>* values, std::int16_t* width, int current) {
  if (k < 0 || k >= 20) return 0;
  return fetch_entry(g.rowEntries[k], values, width, current);
}

int fetch_series_row_60(const GraphDefinition& g, int k, std::vector<double>* values, std::int16_t* width,
                        int current) {
  if (k < 0 || k >= 5) return 0;
  return fetch_entry(g.extraSeriesSets[k], values, width, current);
}

// Rows of columns become columns of rows: with 2 rows of 3, a b c d e f turns into a d b e c f.
// The vector keeps its size; cells that a short vector lacks are skipped and leave zeros.
void transpose_chart_values(int rows, int columns, std::vector<double>& values) {
  if (rows <= 0 || columns <= 0 || values.empty()) return;
  std::vector<double> out(values.size(), 0.0);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const std::size_t from =
          static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c);
      const std::size_t to = static_cast<std::size_t>(c) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(r);
      if (from < values.size() && to < out.size()) out[to] = values[from];
    }
  }
  values = std::move(out);
}

void spread_chart_pairs(const GraphDefinition& g, std::vector<double>& values, int slot) {
  const int columns = chart_column_count(g.valueColumnKind, g, slot);
  if (columns <= 0 || values.empty()) return;
  // Category by category the values come in pairs of series.
  std::vector<double> out(values.size() * 3, 0.0);
  for (std::size_t pair = 0; 2 * pair + 1 < values.size(); ++pair) {
    out[6 * pair + 4] = values[2 * pair];
    out[6 * pair + 5] = values[2 * pair + 1];
  }
  values = std::move(out);
}

// A zero divisor gives 0 rather than infinity, so a ratio without a base is drawn at 0.
double ratio_value(double a, double b, double factor) { return b == 0.0 ? 0.0 : a / b * factor; }

std::vector<PeriodEntry> chart_date_list(const GraphDefinition& g, int slot) {
  const ProjectData& d = data_of(slot);
  const int code = g.graphCode;
  // These codes work on every period. The others get one date a year: the first period whatever
  // its month, then each period ending in the horizon start's month.
  if (code == '-' || code == '+' || code == '/' || code == '1') return d.periods;
  std::vector<PeriodEntry> list;
  if (d.periods.empty()) return list;
  list.push_back(d.periods[0]);
  const int closing = d.horizon().horizonStart.month;
  for (std::size_t p = 1; p < d.periods.size(); ++p) {
    if (d.periods[p].end.month == closing) list.push_back(d.periods[p]);
  }
  return list;
}

namespace {

// Moves the shared discountBaseDate to one year after the horizon's end. Both curve functions call
// this before they ask for the discount date.
void set_discount_base(int slot) {
  PackedDate base = data_of(slot).horizon().horizonEnd;
  base.year = static_cast<std::int16_t>(base.year + 1);
  discountBaseDate = base;
}

// The rows have a leading column either way: the count already includes it when a lead column is
// on, and otherwise 1 is added. Ten years of kind 0 give a width of 11 in both cases.
int value_row_width(const GraphDefinition& g, int slot) {
  return chart_column_count(g.rowEntries[1].columnKind, g, slot) + (chart_lead_column(g, slot) ? 0 : 1);
}

// extraSeriesChosen counts from 1, with anything outside 1 to 5 meaning no choice. Variant 1 adds
// its change to the result and the other variants subtract it.
int change_sign(const GraphDefinition& g) {
  const int k = g.extraSeriesChosen;
  if (k < 1 || k > 5) return 1;
  return g.extraSeriesSets[k - 1].seriesVariant == 1 ? 1 : -1;
}

int change_variant(const GraphDefinition& g) {
  const int k = g.extraSeriesChosen;
  return k >= 1 && k <= 5 ? g.extraSeriesSets[k - 1].seriesVariant : 0;
}

}  // namespace

// Fills out with rows of m values: first the rates, then one row per curve. A change appends two
// more curves, so out needs room for curveCount + 3 rows in that case and curveCount + 1
// otherwise.
void npv_curves(const GraphDefinition& g, double* out, const double* rows, int change, int multi,
                const double* changeRows, double a, int slot) {
  set_discount_base(slot);
  const PackedDate base = calculation_discount_date(data_of(slot));
  double start = g.rangeFrom * 10.0, end = g.rangeTo * 10.0;
  if (multi && compareMatrix && g.matrixEntry >= 0 && g.matrixEntry < comparisonTableCount) {
    const ComparisonEntry& e = (*compareMatrix)[static_cast<std::size_t>(g.matrixEntry)];
    start = e.firstColumn * 10.0;
    end = e.lastColumn * 10.0;
  }
  const int n = value_row_width(g, slot);
  const std::vector<PeriodEntry> dates = chart_date_list(g, slot);
  // The count is held to the shorter of row and date list, since present_value walks both
  // together.
  const auto count =
      static_cast<std::int16_t>(std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), dates.size()));
  std::vector<std::vector<double>> curves;
  for (int s = 0; s < g.curveCount; ++s)
    curves.emplace_back(rows + static_cast<std::ptrdiff_t>(s) * n, rows + static_cast<std::ptrdiff_t>(s + 1) * n);
  if (change && n > 0) {
    // The first n tax values belong to the upward change and the next n to the downward one.
    std::vector<double> tax(static_cast<std::size_t>(2 * n), 0.0);
    tax_effect_rows(g, nullptr, tax.data(), n, a, change_variant(g), g.graphCode == '/' || g.graphCode == '0', slot);
    const double sign = change_sign(g);
    std::vector<double> plus(static_cast<std::size_t>(n)), minus(plus);
    for (int i = 0; i < n; ++i) {
      // Both changed curves start from the first row. With 100 in the row, 50 in the change row, a
      // = 10, a sign of -1 and no tax effect, plus is 95 and minus is 105.
      plus[static_cast<std::size_t>(i)] = rows[i] + tax[static_cast<std::size_t>(i)] + sign * changeRows[i] * a / 100.0;
      minus[static_cast<std::size_t>(i)] =
          rows[i] + tax[static_cast<std::size_t>(n + i)] - sign * changeRows[i] * a / 100.0;
    }
    curves.push_back(plus);
    curves.push_back(minus);
  }
  const int m = chart_column_count(g.rowEntries[0].columnKind, g, slot);
  if (m <= 0) return;
  // The rates run evenly from start to end inclusive: a range of 0 to 4 becomes 0 to 40, and 41
  // points lie 1 apart. A single point would divide by zero, so its step is 0.
  const double step = m > 1 ? (end - start) / (m - 1) : 0.0;
  for (int i = 0; i < m; ++i) {
    const double rate = start + i * step;
    out[i] = rate;
    for (std::size_t s = 0; s < curves.size(); ++s) {
      out[i + static_cast<int>(s + 1) * m] = present_value(base, rate, count, dates.data(), curves[s].data(), nullptr);
    }
  }
}

// Expects four rows of n values, three components and then the net row. The first row of out takes
// the changes in percent, and each component gets a row with the rate of return at every change,
// so out must hold 4 * m values.
void irr_curves(const GraphDefinition& g, double* out, const double* rows, int slot) {
  set_discount_base(slot);
  ProjectSlot& s = slots[slot];
  const PackedDate base = calculation_discount_date(s.data);
  // Maps that are already there belong to someone else and are left standing; only those built
  // here are freed at the end.
  const bool ownMaps = s.periodYear.empty();
  if (ownMaps) build_period_maps(slot);
  const std::vector<PeriodEntry> dates = chart_date_list(g, slot);
  // Fetched once and passed to every tax_effect_rows call below, 123 of them with 41 points.
  const TaxEffectRows taxRows = fetch_tax_effect_rows(slot);
  const int n = value_row_width(g, slot);
  const auto count =
      static_cast<std::int16_t>(std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), dates.size()));
  const int m = chart_column_count(g.rowEntries[0].columnKind, g, slot);
  const double start = g.rangeFrom * 10.0, end = g.rangeTo * 10.0;
  const double step = m > 1 ? (end - start) / (m - 1) : 0.0;
  for (int i = 0; i < m; ++i) out[i] = start + i * step;
  std::vector<double> work(static_cast<std::size_t>(std::max(n, 1)), 0.0),
      tax(static_cast<std::size_t>(2 * std::max(n, 1)), 0.0);
  const double* net = rows + 3 * n;
  for (int j = 0; j < 3; ++j) {
    const double* component = rows + j * n;
    for (int i = 0; i < m; ++i) {
      const double x = out[i];
      // The buffer is reused, so the last point's tax must not carry over.
      std::fill(tax.begin(), tax.end(), 0.0);
      tax_effect_rows(g, &taxRows, tax.data(), n, x, j + 1, 0, slot);
      for (int c = 0; c < n; ++c) {
        const double shift = x / 100.0 * component[c];
        // A rise of the first component raises the net row, a rise of the other two lowers it.
        // With net 20, component 100 and x = 10, the work value is 30 or 10 before tax.
        work[static_cast<std::size_t>(c)] = net[c] + tax[static_cast<std::size_t>(c)] + (j == 0 ? shift : -shift);
      }
      const double rate = irr_bisection(base, 1e-5, 200, count, dates.data(), work.data(), slot);
      // The point keeps what was found, a rate out of range too: its views
      // name it rather than standing another point's rate in its place.
      out[i + (j + 1) * m] = s.calcStatus == 2 ? noRateFound : rate;
    }
  }
  if (ownMaps) free_period_maps(slot);
}

// The mark -100 lies inside the limits, so it must be tested before them. The limits themselves
// pass: 1000 is accepted, 1000.5 is above.
RatePoint rate_point(double rate) {
  if (rate == noRateFound || std::isnan(rate)) return RatePoint::none;
  if (rate > rateLimit) return RatePoint::above;
  if (rate < -rateLimit) return RatePoint::below;
  return RatePoint::accepted;
}

// The chart gets infinities and not-a-number in place of rejected rates; drawn_rate_kind turns
// them back into the same kinds.
double drawn_rate_point(double rate) {
  switch (rate_point(rate)) {
    case RatePoint::above: return std::numeric_limits<double>::infinity();
    case RatePoint::below: return -std::numeric_limits<double>::infinity();
    case RatePoint::none: return std::numeric_limits<double>::quiet_NaN();
    case RatePoint::accepted: break;
  }
  return rate;
}

RatePoint drawn_rate_kind(double drawn) {
  if (std::isnan(drawn)) return RatePoint::none;
  if (std::isinf(drawn)) return drawn > 0.0 ? RatePoint::above : RatePoint::below;
  return rate_point(drawn);
}

int curve_has_rate(const double* points, int m) {
  for (int i = 0; i < m; ++i)
    if (rate_point(points[i]) == RatePoint::accepted) return 1;
  return 0;
}

// Copies a window of a columns out of rows b wide. With b = 10, a = 4 and from = 8, columns 8 and
// 9 are copied and the last two become 0.
void column_window(const GraphDefinition& g, double* out, const double* source, int seriesCount, int slot) {
  const int a = chart_column_count(g.valueColumnKind, g, slot);
  const int b = chart_column_count(g.rowEntries[0].columnKind, g, slot);
  const int from = static_cast<int>(g.rangeFrom);
  for (int s = 0; s < seriesCount; ++s) {
    for (int j = 0; j < a; ++j) {
      const int k = b * s + from + j;
      out[j + a * s] = j + from < b ? source[k] : 0.0;
    }
  }
}

void floating_bar_record(const GraphDefinition& g, double* out, const double* data, int fourRows, int change,
                         const double* changeRow, double a, int slot) {
  const int f = static_cast<int>(g.rangeFrom);
  const int e = chart_column_count(g.rowEntries[1].columnKind, g, slot);
  const double* v = data + f;
  const double base = fourRows ? cell(v, 3 * e) : 0.0;
  // out takes 16 values, eight pairs of lower and upper end. With rows giving 30, 20 and 50 and no
  // base, the first four pairs are (0, 100), (30, 30), (30, 50) and (0, 50).
  const double top = base + v[0];
  const double head[8] = {0.0, 100.0, top, top, top, v[e] + top, 0.0, v[2 * e]};
  std::copy(head, head + 8, out);
  std::fill(out + 8, out + 16, 0.0);
  if (!change || g.extraSeriesChosen < 1 || g.extraSeriesChosen > 4) return;
  // The tails below build on the head already in out. With a = 10 and 50 in the change row d is 5:
  // choice 1 gives (0, 55) and (0, 45), choice 2 gives (30, 55) and (30, 45).
  const double d = a * changeRow[f] / 100.0;
  switch (g.extraSeriesChosen) {
    case 1: {
      const double tail[4] = {0.0, v[2 * e] + d, 0.0, v[2 * e] - d};
      std::copy(tail, tail + 4, out + 8);
      break;
    }
    case 2: {
      const double w = out[5];
      const double tail[4] = {top, w + d, top, w - d};
      std::copy(tail, tail + 4, out + 8);
      break;
    }
    default: {
      // Choices 3 and 4 move the level itself, so the bar standing on it moves along: (35, 35),
      // (25, 25), (35, 55), (25, 45).
      const double u = out[2];
      const double tail[8] = {u + d, u + d, u - d, u - d, u + d, v[e] + (u + d), u - d, v[e] + (u - d)};
      std::copy(tail, tail + 8, out + 8);
      break;
    }
  }
}

std::vector<double> floating_bars_as_drawn(const double* record, int series, int extraSeriesChosen) {
  std::vector<double> bars;
  if (!record || series < 2) return bars;
  // The net profit's levels: pair 1, and under a change of kind 3 or 4 the
  // first two change pairs (pairs 4 and 5 of the record).
  auto level = [extraSeriesChosen](int pair) {
    return pair == 1 || (extraSeriesChosen >= 3 && extraSeriesChosen <= 4 && (pair == 4 || pair == 5));
  };
  // Pair 0, the fixed (0, 100), is left out, so the result has 2 * (series - 1) values. A level
  // has equal ends in the record and would have no height; starting it at 0 makes it a bar.
  for (int pair = 1; pair < series; ++pair) {
    const double from = record[2 * pair], to = record[2 * pair + 1];
    bars.push_back(level(pair) ? 0.0 : from);
    bars.push_back(to);
  }
  return bars;
}

// The codes are character values, 52 being '4' and 84 'T', as ratio_series compares them. Kind 0
// leaves the rows unprepared.
int ratio_preparation_kind(int graphCode) {
  switch (graphCode) {
    case 52: return 9;
    case 53: return 8;
    case 60:
    case 61: return 1;
    case 62:
    case 63:
    case 70:
    case 71: return 2;
    case 64:
    case 65: return 4;
    case 72:
    case 73: return 3;
    case 84: return 11;
    case 86: return 10;
    case 87: return 7;
    case 88: return 6;
    case 89:
    case 90: return 5;
    default: return 0;
  }
}

// Writes the unchanged ratio first and, under a change, the ratios for the upward and downward
// change after it. The preparation works in the caller's data, so those rows are altered
// afterwards and must not be prepared twice.
void ratio_series(const GraphDefinition& g, double* out, double* data, int change, const double* changeRow, double a,
                  double factor, int kind, int d, int slot) {
  const int n = chart_column_count(g.rowEntries[0].columnKind, g, slot);
  if (n <= 0) return;
  // Row r of the data; rows after the fourth lie d further on.
  auto q = [&](int r) { return data + r * n + (r > 3 ? d : 0); };
  auto p = [&](int r) { return out + r * n; };
  for (int j = 0; j < n; ++j) {
    p(0)[j] = q(0)[j];
    if (g.graphCode == '4') p(1)[j] = q(1)[j];
  }
  if (!change) return;
  std::vector<double> delta(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) delta[static_cast<std::size_t>(j)] = changeRow[j];
  // Cumulative fourth row from column d on, the first column taking the d
  // values before it.
  auto cumulate = [&]() {
    // With d = 2 and n = 2, the row 1 2 3 4 becomes 1 2 6 10.
    double* r3 = q(3);
    for (int j = 0; j < n; ++j) {
      if (j == 0) {
        for (int k = 0; k < d; ++k) r3[d] += r3[k];
      } else {
        r3[d + j] += r3[d + j - 1];
      }
    }
  };
  switch (kind) {
    case 1:
      for (int j = 0; j < n; ++j) q(1)[j] += q(4)[j];
      [[fallthrough]];
    case 2:
      for (int j = 0; j < n; ++j) q(2)[j] -= q(3)[j];
      break;
    case 3:
      for (int j = 0; j < n; ++j) q(1)[j] += q(3)[j];
      break;
    case 4:
      for (int j = 0; j < n; ++j) q(2)[j] += q(3)[j];
      break;
    case 5:
      for (int j = 0; j < n; ++j) {
        // Row 3 has d values ahead of its n columns, so reading at j + d lines it up with the
        // others. The change row has no such surplus and gives 0 past its end.
        q(1)[j] = q(3)[j + d];
        delta[static_cast<std::size_t>(j)] = j + d < n ? changeRow[j + d] : 0.0;
      }
      break;
    case 6:
      // Row 1 has to be added before the loop below overwrites it with the cumulated row.
      for (int j = 0; j < n; ++j) q(2)[j] += q(1)[j];
      cumulate();
      for (int j = 0; j < n; ++j) {
        q(1)[j] = q(3)[j + d];
        delta[static_cast<std::size_t>(j)] = g.extraSeriesChosen == 1 ? q(1)[j] : q(2)[j];
      }
      break;
    case 7:
    case 8:
      if (kind == 8)
        for (int j = 0; j < n; ++j) q(1)[j] += q(2)[j];
      cumulate();
      for (int j = 0; j < n; ++j) {
        q(2)[j] = q(3)[j + d];
        // When the chosen change concerns the cumulated row, the change is measured on the running
        // total instead of the single column.
        if (g.extraSeriesChosen == (kind == 7 ? 2 : 5)) delta[static_cast<std::size_t>(j)] = q(2)[j];
      }
      break;
    case 9:
      for (int j = 0; j < n; ++j) q(3)[j + d / 3] += q(4)[j + 2 * d / 3];
      break;
    case 10:
    case 11:
      for (int j = 0; j < n; ++j) {
        // Row 2 becomes the sum of rows 2 to 4 first, as row 1 then adds that sum: 10, 1, 2, 3 in
        // rows 1 to 4 give 6 in row 2 and 16 in row 1.
        q(2)[j] = q(3)[j] + q(4)[j] + q(2)[j];
        q(1)[j] += q(2)[j];
      }
      break;
    default: break;
  }
  const int code = g.graphCode;
  const bool taxed = code == '3' || code == '4' || code == '5' || code == 'T' || code == 'V' || code == 'Z';
  // For codes without a tax effect the zeros stay, so the formulas can add tp and tm regardless.
  std::vector<double> tax(static_cast<std::size_t>(2 * n), 0.0);
  if (taxed) tax_effect_rows(g, nullptr, tax.data(), n, a, change_variant(g), 0, slot);
  const double sign = change_sign(g);
  const int formula =
      g.extraSeriesChosen >= 1 && g.extraSeriesChosen <= 5 ? g.extraSeriesSets[g.extraSeriesChosen - 1].formula : 0;
  for (int j = 0; j < n; ++j) {
    const double dl = a * delta[static_cast<std::size_t>(j)] / 100.0;
    const double tp = tax[static_cast<std::size_t>(j)], tm = tax[static_cast<std::size_t>(n + j)];
    const double q1 = q(1)[j], q2 = q(2)[j];
    auto r = [&](double x, double y) { return ratio_value(x, y, factor); };
    // The formulas differ in where the change enters: numerator, divisor or both. With q1 = 20, q2
    // = 50, dl = 1, factor 100 and no tax, formula 1 gives 42 and 38. Formula 0 writes no changed
    // rows.
    switch (formula) {
      case 1:
        p(1)[j] = r(tp + q1 + dl, q2);
        p(2)[j] = r(tm + q1 - dl, q2);
        break;
      case 2:
        // This ratio divides by the previous column of row 5, which the first column lacks. There
        // the divisor is worked back from row 1 and the unchanged ratio, or the unchanged value is
        // repeated when stbEnabled is not 1.
        if (j > 0) {
          p(1)[j] = r(sign * dl + tp + q1, q(5)[j - 1]);
          p(2)[j] = r(tm + q1 - sign * dl, q(5)[j - 1]);
        } else if (data_of(slot).image.stbEnabled == 1) {
          const double b = ratio_value(q1, p(0)[0], 1.0);
          p(1)[0] = r(sign * dl + tp + q1, b);
          p(2)[0] = r(tm + q1 - sign * dl, b);
        } else {
          p(1)[0] = p(2)[0] = p(0)[0];
        }
        break;
      case 3:
        p(1)[j] = r(tp + q1, q2 + dl);
        p(2)[j] = r(tm + q1, q2 - dl);
        break;
      case 4:
        p(1)[j] = r(tp + q1 + dl, q2 + dl);
        p(2)[j] = r(tm + q1 - dl, q2 - dl);
        break;
      case 5:
        p(2)[j] = r(sign * dl + tp + q2, q(3)[j + d / 3]);
        p(3)[j] = r(sign * dl + tp + q2, q(5)[j + 3 * (d / 3)]);
        p(4)[j] = r(tm + q2 - sign * dl, q(3)[j + d / 3]);
        p(5)[j] = r(tm + q2 - sign * dl, q(5)[j + 3 * (d / 3)]);
        break;
      case 6:
        p(1)[j] = r(sign * dl + tp + q1, q2);
        p(2)[j] = r(tm + q1 - sign * dl, q2);
        break;
      case 7:
        p(1)[j] = r(tp + q1, sign * dl + q2);
        p(2)[j] = r(tm + q1, q2 - sign * dl);
        break;
      default: break;
    }
  }
}
