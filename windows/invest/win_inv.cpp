// The investment window ("Win1" of "win_inv"): one investment item's
// currency, escalation, cost centre or allocation key, depreciation terms
// and, per planning period, quantity, unit price and amount, with a mark
// that opens the period's disposal details. The window edits a working
// copy of the item's block; quantity, price and amount move together by
// which of their columns a typed, cut or pasted value covers
// (investment_rules.h).
#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/close_protocol.h"
#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/item_edits.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_inv.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/text/message_boxes.h"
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
#include "windows/invest/counterpart_guard.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/investment_cells.h"
#include "windows/invest/investment_rules.h"

namespace {

using namespace layout::win_inv::Win1;
using Currency = CurrencyPanelChildren;
using Depreciation = DepreciationPanelChildren;

constexpr int fieldText = 0;
constexpr int fieldReal = 2;
constexpr int allowed = 1;
constexpr int forbidden = 0;
constexpr int programSeparators = 0;
constexpr int listKindUser = 0;
constexpr int textAllocationCentre = 591;
constexpr int textAllocationKey = 592;
constexpr int textFirstMethod = 113;
constexpr int methodCount = 4;
constexpr int productPlaces = 20;


VgmWidget* currency_child(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, CurrencyPanel), child); }
VgmWidget* depreciation_child(VgmWidget* window, int child) {
  return Vgm_Child(Vgm_Child(window, DepreciationPanel), child);
}

std::string two_decimals(double v, VgmWidget* field) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string text = buffer;
  format_number_text(text, programSeparators, field ? Tkit_EditMaxLength(field) : 0);
  return text;
}

void show_value(VgmWidget* field, double v) { set_edit_text(field, two_decimals(v, field).c_str()); }

// ---- depreciation ---------------------------------------------------------------------------

void show_depreciation(VgmWidget* window) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  const DepreciationParams& p = s->work.image.depreciation;
  VgmWidget* rate = depreciation_child(window, Depreciation::RateTEd);
  const bool noRate = p.method == methodYearsDigits;
  if (noRate) {
    Tkit_EditSetText(rate, "");
  } else {
    show_value(rate, p.rate);
  }
  Vgm_Enable(rate, noRate ? 0 : 1);
  Vgm_Enable(depreciation_child(window, Depreciation::RateStatic), noRate ? 0 : 1);
  show_value(depreciation_child(window, Depreciation::LifeTEd), p.life);
  show_value(depreciation_child(window, Depreciation::SalvageTEd), p.salvage);
}

void fill_depreciation_start_list(VgmWidget* window, bool keep) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  VgmWidget* combo = depreciation_child(window, Depreciation::StartCBox);
  const int kept = keep ? std::max(Tkit_ComboSelected(combo), 0) : 0;
  const ProjectData& data = slots[s->slot].data;
  Tkit_ComboClear(combo);
  int chosen = 0;
  for (int i = data.constructionPeriods() + 1, n = 0; i <= data.periodCount(); ++i, ++n) {
    std::string text;
    format_month_year(data.periods[i].start, text);
    Tkit_ComboAddItem(combo, text.c_str(), n);
    if (data.periods[i].start == s->work.image.depreciation.start) chosen = n;
  }
  if (Tkit_ComboCount(combo) > 0) Tkit_ComboSelect(combo, keep ? kept : chosen);
  set_grid_header_style(combo);
}

// The fields of the depreciation: typed values go into the working copy
// at once; the rate and life follow each other. An entry a field does not
// take stays in it, refused with a word.
void take_depreciation_field(VgmWidget* window, VgmWidget* field) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  DepreciationParams& p = s->work.image.depreciation;
  double x = 0.0;
  if (field == depreciation_child(window, Depreciation::SalvageTEd)) {
    if (!take_entry(field, percentage_rule(), &x)) return;
    p.salvage = x;
  } else if (field == depreciation_child(window, Depreciation::RateTEd)) {
    if (!take_entry(field, percentage_rule(0.0, std::nullopt), &x)) return;
    type_depreciation_rate(p, x);
  } else if (field == depreciation_child(window, Depreciation::LifeTEd)) {
    if (!take_entry(field, life_rule(), &x)) return;
    type_depreciation_life(p, x);
  }
  show_depreciation(window);
}

void take_escalation(VgmWidget* window, VgmWidget* field) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  double x = 0.0;
  if (!take_entry(field, number_rule(), &x)) return;
  s->work.image.header.escalationRate = x;
  show_value(field, s->work.image.header.escalationRate);
}

long value_field_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  const long result = handle_edit_event(field, event);
  if (!s) return result;
  switch (event) {
    case Ev_FocusGot:
      set_edit_context(fieldReal, 0, 0.0, 2, allowed, allowed, allowed, allowed, s->slot);
      update_edit_menu(window);
      break;
    case Ev_FocusLost:
    case Ev_EditAccepted:
      if (field == currency_child(window, Currency::EscalationTEd)) {
        take_escalation(window, field);
      } else {
        take_depreciation_field(window, field);
      }
      if (event == Ev_FocusLost) {
        set_edit_context(fieldText, 0, 0.0, 0, forbidden, forbidden, forbidden, forbidden, s->slot);
        update_edit_menu(window);
      }
      break;
    default: break;
  }
  return result;
}

long method_event(VgmWidget* combo, int event, void*) {
  const long result = handle_list_event(combo, event);
  VgmWidget* window = Vgm_WindowOf(combo);
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  if (event == Ev_ComboChosen && s && Tkit_ComboSelected(combo) >= 0) {
    choose_investment_depreciation_method(s->work.image.depreciation, Tkit_ComboSelected(combo));
    show_depreciation(window);
  }
  return result;
}

long combo_event(VgmWidget* combo, int event, void*) { return handle_list_event(combo, event); }

// Local and foreign exclude each other; the choice is read by the store.
long column_radio_event(VgmWidget* radio, int event, void* data) {
  const long result = Vgm_DefaultHandler(radio, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* window = Vgm_WindowOf(radio);
  const bool local = radio == currency_child(window, Currency::LocalRBut);
  Tkit_ButtonSetChecked(currency_child(window, Currency::LocalRBut), local ? 1 : 0);
  Tkit_ButtonSetChecked(currency_child(window, Currency::ForeignRBut), local ? 0 : 1);
  return result;
}

long name_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  if (event == Ev_EditAccepted) return 0;
  const long result = handle_edit_event(field, event);
  if (!s) return result;
  if (event == Ev_FocusGot) {
    set_edit_context(fieldText, 0, 0.0, 0, allowed, allowed, allowed, allowed, s->slot);
    update_edit_menu(window);
  } else if (event == Ev_FocusLost) {
    set_edit_context(fieldText, 0, 0.0, 0, forbidden, forbidden, forbidden, forbidden, s->slot);
    update_edit_menu(window);
  }
  return result;
}

// ---- the grid -------------------------------------------------------------------------------

long grid_event(VgmWidget* grid, int event, void* data) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(grid);
  if (!s) return Vgm_DefaultHandler(grid, event, data);
  if (event == Ev_DrawCell) {
    draw_investment_cell(*s, /*depreciationLine=*/true);
    return 0;
  }
  if (event != Ev_CellClick) return handle_input_grid_event(s->input, event, data);
  const long result = handle_input_grid_event(s->input, event, data);
  const auto* click = static_cast<const VgmCellClick*>(data);
  if (!click || click->column != columnDisposal || click->row < 1 || click->row > s->rows) return result;
  InvestmentEntry* e = entry_of_row(*s, click->row);
  if (!e || e->amount == 0.0) return result;
  WindowRequest request;
  request.kind = WindowKind::investmentEntry;
  request.object = e;
  request.slot = s->slot;
  request.from = Vgm_WindowOf(grid);
  request.fromKind = WindowKind::investment;
  request.values[0] = click->row - s->leadingRow;
  request.values[1] = s->leadingRow;
  open_window(request);
  redraw_cell(grid, columnDisposal, click->row);
  return result;
}

long line_event(VgmWidget* line, int event, void* data) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(line);
  return s ? handle_input_line_event(s->input, event, data) : handle_edit_event(line, event);
}

// ---- the allocation -------------------------------------------------------------------------

void choose_allocation(VgmWidget* window) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  const ProjectData& data = slots[s->slot].data;
  WindowRequest request;
  request.object = s->item;
  request.slot = s->slot;
  request.from = window;
  request.fromKind = WindowKind::investment;
  if (data.image.costCentresEnabled) {
    AllocationRequest allocation{&s->work, -1, nullptr};
    request.kind = WindowKind::costCentrePicker;
    request.first = &allocation;
    if (open_window(request) == 1 && allocation.chosenCentre) s->work.costCentreItem = allocation.chosenCentre;
    return;
  }
  std::int16_t flags[productPlaces] = {};
  for (int i = 0; i < productPlaces && i < data.productCount(); ++i) flags[i] = 1;
  AllocationRequest allocation{&s->work, -1, flags};
  request.kind = WindowKind::allocationKeys;
  request.first = &allocation;
  open_window(request);
}

long button_event(VgmWidget* button, int event, void* data) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(button);
  if (event == Ev_ButtonPressed && s && handle_mini_button(s->input, button)) return 0;
  if (event == Ev_ButtonPressed && s && button == Vgm_Child(Vgm_WindowOf(button), AllocBut)) {
    choose_allocation(Vgm_WindowOf(button));
    return 0;
  }
  return Vgm_DefaultHandler(button, event, data);
}

// ---- the recipe's hooks ---------------------------------------------------------------------

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, NameTEd), name_event);
  Res_SetCallback(Vgm_Child(window, GridLBox), grid_event);
  Res_SetCallback(Vgm_Child(window, Inputline), line_event);
  for (int b : {OkIBut, CancelIBut, PocketIBut, AllocBut}) Res_SetCallback(Vgm_Child(window, b), button_event);
  Res_SetCallback(currency_child(window, Currency::CurrencyCBox), combo_event);
  Res_SetCallback(currency_child(window, Currency::EscalationTEd), value_field_event);
  Res_SetCallback(currency_child(window, Currency::LocalRBut), column_radio_event);
  Res_SetCallback(currency_child(window, Currency::ForeignRBut), column_radio_event);
  Res_SetCallback(depreciation_child(window, Depreciation::MethodCBox), method_event);
  Res_SetCallback(depreciation_child(window, Depreciation::StartCBox), combo_event);
  for (int f : {Depreciation::RateTEd, Depreciation::LifeTEd, Depreciation::SalvageTEd}) {
    Res_SetCallback(depreciation_child(window, f), value_field_event);
  }
}

void fill(VgmWidget* window, const WindowRequest& request) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  s->item = item;
  s->slot = slot_of_context(context_of_window(window));
  start_investment_work(*s, item);
  item->workCopy = &s->work;

  VgmWidget* name = Vgm_Child(window, NameTEd);
  Tkit_EditSetText(name, item_name(item->nameNumber, item->listKind, 0, s->slot));
  if (item->listKind != listKindUser) {
    Tkit_EditSetOptions(name, 3);  // one line, no typing
  } else {
    make_edit_rtl(name);
  }
  const ProjectData& data = slots[s->slot].data;
  VgmWidget* currency = currency_child(window, Currency::CurrencyCBox);
  for (int i = 0; i < data.image.currencyCount && i < static_cast<int>(data.currencies.size()); ++i) {
    Tkit_ComboAddItem(currency, data.currencies[i].image.name, i);
  }
  if (s->work.image.header.currency < Tkit_ComboCount(currency)) Tkit_ComboSelect(currency, s->work.image.header.currency);
  set_grid_header_style(currency);
  show_value(currency_child(window, Currency::EscalationTEd), s->work.image.header.escalationRate);
  const bool foreign = s->work.image.header.currencyColumn == 1;
  Tkit_ButtonSetChecked(currency_child(window, Currency::ForeignRBut), foreign ? 1 : 0);
  Tkit_ButtonSetChecked(currency_child(window, Currency::LocalRBut), foreign ? 0 : 1);

  VgmWidget* method = depreciation_child(window, Depreciation::MethodCBox);
  for (int i = 0; i < methodCount; ++i) Tkit_ComboAddItem(method, text_by_number(textFirstMethod + i, 0), i);
  Tkit_ComboSelect(method, s->work.image.depreciation.method);
  set_grid_header_style(method);
  fill_depreciation_start_list(window, false);
  show_depreciation(window);

  for (int b : {OkIBut, CancelIBut}) Vgm_SetVisible(Vgm_Child(window, b), 0);
  attach_investment_grid(*s, window, GridLBox, Inputline, OkIBut, CancelIBut, PocketIBut);
  Vgm_SetFocus(s->input.grid);
}

void set_texts(VgmWidget* window) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  if (!s) return;
  const ProjectData& data = slots[s->slot].data;
  VgmWidget* alloc = Vgm_Child(window, AllocBut);
  set_widget_text(alloc, textAllocationCentre, 0);
  if (!data.image.costCentresEnabled && data.image.allocationKeysEnabled == 1) {
    set_widget_text(alloc, textAllocationKey, 0);
  }
  if (!data.image.costCentresEnabled && (data.image.allocationKeysEnabled != 1 || data.productCount() == 1)) {
    Vgm_Enable(alloc, 0);
  }
  set_investment_grid_headings(*s);
}

// The widgets that write the working copy only when it is compared or
// stored: the currency, its column and the start of the depreciation.
void read_widgets(VgmWidget* window) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  ItemDataHeader& h = s->work.image.header;
  h.currencyColumn = Tkit_ButtonChecked(currency_child(window, Currency::LocalRBut)) ? 0 : 1;
  const int currency = Tkit_ComboSelected(currency_child(window, Currency::CurrencyCBox));
  if (currency >= 0) h.currency = static_cast<std::uint8_t>(currency);
  const int start = Tkit_ComboSelected(depreciation_child(window, Depreciation::StartCBox));
  const ProjectData& data = slots[s->slot].data;
  const int period = data.constructionPeriods() + 1 + std::max(start, 0);
  if (period <= data.periodCount()) s->work.image.depreciation.start = data.periods[period].start;
}

bool name_changed(VgmWidget* window, const InvestmentWindowState& s) {
  if (s.item->listKind != listKindUser) return false;
  return Tkit_EditText(Vgm_Child(window, NameTEd)) != item_name(s.item->nameNumber, s.item->listKind, 0, s.slot);
}

int is_modified(VgmWidget* window, int, int* keepResults) {
  *keepResults = 1;
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  if (!s || !s->item) return 0;
  read_widgets(window);
  const bool dataChanged = investment_work_differs(*s);
  *keepResults = dataChanged ? 0 : 1;
  return dataChanged || name_changed(window, *s) ? 1 : 0;
}

void store(VgmWidget* window, int keepResults) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  if (!s || !s->item) return;
  InputItem* item = s->item;
  if (item->listKind == listKindUser) {
    item->nameNumber = store_item_name(item->nameNumber, Tkit_EditText(Vgm_Child(window, NameTEd)).c_str(), s->slot);
  }
  read_widgets(window);
  commit_investment_work(*s, [s](InputItem* counterpart) { delete_economic_items(counterpart, 1, 0, s->slot); });
  finish_item_store(s->slot, keepResults);
  redraw_item_line(item, s->slot);
}

void free_work_copy(VgmWidget* window) {
  InvestmentWindowState* s = recipe_state<InvestmentWindowState>(window);
  if (s && s->item) s->item->workCopy = nullptr;
}

bool own_event(VgmWidget* window, int event, void*, long*) {
  if (event == Ev_Refresh && recipe_state<InvestmentWindowState>(window)) fill_depreciation_start_list(window, true);
  return false;
}

constexpr ChildText texts[] = {
    {NameTEd, 146},
    {Currency::CurrencyStatic, 105, CurrencyPanel},
    {Currency::EscalationTEd, 581, CurrencyPanel},
    {Currency::EscalationStatic, 582, CurrencyPanel},
    {Currency::LocalRBut, 110, CurrencyPanel},
    {Currency::ForeignRBut, 111, CurrencyPanel},
    {DepreciationPanel, 583},
    {Depreciation::MethodStatic, 501, DepreciationPanel},
    {Depreciation::StartStatic, 584, DepreciationPanel},
    {Depreciation::RateTEd, 585, DepreciationPanel},
    {Depreciation::RateStatic, 582, DepreciationPanel},
    {Depreciation::LifeTEd, 455, DepreciationPanel},
    {Depreciation::LifeStatic, 456, DepreciationPanel},
    {Depreciation::SalvageTEd, 586, DepreciationPanel},
};

const WindowRecipe recipe = {
    .module = "win_inv",
    .window = "Win1",
    .kind = WindowKind::investment,
    .title = 580,
    .texts = texts,
    .okButton = OkBut,
    .cancelButton = CancelBut,
    .makeBlock = new_block<InvestmentWindowState>,
    .isModified = is_modified,
    .store = store,
    .freeWorkCopy = free_work_copy,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .setTexts = set_texts,
    .ownEvent = own_event,
};

// The window is refused while the item's economic counterpart or the
// economic inputs' overview is open: both show the same values.
int open_investment_window(const WindowRequest& request) {
  auto* item = static_cast<InputItem*>(request.object);
  if (refuse_while_counterpart_open(item, EconomicArea::inputs, request.slot)) return 0;
  return open_recipe(recipe, request);
}

InvestmentWindowState* grid_state(VgmWidget* window) { return recipe_state<InvestmentWindowState>(window); }

long measure(VgmWidget* window) {
  InvestmentWindowState* s = grid_state(window);
  return s ? measure_investment_selection(*s) : 0;
}
void copy(VgmWidget* window, char* buffer, int mode) {
  if (InvestmentWindowState* s = grid_state(window)) copy_investment_selection(*s, buffer, mode);
}
void paste(VgmWidget* window, const char* text) {
  if (InvestmentWindowState* s = grid_state(window)) paste_investment_selection(*s, text);
}

}  // namespace

extern const WindowModule investmentWindow = {
    .open = open_investment_window,
    .recipe = &recipe,
    .measureSelection = measure,
    .copySelection = copy,
    .pasteSelection = paste,
};
