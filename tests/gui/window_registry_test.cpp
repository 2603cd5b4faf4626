// The window registry: a registered kind opens through its module with the
// request as given; a kind without a module shows the notice that the
// window is not in this version and leaves the project as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/message_box_window.h"
#include "framework/project_view.h"
#include "framework/window_registry.h"
#include "gui_fixture.h"
#include "user_driver.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "test_project.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The stand-in module: remembers what it was asked and marks the item as
// a real opener would.
std::vector<WindowRequest> opened;
// Keeps a copy of the request, so a test can still compare its fields after the call has returned.
// The object is cast to InputItem without a check, so a request must carry an input item or null;
// null is skipped. The 7 is a mark the tests look for to see that the opener got the very item
// they passed, and the returned 1 is what open_window hands back.
int stand_in_open(const WindowRequest& request) {
  opened.push_back(request);
  if (auto* item = static_cast<InputItem*>(request.object)) item->dataState = 7;
  return 1;
}
// Never looks at its argument, so a test can call it with nullptr and know it by the 3.
long stand_in_measure(VgmWidget*) { return 3; }

std::vector<int> notices;
// Keeps the message number and drops the text, which is enough to tell which notice came and how
// often.
int record_notice(int message, const char*) {
  notices.push_back(message);
  return 0;
}

std::string boxText;
// Runs as the modal hook while the box is up. The text is copied before the click, because the box
// may be gone once its button is pressed. The indexes rely on the box's order of children: the
// text at 1, the button at 2.
void read_box_and_press_ok(VgmWidget* w) {
  boxText = Tkit_EditText(Vgm_Child(w, 1));
  user::click(Vgm_Child(w, 2));
}

// The registry, the hooks and the vectors above outlive a single test, so SetUp empties them and
// puts the recorder in place; a test then sees only its own openings and notices.
class WindowRegistry : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    clear_window_registry();
    opened.clear();
    notices.clear();
    MessageBoxHooks hooks{};
    hooks.showNoticeBox = record_notice;
    set_message_box_hooks(hooks);
  }
  void TearDown() override {
    clear_window_registry();
    FrameworkTest::TearDown();
  }
};

constexpr WindowKind kindStandIn = WindowKind::investment;
constexpr WindowKind kindMissing = WindowKind::investmentEditor;

TEST_F(WindowRegistry, RegisteredKindOpensThroughItsModule) {
  TestProject project(2);
  InputItem* item = project.add_item(nullptr, 9);
  register_window(kindStandIn, {.open = stand_in_open, .measureSelection = stand_in_measure});

  WindowRequest request;
  request.kind = kindStandIn;
  request.object = item;
  // The fields get non-zero values so that one lost on the way to the module shows up as 0.
  request.slot = 2;
  request.groupEntry = 2;
  request.values[0] = 5;
  EXPECT_EQ(open_window(request), 1);
  // The short form has no argument for the group entry, so the second recorded request must carry
  // 0 there, not the 2 of the first.
  EXPECT_EQ(open_window(kindStandIn, item, 2), 1);

  // An ASSERT, because the lines below index both entries.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].object, item);
  EXPECT_EQ(opened[0].slot, 2);
  EXPECT_EQ(opened[0].groupEntry, 2);
  EXPECT_EQ(opened[0].values[0], 5);
  EXPECT_EQ(opened[1].kind, kindStandIn);
  EXPECT_EQ(opened[1].groupEntry, 0);
  EXPECT_EQ(item->dataState, 7);
  EXPECT_TRUE(notices.empty());
  // The clipboard reaches the module's hooks by the same kind.
  ASSERT_NE(registered_window(kindStandIn), nullptr);
  EXPECT_EQ(registered_window(kindStandIn)->measureSelection(nullptr), 3);
  // Left out of the designated initializer at registration, so it stays null.
  EXPECT_EQ(registered_window(kindStandIn)->pasteSelection, nullptr);
}

TEST_F(WindowRegistry, UnregisteredKindShowsTheNoticeAndChangesNothing) {
  TestProject project(1);
  InputItem* item = project.add_item(nullptr, 9);
  item->dataState = 1;
  register_window(kindStandIn, {.open = stand_in_open});
  // Taken after the set-up steps and right before the call, so only what open_window does can make
  // a difference.
  const auto modified = slots[1].modified;
  const auto resultsValid = slots[1].resultsValid;
  const auto lastActive = projectViews[1].lastActiveWindow;
  InputItem* const root = slots[1].data.inputRoot;

  EXPECT_EQ(open_window(kindMissing, item, 1), 0);

  // Comparing the whole vector checks the number and also that the notice came exactly once.
  EXPECT_EQ(notices, std::vector<int>{messageWindowNotAvailable});
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(item->dataState, 1);
  EXPECT_EQ(item->window, nullptr);
  EXPECT_EQ(item->workCopy, nullptr);
  EXPECT_EQ(slots[1].modified, modified);
  EXPECT_EQ(slots[1].resultsValid, resultsValid);
  EXPECT_EQ(projectViews[1].lastActiveWindow, lastActive);
  EXPECT_EQ(slots[1].data.inputRoot, root);
  EXPECT_EQ(root->firstChild, item);
}

TEST_F(WindowRegistry, ModuleWithoutOpenerIsNotRegistered) {
  // An entry without an opener is turned down at registration, so the lookup gives null and
  // opening ends in the notice with 0.
  register_window(kindStandIn, {.measureSelection = stand_in_measure});
  EXPECT_EQ(registered_window(kindStandIn), nullptr);
  EXPECT_EQ(open_window(kindStandIn, nullptr, 0), 0);
  EXPECT_EQ(notices.size(), 1u);
}

TEST_F(WindowRegistry, TheNoticeSaysTheWindowIsNotInThisVersion) {
  TestTexts texts({{65, "OK"}, {1060, "This window is not available in this version."}});
  // SetUp left the recorder in place of the notice box; here a box with widgets is needed, so that
  // the modal hook has a text to read and a button to press. Both must be set before open_window.
  install_message_boxes();
  Vgm_SetModalHook(read_box_and_press_ok);
  boxText.clear();
  EXPECT_EQ(open_window(kindMissing, nullptr, 0), 0);
  EXPECT_EQ(boxText, "This window is not available in this version.");
}

}  // namespace
