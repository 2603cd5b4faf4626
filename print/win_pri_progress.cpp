// The print progress box "Win3" of "win_pri": the modal window in which a
// print run happens; its Cancel stops the run.
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_pri.h"
#include "model/text/texts.h"
#include "print/print_run.h"
#include "print/print_state.h"
#include "print/win_pri.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_pri::Win3;

constexpr int progressTimer = 0;
constexpr int progressDelay = 250;

// The block the recipe makes for the box. The braces start its pointers at null and its slot at 0
// until fill sets them.
struct ProgressState : PrivateBlock {
  PrintProgressBox box{};
};

PrintProgressBox* box_record(VgmWidget* box) {
  ProgressState* state = recipe_block<ProgressState>(box);
  return state ? &state->box : nullptr;
}

long cancel_pressed(VgmWidget* button, int, void*) { return cancel_print_progress(Vgm_WindowOf(button)); }

// The print run happens inside this callback, which returns after it. The timer is stopped first,
// so that a tick during the run cannot start a second one.
long progress_timer(VgmWidget* box, int, void*) {
  // The run starts once.
  Vgm_KillTimer(box, progressTimer);
  PrintProgressBox* record = box_record(box);
  if (record->only)
    run_print_entry(record->owner, record->slot, record->only);
  else
    run_print_list(record->owner, record->slot);
  // After Cancel, cancel_print_progress has already ended the box with 0; ending it here as well
  // would report a finished run.
  if (!printRun.cancelled) Vgm_EndModal(box, 1);
  return 1;
}

void set_callbacks(VgmWidget* box) {
  Vgm_SetEventHandler(Vgm_Child(box, CancelBut), Ev_ButtonPressed, cancel_pressed);
  Vgm_SetEventHandler(box, Ev_Timer, progress_timer);
}

// What the box prints: for the window that gave the command, the print
// list or the one entry given.
struct ProgressOpening {
  VgmWidget* owner;
  PrintListEntry* only;
};

// object: the ProgressOpening.
void fill(VgmWidget* box, const WindowRequest& request) {
  const auto* opening = request.object_as<const ProgressOpening>();
  PrintProgressBox* record = box_record(box);
  record->textArea = Vgm_Child(box, TArea1);
  record->titleField = Vgm_Child(box, STEd1);
  record->pageField = Vgm_Child(box, STEd2);
  record->cancelButton = Vgm_Child(box, CancelBut);
  record->owner = opening->owner;
  record->only = opening->only;
  record->slot = slot_of(box);
  printRun.progressTitleField = record->titleField;
  printRun.progressPageField = record->pageField;
  printRun.progressBox = box;
  Vgm_SetTimer(box, progressTimer, progressDelay);
}

void set_texts(VgmWidget* box) { Tkit_EditSetText(Vgm_Child(box, TArea1), text_by_number(983, 0)); }

// The timer is stopped here too, for a box closed before its first tick. The pointers in printRun
// are cleared because their widgets go with the box; the result code passes through unchanged.
int finish(VgmWidget* box, int code) {
  Vgm_KillTimer(box, progressTimer);
  printRun.progressTitleField = nullptr;
  printRun.progressPageField = nullptr;
  printRun.progressBox = nullptr;
  return code;
}

constexpr ChildText texts[] = {{CancelBut, 66}};

const WindowRecipe recipe = {
    .module = "win_pri",
    .window = "Win3",
    .kind = WindowKind::printProgress,
    .modal = true,
    .title = 982,
    .texts = texts,
    .cancelButton = noButton,  // its own: it stops the printing
    .makeBlock = new_block<ProgressState>,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .setTexts = set_texts,
    .finish = finish,
};

// Opened as a module the box has no single entry, so it prints the slot's print list.
int open_print_progress(const WindowRequest& request) { return open_win_pri_win3(request.from, request.slot); }

}  // namespace

// The flags are set before the waiting events are processed, so a handler run there already sees
// the cancel. The print job is aborted just when a range has started and the output is a printer.
// The result 0 tells the caller of the box that it was cancelled.
long cancel_print_progress(VgmWidget* box) {
  printRun.abort = true;
  printRun.cancelled = true;
  if (printRun.rangeStarted && printRun.printer) Vgm_PrintAbort(printRun.printJob);
  Vgm_ProcessEvents();
  Vgm_EndModal(box, 0);
  return 1;
}

// The opening lives on this stack frame. That is enough, as the box is modal and fill copies both
// pointers out of it.
int open_win_pri_win3(VgmWidget* owner, int slot, PrintListEntry* only) {
  ProgressOpening opening{owner, only};
  return run_recipe_dialog(recipe, &opening, slot);
}

extern const WindowModule printProgressBox = {.open = open_print_progress, .recipe = &recipe};
