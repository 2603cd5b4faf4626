// What the two sales programme windows share (a sales item's own, and a
// derived last product's): the private block's grid part, the currency
// panel (market and currency), the item's name field, the escalation
// field, the callbacks of the grid, the input line and the mini buttons,
// and the selected block of the clipboard hooks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/window_recipe.h"
#include "windows/common/input_grid.h"
#include "windows/common/input_grid_callbacks.h"

struct InputItem;
struct ItemDataHeader;
struct VgmWidget;

// The private block's part both windows share; each adds its working copy.
struct SalesWindowState : PrivateBlock {
  InputGrid grid;
  int rows = 0;  // the production periods
  int productNumber = 0;
};

// Row r is production period r: headed by the month and year it starts.
std::string production_period_heading(int row, int slot);
// "%.*f" in the user's form (format_number_text with the separators).
std::string sales_number_text(double v, int decimals, int separators);

// The currency panel: the project's currencies into the combo with the
// header's one chosen, the market's radio buttons, and both read back.
struct SalesCurrencyPanel {
  VgmWidget* combo = nullptr;
  VgmWidget* localButton = nullptr;
  VgmWidget* foreignButton = nullptr;
};
// The texts of the panel's children (panel: the panel's place in the
// window): the currency's label, the escalation field and its unit, and
// the market's radio buttons.
struct SalesPanelChildren {
  int panel, currencyLabel, escalation, percentLabel, localButton, foreignButton;
};
constexpr std::array<ChildText, 5> sales_panel_texts(const SalesPanelChildren& c) {
  constexpr int textCurrency = 105, textEscalation = 581, textPercent = 582, textLocal = 110, textForeign = 111;
  return {{{c.currencyLabel, textCurrency, c.panel},
           {c.escalation, textEscalation, c.panel},
           {c.percentLabel, textPercent, c.panel},
           {c.localButton, textLocal, c.panel},
           {c.foreignButton, textForeign, c.panel}}};
}
void fill_currency_combo(const SalesCurrencyPanel& panel, const ItemDataHeader& header, int slot);
void show_market(const SalesCurrencyPanel& panel, const ItemDataHeader& header);
void read_currency_panel(const SalesCurrencyPanel& panel, ItemDataHeader& header);

// The item's name: read-only unless the user named the item (then typed
// right to left where the language asks), whether it changed, its store.
void show_item_name_field(VgmWidget* field, const InputItem& item, int slot);
bool item_name_changed(VgmWidget* field, const InputItem& item, int slot);
void store_item_name_field(VgmWidget* field, const InputItem& item, int slot);

// The callbacks of the grid, the input line and the mini buttons of either
// window, and of the item's name field.
inline constexpr auto sales_grid_event = input_grid_event<SalesWindowState, &SalesWindowState::grid>;
inline constexpr auto sales_line_event = input_line_event<SalesWindowState, &SalesWindowState::grid>;
inline constexpr auto sales_mini_button_event = input_mini_button_event<SalesWindowState, &SalesWindowState::grid>;
long sales_name_event(VgmWidget* field, int event, void* data);

// The escalation field's events: a number replaces the header's rate
// (header null: the window has no state), anything else shows the rate
// again (show).
long handle_escalation_event(VgmWidget* field, int event, ItemDataHeader* header, int decimals,
                             const std::function<void()>& show);

// The selected rectangle of the grid, cut to its data (lastColumn,
// lastRow); false when nothing of it is left.
struct GridBlock {
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
};
bool selected_block(const InputGrid& g, GridBlock* b);
// A paste's start: the first selected cell (startColumn, startRow) with
// the cursor left where it was, and the block to fill (to the end of the
// table with the paste option). False: nothing selected.
bool paste_block_start(const InputGrid& g, GridBlock* b, int* startColumn, int* startRow);
