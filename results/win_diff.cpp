/*
 * Runs two modal dialogs through the shared recipe runner: one picks the project a result node is
 * compared with, the other is a plain notice. For the first, the fill step builds the choice and
 * loads the combo, the combo's event handler records the entry picked, and the store step hands
 * node and choice to store_diff_choice. These steps share one state block held in the window's
 * context.
 */
#include "results/win_diff.h"

#include <cstdio>
#include <memory>
#include <string>

#include "framework/close_protocol.h"
#include "framework/dialog_placement.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "layouts/win_diff.h"
#include "layouts/win_pes.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/result_node.h"
#include "results/diff_choice.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_diff::Win1;

struct DiffChoiceState : PrivateBlock {
  ResultNode* node = nullptr;
  DiffChoice choice;
};

// Gives null when the window has no context or its private data is of another type, since the
// dynamic_cast checks the block's real type.
DiffChoiceState* state_of(VgmWidget* widget) {
  WindowContext* ctx = context_of_window(Vgm_WindowOf(widget));
  return ctx ? dynamic_cast<DiffChoiceState*>(ctx->privateData.get()) : nullptr;
}

long diff_event(VgmWidget* combo, int event, void* data) {
  DiffChoiceState* s = state_of(combo);
  if (!s || event != Ev_ComboChosen) return Vgm_DefaultHandler(combo, event, data);
  long result = Vgm_DefaultHandler(combo, event, data);
  // Read after the default handler has dealt with the event. This is an entry position in the
  // combo, not a slot number.
  s->choice.chosenEntry = Tkit_ComboSelected(combo);
  return result;
}

void set_diff_callbacks(VgmWidget* window) { Res_SetCallback(Vgm_Child(window, Diff_CBox), diff_event); }

void fill_diff(VgmWidget* window, void* object) {
  auto* node = static_cast<ResultNode*>(object);
  DiffChoiceState* s = state_of(window);
  const int slot = slot_of_context(context_of_window(window));
  // Kept because the store step receives the window but not the object the dialog was opened for.
  s->node = node;
  Vgm_SetWindowTitle(window, text_by_number(1107, 0));
  VgmWidget* base = Vgm_Child(window, BaseTed);
  set_widget_text(base, 1108, 0);
  Tkit_EditSetText(base, project_text(slot).c_str());
  Tkit_StaticSetText(Vgm_Child(window, DiffTArea), text_by_number(1109, 0));
  s->choice = make_diff_choice(node, slot);
  VgmWidget* combo = Vgm_Child(window, Diff_CBox);
  // This entry comes first with the value -1, so offered projects start at position 1: with
  // offered = {2, 5}, entry 1 stands for slot 2 and entry 2 for slot 5. Changing the order shifts
  // what initialEntry and chosenEntry refer to.
  Tkit_ComboAddItem(combo, text_by_number(1110, 0), -1);
  for (int other : s->choice.offered) Tkit_ComboAddItem(combo, project_text(other).c_str(), other);
  Tkit_ComboSelect(combo, s->choice.initialEntry);
  Vgm_SetFocus(combo);
}

// OK stores the choice as it stands; Cancel asks only when it changed.
int diff_modified(VgmWidget* window, int beforeStoring, int* keepResults) {
  *keepResults = 0;
  const DiffChoiceState* s = state_of(window);
  // Compares positions, so picking another entry and then returning to the first one counts as
  // unchanged.
  return s && (beforeStoring || s->choice.chosenEntry != s->choice.initialEntry);
}

void store_diff(VgmWidget* window, int) {
  DiffChoiceState* s = state_of(window);
  store_diff_choice(s->node, s->choice, s->choice.chosenEntry);
}

WindowRecipe diffRecipe = {.module = "win_diff",
                           .window = "Win1",
                           .kind = WindowKind::comparisonProject,
                           .modal = true,
                           .editsItem = false,
                           .showBeforeFill = true,
                           .okButton = OK_But,
                           .cancelButton = Cancel_But,
                           .makeBlock = new_block<DiffChoiceState>,
                           .isModified = diff_modified,
                           .store = store_diff,
                           .setCallbacks = set_diff_callbacks,
                           .fill = fill_diff};

}  // namespace

std::string project_text(int slot) {
  // The template's name is found by offset from text 338: templateIndex 2 gives text 340. The slot
  // indexes the array directly, so it must be a valid one.
  return slots[slot].fileName + " (" + text_by_number(338 + slots[slot].data.image.templateIndex, 0) + ")";
}

int open_win_diff(ResultNode* node, int slot) {
  // Without a node no dialog opens, and the caller gets the same 0 as for a dialog that was not
  // confirmed.
  if (!node) return 0;
  return run_recipe_dialog(diffRecipe, node, slot) == dialogConfirmed ? 1 : 0;
}

namespace {

WindowRecipe notesRecipe = {.module = "win_pes",
                            .window = "Win2",
                            .kind = WindowKind::singleNotice,
                            .modal = true,
                            .editsItem = false,
                            .title = 1142,
                            .okButton = layout::win_pes::Win2::OkBut};

}  // namespace

int open_win_pes_win2(int slot) {
  run_recipe_dialog(notesRecipe, nullptr, slot);
  return 0;
}

namespace {

int open_comparison_project(const WindowRequest& request) {
  // The cast is unchecked: request.object must be a ResultNode or null.
  return open_win_diff(static_cast<ResultNode*>(request.object), request.slot);
}
int open_single_notice(const WindowRequest& request) { return open_win_pes_win2(request.slot); }

}  // namespace

// A const at namespace scope has internal linkage by default; extern makes it visible to other
// source files.
extern const WindowModule comparisonProjectDialog = {.open = open_comparison_project};
extern const WindowModule singleNoticeBox = {.open = open_single_notice};
