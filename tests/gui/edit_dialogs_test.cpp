// The dialogs of the edit commands: the share a copy moves, the percentage
// and reach of a paste, and renaming an item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/messages.h"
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

// More than the whole, or no number, is refused with a word and stays for
// correction; OK waits for it (it gave way to the last share without one).
TEST_F(EditDialogs, ShareRefusesMoreThanAllAndKeepsAFraction) {
  struct Case {
    const char* typed;
    bool okAtOnce;  // OK clicked with the text still in the field
  };
  const Case cases[] = {{"150", false}, {"150", true}, {"half", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<std::string> said;
    std::string shownAfter12_5;
    then([&](VgmWidget* w) {
      user::Messages messages;
      VgmWidget* field = child(w, "PercentTEd");
      EXPECT_EQ(user::text(field), "100.00");
      if (c.okAtOnce) {
        type_over(field, c.typed);
        press(w, "OkBut");
      } else {
        user::enter(field, c.typed);
        press(w, "OkBut");
      }
      EXPECT_FALSE(modal_run_ended(w)) << "OK took a refused share";
      EXPECT_EQ(user::text(field), c.typed);
      keep_picture(w, "win_edit_share_refused");
      user::enter(field, "12.5");
      shownAfter12_5 = user::text(field);
      keep_picture(w, "win_edit_share");
      press(w, "OkBut");
      for (const user::Message& m : messages.shown) said.push_back(m.argument.substr(0, m.argument.find('\n')));
    });
    EXPECT_EQ(open_window(WindowKind::sharePercent, nullptr, 0), 1);
    const std::string why = "Share to copy takes a percentage from 0 to 100.";
    // Left by Tab the field says why, and OK again; OK clicked over it
    // says it once.
    const std::vector<std::string> expected(c.okAtOnce ? 1 : 2, why);
    EXPECT_EQ(said, expected);
    EXPECT_EQ(shownAfter12_5, "12.50");
    EXPECT_DOUBLE_EQ(slots[0].editContext.changePercent, 12.5);
  }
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

  // A text that is no number is refused with a word and stays; Cancel
  // gives it up.
  std::vector<std::string> said;
  then([&](VgmWidget* w) {
    user::Messages messages;
    user::enter(child(w, "PercentTEd"), "x");
    EXPECT_EQ(user::text(child(w, "PercentTEd")), "x");
    for (const user::Message& m : messages.shown) said.push_back(m.argument.substr(0, m.argument.find('\n')));
    messages.answer(answerNo);
    press(w, "CancelBut");
  });
  EXPECT_EQ(open_window(WindowKind::pastePercent, nullptr, 0), 0);
  EXPECT_EQ(said.size(), 1u);
  then([&](VgmWidget* w) { press(w, "OkBut"); });
  EXPECT_EQ(open_window(WindowKind::pastePercent, nullptr, 0), 1);
  EXPECT_DOUBLE_EQ(slots[0].editContext.pastePercent, 100.0);
  EXPECT_EQ(slots[0].editContext.pasteOption, 1);
}

// Return is the Paste dialog's OK from each of its controls, as a click on
// OK: the percentage typed and the reach chosen are taken and the paste goes
// on (Return did nothing, twice as well, where the keys opened it, in the
// percentage); Escape is its Cancel from each of them. The keys reach each
// control as a keyboard user moves them: Tab from the percentage, an arrow
// key from one choice to the other.
TEST_F(EditDialogs, ReturnPastesAndEscapeCancelsFromEveryControlOfThePasteDialog) {
  struct Case {
    const char* control;
    int key;
    int reach;  // pasteOption after OK: 1 to the end (the choice the dialog opens with), 0 the block only
  };
  const Case cases[] = {
      {"PercentTEd", keys::Return, 1}, {"ToEndRBut", keys::Return, 1},  {"BlockRBut", keys::Return, 0},
      {"OkBut", keys::Return, 1},      {"PercentTEd", keys::Escape, 1}, {"ToEndRBut", keys::Escape, 1},
      {"BlockRBut", keys::Escape, 0},  {"OkBut", keys::Escape, 1},
  };
  // The keys moved from the percentage to the control: Tab until it has
  // them (a choice takes them as one stop), then Down to the second choice.
  const auto keys_to = [](VgmWidget* w, const std::string& control) {
    if (control == "PercentTEd") return;
    const std::string stop = control == "BlockRBut" ? "ToEndRBut" : control;
    VgmWidget* target = control == "OkBut" ? child(w, "OkBut") : radio(w, stop.c_str());
    for (int k = 0; k < 6 && user::focused() != target; ++k) user::tab();
    if (control == "BlockRBut") user::press(keys::Down);
  };
  for (const Case& c : cases) {
    const bool ok = c.key == keys::Return;
    SCOPED_TRACE(std::string(c.control) + (ok ? ", Return" : ", Escape"));
    // The state the case starts from, set through the dialog as a user
    // sets it: 75 % to the other reach, so that the case's keys show what
    // they changed.
    then([&](VgmWidget* w) {
      user::enter(child(w, "PercentTEd"), "75");
      user::click(radio(w, c.reach == 1 ? "BlockRBut" : "ToEndRBut"));
      press(w, "OkBut");
    });
    ASSERT_EQ(open_window(WindowKind::pastePercent, nullptr, 0), 1);
    const EditContext& ec = slots[0].editContext;
    ASSERT_DOUBLE_EQ(ec.pastePercent, 75.0);
    ASSERT_EQ(ec.pasteOption, 1 - c.reach);
    std::string focusedBefore;
    then([&](VgmWidget* w) {
      VgmWidget* field = child(w, "PercentTEd");
      user::activate(w);
      EXPECT_EQ(user::focused(), field) << "the dialog opens with the keys in the percentage";
      type_over(field, "50");
      keys_to(w, c.control);
      VgmWidget* target = std::string(c.control) == "PercentTEd" || std::string(c.control) == "OkBut"
                              ? child(w, c.control)
                              : radio(w, c.control);
      EXPECT_EQ(user::focused(), target) << "the keys did not reach " << c.control;
      user::press(c.key);
    });
    EXPECT_EQ(open_window(WindowKind::pastePercent, nullptr, 0), ok ? 1 : 0);
    EXPECT_DOUBLE_EQ(ec.pastePercent, ok ? 50.0 : 75.0);
    EXPECT_EQ(ec.pasteOption, ok ? c.reach : 1 - c.reach);
  }
  EXPECT_TRUE(messages.empty());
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
