// The disposal details of one period's investment ("Win2" of "win_inv"), a
// modal dialog: the currency and column of the proceeds, when the asset is
// disposed of, and the proceeds themselves. It writes into the entry of
// its caller's working copy (the investment window or the table editor),
// which commits with its own store.
#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_inv.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/currency_choice.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/investment_rules.h"

namespace {

using namespace layout::win_inv::Win2;
using Panel = DisposalPanelChildren;

// These are places in the period list: 0 and 1 are the fixed choices, and the periods follow from
// 2 on. The places given in fill_disposal_period_list must agree with them.
constexpr int entryStays = 0;
constexpr int entryRetired = 1;
constexpr int firstPeriodEntry = 2;
// Marks proceeds that were not given. It cannot be mistaken for an accepted amount, since the
// field takes only numbers of 0 or more.
constexpr double notSet = -1.0;
constexpr int textProceedsGiven = 597;

// What the caller hands over: the entry, its index and the caller's
// leading-row flag (kept for the caller, unused here).
struct EntryObject {
  // Not owned: it points into the caller's working copy, which has to outlive the dialog.
  InvestmentEntry* entry = nullptr;
  int index = 0;
  int leadingRow = 0;
};

// The dialog keeps no working copy of its own. Until it is stored, the edits exist only in the
// widgets, and edited_entry gathers them from there.
struct EntryDialogState : PrivateBlock {
  EntryObject object;
  int slot = 0;
};

VgmWidget* panel_child(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, DisposalPanel), child); }

// An asset cannot be disposed of before the period it was bought in, so the list starts there.
// Index 0 lies before the first period and starts the list at period 1.
int first_listed_period(const EntryDialogState& s) { return std::max(s.object.index, 1); }
int period_count(const EntryDialogState& s) { return slots[s.slot].data.periodCount(); }

// The list entry of a stored pair; -1 for a period before the entry's own,
// which the list cannot show (such a period is kept unless the user
// chooses another).
int list_entry_of(const EntryDialogState& s, const InvestmentEntry& e) {
  // One period past the last stands for no disposal within the plan: with 10 periods that is 11.
  // The retire flag then tells the two fixed choices apart.
  if (e.disposalPeriod == period_count(s) + 1) return e.retireWhenDepreciated == 1 ? entryRetired : entryStays;
  if (e.disposalPeriod < first_listed_period(s)) return -1;
  // With an entry of index 3, disposal in period 5 gives place 5 - 3 + 2 = 4, and period 3 itself
  // gives place 2.
  return e.disposalPeriod - first_listed_period(s) + firstPeriodEntry;
}

// The inverse of list_entry_of: for an entry of index 3, place 4 gives period 3 + 4 - 2 = 5.
// Callers must not pass a negative place, which would be turned into a period before the first one
// listed.
void pair_of_list_entry(const EntryDialogState& s, int k, std::int16_t* period, std::int16_t* retire) {
  if (k == entryStays || k == entryRetired) {
    *period = static_cast<std::int16_t>(period_count(s) + 1);
    *retire = static_cast<std::int16_t>(k == entryRetired ? 1 : 0);
  } else {
    *period = static_cast<std::int16_t>(first_listed_period(s) + k - firstPeriodEntry);
    *retire = 0;
  }
}

// The number is first written with a plain decimal point and then put into the program's
// separators, held to the length that the field accepts.
std::string two_decimals(double v, VgmWidget* field) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string text = buffer;
  format_number_text(text, programSeparators, Tkit_EditMaxLength(field));
  return text;
}

// The proceeds typed: a number of 0 or more, shown with two decimals;
// anything else is refused, named by its radio button, and stays for
// correction (it was shown as 0 without a word).
void take_proceeds(VgmWidget* field) {
  std::string name = text_by_number(textProceedsGiven, 0);
  set_label_colon(name, 0, 0);
  double v = 0.0;
  // The field is rewritten only when the entry was taken; after a refusal the typed text is not
  // touched.
  if (take_entry(field, amount_rule(), &v, name)) Tkit_EditSetText(field, two_decimals(v, field).c_str());
}

// Used both for the first filling, where the stored pair decides the selection, and for a refresh,
// where the user's present choice is kept because it is not stored yet.
void fill_disposal_period_list(VgmWidget* window, bool keep) {
  EntryDialogState* s = recipe_state<EntryDialogState>(window);
  VgmWidget* combo = panel_child(window, Panel::PeriodCBox);
  // Must be read before the list is cleared, which would lose the selection.
  const int kept = Tkit_ComboSelected(combo);
  Tkit_ComboClear(combo);
  Tkit_ComboAddItem(combo, text_by_number(text_number::assetStays, 0), entryStays);
  Tkit_ComboAddItem(combo, text_by_number(text_number::assetRetired, 0), entryRetired);
  const ProjectData& data = slots[s->slot].data;
  // Two counters run side by side, i over the project's periods and k over the places in the list.
  // Each period is named by the month and year of its end.
  for (int i = first_listed_period(*s), k = firstPeriodEntry; i <= data.periodCount(); ++i, ++k) {
    std::string text;
    format_month_year(data.periods[static_cast<std::size_t>(i)].end, text);
    Tkit_ComboAddItem(combo, text.c_str(), k);
  }
  // This may be -1, for a stored period that the list does not offer; edited_entry then leaves the
  // stored pair unchanged.
  const int chosen = keep ? kept : list_entry_of(*s, *s->object.entry);
  Tkit_ComboSelect(combo, chosen);
  set_grid_header_style(combo);
}

void show_value_field(VgmWidget* window, double v) {
  VgmWidget* field = Vgm_Child(window, ValueTEd);
  Tkit_EditSetText(field, two_decimals(v, field).c_str());
  Vgm_SetVisible(field, 1);
}

// The press is handled by the toolkit first, then both buttons are set here, so that exactly one
// is checked. The amount field is visible only while the proceeds are given.
long radio_event(VgmWidget* radio, int event, void* data) {
  const long result = Vgm_DefaultHandler(radio, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* window = Vgm_WindowOf(radio);
  // The two choices of the proceeds exclude each other.
  const bool notSetChosen = radio == Vgm_Child(window, NotSetRBut);
  Tkit_ButtonSetChecked(Vgm_Child(window, NotSetRBut), notSetChosen ? 1 : 0);
  Tkit_ButtonSetChecked(Vgm_Child(window, GivenRBut), notSetChosen ? 0 : 1);
  if (notSetChosen) {
    Vgm_SetVisible(Vgm_Child(window, ValueTEd), 0);
  } else {
    // Changing to given proceeds starts from 0.00, as the mark for proceeds not set is no amount
    // to show, and the focus moves to the field for typing.
    show_value_field(window, 0.0);
    Vgm_SetFocus(Vgm_Child(window, ValueTEd));
  }
  return result;
}

// The value is checked both when it is accepted and when the focus leaves. The edit context is
// cleared only in the second case, since an accepted entry leaves the user in the field.
long value_event(VgmWidget* field, int event, void*) {
  const long result = handle_edit_event(field, event);
  EntryDialogState* s = recipe_state<EntryDialogState>(field);
  if (!s) return result;
  VgmWidget* window = Vgm_WindowOf(field);
  if (event == Ev_FocusGot) {
    set_edit_context(FieldKind::real, 0, 0.0, 2, editAll, s->slot);
    update_edit_menu(window);
  } else if (event == Ev_FocusLost || event == Ev_EditAccepted) {
    take_proceeds(field);
    if (event == Ev_FocusLost) {
      set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, s->slot);
      update_edit_menu(window);
    }
  }
  return result;
}

long combo_event(VgmWidget* combo, int event, void*) { return handle_list_event(combo, event); }

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(panel_child(window, Panel::CurrencyCBox), combo_event);
  Res_SetCallback(panel_child(window, Panel::PeriodCBox), combo_event);
  Res_SetCallback(panel_child(window, Panel::LocalRBut), currency_column_radio_event);
  Res_SetCallback(panel_child(window, Panel::ForeignRBut), currency_column_radio_event);
  Res_SetCallback(Vgm_Child(window, NotSetRBut), radio_event);
  Res_SetCallback(Vgm_Child(window, GivenRBut), radio_event);
  Res_SetCallback(Vgm_Child(window, ValueTEd), value_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  EntryDialogState* s = recipe_state<EntryDialogState>(window);
  if (!s || !request.object) return;
  // The request's object is here the EntryObject built by open_entry_dialog, not the entry itself.
  // The small struct is copied, but the entry in it remains the caller's.
  s->object = *request.object_as<EntryObject>();
  s->slot = slot_of(window);
  const InvestmentEntry& e = *s->object.entry;
  list_project_currencies(panel_child(window, Panel::CurrencyCBox), s->slot, e.residualCurrency);
  fill_disposal_period_list(window, false);
  show_currency_column(Vgm_Child(window, DisposalPanel), e.residualForeign != 0);
  // An exact comparison is enough, because edited_entry stores this very constant and no computed
  // value.
  const bool given = e.residualValue != notSet;
  Tkit_ButtonSetChecked(Vgm_Child(window, NotSetRBut), given ? 0 : 1);
  Tkit_ButtonSetChecked(Vgm_Child(window, GivenRBut), given ? 1 : 0);
  if (given) {
    show_value_field(window, e.residualValue);
  } else {
    Vgm_SetVisible(Vgm_Child(window, ValueTEd), 0);
  }
}

// The widgets as an entry: what a store would write.
InvestmentEntry edited_entry(VgmWidget* window) {
  EntryDialogState* s = recipe_state<EntryDialogState>(window);
  // Starts from a copy of the stored entry, so that the fields this dialog does not show, such as
  // the amount, pass through a store unchanged.
  InvestmentEntry e = *s->object.entry;
  read_currency_choice(panel_child(window, Panel::CurrencyCBox), &e.residualCurrency);
  const int k = Tkit_ComboSelected(panel_child(window, Panel::PeriodCBox));
  // Nothing is selected when the stored disposal lies before the listed periods; the pair from the
  // copy then stands.
  if (k >= 0) pair_of_list_entry(*s, k, &e.disposalPeriod, &e.retireWhenDepreciated);
  e.residualForeign = static_cast<std::int16_t>(chosen_currency_column(Vgm_Child(window, DisposalPanel)));
  // The radio button decides, not the field: the hidden field may still hold a number from before,
  // which must not be stored.
  if (Tkit_ButtonChecked(Vgm_Child(window, NotSetRBut))) {
    e.residualValue = notSet;
  } else {
    std::string text = Tkit_EditText(Vgm_Child(window, ValueTEd));
    double v = 0.0;
    // Text that cannot be read as a number counts as 0.
    e.residualValue = parse_number_text(text, &v, programSeparators) ? v : 0.0;
  }
  return e;
}

// Compares what store would write with what is there, using the same edited_entry, so both agree
// on what counts as a change. A field added to the dialog must be added to this comparison too.
int is_modified(VgmWidget* window, int, int* keepResults) {
  *keepResults = 1;
  EntryDialogState* s = recipe_state<EntryDialogState>(window);
  if (!s || !s->object.entry) return 0;
  const InvestmentEntry now = edited_entry(window);
  const InvestmentEntry& was = *s->object.entry;
  return now.residualCurrency != was.residualCurrency || now.disposalPeriod != was.disposalPeriod ||
                 now.retireWhenDepreciated != was.retireWhenDepreciated ||
                 now.residualForeign != was.residualForeign || now.residualValue != was.residualValue
             ? 1
             : 0;
}

void store(VgmWidget* window, int) {
  EntryDialogState* s = recipe_state<EntryDialogState>(window);
  // The right-hand side is complete before the assignment, so reading the old entry while
  // replacing it does no harm.
  if (s && s->object.entry) *s->object.entry = edited_entry(window);
}

// Period names and the number of periods may differ after a refresh, so the list is built again
// with the selected place kept.
bool own_event(VgmWidget* window, int event, void*, long*) {
  if (event == Ev_Refresh && recipe_state<EntryDialogState>(window)) fill_disposal_period_list(window, true);
  return false;
}

// The third value names the panel that holds the widget; the two radio buttons of the proceeds
// have none, as they are direct children of the window.
constexpr ChildText texts[] = {
    {Panel::CurrencyStatic, 105, DisposalPanel}, {Panel::PeriodStatic, 595, DisposalPanel},
    {Panel::LocalRBut, 110, DisposalPanel},      {Panel::ForeignRBut, 111, DisposalPanel},
    {NotSetRBut, 596},                           {GivenRBut, 597},
};

const WindowRecipe recipe = editing_recipe<EntryDialogState>({.module = "win_inv",
                                                              .window = "Win2",
                                                              .kind = WindowKind::investmentEntry,
                                                              .modal = true,
                                                              .title = 594,
                                                              .texts = texts,
                                                              .ownEvent = own_event},
                                                             {is_modified, store, set_callbacks, fill});

// object: the entry; values[0] its index in the entries, values[1] the
// caller's leading-row flag.
int open_entry_dialog(const WindowRequest& request) {
  // The entry is wrapped with its index and flag, because fill receives a single object. The
  // wrapper can be a local variable, since the dialog is modal and fill copies it; a negative
  // index is raised to 0.
  if (!request.object) return 0;
  EntryObject object{static_cast<InvestmentEntry*>(request.object), std::max(request.values[0], 0),
                     request.values[1]};
  return run_recipe_dialog(recipe, &object, request.slot);
}

}  // namespace

// The module brings its own open function, as the request has to be repacked before the recipe
// runs. The extern makes the constant visible to other source files.
extern const WindowModule investmentEntryDialog = {.open = open_entry_dialog, .recipe = &recipe};
