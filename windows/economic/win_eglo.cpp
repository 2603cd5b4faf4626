// The economic settings ("Win1" of "win_eglo", item 17/1): the basis of
// the economic values with the currency and unit of the economic results,
// the conversion factor with its reciprocal, and the economic discount
// rate. The working copy is the whole settings record; the window compares
// and stores only its own part of it (the employment window owns the
// rest), so the two can be open together.
#include <cstdio>
#include <string>

#include "framework/entry_refusal.h"
#include "framework/close_protocol.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/text_helpers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_eglo.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/number_field.h"
#include "windows/common/printed_form.h"
#include "windows/economic/economic_fields.h"
#include "windows/economic/economic_windows.h"

namespace {

using namespace layout::win_eglo::Win1;
using Basis = BasisPanelChildren;
using Factor = FactorPanelChildren;
using Rate = RatePanelChildren;

// Decimals of the display only; the record keeps the full double, so a factor of one third is
// shown as 0.3333 but not stored that way.
constexpr int factorDecimals = 4;
constexpr int rateDecimals = 2;
// The three values of valuationMode. They run from 0 without a gap because the printed page adds
// them to the first text number.
constexpr int basisTraded = 0;
constexpr int basisNonTraded = 1;
constexpr int basisOtherCurrency = 2;
// Adding the mode gives 782, 783 or 784, the same texts that label the three basis buttons.
constexpr int firstBasisText = 782;
// Units are numbered 0 to 9; the combo box is filled in that order, so an item's position is also
// its unit number.
constexpr int unitChoices = 10;

// The work record is changed field by field as entries are accepted, and reaches the project only
// through store.
struct SettingsState : PrivateBlock {
  EconomicSettings work{};
  // The texts the factor fields showed last: a field whose text differs
  // was edited and is taken over when it is left.
  std::string shownFactor, shownReciprocal;
};

// The fields sit inside panels, so each is found in two steps, first the panel and then its child.
VgmWidget* basis(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, BasisPanel), child); }
VgmWidget* factor_field(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, FactorPanel), child); }
VgmWidget* rate_field(VgmWidget* window) { return Vgm_Child(Vgm_Child(window, RatePanel), Rate::RateTEd); }

// Has to run after each change of the factor pair, because take_factor tells an edited field from
// an untouched one by the texts remembered here.
void show_factors(VgmWidget* window) {
  SettingsState* s = recipe_state<SettingsState>(window);
  VgmWidget* f = factor_field(window, Factor::FactorTEd);
  VgmWidget* r = factor_field(window, Factor::ReciprocalTEd);
  show_field_number(f, s->work.currencyFactors[0].factor, factorDecimals);
  show_field_number(r, s->work.currencyFactors[0].rate, factorDecimals);
  // Read back from the fields and not formatted a second time, so the later comparison is with
  // exactly what the field held.
  s->shownFactor = Tkit_EditText(f);
  s->shownReciprocal = Tkit_EditText(r);
}

// A factor or reciprocal above zero is taken; the partner becomes its
// reciprocal, so the two always match. Anything else is refused with a
// word and stays in the field for correction.
void take_factor(VgmWidget* field) {
  VgmWidget* window = Vgm_WindowOf(field);
  SettingsState* s = recipe_state<SettingsState>(window);
  // Both fields share this function; which one was left decides which member takes the typed value
  // and which the reciprocal.
  const bool isFactor = field == factor_field(window, Factor::FactorTEd);
  const std::string& shown = isFactor ? s->shownFactor : s->shownReciprocal;
  // Untouched text must not be parsed again, since it is rounded. A stored third shown as 0.3333
  // would become 0.3333 itself, and its reciprocal would turn from 3 into 3.0003.
  if (Tkit_EditText(field) == shown) {
    accept_entry(field);
    return;
  }
  // The record is packed: its fields are written by value.
  double v = 0.0;
  // A refusal leaves the record and the remembered texts alone, so the field still counts as
  // edited. The rule lets only values above zero through, which keeps the divisions below from
  // dividing by zero.
  if (!take_entry(field, positive_rule(), &v)) return;
  // Typing 4 as the factor gives the pair 4 and 0.25; typing 4 as the reciprocal gives 0.25 and 4.
  s->work.currencyFactors[0].factor = isFactor ? v : 1.0 / v;
  s->work.currencyFactors[0].rate = isFactor ? 1.0 / v : v;
  show_factors(window);
}

// An accepted rate is shown again with two decimals; a refused one changes neither the record nor
// the field's text here.
void take_rate(VgmWidget* field) {
  SettingsState* s = recipe_state<SettingsState>(field);
  double v = 0.0;
  if (!take_entry(field, percentage_rule(std::nullopt, std::nullopt), &v)) return;
  s->work.economicRate = v;
  show_field_number(field, s->work.economicRate, rateDecimals);
}

long number_field_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  SettingsState* s = recipe_state<SettingsState>(window);
  // The edit field handles the event first, so that the text is settled before it is read, and its
  // result is what the caller gets.
  const long result = handle_edit_event(field, event);
  if (!s) return result;
  // One handler serves the three number fields; only the rate differs, in its decimals and in the
  // way it is taken.
  const bool isRate = field == rate_field(window);
  switch (event) {
    case Ev_FocusGot:
      set_edit_context(FieldKind::real, 0, 0.0, isRate ? rateDecimals : factorDecimals, editAll, slot_of(window));
      update_edit_menu(window);
      break;
    case Ev_FocusLost:
    // An entry can be accepted and the field left afterwards. For a factor the second pass finds
    // the text just shown and does nothing more.
    case Ev_EditAccepted:
      if (isRate) {
        take_rate(field);
      } else {
        take_factor(field);
      }
      // Accepting an entry does not move the focus, so the edit menu is withdrawn only when the
      // field is really left.
      if (event == Ev_FocusLost) {
        set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot_of(window));
        update_edit_menu(window);
      }
      break;
    default: break;
  }
  return result;
}

// The units name the currency of the results, and follow its choice.
void show_unit_choices(VgmWidget* window, const EconomicSettings& r) {
  VgmWidget* unit = basis(window, Basis::UnitCBox);
  // The texts are replaced item by item instead of refilling the box, so the list keeps its items
  // and their order; n is the unit number, as in fill.
  for (int n = 0; n < Tkit_ComboCount(unit); ++n)
    Tkit_ComboSetItemText(unit, n, results_unit_text(n, r.reportCurrency, interfaceTexts, slot_of(window)).c_str());
}

long basis_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  SettingsState* s = recipe_state<SettingsState>(window);
  if (event != Ev_ButtonPressed || !s) return result;
  // The traded basis is assumed and replaced when one of the other two buttons was pressed.
  int chosen = basisTraded;
  if (button == basis(window, Basis::NonTradedRBut)) chosen = basisNonTraded;
  if (button == basis(window, Basis::CurrencyRBut)) chosen = basisOtherCurrency;
  s->work.valuationMode = static_cast<std::int16_t>(chosen);
  // The first two bases report in currency 0. The third needs another one and begins with currency
  // 1, which the user can then change in the combo box.
  s->work.reportCurrency = chosen == basisOtherCurrency ? 1 : 0;
  // The currency choice depends on the basis and is rebuilt with it. The unit texts follow,
  // because they are made from the currency just set.
  fill_currency_choice(basis(window, Basis::CurrencyCBox), chosen != basisOtherCurrency, s->work.reportCurrency,
                       slot_of(window));
  show_unit_choices(window, s->work);
  return result;
}

long combo_event(VgmWidget* combo, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(combo);
  SettingsState* s = recipe_state<SettingsState>(window);
  // Stays at -1 unless the event brings a choice, so all other combo events leave the record
  // alone.
  int value = -1;
  const long result = handle_econ_combo_event(combo, event, &value);
  if (value < 0 || !s) return result;
  if (combo == basis(window, Basis::CurrencyCBox)) {
    s->work.reportCurrency = static_cast<std::uint8_t>(value);
    show_unit_choices(window, s->work);
  } else {
    // The unit is stored by its position in the list, which equals its number because fill adds
    // the units in order.
    s->work.reportUnit = static_cast<std::uint8_t>(Tkit_ComboSelected(combo));
  }
  return result;
}

void set_callbacks(VgmWidget* window) {
  for (int b : {Basis::TradedRBut, Basis::NonTradedRBut, Basis::CurrencyRBut}) {
    Res_SetCallback(basis(window, b), basis_event);
  }
  Res_SetCallback(basis(window, Basis::CurrencyCBox), combo_event);
  Res_SetCallback(basis(window, Basis::UnitCBox), combo_event);
  Res_SetCallback(factor_field(window, Factor::FactorTEd), number_field_event);
  Res_SetCallback(factor_field(window, Factor::ReciprocalTEd), number_field_event);
  Res_SetCallback(rate_field(window), number_field_event);
}

// Loads the whole record into the window's block and shows it. The widgets are set from the work
// record, not from the project, so they match what is compared later.
void fill(VgmWidget* window, const WindowRequest& request) {
  SettingsState* s = recipe_state<SettingsState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  const int slot = slot_of(window);
  s->work = econ_settings_of(slot);
  // The item points into this window's block, so the pointer is good only while the block exists.
  item->workCopy = &s->work;
  const int mode = s->work.valuationMode;
  Tkit_ButtonSetChecked(basis(window, Basis::TradedRBut), mode == basisTraded ? 1 : 0);
  Tkit_ButtonSetChecked(basis(window, Basis::NonTradedRBut), mode == basisNonTraded ? 1 : 0);
  VgmWidget* third = basis(window, Basis::CurrencyRBut);
  // With a single currency there is no other one to report in, so the third button is disabled and
  // not checked.
  const bool oneCurrency = slots[slot].data.image.currencyCount <= 1;
  Tkit_ButtonSetChecked(third, !oneCurrency && mode == basisOtherCurrency ? 1 : 0);
  Vgm_Enable(third, oneCurrency ? 0 : 1);
  fill_currency_choice(basis(window, Basis::CurrencyCBox), mode != basisOtherCurrency, s->work.reportCurrency, slot);
  VgmWidget* unit = basis(window, Basis::UnitCBox);
  Tkit_ComboClear(unit);
  for (int n = 0; n < unitChoices; ++n)
    Tkit_ComboAddItem(unit, results_unit_text(n, s->work.reportCurrency, interfaceTexts, slot).c_str(), n);
  Tkit_ComboSelect(unit, s->work.reportUnit);
  style_combo_box(unit);
  // This also sets the remembered texts; without it the first visit to a factor field would look
  // like an edit.
  show_factors(window);
  show_field_number(rate_field(window), s->work.economicRate, rateDecimals);
}

int is_modified(VgmWidget* window, int, int* keepResults) {
  SettingsState* s = recipe_state<SettingsState>(window);
  *keepResults = 0;
  // Only the part between the two bounds is compared, so a change made to the rest by another
  // window does not count here. Results are not kept when these settings change.
  return s && econ_settings_part_changed(s->work, settingsPartBegin, settingsPartEnd, slot_of(window)) ? 1 : 0;
}

// Settings equal to the defaults leave the item new.
bool are_defaults(const EconomicSettings& r, int slot) {
  const ProjectData& data = slots[slot].data;
  // The default reciprocal comes from the first currency; a project without currencies falls back
  // to 1.
  const double rateB = data.currencies.empty() ? 1.0 : data.currencies[0].image.rateB;
  // The numbers are compared exactly. Defaults that were never edited pass unchanged, while the
  // smallest accepted change makes the item complete.
  return r.valuationMode == basisTraded && r.reportCurrency == 0 && r.reportUnit == 0 &&
         r.economicRate == data.discount().discountRate && r.currencyFactors[0].factor == 1.0 &&
         r.currencyFactors[0].rate == rateB;
}

void store(VgmWidget* window, int) {
  SettingsState* s = recipe_state<SettingsState>(window);
  const WindowContext* ctx = context_of_window(window);
  // The block keeps no pointer to the item, so it is taken from the window's context.
  auto* item = ctx ? static_cast<InputItem*>(ctx->object) : nullptr;
  if (!s || !item) return;
  const int slot = slot_of(window);
  store_econ_settings_part(s->work, settingsPartBegin, settingsPartEnd, slot);
  // Judged by the project's record and not by the work copy, so the part must have been written
  // first.
  item->dataState = are_defaults(*slots[slot].data.economicSettings, slot) ? itemNew : itemComplete;
}

// Entries with a third value name the panel that holds the widget; the others are direct children
// of the window.
constexpr ChildText texts[] = {
    {BasisPanel, 781},
    {Basis::TradedRBut, 782, BasisPanel},
    {Basis::NonTradedRBut, 783, BasisPanel},
    {Basis::CurrencyRBut, 784, BasisPanel},
    {Basis::CurrencyStatic, 105, BasisPanel},
    {Basis::UnitStatic, 505, BasisPanel},
    {FactorPanel, 785},
    {Factor::FactorTEd, 786, FactorPanel},
    {Factor::ReciprocalTEd, 787, FactorPanel},
    {RatePanel, 562},
    {Rate::RateTEd, 788, RatePanel},
};

const WindowRecipe recipe = editing_recipe<SettingsState>({.module = "win_eglo",
                                                           .kind = WindowKind::economicSettings,
                                                           .title = 780,
                                                           .texts = texts,
                                                           .focus = {Factor::FactorTEd, FactorPanel}},
                                                          {is_modified, store, set_callbacks, fill});

// ---- the printed settings -----------------------------------------------------------------

void fill_page(VgmWidget* panel, const InputItem* item, const EconomicSettings& r, int slot) {
  using Form = layout::win_eglo::WinPrint::PrintPanelChildren;
  const std::string name = form_item_name(item, slot);
  Tkit_StaticSetText(Vgm_Child(panel, Form::NameStatic), name.c_str());
  // A mode outside 0 to 2 is printed as the traded basis, so the text number stays within 782 to
  // 784.
  const int mode = r.valuationMode >= basisTraded && r.valuationMode <= basisOtherCurrency ? r.valuationMode : 0;
  set_form_field(panel, Form::BasisTEd, 789, form_text(firstBasisText + mode));
  set_form_field(panel, Form::CurrencyTEd, 105, form_currency_name(r.reportCurrency, slot));
  // The unit is capped at the last one: a stored 12 would be printed as unit 9.
  set_form_field(panel, Form::UnitTEd, 505,
                 results_unit_text(std::min<int>(r.reportUnit, unitChoices - 1), r.reportCurrency, reportLanguage, slot));
  set_form_field(panel, Form::FactorTEd, 786, field_number_text(r.currencyFactors[0].factor, factorDecimals));
  set_form_field(panel, Form::ReciprocalTEd, 787, field_number_text(r.currencyFactors[0].rate, factorDecimals));
  const std::string percent = format_percent(r.economicRate, rateDecimals, reportRtl ? 1 : 0, 0, nullptr);
  const std::string perYear = text_by_number(579, reportLanguage);
  // The percentage and the words after it change places in right-to-left reports.
  set_form_field(panel, Form::RateTEd, 788, reportRtl ? perYear + " " + percent : percent + " " + perYear);
}

}  // namespace

// Returns 0 without an item, a valid slot, settings or a form, and then no page is made.
int make_win_eglo_print_page(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  if (!item || slot < 0 || slot >= slotCount) return 0;
  // The page shows the settings stored in the project; entries still in an open window's work copy
  // are not printed.
  const EconomicSettings* settings = slots[slot].data.economicSettings.get();
  if (!settings) return 0;
  const PrintedForm form = load_printed_form("win_eglo", "WinPrint", layout::win_eglo::WinPrint::PrintPanel);
  if (!form.window) return 0;
  Vgm_ShowWindow(form.window);
  fill_page(form.panel, item, *settings, slot);
  // fill_page has already written the item's name to the form, so it is read back from there
  // instead of being made again.
  return hand_printed_form(page, form,
                           Tkit_StaticText(Vgm_Child(form.panel, layout::win_eglo::WinPrint::PrintPanelChildren::NameStatic)));
}

extern const WindowModule economicSettingsWindow = {.recipe = &recipe, .printForm = make_win_eglo_print_page};
