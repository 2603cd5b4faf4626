// The dialogs of the edit commands: the share a copy moves, the percentage
// and reach of a paste, and renaming an item.
#include <gtest/gtest.h>

#include <string>

#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "settings_fixture.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"
#include "windows/setup/setup_windows.h"

namespace {

class EditDialogs : public SettingsDialogTest {
 protected:
  void SetUp() override {
    SettingsDialogTest::SetUp();
    register_window(WindowKind::sharePercent, sharePercentDialog);
    register_window(WindowKind::pastePercent, pastePercentDialog);
    register_window(WindowKind::renameItem, renameDialog);
  }
  void TearDown() override {
    slots[0].dynamicNames.clear();
    SettingsDialogTest::TearDown();
  }
  static VgmWidget* child(VgmWidget* window, const char* name) { return Vgm_ChildByName(window, name); }
  static void press(VgmWidget* window, const char* name) { user::click(child(window, name)); }
  // The field's text replaced by typing, without leaving the field.
  static void type_over(VgmWidget* field, const std::string& text) {
    user::click(field);
    user::press(keys::End);
    user::press(keys::Home, keys::Shift);
    user::type(text);
  }
  static VgmWidget* radio(VgmWidget* window, const char* name) {
    return Vgm_ChildByName(child(window, "TargetPanel"), name);
  }
};

TEST_F(EditDialogs, ShareRefusesMoreThanAllAndKeepsAFraction) {
  std::string shownAfter150, shownAfter12_5;
  then([&](VgmWidget* w) {
    VgmWidget* field = child(w, "PercentTEd");
    EXPECT_EQ(user::text(field), "100.00");
    user::enter(field, "150");
    shownAfter150 = user::text(field);
    user::enter(field, "12.5");
    shownAfter12_5 = user::text(field);
    keep_picture(w, "win_edit_share");
    press(w, "OkBut");
  });
  EXPECT_EQ(open_window(WindowKind::sharePercent, nullptr, 0), 1);
  EXPECT_EQ(shownAfter150, "100.00");
  EXPECT_EQ(shownAfter12_5, "12.50");
  EXPECT_DOUBLE_EQ(slots[0].editContext.changePercent, 12.5);

  // 150 typed after 12.5 falls back to 12.5, also when OK comes at once.
  then([&](VgmWidget* w) {
    user::enter(child(w, "PercentTEd"), "12.5");
    type_over(child(w, "PercentTEd"), "150");
    press(w, "OkBut");
  });
  EXPECT_EQ(open_window(WindowKind::sharePercent, nullptr, 0), 1);
  EXPECT_DOUBLE_EQ(slots[0].editContext.changePercent, 12.5);
}

TEST_F(EditDialogs, PasteKeepsANegativePercentageAndTheChosenReach) {
  then([&](VgmWidget* w) {
    EXPECT_TRUE(user::checked(radio(w, "ToEndRBut")));
    user::enter(child(w, "PercentTEd"), "-20");
    EXPECT_EQ(user::text(child(w, "PercentTEd")), "-20.00");
    user::click(radio(w, "BlockRBut"));
    keep_picture(w, "win_edit_paste");
    press(w, "OkBut");
  });
  EXPECT_EQ(open_window(WindowKind::pastePercent, nullptr, 0), 1);
  EXPECT_DOUBLE_EQ(slots[0].editContext.pastePercent, -20.0);
  EXPECT_EQ(slots[0].editContext.pasteOption, 0);

  then([&](VgmWidget* w) {
    user::enter(child(w, "PercentTEd"), "x");
    EXPECT_EQ(user::text(child(w, "PercentTEd")), "100.00");
    press(w, "OkBut");
  });
  EXPECT_EQ(open_window(WindowKind::pastePercent, nullptr, 0), 1);
  EXPECT_DOUBLE_EQ(slots[0].editContext.pastePercent, 100.0);
  EXPECT_EQ(slots[0].editContext.pasteOption, 1);
}

TEST_F(EditDialogs, CancelChangesNothing) {
  // A share of 40 % and a paste at 60 % into the block, confirmed first.
  then([&](VgmWidget* w) {
    user::enter(child(w, "PercentTEd"), "40");
    press(w, "OkBut");
  });
  ASSERT_EQ(open_window(WindowKind::sharePercent, nullptr, 0), 1);
  then([&](VgmWidget* w) {
    user::enter(child(w, "PercentTEd"), "60");
    user::click(radio(w, "BlockRBut"));
    press(w, "OkBut");
  });
  ASSERT_EQ(open_window(WindowKind::pastePercent, nullptr, 0), 1);
  then([&](VgmWidget* w) {
    user::enter(child(w, "PercentTEd"), "10");
    press(w, "CancelBut");
  });
  EXPECT_EQ(open_window(WindowKind::sharePercent, nullptr, 0), 0);
  then([&](VgmWidget* w) {
    user::enter(child(w, "PercentTEd"), "10");
    user::click(radio(w, "BlockRBut"));
    press(w, "CancelBut");
  });
  EXPECT_EQ(open_window(WindowKind::pastePercent, nullptr, 0), 0);
  EXPECT_DOUBLE_EQ(slots[0].editContext.changePercent, 40.0);
  EXPECT_DOUBLE_EQ(slots[0].editContext.pastePercent, 60.0);
  EXPECT_EQ(slots[0].editContext.pasteOption, 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(EditDialogs, RenameStoresTheNameAndCancelAsksAfterAChange) {
  InputItem item{};
  item.nameNumber = store_item_name(0, "Pumps", 0);
  item.listKind = 0;
  slots[0].modified = 0;
  then([&](VgmWidget* w) {
    EXPECT_EQ(user::text(child(w, "NameTEd")), "Pumps");
    type_over(child(w, "NameTEd"), "Pumps and pipes");
    keep_picture(w, "win_edit_rename");
    press(w, "OkBut");
  });
  open_window(WindowKind::renameItem, &item, 0);
  EXPECT_STREQ(item_name(item.nameNumber, item.listKind, 0, 0), "Pumps and pipes");
  EXPECT_EQ(slots[0].modified, 1);

  // Cancel after a change asks message 2; No keeps the old name.
  answers = {3};
  then([&](VgmWidget* w) {
    type_over(child(w, "NameTEd"), "Valves");
    press(w, "CancelBut");
  });
  open_window(WindowKind::renameItem, &item, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], 2);
  EXPECT_STREQ(item_name(item.nameNumber, item.listKind, 0, 0), "Pumps and pipes");

  // Yes renames.
  answers = {2};
  then([&](VgmWidget* w) {
    type_over(child(w, "NameTEd"), "Valves");
    press(w, "CancelBut");
  });
  open_window(WindowKind::renameItem, &item, 0);
  EXPECT_STREQ(item_name(item.nameNumber, item.listKind, 0, 0), "Valves");

  // Cancel without a change asks nothing.
  messages.clear();
  then([&](VgmWidget* w) { press(w, "CancelBut"); });
  open_window(WindowKind::renameItem, &item, 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(EditDialogs, RenameWithoutAnItemShowsAnEmptyFieldAndChangesNothing) {
  slots[0].modified = 0;
  std::string shown = "x";
  then([&](VgmWidget* w) {
    shown = user::text(child(w, "NameTEd"));
    type_over(child(w, "NameTEd"), "New");
    press(w, "OkBut");
  });
  open_window(WindowKind::renameItem, nullptr, 0);
  EXPECT_EQ(shown, "");
  EXPECT_EQ(slots[0].modified, 0);
}

}  // namespace
