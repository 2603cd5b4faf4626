// The period maps of a run and the two date services on planning periods.
#include <gtest/gtest.h>

#include <vector>

#include "engine/period_maps.h"
#include "model/dates/packed_date.h"
#include "model/project_slot.h"
#include "support/slot_fixture.h"

namespace {

PackedDate d(int day, int month, int year) { return PackedDate::make(day, month, year); }

class PeriodMapsTest : public SlotFixture {
 protected:
  // `count` periods of `months` months from 1 January 2001, the accounting
  // year closing in `closingMonth`.
  void set_periods(int count, int months, int closingMonth) {
    ProjectData& data = slots[0].data;
    data.horizon().horizonStart = d(31, closingMonth, 2000);
    data.horizon().periodCount = static_cast<std::uint8_t>(count);
    data.periods.assign(static_cast<std::size_t>(count) + 2, PeriodEntry{});
    int month = 1;
    int year = 2001;
    for (int i = 1; i <= count + 1; ++i) {
      PeriodEntry& p = data.periods[static_cast<std::size_t>(i)];
      p.start = d(1, month, year);
      int endMonth = month + months - 1;
      int endYear = year + (endMonth - 1) / 12;
      endMonth = (endMonth - 1) % 12 + 1;
      p.end = d(28, endMonth, endYear);
      p.months = static_cast<std::uint8_t>(months);
      month = endMonth % 12 + 1;
      year = endYear + (endMonth == 12 ? 1 : 0);
    }
  }
};

TEST_F(PeriodMapsTest, QuarterlyPeriodsWithADecemberClose) {
  // Hand count: periods end in March, June, September and December; the
  // year number goes up after each December.
  set_periods(12, 3, 12);
  build_period_maps(0);
  const ProjectSlot& s = slots[0];
  EXPECT_EQ(s.periodYear, (std::vector<std::int16_t>{0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4}));
  EXPECT_EQ(period_year_count(0), 3);
  ASSERT_EQ(s.periodColumn.size(), 14u);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(s.periodColumn[static_cast<std::size_t>(i)], i);
  free_period_maps(0);
  EXPECT_TRUE(slots[0].periodYear.empty());
  EXPECT_TRUE(slots[0].periodColumn.empty());
}

TEST_F(PeriodMapsTest, AJuneCloseSplitsTheCalendarYears) {
  // Half-year periods from January 2001 closing in June: Jan-Jun 2001 is
  // year 1, Jul-Dec 2001 and Jan-Jun 2002 year 2, Jul-Dec 2002 year 3. The
  // horizon ends inside year 3, which still counts; after it comes year 4.
  set_periods(4, 6, 6);
  build_period_maps(0);
  EXPECT_EQ(slots[0].periodYear, (std::vector<std::int16_t>{0, 1, 2, 2, 3, 4}));
  EXPECT_EQ(period_year_count(0), 3);
}

TEST_F(PeriodMapsTest, PeriodOfADateGoesByYearAndMonth) {
  set_periods(4, 3, 12);  // Jan-Mar, Apr-Jun, Jul-Sep, Oct-Dec 2001
  struct Case {
    PackedDate date;
    int period;
  } cases[] = {
      {d(31, 12, 2000), 0}, {d(1, 1, 2001), 1},   {d(31, 3, 2001), 1}, {d(15, 4, 2001), 2},
      {d(30, 9, 2001), 3},  {d(31, 12, 2001), 4}, {d(1, 1, 2002), 5},  {d(1, 1, 1999), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(period_of_date(c.date, 0), c.period) << c.date.day << "." << int(c.date.month) << "." << c.date.year;
  }
}

TEST(DateDifference, CountsYearsMonthsAndDays) {
  struct Case {
    PackedDate first, second;
    int result, years, months, days;
    const char* why;
  } cases[] = {
      {d(31, 1, 2001), d(15, 3, 2001), 1, 0, 1, 15, "from a month end: the later day counts whole"},
      {d(28, 2, 2001), d(31, 3, 2001), 1, 0, 1, 0, "month end to month end (2001 not a leap year)"},
      {d(28, 2, 2004), d(31, 3, 2004), 1, 0, 1, 3, "28 Feb 2004 is no month end: 31 - 28"},
      {d(10, 5, 2001), d(5, 5, 2002), 1, 0, 11, 26, "5 - 10 + 31 days of May"},
      {d(5, 5, 2002), d(10, 5, 2001), 0, 0, 11, 26, "the later date first: exchanged, result 0"},
      {d(15, 6, 2001), d(15, 6, 2001), 0, 0, 0, 0, "equal dates"},
      {d(1, 1, 2001), d(1, 1, 2004), 1, 3, 0, 0, "whole years"},
  };
  for (const Case& c : cases) {
    PackedDate out{};
    EXPECT_EQ(date_difference(c.first, c.second, &out), c.result) << c.why;
    EXPECT_EQ(out.year, c.years) << c.why;
    EXPECT_EQ(out.month, c.months) << c.why;
    EXPECT_EQ(out.day, c.days) << c.why;
  }
}

}  // namespace
