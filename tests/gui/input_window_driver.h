// Drives an input window's grid and input line as a user does: the steps
// the window tests of the sales, derived-programme, product-parameter and
// working-capital windows share.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "framework/window_kinds.h"
#include "framework/window_registry.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace input_window_driver {

// Selects the block of cells, its first cell the cursor and focus cell, the
// grid with the focus.
inline void select_cells(VgmWidget* grid, int c0, int r0, int c1, int r1) {
  Tkit_ListDeselectAll(grid);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      Tkit_ListSetCursor(grid, c, r);
      Tkit_ListSelectCursor(grid);
    }
  }
  Tkit_ListSetCursor(grid, c0, r0);
  Tkit_ListSetFocusCell(grid);
  Vgm_SetFocus(grid);
  Res_SendEvent(grid, Ev_FocusCellMoved);
}

// Types the text into the window's input line and leaves it.
inline void type_in_line(VgmWidget* window, const std::string& text) {
  VgmWidget* line = Vgm_ChildByName(window, "InputTEd");
  Res_SendEvent(line, Ev_FocusGot);
  Tkit_EditSetText(line, text.c_str());
  Res_SendEvent(line, Ev_FocusLost);
}

// What the window's module copies of its selection (mode as the command).
inline std::string copied(VgmWidget* window, WindowKind kind, int mode) {
  const WindowModule* module = registered_window(kind);
  const long n = module->measureSelection(window);
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1, '\0');
  module->copySelection(window, buffer.data(), mode);
  return buffer.data();
}

inline void paste(VgmWidget* window, WindowKind kind, const char* text) {
  registered_window(kind)->pasteSelection(window, text);
}

inline void press_ok(VgmWidget* window) {
  Tkit_ButtonPress(Vgm_ChildByName(window, "OkBut"));
  Vgm_ProcessEvents();
}

}  // namespace input_window_driver
