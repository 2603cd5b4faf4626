// What the equity ("win_equ") and subsidies ("win_subs") windows share: the
// working copy of the item's financing block with the grid of planning
// periods, the name field, the currency combo and the local/foreign
// choice, the callbacks of the grid with its input line, the change test
// and store of the block and the clipboard hooks.
#pragma once

#include <string>

#include "framework/rtl_edit.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "model/data_blocks/financing_data.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/currency_combo.h"
#include "windows/common/input_grid.h"
#include "windows/common/input_grid_callbacks.h"
#include "windows/common/item_name_field.h"

struct InputItem;
struct VgmWidget;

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

// The callbacks of the name field, the currency combo and the input grid;
// every event of the grid, the input line and the mini buttons runs under a
// Guard made for it (the equity window's rules; NoGuard for none), and the
// grid draws the construction rule after each cell.
struct NoGuard {
  explicit NoGuard(FinancingWindowState*) {}
};
template <class Guard>
void set_financing_callbacks(VgmWidget* window, const FinancingChildren& children);

// Finds the grid's widgets, fills the working copy from the item's block
// (or the defaults) and the name, currency and local/foreign widgets from
// it. The caller has set what the grid's cells are.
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

// The recipe of either window: "Win1" of its module with its OK and Cancel
// buttons, the shared block and the window's own hooks.
struct FinancingHooks {
  ModifiedHook isModified;
  SaveHook store;
  void (*setCallbacks)(VgmWidget* window);
  void (*fill)(VgmWidget* window, const WindowRequest& request);
};
constexpr WindowRecipe financing_recipe(WindowRecipe own, const FinancingHooks& hooks, int okButton, int cancelButton) {
  own.window = "Win1";
  own.okButton = okButton;
  own.cancelButton = cancelButton;
  own.makeBlock = new_block<FinancingWindowState>;
  own.isModified = hooks.isModified;
  own.store = hooks.store;
  own.setCallbacks = hooks.setCallbacks;
  own.fill = hooks.fill;
  return own;
}

// The clipboard hooks of the window's module, the copy and paste under a
// Guard.
long measure_financing_selection(VgmWidget* window);
template <class Guard>
void copy_financing_selection(VgmWidget* window, char* text, int mode) {
  FinancingWindowState* s = financing_state(window);
  if (!s) return;
  Guard guard(s);
  copy_grid_selection(s->input, text, mode);
}
template <class Guard>
void paste_financing_selection(VgmWidget* window, const char* text) {
  FinancingWindowState* s = financing_state(window);
  if (!s) return;
  Guard guard(s);
  paste_grid_selection(s->input, text);
}

// ---- the callbacks' bodies ------------------------------------------------------------------

template <class Guard>
long financing_grid_event(VgmWidget* grid, int event, void* data) {
  FinancingWindowState* s = financing_state(grid);
  if (!s) return Tkit_ListDefaultEvent(grid, event, data);
  if (event == Ev_DrawCell) {
    // Drawing changes nothing: no guard.
    const long result = handle_input_grid_event(s->input, event, data);
    draw_construction_rule(*s, financing_slot(grid));
    return result;
  }
  Guard guard(s);
  return handle_input_grid_event(s->input, event, data);
}

template <class Guard>
long financing_line_event(VgmWidget* line, int event, void* data) {
  FinancingWindowState* s = financing_state(line);
  if (!s) return handle_edit_event(line, event);
  Guard guard(s);
  return handle_input_line_event(s->input, event, data);
}

template <class Guard>
long financing_mini_button_event(VgmWidget* button, int event, void* data) {
  FinancingWindowState* s = financing_state(button);
  if (event == Ev_ButtonPressed && s) {
    Guard guard(s);
    if (handle_mini_button(s->input, button)) return 0;
  }
  return Vgm_DefaultHandler(button, event, data);
}

template <class Guard>
void set_financing_callbacks(VgmWidget* window, const FinancingChildren& c) {
  Res_SetCallback(Vgm_Child(window, c.name), item_name_field_event);
  Res_SetCallback(Vgm_Child(window, c.input.grid), financing_grid_event<Guard>);
  Res_SetCallback(Vgm_Child(window, c.input.inputLine), financing_line_event<Guard>);
  for (int b : {c.input.cancelButton, c.input.calculatorButton, c.input.acceptButton}) {
    Res_SetCallback(Vgm_Child(window, b), financing_mini_button_event<Guard>);
  }
  Res_SetCallback(Vgm_Child(Vgm_Child(window, c.panel), c.currencyCombo), currency_combo_event);
}
