// A project calculated as a user calculates it in the running program:
// Calculate chosen from the project window's menu, Start clicked in the
// calculation window, OK in a list of warnings. Results are valid because
// the program's own run made them so, never because a test said so.
#pragma once

#include <gtest/gtest.h>

#include "framework/commands.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace calculation_driver {

// In each dialog the calculation runs: Start in the calculation window,
// OK in the list of warnings that may follow it.
inline void press_start(VgmWidget* dialog) {
  if (VgmWidget* start = Vgm_ChildByName(dialog, "StartBut")) {
    user::click(start);
  } else if (Vgm_ChildByName(dialog, "OkBut")) {
    user::ok(dialog);
  }
}

// Calculate chosen from the project window's menu and run to its end;
// false (and a test failure) when the menu dims it.
inline bool calculate(VgmWidget* projectWindow) {
  Vgm_SetModalHook(press_start);
  const bool chosen = user::choose_command(projectWindow, commandCalculate);
  Vgm_SetModalHook(nullptr);
  Vgm_ProcessEvents();
  return chosen;
}

}  // namespace calculation_driver
