// The project window's outline as a user works it: a closed branch is
// opened by a double click on its line, an item's window by a double click
// on its line or by Return on it.
#pragma once

#include <vector>

#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace outline_driver {

inline VgmWidget* outline_of(int slot) { return projectViews[slot].outline; }

// A double click on the text of a line (a press, then a double press).
inline bool double_click_line(VgmWidget* outline, void* line) {
  if (!line) return false;
  Tkit_TreeSetCursor(outline, static_cast<VgmLine*>(line));
  Tkit_TreeShowCursor(outline);
  Vgm_ProcessEvents();
  VgmRect r;
  if (Tkit_TreeLineRect(outline, static_cast<VgmLine*>(line), &r) != 1) return false;
  constexpr int intoTheText = 40;
  Tkit_TreeSimulatePress(outline, r.x + intoTheText, r.y + r.height / 2, 1, 0);
  Tkit_TreeSimulatePress(outline, r.x + intoTheText, r.y + r.height / 2, 1, 1);
  Vgm_ProcessEvents();
  return true;
}

// Opens the closed branches above the item until its line is shown; false
// when a line stays missing.
inline bool show_item(InputItem* item, int slot) {
  std::vector<InputItem*> chain;
  for (InputItem* a = item; a && a->level > 0; a = a->parent) chain.insert(chain.begin(), a);
  VgmWidget* outline = outline_of(slot);
  for (InputItem* a : chain) {
    if (a->outlineLine) continue;
    InputItem* parent = a->parent;
    if (!parent || !parent->outlineLine || !double_click_line(outline, parent->outlineLine)) return false;
    if (!a->outlineLine) return false;
  }
  return item->outlineLine != nullptr;
}

// Return on the item's line.
inline bool press_return_on(InputItem* item, int slot) {
  if (!show_item(item, slot)) return false;
  VgmWidget* outline = outline_of(slot);
  Tkit_TreeSetCursor(outline, static_cast<VgmLine*>(item->outlineLine));
  Tkit_TreeShowCursor(outline);
  Vgm_ProcessEvents();
  VgmRect r;
  if (Tkit_TreeLineRect(outline, static_cast<VgmLine*>(item->outlineLine), &r) != 1) return false;
  // A single press on the text makes the line the current one.
  Tkit_TreeSimulatePress(outline, r.x + 40, r.y + r.height / 2, 1, 0);
  press_key(outline, keys::Return, 0, "\r");
  Vgm_ProcessEvents();
  return true;
}

// A double click on the item's line.
inline bool double_click_item(InputItem* item, int slot) {
  return show_item(item, slot) && double_click_line(outline_of(slot), item->outlineLine);
}

}  // namespace outline_driver
