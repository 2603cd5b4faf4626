// The sensitivity analysis window (kind 74, command 22) and the switching
// values window (kind 75) it opens; both modal.
#pragma once

#include "framework/window_registry.h"

// Runs the window for the slot; closeReason is idle afterwards. The caller
// refuses beforehand while a window of a listed item is open and runs the
// calculation in mode 4 when the results are not valid.
int open_win_sens(int slot);
// target 1: the internal rate of return (A), 0: the net present value (B).
int open_win_sens_win2(int target, int slot);
// Their modules; the switching values take the target as values[0].
extern const WindowModule sensitivityWindow;
extern const WindowModule switchingWindow;
