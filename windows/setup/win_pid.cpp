// The project identification ("win_pid"): Win1 edits the project's title,
// description and subtitle and the options that decide its item groups;
// Win2, a modal dialog, edits the further options. Win2's choices live in
// Win1's working copy until Win1 is stored or cancelled.
#include <cstdio>
#include <string>

#include "framework/close_protocol.h"
#include "framework/entry_refusal.h"
#include "framework/item_edits.h"
#include "framework/menus.h"
#include "framework/panel_navigation.h"
#include "framework/rtl_edit.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_pid.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/win_pid_options.h"

namespace {

// Edits one project's options through two windows that share one ProjectOptionsCopy. When Win1 is
// filled it loads the copy into its own block and hangs it on the input item; Win2 is opened with
// the same item and finds the copy there. Storing Win2 changes only that copy, and storing Win1
// passes the copy and the contents of its own widgets to store_project_options. Win1 must
// therefore be filled before Win2 opens, and its block must outlive Win2.
constexpr int maxLeadYears = 99;
constexpr int roomForProducts = 20;


// Expects the window itself, not one of its children; copy_of makes that step for its callers.
InputItem* item_of(VgmWidget* window) {
  const WindowContext* ctx = context_of_window(window);
  return ctx ? static_cast<InputItem*>(ctx->object) : nullptr;
}

// The options copy is the working copy of the identification item; Win2
// reaches it through the same item.
struct OptionsBlock : PrivateBlock {
  // The item's workCopy points at this member, so the pointer is good only while Win1's block
  // lives.
  ProjectOptionsCopy copy;
};

// Works from any widget of either window. The result is null until Win1's fill has hung the copy
// on the item, and callers have to test for it. The cast relies on the item being the
// identification item, since workCopy does not tell its type.
ProjectOptionsCopy* copy_of(VgmWidget* window) {
  InputItem* item = item_of(Vgm_WindowOf(window));
  return item ? static_cast<ProjectOptionsCopy*>(item->workCopy) : nullptr;
}

bool checked(VgmWidget* button) { return Tkit_ButtonChecked(button) != 0; }
void set_checked(VgmWidget* button, bool on) { Tkit_ButtonSetChecked(button, on ? 1 : 0); }

long text_field_event(VgmWidget* field, int event, void*) {
  const int slot = slot_of(Vgm_WindowOf(field));
  // A press goes to the right-to-left handling alone and skips everything below.
  if (event == Ev_Press) return handle_rtl_edit_event(field);
  // Only the description takes several lines: Tab leaves it for the subtitle.
  using namespace layout::win_pid::Win1;
  if (move_panel_focus(field, event, SubtitleTEd, TitleTEd)) return 0;
  const long result = handle_edit_event(field, event);
  if (event == Ev_FocusGot) set_edit_context(FieldKind::text, 0, 0.0, 0, editAllButShare, slot);
  if (event == Ev_FocusLost) set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
  // The menu is brought up to date after the edit context has been set, so that it shows the
  // commands of the new state.
  if (event == Ev_FocusGot || event == Ev_FocusLost) update_edit_menu(Vgm_WindowOf(field));
  return result;
}

// ---- Win1 ---------------------------------------------------------------------------------

namespace win1 {

using namespace layout::win_pid::Win1;
using Options = OptionsPanelChildren;
using Analysis = AnalysisPanelChildren;

VgmWidget* option(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, OptionsPanel), child); }
VgmWidget* analysis(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, AnalysisPanel), child); }

// What the widgets show, as the store takes it.
IdentificationEntry entry_of(VgmWidget* window) {
  // The button for "without" is not read, because the pair is judged by WithRBut alone. The
  // financial analysis has no place in the entry, as it cannot be switched off.
  IdentificationEntry entry;
  entry.title = Tkit_EditText(Vgm_Child(window, TitleTEd));
  entry.description = Tkit_EditText(Vgm_Child(window, DescriptionTArea));
  entry.subtitle = Tkit_EditText(Vgm_Child(window, SubtitleTEd));
  entry.stbEnabled = checked(option(window, Options::WithRBut)) ? 1 : 0;
  entry.jvEnabled = checked(option(window, Options::JointVentureCBut)) ? 1 : 0;
  entry.lastProductDerived = checked(option(window, Options::DerivedCBut)) ? 1 : 0;
  entry.economicEnabled = checked(analysis(window, Analysis::EconomicCBut)) ? 1 : 0;
  return entry;
}

long more_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* window = Vgm_WindowOf(button);
  // The same item and slot are passed on, which is how Win2 gets at this window's working copy.
  open_window(WindowKind::identificationOptions, item_of(window), slot_of(window));
  return result;
}

// The financial analysis always stays on: pressing it only shows it so.
long financial_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  // Set after the default handling, which may have changed the button, so the tick is there again
  // whatever the press did.
  if (event == Ev_ButtonPressed) set_checked(button, true);
  return result;
}

void set_callbacks(VgmWidget* window) {
  for (int child : {TitleTEd, DescriptionTArea, SubtitleTEd}) {
    Res_SetCallback(Vgm_Child(window, child), text_field_event);
    make_edit_rtl(Vgm_Child(window, child));
  }
  Res_SetCallback(analysis(window, Analysis::MoreBut), more_event);
  Res_SetCallback(analysis(window, Analysis::FinancialRBut), financial_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  auto* block = recipe_block<OptionsBlock>(window);
  auto* item = request.object_as<InputItem>();
  const int slot = slot_of(window);
  if (!block) return;
  block->copy = project_options_of(slot);
  // From here on is_modified, store and Win2 can reach the copy. It is loaded first, so they do
  // not meet an unfilled one.
  if (item) item->workCopy = &block->copy;
  const IdentificationEntry entry = identification_entry_of(slot);
  Tkit_EditSetText(Vgm_Child(window, TitleTEd), entry.title.c_str());
  Tkit_EditSetText(Vgm_Child(window, DescriptionTArea), entry.description.c_str());
  // The caret goes to the beginning, so that a long description is not entered at its end.
  Tkit_EditSetCaret(Vgm_Child(window, DescriptionTArea), 0);
  Tkit_EditSetText(Vgm_Child(window, SubtitleTEd), entry.subtitle.c_str());
  // Only the value 1 counts as on. The two radio buttons get opposite settings from the same test,
  // so exactly one of them is set.
  set_checked(option(window, Options::WithRBut), entry.stbEnabled == 1);
  set_checked(option(window, Options::WithoutRBut), entry.stbEnabled != 1);
  set_checked(option(window, Options::JointVentureCBut), entry.jvEnabled == 1);
  set_checked(option(window, Options::DerivedCBut), entry.lastProductDerived == 1);
  // The derived product needs room for one more product.
  const ProjectData& data = slots[slot].data;
  const InputItem* preProduction = data.itemRoots[rootPreProduction];
  // Either count is enough: 20 products in the project or 20 children under the pre-production
  // root. A missing root leaves the decision to the product count.
  const bool full = data.productCount() >= roomForProducts || (preProduction && preProduction->childCount >= roomForProducts);
  // The box is locked only while the option is off and there is no room. With 20 products and the
  // option already on, it can still be switched off.
  Vgm_Enable(option(window, Options::DerivedCBut), entry.lastProductDerived == 0 && full ? 0 : 1);
  set_checked(analysis(window, Analysis::FinancialRBut), true);
  set_checked(analysis(window, Analysis::EconomicCBut), entry.economicEnabled == 1);
}

int is_modified(VgmWidget* window, int commitAll, int* keepResults) {
  InputItem* item = item_of(window);
  const ProjectOptionsCopy* copy = item ? static_cast<ProjectOptionsCopy*>(item->workCopy) : nullptr;
  const int slot = slot_of(window);
  if (!copy) return 0;
  const IdentificationEntry entry = entry_of(window);
  // On a full commit an item that is not yet complete counts as changed options, even if the user
  // touched nothing. The comparison also takes in the copy, so what Win2 stored there shows up
  // here.
  const bool options = (commitAll != 0 && item->dataState != itemComplete) || options_differ(entry, *copy, slot);
  const bool texts = texts_differ(entry, slot);
  *keepResults = options ? 0 : 1;
  // A changed title alone gives 1 with keepResults at 1: there is something to store, but the
  // results stay valid. Changed options set keepResults to 0.
  return options || texts ? 1 : 0;
}

void store(VgmWidget* window, int keepResults) {
  InputItem* item = item_of(window);
  auto* copy = item ? static_cast<ProjectOptionsCopy*>(item->workCopy) : nullptr;
  if (!copy) return;
  const int slot = slot_of(window);
  const OptionsStoreResult result = store_project_options(entry_of(window), *copy, item, keepResults, slot);
  // The outline is refreshed from the parent down, so the item's neighbours are covered too; an
  // item without a parent starts at itself.
  if (result.itemsChanged || result.productsChanged) {
    refresh_outline_branch_of(item->parent ? item->parent : item, slot);
  }
  // Done for each store, so a change of the texts alone also reaches the item's line.
  redraw_item_line(item, slot);
}

// The third value names the panel a child sits in, because the numbers of Options and Analysis
// count within their panels. Entries without it are children of the window.
constexpr ChildText texts[] = {
    {TitleTEd, 401},
    {DescriptionStatic, 402},
    {SubtitleTEd, 403},
    {OptionsPanel, 404},
    {Options::WithoutRBut, 405, OptionsPanel},
    {Options::WithRBut, 406, OptionsPanel},
    {Options::JointVentureCBut, 407, OptionsPanel},
    {Options::DerivedCBut, 438, OptionsPanel},
    {AnalysisPanel, 408},
    {Analysis::FinancialRBut, 409, AnalysisPanel},
    {Analysis::EconomicCBut, 410, AnalysisPanel},
    {Analysis::MoreBut, 411, AnalysisPanel},
};

const WindowRecipe recipe = editing_recipe<OptionsBlock>(
    {.module = "win_pid", .kind = WindowKind::identification, .title = 400, .texts = texts, .focus = {TitleTEd}},
    {is_modified, store, set_callbacks, fill});

}  // namespace win1

// ---- Win2 ---------------------------------------------------------------------------------

namespace win2 {

using namespace layout::win_pid::Win2;

constexpr int firstCostChoice = 424;
constexpr int secondCostChoice = 425;

VgmWidget* child(VgmWidget* window, int c) { return Vgm_Child(window, c); }

void show_lead_years(VgmWidget* window, const ProjectOptionsCopy& copy) {
  Tkit_EditSetText(child(window, LeadYearsTEd), std::to_string(copy.escalationLeadYears).c_str());
}

// A whole number of 0 to 99 goes into the working copy at once; anything
// else is refused with a word and stays for correction (it gave way to the
// copy's value without one).
void take_lead_years(VgmWidget* field) {
  VgmWidget* window = Vgm_WindowOf(field);
  ProjectOptionsCopy* copy = copy_of(window);
  if (!copy) return;
  // A text equal to the copy's value passes without the rule. Typing the old number back in this
  // way also lifts a refusal that stood in the field.
  if (Tkit_EditText(field) == std::to_string(copy->escalationLeadYears)) {
    accept_entry(field);
    return;
  }
  double value = 0.0;
  // A refusal returns here, so the copy keeps its last good number while the field keeps the text.
  if (!take_entry(field, count_rule(0.0, maxLeadYears), &value)) return;
  // The rule has limited the value to 99, so it fits the single byte.
  copy->escalationLeadYears = static_cast<std::uint8_t>(value);
  // The field is written again from the copy, so it shows the number in its plain form.
  show_lead_years(window, *copy);
}

long lead_years_event(VgmWidget* field, int event, void*) {
  const int slot = slot_of(Vgm_WindowOf(field));
  const long result = handle_edit_event(field, event);
  switch (event) {
    case Ev_FocusGot: set_edit_context(FieldKind::integer, 0, 0.0, 0, editAll, slot); break;
    case Ev_FocusLost:
      // The field is taken both when it loses the focus and when the edit is accepted without
      // leaving it. Taking it twice does no harm, since an unchanged number ends early in
      // take_lead_years.
      take_lead_years(field);
      set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
      break;
    case Ev_EditAccepted: take_lead_years(field); break;
    default: break;
  }
  return result;
}

// The inflation option exists only with inflation.
long inflation_event(VgmWidget* box, int event, void* data) {
  const long result = Vgm_DefaultHandler(box, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* optionB = child(Vgm_WindowOf(box), OptionBCBut);
  // The tick is cleared before the box is disabled. Left on, it could no longer be reached by the
  // user, yet store would still write it into the copy.
  if (!checked(box)) set_checked(optionB, false);
  Vgm_Enable(optionB, checked(box) ? 1 : 0);
  return result;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(child(window, LeadYearsTEd), lead_years_event);
  Res_SetCallback(child(window, InflationCBut), inflation_event);
}

void fill(VgmWidget* window, const WindowRequest&) {
  // The copy may already hold choices from an earlier opening of this window, so the fill shows
  // those and not the stored project's.
  const ProjectOptionsCopy* copy = copy_of(window);
  if (!copy) return;
  set_checked(child(window, CostCentresCBut), copy->costCentres != 0);
  set_checked(child(window, KeysCBut), copy->allocationKeys != 0);
  set_checked(child(window, InflationCBut), copy->inflation != 0);
  set_checked(child(window, OptionBCBut), copy->inflationOptionB != 0);
  // The box is set directly and not through inflation_event, so the lock that depends on it has to
  // be repeated here.
  Vgm_Enable(child(window, OptionBCBut), copy->inflation != 0 ? 1 : 0);
  show_lead_years(window, *copy);
}

// The combo's entries are texts: made on every opening, with the copy's
// choice selected.
void set_texts(VgmWidget* window) {
  const ProjectOptionsCopy* copy = copy_of(window);
  VgmWidget* combo = child(window, CostCBox);
  Tkit_ComboClear(combo);
  // The order matters: positions 0 and 1 are the very values that costOptionC takes in
  // chosen_cost_option.
  Tkit_ComboAddItem(combo, text_by_number(firstCostChoice, 0), 0);
  Tkit_ComboAddItem(combo, text_by_number(secondCostChoice, 0), 1);
  Tkit_ComboSelect(combo, copy && copy->costOptionC == 1 ? 1 : 0);
  Tkit_EditSetText(child(window, NoteTEd), text_by_number(426, 0));
}

int chosen_cost_option(VgmWidget* window, int current) {
  const int i = Tkit_ComboSelected(child(window, CostCBox));
  // With nothing selected the current value is handed back, so is_modified sees no change and
  // store writes the old value again.
  return i < 0 ? current : (i == 1 ? 1 : 0);
}

int is_modified(VgmWidget* window, int, int* keepResults) {
  *keepResults = 0;
  const ProjectOptionsCopy* copy = copy_of(window);
  if (!copy) return 0;
  // The ticks are compared as on or off, so a ticked box equals any stored value other than 0. The
  // lead years are left out because take_lead_years has already put them into the copy.
  return (checked(child(window, CostCentresCBut)) != (copy->costCentres != 0) ||
          checked(child(window, KeysCBut)) != (copy->allocationKeys != 0) ||
          checked(child(window, InflationCBut)) != (copy->inflation != 0) ||
          checked(child(window, OptionBCBut)) != (copy->inflationOptionB != 0) ||
          chosen_cost_option(window, copy->costOptionC) != copy->costOptionC)
             ? 1
             : 0;
}

// Writes to the working copy only. The project itself changes when Win1 is stored, whose
// is_modified compares this copy with the slot.
void store(VgmWidget* window, int) {
  ProjectOptionsCopy* copy = copy_of(window);
  if (!copy) return;
  copy->costCentres = checked(child(window, CostCentresCBut)) ? 1 : 0;
  copy->allocationKeys = checked(child(window, KeysCBut)) ? 1 : 0;
  copy->inflation = checked(child(window, InflationCBut)) ? 1 : 0;
  copy->inflationOptionB = checked(child(window, OptionBCBut)) ? 1 : 0;
  copy->costOptionC = chosen_cost_option(window, copy->costOptionC);
}

constexpr ChildText texts[] = {
    {CostCentresCBut, 417}, {KeysCBut, 418},    {InflationCBut, 419}, {OptionBCBut, 420},
    {LeadYearsTEd, 421},    {YearsStatic, 422}, {CostStatic, 423},    {NoteTEd, 319},
};

// Being modal, the dialog keeps the user from storing or closing Win1 while its copy is being
// edited here.
const WindowRecipe recipe = editing_recipe({.module = "win_pid",
                                            .window = "Win2",
                                            .kind = WindowKind::identificationOptions,
                                            .modal = true,
                                            .title = 416,
                                            .texts = texts,
                                            .focus = {CostCentresCBut},
                                            .setTexts = set_texts},
                                           {is_modified, store, set_callbacks, fill});

}  // namespace win2

}  // namespace

extern const WindowModule identificationWindow = {.recipe = &win1::recipe, .printForm = make_win_pid_print_page};
extern const WindowModule identificationOptionsDialog = {.recipe = &win2::recipe};
