// What the two sales programme windows share (a sales item's own, and a
// derived last product's): the private block's grid part, the currency
// panel (market and currency), the item's name field, the escalation
// field, the callbacks of the grid, the input line and the mini buttons
// (the clipboard hooks' selected block is input_grid_block.h's).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/window_recipe.h"
#include "windows/common/input_grid_block.h"

struct InputItem;
struct ItemDataHeader;
struct VgmWidget;

// The private block's part both windows share; each adds its working copy.
struct SalesWindowState : PrivateBlock {
  InputGrid bar;
  int rows = 0;  // the production periods
  int productNumber = 0;
};

// Row r is production period r: headed by the month and year it starts.
std::string production_period_heading(int row, int slot);

// The currency panel (windows/common/currency_choice.h): the project's
// currencies into the combo with the header's one chosen, the market's
// radio buttons, and both read back.
struct SalesCurrencyPanel {
  VgmWidget* combo = nullptr;
  VgmWidget* panel = nullptr;
};
void show_currency_panel(const SalesCurrencyPanel& panel, const ItemDataHeader& header, int slot);
void read_currency_panel(const SalesCurrencyPanel& panel, ItemDataHeader& header);

// The item's name: read-only unless the user named the item (then typed
// right to left where the language asks), whether it changed, its store.
void show_item_name_field(VgmWidget* field, const InputItem& item, int slot);
bool item_name_changed(VgmWidget* field, const InputItem& item, int slot);
void store_item_name_field(VgmWidget* field, const InputItem& item, int slot);

// The callbacks of the grid, the input line and the mini buttons of either
// window, and of the item's name field.
inline constexpr auto sales_grid_event = input_grid_event<SalesWindowState, &SalesWindowState::bar>;
inline constexpr auto sales_line_event = input_line_event<SalesWindowState, &SalesWindowState::bar>;
inline constexpr auto sales_mini_button_event = input_mini_button_event<SalesWindowState, &SalesWindowState::bar>;
long sales_name_event(VgmWidget* field, int event, void* data);

// The escalation field's events: a number replaces the header's rate
// (header null: the window has no state), anything else shows the rate
// again (show).
long handle_escalation_event(VgmWidget* field, int event, ItemDataHeader* header, int decimals,
                             const std::function<void()>& show);

