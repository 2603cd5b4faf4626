// The planning-horizon window ("Win1" of "win_phor"): the closing month of
// the accounting year, the construction and production phases, the
// reference year and the division of the months into planning periods. The
// window edits a working copy; every accepted value rebuilds the derived
// dates, the month records and the period table at once (the model's
// horizon functions), so the strip always shows what a store would commit.
// The store refits every item's data when the period table changed, after
// asking, and shows what the refit had to change.
#include "windows/setup/win_phor.h"

#include <cstdio>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/entry_refusal.h"
#include "framework/item_edits.h"
#include "framework/message_box_window.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_phor.h"
#include "model/dates/date_text.h"
#include "model/horizon/horizon_dates.h"
#include "model/horizon/horizon_fields.h"
#include "model/horizon/horizon_store.h"
#include "model/horizon/period_table.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/setup/setup_windows.h"

namespace {

using namespace layout::win_phor::Win1;
using Construction = ConstructionPanelChildren;
using Production = ProductionPanelChildren;

VgmWidget* construction(VgmWidget* window, int child) {
  return Vgm_Child(Vgm_Child(window, ConstructionPanel), child);
}
VgmWidget* production(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, ProductionPanel), child); }


InputItem* item_of(VgmWidget* window) {
  const WindowContext* ctx = context_of_window(window);
  return ctx ? static_cast<InputItem*>(ctx->object) : nullptr;
}

std::string month_year(PackedDate date) {
  std::string text;
  format_month_year(date, text);
  return text;
}

std::string count_text(int n) { return std::to_string(n); }

// A refused entry stays for correction while the working copy is shown
// again (another field taken as the refusal's message comes up put the
// old 10 back behind the refusal of -3).
void set_field(VgmWidget* field, const std::string& text) {
  if (!entry_refused(field)) Tkit_EditSetText(field, text.c_str());
}

// ---- showing the working copy -------------------------------------------------------------

void show_fields(VgmWidget* window, const HorizonWorkRecord& work) {
  const HorizonHeader& h = work.horizon;
  VgmWidget* closing = Vgm_Child(window, ClosingCBox);
  if (Tkit_ComboSelected(closing) != work.closingMonth() - 1) Tkit_ComboSelect(closing, work.closingMonth() - 1);
  set_field(construction(window, Construction::StartTEd), month_year(h.constructionStart));
  set_field(construction(window, Construction::YearsTEd), count_text(h.constructionYears));
  set_field(construction(window, Construction::MonthsTEd), count_text(h.constructionMonths));
  const bool noConstruction = h.constructionYears == 0 && h.constructionMonths == 0;
  set_field(construction(window, Construction::EndTEd), noConstruction ? std::string() : month_year(h.constructionEnd));
  set_field(production(window, Production::StartTEd), month_year(h.productionStart));
  set_field(production(window, Production::YearsTEd), count_text(work.productionYears()));
  set_field(production(window, Production::DetailTEd), count_text(h.productionMonths));
  set_field(production(window, Production::EndTEd), month_year(h.horizonEnd));
}

void fill_reference_year_combo(VgmWidget* window, HorizonWorkRecord& work) {
  VgmWidget* combo = production(window, Production::ReferenceCBox);
  Tkit_ComboClear(combo);
  clamp_reference_year(work);
  if (!work.entered()) return;
  int i = 0;
  for (PackedDate end : reference_year_ends(work)) Tkit_ComboAddItem(combo, month_year(end).c_str(), i++);
  Tkit_ComboSelect(combo, work.horizon.referenceYearIndex);
}

void set_date_hints(VgmWidget* window) {
  std::string hint;
  format_month_year_hint(hint, 1, 0);
  for (const char* name : {"TArea2", "TArea5", "TArea6", "TArea9"}) {
    Tkit_StaticSetText(Vgm_ChildByName(window, name), hint.c_str());
  }
}

// ---- typed values -------------------------------------------------------------------------

using EntryFunction = HorizonEntry (*)(HorizonWorkRecord&, const char*);

EntryFunction entry_of(VgmWidget* window, VgmWidget* field) {
  if (field == construction(window, Construction::StartTEd)) return enter_construction_start;
  if (field == construction(window, Construction::YearsTEd)) return enter_construction_years;
  if (field == construction(window, Construction::MonthsTEd)) return enter_construction_months;
  if (field == production(window, Production::YearsTEd)) return enter_production_years;
  if (field == production(window, Production::DetailTEd)) return enter_detail_months;
  return nullptr;
}

// The texts that name the count fields in a refusal: two fields share the
// label "Length", and the further months have none.
constexpr int textConstructionYears = 1327;
constexpr int textConstructionMonths = 1328;
constexpr int textProductionYears = 1329;

// A count field's text that is no whole number is refused with a word and
// stays for correction: the message names the field and the counts it
// takes. A count out of range is refused with the horizon's own notice,
// the text staying alike (take_field). True when the text reads.
bool take_count(VgmWidget* window, VgmWidget* field, const std::string& text) {
  int unused = 0;
  if (read_whole_integer(text.c_str(), &unused)) {
    accept_entry(field);
    return true;
  }
  if (field == construction(window, Construction::YearsTEd)) {
    refuse_entry(field, count_rule(0.0), text_by_number(textConstructionYears, 0));
  } else if (field == construction(window, Construction::MonthsTEd)) {
    refuse_entry(field, count_rule(0.0, 11.0), text_by_number(textConstructionMonths, 0));
  } else if (field == production(window, Production::YearsTEd)) {
    refuse_entry(field, count_rule(1.0, maxProductionYears), text_by_number(textProductionYears, 0));
  } else {
    refuse_entry(field, count_rule(0.0, maxDetailMonths));
  }
  return false;
}

// The field's text into the working copy; a refusal shows its message, and
// the fields show the working copy again either way.
void take_field(VgmWidget* window, VgmWidget* field) {
  HorizonWindowState* state = recipe_state<HorizonWindowState>(window);
  EntryFunction enter = entry_of(window, field);
  if (!state || !enter) return;
  const std::string text = Tkit_EditText(field);
  // The construction start takes a month and a year (or a year); any other
  // text is refused and stays for correction. An empty start is no entry:
  // a new project's field is empty until the user types one, and leaving it
  // so asks nothing.
  const bool blank = text.find_first_not_of(' ') == std::string::npos;
  if (field == construction(window, Construction::StartTEd)) {
    double unused = 0.0;
    if (blank) {
      accept_entry(field);
    } else if (!take_entry(field, month_rule(), &unused)) {
      return;
    }
  } else if (!take_count(window, field, text)) {
    return;
  }
  const HorizonEntry entry = enter(state->work, text.c_str());
  // A count the horizon does not take (production of -3 years) is refused
  // as one that does not read: its message, and the typed text stays for
  // correction.
  if (entry.message != 0) {
    refuse_entry_saying(field, with_correction_line(message_text(entry.message, nullptr)));
    return;
  }
  show_horizon(window);
}

long field_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  const int slot = slot_of(window);
  const long result = handle_edit_event(field, event);
  switch (event) {
    case Ev_FocusGot: {
      const FieldKind kind =
          field == construction(window, Construction::StartTEd) ? FieldKind::text : FieldKind::integer;
      set_edit_context(kind, 0, 0.0, 0, editAll, slot);
      update_edit_menu(window);
      break;
    }
    case Ev_FocusLost:
      take_field(window, field);
      set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
      update_edit_menu(window);
      break;
    case Ev_EditAccepted: take_field(window, field); break;
    default: break;
  }
  return result;
}

long closing_event(VgmWidget* combo, int event, void*) {
  const long result = handle_combo_event(combo, event);
  if (event != Ev_ComboChosen) return result;
  VgmWidget* window = Vgm_WindowOf(combo);
  HorizonWindowState* state = recipe_state<HorizonWindowState>(window);
  const int i = Tkit_ComboSelected(combo);
  if (!state || i < 0) return result;
  if (choose_closing_month(state->work, static_cast<int>(Tkit_ComboItemValue(combo, i))).changed) show_horizon(window);
  return result;
}

long reference_event(VgmWidget* combo, int event, void*) {
  const long result = handle_combo_event(combo, event);
  if (event != Ev_ComboChosen) return result;
  HorizonWindowState* state = recipe_state<HorizonWindowState>(combo);
  const int i = Tkit_ComboSelected(combo);
  if (state && i >= 0) choose_reference_year(state->work, i);
  return result;
}

// ---- the recipe's hooks -------------------------------------------------------------------

void set_callbacks(VgmWidget* window) {
  for (int child : {Construction::StartTEd, Construction::YearsTEd, Construction::MonthsTEd}) {
    Res_SetCallback(construction(window, child), field_event);
  }
  for (int child : {Production::YearsTEd, Production::DetailTEd}) Res_SetCallback(production(window, child), field_event);
  Res_SetCallback(Vgm_Child(window, ClosingCBox), closing_event);
  Res_SetCallback(production(window, Production::ReferenceCBox), reference_event);
  set_division_callbacks(window);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  HorizonWindowState* state = recipe_state<HorizonWindowState>(window);
  auto* item = request.object_as<InputItem>();
  if (!state) return;
  fill_horizon_work(state->work, slot_of(window));
  if (item) item->workCopy = &state->work;
  state->work.endMarkColumn = 0;
  reset_division_choice(window);
  show_horizon(window);
}

void set_texts(VgmWidget* window) { set_date_hints(window); }

// The settings changed: the dates and their hints in the new format, the
// reference years again with the one chosen.
bool own_event(VgmWidget* window, int event, void*, long*) {
  HorizonWindowState* state = recipe_state<HorizonWindowState>(window);
  if (event != Ev_Refresh || !state) return false;
  show_fields(window, state->work);
  fill_reference_year_combo(window, state->work);
  set_date_hints(window);
  refresh_strip(window);
  return false;
}

int is_modified(VgmWidget* window, int mode, int* keepResults) {
  *keepResults = 0;
  HorizonWindowState* state = recipe_state<HorizonWindowState>(window);
  InputItem* item = item_of(window);
  if (!state || !item) return 0;
  return horizon_modified(state->work, *item, slots[slot_of(window)].data, mode);
}

// What the store needs of the windows: the change list, the counterparts
// deleted with their items' data, the outline below the new products.
void show_change_list(const HorizonWorkRecord& work, InputItem* item, int slot) {
  show_horizon_change_list(work, item, slot);
}
void delete_counterpart(InputItem* counterpart, int slot) { delete_economic_items(counterpart, 1, 0, slot); }

InputItem* storedItem = nullptr;
void rebuild_outline(int slot) {
  if (storedItem) refresh_outline_branch_of(storedItem->parent ? storedItem->parent : storedItem, slot);
}

void store(VgmWidget* window, int) {
  HorizonWindowState* state = recipe_state<HorizonWindowState>(window);
  InputItem* item = item_of(window);
  if (!state || !item) return;
  const int slot = slot_of(window);
  HorizonStoreHooks hooks;
  hooks.showChangeList = show_change_list;
  hooks.deleteCounterpart = delete_counterpart;
  hooks.rebuildOutline = rebuild_outline;
  storedItem = item;
  const int result = store_horizon(state->work, item, slot, hooks);
  storedItem = nullptr;
  if (result == horizonStoreRefused) {
    closeReason = closeVetoed;
    return;
  }
  redraw_item_line(item, slot);
}

constexpr ChildText texts[] = {
    {ClosingStatic, 451},
    {ConstructionPanel, 452},
    {Construction::StartTEd, 453, ConstructionPanel},
    {Construction::YearsTEd, 455, ConstructionPanel},
    {Construction::EndTEd, 458, ConstructionPanel},
    {Construction::YearsStatic, 456, ConstructionPanel},
    {Construction::MonthsStatic, 457, ConstructionPanel},
    {ProductionPanel, 459},
    {Production::StartTEd, 453, ProductionPanel},
    {Production::YearsTEd, 455, ProductionPanel},
    {Production::DetailTEd, 461, ProductionPanel},
    {Production::EndTEd, 458, ProductionPanel},
    {Production::YearsStatic, 456, ProductionPanel},
    {Production::DetailStatic, 457, ProductionPanel},
    {Production::ReferenceStatic, 462, ProductionPanel},
    {DivisionPanel, 463},
    {DivisionPanelChildren::YearRBut, 464, DivisionPanel},
    {DivisionPanelChildren::HalfRBut, 465, DivisionPanel},
    {DivisionPanelChildren::QuarterRBut, 466, DivisionPanel},
    {DivisionPanelChildren::MonthRBut, 467, DivisionPanel},
    {DivisionPanelChildren::OtherRBut, 468, DivisionPanel},
    {DivisionPanelChildren::OtherStatic, 457, DivisionPanel},
    {DivisionPanelChildren::CountTEd, 469, DivisionPanel},
    {DivisionPanelChildren::ApplyBut, 67, DivisionPanel},
    {DivisionPanelChildren::RemoveBut, 68, DivisionPanel},
    {DivisionPanelChildren::ResetBut, 69, DivisionPanel},
};

const WindowRecipe recipe = editing_recipe<HorizonWindowState>({.module = "win_phor",
                                                                .kind = WindowKind::planningHorizon,
                                                                .title = 450,
                                                                .texts = texts,
                                                                .focus = {Construction::StartTEd, ConstructionPanel},
                                                                .setTexts = set_texts,
                                                                .ownEvent = own_event},
                                                               {is_modified, store, set_callbacks, fill});

}  // namespace

void show_horizon(VgmWidget* window) {
  HorizonWindowState* state = recipe_state<HorizonWindowState>(window);
  if (!state) return;
  show_fields(window, state->work);
  fill_reference_year_combo(window, state->work);
  refresh_strip(window);
}

extern const WindowModule planningHorizonWindow = {.recipe = &recipe, .printForm = make_win_phor_print_page};
