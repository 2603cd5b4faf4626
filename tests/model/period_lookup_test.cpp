#include "model/dates/period_lookup.h"

#include <gtest/gtest.h>

#include "model/dates/date_arithmetic.h"
#include "model/project_slot.h"

namespace {

PackedDate date(int day, int month, int year) { return PackedDate::make(day, month, year); }

PeriodEntry period(PackedDate start, PackedDate end, int months) {
  PeriodEntry p;
  p.start = start;
  p.end = end;
  p.months = static_cast<std::uint8_t>(months);
  return p;
}

constexpr int slot = 2;

// Horizon from July 2001 (closing month June): a half-year construction
// period, then three accounting years, then the 12-month entry after the
// horizon.
class PeriodLookupTest : public testing::Test {
 protected:
  void SetUp() override {
    reset_slot(slot);
    ProjectData& data = slots[slot].data;
    data.horizon().horizonStart = date(30, 6, 2001);
    data.periods = {
        period(date(30, 6, 2001), date(30, 6, 2001), 0), period(date(1, 7, 2001), date(31, 12, 2001), 6),
        period(date(1, 1, 2002), date(30, 6, 2002), 6),  period(date(1, 7, 2002), date(30, 6, 2003), 12),
        period(date(1, 7, 2003), date(30, 6, 2004), 12), period(date(1, 7, 2004), date(30, 6, 2005), 12),
    };
    data.horizon().periodCount = 4;
  }
  void TearDown() override {
    free_slot_data(0, slot);
    reset_slot(slot);
  }
};

TEST_F(PeriodLookupTest, FindsThePeriodOfAMonth) {
  struct Case {
    PackedDate d;
    int period;
  };
  // Only year and month count; before the horizon 0, after it periodCount.
  const Case cases[] = {
      {date(15, 6, 2001), 0}, {date(1, 1, 1990), 0},  {date(1, 7, 2001), 1}, {date(31, 12, 2001), 1},
      {date(1, 1, 2002), 2},  {date(30, 6, 2002), 2}, {date(1, 7, 2002), 3}, {date(31, 5, 2004), 4},
      {date(1, 7, 2004), 4},  {date(1, 1, 2030), 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(period_of_date_clamped(c.d, slot), c.period) << int(c.d.day) << "." << int(c.d.month) << "." << c.d.year;
  }
}

TEST_F(PeriodLookupTest, ShortTableIsReadOnlyWhereItHoldsEntries) {
  slots[slot].data.periods.resize(3);  // entries 0..2 of periodCount 4
  EXPECT_EQ(period_of_date_clamped(date(1, 3, 2002), slot), 2);
  EXPECT_EQ(period_of_date_clamped(date(1, 3, 2003), slot), 2);
}

TEST_F(PeriodLookupTest, AccountingYearEndsFollowTheClosingMonth) {
  // Closing month June (month of horizonStart): end of the first and second
  // accounting years from 1 July 2001, and from 1 March 2002.
  EXPECT_EQ(add_months_to_date(date(1, 7, 2001), 1, 0, 1, 1, slot), date(30, 6, 2002));
  EXPECT_EQ(add_months_to_date(date(1, 7, 2001), 2, 0, 1, 1, slot), date(30, 6, 2003));
  EXPECT_EQ(add_months_to_date(date(1, 3, 2002), 1, 0, 1, 1, slot), date(30, 6, 2002));
  // Without the year-end flag the closing month plays no part.
  EXPECT_EQ(add_months_to_date(date(15, 3, 2001), 0, 1, 0, 0, slot), date(1, 4, 2001));
}

}  // namespace
