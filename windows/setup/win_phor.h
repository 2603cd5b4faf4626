// The parts of the planning-horizon module ("win_phor") that its files
// share: the window's state, the month strip's side of the window, the
// change list and the printed form.
#pragma once

#include "framework/window_context.h"
#include "model/horizon/horizon_work.h"

struct InputItem;
struct VgmWidget;

// The window's private block: the working copy it edits (hung on the item
// as its workCopy while the window is open) and the strip's edge column of
// the last sideways key.
struct HorizonWindowState : PrivateBlock {
  HorizonWorkRecord work;
  int edgeColumn = 0;
};


// The month strip and the division panel (win_phor_strip.cpp).
void set_division_callbacks(VgmWidget* window);
// The 12-month choice on, the other length's field hidden.
void reset_division_choice(VgmWidget* window);
// After the records were rebuilt: cursor, end mark, redraw, buttons.
void refresh_strip(VgmWidget* window);
void update_division_button_states(VgmWidget* window);
// The strip's column of the first selected cell, 0 when none.
int selected_strip_column(VgmWidget* window);
// The window shows the working copy again: fields, reference year, strip.
void show_horizon(VgmWidget* window);

// The modal list of a refit's changes, for the horizon item being stored.
void show_horizon_change_list(const HorizonWorkRecord& work, InputItem* item, int slot);
