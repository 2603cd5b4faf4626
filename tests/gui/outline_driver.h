// The project window's outline as a user works it: a closed branch is
// opened by a double click on its line, an item's window by a double click
// on its line or by a click on it and Return.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace outline_driver {

inline VgmWidget* outline_of(int slot) { return projectViews[slot].outline; }

// A double click on the text of a line.
inline bool double_click_line(VgmWidget* outline, void* line) {
  if (!line) return false;
  user::double_click_line(outline, static_cast<VgmLine*>(line));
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

// The icon at the end of a branch's line clicked until the branch is open:
// the left button opens one level, the right button every level below; an
// open branch to be opened whole is closed by a click first. What the icon
// shows is read from the line's item or node (open: 1).
template <class Node, class Shows>
bool open_by_icon(VgmWidget* outline, Node* node, bool whole, Shows shows) {
  auto* line = static_cast<VgmLine*>(node->outlineLine);
  if (!line) return false;
  if (whole && shows(node) == 1) user::click_line(outline, line, user::OnLine::endIcon);
  if (shows(node) == 0) {
    if (whole) {
      user::right_click_line(outline, line, user::OnLine::endIcon);
    } else {
      user::click_line(outline, line, user::OnLine::endIcon);
    }
  }
  return shows(node) == 1;
}

// The item's branch opened (whole: every level below), the branches above
// it first; false when it stays closed.
inline bool open_branch(InputItem* item, int slot, bool whole) {
  return show_item(item, slot) &&
         open_by_icon(outline_of(slot), item, whole, [](const InputItem* i) { return static_cast<int>(i->stateIcon); });
}

inline bool open_result_branch(ResultNode* node, int slot, bool whole);

// In a results view: the closed branches above the node opened one level
// each by a click on their view icons until its line is shown.
inline bool show_node(ResultNode* node, int slot) {
  std::vector<ResultNode*> chain;
  for (ResultNode* a = node; a && a->level > 0; a = a->parent) chain.insert(chain.begin(), a);
  for (ResultNode* a : chain) {
    if (a->outlineLine) continue;
    if (!a->parent || !open_result_branch(a->parent, slot, false) || !a->outlineLine) return false;
  }
  return node->outlineLine != nullptr;
}

// The result node's branch opened (whole: every level below), the branches
// above it first.
inline bool open_result_branch(ResultNode* node, int slot, bool whole) {
  return show_node(node, slot) &&
         open_by_icon(outline_of(slot), node, whole, [](const ResultNode* n) { return static_cast<int>(n->nodeKind); });
}

// A click on the text of the item's line, its branch opened first: the
// line becomes the current one and the outline, in the project window in
// front, takes the keys.
inline bool click_item(InputItem* item, int slot) {
  if (!show_item(item, slot)) return false;
  VgmWidget* outline = outline_of(slot);
  user::click_line(outline, static_cast<VgmLine*>(item->outlineLine));
  return user::focused() == outline;
}

// The items of the menu a right click on the item's line pops up (its
// branch opened first), closed again unchosen.
inline std::vector<user::MenuEntry> item_menu(InputItem* item, int slot) {
  if (!show_item(item, slot)) return {};
  return user::line_menu(outline_of(slot), static_cast<VgmLine*>(item->outlineLine));
}

// The command chosen from the menu of a right click on the item's line;
// false (and a test failure) when the menu lacks it or dims it.
inline bool choose_from_item_menu(InputItem* item, int slot, int command) {
  return show_item(item, slot) &&
         user::choose_from_line_menu(outline_of(slot), static_cast<VgmLine*>(item->outlineLine), command);
}

// A click on the text of the outline's current line, scrolled into view as
// the scroll bar does: the outline, in its window in front, takes the keys
// and the line stays the current one.
inline bool click_current_line(VgmWidget* outline) {
  auto* line = Tkit_TreeCursor(outline);
  if (!line) return false;
  user::click_line(outline, line);
  return user::focused() == outline && Tkit_TreeCursor(outline) == line;
}

// A key pressed in the outline: a click on its current line first when
// the keys go elsewhere.
inline void press_in(VgmWidget* outline, int key, int modifiers = 0) {
  if (user::focused() != outline) {
    EXPECT_TRUE(click_current_line(outline)) << "the outline does not take the keys";
  }
  user::press(key, modifiers);
  Vgm_ProcessEvents();
}

// A click on the item's line and Return.
inline bool press_return_on(InputItem* item, int slot) {
  if (!click_item(item, slot)) return false;
  user::press(keys::Return);
  Vgm_ProcessEvents();
  return true;
}

// A double click on the item's line.
inline bool double_click_item(InputItem* item, int slot) {
  return show_item(item, slot) && double_click_line(outline_of(slot), item->outlineLine);
}

}  // namespace outline_driver
