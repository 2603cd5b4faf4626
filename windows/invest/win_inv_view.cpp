// The read-only view of an investment item ("Win3" of "win_inv") for the
// sensitivity analysis: the committed values, or, with the item's changes
// of quantities (A) and prices (B), the values applying those changes
// would store. Nothing can be selected or stored.
#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/child_texts.h"
#include "framework/grid_helpers.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_inv.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/currency_choice.h"
#include "windows/common/number_field.h"
#include "windows/common/view_buttons.h"
#include "windows/invest/depreciation_lists.h"
#include "windows/invest/investment_texts.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/investment_cells.h"
#include "windows/invest/investment_rules.h"

namespace {

using namespace layout::win_inv::Win3;
using Currency = CurrencyPanelChildren;
using Depreciation = DepreciationPanelChildren;

// Opens a modal window that shows an investment item without letting it be edited.
// open_investment_view converts the two changes to percent and passes them with the item as a
// ViewObject. fill copies these into the window state, prepares the working values there, applies
// the changes to each entry, and only then fills the widgets and attaches the grid, so that what
// is shown already includes the changes. From then on grid_event draws the cells from that state.
constexpr double hundredths = 100.0;

// Extends the shared investment state so that the shared drawing and grid functions accept it; the
// two changes are kept because the title depends on them.
struct InvestmentViewState : InvestmentWindowState {
  double changeA = 0.0;
  double changeB = 0.0;
};

// The item and its two changes, in percent.
struct ViewObject {
  InputItem* item;
  double changeA, changeB;
};

// The currency fields are children of a panel, not of the window, so two lookups are needed; the
// depreciation fields work the same way.
VgmWidget* currency_child(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, CurrencyPanel), child); }
VgmWidget* depreciation_child(VgmWidget* window, int child) {
  return Vgm_Child(Vgm_Child(window, DepreciationPanel), child);
}

void show_value(VgmWidget* field, double v) { show_field_number(field, v, 2); }

// Cells are drawn; a click selects nothing.
long grid_event(VgmWidget* grid, int event, void* data) {
  InvestmentViewState* s = recipe_state<InvestmentViewState>(grid);
  if (s && event == Ev_DrawCell) {
    draw_investment_cell(*s, drawn_cell(grid, data), false);
    return 0;
  }
  // Answered here so that the list's default handling, which other events get, does not see the
  // click.
  if (event == Ev_CellClick) return 0;
  return Tkit_ListDefaultEvent(grid, event, data);
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, GridLBox), grid_event);
  Res_SetCallback(Vgm_Child(window, PocketIBut), view_calculator_event<OkBut>);
}

void fill_widgets(VgmWidget* window, InvestmentViewState& s) {
  const InvestmentDataImage& image = s.work.image;
  // One change other than zero is enough for the title to say that the data include changes.
  Tkit_EditSetText(
      Vgm_Child(window, TitleTEd),
      text_by_number(s.changeA != 0.0 || s.changeB != 0.0 ? text_number::dataWithChanges : text_number::dataAsEntered,
                     0));
  Tkit_EditSetText(Vgm_Child(window, NameTEd), item_name(s.item->nameNumber, s.item->listKind, 0, s.slot));
  VgmWidget* currency = currency_child(window, Currency::CurrencyCBox);
  list_project_currencies(currency, s.slot, image.header.currency);
  show_value(currency_child(window, Currency::EscalationTEd), image.header.escalationRate);
  const bool foreign = image.header.currencyColumn == 1;
  show_currency_column(Vgm_Child(window, CurrencyPanel), foreign);
  // Disables the button of the column that does not apply: with currencyColumn 1 the local one,
  // otherwise the foreign one. The choice stays visible but cannot be switched.
  Vgm_Enable(currency_child(window, foreign ? Currency::LocalRBut : Currency::ForeignRBut), 0);
  VgmWidget* method = depreciation_child(window, Depreciation::MethodCBox);
  list_depreciation_methods(method, image.depreciation.method);
  VgmWidget* start = depreciation_child(window, Depreciation::StartCBox);
  const int chosen = list_depreciation_starts(start, s.slot, image.depreciation.start);
  // An empty list of start dates has no entry to choose, so -1 is passed instead of an index.
  Tkit_ComboSelect(start, Tkit_ComboCount(start) > 0 ? chosen : -1);
  // For the years-digits method the rate field is left unfilled.
  if (image.depreciation.method != methodYearsDigits) {
    show_value(depreciation_child(window, Depreciation::RateTEd), image.depreciation.rate);
  }
  show_value(depreciation_child(window, Depreciation::LifeTEd), image.depreciation.life);
  show_value(depreciation_child(window, Depreciation::SalvageTEd), image.depreciation.salvage);
  // Lists and the button are disabled, while the number fields below become read-only lines
  // instead.
  for (VgmWidget* w : {currency, method, start, Vgm_Child(window, AllocBut)}) Vgm_Enable(w, 0);
  for (int f : {Depreciation::RateTEd, Depreciation::LifeTEd, Depreciation::SalvageTEd}) {
    Tkit_EditSetOptions(depreciation_child(window, f), TkitEdit_ReadOnlyLine);
  }
  Tkit_EditSetOptions(currency_child(window, Currency::EscalationTEd), TkitEdit_ReadOnlyLine);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  InvestmentViewState* s = recipe_state<InvestmentViewState>(window);
  const auto* view = request.object_as<const ViewObject>();
  if (!s || !view || !view->item) return;
  s->item = view->item;
  s->slot = slot_of(window);
  s->changeA = view->changeA;
  s->changeB = view->changeB;
  start_investment_work(*s, s->item);
  // Changes the entries of the working state, not those of the item. It has to come after
  // start_investment_work, which prepares them, and before the grid is attached.
  for (InvestmentEntry& e : s->work.entries) apply_view_changes(e, s->changeA, s->changeB);
  fill_widgets(window, *s);
  attach_investment_grid(*s, window, {GridLBox, -1, -1, -1, -1});
}

void set_texts(VgmWidget* window) {
  InvestmentViewState* s = recipe_state<InvestmentViewState>(window);
  if (!s) return;
  const ProjectData& data = slots[s->slot].data;
  // The allocation key text is used only if cost centres are off and keys are on; with both on, or
  // both off, the button names the cost centre.
  const bool keys = !data.image.costCentresEnabled && data.image.allocationKeysEnabled == 1;
  set_widget_text(Vgm_Child(window, AllocBut), keys ? text_number::allocationKeyButton : text_number::costCentreButton,
                  0);
}

constexpr auto texts = join_child_texts(
    std::array<ChildText, 2>{{{TitleTEd, 761}, {NameTEd, 146}}},
    investment_panel_texts<Currency, Depreciation>(CurrencyPanel, DepreciationPanel));

// makeBlock has to create the same type that the callbacks ask for with recipe_state. No function
// for storing is given.
const WindowRecipe recipe = {
    .module = "win_inv",
    .window = "Win3",
    .kind = WindowKind::investmentView,
    .modal = true,
    .projectCaption = true,
    .placement = DialogPlacement::overClientArea,
    .title = 580,
    .texts = texts,
    .focus = {OkBut},
    .makeBlock = new_block<InvestmentViewState>,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .setTexts = set_texts,
};

// object: the item; values[0] and values[1]: the changes A and B in
// hundredths of a percent.
int open_investment_view(const WindowRequest& request) {
  auto* item = static_cast<InputItem*>(request.object);
  if (!item || !item->data) return 0;
  // Dividing by a double keeps the fraction: 250 becomes 2.5 percent. The view object is a local
  // whose address goes to the dialog, so fill copies what it needs from it.
  ViewObject view{item, request.values[0] / hundredths, request.values[1] / hundredths};
  return run_recipe_dialog(recipe, &view, request.slot);
}

}  // namespace

extern const WindowModule investmentView = {.open = open_investment_view, .recipe = &recipe};
