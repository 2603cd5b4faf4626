// The right-to-left text entry: laid over the field's value area, it keeps
// the field's text on Escape and hands the entry back on Enter (one line),
// Tab and Shift+Tab.
#include <gtest/gtest.h>

#include "framework/rtl_edit.h"
#include "model/text/languages.h"
#include "settings_fixture.h"
#include "shell/settings/settings_dialogs.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// The tests reach these fields by position, 0 to 2. They cover the cases that matter to the entry:
// one line with its label beside it, several lines, and a label above. The limit of 10 characters
// is on the first field.
const char* const fieldsLayout = R"(
module t_rtl_fields
window Win1 type=dialog title="Fields" width=420 height=200 {
  TEd NameTEd x=10 y=10 width=300 height=24 label="Name" labelwidth=80 maxlength=10 text="old"
  TArea NoteTArea x=10 y=44 width=300 height=60 label="Note" labelwidth=80 text="old note"
  TEd TitleTEd x=10 y=110 width=300 height=46 label="Title" labelheight=20 text="title"
}
)";

class RtlEntry : public SettingsDialogTest {
 protected:
  void SetUp() override {
    SettingsDialogTest::SetUp();
    // The layout has to be in place before Vgm_LoadWindow can find the window in it.
    modules = std::make_unique<MemoryModules>(fieldsLayout);
    window = Vgm_LoadWindow("t_rtl_fields", "Win1");
    ASSERT_NE(window, nullptr);
    Vgm_ShowWindow(window);
    Vgm_SetWindowRect(window, 100, 100, 420, 200);
  }
  void TearDown() override {
    // The window goes before its modules, and is torn down just when it still exists. The
    // direction flag and the entry hook are global, so they are put back for the tests that
    // follow.
    if (window && Vgm_WindowExists(window)) tear_down_window(window);
    interfaceRtl = 0;
    set_rtl_entry_hook(nullptr);
    SettingsDialogTest::TearDown();
    modules.reset();
  }
  // The box holds both a one-line and a multi-line entry and shows the one that suits the field;
  // the visible line entry decides.
  static VgmWidget* entry_of(VgmWidget* box) {
    VgmWidget* line = Vgm_ChildByName(box, "RtlLineTEd");
    return Vgm_IsVisible(line) ? line : Vgm_ChildByName(box, "RtlAreaTArea");
  }
  // The entry's whole text selected by the keys (it opens with the caret
  // at the end).
  static void select_all(VgmWidget* entry) {
    // In the multi-line entry plain Home and End stay within a line, so Control is added to reach
    // both ends of the text.
    const bool area = entry == Vgm_ChildByName(Vgm_WindowOf(entry), "RtlAreaTArea");
    user::press(keys::End, area ? keys::Control : 0);
    user::press(keys::Home, (area ? keys::Control : 0) | keys::Shift);
  }
  // The caret put at the end of the entry's text with the mouse and End.
  static void caret_to_end(VgmWidget* entry) {
    user::click(entry);
    user::press(keys::End);
  }
  // The field's text emptied by the keys, as a user prepares it.
  static void empty(VgmWidget* field) {
    user::click(field);
    user::press(keys::End);
    user::press(keys::Home, keys::Shift);
    user::press(keys::Backspace);
    // Tab leaves the field, so that the emptied text is taken before the entry opens on it.
    user::tab();
  }

  std::unique_ptr<MemoryModules> modules;
  VgmWidget* window = nullptr;
};

}  // namespace

TEST_F(RtlEntry, EscapeKeepsTheOldText) {
  VgmWidget* name = Vgm_Child(window, 0);
  then([&](VgmWidget* box) {
    VgmWidget* entry = entry_of(box);
    EXPECT_EQ(Tkit_EditText(entry), "old");
    EXPECT_EQ(Tkit_EditDirection(entry), 0);
    // Typed without a click first: the entry has the focus as soon as it opens. Escape then gives
    // 0 and the field is left alone.
    user::type("new");
    user::press(keys::Escape);
  });
  EXPECT_EQ(open_win_rtl(name), 0);
  EXPECT_EQ(Tkit_EditText(name), "old");
}

TEST_F(RtlEntry, EnterConfirmsASingleLineFieldAndTabKeysGiveTwoAndOne) {
  VgmWidget* name = Vgm_Child(window, 0);
  struct Case {
    // Both keys that confirm and go forward write the text, but Return gives 1 and Tab gives 2.
    // Shift+Tab writes it too and gives 1, the same as Return.
    int key, modifiers, result;
  } cases[] = {{keys::Return, 0, 1}, {keys::Tab, 0, 2}, {keys::Backtab, keys::Shift, 1}};
  for (const Case& c : cases) {
    then([&](VgmWidget* box) {
      VgmWidget* entry = entry_of(box);
      keep_picture(box, "rtl-entry");
      caret_to_end(entry);
      user::type("abc");
      user::press(c.key, c.modifiers);
    });
    EXPECT_EQ(open_win_rtl(name), c.result) << c.key;
    EXPECT_EQ(user::text(name), "oldabc") << c.key;
    // Back to "old", so that the next key also starts from it and ends with "oldabc".
    user::enter(name, "old");
  }
}

TEST_F(RtlEntry, EnterBreaksTheLineOfAMultiLineFieldWhichTabConfirms) {
  VgmWidget* note = Vgm_Child(window, 1);
  bool stillOpen = false;
  then([&](VgmWidget* box) {
    VgmWidget* entry = entry_of(box);
    EXPECT_EQ(Vgm_ChildByName(box, "RtlAreaTArea"), entry);
    select_all(entry);
    user::type("one");
    user::press(keys::Return);
    // Noted while the box is open and checked after open_win_rtl returns, when it has closed.
    // Return has just broken the line instead of confirming.
    stillOpen = Vgm_IsVisible(box) != 0;
    user::type("two");
    user::press(keys::Tab);
  });
  EXPECT_EQ(open_win_rtl(note), 2);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(Tkit_EditText(note), "one\r\ntwo");  // lines parted as a project file keeps them
}

TEST_F(RtlEntry, TheFieldsLengthLimitHolds) {
  VgmWidget* name = Vgm_Child(window, 0);
  // The field starts empty, so that the limit of 10 falls on the typed text alone: of twelve
  // letters the first ten stay.
  empty(name);
  then([&](VgmWidget* box) {
    caret_to_end(entry_of(box));
    user::type("abcdefghijkl");
    user::press(keys::Return);
  });
  EXPECT_EQ(open_win_rtl(name), 1);
  EXPECT_EQ(Tkit_EditText(name), "abcdefghij");
}

TEST_F(RtlEntry, IsLaidOverTheValueAreaBesideOrBelowTheLabel) {
  // labelRoom repeats the label width or height of the layout above and has to change with it.
  struct Case {
    int child;
    int labelRoom;
    bool above;
  } cases[] = {{0, 80, false}, {2, 20, true}};
  for (const Case& c : cases) {
    VgmWidget* field = Vgm_Child(window, c.child);
    VgmRect fieldRect, boxRect;
    Vgm_GetRect(field, &fieldRect);
    int x = 0, y = 0;
    // The field's own corner in screen coordinates, since the box is a window of its own and its
    // rectangle is compared with these.
    Vgm_PointToScreen(field, &x, &y);
    then([&](VgmWidget* box) {
      Vgm_WindowRect(box, &boxRect);
      user::press(keys::Escape);
    });
    open_win_rtl(field);
    if (c.above) {
      EXPECT_EQ(boxRect.x, x);
      EXPECT_EQ(boxRect.y, y + c.labelRoom);
      EXPECT_EQ(boxRect.width, fieldRect.width);
      // The value area is what the label leaves, with 5 more in height. For the title that is 46 -
      // 20 + 5 = 31; for the name field it is 24 + 5 = 29, and 300 - 80 = 220 wide.
      EXPECT_EQ(boxRect.height, fieldRect.height - c.labelRoom + 5);
    } else {
      EXPECT_EQ(boxRect.x, x + c.labelRoom);
      EXPECT_EQ(boxRect.y, y);
      EXPECT_EQ(boxRect.width, fieldRect.width - c.labelRoom);
      EXPECT_EQ(boxRect.height, fieldRect.height + 5);
    }
  }
}

// An empty entry confirmed is not the same as Escape: Tab gives 2 and the field's old text is
// replaced by nothing.
TEST_F(RtlEntry, ConfirmingAnEmptyEntryEmptiesTheField) {
  VgmWidget* name = Vgm_Child(window, 0);
  then([&](VgmWidget* box) {
    select_all(entry_of(box));
    user::press(keys::Backspace);
    user::press(keys::Tab);
  });
  EXPECT_EQ(open_win_rtl(name), 2);
  EXPECT_EQ(Tkit_EditText(name), "");
}

TEST_F(RtlEntry, RightToLeftFieldsReachTheEntryThroughTheFramework) {
  // Puts in the hook through which open_rtl_entry reaches the entry; the result and the text come
  // back as from open_win_rtl. TearDown takes the hook out and resets the direction flag.
  install_rtl_entry();
  interfaceRtl = 1;
  VgmWidget* name = Vgm_Child(window, 0);
  make_edit_rtl(name);
  then([&](VgmWidget* box) {
    select_all(entry_of(box));
    user::type("shalom");
    user::press(keys::Return);
  });
  EXPECT_EQ(open_rtl_entry(name), 1);
  EXPECT_EQ(Tkit_EditText(name), "shalom");
}
