// The warnings list: the modal window that lists the warnings the last
// calculation of a project raised, one text per raised warning.
#pragma once

#include "framework/window_registry.h"

// The warnings of the slot's last calculation that are raised (0 to 20).
int count_calc_warnings(int slot);
// Lists the raised warnings (count from count_calc_warnings, above 0).
void open_win_cal_win2(int slot, int count);

// The module of the warnings list (kind 82): opens only when the last
// calculation raised warnings.
extern const WindowModule warningsList;
