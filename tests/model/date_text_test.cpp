/*
 * Checks the conversion between packed dates and text in the order and style of the locale. A
 * FixedLocale sets the date order, the leading zeros and the separator, and it must exist before
 * the format, hint or parse functions are called. Formatting writes into a string the caller
 * passes, while parsing returns a date whose value 0 means a refused text. The hints also need the
 * loaded string lists for their words, and one test puts small lists into the shared pointers for
 * that.
 */
#include "model/dates/date_text.h"

#include <gtest/gtest.h>

#include <string>

#include "model/text/texts.h"
#include "support/fixed_locale.h"
#include "toolkit/core/res.h"

namespace {

PackedDate date(int day, int month, int year) { return PackedDate::make(day, month, year); }

// Month and day have separate leading-zero switches: 5.3.2007 with the month switch alone gives
// "5.03.2007". The month-end text shows the last day of the date's month without the year, but the
// year still counts, as in "29.2" for 2100.
struct FormatCase {
  int order;
  int monthZero;
  int dayZero;
  const char* separator;
  PackedDate d;
  const char* full;       // format_date
  const char* monthYear;  // format_month_year
  const char* monthEnd;   // format_month_end
};

// Hand-built from the locale's order, separator and leading-zero rules.
const FormatCase formatCases[] = {
    {1, 1, 0, ".", date(5, 3, 2007), "5.03.2007", "03.2007", "31.03"},
    {2, 1, 1, "-", date(5, 3, 2007), "2007-03-05", "2007-03", "03-31"},
    {0, 0, 0, "/", date(5, 3, 2007), "3/5/2007", "3/2007", "3/31"},
    {0, 1, 1, "/", date(5, 3, 2007), "03/05/2007", "03/2007", "03/31"},
    {1, 0, 1, ".", date(9, 2, 2100), "09.2.2100", "2.2100", "29.2"},
    {1, 0, 0, "", date(5, 3, 2007), "5/3/2007", "3/2007", "31/3"},  // empty separator: "/"
    {1, 0, 0, ".", date(5, 4, 5), "5.4.05", "4.05", "30.4"},        // the year with two digits at least
};

TEST(DateText, FormatsInTheLocaleOrder) {
  for (const FormatCase& c : formatCases) {
    FixedLocale locale(FixedLocale::dates(c.order, c.monthZero, c.dayZero, c.separator));
    // The strings start with a letter, so a function that appended instead of replacing would
    // fail.
    std::string full = "x", monthYear = "x", monthEnd = "x";
    format_date(c.d, full);
    format_month_year(c.d, monthYear);
    format_month_end(c.d, monthEnd);
    EXPECT_EQ(full, c.full) << "order " << c.order;
    EXPECT_EQ(monthYear, c.monthYear) << "order " << c.order;
    EXPECT_EQ(monthEnd, c.monthEnd) << "order " << c.order;
  }
}

// A default PackedDate has month 0. The old text must be cleared here, whereas an unknown date
// order, tested next, leaves it in place.
TEST(DateText, DateWithoutMonthFormatsEmpty) {
  FixedLocale locale(FixedLocale::dates(1, 1, 1, "."));
  std::string a = "x", b = "x", c = "x";
  format_date(PackedDate{}, a);
  format_month_year(PackedDate{}, b);
  format_month_end(PackedDate{}, c);
  EXPECT_EQ(a, "");
  EXPECT_EQ(b, "");
  EXPECT_EQ(c, "");
}

TEST(DateText, UnknownDateOrderLeavesTextsAndRefusesInput) {
  FixedLocale locale(FixedLocale::dates(3, 1, 1, "."));
  std::string a = "keep", b = "keep", c = "keep", d = "keep", e = "keep";
  format_date(date(5, 3, 2007), a);
  format_month_year(date(5, 3, 2007), b);
  format_month_end(date(5, 3, 2007), c);
  format_month_year_hint(d, 0, 0);
  format_date_hint(e, 1, 0);
  // Joining the five texts checks in one step that none of them was touched.
  EXPECT_EQ(a + b + c + d + e, "keepkeepkeepkeepkeep");
  EXPECT_EQ(parse_date("5.3.2007").value(), 0);
  EXPECT_EQ(parse_month_year("3.2007").value(), 0);
}

TEST(DateText, HintsFollowTheOrderWithAndWithoutBrackets) {
  // No string list is loaded here, so the words are empty and the hints show
  // the order through the separators alone.
  FixedLocale locale(FixedLocale::dates(1, 1, 1, "."));
  // One string serves three calls without being cleared, so a hint has to replace the text it
  // finds. A full date has two separators, month and year only one.
  std::string text;
  EXPECT_EQ(format_date_hint(text, 0, 0), "..");
  EXPECT_EQ(format_date_hint(text, 1, 0), "(..)");
  EXPECT_EQ(format_month_year_hint(text, 1, 0), "(.)");
}

// The words of the hints from texts 886 (day), 887 (month) and 888 (year)
// of the interface list, or of the output list with the language flag 1.
TEST(DateText, HintsPutTheWordsInTheLocaleOrder) {
  // The two lists use different words for the same numbers, so a lookup in the wrong list shows in
  // the result. The file is built in memory and needs no folder.
  ResFile* file = Res_OpenMemory(
      "module hint_words\n"
      "strings Interface {\n  886 \"DD\"\n  887 \"MM\"\n  888 \"YYYY\"\n}\n"
      "strings Output {\n  886 \"TT\"\n  887 \"NN\"\n  888 \"JJJJ\"\n}\n",
      "hint-words.res");
  // This has to stop the test, because the two loads below need an open file.
  ASSERT_NE(file, nullptr) << Res_LastErrorText();
  interfaceStrings = Res_LoadResource("hint_words", "Interface");
  outputStrings = Res_LoadResource("hint_words", "Output");
  struct Case {
    int order;
    const char* separator;
    int bracket;
    int language;
    const char* date;       // format_date_hint
    const char* monthYear;  // format_month_year_hint
  };
  // Hand-built from the order table: 0 month-day-year, 1 day-month-year,
  // 2 year-month-day; month and year alone: month first for 0 and 1.
  const Case cases[] = {
      {0, "/", 0, 0, "MM/DD/YYYY", "MM/YYYY"},     {1, ".", 0, 0, "DD.MM.YYYY", "MM.YYYY"},
      {2, "-", 0, 0, "YYYY-MM-DD", "YYYY-MM"},     {1, ".", 1, 0, "(DD.MM.YYYY)", "(MM.YYYY)"},
      {0, "/", 1, 1, "(NN/TT/JJJJ)", "(NN/JJJJ)"}, {2, "", 0, 1, "JJJJ/NN/TT", "JJJJ/NN"},  // an empty separator: "/"
  };
  for (const Case& c : cases) {
    FixedLocale locale(FixedLocale::dates(c.order, 1, 1, c.separator));
    std::string text = "x";
    EXPECT_EQ(format_date_hint(text, c.bracket, c.language), c.date) << "order " << c.order;
    EXPECT_EQ(text, c.date) << "the hint is written into the text";
    EXPECT_EQ(format_month_year_hint(text, c.bracket, c.language), c.monthYear) << "order " << c.order;
  }
  // The shared pointers go back to null after the lists are freed, so that later tests do not look
  // up words in freed memory. The hint test with empty words also counts on no list being loaded.
  Res_Free(interfaceStrings);
  Res_Free(outputStrings);
  interfaceStrings = outputStrings = nullptr;
  Res_CloseFile(file);
}

// For a month and year the expected day is 1, since the text has none. With order 2, "3-2007"
// reads as year 3 and month 2007 and is refused.
struct ParseCase {
  int order;
  const char* text;
  PackedDate expected;  // 0 for a refused text
};

// The locale's order decides which integer is which; every refusal is the date 0.
const ParseCase monthYearCases[] = {
    {0, "2/2001", date(1, 2, 2001)},
    {0, "02/2001", date(1, 2, 2001)},
    {0, "13/2001", PackedDate{}},
    {0, "0/2001", PackedDate{}},
    {0, "2/2201", PackedDate{}},
    {0, "2", PackedDate{}},
    {0, "2001", PackedDate{}},
    {0, "2/-5", date(1, 2, 5)},  // the minus sign is part of the separator run
    {0, " 2 / 2001 trailing", date(1, 2, 2001)},
    {1, "3.2007", date(1, 3, 2007)},
    {2, "2007-03", date(1, 3, 2007)},
    {2, "3-2007", PackedDate{}},
    {0, "", PackedDate{}},
    {0, "-2/2001", PackedDate{}},
    {0, "99999999999999999999/2001", PackedDate{}},
};

const ParseCase dateCases[] = {
    {1, "29.2.2100", date(29, 2, 2100)}, {1, "29.2.2101", PackedDate{}},    {1, "31.4.2001", PackedDate{}},
    {1, "05.03.2007", date(5, 3, 2007)}, {0, "3/5/2007", date(5, 3, 2007)}, {2, "2007-03-05", date(5, 3, 2007)},
    {1, "0.3.2007", PackedDate{}},       {1, "32.3.2007", PackedDate{}},    {1, "5.3", PackedDate{}},
    {1, "5 3 2007", date(5, 3, 2007)},   {1, "5.3.2201", PackedDate{}},
};

// The locale separator is "/" throughout, yet dots, dashes and blanks are accepted between the
// numbers. Before the first number blanks may stand but a minus sign may not: " 2 / 2001 trailing"
// is read and "-2/2001" is refused. A number too large for an integer is refused as well.
TEST(DateText, ParsesMonthAndYear) {
  for (const ParseCase& c : monthYearCases) {
    FixedLocale locale(FixedLocale::dates(c.order, 1, 1, "/"));
    EXPECT_EQ(parse_month_year(c.text), c.expected) << "order " << c.order << " text \"" << c.text << "\"";
  }
}

// The result must be a real date in this calendar, so 29.2.2100 passes while 29.2.2101 and
// 31.4.2001 do not. "5.3" lacks the third number.
TEST(DateText, ParsesFullDates) {
  for (const ParseCase& c : dateCases) {
    FixedLocale locale(FixedLocale::dates(c.order, 1, 1, "/"));
    EXPECT_EQ(parse_date(c.text), c.expected) << "order " << c.order << " text \"" << c.text << "\"";
  }
}

// A separator run has no length limit at these sizes and may contain letters: 5000 dots, or dots
// in one gap and 300 letters in the other, still leave 5, 3 and 2007 as the numbers. A scan
// through a short fixed buffer would fail here.
TEST(DateText, LongSeparatorRunsAreReadSafely) {
  FixedLocale locale(FixedLocale::dates(1, 1, 1, "."));
  const std::string run(5000, '.');
  EXPECT_EQ(parse_month_year(("3" + run + "2007").c_str()), date(1, 3, 2007));
  EXPECT_EQ(parse_date(("5" + run + "3" + std::string(300, 'x') + "2007").c_str()), date(5, 3, 2007));
}

// Both 7 and 11 are possible months, so a swap of day and month would give another valid date and
// only the comparison reveals it. The month-year text loses the day, which comes back as 1.
TEST(DateText, FormattedDatesParseBack) {
  for (int order = 0; order <= 2; ++order) {
    FixedLocale locale(FixedLocale::dates(order, 0, 0, "."));
    std::string text;
    format_date(date(7, 11, 2031), text);
    EXPECT_EQ(parse_date(text.c_str()), date(7, 11, 2031)) << text;
    format_month_year(date(7, 11, 2031), text);
    EXPECT_EQ(parse_month_year(text.c_str()), date(1, 11, 2031)) << text;
  }
}

// Leading blanks and a sign are read, and text after the number is ignored. A text without a
// leading number gives 0, so a caller cannot tell it from a typed 0. A value too large is held at
// 2147483647, the largest 32-bit integer.
TEST(ParseInteger, ReadsTheLeadingInteger) {
  EXPECT_EQ(parse_integer("42"), 42);
  EXPECT_EQ(parse_integer("  -7 apples"), -7);
  EXPECT_EQ(parse_integer("x7"), 0);
  EXPECT_EQ(parse_integer(""), 0);
  EXPECT_EQ(parse_integer("99999999999"), 2147483647);
}

}  // namespace
