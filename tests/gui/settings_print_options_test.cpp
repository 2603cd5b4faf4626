// The print options dialog: print font sizes in tenths of a point, lengths
// in the chosen unit, paper sizes, head-and-foot items, and what OK and
// Cancel write.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/window_registry.h"
#include "model/settings_record.h"
#include "model/text/messages.h"
#include "model/text/font_file.h"
#include "print/print_fonts.h"
#include "settings_fixture.h"
#include "shell/settings/settings_dialogs.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// A negative b, the default, gives child a of the window itself; otherwise child b of the panel a.
// So child(w, 5, 0) is the first field of panel 5.
VgmWidget* child(VgmWidget* w, int a, int b = -1) {
  VgmWidget* c = Vgm_Child(w, a);
  return b < 0 ? c : Vgm_Child(c, b);
}
VgmWidget* named(VgmWidget* w, const char* name) { return Vgm_ChildByName(w, name); }
VgmWidget* ok(VgmWidget* w) { return child(w, 9); }
VgmWidget* cancel(VgmWidget* w) { return child(w, 10); }

// Kept outside the test because the window's open function captures nothing. SetUp sets it back to
// 0.
int logoRequests = 0;

class PrintOptionsDialog : public SettingsDialogTest {
 protected:
  // The base class goes first and the values here are laid over its settings. The tests count on
  // them: unit 1 is inches, paper 0 is the user's own size, and the page number is on.
  void SetUp() override {
    SettingsDialogTest::SetUp();
    // Lengths are stored in points of 72.27 to the inch, so 36.135 is half an inch.
    for (double& m : settings.margins) m = 36.135;
    settings.lengthUnit = 1;
    settings.paperSize = 0;
    settings.pageWidth = 600.0;
    settings.pageHeight = 800.0;
    settings.firstPageNumber = 1;
    settings.pageNumberOn = 1;
    settings.printColumnExtra = 0;
    logoRequests = 0;
    install_paper_table();
  }
  void TearDown() override {
    // The paper hook is taken out before the base class cleans up, so that it does not outlast the
    // test.
    set_paper_dimensions_hook(nullptr);
    SettingsDialogTest::TearDown();
  }
};

}  // namespace

TEST_F(PrintOptionsDialog, FontSizesAreKeptInTenthsOfAPoint) {
  // The record as it stands before the dialog runs. The expected sizes are worked out from it, so
  // the test does not depend on the sizes the font file starts with.
  FontRecord before{};
  ASSERT_EQ(read_font_record(1, before), 1);
  then([&](VgmWidget* w) {
    keep_picture(w, "print-options-dialog");
    VgmWidget* size = named(w, "FsizeTEd");
    enter(size, "9.95");
    // The size becomes 99 tenths, and the field then shows that size instead of the text typed.
    EXPECT_EQ(Tkit_EditText(size), "9.9");
    // Sizes a print font does not take are refused with a word and stay
    // for correction (they went back to the size without one).
    for (const char* wrong : {"0.9", "73"}) {
      messages.clear();
      enter(size, wrong);
      EXPECT_EQ(Tkit_EditText(size), wrong);
      EXPECT_EQ(messages, std::vector<int>{messageGivenText}) << wrong;
    }
    keep_picture(w, "print-options-size-refused");
    messages.clear();
    // A valid size typed over the refused one is taken without a message, which leaves the page
    // free to change.
    enter(size, "9.9");
    EXPECT_TRUE(messages.empty());
    // One size field serves the fonts of all the tabs; changing the tab loads the size of that
    // tab's font into it.
    user::click_tab(named(w, "FontNBook"), 1);
    char second[16];
    std::snprintf(second, sizeof second, "%.1f", before.printFonts[1].size / 10.0);
    EXPECT_EQ(Tkit_EditText(size), second);
    enter(size, "9.5");
    user::click(named(w, "BoldCBut"));
    // Going to and fro shows that the changes to both fonts are held by the dialog until OK, not
    // lost with the change of tab.
    user::click_tab(named(w, "FontNBook"), 0);
    EXPECT_EQ(Tkit_EditText(size), "9.9");
    user::click_tab(named(w, "FontNBook"), 1);
    EXPECT_EQ(Tkit_EditText(size), "9.5");
    user::click(ok(w));
  });
  open_module(printOptionsDialog, {.slot = 0});
  FontRecord after{};
  ASSERT_EQ(read_font_record(1, after), 1);
  EXPECT_EQ(after.printFonts[0].size, 99);
  EXPECT_EQ(after.printFonts[1].size, 95);
  // Bold was clicked once, on the second tab, so that font's flag is the reverse of what it was.
  EXPECT_EQ(after.printFonts[1].bold, before.printFonts[1].bold ? 0 : 1);
  // A font whose tab was not touched keeps its size when the record is written.
  EXPECT_EQ(after.printFonts[2].size, before.printFonts[2].size);
  // OK also writes the defaults file, as one whole settings record.
  EXPECT_EQ(defaults_file().size(), sizeof(SettingsRecord));
}

TEST_F(PrintOptionsDialog, MarginsShowInTheChosenUnit) {
  then([&](VgmWidget* w) {
    EXPECT_EQ(Tkit_EditText(child(w, 5, 0)), "0.50");
    // A new unit changes how a margin is shown, not the margin: 36.135 points are 0.50 inch and
    // 12.70 mm.
    user::choose(child(w, 3), 2);
    EXPECT_EQ(Tkit_EditText(child(w, 5, 0)), "12.70");
    // 25.4 mm is one inch, stored as 72.27 points. Unit 0 shows it as 72.00, since shown points
    // are the larger ones of 72 to the inch.
    enter(child(w, 5, 1), "25.4");
    // Points are those of 72 to the inch.
    user::choose(child(w, 3), 0);
    EXPECT_EQ(Tkit_EditText(child(w, 5, 1)), "72.00");
    enter(child(w, 5, 2), "-1");
    EXPECT_EQ(Tkit_EditText(child(w, 5, 2)), "-1");
    EXPECT_EQ(messages, std::vector<int>{messageGivenText});
    // The length shown, typed over it, leaves the margin as it was.
    enter(child(w, 5, 2), "36.00");
    user::click(ok(w));
  });
  open_module(printOptionsDialog, {.slot = 0});
  EXPECT_EQ(settings.lengthUnit, 0);
  EXPECT_NEAR(double(settings.margins[1]), 72.27, 1e-9);
  EXPECT_NEAR(double(settings.margins[2]), 36.135, 1e-9);
}

TEST_F(PrintOptionsDialog, APaperOtherThanTheUsersOwnFillsAndDimsWidthAndHeight) {
  // Millimetres are set before the dialog opens, so that the paper's sides read as 210.00 and
  // 297.00.
  settings.lengthUnit = 2;
  then([&](VgmWidget* w) {
    EXPECT_TRUE(Vgm_IsEnabled(child(w, 4, 2)));
    EXPECT_EQ(Tkit_ComboCount(child(w, 4, 1)), 43);
    user::choose(child(w, 4, 1), 15);  // A4
    EXPECT_FALSE(Vgm_IsEnabled(child(w, 4, 2)));
    EXPECT_FALSE(Vgm_IsEnabled(child(w, 4, 3)));
    EXPECT_EQ(Tkit_EditText(child(w, 4, 2)), "210.00");
    EXPECT_EQ(Tkit_EditText(child(w, 4, 3)), "297.00");
    // Entry 0 is the user's own size: width and height can be typed again.
    user::choose(child(w, 4, 1), 0);
    EXPECT_TRUE(Vgm_IsEnabled(child(w, 4, 2)));
    user::choose(child(w, 4, 1), 15);
    user::click(ok(w));
  });
  open_module(printOptionsDialog, {.slot = 0});
  EXPECT_EQ(settings.paperSize, 15);
  // Stored points again: 210 / 25.4 * 72.27 is about 597.51, not the 595.28 that the dialog shows
  // for the same width.
  EXPECT_NEAR(double(settings.pageWidth), 597.50, 0.01);
}

// A4 is 210 x 297 mm: 595.28 x 841.89 points of 72 to the inch, and
// 8.27 x 11.69 inches.
TEST_F(PrintOptionsDialog, A4ShowsItsSizeInPointsAndInches) {
  settings.lengthUnit = 0;
  then([&](VgmWidget* w) {
    user::choose(child(w, 4, 1), 15);  // A4
    EXPECT_EQ(Tkit_EditText(child(w, 4, 2)), "595.28");
    EXPECT_EQ(Tkit_EditText(child(w, 4, 3)), "841.89");
    keep_picture(w, "print-options-a4-points");
    // The new unit also converts the dimmed width and height: 210 / 25.4 gives 8.27 inches.
    user::choose(child(w, 3), 1);
    EXPECT_EQ(Tkit_EditText(child(w, 4, 2)), "8.27");
    EXPECT_EQ(Tkit_EditText(child(w, 4, 3)), "11.69");
    user::click(cancel(w));
  });
  open_module(printOptionsDialog, {.slot = 0});
}

TEST_F(PrintOptionsDialog, CancelWritesNothing) {
  then([&](VgmWidget* w) {
    // One change of each sort: a font size, which lives in the font file, then the unit and the
    // page number switch, which live in the settings.
    enter(named(w, "FsizeTEd"), "20");
    user::choose(child(w, 3), 2);
    user::click(child(w, 7, 0));
    user::click(cancel(w));
  });
  // Copied after SetUp has put its values in and before the dialog opens, so that any difference
  // comes from the dialog.
  const SettingsRecord before = settings;
  open_module(printOptionsDialog, {.slot = 0});
  // Empty contents: Cancel has not written the defaults file.
  EXPECT_EQ(defaults_file(), "");
  EXPECT_EQ(std::memcmp(&before, &settings, sizeof before), 0);
  // The font file still holds some byte other than zero, so it was not blanked either.
  EXPECT_EQ(work_file("Q4_FONTS.DAT").find_first_not_of('\0') == std::string::npos, false);
  FontRecord record{};
  ASSERT_EQ(read_font_record(1, record), 1);
  // The 20 points typed would have been stored as 200 tenths.
  EXPECT_NE(record.printFonts[0].size, 200);
}

TEST_F(PrintOptionsDialog, FirstPageNumberIsTestedBeforeItIsCut) {
  then([&](VgmWidget* w) {
    // Numbers outside the range are refused with a word and stay for
    // correction (they went back to the number without one).
    VgmWidget* first = child(w, 7, 2);
    // 40000 does not fit a signed 16-bit number; cut to one it would become -25536. Testing the
    // number before it is cut lets the user's own text stay in the field. 32767 is the largest
    // number taken.
    enter(first, "40000");
    EXPECT_EQ(Tkit_EditText(first), "40000");
    enter(first, "0");
    EXPECT_EQ(Tkit_EditText(first), "0");
    enter(first, "32767");
    EXPECT_EQ(Tkit_EditText(first), "32767");
    VgmWidget* extra = child(w, 7, 26);
    enter(extra, "100");
    EXPECT_EQ(Tkit_EditText(extra), "100");
    // One message each for 40000, 0 and 100; the 32767 between them was taken silently.
    EXPECT_EQ(messages, (std::vector<int>{messageGivenText, messageGivenText, messageGivenText}));
    enter(extra, "99");
    user::click(ok(w));
  });
  open_module(printOptionsDialog, {.slot = 0});
  EXPECT_EQ(settings.firstPageNumber, 32767);
  EXPECT_EQ(settings.printColumnExtra, 99);
}

TEST_F(PrintOptionsDialog, PageNumberOffDimsItsControlsButKeepsTheirValues) {
  then([&](VgmWidget* w) {
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(Vgm_IsEnabled(child(w, 7, i))) << i;
    EXPECT_FALSE(Vgm_IsEnabled(child(w, 7, 9)));  // the date line is off
    // Typed and chosen while the controls are still enabled; the click on child 0 then turns the
    // page number off and dims them.
    enter(child(w, 7, 1), "Page");
    user::choose(child(w, 7, 4), 1);
    user::click(child(w, 7, 0));
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(Vgm_IsEnabled(child(w, 7, i))) << i;
    user::click(child(w, 6, 1));
    user::click(ok(w));
  });
  open_module(printOptionsDialog, {.slot = 0});
  EXPECT_EQ(settings.pageNumberOn, 0);
  // Text and alignment are stored although the page number is off, so they are there again when it
  // is turned back on.
  EXPECT_STREQ(settings.pageNumberText, "Page");
  EXPECT_EQ(settings.pageNumberAlign, 1);
  EXPECT_EQ(settings.orientation, 1);
}

TEST_F(PrintOptionsDialog, TheLogoButtonOpensTheLogoDialogThroughTheRegistry) {
  clear_window_registry();
  register_window(WindowKind::logo, {.open = [](const WindowRequest&) {
                    ++logoRequests;
                    return 1;
                  }});
  then([&](VgmWidget* w) {
    user::click(child(w, 7, 22));
    user::click(cancel(w));
  });
  open_module(printOptionsDialog, {.slot = 0});
  EXPECT_EQ(logoRequests, 1);
  clear_window_registry();
}

TEST_F(PrintOptionsDialog, AnotherReportLanguageDropsTheFontChangesOfTheFirst) {
  // Marks language 24 as present, which gives the language list a second entry. The list is chosen
  // from by position, so entry 1 means language 24.
  settings.languagePresent[24] = 1;
  FontRecord before{};
  ASSERT_EQ(read_font_record(1, before), 1);
  char stored[16];
  std::snprintf(stored, sizeof stored, "%.1f", before.printFonts[0].size / 10.0);
  then([&](VgmWidget* w) {
    VgmWidget* size = named(w, "FsizeTEd");
    enter(size, "20");
    // Leaving the language drops its unsaved size 20, and coming back reads the stored size again.
    // No question is asked in between.
    user::choose(child(w, 1), 1);
    user::choose(child(w, 1), 0);
    EXPECT_EQ(Tkit_EditText(size), stored);
    user::choose(child(w, 1), 1);
    enter(size, "21");
    user::click(ok(w));
  });
  open_module(printOptionsDialog, {.slot = 0});
  EXPECT_EQ(settings.outputLanguageSetting, 24);
  FontRecord first{}, second{};
  ASSERT_EQ(read_font_record(1, first), 1);
  ASSERT_EQ(read_font_record(24, second), 1);
  // OK writes the fonts of the language chosen last: 21 points go to language 24 as 210 tenths,
  // and language 1 keeps its size.
  EXPECT_EQ(first.printFonts[0].size, before.printFonts[0].size);
  EXPECT_EQ(second.printFonts[0].size, 210);
}
