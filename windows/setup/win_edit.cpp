// The small dialogs of the edit commands ("win_edit"): Win2 asks for the
// share that a copy moves to the clipboard, Win3 for the percentage that
// pasted numbers are scaled by and whether a paste fills the table to its
// end, Win4 renames an input item of the outline. Win2 and Win3 keep their
// answers in the slot's edit context, where the clipboard command reads
// them; Win4 stores the item's user name.
#include <cstdio>
#include <string>

#include "framework/entry_refusal.h"
#include "framework/item_edits.h"
#include "framework/item_store.h"
#include "framework/project_view.h"
#include "framework/rtl_edit.h"
#include "framework/text_helpers.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_edit.h"
#include "model/project_slot.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/setup/setup_windows.h"

namespace {

constexpr double wholeValue = 100.0;
// The paste dialog's field as a refusal names it: its label ("Scale pasted
// numbers to") does not read as the subject of a sentence.
constexpr int textPasteScale = 1820;

// The percentage fields remember the last number they took, as they show
// it (with the locale's separators).
struct PercentState : PrivateBlock {
  double lastValid = wholeValue;
};

std::string percent_text(double v) {
  return format_decimal(v, 2, localeSeparators);
}

// A share moves part of the values, 0 to 100 %; a paste scales them by
// any percentage.
EntryRule percent_rule(bool limited) {
  return limited ? percentage_rule(0.0, wholeValue) : percentage_rule(std::nullopt, std::nullopt);
}

// The field's number: the one it shows, or the one typed. A text that is
// no number, or a share outside 0 to 100, is refused with a word and stays
// for correction (it gave way to the last number without one); OK waits
// for the correction.
bool take_percent(VgmWidget* field, bool limited, double* v) {
  auto* state = recipe_state<PercentState>(field);
  const double last = state ? state->lastValid : wholeValue;
  if (Tkit_EditText(field) == percent_text(last)) {
    accept_entry(field);
    *v = last;
    return true;
  }
  const std::string name = limited ? std::string() : text_by_number(textPasteScale, 0);
  if (!take_entry(field, percent_rule(limited), v, name)) return false;
  if (state) state->lastValid = *v;
  Tkit_EditSetText(field, percent_text(*v).c_str());
  return true;
}

// What a store reads: the field's number (a refused entry holds the store).
double settled_percent(VgmWidget* field, bool limited) {
  double v = wholeValue;
  take_percent(field, limited, &v);
  return v;
}

long percent_field_event(VgmWidget* field, int event, bool limited) {
  const int slot = slot_of(field);
  const long result = handle_edit_event(field, event);
  if (event == Ev_FocusGot) set_edit_context(FieldKind::real, 0, 0.0, 2, editAll, slot);
  double v = 0.0;
  if (event == Ev_FocusLost || event == Ev_EditAccepted) take_percent(field, limited, &v);
  if (event == Ev_FocusLost) set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
  return result;
}


// ---- Win2: the share a copy moves --------------------------------------------------------

namespace share {

using namespace layout::win_edit::Win2;

long field_event(VgmWidget* field, int event, void*) { return percent_field_event(field, event, true); }

void set_callbacks(VgmWidget* window) { Res_SetCallback(Vgm_Child(window, PercentTEd), field_event); }

void fill(VgmWidget* window, const WindowRequest&) { Tkit_EditSetText(Vgm_Child(window, PercentTEd), percent_text(wholeValue).c_str()); }

// A number typed and confirmed at once (without leaving the field) is
// checked as leaving the field would check it.
void store(VgmWidget* window, int) {
  slots[slot_of(window)].editContext.changePercent = settled_percent(Vgm_Child(window, PercentTEd), true);
}

constexpr ChildText texts[] = {{PercentTEd, 154}, {PercentStatic, 155}};

const WindowRecipe recipe = {
    .module = "win_edit", .window = "Win2", .kind = WindowKind::sharePercent, .modal = true,
    .texts = texts, .focus = {PercentTEd},
    .makeBlock = new_block<PercentState>, .store = store, .setCallbacks = set_callbacks, .fill = fill,
};

}  // namespace share

// ---- Win3: the percentage of a paste and how far it reaches -----------------------------

namespace paste {

using namespace layout::win_edit::Win3;
using Radio = TargetPanelChildren;

VgmWidget* radio(VgmWidget* window, int which) { return Vgm_Child(Vgm_Child(window, TargetPanel), which); }

long field_event(VgmWidget* field, int event, void*) { return percent_field_event(field, event, false); }

// Either radio button gives the focus back to the field.
long radio_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event == Ev_ButtonPressed) Vgm_SetFocus(Vgm_Child(Vgm_WindowOf(button), PercentTEd));
  return result;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, PercentTEd), field_event);
  Res_SetCallback(radio(window, Radio::ToEndRBut), radio_event);
  Res_SetCallback(radio(window, Radio::BlockRBut), radio_event);
}

void fill(VgmWidget* window, const WindowRequest&) {
  Tkit_ButtonSetChecked(radio(window, Radio::ToEndRBut), 1);
  Tkit_ButtonSetChecked(radio(window, Radio::BlockRBut), 0);
  Tkit_EditSetText(Vgm_Child(window, PercentTEd), percent_text(wholeValue).c_str());
}

void store(VgmWidget* window, int) {
  EditContext& ec = slots[slot_of(window)].editContext;
  ec.pasteOption = Tkit_ButtonChecked(radio(window, Radio::ToEndRBut)) ? 1 : 0;
  ec.pastePercent = settled_percent(Vgm_Child(window, PercentTEd), false);
}

constexpr ChildText texts[] = {{Radio::ToEndRBut, 156, TargetPanel},
                               {Radio::BlockRBut, 157, TargetPanel},
                               {PercentTEd, 158},
                               {PercentStatic, 159}};

// Return pastes from the field and from either choice, as OK does.
const WindowRecipe recipe = {
    .module = "win_edit", .window = "Win3", .kind = WindowKind::pastePercent, .modal = true,
    .texts = texts, .focus = {PercentTEd}, .returnIsOk = true,
    .makeBlock = new_block<PercentState>, .store = store, .setCallbacks = set_callbacks, .fill = fill,
};

}  // namespace paste

// ---- Win4: renaming the outline's current item ------------------------------------------

namespace rename {

using namespace layout::win_edit::Win4;

InputItem* item_of(VgmWidget* window) {
  const WindowContext* ctx = context_of_window(window);
  return ctx ? static_cast<InputItem*>(ctx->object) : nullptr;
}

std::string current_name(const InputItem* item, int slot) {
  const char* name = item_name(item->nameNumber, item->listKind, 0, slot);
  return name ? name : "";
}

long name_event(VgmWidget* field, int event, void* data) {
  const int slot = slot_of(Vgm_WindowOf(field));
  if (event == Ev_Press) return handle_rtl_edit_event(field);
  if (event == Ev_EditAccepted) return Vgm_DefaultHandler(field, event, data);
  const long result = handle_edit_event(field, event);
  if (event == Ev_FocusGot) set_edit_context(FieldKind::text, 0, 0.0, 0, editAllButShare, slot);
  if (event == Ev_FocusLost) set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
  return result;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, NameTEd), name_event);
  make_edit_rtl(Vgm_Child(window, NameTEd));
}

// The context's object is the outline's current item, or none.
void fill(VgmWidget* window, const WindowRequest& request) {
  WindowContext* ctx = context_of_window(window);
  const int slot = slot_of_context(ctx);
  auto* item = request.object_as<InputItem>();
  if (!item && projectViews[slot].currentInputLine) {
    item = static_cast<InputItem*>(Tkit_TreeLineData(projectViews[slot].currentInputLine));
  }
  if (ctx) ctx->object = item;
  Tkit_EditSetText(Vgm_Child(window, NameTEd), item ? current_name(item, slot).c_str() : "");
}

// Whether the typed name differs from the item's; unless only checking,
// the new name is stored and the item's lines show it.
int rename_current_item(VgmWidget* window, int checkOnly) {
  InputItem* item = item_of(window);
  if (!item) return 0;
  const int slot = slot_of(window);
  const std::string typed = Tkit_EditText(Vgm_Child(window, NameTEd));
  const bool differs = typed != current_name(item, slot);
  if (!differs || checkOnly) return differs ? 1 : 0;
  finish_item_store(slot, storeKeepsResults);
  // A name of the template is no entry of the user names: the typed name
  // takes a new entry (the template's number there would name another item,
  // or none, and the item lost its name).
  const int entry = item->listKind == userNamedItem ? item->nameNumber : 0;
  item->nameNumber = store_item_name(entry, typed.c_str(), slot);
  item->listKind = userNamedItem;
  redraw_item_line(item, slot);
  if (item->linkedItem) redraw_item_line(item->linkedItem, slot);
  return 1;
}

int is_modified(VgmWidget* window, int, int* keepResults) {
  *keepResults = 1;
  return rename_current_item(window, 1);
}

void store(VgmWidget* window, int) { rename_current_item(window, 0); }

constexpr ChildText texts[] = {{NameTEd, 146}};

const WindowRecipe recipe = {
    .module = "win_edit", .window = "Win4", .kind = WindowKind::renameItem, .modal = true,
    .title = 145, .texts = texts, .focus = {NameTEd},
    .isModified = is_modified, .store = store, .setCallbacks = set_callbacks, .fill = fill,
};

}  // namespace rename

}  // namespace

extern const WindowModule sharePercentDialog = {.recipe = &share::recipe};
extern const WindowModule pastePercentDialog = {.recipe = &paste::recipe};
extern const WindowModule renameDialog = {.recipe = &rename::recipe};
