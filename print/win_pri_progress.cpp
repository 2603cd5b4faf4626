// The print progress box "Win3" of "win_pri": the modal window in which a
// print run happens; its Cancel stops the run.
#include "framework/dialog_placement.h"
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

constexpr int progressTimer = 0;
constexpr int progressDelay = 250;

PrintProgressBox* box_record(VgmWidget* box) { return static_cast<PrintProgressBox*>(Vgm_WindowRecord(box)); }

long cancel_pressed(VgmWidget* button, int, void*) { return cancel_print_progress(Vgm_WindowOf(button)); }

long progress_timer(VgmWidget* box, int, void*) {
  // The run starts once.
  Vgm_KillTimer(box, progressTimer);
  PrintProgressBox* record = box_record(box);
  if (record->only)
    run_print_entry(record->owner, record->slot, record->only);
  else
    run_print_list(record->owner, record->slot);
  if (!printRun.cancelled) Vgm_EndModal(box, 1);
  return 1;
}

}  // namespace

long cancel_print_progress(VgmWidget* box) {
  printRun.abort = true;
  printRun.cancelled = true;
  if (printRun.rangeStarted && printRun.printer) Vgm_PrintAbort(printRun.printJob);
  Vgm_ProcessEvents();
  Vgm_EndModal(box, 0);
  return 1;
}

int open_win_pri_win3(VgmWidget* owner, int slot, PrintListEntry* only) {
  VgmWidget* box = Vgm_LoadWindowEx("win_pri", "Win3", sizeof(PrintProgressBox));
  if (!box) return 0;
  PrintProgressBox* record = box_record(box);
  record->textArea = Vgm_ChildByName(box, "TArea1");
  record->titleField = Vgm_ChildByName(box, "STEd1");
  record->pageField = Vgm_ChildByName(box, "STEd2");
  record->cancelButton = Vgm_ChildByName(box, "CancelBut");
  if (record->cancelButton) Vgm_SetEventHandler(record->cancelButton, Ev_ButtonPressed, cancel_pressed);
  Vgm_SetEventHandler(box, Ev_Timer, progress_timer);
  record->owner = owner;
  record->slot = slot;
  record->only = only;
  printRun.progressTitleField = record->titleField;
  printRun.progressPageField = record->pageField;
  printRun.progressBox = box;

  Vgm_ShowWindow(box);
  Vgm_SetWindowTitle(box, text_by_number(982, 0));
  if (record->textArea) Tkit_EditSetText(record->textArea, text_by_number(983, 0));
  if (record->cancelButton) Tkit_ButtonSetLabel(record->cancelButton, text_by_number(66, 0));
  Vgm_SetTimer(box, progressTimer, progressDelay);
  centre_dialog(box);
  int result = Vgm_RunModal(box);
  Vgm_KillTimer(box, progressTimer);
  Vgm_CloseWindow(box);
  printRun.progressTitleField = nullptr;
  printRun.progressPageField = nullptr;
  printRun.progressBox = nullptr;
  return result;
}
