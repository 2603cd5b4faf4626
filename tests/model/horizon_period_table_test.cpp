// The planning horizon as the user types it: the derived dates, the period
// table with its counts, and the values the window refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/dates/date_text.h"
#include "model/horizon/horizon_dates.h"
#include "model/horizon/horizon_fields.h"
#include "model/horizon/month_records.h"
#include "model/horizon/period_table.h"
#include "model/tree/input_item.h"
#include "support/fixed_locale.h"

namespace {

// The values of the window's fields, typed in this order.
struct Typed {
  // The closing month is chosen as a number, while the other fields stay as text so that the cases
  // run the parsing and range checks of the enter functions as well as the derivation behind them.
  int closingMonth;
  const char* start;  // month/year
  const char* constructionYears;
  const char* constructionMonths;
  const char* productionYears;
  // The default lets a case without detail months list five values only.
  const char* detailMonths = "0";
};

// A date that is none has to come out as empty text here: the cases without a start compare the
// result with "".
std::string day_text(PackedDate d) {
  std::string text;
  format_date(d, text);
  return text;
}

// "start-end:months" of entries from..to of the working table.
std::string table_text(const HorizonWorkRecord& work, int from, int to) {
  // Both ends are included and one space separates the entries, so a table literal has to match
  // this layout character for character. Entry 0 prints as a one-day entry with 0 months.
  std::string text;
  for (int k = from; k <= to; ++k) {
    const PeriodEntry e = work.period(k);
    if (!text.empty()) text += ' ';
    text += day_text(e.start) + "-" + day_text(e.end) + ":" + std::to_string(e.months);
  }
  return text;
}

// The locale is declared before the record, so it is in force before a test reads a typed date or
// formats one with "/".
class HorizonTableTest : public testing::Test {
 protected:
  FixedLocale locale{FixedLocale::dates(1, 1, 1, "/")};
  HorizonWorkRecord work;

  void SetUp() override { init_horizon_header(work.horizon); }

  // The order matters. A year typed alone as the start is completed from the closing month, and
  // the detail months are checked against an end that depends on the production years, so they
  // come last. The answers are dropped: a refused value shows only in what the test compares
  // afterwards. When called twice on one record, each field is entered beside the values left by
  // the first call.
  void type(const Typed& t) {
    choose_closing_month(work, t.closingMonth);
    enter_construction_start(work, t.start);
    enter_construction_years(work, t.constructionYears);
    enter_construction_months(work, t.constructionMonths);
    enter_production_years(work, t.productionYears);
    enter_detail_months(work, t.detailMonths);
  }
};

// In the second case 18 months from July 2004 end in December 2005. The March close cuts them into
// 9 + 9 months, 2 construction periods. Production starts in January 2006 with 3 months to the
// close, and this short year counts as the first of the 5, so the horizon ends in March 2010. The
// 7 periods lie in 6 accounting years; yearlyTables is 1 in the cases where the periods outnumber
// the years, as here and with 4 against 3.
struct TableCase {
  Typed typed;
  const char* table;  // entries 0..periodCount + 1
  const char* horizonEnd;
  int constructionPeriods, productionPeriods, periodCount, yearCount, yearlyTables;
};

// Hand-built from the rules: construction periods end at the closing month
// and at the end of the phase, production runs by accounting years to the
// end of the last one; entry 0 is the day before the start, the last entry
// the accounting year after the horizon.
// clang-format off
const TableCase tableCases[] = {
    {{12, "01/2001", "1", "0", "10"},
     "31/12/2000-31/12/2000:0 01/01/2001-31/12/2001:12 01/01/2002-31/12/2002:12 01/01/2003-31/12/2003:12 "
     "01/01/2004-31/12/2004:12 01/01/2005-31/12/2005:12 01/01/2006-31/12/2006:12 01/01/2007-31/12/2007:12 "
     "01/01/2008-31/12/2008:12 01/01/2009-31/12/2009:12 01/01/2010-31/12/2010:12 01/01/2011-31/12/2011:12 "
     "01/01/2012-31/12/2012:12",
     "31/12/2011", 1, 10, 11, 11, 0},
    {{3, "07/2004", "1", "6", "5"},
     "30/06/2004-30/06/2004:0 01/07/2004-31/03/2005:9 01/04/2005-31/12/2005:9 01/01/2006-31/03/2006:3 "
     "01/04/2006-31/03/2007:12 01/04/2007-31/03/2008:12 01/04/2008-31/03/2009:12 01/04/2009-31/03/2010:12 "
     "01/04/2010-31/03/2011:12",
     "31/03/2010", 2, 5, 7, 6, 1},
    {{6, "09/2000", "0", "0", "3"},
     "31/08/2000-31/08/2000:0 01/09/2000-30/06/2001:10 01/07/2001-30/06/2002:12 01/07/2002-30/06/2003:12 "
     "01/07/2003-30/06/2004:12",
     "30/06/2003", 0, 3, 3, 3, 0},
    // 18 months from April with a December close: cut at December 2001.
    {{12, "04/2001", "1", "6", "2"},
     "31/03/2001-31/03/2001:0 01/04/2001-31/12/2001:9 01/01/2002-30/09/2002:9 01/10/2002-31/12/2002:3 "
     "01/01/2003-31/12/2003:12 01/01/2004-31/12/2004:12",
     "31/12/2003", 2, 2, 4, 3, 1},
};
// clang-format on

TEST_F(HorizonTableTest, TypedValuesGiveThePeriodTable) {
  for (const TableCase& c : tableCases) {
    // SetUp runs once for the whole test, not once per case, so each round starts from a new
    // record with its header initialised again. Without this a case would be typed over the values
    // of the one before.
    HorizonWorkRecord w;
    work = w;
    init_horizon_header(work.horizon);
    type(c.typed);
    const HorizonHeader& h = work.horizon;
    const std::string label = std::string("closing ") + std::to_string(c.typed.closingMonth) + ", " + c.typed.start;
    // One entry past periodCount is read on purpose: the table also holds the accounting year
    // after the horizon.
    EXPECT_EQ(table_text(work, 0, h.periodCount + 1), c.table) << label;
    EXPECT_EQ(day_text(h.horizonEnd), c.horizonEnd) << label;
    EXPECT_EQ(h.constructionPeriods, c.constructionPeriods) << label;
    EXPECT_EQ(h.productionPeriods, c.productionPeriods) << label;
    EXPECT_EQ(h.periodCount, c.periodCount) << label;
    EXPECT_EQ(h.yearCount, c.yearCount) << label;
    EXPECT_EQ(h.yearlyTables, c.yearlyTables) << label;
    EXPECT_EQ(h.leadingProductionPeriods, 0) << label;
  }
}

TEST_F(HorizonTableTest, TheProductionStartFollowsTheConstructionEnd) {
  // With 0 years and 0 months the construction end falls before its own start, and production
  // begins on the very day typed as the start, with no gap and no overlap.
  type({6, "09/2000", "0", "0", "3"});
  EXPECT_EQ(day_text(work.horizon.constructionEnd), "31/08/2000") << "an empty phase ends the day before it starts";
  EXPECT_EQ(day_text(work.horizon.productionStart), "01/09/2000");
  type({12, "01/2001", "1", "0", "10"});
  EXPECT_EQ(day_text(work.horizon.constructionEnd), "31/12/2001");
  EXPECT_EQ(day_text(work.horizon.productionStart), "01/01/2002");
}

// The field text selects which enter function gets the value, and the message number depends on
// the field: 5, 23, 6 or 7 whether the value is too high or too low.
struct RefusalCase {
  const char* field;
  const char* text;
  int message;
};

// From the first typed case (1 year of construction, 10 production years):
// each refused value keeps the one before and names its message.
// clang-format off
const RefusalCase refusals[] = {
    {"years", "10", 5},   // with the 1 month typed first: 121 months
    {"months", "12", 23}, {"months", "-1", 23},     {"years", "-1", 5},
    {"production", "51", 6}, {"production", "0", 6}, {"detail", "25", 7},
    {"detail", "-1", 7},
};
// clang-format on

TEST_F(HorizonTableTest, RefusedValuesKeepTheOldOneAndNameTheirMessage) {
  for (const RefusalCase& c : refusals) {
    HorizonWorkRecord fresh;
    work = fresh;
    init_horizon_header(work.horizon);
    type({12, "01/2001", "1", "0", "10"});
    // The extra month is typed for both "years" cases. It matters for "10", which makes 10 x 12 +
    // 1 = 121 months; "-1" is refused on its own account.
    if (std::string(c.field) == "years") enter_construction_months(work, "1");
    // The copy is taken after the accepted values and the extra month, so that only the refused
    // entry lies between it and the comparison.
    const HorizonHeader before = work.horizon;
    HorizonEntry answer;
    const std::string field = c.field;
    if (field == "years") answer = enter_construction_years(work, c.text);
    if (field == "months") answer = enter_construction_months(work, c.text);
    if (field == "production") answer = enter_production_years(work, c.text);
    // Ten production years would leave room for 120 detail months, so 25 meets a limit of its own
    // and not the horizon end. 24 is still accepted where two production years follow.
    if (field == "detail") answer = enter_detail_months(work, c.text);
    EXPECT_EQ(answer.message, c.message) << c.field << " " << c.text;
    EXPECT_FALSE(answer.changed) << c.field << " " << c.text;
    // Comparing the bytes takes in the whole header, derived dates and counts included, without
    // naming its fields. The period table lies outside the header and is not compared.
    EXPECT_EQ(std::memcmp(&before, &work.horizon, sizeof before), 0) << c.field << " " << c.text;
  }
}

// Each value limits the other, so the order of typing decides what is accepted: the years have to
// grow before the months can. 24 months from January 2002 end in December 2003, which fits two
// production years and rules out going back to one.
TEST_F(HorizonTableTest, DetailMonthsAndProductionYearsHoldEachOther) {
  type({12, "01/2001", "1", "0", "1", "12"});
  EXPECT_EQ(enter_detail_months(work, "13").message, 7) << "13 months from January 2002 pass December 2002";
  EXPECT_EQ(enter_production_years(work, "2").message, 0);
  EXPECT_EQ(enter_detail_months(work, "24").message, 0);
  EXPECT_EQ(enter_production_years(work, "1").message, 6) << "the detail months would pass the horizon end";
  // The refused "1" left the 2 accepted before it.
  EXPECT_EQ(work.productionYears(), 2);
}

TEST_F(HorizonTableTest, AYearAloneStartsAfterTheClosingMonth) {
  // A March close gives 1 April of the typed year, and a December close gives 1 January of that
  // same year, not of the next. Spaces around the text are skipped, but a stray letter or the year
  // 2201 leaves the start unset.
  struct Case {
    int closingMonth;
    const char* text;
    const char* start;  // "" = no start
  };
  const Case cases[] = {
      {3, "2005", "01/04/2005"},
      {12, "2005", "01/01/2005"},
      {3, " 2005  ", "01/04/2005"},
      {3, "2005x", ""},
      {3, "abc", ""},
      {3, "2201", ""},
      // The whole text is read, however long; a text the old 12-byte buffer
      // would have cut still gives its date.
      {3, "                07/2004", "01/07/2004"},
  };
  for (const Case& c : cases) {
    // A new record has no start, so the old value kept after unreadable text is none and prints as
    // "". With a reused record it would be the start of the previous case.
    HorizonWorkRecord fresh;
    work = fresh;
    init_horizon_header(work.horizon);
    choose_closing_month(work, c.closingMonth);
    const HorizonEntry answer = enter_construction_start(work, c.text);
    EXPECT_EQ(day_text(work.horizon.constructionStart), c.start) << "'" << c.text << "'";
    EXPECT_EQ(answer.message, 0) << "an unreadable start shows the old one again without a message";
  }
}

TEST_F(HorizonTableTest, TheSameStartChangesNothing) {
  type({12, "01/2001", "1", "0", "10"});
  // The flag tells whether the stored start became another date, not whether the text could be
  // read: the same month typed again is valid and still gives false.
  EXPECT_FALSE(enter_construction_start(work, "01/2001").changed);
  EXPECT_TRUE(enter_construction_start(work, "02/2001").changed);
}

TEST_F(HorizonTableTest, FewerProductionYearsMoveTheReferenceYearToTheLast) {
  type({12, "01/2001", "1", "0", "10"});
  // The index counts production years from 0, so 8 is the ninth of ten. With five years left the
  // highest index is 4, whose year ends on 31/12/2006 after production from 2002.
  EXPECT_TRUE(choose_reference_year(work, 8).changed);
  enter_production_years(work, "5");
  EXPECT_EQ(work.horizon.referenceYearIndex, 4);
  const std::vector<PackedDate> ends = reference_year_ends(work);
  ASSERT_EQ(ends.size(), 5u);
  EXPECT_EQ(day_text(ends.front()), "31/12/2002");
  EXPECT_EQ(day_text(ends.back()), "31/12/2006");
}

TEST_F(HorizonTableTest, AChangedClosingMonthDividesTheYearsAnew) {
  // 18 months from January 2001 run to June 2002. A December close splits them into 12 + 6 months,
  // a June close into 6 + 12. Production then starts in July 2002 on an accounting year of full
  // length, so two years end in June 2004 instead of December 2003.
  type({12, "01/2001", "1", "6", "2"});
  EXPECT_EQ(work.horizon.constructionPeriods, 2) << "2001 and January to June 2002";
  choose_closing_month(work, 6);
  EXPECT_EQ(table_text(work, 1, 2), "01/01/2001-30/06/2001:6 01/07/2001-30/06/2002:12")
      << "the end at the old closing month went, the new one came";
  EXPECT_EQ(day_text(work.horizon.horizonEnd), "30/06/2004");
}

TEST_F(HorizonTableTest, WithoutAStartNothingIsDerived) {
  // Values can be typed before there is a start. They are kept in the record, but the period
  // count, the horizon end and the list of reference years stay empty.
  choose_closing_month(work, 3);
  EXPECT_EQ(work.closingMonth(), 3) << "the closing month is only stored";
  enter_production_years(work, "5");
  EXPECT_EQ(work.horizon.periodCount, 0);
  EXPECT_TRUE(work.horizon.horizonEnd.isNone());
  EXPECT_TRUE(reference_year_ends(work).empty());
}

TEST(HorizonModified, AskFollowsTheTableTheReferenceYearAndTheItemState) {
  FixedLocale locale(FixedLocale::dates(1, 1, 1, "/"));
  HorizonWorkRecord work;
  init_horizon_header(work.horizon);
  enter_construction_start(work, "01/2001");
  ProjectData committed;
  // The header and the period table are copied separately, and both are needed: horizon_modified
  // also sees a changed header, while period_table_changed answers for the periods alone.
  committed.horizon() = work.horizon;
  committed.periods = work.periods;
  InputItem item;
  item.dataState = 0;
  EXPECT_EQ(horizon_modified(work, item, committed, 1), 0);
  choose_reference_year(work, 3);
  EXPECT_EQ(horizon_modified(work, item, committed, 0), 1) << "the reference year changed";
  EXPECT_EQ(period_table_changed(work, committed), 0) << "but not the periods";
  // Back to the first year, so that the next difference comes from the production years alone.
  choose_reference_year(work, 0);
  enter_production_years(work, "9");
  EXPECT_EQ(period_table_changed(work, committed), 1);
  ProjectData none;
  EXPECT_EQ(period_table_changed(work, none), 0) << "a project without a table has nothing to refit";
  // This record has no start and so differs from the committed horizon, yet with a last argument
  // of 0 it does not count as modified. With 1 the new state of the item is enough.
  HorizonWorkRecord empty;
  init_horizon_header(empty.horizon);
  item.dataState = 1;
  EXPECT_EQ(horizon_modified(empty, item, committed, 1), 1) << "a new item stores its defaults on OK";
  EXPECT_EQ(horizon_modified(empty, item, committed, 0), 0);
}

// An item still marked new over a stored horizon (a file written so):
// OK stores it, Cancel asks only about a change. The first horizon of a
// project is new whatever the button.
TEST(HorizonModified, ANewItemOverAStoredHorizonAsksOnlyAboutAChange) {
  FixedLocale locale(FixedLocale::dates(1, 1, 1, "/"));
  HorizonWorkRecord work;
  init_horizon_header(work.horizon);
  enter_construction_start(work, "01/2001");
  // The start is normalised before the table is built from it, and the copy is taken after both,
  // so the stored horizon equals the working one at the beginning of the cases.
  normalise_horizon_start(work);
  build_period_table(work);
  ProjectData stored;
  stored.horizon() = work.horizon;
  stored.periods = work.periods;
  ProjectData none;
  InputItem item;
  item.dataState = 1;
  struct Case {
    const char* name;
    const ProjectData* committed;
    int commitAll;
    int modified;
  } cases[] = {
      {"OK over a stored horizon", &stored, 1, 1},
      {"Cancel over a stored horizon", &stored, 0, 0},
      {"OK on the first horizon", &none, 1, 1},
      {"Cancel on the first horizon", &none, 0, 1},
  };
  // With the item marked new, 1 as the last argument gives modified for either project. With 0 the
  // stored horizon is compared and found equal, while the project without one still counts as
  // modified.
  for (const Case& c : cases) EXPECT_EQ(horizon_modified(work, item, *c.committed, c.commitAll), c.modified) << c.name;
  enter_production_years(work, "9");
  EXPECT_EQ(horizon_modified(work, item, stored, 0), 1) << "a changed horizon asks on Cancel";
}

}  // namespace
