// The month strip: dividing the construction and detail months into
// planning periods, joining periods, the standard division, and what the
// buttons and cells of the strip show.
#include "model/horizon/month_strip.h"

#include <gtest/gtest.h>

#include <string>

#include "model/dates/date_text.h"
#include "model/horizon/horizon_fields.h"
#include "support/fixed_locale.h"

namespace {

std::string month_text(PackedDate d) {
  std::string text;
  format_month_year(d, text);
  return text;
}

// "start-end" (month/year) of the planning periods from..to.
std::string periods_text(const HorizonWorkRecord& work, int from, int to) {
  std::string text;
  for (int k = from; k <= to; ++k) {
    if (!text.empty()) text += ' ';
    text += month_text(work.period(k).start) + "-" + month_text(work.period(k).end);
  }
  return text;
}

// The production periods up to the horizon end.
std::string production_text(const HorizonWorkRecord& work) {
  return periods_text(work, work.constructionPeriods() + 1, work.periodCount());
}

// The strip column of a month: construction months from column 1, then the
// detail months.
int column_of(const HorizonWorkRecord& work, int month, int year) {
  for (int c = 1; c <= strip_column_count(work); ++c) {
    const MonthRecord* r = strip_record(work, c);
    if (r->month == month && r->year == year) return c;
  }
  return 0;
}

class MonthStripTest : public testing::Test {
 protected:
  FixedLocale locale{FixedLocale::dates(1, 1, 1, "/")};
  HorizonWorkRecord work;

  // Closing month December, construction 2001, three production years of
  // which the first 18 months are divided one by one.
  void SetUp() override {
    work = HorizonWorkRecord{};
    init_horizon_header(work.horizon);
    enter_construction_start(work, "01/2001");
    enter_production_years(work, "3");
    enter_detail_months(work, "18");
  }
};

const char* const standardProduction = "01/2002-12/2002 01/2003-06/2003 07/2003-12/2003 01/2004-12/2004";

TEST_F(MonthStripTest, TheStandardDivisionCutsAtTheClosingMonthAndThePhaseEnd) {
  EXPECT_EQ(strip_column_count(work), 30) << "12 construction and 18 detail months";
  EXPECT_EQ(production_text(work), standardProduction);
  EXPECT_EQ(work.horizon.leadingProductionPeriods, 2);
  EXPECT_EQ(work.periodCount(), 5);
  EXPECT_EQ(work.horizon.yearlyTables, 1) << "June 2003 ends a period";
}

struct DivisionCase {
  const char* why;
  int month, year;  // the first month of the division
  int length, count;
  const char* production;
  int leadingProductionPeriods, periodCount;
};

// Hand-built: a period starts at the chosen month (the month before it ends
// one), count periods of length months follow; the ends at December and at
// June 2003 (the last detail month) come back after the division.
const DivisionCase divisions[] = {
    {"3 months x 2 from July 2002", 7, 2002, 3, 2,
     "01/2002-06/2002 07/2002-09/2002 10/2002-12/2002 01/2003-06/2003 07/2003-12/2003 01/2004-12/2004", 4, 7},
    {"6 months x 1 from October 2002: cut at December, counted on", 10, 2002, 6, 1,
     "01/2002-09/2002 10/2002-12/2002 01/2003-03/2003 04/2003-06/2003 07/2003-12/2003 01/2004-12/2004", 4, 7},
    {"a count of 0 ends only the month before", 4, 2002, 6, 0,
     "01/2002-03/2002 04/2002-12/2002 01/2003-06/2003 07/2003-12/2003 01/2004-12/2004", 3, 6},
    {"a negative count runs to the end of the phase", 1, 2003, 2, -1,
     "01/2002-12/2002 01/2003-02/2003 03/2003-04/2003 05/2003-06/2003 07/2003-12/2003 01/2004-12/2004", 4, 7},
    {"a length of 0 clears the ends but the forced ones", 1, 2002, 0, 1, standardProduction, 2, 5},
};

TEST_F(MonthStripTest, DivisionsFromAChosenMonth) {
  for (const DivisionCase& c : divisions) {
    SetUp();
    apply_period_division(work, column_of(work, c.month, c.year), c.length, c.count);
    EXPECT_EQ(production_text(work), c.production) << c.why;
    EXPECT_EQ(work.horizon.leadingProductionPeriods, c.leadingProductionPeriods) << c.why;
    EXPECT_EQ(work.periodCount(), c.periodCount) << c.why;
  }
}

TEST_F(MonthStripTest, TheJoinButtonIsDimmedWherePeriodsMustEnd) {
  apply_period_division(work, column_of(work, 10, 2002), 6, 1);
  struct Case {
    int month, year;
    bool removeEnd;
  };
  // Hand-built: November 2002 lies in a period ending in December (the
  // closing month), May 2003 in one ending with the detail months.
  const Case cases[] = {{11, 2002, false}, {5, 2003, false}, {2, 2003, true}, {8, 2002, true}};
  for (const Case& c : cases) {
    const DivisionButtons buttons = update_division_buttons(work, column_of(work, c.month, c.year));
    EXPECT_EQ(buttons.removeEnd, c.removeEnd) << c.month << "/" << c.year;
    EXPECT_TRUE(buttons.apply);
    EXPECT_TRUE(buttons.reset);
  }
  EXPECT_FALSE(update_division_buttons(work, 0).apply) << "nothing selected";
  EXPECT_FALSE(update_division_buttons(work, 0).removeEnd);
}

TEST_F(MonthStripTest, JoiningAndResetting) {
  apply_period_division(work, column_of(work, 10, 2002), 6, 1);
  remove_period_end(work, column_of(work, 2, 2003));
  EXPECT_EQ(production_text(work), "01/2002-09/2002 10/2002-12/2002 01/2003-06/2003 07/2003-12/2003 01/2004-12/2004")
      << "February 2003 joins January to June 2003";
  remove_period_end(work, column_of(work, 11, 2002));
  EXPECT_EQ(work.horizon.leadingProductionPeriods, 3) << "the December end comes back at once";
  reset_period_division(work);
  EXPECT_EQ(production_text(work), standardProduction);
  EXPECT_EQ(periods_text(work, 1, 1), "01/2001-12/2001");
}

TEST_F(MonthStripTest, TheConstructionPhaseDividesToo) {
  // With a December close and construction from April 2001 to September
  // 2002: 6 months x 2 from April 2001.
  HorizonWorkRecord w;
  init_horizon_header(w.horizon);
  enter_construction_start(w, "04/2001");
  enter_construction_months(w, "6");
  apply_period_division(w, 1, 6, 2);
  EXPECT_EQ(periods_text(w, 1, w.constructionPeriods()),
            "04/2001-09/2001 10/2001-12/2001 01/2002-03/2002 04/2002-09/2002");
}

TEST_F(MonthStripTest, ADivisionStaysInItsPhase) {
  // 120 construction months run directly into the detail months' records:
  // a division of the construction months must stop at its phase's end.
  HorizonWorkRecord w;
  init_horizon_header(w.horizon);
  enter_construction_start(w, "01/2001");
  enter_construction_years(w, "10");
  enter_production_years(w, "5");
  enter_detail_months(w, "24");
  apply_period_division(w, 1, 1, -1);
  EXPECT_EQ(w.constructionPeriods(), 120);
  EXPECT_EQ(w.horizon.leadingProductionPeriods, 2) << "the detail months keep their yearly division";
  apply_period_division(w, 121, 1, 100);
  EXPECT_EQ(w.horizon.leadingProductionPeriods, 24);
  EXPECT_EQ(w.periodCount(), 120 + 24 + 3);
  apply_period_division(w, strip_column_count(w) + 1, 1, 1);
  EXPECT_EQ(w.periodCount(), 147) << "a column beyond the strip changes nothing";
}

TEST_F(MonthStripTest, TheStripFollowsAShorterPhase) {
  StripRefresh first = refresh_month_strip(work, 0, 0, 0);
  EXPECT_EQ(first.setMarkColumn, 30);
  EXPECT_TRUE(first.redraw);
  EXPECT_FALSE(refresh_month_strip(work, 0, 0, 0).redraw) << "nothing changed since";
  enter_detail_months(work, "6");
  const StripRefresh after = refresh_month_strip(work, 25, 0, 0);
  EXPECT_EQ(after.cursorColumn, 1) << "the selected month left the strip";
  EXPECT_EQ(after.removeMarkColumn, 30);
  EXPECT_EQ(after.setMarkColumn, 18);
  EXPECT_TRUE(after.redraw);
}

TEST_F(MonthStripTest, CellsShowYearMonthAndPeriodLength) {
  apply_period_division(work, column_of(work, 7, 2002), 3, 2);
  const MonthCell january = month_cell(work, column_of(work, 1, 2002));
  EXPECT_TRUE(january.shown);
  EXPECT_TRUE(january.showsYear);
  EXPECT_EQ(january.yearOfCentury, 2);
  EXPECT_EQ(january.periodMonths, 6);
  const MonthCell september = month_cell(work, column_of(work, 9, 2002));
  EXPECT_FALSE(september.showsYear);
  EXPECT_TRUE(september.endsPeriod);
  EXPECT_EQ(std::string(period_length_colour(september.periodMonths)), "Color5");
  EXPECT_TRUE(month_cell(work, 12).endsConstruction);
  EXPECT_FALSE(month_cell(work, 31).shown) << "beyond the strip";
  struct Case {
    int months;
    const char* colour;
  };
  const Case colours[] = {{12, "Color3"}, {6, "Color4"}, {3, "Color5"}, {1, "Color7"}, {9, "Color8"}};
  for (const Case& c : colours) EXPECT_STREQ(period_length_colour(c.months), c.colour) << c.months;
}

TEST(DivisionLength, TheChoicesAndTheOtherLength) {
  EXPECT_EQ(division_length(divisionYears, nullptr), 12);
  EXPECT_EQ(division_length(divisionHalfYears, nullptr), 6);
  EXPECT_EQ(division_length(divisionQuarters, nullptr), 3);
  EXPECT_EQ(division_length(divisionMonths, nullptr), 1);
  EXPECT_EQ(division_length(divisionOther, "4"), 4);
  EXPECT_EQ(division_length(divisionOther, "x"), 0) << "unreadable: no ends at all";
}

}  // namespace
