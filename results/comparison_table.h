// The table of the project comparison window: per indicator the value of
// every chosen project and the ranking among them. No window needed: the
// window, its clipboard hooks and its print record all read this table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/window_context.h"

inline constexpr int comparisonButtons = 5;
inline constexpr double valueNotApplicable = -100000.0;
inline constexpr double rateNotFound = -100.0;

// One row of the table; rows come in pairs: the value row (even) carries the
// label, values, ranking and statuses, the rank row (odd) only the mark.
struct IndicatorRow {
  std::int32_t labelKind = 1;    // 1 interface text, 0 item name of list kind 4
  std::int32_t label = 0;        // text number (value rows)
  std::int32_t labelNumber = 0;  // partner or product number appended, 0 none
  std::int32_t marked = 0;
  double value[comparisonButtons] = {};
  std::int32_t order[comparisonButtons] = {-1, -1, -1, -1, -1};  // button at rank position i
  std::int16_t status[comparisonButtons] = {};                   // 0 value, 1 no rate, 2 not applicable
};

// The window's private block.
struct ComparisonState : PrivateBlock {
  std::int32_t used[comparisonButtons] = {};
  std::int16_t buttonSlot[comparisonButtons] = {-1, -1, -1, -1, -1};
  std::vector<IndicatorRow> rows;
  std::int16_t chosenCount = 0;
  std::int16_t maxPartners = 0;
  std::int16_t maxProducts = 0;
  std::int16_t anyEconomic = 0;
  std::int16_t rowCount = 0;
  double chartValues[25] = {};
  std::int32_t chartRow = -1;
  int page = 0;  // notebook page: 0 and 2 rank order, 1 project order
  int slot = 0;
};

// The indicators of the row table.
enum ComparisonIndicator {
  indicatorIrrI = 0,    // table I row 441
  indicatorRatioI = 1,  // table I row 444
  indicatorIrrJ = 2,    // table J row 441
  indicatorRatioJ = 3,  // table J row 444
  indicatorPartnerIrr = 4,
  indicatorPartnerRatio = 5,
  indicatorEconomic = 6,  // table 90 row 583 cell 7
  indicatorProductCost = 7,
};

// One value of the slot's table store, with the store opened and closed
// around the read; 0 when the row holds nothing.
double comparison_indicator_value(int slot, int indicator, int index);

// Assigns the buttons: slots with valid results first, in slot order, the
// others from the last button backwards (not chosen, buttonSlot still set).
void assign_comparison_buttons(ComparisonState* state);
// Counts, rows, values, ranking and marks of the chosen projects; each
// project's store is opened once.
void build_comparison_rows(ComparisonState* state);
// Fills the value row's order: mode 0 higher is better, 1 lower is better
// (not applicable last); equal values rank the lower slot first.
void rank_indicator_row(ComparisonState* state, int mode, int valueRow);
// The buttons of the chosen projects in button order.
std::vector<int> chosen_buttons(const ComparisonState& state);

// The label of a value row ("text n", " %d" of the number).
std::string comparison_row_label(const IndicatorRow& row, int output);
// The text of grid cell (row, column) of the list in the view of `page`;
// clipboard 1: 6 decimals and the locale's separators. plain: set when the
// cell holds a plain value.
std::string comparison_cell_text(const ComparisonState& state, int gridRow, int gridColumn, int clipboard,
                                 bool* plain = nullptr);
// Why a chosen project's unit costs per product read "---": a sentence for
// each project whose costs are not divided among its products; empty when
// none is.
std::string comparison_note(const ComparisonState& state);
// Marking a label cell (row 0: the corner); false when nothing changed.
bool toggle_comparison_mark(ComparisonState* state, int gridRow);
// The rows the chart choice offers: marked value rows.
std::vector<int> marked_value_rows(const ComparisonState& state);
// Chooses row for the chart and fills chartValues; returns false when the
// row is not a marked value row.
bool fill_comparison_chart(ComparisonState* state, int valueRow);
// The clipboard text of the whole table in the shown view; empty on page 2.
std::string comparison_clipboard_text(const ComparisonState& state);
