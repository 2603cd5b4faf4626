// The depreciation of a loan's capitalised interest or fees ("Win2" of
// "win_loan"): method, start month, rate and life. The dialog edits a copy
// of one depreciation group of the loan window's working copy and puts it
// back on OK; the loan reaches the item only with the loan window's store.
#include <optional>
#include <string>

#include "framework/entry_refusal.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_loan.h"
#include "model/data_blocks/depreciation_terms.h"
#include "model/dates/date_text.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/win_loan.h"

namespace {

using namespace layout::win_loan::Win2;
using Panel = DeprPanelChildren;

// Entry i of the method combo stands for method number i: fill adds the texts in that order and
// method_event stores the chosen index as the method.
constexpr int methods = 4;

// The dialog's own block. The work pointer is borrowed from the loan window's working copy and
// stays null until fill has found one, so the other functions test it before they act.
struct DepreciationState : PrivateBlock {
  LoanWork* work = nullptr;
  int slot = 0;
  // What the rate and life fields last showed: a field is taken only when
  // its text was changed.
  std::string shownRate;
  std::string shownLife;
};

// Takes the window or any widget in it, because the callbacks pass the field or combo itself.
VgmWidget* child(VgmWidget* window, int c) { return Vgm_Child(Vgm_Child(Vgm_WindowOf(window), DeprPanel), c); }

// Returns a reference into the working copy, so fill reads and store writes the same group. Any
// kind other than 1 means interest.
DepreciationParams& group_of(LoanWork& work) {
  return work.depreciationKind == 1 ? work.loan.image.feeDepreciation : work.loan.image.interestDepreciation;
}

// Shows the edited copy and remembers the exact rate and life texts it puts in the fields, so that
// take_field can tell an untouched field from a changed one.
void show_values(VgmWidget* window) {
  DepreciationState* state = recipe_state<DepreciationState>(window);
  if (!state || !state->work) return;
  const DepreciationParams& d = state->work->depreciationEdit;
  // This method shows no rate: the field is emptied and disabled, but the rate in the edited copy
  // stays. With rate 20 and life 0, choosing it blanks the field, and choosing another method
  // shows 20 again.
  const bool noRate = d.method == methodYearsDigits;
  state->shownRate = noRate ? std::string() : loan_number_text(d.rate, 2);
  state->shownLife = loan_number_text(d.life, 2);
  Tkit_EditSetText(child(window, Panel::RateTEd), state->shownRate.c_str());
  Vgm_Enable(child(window, Panel::RateTEd), noRate ? 0 : 1);
  Vgm_Enable(child(window, Panel::RateStatic), noRate ? 0 : 1);
  Tkit_EditSetText(child(window, Panel::LifeTEd), state->shownLife.c_str());
  Tkit_EditSetText(child(window, Panel::SalvageTEd), loan_number_text(d.salvage, 2).c_str());
}

// Needs the work pointer, so fill calls it only after setting that.
void fill_starts(VgmWidget* window) {
  DepreciationState* state = recipe_state<DepreciationState>(window);
  LoanWork& work = *state->work;
  // The candidates of the edited copy, its start kept where it is.
  LoanData copy = work.loan;
  const DepreciationKind kind = work.depreciationKind == 1 ? DepreciationKind::fees : DepreciationKind::interest;
  (kind == DepreciationKind::fees ? copy.image.feeDepreciation : copy.image.interestDepreciation).start =
      work.depreciationEdit.start;
  // Works on the local copy, so nothing done to it here reaches the loan being edited.
  const DepreciationStarts starts = snap_depreciation_start(copy, kind, false, state->slot);
  VgmWidget* combo = child(window, Panel::DeprStartCBox);
  Tkit_ComboClear(combo);
  for (std::size_t i = 0; i < starts.candidates.size(); ++i) {
    std::string text;
    // store parses this text back into a date, so format_month_year and parse_month_year must
    // agree on the form.
    format_month_year(starts.candidates[i], text);
    Tkit_ComboAddItem(combo, text.c_str(), static_cast<long>(i));
  }
  Tkit_ComboSelect(combo, starts.selected);
}

// A rate or life of 0 or more is taken; anything else is refused with a
// word and stays in the field for correction (it kept the old value).
void take_field(VgmWidget* field) {
  DepreciationState* state = recipe_state<DepreciationState>(field);
  if (!state || !state->work) return;
  // Every widget other than the rate field counts as the life field, so only these two may use
  // field_event.
  const bool rate = field == child(field, Panel::RateTEd);
  // The texts carry two decimals, so reading back an untouched field would cut a rate of 33.3333
  // down to 33.33. Unchanged text is therefore accepted without touching the edited copy.
  if (Tkit_EditText(field) == (rate ? state->shownRate : state->shownLife)) {
    accept_entry(field);
    return;
  }
  double v = 0.0;
  // A refusal leaves the edited copy and the remembered texts as they were, so the refused text
  // still differs and is checked again next time.
  if (!take_entry(field, rate ? percentage_rule(0.0, std::nullopt) : life_rule(), &v)) return;
  DepreciationParams& d = state->work->depreciationEdit;
  if (rate) enter_depreciation_rate(d, v);
  else enter_depreciation_life(d, v);
  // Both fields are shown anew, since the entry was applied to the whole group. This also renews
  // the remembered texts.
  show_values(field);
}

// The toolkit's handling runs first and its result is returned whatever happens afterwards.
long field_event(VgmWidget* field, int event, void*) {
  const long result = handle_edit_event(field, event);
  DepreciationState* state = recipe_state<DepreciationState>(field);
  switch (event) {
    case Ev_FocusGot:
      set_edit_context(FieldKind::real, 0, 0.0, 2, editAll, state ? state->slot : 0);
      update_edit_menu(Vgm_WindowOf(field));
      break;
    case Ev_EditAccepted: take_field(field); break;
    case Ev_FocusLost:
      // If the entry was already taken by Ev_EditAccepted, its text now equals the remembered one
      // and this second call changes nothing.
      take_field(field);
      set_edit_context(FieldKind::real, 0, 0.0, 2, editNothing, state ? state->slot : 0);
      update_edit_menu(Vgm_WindowOf(field));
      break;
    default: break;
  }
  return result;
}

long method_event(VgmWidget* combo, int event, void*) {
  const long result = handle_combo_event(combo, event);
  DepreciationState* state = recipe_state<DepreciationState>(combo);
  // Read after handle_combo_event, so that the toolkit has dealt with the event first; a negative
  // index means no entry is selected.
  const int i = Tkit_ComboSelected(combo);
  if (event != Ev_ComboChosen || !state || !state->work || i < 0) return result;
  DepreciationParams& terms = state->work->depreciationEdit;
  // A loan's rate stands on its own while it has no life: a method chosen
  // then leaves the rate as it is (the investment's windows clear it).
  if (terms.life == 0.0)
    terms.method = static_cast<std::int16_t>(i);
  else
    choose_depreciation_method(terms, i);
  show_values(combo);
  return result;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(child(window, Panel::MethodCBox), method_event);
  Res_SetCallback(child(window, Panel::RateTEd), field_event);
  Res_SetCallback(child(window, Panel::LifeTEd), field_event);
  // The start combo gets only the standard handling, because store reads its selection on OK.
  Res_SetCallback(child(window, Panel::DeprStartCBox), [](VgmWidget* c, int e, void*) { return handle_combo_event(c, e); });
}

void fill(VgmWidget* window, const WindowRequest& request) {
  DepreciationState* state = recipe_state<DepreciationState>(window);
  auto* item = request.object_as<InputItem>();
  // Without a working copy the work pointer stays null, and the later callbacks and store do
  // nothing.
  if (!state || !item || !item->workCopy) return;
  state->work = static_cast<LoanWork*>(item->workCopy);
  state->slot = slot_of(window);
  LoanWork& work = *state->work;
  // The edited copy must be loaded before the combos and fields below, which all show values from
  // it.
  work.depreciationEdit = group_of(work);
  VgmWidget* method = child(window, Panel::MethodCBox);
  Tkit_ComboClear(method);
  for (int i = 0; i < methods; ++i)
    Tkit_ComboAddItem(method, text_by_number(text_number::depreciation_method_text(i), 0), i);
  Tkit_ComboSelect(method, work.depreciationEdit.method);
  fill_starts(window);
  show_values(window);
}

// Method, rate and life are already in the edited copy; only the start must still be fetched from
// its combo.
void store(VgmWidget* window, int) {
  DepreciationState* state = recipe_state<DepreciationState>(window);
  if (!state || !state->work) return;
  VgmWidget* combo = child(window, Panel::DeprStartCBox);
  const int i = Tkit_ComboSelected(combo);
  // With nothing selected, the start loaded by fill is kept.
  if (i >= 0) state->work->depreciationEdit.start = parse_month_year(Tkit_ComboItemText(combo, i).c_str());
  group_of(*state->work) = state->work->depreciationEdit;
}

// The title names what is depreciated, as the loan editor's pages do.

void set_title(VgmWidget* window) {
  const DepreciationState* state = recipe_state<DepreciationState>(window);
  const bool fees = state && state->work && state->work->depreciationKind == 1;
  Vgm_SetWindowTitle(window,
                     text_by_number(fees ? text_number::feeDepreciation : text_number::interestDepreciation, 0));
}

constexpr ChildText texts[] = {
    {Panel::TitleStatic, 583, DeprPanel}, {Panel::MethodStatic, 501, DeprPanel}, {Panel::StartStatic, 584, DeprPanel},
    {Panel::RateTEd, 585, DeprPanel},     {Panel::RateStatic, 582, DeprPanel},   {Panel::LifeTEd, 455, DeprPanel},
    {Panel::LifeStatic, 456, DeprPanel},  {Panel::SalvageTEd, 586, DeprPanel},
};

const WindowRecipe recipe = {
    .module = "win_loan",
    .window = "Win2",
    .kind = WindowKind::loanCostDepreciation,
    .modal = true,
    .texts = texts,
    .makeBlock = new_block<DepreciationState>,
    .store = store,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .setTexts = set_title,
};

}  // namespace

// The kind goes into the working copy before the window opens, because group_of, fill_starts and
// set_title read it from there. Both kinds share the one depreciationEdit, which each opening
// overwrites.
void open_loan_depreciation(VgmWidget* loanWindow, DepreciationKind kind) {
  LoanWork* work = loan_work(loanWindow);
  InputItem* item = loan_item(loanWindow);
  if (!work || !item) return;
  work->depreciationKind = kind == DepreciationKind::fees ? 1 : 0;
  open_window(WindowKind::loanCostDepreciation, item, slot_of(loanWindow));
}

// A const at namespace scope is private to its source file by default; extern makes it visible to
// others.
extern const WindowModule loanDepreciationDialog = {.recipe = &recipe};
