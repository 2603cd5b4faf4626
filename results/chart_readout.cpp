/*
 * Turns a filled chart and its values into text: the cells of a value list, and the category and
 * value under the pointer while a button is held. Both paths take the chart kind and format from
 * the graph definition, which decide how the flat value vector or the widget's category numbers
 * map to rows and columns. The list path keeps no state and sizes the table anew for each cell.
 * The read-out path works through ChartReadoutState, where the last category and a cleared flag
 * decide which texts are rewritten. The same state receives the plot rectangle and axis scales of
 * the drawn chart.
 */
#include "results/chart_readout.h"

#include <algorithm>
#include <cstdio>

#include "model/comparison_matrix.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "results/chart_fill.h"
#include "results/chart_series.h"
#include "results/comparison_projects_state.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

// Decimals are clamped to 0 to 10, so -1 prints with none and 12 with ten, and snprintf stays
// within the buffer. The plain C text has to exist first, because format_number_text then adjusts
// it in place.
std::string number(double v, int decimals, int clipboardMode) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 10), v);
  std::string s = buffer;
  format_number_text(s, clipboardMode);
  return s;
}

// The percent sign goes in front in right-to-left texts.
std::string percent(std::string s, bool rtl) { return rtl ? "% " + s : s + " %"; }

// A title of 10 or more characters breaks at the blank nearest its middle.
std::string wrap_title(std::string s) {
  if (s.size() < 10 || s.find('\n') != std::string::npos) return s;
  const std::size_t middle = s.size() / 2;
  std::size_t best = std::string::npos;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != ' ') continue;
    // The strict comparison keeps the earlier of two equally near blanks. "Net income total" has
    // 16 characters and its middle at 8; the blanks at 3 and 10 lie 5 and 2 away, so the break
    // goes to 10.
    if (best == std::string::npos ||
        (i > middle ? i - middle : middle - i) < (best > middle ? best - middle : middle - best))
      best = i;
  }
  if (best != std::string::npos) s[best] = '\n';
  return s;
}

std::string drop_leading_blanks(std::string s) {
  const std::size_t i = s.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(i);
}

// What a rate-of-return curve shows for a point it rejects.
constexpr int textRateAbove = 1760;
constexpr int textRateBelow = 1761;
constexpr int textNoRate = 1762;

std::string rejected_rate_text(RatePoint kind, int output) {
  switch (kind) {
    case RatePoint::above: return text_by_number(textRateAbove, output);
    case RatePoint::below: return text_by_number(textRateBelow, output);
    case RatePoint::none: return text_by_number(textNoRate, output);
    case RatePoint::accepted: break;
  }
  return std::string();
}

// An index outside the vector, a negative one included, reads as 0, so a list row that reaches
// past the values shows zeros.
double at(const std::vector<double>& v, long i) {
  return i >= 0 && i < static_cast<long>(v.size()) ? v[static_cast<std::size_t>(i)] : 0.0;
}

}  // namespace

// The counts leave out the head row and head column, so chart_cell_text accepts rows and columns
// from 0 up to and including them. Either pointer may be null.
void chart_table_size(const VgmWidget* chart, const GraphDefinition& g, int* columns, int* rows) {
  int c = Tkit_ChartSeriesCount(chart), r = Tkit_ChartCategoryCount(chart);
  // In format 5 the first series holds the x values, which serve as row heads and take no column
  // of their own.
  if (g.chartFormat == 5) c -= 1;
  if (g.chartKind == 1 && g.chartFormat != 5) r /= 3;
  // Kinds 2 and 3 list every fourth point, the first included: 41 points give 40 / 4 + 1 = 11
  // rows, points 1, 5, 9 and so on to 41. No points must be caught apart, since the formula would
  // still yield one row.
  if (g.chartKind == 2 || g.chartKind == 3) r = r > 0 ? (r - 1) / 4 + 1 : 0;
  // The income bars list one row: each bar's value in the year shown.
  if (g.chartKind == 6 && g.chartFormat != 5) r = r > 0 ? 1 : 0;
  if (columns) *columns = std::max(c, 0);
  if (rows) *rows = std::max(r, 0);
}

std::string chart_cell_text(int row, int column, int clipboardMode, int decimals, const VgmWidget* chart,
                            const std::vector<double>& values, const GraphDefinition& g, const ResultNode* node,
                            int multi, int slot, int output) {
  if (row < 0 || column < 0) return std::string();
  const bool rtl = (output ? outputRtl : interfaceRtl) != 0;
  int cols = 0, rows = 0;
  chart_table_size(chart, g, &cols, &rows);
  // The list draws every cell it has room for; past the table they are empty.
  if (row > rows || column > cols) return std::string();
  const int S = multi ? Tkit_ChartSeriesCount(chart) : std::max(Tkit_ChartSeriesCount(chart), 1);
  // The vector can begin before the first column shown, so start skips S values for each column
  // left out: with 3 series and a rangeFrom of 2 the list begins at index 6. Kind 1 skips three
  // categories per column. Outside multi, kinds 2, 3, 5 and 6 begin at 0.
  long start = 0;
  if (multi) {
    if (g.chartKind != 2 && compareMatrix) {
      start = static_cast<long>(S * (*compareMatrix)[static_cast<std::size_t>(comparison_entry_of(node, g))].firstColumn);
    }
  } else if (g.chartKind == 1) {
    start = static_cast<long>(3 * g.rangeFrom * chart_series_count(g));
  } else if (g.chartKind != 2 && g.chartKind != 3 && g.chartKind != 5 && g.chartKind != 6) {
    start = static_cast<long>(S * g.rangeFrom);
  }
  std::string t;
  if (row == 0) {
    t = column == 0 ? Tkit_ChartTitle(chart) : Tkit_ChartSeriesLabel(chart, g.chartFormat == 5 ? column + 1 : column);
    if (!rtl) t = wrap_title(t);
  } else if (column == 0) {
    if (g.chartFormat == 5) {
      // Each point takes cols + 1 values, the x value first. With 2 curves, row 3 is point 9: its
      // x value lies at 9 * 3 - 3 = 24 and its curves follow at 25 and 26 while start is 0.
      const int q = g.chartKind == 2 || g.chartKind == 3 ? 4 * row - 3 : row;
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.2f", at(values, static_cast<long>(q) * (cols + 1) - (cols + 1)));
      t = buffer;
      format_number_text(t, clipboardMode);
      t = percent(t, rtl);
    } else {
      t = Tkit_ChartCategoryLabel(chart, g.chartKind == 1 ? 3 * row - 1 : row);
      // The label's first line break is closed up for the one-line cell: after a digit nothing is
      // put in its place, so "2024\n/25" reads "2024/25"; otherwise a blank is, so "Year\n 3"
      // reads "Year 3".
      const std::size_t br = t.find('\n');
      if (br != std::string::npos) {
        const bool digit = br > 0 && t[br - 1] >= '0' && t[br - 1] <= '9';
        std::string rest = drop_leading_blanks(t.substr(br + 1));
        t = t.substr(0, br) + (digit ? "" : " ") + rest;
      }
    }
  } else if (g.chartFormat == 5) {
    const int q = g.chartKind == 2 || g.chartKind == 3 ? 4 * row - 3 : row;
    const double v = at(values, static_cast<long>(q) * (cols + 1) - (cols + 1) + column + start);
    if (g.chartKind == 3) {
      const RatePoint kind = rate_point(v);
      if (kind != RatePoint::accepted) {
        t = rejected_rate_text(kind, output);
      } else {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f", v);
        t = buffer;
        format_number_text(t, clipboardMode);
        t = percent(t, rtl);
      }
    } else {
      t = number(v, decimals, clipboardMode);
    }
  } else if (g.chartKind == 6) {
    // A bar's value is its height, the value of its row of the income
    // statement for the year (the bars' ends are categories 1 and 2).
    t = number(at(values, cols + column - 1) - at(values, column - 1), decimals, clipboardMode);
  } else if (g.chartKind == 1) {
    // A triple per row: two empty categories, then the row's values.
    const int series = chart_series_count(g);
    // With 2 series a triple covers 6 values, so row 1 reads indices 4 and 5 and row 2 reads 10
    // and 11, the places that spread_chart_pairs fills.
    t = number(at(values, static_cast<long>(row - 1) * 3 * series + 2 * series + column - 1 + start), decimals,
               clipboardMode);
  } else if (g.chartFormat == 0 || g.scaleKind == 2) {
    // The cell shows the value's share of its row over all series: 30 beside 90 gives 25 percent.
    // A row that sums to 0 shows 0 instead of dividing by it.
    double sum = 0.0;
    for (int c = 1; c <= cols; ++c) sum += at(values, static_cast<long>(row - 1) * cols - 1 + c + start);
    const double v = at(values, static_cast<long>(row - 1) * cols - 1 + column + start);
    t = percent(number(sum != 0.0 ? v / sum * 100.0 : 0.0, decimals, clipboardMode), rtl);
  } else {
    t = number(at(values, static_cast<long>(row - 1) * cols - 1 + column + start), decimals, clipboardMode);
  }
  (void)node;
  (void)slot;
  return drop_leading_blanks(t);
}

void note_chart_geometry(ChartReadoutState& state, const VgmWidget* chart) {
  VgmRect r;
  Tkit_ChartPlotRect(chart, &r);
  state.plotX = static_cast<std::int16_t>(r.x);
  state.plotY = static_cast<std::int16_t>(r.y);
  state.plotWidth = static_cast<std::int16_t>(r.width);
  state.plotHeight = static_cast<std::int16_t>(r.height);
  Tkit_ChartAxisRanges(chart, &state.categoryMin, &state.categoryMax, &state.valueMin, &state.valueMax);
  // A plot 101 pixels wide over categories 0 to 10 gives 0.1 per pixel, as 101 pixels span 100
  // steps. A plot too small to divide by leaves the scale at 0.
  state.categoryPerPixel = r.width > 1 ? (state.categoryMax - state.categoryMin) / (r.width - 1) : 0.0;
  state.valuePerPixel = r.height > 0 ? (state.valueMax - state.valueMin) / r.height : 0.0;
}

// Zeroing lastCategory makes the next press write its category even if it hits the same bar, and
// dropping the cleared flag lets a press outside the plot write its dashes.
ChartReadoutTexts clear_chart_readout(ChartReadoutState& state) {
  state.lastCategory = 0;
  state.readoutCleared = 0;
  ChartReadoutTexts out;
  out.categoryChanged = out.valueChanged = true;
  return out;
}

ChartReadoutTexts update_chart_readout(CachedGraph& cached, const VgmWidget* chart, const ResultNode* node, int multi,
                                       int slot) {
  ChartReadoutState& s = cached.readout;
  const GraphDefinition& g = cached.definition;
  ChartReadoutTexts out;
  int category = 0;
  double value = 0.0;
  // Released, the read-out keeps what the press showed, so that it can be
  // read (and the value is that of the bar pressed, not of the pointer's
  // height).
  if (s.mouseReleased) return out;
  // Format 0 never asks the chart for a point and so counts as outside everywhere. The dashes are
  // written once; readoutCleared then holds back further writes until a point is hit again.
  const bool inside = g.chartFormat != 0 && Tkit_ChartPointValue(chart, s.pointerX, s.pointerY, &category, &value);
  if (!inside) {
    if (!s.readoutCleared) {
      out.category = out.value = "--- ";
      out.categoryChanged = out.valueChanged = true;
    }
    s.readoutCleared = 1;
    s.lastCategory = 0;
    return out;
  }
  // A rate of return the curve rejects is named, not shown as a number.
  const RatePoint rate = g.chartKind == 3 && !multi ? drawn_rate_kind(value) : RatePoint::accepted;
  // The chart hands back the value as drawn, in which infinity or not-a-number stands for a
  // rejected rate; drawn_rate_kind undoes that.
  out.value = rate != RatePoint::accepted ? rejected_rate_text(rate, 0) : number(value, settings.numberDecimals, 0);
  out.valueChanged = true;
  const int count = Tkit_ChartCategoryCount(chart);
  // The widget counts categories within the window shown, while the label functions take the
  // column within the whole data, so the window's start is added and the result capped at its last
  // column.
  int c = category;
  if (g.chartKind == 1 && !multi) {
    c = static_cast<int>(c + 3 * g.rangeFrom);
    // Any category of a triple is moved to its middle one, which carries the label: 7 and 9 both
    // become 8.
    if (c % 3 == 0)
      c -= 1;
    else if (c % 3 == 1)
      c += 1;
    c = std::min(c, static_cast<int>(count + 3 * g.rangeFrom));
  } else if (multi) {
    double first = 0.0;
    if (compareMatrix && s.matrixInUse >= 0 && s.matrixInUse < comparisonTableCount) {
      first = (*compareMatrix)[static_cast<std::size_t>(s.matrixInUse)].firstColumn;
    }
    c = std::min(static_cast<int>(c + first), static_cast<int>(count + first));
  } else if (g.chartKind != 2 && g.chartKind != 3 && g.chartKind != 6) {
    c = std::min(static_cast<int>(c + g.rangeFrom), static_cast<int>(count + g.rangeFrom));
  }
  // Moving within one category leaves its text alone, except in format 5, where it is written on
  // each hit.
  if (c != s.lastCategory || g.chartFormat == 5) {
    if (multi) {
      out.category = g.rangeColumnKind == 8 ? chart_category_label(&s, 2, g, c, 0, 0, slot)
                                            : multi_category_label(s.matrixInUse, s.firstYear, s.leadInUse,
                                                                   g.rangeColumnKind, c, 0, 1, slot);
    } else if (g.chartFormat == 6) {
      // Floating bars: the bar pressed, by its name.
      out.category = Tkit_ChartSeriesLabel(chart, category);
    } else if (g.chartKind == 2 || g.chartKind == 3 || g.rangeColumnKind == 8) {
      // The x value under the pointer.
      char buffer[64];
      const double x = Tkit_ChartValue(chart, category, 1);
      std::snprintf(buffer, sizeof buffer, "%.1f", x);
      out.category = percent(buffer, interfaceRtl != 0);
    } else {
      out.category = chart_category_label(&s, shown_variant(node), g, c, 0, 0, slot);
    }
    out.categoryChanged = true;
  }
  s.lastCategory = c;
  s.readoutCleared = 0;
  return out;
}

VgmRect size_chart_area(VgmWidget* chart, int visibleWidth, int visibleHeight, const GraphDefinition& g) {
  const int w = visibleWidth + 2, h = visibleHeight + 2;
  int n = Tkit_ChartCategoryCount(chart);
  if (g.chartKind == 1) n /= 3;
  const int widest = Tkit_ChartWidestCategoryLabel(chart);
  // Every category as wide as its widest label with a little room, beside
  // what the chart needs around its plot (the value axis, the margins).
  VgmRect chartRect, plot;
  Vgm_GetRect(chart, &chartRect);
  Tkit_ChartPlotRect(chart, &plot);
  // The margins come from the present layout, so both rectangles must be read before the move.
  // Without a usable plot rectangle 120 pixels are assumed.
  const int around = plot.width > 0 && chartRect.width > plot.width ? chartRect.width - plot.width : 120;
  // With 12 categories, a widest label of 40 and 100 around the plot, the chart needs 52 * 12 +
  // 100 = 724 pixels, and gets them unless w is larger.
  const int width = std::max((widest + 12) * n + around, w);
  Vgm_MoveWidget(chart, 0, 0, width, h);
  return VgmRect{0, 0, width, h};
}
