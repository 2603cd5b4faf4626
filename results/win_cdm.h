// The project comparison window (kind 85): the chosen loaded projects side
// by side per indicator, ranked, with a chart of one indicator; modal.
#pragma once

#include "framework/window_registry.h"

struct VgmWidget;

// Runs the window for the slot (command 1175); closeReason is idle after.
int open_win_cdm(int slot);
// The clipboard hooks of kind 85 (no paste).
long measure_win_cdm_selection(VgmWidget* window);
void copy_win_cdm_selection(VgmWidget* window, char* buffer, int mode);
// Its module, with the clipboard hooks.
extern const WindowModule comparisonWindow;
