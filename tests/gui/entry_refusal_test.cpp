// What each kind of field takes and how a refusal says so: the reading of a
// typed text by its rule, and the message that names the field and what it
// takes, in the program's own texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/entry_refusal.h"
#include "framework/paste_refusals.h"
#include "gui_fixture.h"
#include "results_fixture.h"
#include "support/fixed_locale.h"

namespace {

// Runs tables of cases through the three parts of a refusal: read_entry, which decides whether a
// typed text fits its rule, entry_refusal_text, which words the message for one field, and
// PasteRefusals, which gathers the values a paste left out and words them together. SetUp fixes
// the separators and the date format first, because both the typed texts, such as "-1.250,5", and
// the expected messages are written in them. A new rule needs a case in the reading table and one
// in the message table.
class EntryRefusal : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    separators = std::make_unique<ProgramSeparators>(",", ".", 1);
    locale = std::make_unique<FixedLocale>(FixedLocale::dates(1, 1, 1, "."));
  }
  // Both settings are dropped in the reverse order of their making and before the base fixture
  // goes; left to the destructor, they would outlast the base's TearDown.
  void TearDown() override {
    locale.reset();
    separators.reset();
    ResultsTest::TearDown();
  }
  // Held by pointer so that they can be made after the base SetUp has run and dropped before its
  // TearDown.
  std::unique_ptr<ProgramSeparators> separators;
  std::unique_ptr<FixedLocale> locale;
};

TEST_F(EntryRefusal, ATypedTextReadsOnlyWhenItsRuleTakesIt) {
  struct Case {
    const char* what;
    EntryRule rule;
    const char* typed;
    bool taken;
    // Compared only where the text is taken. A date is expected as its PackedDate value, and a
    // taken name sets 0.
    double value;
  };
  // The two refused dates lie one day outside this range: 31.12.2004 and 01.01.2011.
  const PackedDate from = PackedDate::make(1, 1, 2005), to = PackedDate::make(31, 12, 2010);
  // The program's separators here: a decimal comma, a grouping point.
  const Case cases[] = {
      {"number", number_rule(), "-1.250,5", true, -1250.5},
      {"number, letters", number_rule(), "8x", false, 0},
      {"number, empty", number_rule(), "", false, 0},
      {"amount", amount_rule(), "0", true, 0},
      {"amount, negative", amount_rule(), "-50000", false, 0},
      {"above 0", positive_rule(), "0,5", true, 0.5},
      {"above 0, zero", positive_rule(), "0", false, 0},
      {"above 0, negative", positive_rule(), "-2", false, 0},
      {"percentage", percentage_rule(), "100", true, 100},
      {"percentage, above", percentage_rule(), "100,01", false, 0},
      {"percentage, below", percentage_rule(), "-1", false, 0},
      {"open percentage", percentage_rule(0.0, std::nullopt), "250", true, 250},
      {"life", life_rule(), "7,5", true, 7.5},
      {"life, negative", life_rule(), "-10", false, 0},
      {"life, a word", life_rule(), "ten", false, 0},
      {"count", count_rule(1.0), "12", true, 12},
      {"count, zero", count_rule(1.0), "0", false, 0},
      {"count, a fraction", count_rule(1.0), "1,5", false, 0},
      {"count, bounded", count_rule(0.0, 11.0), "12", false, 0},
      {"date", date_rule(from, to), "15.06.2007", true, PackedDate::make(15, 6, 2007).value()},
      {"date, no day of the calendar", date_rule(), "31.02.2007", false, 0},
      {"date, before", date_rule(from, to), "31.12.2004", false, 0},
      {"date, after", date_rule(from, to), "01.01.2011", false, 0},
      {"month end", date_rule(from, to, true), "30.04.2008", true, PackedDate::make(30, 4, 2008).value()},
      {"month end, mid-month", date_rule(from, to, true), "30.05.2008", false, 0},
      {"name", name_rule(), "Kiln", true, 0},
      {"name, blanks", name_rule(), "   ", false, 0},
  };
  for (const Case& c : cases) {
    // No case expects -99, so finding it afterwards shows that a refused text left the caller's
    // value alone.
    double value = -99;
    EXPECT_EQ(read_entry(c.typed, c.rule, &value), c.taken) << c.what;
    EXPECT_EQ(value, c.taken ? c.value : -99) << c.what;
  }
}

TEST_F(EntryRefusal, TheMessageNamesTheFieldAndWhatItTakes) {
  struct Case {
    EntryRule rule;
    const char* expected;  // the first line
  };
  // The range starts on a month's end here, as this table uses it for the month-end rule.
  const PackedDate from = PackedDate::make(31, 1, 2005), to = PackedDate::make(31, 12, 2010);
  // Bounds are worded too: whole ones appear without decimals, as 11 or 100, while 12.5 appears as
  // 12,50 with the program's decimal comma. An open upper bound turns "from 0 to 100" into "of 0
  // or more".
  const Case cases[] = {
      {number_rule(), "Amount takes a number."},
      {amount_rule(), "Amount takes a number of 0 or more."},
      {positive_rule(), "Amount takes a number above 0."},
      {percentage_rule(), "Amount takes a percentage from 0 to 100."},
      {percentage_rule(0.0, std::nullopt), "Amount takes a percentage of 0 or more."},
      {life_rule(), "Amount takes a number of years of 0 or more."},
      {count_rule(1.0), "Amount takes a whole number of 1 or more."},
      {count_rule(0.0, 11.0), "Amount takes a whole number from 0 to 11."},
      {percentage_rule(0.0, 12.5), "Amount takes a percentage from 0 to 12,50."},
      {date_rule(from, to, true),
       "Amount takes the last day of a month from 31.01.2005 to 31.12.2010, written as DD.MM.YYYY."},
      {name_rule(), "Amount takes a name; it cannot be empty."},
  };
  for (const Case& c : cases) {
    const std::string text = entry_refusal_text("Amount", c.rule);
    EXPECT_EQ(text.substr(0, text.find('\n')), c.expected);
    // The rest of the text must be this one sentence, whatever the rule. Were there no line break,
    // npos + 1 would wrap to 0 and the whole text would be compared, which fails.
    EXPECT_EQ(text.substr(text.find('\n') + 1), "What you typed stays in the field for you to correct.");
  }
}

// A paste's message counts the values left out by field and names the rows
// they were pasted into, each once, in the order met; a paste to the end
// of a long table names its first six rows. A value of a field of its own
// (no row) is told as before.
TEST_F(EntryRefusal, APastesMessageNamesTheRowsOfTheValuesLeftOut) {
  struct Refused {
    const char* field;
    // An empty string stands for a field without a row, and the message then has no "in ..." part.
    const char* row;
  };
  struct Case {
    const char* what;
    std::vector<Refused> refused;
    const char* told;
  };
  // The number told is of values, not rows: 2021, 2023, 2021 gives 3 values in two rows. Each
  // field gets its own line and count, so two fields with one value each give two lines in the
  // singular.
  const Case cases[] = {
      {"one value", {{"Rate", "2021"}}, "A pasted value was not taken, in 2021: Rate takes a number of 0 or more."},
      {"two rows, one of them twice", {{"Rate", "2021"}, {"Rate", "2023"}, {"Rate", "2021"}},
       "3 pasted values were not taken, in 2021, 2023: Rate takes a number of 0 or more."},
      {"two fields", {{"Rate", "2021"}, {"Years", "2022"}},
       "A pasted value was not taken, in 2021: Rate takes a number of 0 or more.\n"
       "A pasted value was not taken, in 2022: Years takes a number of 0 or more."},
      {"more rows than are named",
       {{"Rate", "1"}, {"Rate", "2"}, {"Rate", "3"}, {"Rate", "4"}, {"Rate", "5"}, {"Rate", "6"}, {"Rate", "7"}},
       "7 pasted values were not taken, in 1, 2, 3, 4, 5, 6, ...: Rate takes a number of 0 or more."},
      {"a field of its own", {{"Rate", ""}}, "A pasted value was not taken: Rate takes a number of 0 or more."},
  };
  for (const Case& c : cases) {
    // A new collection for each case, since take adds to what the same object already holds.
    PasteRefusals refusals;
    // -1 breaks the rule of 0 or more, so each take must return false; the fields share that rule,
    // and only their names differ in the message.
    for (const Refused& r : c.refused) EXPECT_FALSE(refusals.take(-1.0, amount_rule(), r.field, r.row)) << c.what;
    EXPECT_EQ(refusals.text(), c.told) << c.what;
  }
}

}  // namespace
