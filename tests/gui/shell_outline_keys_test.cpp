// The project window's outline worked with the keyboard alone, from the
// root line that a project opens on: the arrows go from line to line as
// the outline shows them, Home and End to its first and last line, the
// pages by a page, Space acts as Return, and View > Next item moves the
// line on to the next item, in the input view and in the results view.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "startup_fixture.h"
#include "support/tables_tool.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

int answer_nothing(int, const char*) { return 0; }

class OutlineKeys : public StartupTest {
 protected:
  int slot = -1;
  VgmWidget* window = nullptr;
  VgmWidget* outline = nullptr;

  // Runs the program with the example project open, as File > Open leaves
  // it: the root line current.
  void run(const std::function<void()>& steps) {
    runWithSteps([&] {
      MessageBoxHooks hooks{};
      hooks.showErrorBox = answer_nothing;
      hooks.showNoticeBox = answer_nothing;
      set_message_box_hooks(hooks);
      slot = open_project_file((tables_tool::data_folder() + "/example_loans_project.Q30").c_str(), 0);
      ASSERT_GE(slot, 0);
      window = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
      outline = static_cast<VgmWidget*>(projectViews[slot].outline);
      Vgm_ProcessEvents();
      ASSERT_EQ(current(), root());
      steps();
    });
  }
  VgmLine* root() const { return static_cast<VgmLine*>(projectViews[slot].outlineRoot); }
  VgmLine* current() const { return static_cast<VgmLine*>(Vgm_UserData(outline)); }
  VgmLine* child(VgmLine* parent, int i) const { return Tkit_TreeChildLine(outline, parent, i); }
  VgmLine* last_child(VgmLine* parent) const { return child(parent, Tkit_TreeChildCount(outline, parent) - 1); }
  // The line of the first top-level item with a branch below it.
  VgmLine* first_branch() const {
    for (int i = 0; i < Tkit_TreeChildCount(outline, root()); ++i) {
      const auto* item = static_cast<const InputItem*>(Tkit_TreeLineData(child(root(), i)));
      if (item->firstChild) return child(root(), i);
    }
    return nullptr;
  }
  // The line comes to the cursor by keys: Home, then Down until it is there.
  void go_to(VgmLine* line) {
    outline_driver::press_in(outline, keys::Home);
    for (int guard = 0; current() != line && guard < 200; ++guard) outline_driver::press_in(outline, keys::Down);
    ASSERT_EQ(current(), line);
  }
  std::string name_of(VgmLine* line) const { return line ? Tkit_TreeLineText(line) : "(none)"; }
};

struct KeyCase {
  const char* name;
  std::function<VgmLine*()> from;
  int key;
  int modifiers;
  std::function<VgmLine*()> to;
};

TEST_F(OutlineKeys, ArrowsHomeEndAndPagesGoFromLineToLineAsShown) {
  run([&] {
    VgmLine* branch = first_branch();
    ASSERT_NE(branch, nullptr);
    VgmLine* first = child(root(), 0);
    VgmLine* last = last_child(root());
    ASSERT_NE(first, branch);
    // The example's top-level lines fit one page of the outline.
    VgmRect visible, lastRect;
    Tkit_TreeVisibleRect(outline, &visible);
    ASSERT_EQ(Tkit_TreeLineRect(outline, last, &lastRect), 1);
    ASSERT_LE(lastRect.y + lastRect.height, visible.y + visible.height);
    auto at = [](VgmLine* line) { return [line] { return line; }; };
    const KeyCase closed[] = {
        {"Down from the root", at(root()), keys::Down, 0, at(first)},
        {"Up from the root", at(root()), keys::Up, 0, at(root())},
        {"Up from the first item", at(first), keys::Up, 0, at(root())},
        {"End", at(root()), keys::End, 0, at(last)},
        {"Home", at(last), keys::Home, 0, at(root())},
        {"Page Down on a short outline", at(root()), keys::PageDown, 0, at(last)},
        {"Page Up on a short outline", at(last), keys::PageUp, 0, at(root())},
        {"Down past a closed branch", at(branch), keys::Down, 0, [&] { return Tkit_TreeShownLine(outline, branch, 1); }},
        {"Down on the last line", at(last), keys::Down, 0, at(last)},
        {"Ctrl+Down to the next sibling", at(first), keys::Down, keys::Control, at(child(root(), 1))},
        {"Ctrl+End to the last sibling", at(first), keys::End, keys::Control, at(last)},
        {"Ctrl+Home to the first sibling", at(last), keys::Home, keys::Control, at(first)},
        {"Left to the parent", at(last), keys::Left, 0, at(root())},
    };
    for (const KeyCase& c : closed) {
      go_to(c.from());
      outline_driver::press_in(outline, c.key, c.modifiers);
      EXPECT_EQ(name_of(current()), name_of(c.to())) << c.name;
      EXPECT_EQ(current(), c.to()) << c.name;
    }
    // Space opens a closed branch as Return does; the arrows then go into it
    // and out of it.
    go_to(branch);
    outline_driver::press_in(outline, keys::Space);
    ASSERT_GT(Tkit_TreeChildCount(outline, branch), 0) << "Space does not open the branch";
    EXPECT_EQ(current(), branch);
    VgmLine* inside = child(branch, 0);
    VgmLine* lastInside = last_child(branch);
    VgmLine* after = Tkit_TreeShownLine(outline, lastInside, 1);
    const KeyCase open[] = {
        {"Down into an open branch", at(branch), keys::Down, 0, at(inside)},
        {"Up out of a branch", at(inside), keys::Up, 0, at(branch)},
        {"Down out of a branch", at(lastInside), keys::Down, 0, at(after)},
        {"Up into the branch above", at(after), keys::Up, 0, at(lastInside)},
        {"Ctrl+Down over an open branch", at(branch), keys::Down, keys::Control, at(after)},
        {"Ctrl+Up on a first child", at(inside), keys::Up, keys::Control, at(inside)},
    };
    for (const KeyCase& c : open) {
      go_to(c.from());
      outline_driver::press_in(outline, c.key, c.modifiers);
      EXPECT_EQ(name_of(current()), name_of(c.to())) << c.name;
    }
    // The line made current by a key is the slot's current item.
    go_to(inside);
    EXPECT_EQ(slots[slot].currentInputItem, Tkit_TreeLineData(inside));
  });
}

TEST_F(OutlineKeys, PagesMoveByTheLinesTheOutlineShows) {
  run([&] {
    // Every branch open (the root closed and opened with its whole branch):
    // more lines than a page.
    outline_driver::press_in(outline, keys::Space, keys::Control);
    outline_driver::press_in(outline, keys::Space, keys::Control);
    Vgm_ProcessEvents();
    VgmRect visible;
    Tkit_TreeVisibleRect(outline, &visible);
    const int page = visible.height / Tkit_TreeRowHeight(outline) - 1;
    ASSERT_GT(Tkit_TreeLineCount(outline), page + 2) << "the whole branch does not fill a page";
    outline_driver::press_in(outline, keys::PageDown);
    EXPECT_EQ(current(), Tkit_TreeShownLine(outline, root(), page));
    outline_driver::press_in(outline, keys::PageUp);
    EXPECT_EQ(current(), root());
    outline_driver::press_in(outline, keys::End);
    EXPECT_EQ(current(), Tkit_TreeLastShownLine(outline));
    EXPECT_EQ(Tkit_TreeChildCount(outline, current()), 0);
    render_test_picture(Vgm_MainWindow(), "outline-keys-end");
  });
}

TEST_F(OutlineKeys, TheResultsOutlineIsLeftFromItsRootByKeys) {
  run([&] {
    user::choose_command(window, commandViewResults);
    Vgm_ProcessEvents();
    ASSERT_EQ(slots[slot].viewMode, 4);
    ASSERT_EQ(current(), root());
    outline_driver::press_in(outline, keys::Down);
    VgmLine* group = child(root(), 0);
    EXPECT_EQ(current(), group);
    EXPECT_EQ(slots[slot].currentResultNode, Tkit_TreeLineData(group));
    outline_driver::press_in(outline, keys::Up);
    EXPECT_EQ(current(), root());
    outline_driver::press_in(outline, keys::End);
    EXPECT_EQ(current(), Tkit_TreeLastShownLine(outline));
    render_test_picture(Vgm_MainWindow(), "outline-keys-results");
  });
}

template <class Node>
Node* first_leaf(Node* node) {
  while (node && node->firstChild) node = node->firstChild;
  return node;
}

TEST_F(OutlineKeys, NextAndPreviousItemMoveTheLineInTheProjectWindow) {
  run([&] {
    InputItem* root_item = slots[slot].data.inputRoot;
    InputItem* last = root_item;
    while (last->firstChild) {
      last = last->firstChild;
      while (last->nextSibling) last = last->nextSibling;
    }
    ASSERT_NE(last->parent, root_item) << "the example's last item is in a branch";
    ASSERT_EQ(last->outlineLine, nullptr);
    // The tool bar's arrows can be used in the project window.
    VgmWidget* bar = Vgm_ChildByName(Vgm_MainWindow(), "TBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Tkit_ToolBarIsEnabled(bar, commandNextItem), 1);
    EXPECT_EQ(Tkit_ToolBarIsEnabled(bar, commandPreviousItem), 1);
    // From the root, Previous item goes to the last item, its branch opened.
    user::choose_command(window, commandPreviousItem);
    ASSERT_NE(last->outlineLine, nullptr);
    EXPECT_EQ(current(), last->outlineLine);
    EXPECT_EQ(slots[slot].currentInputItem, last);
    // Next item goes round to the first.
    user::choose_command(window, commandNextItem);
    EXPECT_EQ(current(), root_item->firstChild->outlineLine);
    user::choose_command(window, commandNextItem);
    EXPECT_EQ(slots[slot].currentInputItem, first_leaf(root_item->firstChild->nextSibling));
    // In the results view it goes from table to table.
    user::choose_command(window, commandViewResults);
    Vgm_ProcessEvents();
    ASSERT_EQ(current(), root());
    EXPECT_TRUE(user::click_tool(bar, commandNextItem));
    ResultNode* table = slots[slot].currentResultNode;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->firstChild, nullptr);
    EXPECT_EQ(table->nodeState, 5);
    EXPECT_EQ(current(), table->outlineLine);
    render_test_picture(Vgm_MainWindow(), "outline-keys-next-table");
  });
}

}  // namespace
