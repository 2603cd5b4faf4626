// The number-format dialog: the live sample, the checks of its fields, the
// locale's format, and what Cancel does to the record it edits.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/window_registry.h"
#include "model/text/messages.h"
#include "settings_fixture.h"
#include "shell/settings/settings_dialogs.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// Builds a format from literals. snprintf keeps each separator within its fixed buffer and ends it
// with a zero, so "" leaves a zero first character, which stands for no separator.
NumberFormat format_of(int decimals, const char* decimal, const char* thousands, int grouping) {
  NumberFormat f;
  f.decimals = decimals;
  std::snprintf(f.decimalSeparator, sizeof f.decimalSeparator, "%s", decimal);
  std::snprintf(f.thousandsSeparator, sizeof f.thousandsSeparator, "%s", thousands);
  f.grouping = grouping;
  return f;
}

// The text is copied into the returned string before the local buffer goes out of scope, so
// callers can compare it freely.
std::string sample(const NumberFormat& f) {
  char text[64];
  number_sample_text(f, text, sizeof text);
  return text;
}

// Positions of the dialog's controls as Vgm_Child counts them. The numbers follow the dialog's
// layout, so a control inserted or moved there shifts the ones after it here.
enum {
  childOk = 0,
  childCancel = 1,
  childDecimals = 2,
  childDecimal = 3,
  childThousands = 4,
  childGrouping = 5,
  childSample = 6,
  childLocale = 7
};

using NumberFormatDialog = SettingsDialogTest;

}  // namespace

// The sample is 1234 followed by the number of decimals written as a digit in every decimal place:
// 2 gives "22", 6 gives "666666". With 0 decimals the decimal separator goes too. An empty
// thousands separator leaves the digits together even with grouping on, as in "1234.1".
TEST(NumberSample, ShowsTheDecimalsDigitInEveryPlaceWithTheRecordsSeparators) {
  struct Case {
    NumberFormat format;
    const char* text;
  } cases[] = {
      {format_of(2, ",", ".", 1), "1.234,22"},    {format_of(0, ",", ".", 1), "1.234"},
      {format_of(6, ".", ",", 0), "1234.666666"}, {format_of(1, ".", "", 1), "1234.1"},
      {format_of(3, ".", " ", 1), "1 234.333"},
  };
  for (const Case& c : cases) EXPECT_EQ(sample(c.format), c.text);
}

TEST_F(NumberFormatDialog, FieldsRenewTheSampleAndRefuseSevenDecimals) {
  NumberFormat f = format_of(2, ",", ".", 1);
  // The step is handed over before the dialog opens, because open_module comes back only when the
  // dialog has closed. It works on the same f that the dialog edits, and the record is checked
  // after that.
  then([&](VgmWidget* w) {
    keep_picture(w, "number-format-dialog");
    EXPECT_EQ(Tkit_EditText(Vgm_Child(w, childSample)), "1.234,22");
    enter(Vgm_Child(w, childDecimals), "0");
    EXPECT_EQ(Tkit_EditText(Vgm_Child(w, childSample)), "1.234");
    // Seven decimals are refused with a word and stay for correction.
    enter(Vgm_Child(w, childDecimals), "7");
    EXPECT_EQ(Tkit_EditText(Vgm_Child(w, childDecimals)), "7");
    // Exactly one message: the "0" entered before the refused "7" passed without a word.
    EXPECT_EQ(messages, std::vector<int>{messageGivenText});
    keep_picture(w, "number-format-decimals-refused");
    enter(Vgm_Child(w, childDecimals), "0");
    // Grouping has to go off before "." is typed as the decimal separator. While it is on, "." is
    // still the thousands separator and would be refused.
    user::click(Vgm_Child(w, childGrouping));
    EXPECT_FALSE(Vgm_IsEnabled(Vgm_Child(w, childThousands)));
    enter(Vgm_Child(w, childDecimal), ".");
    enter(Vgm_Child(w, childDecimals), "6");
    EXPECT_EQ(Tkit_EditText(Vgm_Child(w, childSample)), "1234.666666");
    user::click(Vgm_Child(w, childOk));
  });
  open_module(numberFormatDialog, {.object = &f, .slot = 0});
  EXPECT_EQ(f.decimals, 6);
  EXPECT_EQ(f.grouping, 0);
  EXPECT_EQ(f.decimalSeparator[0], '.');
  // OK with grouping off leaves the thousands separator empty, although the record came in with
  // ".".
  EXPECT_EQ(f.thousandsSeparator[0], '\0');
}

// With the same character as both separators a grouped number would read
// back as another number, and with a letter as a word: such a separator is
// refused.
TEST_F(NumberFormatDialog, SeparatorsMustDifferWhileGroupingAndBeNoLetterDigitOrSign) {
  // With 0 decimals the sample shows no decimal separator, yet the field is checked all the same.
  NumberFormat f = format_of(0, ",", ".", 1);
  then([&](VgmWidget* w) {
    // Each is refused with a word and stays for correction; the separator
    // typed back is taken.
    // A letter, of ASCII or of the code page ("\xE9", e acute in 1252),
    // would make a number read as a word ("1234a22").
    for (const char* typed : {".", "5", "-", "+", "a", "\xE9"}) {
      // Cleared on each pass, so that the comparison below counts the message for this character
      // alone.
      messages.clear();
      enter(Vgm_Child(w, childDecimal), typed);
      EXPECT_EQ(Tkit_EditText(Vgm_Child(w, childDecimal)), typed);
      EXPECT_EQ(messages, std::vector<int>{messageGivenText}) << typed;
      enter(Vgm_Child(w, childDecimal), ",");
    }
    messages.clear();
    // The same clash from the other side: "," is the decimal separator now, so the thousands field
    // refuses it.
    enter(Vgm_Child(w, childThousands), ",");
    EXPECT_EQ(Tkit_EditText(Vgm_Child(w, childThousands)), ",");
    EXPECT_EQ(messages, std::vector<int>{messageGivenText});
    enter(Vgm_Child(w, childThousands), ".");
    enter(Vgm_Child(w, childThousands), "'");
    // No decimals, so the accepted apostrophe is the one separator in the sample.
    EXPECT_EQ(Tkit_EditText(Vgm_Child(w, childSample)), "1'234");
    user::click(Vgm_Child(w, childOk));
  });
  open_module(numberFormatDialog, {.object = &f, .slot = 0});
  EXPECT_EQ(f.thousandsSeparator[0], '\'');
}

TEST_F(NumberFormatDialog, LocaleButtonTakesTheLocalesSeparatorsAndSwitchesGroupingOn) {
  locale->set(FixedLocale::numbers(",", ""));
  // The record starts with other separators, 4 decimals and grouping off, so that each value
  // checked after OK must have come from the button.
  NumberFormat f = format_of(4, ".", ",", 0);
  then([&](VgmWidget* w) {
    user::click(Vgm_Child(w, childLocale));
    EXPECT_TRUE(Tkit_ButtonChecked(Vgm_Child(w, childGrouping)));
    EXPECT_TRUE(Vgm_IsEnabled(Vgm_Child(w, childThousands)));
    // Grouping is on, but this locale has an empty thousands separator, so the digits stay
    // together. The 4 decimals have become 2.
    EXPECT_EQ(Tkit_EditText(Vgm_Child(w, childSample)), "1234,22");
    user::click(Vgm_Child(w, childOk));
  });
  open_module(numberFormatDialog, {.object = &f, .slot = 0});
  EXPECT_EQ(f.decimals, 2);
  EXPECT_EQ(f.grouping, 1);
  EXPECT_EQ(f.decimalSeparator[0], ',');
}

TEST_F(NumberFormatDialog, CancelAnsweredNoRestoresTheRecordAndTheDefaultsSample) {
  std::string sampleAfter;
  then([&](VgmWidget* defaults) {
    VgmWidget* formatButton = Vgm_Child(Vgm_Child(defaults, 8), 1);
    // The inner step is set from within the outer one, just before the click that opens the number
    // format over the defaults dialog. The click returns when the inner dialog has closed.
    then([&](VgmWidget* w) {
      enter(Vgm_Child(w, childDecimals), "5");
      user::click(Vgm_Child(w, childGrouping));
      // Answer 1 to the question leaves the dialog open with its changes; answer 3 closes it and
      // drops them.
      answers = {1};
      user::click(Vgm_Child(w, childCancel));
      EXPECT_TRUE(Vgm_IsVisible(w));
      answers = {3};
      user::click(Vgm_Child(w, childCancel));
    });
    user::click(formatButton);
    sampleAfter = Tkit_EditText(Vgm_Child(Vgm_Child(defaults, 8), 0));
    // The restored record compares equal to the one the defaults dialog began with, so that dialog
    // closes without a question of its own: the two messages counted below are both from the inner
    // Cancel.
    EXPECT_EQ(defaults_dialog_changed(defaults), 0);
    user::click(Vgm_Child(defaults, 12));
  });
  open_module(defaultsDialog, {.slot = 0});
  EXPECT_EQ(sampleAfter, "1,234.22");
  EXPECT_EQ(messages, (std::vector<int>{2, 2}));
}

TEST_F(NumberFormatDialog, AnAcceptedFormatReachesTheRecordWhenTheDefaultsAreStored) {
  then([&](VgmWidget* defaults) {
    then([&](VgmWidget* w) {
      enter(Vgm_Child(w, childDecimals), "3");
      // Swapping the separators goes through a third character: the other
      // separator is refused with a word, and the one shown taken back.
      enter(Vgm_Child(w, childDecimal), ",");
      EXPECT_EQ(Tkit_EditText(Vgm_Child(w, childDecimal)), ",");
      EXPECT_EQ(messages, std::vector<int>{messageGivenText});
      // The separators go from "." and "," to "." and "'", then "," and "'", and at last "," and
      // ".". No step has the same character in both fields.
      enter(Vgm_Child(w, childDecimal), ".");
      enter(Vgm_Child(w, childThousands), "'");
      enter(Vgm_Child(w, childDecimal), ",");
      enter(Vgm_Child(w, childThousands), ".");
      user::click(Vgm_Child(w, childOk));
    });
    user::click(Vgm_Child(Vgm_Child(defaults, 8), 1));
    EXPECT_EQ(Tkit_EditText(Vgm_Child(Vgm_Child(defaults, 8), 0)), "1.234,333");
    // OK in the inner dialog changes the sample of the defaults dialog but not yet the settings.
    // They follow when the defaults dialog is itself confirmed with the click below.
    EXPECT_EQ(settings.numberDecimals, 2);
    user::click(Vgm_Child(defaults, 11));
  });
  open_module(defaultsDialog, {.slot = 0});
  EXPECT_EQ(settings.numberDecimals, 3);
  EXPECT_EQ(settings.decimalSeparator[0], ',');
  EXPECT_EQ(settings.thousandsSeparator[0], '.');
  EXPECT_EQ(settings.groupThousands, 1);
}
