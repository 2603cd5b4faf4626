// The economic valuation of an output item ("Win1" of "win_eout", items
// below 17/2): the sales item's data with its reference periods, the mode
// by which the economic unit value is found (a price less or plus costs,
// or the financial value, or a typed value), and the resulting values,
// which the analyst may also type or build in the calculator. The working
// copy is the sales item's economic record; the store writes it back.
#include <string>

#include "framework/close_protocol.h"
#include "framework/grid_helpers.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_eout.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/economic/economic_fields.h"
#include "windows/economic/economic_windows.h"
#include "windows/economic/output_valuation.h"

namespace {

using namespace layout::win_eout::Win1;
using Info = InfoPanelChildren;
using Mode = ModePanelChildren;
using M1 = Mode1PanelChildren;
using M2 = Mode2PanelChildren;
using M3 = Mode3PanelChildren;
using M4 = Mode4PanelChildren;
using Val = ValuesPanelChildren;

constexpr int fieldText = 0;
constexpr int fieldReal = 2;
constexpr int allowed = 1;
constexpr int forbidden = 0;
constexpr int interfaceLanguage = 0;
constexpr int productNames = 1;
constexpr int decimals = 2;
constexpr int salesEditorEntry = 4;
constexpr int textBorderMode = 810;
constexpr int textLessCosts = 811;
constexpr int textPlusCosts = 812;
constexpr int textPriceModes = 809;
constexpr int textBorderPrice = 833;
constexpr int textPeriod = 802;
constexpr int textFirstPriced = 803;
constexpr int textReference = 804;
constexpr int textQuantity = 587;
constexpr int lastReferenceColumn = 4;

struct OutputState : PrivateBlock {
  OutputWork work;
  InputItem* item = nullptr;
  int slot = 0;
  // The texts the two typed values showed last: a field whose text
  // differs was edited.
  std::string shownFactor, shownValue;
};

OutputState* state_of(const VgmWidget* widget) {
  return recipe_block<OutputState>(Vgm_WindowOf(const_cast<VgmWidget*>(widget)));
}
VgmWidget* in(VgmWidget* window, int panel, int child) { return Vgm_Child(Vgm_Child(window, panel), child); }
EconItemRecord& record_of(OutputState& s) { return s.work.record; }

void show(VgmWidget* field, double v) { show_econ_number(field, v, decimals); }

void show_values(VgmWidget* window) {
  OutputState* s = state_of(window);
  const EconItemRecord& r = s->work.record;
  show(in(window, ValuesPanel, Val::FinancialTEd), r.financialValue);
  show(in(window, ValuesPanel, Val::FactorTEd), r.conversionFactor);
  show(in(window, ValuesPanel, Val::EconomicTEd), r.economicValue);
  show(in(window, ValuesPanel, Val::TradedTEd), r.foreignShare);
  s->shownFactor = Tkit_EditText(in(window, ValuesPanel, Val::FactorTEd));
  s->shownValue = Tkit_EditText(in(window, ValuesPanel, Val::EconomicTEd));
  Tkit_ButtonSetChecked(in(window, ValuesPanel, Val::HandCBut), r.recompute == 0 ? 1 : 0);
}

void recalc(VgmWidget* window, int cause) {
  OutputState* s = state_of(window);
  recalc_output_value(s->work.record, cause, s->slot);
  show_values(window);
}

int panel_of_mode(int mode) {
  switch (mode) {
    case modeAdditive: return Mode1Panel;
    case modeSubtractiveTraded: return Mode2Panel;
    case modeSubtractive: return Mode3Panel;
    case modeFactor: return Mode4Panel;
    default: return -1;
  }
}

void fill_mode_combo(VgmWidget* window) {
  OutputState* s = state_of(window);
  VgmWidget* combo = in(window, ModePanel, Mode::ModeCBox);
  Tkit_ComboClear(combo);
  const int mode = s->work.record.valuationMode;
  if (mode == modeFactor) {
    Vgm_Enable(combo, 0);
    style_combo_box(combo);
    return;
  }
  if (!s->work.notTraded) {
    Tkit_ComboAddItem(combo, text_by_number(textBorderMode, interfaceLanguage), modeSubtractiveTraded);
  } else {
    Tkit_ComboAddItem(combo, text_by_number(textLessCosts, interfaceLanguage), modeSubtractive);
    Tkit_ComboAddItem(combo, text_by_number(textPlusCosts, interfaceLanguage), modeAdditive);
  }
  for (int i = 0; i < Tkit_ComboCount(combo); ++i) {
    if (Tkit_ComboItemValue(combo, i) == mode) Tkit_ComboSelect(combo, i);
  }
  Vgm_Enable(combo, 1);
  style_combo_box(combo);
}

void show_mode_panel(VgmWidget* window, bool recalculate) {
  OutputState* s = state_of(window);
  const EconItemRecord& r = s->work.record;
  const int shown = panel_of_mode(r.valuationMode);
  for (int panel : {Mode1Panel, Mode2Panel, Mode3Panel, Mode4Panel}) {
    VgmWidget* p = Vgm_Child(window, panel);
    Vgm_SetVisible(p, panel == shown ? 1 : 0);
    Vgm_Enable(p, panel == shown ? 1 : 0);
  }
  Vgm_Enable(in(window, ValuesPanel, Val::CalcBut), r.valuationMode == modeFactor ? 0 : 1);
  if (!recalculate) return;
  switch (r.valuationMode) {
    case modeAdditive: recalc(window, recalcAdditivePrice); break;
    case modeSubtractiveTraded:
    case modeSubtractive: recalc(window, recalcSubtractivePrice); break;
    case modeFactor: recalc(window, r.followsFinancial ? recalcFinancialValue : recalcTypedValue); break;
    default: recalc(window, recalcShow); break;
  }
}

void show_typed_value(VgmWidget* window) {
  OutputState* s = state_of(window);
  VgmWidget* field = in(window, Mode4Panel, M4::TypedTEd);
  const bool financial = s->work.record.followsFinancial != 0;
  Vgm_Enable(field, financial ? 0 : 1);
  if (financial) {
    Tkit_EditSetText(field, "");
  } else {
    show(field, s->work.record.unitValueMode4);
  }
}

// ---- the fields ---------------------------------------------------------------------------

void set_field_context(VgmWidget* field, int event, int slot) {
  VgmWidget* window = Vgm_WindowOf(field);
  if (event == Ev_FocusGot) {
    set_edit_context(fieldReal, 0, 0.0, decimals, allowed, allowed, allowed, allowed, slot);
    update_edit_menu(window);
  } else if (event == Ev_FocusLost) {
    set_edit_context(fieldText, 0, 0.0, 0, forbidden, forbidden, forbidden, forbidden, slot);
    update_edit_menu(window);
  }
}

// What a field edits, and how its change is recalculated (-1: not at all).
struct FieldRule {
  double* value;
  int cause;
  bool onlyChanged;
};

FieldRule rule_of(VgmWidget* window, VgmWidget* field) {
  EconItemRecord& r = record_of(*state_of(window));
  if (field == in(window, Mode2Panel, M2::PriceTEd) || field == in(window, Mode3Panel, M3::PriceTEd)) {
    return {&r.unitValueModes23, recalcSubtractivePrice, true};
  }
  if (field == in(window, Mode1Panel, M1::PriceTEd)) return {&r.unitValueModes01, recalcAdditivePrice, true};
  if (field == in(window, Mode3Panel, M3::PercentTEd)) return {&r.unitValueMode3A, -1, false};
  if (field == in(window, Mode1Panel, M1::PercentTEd)) return {&r.unitValueMode3B, -1, false};
  if (field == in(window, ValuesPanel, Val::TradedTEd)) return {&r.foreignShare, -1, false};
  if (field == in(window, Mode4Panel, M4::TypedTEd)) return {&r.unitValueMode4, recalcTypedValue, true};
  if (field == in(window, ValuesPanel, Val::FactorTEd)) return {&r.conversionFactor, recalcFactorTyped, true};
  if (field == in(window, ValuesPanel, Val::EconomicTEd)) return {&r.economicValue, recalcValueTyped, true};
  return {nullptr, -1, false};
}

void show_prices(VgmWidget* window) {
  const EconItemRecord& r = record_of(*state_of(window));
  show(in(window, Mode2Panel, M2::PriceTEd), r.unitValueModes23);
  show(in(window, Mode3Panel, M3::PriceTEd), r.unitValueModes23);
  show(in(window, Mode3Panel, M3::PercentTEd), r.unitValueMode3A);
  show(in(window, Mode1Panel, M1::PriceTEd), r.unitValueModes01);
  show(in(window, Mode1Panel, M1::PercentTEd), r.unitValueMode3B);
}

void take_field(VgmWidget* field) {
  VgmWidget* window = Vgm_WindowOf(field);
  OutputState* s = state_of(window);
  const FieldRule rule = rule_of(window, field);
  if (!rule.value) return;
  const bool typedValue = rule.cause == recalcFactorTyped || rule.cause == recalcValueTyped;
  if (typedValue) {
    const std::string& shown = rule.cause == recalcFactorTyped ? s->shownFactor : s->shownValue;
    if (Tkit_EditText(field) == shown) return;
  }
  double v = 0.0;
  const bool parsed = parse_econ_field(field, &v);
  if (parsed && (!rule.onlyChanged || v != *rule.value)) {
    *rule.value = v;
    if (rule.cause >= 0) {
      recalc(window, rule.cause);
    }
  } else if (typedValue) {
    recalc(window, recalcShow);
  }
  show_prices(window);
  show_values(window);
  if (field == in(window, Mode4Panel, M4::TypedTEd)) show_typed_value(window);
}

long field_event(VgmWidget* field, int event, void*) {
  OutputState* s = state_of(field);
  const long result = handle_edit_event(field, event);
  if (!s) return result;
  if (event == Ev_FocusLost || event == Ev_EditAccepted) take_field(field);
  set_field_context(field, event, s->slot);
  return result;
}

// ---- the buttons and combos ---------------------------------------------------------------

long mode_radio_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  OutputState* s = state_of(window);
  if (event != Ev_ButtonPressed || !s) return result;
  EconItemRecord& r = s->work.record;
  if (button == in(window, ModePanel, Mode::FinancialRBut)) {
    r.valuationMode = modeFactor;
  } else {
    r.valuationMode = static_cast<std::int16_t>(s->work.notTraded ? modeSubtractive : modeSubtractiveTraded);
  }
  fill_mode_combo(window);
  show_mode_panel(window, true);
  return result;
}

long basis_radio_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  OutputState* s = state_of(window);
  if (event != Ev_ButtonPressed || !s) return result;
  const bool financial = button == in(window, Mode4Panel, M4::FinancialRBut);
  s->work.record.followsFinancial = financial ? 1 : 0;
  show_typed_value(window);
  recalc(window, financial ? recalcFinancialValue : recalcTypedValue);
  return result;
}

long mode_combo_event(VgmWidget* combo, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(combo);
  OutputState* s = state_of(window);
  const long result = handle_combo_event(combo, event);
  if (event == Ev_ComboDropped) paint_rtl_field_text(combo);
  if (event != Ev_ComboChosen || !s) return result;
  const int chosen = Tkit_ComboSelected(combo);
  if (chosen < 0) return result;
  const int mode = static_cast<int>(Tkit_ComboItemValue(combo, chosen));
  if (mode != s->work.record.valuationMode) {
    s->work.record.valuationMode = static_cast<std::int16_t>(mode);
    show_mode_panel(window, true);
  }
  return result;
}

VgmWidget* currency_combo(VgmWidget* window, int panel) {
  return in(window, panel, panel == Mode1Panel ? M1::CurrencyCBox : panel == Mode2Panel ? M2::CurrencyCBox : M3::CurrencyCBox);
}

long currency_combo_event(VgmWidget* combo, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(combo);
  OutputState* s = state_of(window);
  const long result = handle_combo_event(combo, event);
  if (event == Ev_ComboDropped) paint_rtl_field_text(combo);
  if (event != Ev_ComboChosen || !s) return result;
  const int chosen = Tkit_ComboSelected(combo);
  if (chosen < 0) return result;
  const int currency = static_cast<int>(Tkit_ComboItemValue(combo, chosen));
  if (currency == s->work.record.unitCurrency) return result;
  s->work.record.unitCurrency = static_cast<std::uint8_t>(currency);
  for (int panel : {Mode1Panel, Mode2Panel, Mode3Panel}) {
    VgmWidget* other = currency_combo(window, panel);
    if (other != combo && Tkit_ComboSelected(other) >= 0) Tkit_ComboSelect(other, chosen);
  }
  recalc(window, combo == currency_combo(window, Mode1Panel) ? recalcAdditivePrice : recalcSubtractivePrice);
  return result;
}

long calculator_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  OutputState* s = state_of(window);
  if (event != Ev_ButtonPressed || !s) return result;
  if (open_window(WindowKind::economicValueCalculator, s->item, s->slot) == 1) recalc(window, recalcShow);
  return result;
}

// The hand mark only tells; a press puts it back.
long hand_event(VgmWidget* box, int event, void* data) {
  const long result = Vgm_DefaultHandler(box, event, data);
  OutputState* s = state_of(box);
  if (event == Ev_ButtonPressed && s) Tkit_ButtonSetChecked(box, s->work.record.recompute == 0 ? 1 : 0);
  return result;
}

// ---- the reference list -------------------------------------------------------------------

std::string reference_cell(const OutputWork& w, int row, int column, int language, int slot) {
  if (row == 0) {
    if (column == 1) return text_by_number(textPeriod, language);
    if (column >= 2 && column <= lastReferenceColumn) return text_by_number(textQuantity + column - 2, language);
    return {};
  }
  if (row > 2 || column > lastReferenceColumn) return {};
  const int period = row == 1 ? w.reference.firstPricedPeriod : w.reference.referencePeriod;
  const double* values = row == 1 ? w.reference.firstPricedValues : w.reference.referenceValues;
  if (column == 0) return text_by_number(row == 1 ? textFirstPriced : textReference, language);
  if (column == 1) {
    std::string text;
    const auto& periods = slots[slot].data.periods;
    if (period > 0 && period < static_cast<int>(periods.size())) {
      format_month_year(periods[static_cast<std::size_t>(period)].start, text);
    }
    return text;
  }
  return econ_number_text(values[column - 2], decimals);
}

long reference_event(VgmWidget* list, int event, void* data) {
  OutputState* s = state_of(list);
  if (event != Ev_DrawCell || !s) return Tkit_ListDefaultEvent(list, event, data);
  const int row = Tkit_ListCursorRow(list), column = Tkit_ListCursorColumn(list);
  if (row < 0 || column < 0) return 0;
  Tkit_ListDrawCellText(list, reference_cell(s->work, row, column, interfaceLanguage, s->slot).c_str());
  return 0;
}

// ---- the recipe ---------------------------------------------------------------------------

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(in(window, InfoPanel, Info::RefLBox), reference_event);
  Res_SetCallback(in(window, ModePanel, Mode::FinancialRBut), mode_radio_event);
  Res_SetCallback(in(window, ModePanel, Mode::PriceRBut), mode_radio_event);
  Res_SetCallback(in(window, ModePanel, Mode::ModeCBox), mode_combo_event);
  for (int panel : {Mode1Panel, Mode2Panel, Mode3Panel}) Res_SetCallback(currency_combo(window, panel), currency_combo_event);
  for (VgmWidget* f : {in(window, Mode2Panel, M2::PriceTEd), in(window, Mode3Panel, M3::PriceTEd),
                       in(window, Mode3Panel, M3::PercentTEd), in(window, Mode1Panel, M1::PriceTEd),
                       in(window, Mode1Panel, M1::PercentTEd), in(window, Mode4Panel, M4::TypedTEd),
                       in(window, ValuesPanel, Val::FactorTEd), in(window, ValuesPanel, Val::EconomicTEd),
                       in(window, ValuesPanel, Val::TradedTEd)}) {
    Res_SetCallback(f, field_event);
  }
  Res_SetCallback(in(window, Mode4Panel, M4::FinancialRBut), basis_radio_event);
  Res_SetCallback(in(window, Mode4Panel, M4::TypedRBut), basis_radio_event);
  Res_SetCallback(in(window, ValuesPanel, Val::CalcBut), calculator_event);
  Res_SetCallback(in(window, ValuesPanel, Val::HandCBut), hand_event);
}

void fill(VgmWidget* window, void* object) {
  OutputState* s = state_of(window);
  auto* item = static_cast<InputItem*>(object);
  if (!s || !item) return;
  s->item = item;
  s->slot = slot_of_context(context_of_window(window));
  const int slot = s->slot;
  s->work = load_output_work(*item, slot);
  item->workCopy = &s->work.record;
  const EconItemRecord& r = s->work.record;
  Tkit_EditSetText(in(window, InfoPanel, Info::NameTEd), item_name(item->nameNumber, item->listKind, interfaceLanguage, slot));
  const char* product = item->linkedItem ? item_name(item->linkedItem->key[0], productNames, interfaceLanguage, slot) : "";
  Tkit_EditSetText(in(window, InfoPanel, Info::ProductTEd), product ? product : "");
  const auto& currencies = slots[slot].data.currencies;
  const auto currencyName = [&](int c) {
    return c >= 0 && c < static_cast<int>(currencies.size()) ? currencies[static_cast<std::size_t>(c)].image.name : "";
  };
  Tkit_EditSetText(in(window, InfoPanel, Info::CurrencyTEd), currencyName(s->work.itemCurrency));
  for (int b : {Info::ForeignRBut, Info::LocalRBut}) {
    const bool on = (b == Info::LocalRBut) == s->work.notTraded;
    Tkit_ButtonSetChecked(in(window, InfoPanel, b), on ? 1 : 0);
    Vgm_Enable(in(window, InfoPanel, b), on ? 1 : 0);
  }
  VgmWidget* list = in(window, InfoPanel, Info::RefLBox);
  Tkit_ListMarkEndCell(list, lastReferenceColumn, 2, 1);
  align_grid_for_rtl(list);
  Vgm_Enable(list, 0);

  VgmWidget* factorRadio = in(window, ModePanel, Mode::FinancialRBut);
  Tkit_ButtonSetChecked(factorRadio, r.valuationMode == modeFactor ? 1 : 0);
  Vgm_Enable(factorRadio, s->work.notTraded ? 1 : 0);
  Tkit_ButtonSetChecked(in(window, ModePanel, Mode::PriceRBut), r.valuationMode != modeFactor ? 1 : 0);
  fill_mode_combo(window);
  show_mode_panel(window, false);
  for (int panel : {Mode1Panel, Mode2Panel, Mode3Panel}) fill_all_currencies(currency_combo(window, panel), r.unitCurrency, slot);
  show_prices(window);
  show_typed_value(window);
  Tkit_EditSetText(in(window, Mode4Panel, M4::PercentTEd), econ_number_text(r.splitPercent, decimals).c_str());
  Tkit_ButtonSetChecked(in(window, Mode4Panel, M4::FinancialRBut), r.followsFinancial ? 1 : 0);
  Tkit_ButtonSetChecked(in(window, Mode4Panel, M4::TypedRBut), r.followsFinancial ? 0 : 1);
  const char* code = currencies.empty() ? "" : currencies[0].image.code;
  for (VgmWidget* w : {in(window, Mode4Panel, M4::CodeStatic), in(window, ValuesPanel, Val::FinancialCodeStatic),
                       in(window, ValuesPanel, Val::EconomicCodeStatic)}) {
    Tkit_StaticSetText(w, code);
  }
  recalc(window, recalcShow);
}

void set_texts(VgmWidget* window) {
  OutputState* s = state_of(window);
  if (!s) return;
  Tkit_ButtonSetLabel(in(window, ModePanel, Mode::PriceRBut),
                      text_by_number(s->work.notTraded ? textPriceModes : textBorderPrice, interfaceLanguage));
}

const EconItemRecord* committed(const OutputState& s) {
  return s.item && s.item->linkedItem ? s.item->linkedItem->economicData.get() : nullptr;
}

int is_modified(VgmWidget* window, int, int* keepResults) {
  OutputState* s = state_of(window);
  *keepResults = 0;
  if (!s) return 0;
  const EconItemRecord* r = committed(*s);
  return !r || std::memcmp(r, &s->work.record, sizeof(EconItemRecord)) != 0 ? 1 : 0;
}

void store(VgmWidget* window, int) {
  OutputState* s = state_of(window);
  if (!s || !s->item || !s->item->linkedItem) return;
  InputItem* sales = s->item->linkedItem;
  if (!sales->economicData) sales->economicData = std::make_unique<EconItemRecord>();
  *sales->economicData = s->work.record;
  s->item->dataState = 0;
  slots[s->slot].modified = 1;
  slots[s->slot].resultsValid = 0;
}

constexpr ChildText texts[] = {
    {Info::NameTEd, 146, InfoPanel},
    {Info::ProductTEd, 611, InfoPanel},
    {Info::CurrencyTEd, 105, InfoPanel},
    {Info::ForeignRBut, 111, InfoPanel},
    {Info::LocalRBut, 110, InfoPanel},
    {Mode::FinancialRBut, 808, ModePanel},
    {M2::CurrencyStatic, 105, Mode2Panel},
    {M2::PriceTEd, 815, Mode2Panel},
    {M3::CurrencyStatic, 105, Mode3Panel},
    {M3::PriceTEd, 815, Mode3Panel},
    {M3::PercentTEd, 816, Mode3Panel},
    {M1::CurrencyStatic, 105, Mode1Panel},
    {M1::PriceTEd, 817, Mode1Panel},
    {M1::PercentTEd, 818, Mode1Panel},
    {M4::FinancialRBut, 813, Mode4Panel},
    {M4::TypedRBut, 814, Mode4Panel},
    {M4::PercentTEd, 819, Mode4Panel},
    {Val::FinancialTEd, 820, ValuesPanel},
    {Val::FactorTEd, 821, ValuesPanel},
    {Val::EconomicTEd, 822, ValuesPanel},
    {Val::TradedTEd, 823, ValuesPanel},
    {Val::CalcBut, 824, ValuesPanel},
    {Val::HandCBut, 825, ValuesPanel},
};

WindowRecipe recipe = {
    .module = "win_eout",
    .window = "Win1",
    .kind = WindowKind::economicOutput,
    .title = 800,
    .texts = texts,
    .okButton = OkBut,
    .cancelButton = CancelBut,
    .makeBlock = new_block<OutputState>,
    .isModified = is_modified,
    .store = store,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .setTexts = set_texts,
};

// The sales item's data must not change under the valuation: not while its
// window or the sales table editor is open.
int open_output_valuation(const WindowRequest& request) {
  auto* item = static_cast<InputItem*>(request.object);
  const int slot = request.slot;
  if (!item || slot < 0 || slot >= slotCount) return 0;
  if (!item->window) {
    const auto& editor = slots[slot].data.groupWindow[salesEditorEntry - 1];
    if ((item->linkedItem && item->linkedItem->window) || (editor && editor->window)) {
      show_notice_box(messageFinancialWindowOpen, nullptr);
      return 0;
    }
  }
  return open_recipe(recipe, request);
}

}  // namespace

extern const WindowModule outputValuationWindow = {.open = open_output_valuation, .recipe = &recipe};
