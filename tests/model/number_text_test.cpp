#include "model/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "model/settings_record.h"
#include "model/text/hundredths.h"
#include "support/fixed_locale.h"

namespace {

// Sets the separators of the settings for one test and restores them after.
class NumberTextTest : public testing::Test {
 protected:
  void SetUp() override { saved_ = settings; }
  void TearDown() override { settings = saved_; }

  static void useSettings(const char* decimal, const char* thousands, int group) {
    std::memset(settings.decimalSeparator, 0, sizeof settings.decimalSeparator);
    std::memset(settings.thousandsSeparator, 0, sizeof settings.thousandsSeparator);
    std::strncpy(settings.decimalSeparator, decimal, sizeof settings.decimalSeparator - 1);
    std::strncpy(settings.thousandsSeparator, thousands, sizeof settings.thousandsSeparator - 1);
    settings.groupThousands = static_cast<std::int16_t>(group);
  }

  SettingsRecord saved_{};
};

struct FormatCase {
  const char* plain;
  const char* decimal;
  const char* thousands;
  int group;
  const char* shown;
};

// Hand-built: the decimal separator replaces '.', groups of three digits
// from the decimal point to the left, no separator before the first group.
const FormatCase formatCases[] = {
    {"-1234567.891", ",", ".", 1, "-1.234.567,891"},
    {"-1234567.891", ",", ".", 0, "-1234567,891"},
    {"999", ",", ".", 1, "999"},
    {"0.5", ",", ".", 1, "0,5"},
    {"123456", ",", ".", 1, "123.456"},
    {"1234", ".", ",", 1, "1,234"},
    {"-123", ",", ".", 1, "-123"},
    {"-1000", ",", ".", 1, "-1.000"},
    {"", ",", ".", 1, ""},
    {"1234.5678", ",", "", 1, "1234,5678"},  // grouping with an empty separator: none
    {"1234.5", "", ".", 1, "1.234.5"},       // an empty decimal separator keeps the point
    {"0.125", ".", "'", 1, "0.125"},         // never rounds
    // A number that prints as zero (-5 x 0, -0.004 at two decimals) shows
    // no sign; a negative one that does not keeps it.
    {"-0.00", ",", ".", 1, "0,00"},
    {"-0", ",", ".", 1, "0"},
    {"-0.000000", ".", ",", 1, "0.000000"},
    {"-0.01", ",", ".", 1, "-0,01"},
};

TEST_F(NumberTextTest, FormatsWithTheSettingsSeparators) {
  for (const FormatCase& c : formatCases) {
    useSettings(c.decimal, c.thousands, c.group);
    std::string text = c.plain;
    format_number_text(text, 0);
    EXPECT_EQ(text, c.shown) << "plain " << c.plain;

    char buffer[100];
    std::strcpy(buffer, c.plain);
    format_number_text(buffer, sizeof buffer, 0);
    EXPECT_STREQ(buffer, c.shown) << "plain " << c.plain;
  }
}

TEST_F(NumberTextTest, LocaleModeUsesTheLocaleSeparators) {
  useSettings(".", ",", 1);
  FixedLocale locale(FixedLocale::numbers(",", " "));
  std::string text = "1234567.5";
  format_number_text(text, 1);
  EXPECT_EQ(text, "1 234 567,5");
  // A locale without a thousands separator groups nothing, whatever the settings say.
  locale.set(FixedLocale::numbers(",", ""));
  text = "1234567.5";
  format_number_text(text, 1);
  EXPECT_EQ(text, "1234567,5");
}

TEST_F(NumberTextTest, TooLongForTheFieldDropsTheGrouping) {
  useSettings(",", ".", 1);
  FixedLocale locale(FixedLocale::numbers(";", ":"));
  std::string text = "1234567.25";  // grouped: 1.234.567,25 (12 characters)
  format_number_text(text, 0, 11);
  EXPECT_EQ(text, "1234567,25");
  text = "1234567.25";
  format_number_text(text, 0, 12);
  EXPECT_EQ(text, "1.234.567,25");
  // In locale mode too the field gets the settings' decimal separator.
  text = "1234567.25";
  format_number_text(text, 1, 5);
  EXPECT_EQ(text, "1234567,25");
}

TEST_F(NumberTextTest, SmallBufferKeepsTheUngroupedForm) {
  useSettings(",", ".", 1);
  char buffer[11];
  std::strcpy(buffer, "1234567.25");
  format_number_text(buffer, sizeof buffer, 0);
  EXPECT_STREQ(buffer, "1234567,25");
}

struct ParseCase {
  const char* typed;
  int ok;
  double value;
  const char* rebuilt;  // the text after the call
};

// Comma as decimal separator, point as thousands separator.
const ParseCase commaCases[] = {
    {"1.234,5", 1, 1234.5, "1234.5"},
    {"-1.234,5", 1, -1234.5, "-1234.5"},
    {"12.34", 0, 0, "12Q34"},  // a point away from a group position
    {"1.234", 1, 1234, "1234"},
    {"1234567", 1, 1234567, "1234567"},
    {"1.234.567,891", 1, 1234567.891, "1234567.891"},
    {"1,2,3", 0, 0, nullptr},  // only the rightmost comma is the decimal point
    {"1,2.5", 0, 0, "1.2Q5"},
    {"0,5", 1, 0.5, "0.5"},
    // Separators are checked only at group positions, so a number with a
    // group separator left out still reads.
    {"12345.678", 1, 12345678, "12345678"},
    {"1234.567", 1, 1234567, "1234567"},
    {"", 0, 0, ""},
    {"abc", 0, 0, "abc"},
    {"5-", 0, 0, nullptr},
};

TEST_F(NumberTextTest, ParsesWithTheSettingsSeparators) {
  useSettings(",", ".", 1);
  for (const ParseCase& c : commaCases) {
    std::string text = c.typed;
    double value = -7.0;
    const int ok = parse_number_text(text, &value, 0);
    EXPECT_EQ(ok != 0, c.ok != 0) << "typed \"" << c.typed << "\"";
    EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -7.0) << "typed \"" << c.typed << "\"";
    if (c.rebuilt) {
      EXPECT_EQ(text, c.rebuilt) << "typed \"" << c.typed << "\"";
    }
  }
}

TEST_F(NumberTextTest, ExponentsAreRefusedAndTheValueKept) {
  useSettings(".", ",", 1);
  for (const char* typed : {"1e5", "1E5", "2.5e-3"}) {
    char text[16];
    std::strcpy(text, typed);
    double value = 42.0;
    EXPECT_EQ(parse_number_text(text, &value, 0), 0) << typed;
    EXPECT_EQ(value, 42.0) << typed;
  }
}

TEST_F(NumberTextTest, PointAsDecimalSeparator) {
  useSettings(".", ",", 1);
  const ParseCase cases[] = {
      {"1,234.5", 1, 1234.5, "1234.5"},
      {"12.34", 1, 12.34, "12.34"},
      {"1.2.3", 0, 0, "1Q2.3"},
      {"-0.75", 1, -0.75, "-0.75"},
  };
  for (const ParseCase& c : cases) {
    char text[32];
    std::strcpy(text, c.typed);
    double value = -7.0;
    EXPECT_EQ(parse_number_text(text, &value, 0) != 0, c.ok != 0) << c.typed;
    EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -7.0) << c.typed;
    EXPECT_STREQ(text, c.rebuilt) << c.typed;
  }
}

TEST_F(NumberTextTest, LocaleModeReadsTheLocaleSeparators) {
  useSettings(".", ",", 1);
  FixedLocale locale(FixedLocale::numbers(",", " "));
  std::string text = "1 234,5";
  double value = 0;
  ASSERT_NE(parse_number_text(text, &value, 1), 0);
  EXPECT_DOUBLE_EQ(value, 1234.5);
  // A point where a group separator could stand is no separator of this
  // locale: the text fails rather than reading as 1.234.
  text = "1.234";
  value = -7.0;
  EXPECT_EQ(parse_number_text(text, &value, 1), 0);
  EXPECT_EQ(value, -7.0);
  EXPECT_EQ(text, "1Q234");
}

TEST_F(NumberTextTest, FormattedNumbersParseBack) {
  useSettings(",", ".", 1);
  for (const char* plain : {"-1234567.891", "0.5", "1000", "-999999999.25", "7"}) {
    std::string text = plain;
    format_number_text(text, 0);
    double value = 0;
    ASSERT_NE(parse_number_text(text, &value, 0), 0) << plain;
    EXPECT_DOUBLE_EQ(value, std::stod(plain)) << plain;
  }
}

TEST(Hundredths, ConvertBothWays) {
  EXPECT_EQ(hundredths_to_double(-150), -1.5);
  EXPECT_EQ(hundredths_to_double(1234), 12.34);
  EXPECT_EQ(hundredths_to_double(0), 0.0);
  EXPECT_EQ(hundredths_to_double(-32768), -327.68);

  struct Case {
    double x;
    int hundredths;
  };
  // Truncation towards zero of the typed decimal value x 100.
  const Case cases[] = {
      {12.349, 1234},    {-0.5, -50},     {0.29, 29},        {0.57, 57},     {1.15, 115},
      {-0.29, -29},      {2.675, 267},    {0.0, 0},          {99.999, 9999}, {327.67, 32767},
      {-327.68, -32768}, {1000.0, 32767}, {-1000.0, -32768}, {0.001, 0},     {-0.009, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(double_to_hundredths(c.x), c.hundredths) << c.x;
  EXPECT_EQ(double_to_hundredths(std::nan("")), 0);
}

TEST(WholeNumber, OnlyAWholeNumberReads) {
  struct Case {
    const char* text;
    bool reads;
    long value;
  };
  // What a count field is typed as: digits with an optional sign and blanks
  // around them; nothing else reads, and a failed read leaves the value.
  const Case cases[] = {
      {"12", true, 12},     {" 7 ", true, 7},     {"-3", true, -3},    {"+4", true, 4},
      {"0", true, 0},       {"ten", false, 0},    {"1.5", false, 0},   {"8x", false, 0},
      {"", false, 0},       {"  ", false, 0},     {"-", false, 0},     {"1 2", false, 0},
      {"1234567890", false, 0},
  };
  for (const Case& c : cases) {
    long value = -99;
    EXPECT_EQ(parse_whole_number(c.text, &value) != 0, c.reads) << c.text;
    EXPECT_EQ(value, c.reads ? c.value : -99) << c.text;
  }
}

}  // namespace
