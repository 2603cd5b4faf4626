// A number on the clipboard is read as the program copies it (the locale's
// separators) or as the user reads it on the screen and another program
// writes it (the program's): "1,200,000" pasted where the locale groups no
// thousands was no number, and the paste left 0.00.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/clipboard_text.h"
#include "model/settings_record.h"
#include "model/text/clipboard_number.h"
#include "support/fixed_locale.h"
#include "support/pasted_number_cases.h"

namespace {

class ClipboardNumber : public testing::Test {
 protected:
  void SetUp() override { saved = settings; }
  void TearDown() override { settings = saved; }

  static void program_separators(const char* decimal, const char* thousands) {
    std::memset(settings.decimalSeparator, 0, sizeof settings.decimalSeparator);
    std::memset(settings.thousandsSeparator, 0, sizeof settings.thousandsSeparator);
    std::strncpy(settings.decimalSeparator, decimal, sizeof settings.decimalSeparator - 1);
    std::strncpy(settings.thousandsSeparator, thousands, sizeof settings.thousandsSeparator - 1);
    settings.groupThousands = 1;
  }

  SettingsRecord saved{};
};

TEST_F(ClipboardNumber, ReadsTheLocalesSeparatorsElseTheProgramsOnes) {
  struct Case {
    const char* what;
    const char* localeDecimal;
    const char* localeThousands;
    const char* text;
    bool read;
    double value;
  };
  // The program's separators: a decimal point, a grouping comma.
  const Case cases[] = {
      {"another program's grouped number, a locale without grouping", ".", "", "1,200,000", true, 1200000},
      {"the program's own copy there", ".", "", "1200000.000000", true, 1200000},
      {"grouped by the locale", ",", ".", "1.200.000,50", true, 1200000.5},
      {"grouped as on the screen beside such a locale", ",", ".", "1,200,000.50", true, 1200000.5},
      {"no number", ".", "", "1,2x", false, 0},
      {"grouped where no group ends", ".", "", "12,00,000", false, 0},
  };
  program_separators(".", ",");
  for (const Case& c : cases) {
    FixedLocale locale(FixedLocale::numbers(c.localeDecimal, c.localeThousands));
    double value = -7;
    EXPECT_EQ(parse_clipboard_number(c.text, &value), c.read) << c.what;
    EXPECT_EQ(value, c.read ? c.value : -7) << c.what;
  }
}

// Neither the locale nor the program groups thousands (the program's
// settings as they come): another program's groups of three are still
// read, by any one separator; anything else is no number.
TEST_F(ClipboardNumber, ReadsAnotherProgramsGroupsWhereNothingGroups) {
  struct Case {
    const char* text;
    bool read;
    double value;
  };
  const Case cases[] = {
      {"1,200,000", true, 1200000},       {"-1,200,000.25", true, -1200000.25}, {"1 200 000", true, 1200000},
      {"1'200'000", true, 1200000},       {"12,00,000", false, 0},             {"1,200.000,5", false, 0},
      {"1,2000", false, 0},               {",200", false, 0},                  {"1,200,", false, 0},
      {"1200000", true, 1200000},
  };
  program_separators(".", "");
  settings.groupThousands = 0;
  FixedLocale locale(FixedLocale::numbers(".", ""));
  for (const Case& c : cases) {
    double value = -7;
    EXPECT_EQ(parse_clipboard_number(c.text, &value), c.read) << c.text;
    EXPECT_EQ(value, c.read ? c.value : -7) << c.text;
  }
}

// Grouping characters come from a list; a letter, a dash or an exponent
// between digits makes the text no number, where any character that was
// neither a digit nor the decimal point was taken as grouping ("1e308"
// read as 1308). Each text is read as a paste reads a cell, which leaves
// out a cell longer than it reads.
TEST_F(ClipboardNumber, GroupsOnlyByGroupingCharactersAndTakesNoExponent) {
  program_separators(".", "");
  settings.groupThousands = 0;
  FixedLocale locale(FixedLocale::numbers(".", ""));
  for (const PastedNumberCase& c : pasted_number_cases()) {
    std::string cell;
    ASSERT_TRUE(read_paste_cell(c.text.c_str(), 0, 0, &cell)) << c.text;
    double value = -7;
    EXPECT_EQ(parse_pasted_number(cell, &value), c.read.has_value()) << c.text;
    EXPECT_EQ(value, c.read.value_or(-7)) << c.text;
  }
  // The no-break space and the separators of the program and the locale
  // group too; a grouping character that is the decimal separator does not.
  struct Grouped {
    const char* what;
    const char* programThousands;
    const char* localeDecimal;
    const char* localeThousands;
    const char* text;
    bool read;
  };
  const Grouped grouped[] = {
      {"no-break space", "", ".", "", "1\xA0" "200", true},
      {"the program's thousands separator", "_", ".", "", "1_200", true},
      {"the locale's thousands separator", "", ".", "~", "1~200", true},
      {"a point that is the decimal separator", "", ".", "", "1.200.000", false},
      {"a letter", "", ".", "", "1y200", false},
  };
  for (const Grouped& g : grouped) {
    program_separators(".", g.programThousands);
    settings.groupThousands = 0;
    FixedLocale other(FixedLocale::numbers(g.localeDecimal, g.localeThousands));
    double value = -7;
    EXPECT_EQ(parse_clipboard_number(g.text, &value), g.read) << g.what;
    if (g.read) {
      EXPECT_EQ(value, 1200) << g.what;
    }
  }
}

}  // namespace
