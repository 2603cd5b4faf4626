// The windows of module "win_pri" that printing owns: the print progress
// box "Win3", in which a print run happens, and the logo set-up dialog
// "Win4".
#pragma once

#include <string>

#include "framework/window_registry.h"

struct PrintListEntry;
struct VgmWidget;
struct VgmRect;

// What the progress box keeps while it runs.
struct PrintProgressBox {
  VgmWidget* textArea;
  VgmWidget* titleField;
  VgmWidget* pageField;
  VgmWidget* cancelButton;
  VgmWidget* owner;
  int slot;
  PrintListEntry* only;  // the one entry to print; null: the print list
};

// Runs the box modally for the window that gave the command; its timer
// starts the print run of the slot's print list, or of the one entry given.
// Returns the box's modal result (1 the run ended, 0 Cancel, -1 closed by
// the system or missing).
int open_win_pri_win3(VgmWidget* owner, int slot, PrintListEntry* only = nullptr);
long cancel_print_progress(VgmWidget* box);

// The logo set-up dialog is logoDialog (below).
// Where a preview of a w x h picture goes inside the box of 320 x 280 at
// (20, 50); false for a picture without width or height.
bool fit_logo_preview(int width, int height, VgmRect* place);

// Their modules: the progress box prints for the request's window (from).
extern const WindowModule printProgressBox;
extern const WindowModule logoDialog;
