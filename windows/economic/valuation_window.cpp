/*
 * Shows, edits and stores the economic valuation of one item through whatever widget layout it is
 * handed. fill_valuation_window loads a working record into the window's ValuationState and has to
 * run before the handlers do any work, because it sets the layout pointer through which the
 * helpers find their widgets. A handler then changes the working record, lets recalc_valuation
 * derive the dependent values for a given cause, and shows the record again. The item's linked
 * record stays as it was until store_valuation copies the work into it; valuation_modified
 * compares the two.
 */
#include "windows/economic/valuation_window.h"

#include <cstring>
#include <memory>

#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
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
#include "windows/common/number_field.h"
#include "windows/economic/economic_fields.h"

namespace {

constexpr int textBorderPrice = 833;
constexpr int textFirstPriced = 803;
constexpr int textReference = 804;
// Column 0 names the row, 1 is the period and 2 to 4 are the three values, so column - 2 indexes
// the value arrays.
constexpr int lastReferenceColumn = 4;

// A negative number, as noChild, gives null instead of a lookup, so code may ask for a widget that
// this layout does not have.
VgmWidget* in(VgmWidget* window, int panel, int child) {
  if (panel < 0 || child < 0) return nullptr;
  return Vgm_Child(Vgm_Child(window, panel), child);
}
// Dereferences both the state and its layout without a check, so it may only be used on a window
// that has been filled.
const ValuationLayout& layout_of(VgmWidget* window) { return *recipe_state<ValuationState>(window)->layout; }
VgmWidget* values(VgmWidget* window, int child) { return in(window, layout_of(window).valuesPanel, child); }

// An item with amounts only has no unit price: the factor alone values its
// amounts. The price modes, a typed economic value and the calculator give
// a value per unit, which the engine multiplies by a quantity the item does
// not have, so they are dimmed (a mode stored before stays and still
// values the amounts at the factor).
bool amounts_only(const ValuationState& s) { return s.work.record.financialValue == 0.0; }

// The null check lets callers pass the result of in() straight on, for instance for a price mode
// without a percent field.
void show(VgmWidget* field, double v) {
  if (field) show_field_number(field, v, valuationDecimals);
}

// The three texts are read back from the fields after they were written, so they hold exactly what
// the user sees. take_field compares against them to tell an edited field from one that was only
// visited. Whoever writes these fields elsewhere must renew the texts as well.
void show_values(VgmWidget* window) {
  ValuationState* s = recipe_state<ValuationState>(window);
  const ValuationLayout& L = *s->layout;
  const EconItemRecord& r = s->work.record;
  show(values(window, L.financialField), r.financialValue);
  show(values(window, L.factorField), r.conversionFactor);
  show(values(window, L.economicField), r.economicValue);
  show(values(window, L.tradedField), r.foreignShare);
  s->shownFactor = Tkit_EditText(values(window, L.factorField));
  s->shownValue = Tkit_EditText(values(window, L.economicField));
  s->shownTraded = Tkit_EditText(values(window, L.tradedField));
  // The mark is the inverse of the record's flag: it is on while recompute is 0.
  Tkit_ButtonSetChecked(values(window, L.handCheck), r.recompute == 0 ? 1 : 0);
  // Amounts only: the factor alone values them, which the window says.
  Vgm_SetVisible(values(window, L.unpricedNote), amounts_only(*s) ? 1 : 0);
  Vgm_SetVisible(values(window, L.unitModesNote), amounts_only(*s) ? 1 : 0);
}

// The cause tells recalc_valuation which value was changed, and the record is updated in place.
// The values panel is shown again each time, which also renews the texts kept for the edit check.
void recalc(VgmWidget* window, int cause) {
  ValuationState* s = recipe_state<ValuationState>(window);
  recalc_valuation(s->work.record, cause, s->layout->isInput, s->slot);
  show_values(window);
}

// Null when the layout has no panel for the mode; show_mode_panel then hides the price panels it
// has.
const PriceModePanel* price_panel(const ValuationLayout& L, int mode) {
  for (const PriceModePanel& p : L.priceModes) {
    if (p.panel >= 0 && p.mode == mode) return &p;
  }
  return nullptr;
}

// Outputs subtract from a border price; inputs add to one.
int price_radio_mode(const ValuationState& s) {
  // The mode a press on the price radio starts with. An input gets modeAdditive when not traded
  // and modeAdditiveTyped otherwise; an output gets modeSubtractive or modeSubtractiveTraded in
  // the same way.
  if (s.layout->isInput) return s.work.notTraded ? modeAdditive : modeAdditiveTyped;
  return s.work.notTraded ? modeSubtractive : modeSubtractiveTraded;
}

// Rebuilds the list from the record's mode, so the mode must be stored in the record before this
// is called.
void fill_mode_combo(VgmWidget* window) {
  ValuationState* s = recipe_state<ValuationState>(window);
  const ValuationLayout& L = *s->layout;
  VgmWidget* combo = in(window, L.modePanel, L.modeCombo);
  Tkit_ComboClear(combo);
  const int mode = s->work.record.valuationMode;
  // The factor needs no price mode: the combo stays empty and disabled until the price radio is
  // pressed.
  if (mode == modeFactor) {
    Vgm_Enable(combo, 0);
    style_combo_box(combo);
    return;
  }
  const auto add = [&](int value) {
    // The mode goes along as the entry's value, so the selection below finds it by value and the
    // order of the entries is free to differ between inputs and outputs.
    Tkit_ComboAddItem(combo, text_by_number(valuationModeTexts[value], interfaceTexts), value);
  };
  // A traded item has a single price mode. One that is not traded may use both, and the one
  // price_radio_mode picks for it is listed first.
  if (!s->work.notTraded) {
    add(L.isInput ? modeAdditiveTyped : modeSubtractiveTraded);
  } else if (L.isInput) {
    add(modeAdditive);
    add(modeSubtractive);
  } else {
    add(modeSubtractive);
    add(modeAdditive);
  }
  // A stored mode that is not among the entries matches none of them, and nothing is selected
  // here.
  for (int i = 0; i < Tkit_ComboCount(combo); ++i) {
    if (Tkit_ComboItemValue(combo, i) == mode) Tkit_ComboSelect(combo, i);
  }
  Vgm_Enable(combo, amounts_only(*s) ? 0 : 1);
  style_combo_box(combo);
}

// Brings the panels in line with the record's mode, hiding and disabling those of the other modes.
// The fill passes false for recalculate, as it still has fields to write and recalculates once at
// its end; a mode changed by the user passes true.
void show_mode_panel(VgmWidget* window, bool recalculate) {
  ValuationState* s = recipe_state<ValuationState>(window);
  const ValuationLayout& L = *s->layout;
  const EconItemRecord& r = s->work.record;
  const PriceModePanel* current = price_panel(L, r.valuationMode);
  for (const PriceModePanel& p : L.priceModes) {
    if (p.panel < 0) continue;
    VgmWidget* panel = Vgm_Child(window, p.panel);
    Vgm_SetVisible(panel, &p == current ? 1 : 0);
    // For an item with amounts only, the panel of a stored price mode stays visible but cannot be
    // edited.
    Vgm_Enable(panel, &p == current && !amounts_only(*s) ? 1 : 0);
  }
  VgmWidget* factorPanel = Vgm_Child(window, L.factorPanel);
  Vgm_SetVisible(factorPanel, r.valuationMode == modeFactor ? 1 : 0);
  Vgm_Enable(factorPanel, r.valuationMode == modeFactor ? 1 : 0);
  Vgm_Enable(values(window, L.calculatorButton), r.valuationMode == modeFactor || amounts_only(*s) ? 0 : 1);
  if (!recalculate) return;
  // The cause names the value the new mode rests on: the additive or the other price, or, for the
  // factor, the financial or the typed value as followsFinancial says.
  switch (r.valuationMode) {
    case modeAdditiveTyped:
    case modeAdditive: recalc(window, recalcAdditivePrice); break;
    case modeSubtractiveTraded:
    case modeSubtractive: recalc(window, recalcSubtractivePrice); break;
    case modeFactor: recalc(window, r.followsFinancial ? recalcFinancialValue : recalcTypedValue); break;
    default: recalc(window, recalcShow); break;
  }
}

// Following the financial value blanks and disables the field but leaves unitValueMode4 alone in
// the record, so going back to the typed basis can show the number again.
void show_typed_value(VgmWidget* window) {
  ValuationState* s = recipe_state<ValuationState>(window);
  const ValuationLayout& L = *s->layout;
  VgmWidget* field = in(window, L.factorPanel, L.typedField);
  const bool financial = s->work.record.followsFinancial != 0;
  Vgm_Enable(field, financial || amounts_only(*s) ? 0 : 1);
  if (financial) {
    Tkit_EditSetText(field, "");
  } else {
    show(field, s->work.record.unitValueMode4);
  }
}

// The record keeps one price and percent for the two additive modes and another pair for the rest.
// Panels of the same kind therefore show the same numbers, and a price typed in one belongs to the
// other too.
void show_prices(VgmWidget* window) {
  const ValuationLayout& L = layout_of(window);
  const EconItemRecord& r = recipe_state<ValuationState>(window)->work.record;
  for (const PriceModePanel& p : L.priceModes) {
    if (p.panel < 0) continue;
    const bool additive = p.mode == modeAdditive || p.mode == modeAdditiveTyped;
    show(in(window, p.panel, p.price), additive ? r.unitValueModes01 : r.unitValueModes23);
    show(in(window, p.panel, p.percent), additive ? r.unitValueMode3B : r.unitValueMode3A);
  }
}

// Besides showing the percents this renews the record's percentage, which is derived and not
// typed. A layout without the percent panel returns before that and keeps the percentage it
// loaded.
void show_percents(VgmWidget* window) {
  ValuationState* s = recipe_state<ValuationState>(window);
  const ValuationLayout& L = *s->layout;
  if (L.percentPanel < 0) return;
  EconItemRecord& r = s->work.record;
  r.percentage = remaining_percent(r);
  show(in(window, L.percentPanel, L.itemPercent), r.splitPercent);
  for (int i = 0; i < 3; ++i) {
    // The reductions' texts are read back for the same edit check as those of the values panel.
    VgmWidget* f = in(window, L.percentPanel, L.reductions[i]);
    show(f, r.valuesE[i]);
    s->shownReductions[i] = Tkit_EditText(f);
  }
  show(in(window, L.percentPanel, L.remaining), r.percentage);
}

// ---- the fields ---------------------------------------------------------------------------

struct FieldRule {
  // Points into the working record, so that take_field can store through it. Null means the widget
  // is not one of the typed fields.
  double* value = nullptr;
  int cause = -1;          // the recalculation of a change (-1: none)
  bool onlyChanged = false;  // a value equal to the stored one changes nothing
  // The defaults stand for no limit: entry_rule_of passes on only a bound tighter than these.
  double low = -1e300, high = 1e300;
  const std::string* shown = nullptr;  // taken only when edited
  bool percent = false;
};

// What the field takes, for its refusal.
EntryRule entry_rule_of(const FieldRule& rule) {
  // The percentage rule is made without bounds of its own, so the range comes from low and high
  // alone. A reduction gets 0 to fullShare, while the traded share keeps no bound.
  EntryRule entry = rule.percent ? percentage_rule(std::nullopt, std::nullopt) : number_rule();
  if (rule.low > FieldRule{}.low) entry.least = rule.low;
  if (rule.high < FieldRule{}.high) entry.most = rule.high;
  return entry;
}

// Finds the rule by comparing widgets, since one handler serves all the typed fields. in() gives
// null for a child the layout lacks, which no real field equals, so the order of the tests does
// not matter.
FieldRule rule_of(VgmWidget* window, VgmWidget* field) {
  ValuationState* s = recipe_state<ValuationState>(window);
  const ValuationLayout& L = *s->layout;
  EconItemRecord& r = s->work.record;
  for (const PriceModePanel& p : L.priceModes) {
    if (p.panel < 0) continue;
    const bool additive = p.mode == modeAdditive || p.mode == modeAdditiveTyped;
    if (field == in(window, p.panel, p.price)) {
      return {additive ? &r.unitValueModes01 : &r.unitValueModes23,
              additive ? recalcAdditivePrice : recalcSubtractivePrice, true};
    }
    if (field == in(window, p.panel, p.percent)) {
      // There is no cause, so this percent is stored without recalculating anything.
      FieldRule percent{additive ? &r.unitValueMode3B : &r.unitValueMode3A};
      percent.percent = true;
      return percent;
    }
  }
  // The traded share takes any number, as the calculator gives it: its
  // subtractive components weigh as not traded, so a share above 100 (or
  // below 0) is what the valuation says, and the same share typed stands.
  if (field == values(window, L.tradedField)) {
    return {&r.foreignShare, -1, false, -1e300, 1e300, &s->shownTraded, true};
  }
  if (field == in(window, L.factorPanel, L.typedField)) return {&r.unitValueMode4, recalcTypedValue, true};
  if (field == values(window, L.factorField)) {
    return {&r.conversionFactor, recalcFactorTyped, true, -1e300, 1e300, &s->shownFactor};
  }
  if (field == values(window, L.economicField)) {
    return {&r.economicValue, recalcValueTyped, true, -1e300, 1e300, &s->shownValue};
  }
  if (L.percentPanel >= 0) {
    // The item's own percent may be negative, down to minus fullShare; the reductions below start
    // at 0.
    if (field == in(window, L.percentPanel, L.itemPercent)) {
      return {&r.splitPercent, -1, false, -fullShare, fullShare, nullptr, true};
    }
    for (int i = 0; i < 3; ++i) {
      if (field == in(window, L.percentPanel, L.reductions[i])) {
        return {&r.valuesE[i], -1, false, 0.0, fullShare, &s->shownReductions[i], true};
      }
    }
  }
  return {};
}

// Takes over what was typed in three stages: an unedited text is accepted without storing, a
// refused entry returns with the record unchanged, and a valid number is stored, recalculated
// where the rule has a cause, and shown.
void take_field(VgmWidget* field) {
  VgmWidget* window = Vgm_WindowOf(field);
  const FieldRule rule = rule_of(window, field);
  if (!rule.value) return;
  // The fields show two decimals but the record holds more. A factor of 0.98765 is shown as 0.99;
  // leaving the field untouched must not read that 0.99 back, or the stored factor would lose its
  // precision.
  if (rule.shown && Tkit_EditText(field) == *rule.shown) {
    accept_entry(field);
    return;
  }
  double v = 0.0;
  if (!take_entry(field, entry_rule_of(rule), &v)) return;
  // With onlyChanged an equal number is no change and its cause is not run. Without it the number
  // is stored in any case.
  if (!rule.onlyChanged || v != *rule.value) {
    *rule.value = v;
    if (rule.cause >= 0) recalc(window, rule.cause);
  } else if (rule.cause == recalcFactorTyped || rule.cause == recalcValueTyped) {
    // The text was edited but gives the stored number, as 2.5 typed over a shown 2.50. It does not
    // count as a newly typed factor or value, so only the showing pass runs.
    recalc(window, recalcShow);
  }
  // One entry can change several derived values, so all three groups are shown again. This also
  // renews the kept texts: when a field is first accepted and then loses the focus, the second
  // event finds its text unedited.
  show_prices(window);
  show_values(window);
  show_percents(window);
  // The typed value sits on the factor panel, which the three calls above do not cover.
  if (rule.cause == recalcTypedValue) show_typed_value(window);
}

// The edit event is handled first, so that the field's text is settled before take_field reads it.
// Without a state the result is returned and nothing else is done.
long field_event(VgmWidget* field, int event, void*) {
  ValuationState* s = recipe_state<ValuationState>(field);
  const long result = handle_edit_event(field, event);
  if (!s) return result;
  VgmWidget* window = Vgm_WindowOf(field);
  if (event == Ev_FocusLost || event == Ev_EditAccepted) take_field(field);
  // The edit context must be set before update_edit_menu, which is called after each change of it.
  // A focused field offers all edit commands for a real number; once the focus is lost, none are
  // left.
  if (event == Ev_FocusGot) {
    set_edit_context(FieldKind::real, 0, 0.0, valuationDecimals, editAll, s->slot);
    update_edit_menu(window);
  } else if (event == Ev_FocusLost) {
    set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, s->slot);
    update_edit_menu(window);
  }
  return result;
}

// ---- the buttons and combos ---------------------------------------------------------------

// A button's event handled; the window's block when it was a press.
ValuationState* pressed(VgmWidget* button, int event, void* data, long* result) {
  *result = Vgm_DefaultHandler(button, event, data);
  // Null tells the caller to return *result at once: either it was another event or the window has
  // no state.
  return event == Ev_ButtonPressed ? recipe_state<ValuationState>(button) : nullptr;
}

// Serves both mode radios. The price mode in use before is not remembered: an input that is not
// traded, set to modeSubtractive, switched to the factor and back, returns as modeAdditive.
long mode_radio_event(VgmWidget* button, int event, void* data) {
  long result = 0;
  ValuationState* s = pressed(button, event, data, &result);
  if (!s) return result;
  VgmWidget* window = Vgm_WindowOf(button);
  const bool factor = button == in(window, s->layout->modePanel, s->layout->factorRadio);
  s->work.record.valuationMode = static_cast<std::int16_t>(factor ? modeFactor : price_radio_mode(*s));
  // Both calls read the mode just stored; the combo has to be rebuilt because factor mode empties
  // it.
  fill_mode_combo(window);
  show_mode_panel(window, true);
  return result;
}

// Serves both basis radios. The typed field is blanked or shown again first, then the economic
// value is derived from the chosen basis.
long basis_radio_event(VgmWidget* button, int event, void* data) {
  long result = 0;
  ValuationState* s = pressed(button, event, data, &result);
  if (!s) return result;
  VgmWidget* window = Vgm_WindowOf(button);
  const bool financial = button == in(window, s->layout->factorPanel, s->layout->financialRadio);
  s->work.record.followsFinancial = financial ? 1 : 0;
  show_typed_value(window);
  recalc(window, financial ? recalcFinancialValue : recalcTypedValue);
  return result;
}

long mode_combo_event(VgmWidget* combo, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(combo);
  ValuationState* s = recipe_state<ValuationState>(window);
  int mode = -1;
  const long result = handle_econ_combo_event(combo, event, &mode);
  // The mode stays -1 when the event chose nothing, and choosing the current mode again must not
  // set off a recalculation.
  if (mode < 0 || !s || mode == s->work.record.valuationMode) return result;
  s->work.record.valuationMode = static_cast<std::int16_t>(mode);
  show_mode_panel(window, true);
  return result;
}

// The record has one currency for all price modes, while each price panel has its own combo, so a
// choice in one is carried over to the others.
long currency_combo_event(VgmWidget* combo, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(combo);
  ValuationState* s = recipe_state<ValuationState>(window);
  int currency = -1;
  const long result = handle_econ_combo_event(combo, event, &currency);
  if (currency < 0 || !s || currency == s->work.record.unitCurrency) return result;
  // The position is carried over, not the currency number. That works because fill_all_currencies
  // filled these combos from the same project, and would break if one of them were given a
  // different list.
  const int chosen = Tkit_ComboSelected(combo);
  // Stored before the other combos are changed: should selecting an entry raise an event, that
  // event finds its currency already in the record and stops there.
  s->work.record.unitCurrency = static_cast<std::uint8_t>(currency);
  int cause = recalcSubtractivePrice;
  for (const PriceModePanel& p : s->layout->priceModes) {
    if (p.panel < 0) continue;
    VgmWidget* other = in(window, p.panel, p.currency);
    if (other == combo) {
      // The cause follows the panel the choice was made in, since the additive and the other modes
      // have separate prices.
      cause = p.mode == modeAdditive || p.mode == modeAdditiveTyped ? recalcAdditivePrice : recalcSubtractivePrice;
    } else if (Tkit_ComboSelected(other) >= 0) {
      Tkit_ComboSelect(other, chosen);
    }
  }
  recalc(window, cause);
  return result;
}

// The calculator gets the item, whose workCopy points at this window's record. Only a result of 1
// has the values derived and shown again.
long calculator_event(VgmWidget* button, int event, void* data) {
  long result = 0;
  ValuationState* s = pressed(button, event, data, &result);
  if (s && open_window(WindowKind::economicValueCalculator, s->item, s->slot) == 1) recalc(Vgm_WindowOf(button), recalcShow);
  return result;
}

// The hand mark only tells; a press puts it back.
long hand_event(VgmWidget* box, int event, void* data) {
  const long result = Vgm_DefaultHandler(box, event, data);
  ValuationState* s = recipe_state<ValuationState>(box);
  if (event == Ev_ButtonPressed && s) Tkit_ButtonSetChecked(box, s->work.record.recompute == 0 ? 1 : 0);
  return result;
}

// The list stores no texts: each cell is worked out from the working copy when it is drawn. A cell
// outside the grid draws nothing.
long reference_event(VgmWidget* list, int event, void* data) {
  ValuationState* s = recipe_state<ValuationState>(list);
  if (event != Ev_DrawCell || !s) return Tkit_ListDefaultEvent(list, event, data);
  const auto [column, row] = drawn_cell(list, data);
  if (row < 0 || column < 0) return 0;
  Tkit_ListDrawCellText(list, valuation_reference_cell(s->work, row, column, interfaceTexts, s->slot).c_str());
  return 0;
}

}  // namespace

std::string valuation_reference_cell(const ValuationWork& w, int row, int column, int language, int slot) {
  if (row == 0) {
    if (column == 1) return text_by_number(text_number::periodHeading, language);
    // The three headings have consecutive text numbers: column 2 takes quantityHeading itself and
    // column 4 the number two above it.
    if (column >= 2 && column <= lastReferenceColumn)
      return text_by_number(text_number::quantityHeading + column - 2, language);
    return {};
  }
  if (row > 2 || column > lastReferenceColumn) return {};
  const int period = row == 1 ? w.reference.firstPricedPeriod : w.reference.referencePeriod;
  const double* v = row == 1 ? w.reference.firstPricedValues : w.reference.referenceValues;
  if (column == 0) return text_by_number(row == 1 ? textFirstPriced : textReference, language);
  if (column == 1) {
    if (period == 0) return text_by_number(text_number::beforeStart, language);
    std::string text;
    const auto& periods = slots[slot].data.periods;
    // A period outside the project's list leaves the cell empty. Period 0 never gets here, as it
    // has a text of its own.
    if (period > 0 && period < static_cast<int>(periods.size())) {
      format_month_year(periods[static_cast<std::size_t>(period)].start, text);
    }
    return text;
  }
  return field_number_text(v[column - 2], valuationDecimals);
}

// Works from the layout it is given rather than the state's, so it does not depend on the window
// having been filled.
void set_valuation_callbacks(VgmWidget* window, const ValuationLayout& L) {
  Res_SetCallback(in(window, L.infoPanel, L.referenceList), reference_event);
  Res_SetCallback(in(window, L.modePanel, L.factorRadio), mode_radio_event);
  Res_SetCallback(in(window, L.modePanel, L.priceRadio), mode_radio_event);
  Res_SetCallback(in(window, L.modePanel, L.modeCombo), mode_combo_event);
  for (const PriceModePanel& p : L.priceModes) {
    if (p.panel < 0) continue;
    Res_SetCallback(in(window, p.panel, p.currency), currency_combo_event);
    Res_SetCallback(in(window, p.panel, p.price), field_event);
    if (p.percent >= 0) Res_SetCallback(in(window, p.panel, p.percent), field_event);
  }
  Res_SetCallback(in(window, L.factorPanel, L.financialRadio), basis_radio_event);
  Res_SetCallback(in(window, L.factorPanel, L.typedRadio), basis_radio_event);
  Res_SetCallback(in(window, L.factorPanel, L.typedField), field_event);
  for (int f : {L.factorField, L.economicField, L.tradedField}) Res_SetCallback(in(window, L.valuesPanel, f), field_event);
  Res_SetCallback(in(window, L.valuesPanel, L.calculatorButton), calculator_event);
  Res_SetCallback(in(window, L.valuesPanel, L.handCheck), hand_event);
  // Layouts without a percent panel skip these fields, which rule_of skips for them too.
  if (L.percentPanel >= 0) {
    Res_SetCallback(in(window, L.percentPanel, L.itemPercent), field_event);
    for (int f : L.reductions) Res_SetCallback(in(window, L.percentPanel, f), field_event);
  }
}

// Layout, item and slot are set first, since the helpers called further down read them from the
// state. The record is loaded next, then the widgets are filled from it, and a single
// recalculation at the end brings the derived values up to date.
void fill_valuation_window(VgmWidget* window, void* object, const ValuationLayout& L) {
  auto* s = recipe_block<ValuationState>(window);
  auto* item = static_cast<InputItem*>(object);
  if (!s || !item) return;
  s->layout = &L;
  s->item = item;
  s->slot = slot_of(window);
  const int slot = s->slot;
  s->work = load_valuation_work(*item, L.isInput, slot);
  // This points into the window's own state block, so it is valid only as long as that block
  // exists.
  item->workCopy = &s->work.record;
  const EconItemRecord& r = s->work.record;
  Tkit_EditSetText(in(window, L.infoPanel, L.nameField), item_name(item->nameNumber, item->listKind, interfaceTexts, slot));
  const auto& currencies = slots[slot].data.currencies;
  const int c = s->work.itemCurrency;
  Tkit_EditSetText(in(window, L.infoPanel, L.currencyField),
                   c >= 0 && c < static_cast<int>(currencies.size()) ? currencies[static_cast<std::size_t>(c)].image.name : "");
  // The two radios only tell whether the item is traded: the one that applies is marked, and the
  // other is disabled so that it cannot be chosen.
  for (int b : {L.foreignRadio, L.localRadio}) {
    const bool on = (b == L.localRadio) == s->work.notTraded;
    Tkit_ButtonSetChecked(in(window, L.infoPanel, b), on ? 1 : 0);
    Vgm_Enable(in(window, L.infoPanel, b), on ? 1 : 0);
  }
  VgmWidget* list = in(window, L.infoPanel, L.referenceList);
  Tkit_ListMarkEndCell(list, lastReferenceColumn, 2, 1);
  align_grid_for_rtl(list);
  Vgm_Enable(list, 0);

  VgmWidget* factorRadio = in(window, L.modePanel, L.factorRadio);
  Tkit_ButtonSetChecked(factorRadio, r.valuationMode == modeFactor ? 1 : 0);
  // The factor is offered only to an item that is not traded; a traded one is valued at its price.
  Vgm_Enable(factorRadio, s->work.notTraded ? 1 : 0);
  Tkit_ButtonSetChecked(in(window, L.modePanel, L.priceRadio), r.valuationMode != modeFactor ? 1 : 0);
  const int perUnit = amounts_only(*s) ? 0 : 1;
  Vgm_Enable(in(window, L.modePanel, L.priceRadio), perUnit);
  Vgm_Enable(in(window, L.factorPanel, L.typedRadio), perUnit);
  Vgm_Enable(values(window, L.economicField), perUnit);
  fill_mode_combo(window);
  // No recalculation yet: the prices, percents and radios below are still to be filled.
  show_mode_panel(window, false);
  for (const PriceModePanel& p : L.priceModes) {
    if (p.panel >= 0) fill_all_currencies(in(window, p.panel, p.currency), r.unitCurrency, slot);
  }
  show_prices(window);
  show_typed_value(window);
  show_percents(window);
  if (L.factorPercent >= 0) show(in(window, L.factorPanel, L.factorPercent), r.splitPercent);
  Tkit_ButtonSetChecked(in(window, L.factorPanel, L.financialRadio), r.followsFinancial ? 1 : 0);
  Tkit_ButtonSetChecked(in(window, L.factorPanel, L.typedRadio), r.followsFinancial ? 0 : 1);
  // The codes beside the values come from the project's first currency, not from the item's own.
  const char* code = currencies.empty() ? "" : currencies[0].image.code;
  for (VgmWidget* w : {in(window, L.factorPanel, L.factorCode), values(window, L.financialCode), values(window, L.economicCode)}) {
    Tkit_StaticSetText(w, code);
  }
  recalc(window, recalcShow);
  // Taken last, because show_percents and the recalculation may already have changed the record.
  // Taken earlier, those changes would look like the user's in valuation_modified.
  s->shownFirst = s->work.record;
}

void set_valuation_texts(VgmWidget* window) {
  ValuationState* s = recipe_state<ValuationState>(window);
  if (!s || !s->layout) return;
  // The price radio's label depends on the item, so it cannot be a fixed text of the window.
  Tkit_ButtonSetLabel(
      in(window, s->layout->modePanel, s->layout->priceRadio),
      text_by_number(s->work.notTraded ? text_number::shadowPrice : textBorderPrice, interfaceTexts));
}

int valuation_modified(VgmWidget* window, int, int* keepResults) {
  ValuationState* s = recipe_state<ValuationState>(window);
  *keepResults = 0;
  if (!s || !s->item || !s->item->linkedItem) return 0;
  // Without a stored record the window starts from defaults: it changed
  // something only when the user did, not by showing them.
  const EconItemRecord* stored = s->item->linkedItem->economicData.get();
  const EconItemRecord& before = stored ? *stored : s->shownFirst;
  // A comparison of the bytes covers every field, including any added to the record later. It is
  // stricter than comparing numbers: 0.0 and -0.0 count as different.
  return std::memcmp(&before, &s->work.record, sizeof(EconItemRecord)) != 0 ? 1 : 0;
}

// The valuation belongs to the linked item, while the completed state is set on the item the
// window was opened for. The first valuation of an item creates its record here.
void store_valuation(VgmWidget* window, int) {
  ValuationState* s = recipe_state<ValuationState>(window);
  if (!s || !s->item || !s->item->linkedItem) return;
  InputItem* linked = s->item->linkedItem;
  if (!linked->economicData) linked->economicData = std::make_unique<EconItemRecord>();
  *linked->economicData = s->work.record;
  s->item->dataState = itemComplete;
  finish_item_store(s->slot);
}

bool refuse_valuation(const WindowRequest& request, bool (*financialDataOpen)(const InputItem& item, int slot)) {
  auto* item = request.object_as<InputItem>();
  const int slot = request.slot;
  // A missing item or a slot out of range is refused without a notice.
  if (!item || slot < 0 || slot >= slotCount) return true;
  if (!item->window && financialDataOpen(*item, slot)) {
    show_notice_box(messageFinancialWindowOpen, nullptr);
    return true;
  }
  return false;
}
