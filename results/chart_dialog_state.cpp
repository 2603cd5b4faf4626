/*
 * Holds the working copies that the chart dialogs edit and moves them to and from the settings, a
 * graph definition or a chart node. A state is filled from its source, the editing functions
 * change only that state, and a store function writes it back. A period range state keeps a
 * pointer to its definition, which must outlive it.
 */
#include "results/chart_dialog_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/defaults_file.h"
#include "model/project_slot.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/result_tree.h"
#include "results/chart_fill.h"
#include "results/chart_series.h"

// ---- chart defaults ---------------------------------------------------------

ChartDefaultsState chart_defaults_from(const SettingsRecord& r) {
  ChartDefaultsState s;
  s.flags[0] = r.chartScreenColours;
  s.flags[1] = r.chartScreenPatterns;
  s.flags[2] = r.chartPrintColours;
  s.flags[3] = r.chartPrintPatterns;
  // The order is that of the series grid's columns and must match the array in
  // chart_defaults_into, or loading and storing would swap choices.
  const std::int16_t* columns[5] = {r.seriesColour, r.seriesPattern, r.seriesLine, r.seriesPrintPattern,
                                    r.seriesPrintLine};
  for (int c = 0; c < 5; ++c) {
    for (int i = 0; i < 8; ++i) s.columns[c][i] = columns[c][i];
  }
  return s;
}

void chart_defaults_into(const ChartDefaultsState& s, SettingsRecord& r) {
  r.chartScreenColours = s.flags[0];
  r.chartScreenPatterns = s.flags[1];
  r.chartPrintColours = s.flags[2];
  r.chartPrintPatterns = s.flags[3];
  std::int16_t* columns[5] = {r.seriesColour, r.seriesPattern, r.seriesLine, r.seriesPrintPattern, r.seriesPrintLine};
  for (int c = 0; c < 5; ++c) {
    for (int i = 0; i < 8; ++i) columns[c][i] = static_cast<std::int16_t>(s.columns[c][i]);
  }
}

void reset_chart_defaults(ChartDefaultsState& s) {
  s.flags[0] = 1;
  s.flags[1] = 0;
  s.flags[2] = 0;
  s.flags[3] = 1;
  for (int i = 0; i < 8; ++i) {
    // Series 1 gets 8, which is "Color9", and series 8 gets 1, "Color2": the same order as entries
    // 1 to 8 of the colour palette.
    s.columns[0][i] = 8 - i;
    for (int c = 1; c < 5; ++c) s.columns[c][i] = i;
  }
  s.currentRow = 1;
  s.currentColumn = 1;
}

void press_chart_flag(ChartDefaultsState& s, int pair, int button, int on) {
  if (pair < 0 || pair > 1 || button < 0 || button > 1) return;
  s.flags[2 * pair + button] = on ? 1 : 0;
  // The index gives the other flag of the pair: for pair 1, button 0 the pressed flag is 2 and its
  // partner 3.
  if (!on) s.flags[2 * pair + 1 - button] = 1;
}

// Colours run backwards, so entry 1 gives 8 and entry 8 gives 1; in the other columns entry 1
// gives 0. palette_entry is the inverse and must change with it.
int palette_value(int column, int entry) { return column == 1 ? 9 - entry : entry - 1; }
int palette_entry(int column, int value) { return column == 1 ? 9 - value : value + 1; }

std::string chart_defaults_cell_name(const ChartDefaultsState& s, int row, int column) {
  if (row < 1 || row > 8 || column < 1 || column > 5) return std::string();
  const int v = s.columns[column - 1][row - 1];
  if (column == 1) return "Color" + std::to_string(v + 1);
  if (column == 2 || column == 4) return "Patt" + std::to_string(v + 1);
  static const char* const pens[8] = {"Pen1", "Pen12", "Pen13", "Pen14", "Pen15", "Pen16", "Pen17", "Pen8"};
  return v >= 0 && v < 8 ? pens[v] : pens[0];
}

int store_chart_defaults(const ChartDefaultsState& s) {
  // The copy carries along the settings that this dialog does not edit, and the live record is
  // replaced only once the file is written.
  SettingsRecord record = settings;
  chart_defaults_into(s, record);
  if (!write_settings_file(record)) return 0;
  settings = record;
  return 1;
}

// ---- the range of a chart ---------------------------------------------------

namespace {

std::string percent_entry(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  std::string s = buffer;
  format_number_text(s, 0);
  return s + " %";
}

}  // namespace

std::vector<std::string> range_list(const GraphDefinition& g, int variant, int slot) {
  std::vector<std::string> list;
  const int kind = g.rangeColumnKind;
  // Kind 8 has a fixed list of 21 steps of ten: 0 to 200 %, or -100 to 100 % for chart kind 3.
  if (kind == 8) {
    for (int i = 0; i <= 20; ++i) list.push_back(percent_entry(g.chartKind == 3 ? 10.0 * i - 100.0 : 10.0 * i));
    return list;
  }
  const int lead = chart_lead_column(g, slot);
  if (lead && kind <= 3) list.push_back(text_by_number(326, 0));
  // For kinds up to 3 the lead column already has its own entry, so it is taken off the count here
  // and added back to the column number when the labels are made.
  const int count = chart_column_count(kind == 9 ? (variant == 2 ? 4 : 5) : kind, g, slot) - (kind <= 3 ? lead : 0);
  // In these kinds the last column is named by text 327, not by a category label, so the loop
  // stops one short of it.
  const bool extra = kind == 2 || kind == 3 || kind == 6 || kind == 7;
  const int plain = count - (extra ? 1 : 0);
  for (int j = 1; j <= plain; ++j) {
    list.push_back(chart_category_label(nullptr, variant, g, j + (kind <= 3 ? lead : 0), 0, 0, slot));
  }
  if (extra) list.push_back(text_by_number(327, 0));
  return list;
}

PeriodRangeState open_period_range(GraphDefinition& g, int variant, int slot) {
  PeriodRangeState s;
  s.definition = &g;
  s.kind = g.rangeColumnKind;
  // Chart kind 3 stores its range ten below the list index: a stored -2 is index 8.
  // store_period_range takes the ten off again.
  const int shift = g.chartKind == 3 ? 10 : 0;
  const int entries = static_cast<int>(range_list(g, variant, slot).size());
  // This is the end default_period_range picks, not always the end of the list: for kind 8, index
  // 10 is 100 %, and index 12 with chart kind 3 is 20 %.
  s.lastIndex = s.kind == 8 ? (g.chartKind == 3 ? 12 : 10) : s.kind == 9 ? 0 : std::max(entries - 1, 0);
  s.from = static_cast<int>(g.rangeFrom) + shift;
  // Outside kind 8 a negative end stands for the last entry; in kind 8 it can be a real step below
  // zero.
  s.to = g.rangeTo < 0.0 && s.kind != 8 ? std::max(entries - 1, 0) : static_cast<int>(g.rangeTo) + shift;
  return s;
}

void default_period_range(PeriodRangeState& s) {
  s.from = s.definition && s.definition->chartKind == 3 ? 8 : 0;
  s.to = s.lastIndex;
}

int store_period_range(PeriodRangeState& s) {
  if (!s.definition) return 0;
  GraphDefinition& g = *s.definition;
  const int shift = g.chartKind == 3 ? 10 : 0;
  const double from = s.from - shift, to = s.to - shift;
  if (from == g.rangeFrom && to == g.rangeTo) return 0;
  g.rangeFrom = from;
  g.rangeTo = to;
  return 1;
}

// ---- the change shown ----------------------------------------------------------

SeriesChoiceState open_series_choice(ResultNode* node) {
  SeriesChoiceState s;
  s.node = node;
  CachedGraph* year = load_cached_graph(node, 2);
  if (!year) return s;
  // The state has room for five sets, so the count is limited before the loop, and the node's
  // choice is then limited to that count.
  s.setCount = std::clamp<int>(year->definition.extraSetCount, 0, 5);
  for (int k = 0; k < s.setCount; ++k) {
    s.titles[k] = year->definition.extraSeriesSets[k].labelNumber;
    s.percentages[k] = year->definition.extraSeriesSets[k].changePercent;
  }
  s.chosen = std::clamp<int>(extra_series_choice(node), 0, s.setCount);
  return s;
}

int take_series_percentage(SeriesChoiceState& s, const char* text) {
  if (!text || s.chosen < 1 || s.chosen > s.setCount) return 0;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  while (end && *end == ' ') ++end;
  // Trailing spaces pass but other text does not: "12 " gives 12, while "12%" and text without
  // digits are refused.
  const bool whole = end != text && end && *end == '\0';
  if (!whole || v == 0 || v < -largestSeriesPercentage || v > largestSeriesPercentage) return 0;
  s.percentages[s.chosen - 1] = static_cast<std::int32_t>(std::labs(v));
  return 1;
}

int series_choice_changed(const SeriesChoiceState& s) {
  // Variant 2 is the one open_series_choice read, so the percentages are compared with their
  // source.
  const CachedGraph* year = cached_graph(s.node, 2);
  if (!year) return 0;
  if (s.chosen != extra_series_choice(s.node)) return 1;
  for (int k = 0; k < s.setCount; ++k) {
    if (s.percentages[k] != year->definition.extraSeriesSets[k].changePercent) return 1;
  }
  return 0;
}

void store_series_choice(const SeriesChoiceState& s) {
  if (!s.node) return;
  extra_series_choice(s.node) = static_cast<std::int16_t>(s.chosen);
  // Both variants take the same choice and percentages, and one without a cached graph is skipped.
  for (int variant : {2, 1}) {
    CachedGraph* g = cached_graph(s.node, variant);
    if (!g) continue;
    g->definition.extraSeriesChosen = static_cast<std::int16_t>(s.chosen);
    for (int k = 0; k < s.setCount; ++k)
      g->definition.extraSeriesSets[k].changePercent = static_cast<std::int16_t>(s.percentages[k]);
  }
  // With this off, refill_result_chart takes the single-project fill, which is given the shown
  // variant.
  compare_projects(s.node) = 0;
}
