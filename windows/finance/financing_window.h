// What the equity ("win_equ") and subsidies ("win_subs") windows share: the
// working copy of the item's financing block with the grid of planning
// periods, the name field, the currency combo and the local/foreign
// choice, and the change test and store of the block.
#pragma once

#include <string>

#include "framework/window_context.h"
#include "model/data_blocks/financing_data.h"
#include "windows/common/input_grid.h"

struct InputItem;
struct VgmWidget;

// The children both windows have at the same places.
struct FinancingChildren {
  int name;
  int panel;
  int currencyCombo;  // of the panel
  int localButton;    // of the panel
  int grid;
};

struct FinancingWindowState : PrivateBlock {
  FinancingData work;
  InputGrid input;
  // Entry 0 (before the first period) is shown as row 1 only for projects
  // with stbEnabled exactly 1; hidden, it still counts.
  int leadingEntryShown = 0;
  bool subsidy = false;
};

FinancingWindowState* financing_state(const VgmWidget* widget);
InputItem* financing_item(const VgmWidget* window);
int financing_slot(const VgmWidget* window);

// The entry a grid row shows, and whether it exists.
int entry_of_row(const FinancingWindowState& s, int row);
// The last row of the grid: periodCount + leadingEntryShown.
int last_financing_row(const FinancingWindowState& s, int slot);
// Row 0 and column 0 of the grid: the given column headings, and in column
// 0 the text of the leading entry or the month and year a period starts.
std::string financing_row_label(const FinancingWindowState& s, int row, int slot);
// A value with two decimals in the program's form.
std::string financing_screen_number(double v);

// After a cell was drawn: a double rule under the row of the last
// construction period closes the construction phase.
void draw_construction_rule(const FinancingWindowState& s, int slot);

// Fills the working copy from the item's block (or the defaults) and the
// name, currency and local/foreign widgets from it.
void fill_financing_window(VgmWidget* window, const FinancingChildren& children, bool takeRate);
// The currency and the local/foreign choice of the widgets into the
// working copy.
void read_financing_widgets(VgmWidget* window, const FinancingChildren& children);

// The name field against the stored name of a user-named item.
bool financing_name_changed(VgmWidget* window, const FinancingChildren& children);
// The name field's callback: the name can be edited only for a user-named
// item.
long financing_name_event(VgmWidget* field, int event, void* data);

// Whether the data of the working copy differ from the item's block; a
// working copy whose values are all zero differs exactly when a block
// exists (the store would remove it).
bool financing_data_changed(VgmWidget* window, const FinancingChildren& children, bool allZero, bool compareRate);
// The store: the name, then the block (removed when all values are zero).
void store_financing_window(VgmWidget* window, const FinancingChildren& children, bool allZero, bool takeRate,
                            int keepResults);
