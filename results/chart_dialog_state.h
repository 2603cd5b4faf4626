// What the chart dialogs edit, apart from their windows: the chart defaults
// (colours, patterns and lines of eight series), the range of a chart, the
// chosen change of a chart, and the projects a chart is drawn across.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/settings_record.h"
#include "results/chart_definition.h"
#include "results/comparison_projects_state.h"

// ---- chart defaults ---------------------------------------------------------
struct ChartDefaultsState {
  std::int16_t flags[4] = {};       // screen colours, screen patterns, print colours, print patterns
  std::int32_t columns[5][8] = {};  // colour, pattern, line, print pattern, print line
  std::int16_t currentRow = 1, currentColumn = 1;
};
ChartDefaultsState chart_defaults_from(const SettingsRecord& record);
void chart_defaults_into(const ChartDefaultsState& state, SettingsRecord& record);
// The default button.
void reset_chart_defaults(ChartDefaultsState& state);
// A check button of pair 0 (screen) or 1 (print), button 0 colours or 1
// patterns: at least one of a pair stays on.
void press_chart_flag(ChartDefaultsState& state, int pair, int button, int on);
// The value a palette entry (1..8) stands for in a grid column (1..5), and
// the entry of a value.
int palette_value(int column, int entry);
int palette_entry(int column, int value);
// "Color9", "Patt1", "Pen1" of a grid cell (row 1..8, column 1..5).
std::string chart_defaults_cell_name(const ChartDefaultsState& state, int row, int column);
// OK: the state into the settings record and the defaults file. 0 when the
// file could not be written (the old file and the record stay as they were).
int store_chart_defaults(const ChartDefaultsState& state);

// ---- the range of a chart ---------------------------------------------------
struct PeriodRangeState {
  GraphDefinition* definition = nullptr;
  int from = 0, to = 0;
  int lastIndex = 0;
  int kind = 0;  // the range column kind
};
// The entries of the range list of a definition's range kind ("2004",
// "0.0 %", ...), one per index.
std::vector<std::string> range_list(const GraphDefinition& g, int variant, int slot);
PeriodRangeState open_period_range(GraphDefinition& g, int variant, int slot);
void default_period_range(PeriodRangeState& state);
// OK: 1 when the range changed (and was stored), else 0.
int store_period_range(PeriodRangeState& state);

// ---- the change shown ----------------------------------------------------------
struct SeriesChoiceState {
  ResultNode* node = nullptr;
  int setCount = 0;
  int chosen = 0;
  std::int32_t titles[5] = {};
  std::int32_t percentages[5] = {};
};
SeriesChoiceState open_series_choice(ResultNode* node);
// The largest change a set stores (its 16-bit field): a minus sign only
// gives the change's size, so -32768 is none.
inline constexpr long largestSeriesPercentage = 32767;
// A typed percentage: a whole number other than 0 within the largest
// either way sets the chosen set's percentage to its absolute value. 1 when
// taken.
int take_series_percentage(SeriesChoiceState& state, const char* text);
int series_choice_changed(const SeriesChoiceState& state);
// OK: the node's choice and both definitions; drawing across projects off.
void store_series_choice(const SeriesChoiceState& state);
