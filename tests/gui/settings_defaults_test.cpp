// The program-defaults dialog: entries checked when a field is left and
// again when storing, the file written on OK, the question on Cancel, and
// the allocation key given to every item of five branches.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/window_registry.h"
#include "model/data_blocks/investment_data.h"
#include "model/project_slot.h"
#include "gui_test_support.h"
#include "model/settings_record.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "settings_fixture.h"
#include "shell/settings/settings_dialogs.h"
#include "shell/window_table.h"
#include "test_project.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// With b left at -1 this gives a direct child of the window; otherwise it goes one level further,
// to child b of group a.
VgmWidget* child(VgmWidget* w, int a, int b = -1) {
  VgmWidget* c = Vgm_Child(w, a);
  return b < 0 ? c : Vgm_Child(c, b);
}

// These finders fix the dialog's layout by child numbers in one place. They take the window each
// time because the fields exist only while a dialog is open. A field that moves in the dialog must
// be moved here too.
VgmWidget* coverage(VgmWidget* w) { return child(w, 5, 0); }
VgmWidget* turnover(VgmWidget* w) { return child(w, 5, 1); }
VgmWidget* loanPercent(VgmWidget* w) { return child(w, 6, 2); }
VgmWidget* backup(VgmWidget* w) { return child(w, 9); }
VgmWidget* folderField(VgmWidget* w) { return child(w, 10); }
VgmWidget* ok(VgmWidget* w) { return child(w, 11); }
VgmWidget* cancel(VgmWidget* w) { return child(w, 12); }
VgmWidget* applyKey(VgmWidget* w) { return child(w, 7, 2); }

class DefaultsDialog : public SettingsDialogTest {
 protected:
  // The stored values the tests compare with. A coverage of 30 shows as a turnover of 360 / 30 =
  // 12.00, and choice B starts at 1 so that a test can see it cleared.
  void SetUp() override {
    SettingsDialogTest::SetUp();
    settings.defaultCoverage = 30.0;
    settings.defaultCapitalisedShare = 50.0;
    settings.defaultChoiceB = 1;
    settings.backupMinutes = 5;
  }
  // Opens the dialog, runs the action inside it and closes it with OK when
  // it is still open.
  void run(std::function<void(VgmWidget*)> action, int slot = 0) {
    then([action](VgmWidget* w) {
      action(w);
      close_soon(w);
    });
    open_module(defaultsDialog, {.slot = slot});
  }
};

}  // namespace

// A wrong entry is refused with a word and stays for correction (it went
// back to the stored value without one); a good one shows its turnover.
TEST_F(DefaultsDialog, CoverageRefusesAWrongEntryWithAWordAndShowsTheTurnoverOfAGoodOne) {
  // The rows build on each other. A refused entry leaves the turnover of the last good one: "-1"
  // still shows the 12.00 of the stored 30, and "abc" the 360 / 4 = 90.00 of the row before. Zero
  // is accepted and gives 0.00 instead of a division.
  struct Case {
    const char* typed;
    const char* shown;
    const char* turnoverShown;
    bool refused;
  } cases[] = {{"-1", "-1", "12.00", true},
               {"0", "0.00", "0.00", false},
               {"4", "4.00", "90.00", false},
               {"abc", "abc", "90.00", true}};
  run([&](VgmWidget* w) {
    keep_picture(w, "defaults-dialog");
    EXPECT_EQ(Tkit_EditText(turnover(w)), "12.00");
    for (const Case& c : cases) {
      // Cleared for each row, so that a message from an earlier refusal is not counted again.
      messages.clear();
      enter(coverage(w), c.typed);
      EXPECT_EQ(Tkit_EditText(coverage(w)), c.shown) << c.typed;
      EXPECT_EQ(Tkit_EditText(turnover(w)), c.turnoverShown) << c.typed;
      EXPECT_EQ(messages, c.refused ? std::vector<int>{messageGivenText} : std::vector<int>{}) << c.typed;
    }
    keep_picture(w, "defaults-dialog-refused");
    // OK waits for the correction.
    messages.clear();
    // The field still holds "abc" from the last row, so OK must refuse it once more and the modal
    // run must go on.
    user::click(ok(w));
    EXPECT_FALSE(modal_run_ended(w));
    EXPECT_EQ(messages, std::vector<int>{messageGivenText});
    answers = {3};
  });
}

TEST_F(DefaultsDialog, LoanPercentTakesAHundredButNotMoreAndZeroClearsItsFlag) {
  run([&](VgmWidget* w) {
    // The limit is tested from just above: 100.01 is refused and stays as typed, while 100 itself
    // is taken and shown with two decimals.
    enter(loanPercent(w), "100.01");
    EXPECT_EQ(Tkit_EditText(loanPercent(w)), "100.01");
    EXPECT_EQ(messages, std::vector<int>{messageGivenText});
    enter(loanPercent(w), "100");
    EXPECT_EQ(Tkit_EditText(loanPercent(w)), "100.00");
    enter(loanPercent(w), "0");
    EXPECT_EQ(Tkit_EditText(loanPercent(w)), "0.00");
    user::click(ok(w));
  });
  EXPECT_EQ(double(settings.defaultCapitalisedShare), 0.0);
  // The flag was 1 in SetUp, so the 0 can only come from storing a percentage of zero.
  EXPECT_EQ(settings.defaultChoiceB, 0);
  const std::string file = defaults_file();
  ASSERT_EQ(file.size(), sizeof(SettingsRecord));
  // Starts at -1, so a zero below must have been read from the file.
  std::int16_t flag = -1;
  std::memcpy(&flag, file.data() + 86, 2);
  EXPECT_EQ(flag, 0);
}

TEST_F(DefaultsDialog, BackupMinutesAndAFolderThatIsNoneAreRefusedWithAWord) {
  run([&](VgmWidget* w) {
    // 100 minutes are too many, while 0 is a valid entry and is stored as such.
    enter(backup(w), "100");
    EXPECT_EQ(Tkit_EditText(backup(w)), "100");
    EXPECT_EQ(messages, std::vector<int>{messageGivenText});
    enter(backup(w), "0");
    EXPECT_EQ(Tkit_EditText(backup(w)), "0");
    // A path inside the test's own work folder that nothing has created, so it is missing on every
    // machine.
    const std::string none = folder->workFolder() + "/no such folder";
    enter(folderField(w), none);
    EXPECT_EQ(Tkit_EditText(folderField(w)), none);
    // The list is not cleared in this test: two messages in all mean that the valid entry of 0
    // between the two refusals gave none.
    EXPECT_EQ(messages, (std::vector<int>{messageGivenText, messageGivenText}));
    enter(folderField(w), folder->root());
    EXPECT_EQ(Tkit_EditText(folderField(w)), folder->root());
    user::click(ok(w));
  });
  EXPECT_EQ(settings.backupMinutes, 0);
  EXPECT_STREQ(settings.defaultFolder, folder->root().c_str());
}

TEST_F(DefaultsDialog, StoringWritesTheRecordWithTheSlotsCurrencyAsZeroButKeepsTheChoiceInMemory) {
  TestProject project(1);
  ProjectData& data = slots[1].data;
  // The currency list is filled from the project in the slot the dialog is opened for, so three
  // currencies are put into slot 1 and the dialog is run with that slot.
  data.currencies.resize(3);
  for (int i = 0; i < 3; ++i) std::snprintf(data.currencies[i].image.name, 31, "Currency %d", i + 1);
  data.image.currencyCount = 3;
  run(
      [&](VgmWidget* w) {
        VgmWidget* currencies = child(w, 3, 1);
        ASSERT_EQ(Tkit_ComboCount(currencies), 3);
        EXPECT_EQ(Tkit_ComboItemText(currencies, 2), "Currency 3");
        user::choose(currencies, 2);
        enter(backup(w), "17");
        user::click(ok(w));
      },
      1);
  const std::string file = defaults_file();
  ASSERT_EQ(file.size(), sizeof(SettingsRecord));
  std::int16_t minutes = 0;
  // The backup minutes are a two-byte number at byte 114 of the record.
  std::memcpy(&minutes, file.data() + 114, 2);
  EXPECT_EQ(minutes, 17);
  // The currency choices take one byte for each slot from byte 62, so slot 1 is byte 63. The file
  // gets 0 there although the memory keeps the chosen 2, as a choice belongs to a loaded project.
  // The casts make a failure print a number and not a character.
  EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(file[62 + 1])), 0);
  EXPECT_EQ(settings.slotCurrency[1], 2);
}

TEST_F(DefaultsDialog, WithoutCurrenciesTheListHoldsTheDefaultCurrency) {
  run([&](VgmWidget* w) {
    VgmWidget* currencies = child(w, 3, 1);
    ASSERT_EQ(Tkit_ComboCount(currencies), 1);
    // The name comes from the default currency that the fixture puts into the settings; no project
    // is loaded here to supply others.
    EXPECT_EQ(Tkit_ComboItemText(currencies, 0), "Local currency");
  });
}

TEST_F(DefaultsDialog, CancelOfAChangedDialogAsksAndNoLeavesTheFileAsItWas) {
  // A defaults file is written first, so that the test compares real contents and not two missing
  // files.
  ASSERT_EQ(save_settings_record(), 1);
  const std::string before = defaults_file();
  bool keptOpen = false;
  run([&](VgmWidget* w) {
    enter(backup(w), "12");
    // Answer 1 returns to the dialog and answer 3 leaves it without storing, so the same question,
    // message 2, comes twice.
    answers = {1};
    user::click(cancel(w));
    keptOpen = Vgm_IsVisible(w);
    answers = {3};
    user::click(cancel(w));
  });
  EXPECT_TRUE(keptOpen);
  EXPECT_EQ(messages, (std::vector<int>{2, 2}));
  EXPECT_EQ(defaults_file(), before);
  EXPECT_EQ(settings.backupMinutes, 5);
}

TEST_F(DefaultsDialog, CancelWithoutChangesAsksNothing) {
  // No answer is queued because no question may come. The empty list of messages is the real
  // check.
  run([&](VgmWidget* w) { user::click(cancel(w)); });
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(defaults_file(), "");
}

// An entry still being typed when OK is chosen obeys the field's rules: a
// wrong one is refused with a word, OK stores nothing and the dialog stays
// for the correction (the stored value was kept without one).
TEST_F(DefaultsDialog, EntriesNotYetLeftAreCheckedWhenStoring) {
  // Copied as a string, because the array in the settings would change along with a wrongly stored
  // folder.
  const std::string stored = settings.defaultFolder;
  struct Case {
    // A function and not a widget, since each case opens a new dialog and its fields do not exist
    // before that.
    VgmWidget* (*field)(VgmWidget*);
    const char* typed;
  };
  const Case cases[] = {
      {coverage, "-3"}, {loanPercent, "500"}, {backup, "500"}, {folderField, "/no/such/folder"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    bool keptOpen = false;
    messages.clear();
    run([&](VgmWidget* w) {
      // A valid change goes in together with the wrong one. If OK stored the good fields before it
      // met the bad one, the name "Euro" would show it.
      type_over(child(w, 0), "Euro");
      // The caret stays in the field, so no Tab has had the entry checked before OK is clicked.
      type_over(c.field(w), c.typed);
      user::click(ok(w));
      keptOpen = !modal_run_ended(w);
      answers = {3};
    });
    EXPECT_TRUE(keptOpen) << "OK took a wrong entry";
    // Asserted and not just expected, since front() of an empty vector is undefined.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), messageGivenText);
    EXPECT_STRNE(settings.defaultCurrencyName, "Euro");
  }
  EXPECT_EQ(double(settings.defaultCoverage), 30.0);
  EXPECT_EQ(double(settings.defaultCapitalisedShare), 50.0);
  EXPECT_EQ(settings.backupMinutes, 5);
  EXPECT_EQ(settings.defaultFolder, stored);
  // The same name without a wrong entry is stored, which shows that the wrong entries alone held
  // it back in the loop.
  run([&](VgmWidget* w) {
    type_over(child(w, 0), "Euro");
    user::click(ok(w));
  });
  EXPECT_STREQ(settings.defaultCurrencyName, "Euro");
}

TEST_F(DefaultsDialog, OnlyWrongEntriesCountAsNoChange) {
  run([&](VgmWidget* w) {
    type_over(backup(w), "500");
    type_over(coverage(w), "-1");
    // Both entries differ from the stored 5 and 30, but neither could be stored, so the dialog
    // counts as unchanged. A coverage of 31 is valid and differs from 30, which makes it a change
    // even with the wrong 500 still in the other field.
    EXPECT_EQ(defaults_dialog_changed(w), 0);
    type_over(coverage(w), "31");
    EXPECT_EQ(defaults_dialog_changed(w), 1);
    answers = {3};
  });
}

TEST_F(DefaultsDialog, ApplyKeyButtonIsDimmedWithoutInvestmentsKeysOrInTheResultsView) {
  TestProject project(0);
  ProjectData& data = slots[0].data;
  InputItem* investment = project.add_item(nullptr, kindInvestment);
  struct Case {
    int viewMode;
    bool root;
    int keys;
    bool enabled;
  } cases[] = {{1, true, 1, true}, {2, true, 1, false}, {1, false, 1, false}, {1, true, 0, false}};
  for (const Case& c : cases) {
    slots[0].viewMode = static_cast<std::int16_t>(c.viewMode);
    data.itemRoots[1] = c.root ? investment : nullptr;
    data.image.allocationKeysEnabled = static_cast<std::int16_t>(c.keys);
    run([&](VgmWidget* w) { EXPECT_EQ(Vgm_IsEnabled(applyKey(w)) != 0, c.enabled) << c.viewMode << c.root << c.keys; });
  }
  // The slots outlive the test, so the pointer to the project's item is taken out again. The tests
  // below do the same.
  data.itemRoots[1] = nullptr;
}

TEST_F(DefaultsDialog, ApplyingAKeyWritesItIntoEveryLeafOfTheFiveBranches) {
  TestProject project(0);
  ProjectData& data = slots[0].data;
  // The key starts at 0, so a 3 found later can only have come from the button.
  auto leaf_with_data = [&](InputItem* parent) {
    InputItem* item = project.add_item(parent, kindInvestment);
    item->data = std::make_unique<InvestmentData>();
    item->data->header()->allocationKeyNumber = 0;
    return item;
  };
  std::vector<InputItem*> leaves;
  std::vector<InputItem*> groups;
  // Each of the five roots gets a group with one leaf in it and another leaf directly below the
  // root. That makes ten leaves at two depths and five groups, which carry data too but must keep
  // their key.
  for (int rootType : {1, 3, 19, 20, 8}) {
    InputItem* root = project.add_item(nullptr, kindInvestment);
    data.itemRoots[static_cast<std::size_t>(rootType)] = root;
    InputItem* group = project.add_item(root, kindInvestment);
    group->data = std::make_unique<InvestmentData>();
    group->data->header()->allocationKeyNumber = 0;
    groups.push_back(group);
    leaves.push_back(leaf_with_data(group));
    leaves.push_back(leaf_with_data(root));
  }
  // Root 11 is not one of the five branches, so its leaf must keep 0.
  InputItem* otherRoot = project.add_item(nullptr, kindInvestment);
  data.itemRoots[11] = otherRoot;
  InputItem* other = leaf_with_data(otherRoot);
  // The walk must pass over such a leaf without reaching for its header.
  project.add_item(data.itemRoots[1], kindInvestment);  // a leaf without data
  data.image.allocationKeysEnabled = 1;
  // Both flags start opposite to what is expected, so the checks below see them change.
  slots[0].modified = 0;
  slots[0].resultsValid = 1;
  run([&](VgmWidget* w) {
    // The item at position 3 is expected to stand for key number 3, the value checked in the
    // leaves.
    user::choose(child(w, 7, 1), 3);
    // Answer 0 agrees to message 17, the question before the key is applied. The 3 set afterwards
    // is for a question when the dialog is closed.
    answers = {0};
    user::click(applyKey(w));
    answers = {3};
  });
  for (InputItem* leaf : leaves) EXPECT_EQ(leaf->data->header()->allocationKeyNumber, 3);
  for (InputItem* group : groups) EXPECT_EQ(group->data->header()->allocationKeyNumber, 0);
  EXPECT_EQ(other->data->header()->allocationKeyNumber, 0);
  EXPECT_EQ(slots[0].modified, 1);
  EXPECT_EQ(slots[0].resultsValid, 0);
  EXPECT_EQ(messages.front(), 17);
  for (int rootType : {1, 3, 19, 20, 8, 11}) data.itemRoots[static_cast<std::size_t>(rootType)] = nullptr;
}

TEST_F(DefaultsDialog, ApplyingTheSameKeyStillMarksTheProjectChangedAndCancelOfTheQuestionDoesNothing) {
  TestProject project(0);
  // A root without children and an untouched key list: there is nothing to write, yet agreeing
  // must still mark the project modified and its results invalid.
  slots[0].data.itemRoots[1] = project.add_item(nullptr, kindInvestment);
  slots[0].data.image.allocationKeysEnabled = 1;
  run([&](VgmWidget* w) {
    // Answer 1 declines, so the flag is checked inside the action, before the second click agrees
    // with 0.
    answers = {1};
    user::click(applyKey(w));
    EXPECT_EQ(slots[0].modified, 0);
    answers = {0};
    user::click(applyKey(w));
    answers = {3};
  });
  EXPECT_EQ(slots[0].modified, 1);
  EXPECT_EQ(slots[0].resultsValid, 0);
  slots[0].data.itemRoots[1] = nullptr;
}

TEST_F(DefaultsDialog, OpensThroughTheProgramsWindowTable) {
  // The fixture has already registered a window by hand. Clearing first makes sure that the dialog
  // opened below comes from the program's own table.
  clear_window_registry();
  register_program_windows();
  bool shown = false;
  then([&](VgmWidget* w) {
    // The title is compared inside the action because the window is there only during the modal
    // run.
    shown = Vgm_WindowTitle(w) == "Program defaults";
    user::click(cancel(w));
  });
  // The result 1 comes although the dialog is cancelled, so it does not tell whether anything was
  // stored.
  EXPECT_EQ(open_window(WindowKind::defaults, nullptr, 0), 1);
  EXPECT_TRUE(shown);
  clear_window_registry();
}
