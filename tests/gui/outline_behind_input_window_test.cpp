// A double click on the project window's outline while an input window
// stands in front of it: the click brings the project window forward and
// acts on the line under the pointer, not on one the activation made
// current or scrolled there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "startup_fixture.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

constexpr int projectWidth = 360;
constexpr int projectHeight = 260;
constexpr int inputWidth = 300;
constexpr int inputHeight = 200;

std::vector<int> shown;
int say_nothing(int n, const char*) {
  shown.push_back(n);
  return 0;
}

// The first item of the kind below the item, depth first.
InputItem* first_of_kind(InputItem* item, int kind) {
  for (InputItem* p = item; p; p = p->nextSibling) {
    if (p->kind == kind && !p->firstChild) return p;
    if (InputItem* below = first_of_kind(p->firstChild, kind)) return below;
  }
  return nullptr;
}

class OutlineBehindInputWindow : public StartupTest {};

TEST_F(OutlineBehindInputWindow, ADoubleClickActsOnTheLineUnderThePointer) {
  runWithSteps([&] {
    MessageBoxHooks hooks{};
    hooks.showErrorBox = say_nothing;
    hooks.showNoticeBox = say_nothing;
    set_message_box_hooks(hooks);
    const int slot = open_project_file((std::string(VARNOK_SOURCE_DIR) + "/examples/fish_cannery.Q30").c_str(), 0);
    ASSERT_GE(slot, 0);
    InputItem* root = slots[slot].data.inputRoot;
    ASSERT_TRUE(outline_driver::open_branch(root, slot, true));
    // The project window low enough that its outline shows a part of its lines.
    user::resize(static_cast<VgmWidget*>(projectViews[slot].projectWindow), projectWidth, projectHeight);
    InputItem* investment = first_of_kind(root, kindInvestment);
    InputItem* workingCapital = first_of_kind(root, kindWorkingCapital);
    ASSERT_NE(investment, nullptr);
    ASSERT_NE(workingCapital, nullptr);
    ASSERT_NE(investment, workingCapital);
    // An investment item's window (one that lets the working capital open)
    // opened from the outline stands in front.
    shown.clear();
    ASSERT_TRUE(outline_driver::press_return_on(investment, slot));
    auto* investmentWindow = static_cast<VgmWidget*>(investment->window);
    ASSERT_NE(investmentWindow, nullptr);
    ASSERT_EQ(Tkit_MdiActiveWindow(), investmentWindow) << "the input window is not in front";
    // Made small, it leaves the outline's lines free to be clicked.
    user::resize(investmentWindow, inputWidth, inputHeight);
    VgmWidget* outline = outline_driver::outline_of(slot);
    ASSERT_NE(workingCapital->outlineLine, nullptr);
    // The working capital's line scrolled into view as the user does, with
    // the pointer on it: the current line, the investment's, goes out of
    // view above, where bringing the outline forward could scroll it back.
    user::point_at_line(outline, static_cast<VgmLine*>(workingCapital->outlineLine));
    VgmRect visible{}, current{};
    Tkit_TreeVisibleRect(outline, &visible);
    ASSERT_EQ(Tkit_TreeLineRect(outline, static_cast<VgmLine*>(investment->outlineLine), &current), 1);
    ASSERT_LT(current.y + current.height, visible.y) << "the current line is still shown";
    ASSERT_TRUE(outline_driver::double_click_line(outline, workingCapital->outlineLine));
    EXPECT_NE(workingCapital->window, nullptr) << "the working capital's window did not open";
    EXPECT_TRUE(shown.empty()) << "a box was shown: " << shown.front();
    EXPECT_EQ(slots[slot].currentInputItem, workingCapital);
    EXPECT_EQ(Tkit_TreeCursor(outline), workingCapital->outlineLine);
    EXPECT_EQ(investment->window, investmentWindow) << "the investment's window stays open behind";
    EXPECT_EQ(Tkit_MdiActiveWindow(), workingCapital->window) << "the working capital's window is not in front";
    render_test_picture(Vgm_MainWindow(), "outline-behind-input-window");
    reset_message_box_hooks();
  });
}

}  // namespace
