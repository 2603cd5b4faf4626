// What the equity ("win_equ") and subsidies ("win_subs") windows share: the
// working copy of the item's financing block with the grid of planning
// periods, the name field, the currency combo and the local/foreign
// choice, the callbacks of the grid with its input line, the change test
// and store of the block and the clipboard hooks.
#pragma once

#include <string>

#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "model/data_blocks/financing_data.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/currency_choice.h"
#include "windows/common/item_name_field.h"

struct InputItem;
struct VgmWidget;

// The label of the equity's foreign part of the returns, in the window and
// on its printed form alike (the form said "Rate").
inline constexpr int textForeignReturnsLabel = 661;

// The children both windows have at the same places.
struct FinancingChildren {
  int name;
  int panel;
  int currencyCombo;  // of the panel
  int localButton;    // of the panel
  InputGridChildren input;
};

struct FinancingWindowState : PrivateBlock {
  FinancingData work;
  InputGrid bar;
  // Entry 0 (before the first period) is shown as row 1 only for projects
  // with stbEnabled exactly 1; hidden, it still counts.
  int leadingEntryShown = 0;
  bool subsidy = false;
  // How deep the window's rule checks (the equity balance) are nested: only
  // the outermost one checks.
  int ruleDepth = 0;
};

InputItem* financing_item(const VgmWidget* window);

// The entry a grid row shows, and whether it exists.
int entry_of_row(const FinancingWindowState& s, int row);
// The last row of the grid: periodCount + leadingEntryShown.
int last_financing_row(const FinancingWindowState& s, int slot);
// Row 0 and column 0 of the grid: the given column headings, and in column
// 0 the text of the leading entry or the month and year a period starts.
std::string financing_row_label(const FinancingWindowState& s, int row, int slot);
// A value with two decimals in the program's form.
std::string financing_screen_number(double v);

// The callbacks of the name field, the currency combo and the input grid;
// the grid, the input line, the mini buttons keep the window's Rules (the
// equity window's balance; NoGridRules for none).
template <class Rules>
void set_financing_callbacks(VgmWidget* window, const FinancingChildren& c) {
  Res_SetCallback(Vgm_Child(window, c.name), item_name_field_event);
  set_input_grid_callbacks<FinancingWindowState, &FinancingWindowState::bar, Rules>(window, c.input);
  Res_SetCallback(Vgm_Child(Vgm_Child(window, c.panel), c.currencyCombo), currency_combo_event);
}

// Finds the grid's widgets, fills the working copy from the item's block
// (or the defaults) and the name, currency and local/foreign widgets from
// it, and shows the grid with a double rule under the last construction
// period. The caller has set what the grid's cells are.
void fill_financing_window(VgmWidget* window, const FinancingChildren& children, bool takeRate);
// The currency and the local/foreign choice of the widgets into the
// working copy.
void read_financing_widgets(VgmWidget* window, const FinancingChildren& children);

// Whether the data of the working copy differ from the item's block; a
// working copy whose values are all zero differs exactly when a block
// exists (the store would remove it).
bool financing_data_changed(VgmWidget* window, const FinancingChildren& children, bool allZero, bool compareRate);
// The store: the name, then the block (removed when all values are zero).
void store_financing_window(VgmWidget* window, const FinancingChildren& children, bool allZero, bool takeRate,
                            int keepResults);
// The change test of the window's is_modified: the name or the data;
// the results stay valid when the data did not change.
int financing_modified(VgmWidget* window, const FinancingChildren& children, bool allZero, bool compareRate,
                       int* keepResults);

// The clipboard hooks of the window's module, the cut and the paste under
// the window's Rules.
inline constexpr auto measure_financing_selection =
    measure_input_grid<FinancingWindowState, &FinancingWindowState::bar>;
template <class Rules>
inline constexpr auto copy_financing_selection =
    copy_input_grid<FinancingWindowState, &FinancingWindowState::bar, Rules>;
template <class Rules>
inline constexpr auto paste_financing_selection =
    paste_input_grid<FinancingWindowState, &FinancingWindowState::bar, Rules>;
