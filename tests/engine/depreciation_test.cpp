// The tables of cases and inputs here keep their hand layout, one case or entry per line.
// clang-format off
// The four depreciation methods on small yearly horizons.
#include "engine/items/depreciation.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Yearly periods closing in December, one construction period (2000) and
// `production` production periods from 2001 on.
DepreciationCalendar yearly(int construction, int production) {
  return make_depreciation_calendar(
      construction, std::vector<int>(static_cast<std::size_t>(construction + production), 12), 1, 2000, 12);
}

DepreciationParams params(int method, double rate, double salvage, double life, PackedDate start) {
  DepreciationParams p{};
  p.method = static_cast<std::int16_t>(method);
  p.rate = rate;
  p.salvage = salvage;
  p.life = life;
  p.start = start;
  return p;
}

struct Case {
  std::string what;  // where the numbers come from
  DepreciationCalendar calendar;
  DepreciationParams params;
  double cost;
  int entryPeriod;
  int disposalPeriod;
  std::vector<double> expected;  // by production period
  double bookValue;
  int lastPeriod;
};

void expect_case(const Case& c) {
  SCOPED_TRACE(c.what);
  double book = -1.0;
  int last = -1;
  std::vector<double> d =
      depreciate_by_method(c.cost, c.entryPeriod, c.disposalPeriod, c.params, book, last, c.calendar);
  ASSERT_EQ(d.size(), c.expected.size());
  for (std::size_t t = 0; t < d.size(); ++t) EXPECT_NEAR(d[t], c.expected[t], 1e-6) << "production period " << t;
  EXPECT_NEAR(book, c.bookValue, 1e-6);
  EXPECT_EQ(last, c.lastPeriod);
}

const PackedDate kJan2001 = PackedDate::make(1, 1, 2001);

TEST(DepreciationMethods, PostingsPerAccountingYear) {
  // One construction year 2000, then production years; period n + 1 follows.
  // A first production period of six months (July to December 2000) after a
  // six-month construction period.
  DepreciationCalendar half = make_depreciation_calendar(1, {6, 6, 12, 12, 12, 12}, 1, 2000, 12);
  const PackedDate jul2000 = PackedDate::make(1, 7, 2000);
  const std::vector<Case> cases = {
      {"hand computation: 1000 over 4 years = 250 a year", yearly(1, 5), params(1, 0, 0, 4, kJan2001), 1000, 1, 7,
       {250, 250, 250, 250, 0}, 0, 5},
      {"hand computation: first year 6 months = 125, the last posting is the rest", half,
       params(1, 0, 0, 4, jul2000), 1000, 1, 7, {125, 250, 250, 250, 125}, 0, 6},
      {"hand computation: declining 40 % of 1000, 600, 360; then 216 over the 2 years left", yearly(1, 5),
       params(2, 40, 0, 5, kJan2001), 1000, 1, 7, {400, 240, 144, 108, 108}, 0, 6},
      {"hand computation: digits 5/15 .. 1/15 of 1500", yearly(1, 5), params(3, 0, 0, 5, kJan2001), 1500, 1, 7,
       {500, 400, 300, 200, 100}, 0, 6},
      {"hand computation: method 0 takes 250 a year on the full cost but stops at 900", yearly(1, 5),
       params(0, 0, 10, 4, kJan2001), 1000, 1, 7, {250, 250, 250, 150, 0}, 100, 5},
      {"hand computation: method 1 spreads 1000 - 100 over 4 years", yearly(1, 5), params(1, 0, 10, 4, kJan2001),
       1000, 1, 7, {225, 225, 225, 225, 0}, 100, 5},
      {"hand computation: no life, rate 20 % = 200 a year", yearly(1, 6), params(1, 20, 0, 0, kJan2001), 1000, 1,
       8, {200, 200, 200, 200, 200, 0}, 0, 6},
      {"neither life nor rate: no depreciation", yearly(1, 5), params(1, 0, 0, 0, kJan2001), 1000, 1, 7,
       {0, 0, 0, 0, 0}, 1000, 1},
      {"hand computation: life 4.5 = 1000 / 4.5 a year, the fifth posting is the rest", yearly(1, 5),
       params(0, 0, 0, 4.5, kJan2001), 1000, 1, 7, {1000 / 4.5, 1000 / 4.5, 1000 / 4.5, 1000 / 4.5, 1000 / 9.0},
       0, 6},
      {"hand computation: digits with life 4.5: y = 180, 328, 246, 164, 82; each year takes the rest of one "
       "amount and half the next",
       yearly(1, 5), params(3, 0, 0, 4.5, kJan2001), 1000, 1, 7, {344, 287, 205, 123, 41}, 0, 6},
      {"hand computation: digits of 1000 - 100 salvage over 4 years: 4/10 .. 1/10 of 900", yearly(1, 5),
       params(3, 0, 10, 4, kJan2001), 1000, 1, 7, {360, 270, 180, 90, 0}, 100, 5},
      // The last posting is the 900 of period 2: a retirement follows it
      // there, not a year later.
      {"declining that reaches the salvage value: 100 % posts 900, the straight line has nothing left",
       yearly(1, 5), params(2, 100, 10, 5, kJan2001), 1000, 1, 7, {900, 0, 0, 0, 0}, 100, 2},
      {"hand computation: declining 70 % of 1000 with 10 % salvage over 3 years: 700, then the 200 left above "
       "the salvage value, which is the last posting",
       yearly(1, 5), params(2, 70, 10, 3, kJan2001), 1000, 1, 7, {700, 200, 0, 0, 0}, 100, 3},
      {"declining without a life: no depreciation", yearly(1, 5), params(2, 40, 0, 0, kJan2001), 1000, 1, 7,
       {0, 0, 0, 0, 0}, 1000, 1},
      {"a method outside 0..3 depreciates nothing", yearly(1, 5), params(7, 10, 0, 4, kJan2001), 1000, 1, 7,
       {0, 0, 0, 0, 0}, 1000, 1},
      {"disposal in period 3 ends the postings after it", yearly(1, 5), params(1, 0, 0, 4, kJan2001), 1000, 1, 3,
       {250, 250, 0, 0, 0}, 500, 3},
      {"a start date after the horizon posts nothing", yearly(1, 5), params(1, 0, 0, 4, PackedDate::make(1, 1, 2010)),
       1000, 1, 7, {0, 0, 0, 0, 0}, 1000, 1},
      {"a start date before the horizon posts nothing", yearly(1, 5),
       params(1, 0, 0, 4, PackedDate::make(1, 6, 1999)), 1000, 1, 7, {0, 0, 0, 0, 0}, 1000, 1},
      {"an entry in period 3 starts in period 4 whatever the start date", yearly(1, 5), params(1, 0, 0, 4, kJan2001),
       1000, 3, 7, {0, 0, 250, 250, 250}, 250, 6},
      {"a disposal period beyond n + 1 counts as n + 1", yearly(1, 5), params(1, 0, 0, 4, kJan2001), 1000, 1, 300,
       {250, 250, 250, 250, 0}, 0, 5},
  };
  for (const Case& c : cases) expect_case(c);
}

TEST(DepreciationMethods, NothingBelowZeroIsPosted) {
  // A life of zero or below posts nothing in every method (a life of -3 on
  // the straight line would post -333.33 a year), and neither does a
  // negative rate or a salvage value of the whole cost or more.
  const std::vector<double> none(5, 0.0);
  const std::vector<Case> cases = {
      {"straight line on the cost, life -3", yearly(1, 5), params(0, 0, 0, -3, kJan2001), 1000, 1, 7, none, 1000, 1},
      {"straight line less salvage, life -3, rate 20", yearly(1, 5), params(1, 20, 0, -3, kJan2001), 1000, 1, 7,
       none, 1000, 1},
      {"declining, life -3", yearly(1, 5), params(2, 40, 0, -3, kJan2001), 1000, 1, 7, none, 1000, 1},
      {"digits, life -3", yearly(1, 5), params(3, 0, 0, -3, kJan2001), 1000, 1, 7, none, 1000, 1},
      {"straight line without a life, rate -20", yearly(1, 5), params(1, -20, 0, 0, kJan2001), 1000, 1, 7, none,
       1000, 1},
      {"straight line with a salvage value of 120 %", yearly(1, 5), params(1, 0, 120, 4, kJan2001), 1000, 1, 7, none,
       1000, 1},
  };
  for (const Case& c : cases) expect_case(c);
}

TEST(DepreciationMethods, StartInTheConstructionPhase) {
  // Two construction years 2000 and 2001: a start in January 2000 would post
  // in December 2000 and 2001, before the production periods; it begins with
  // production instead and still posts the whole cost.
  const PackedDate jan2000 = PackedDate::make(1, 1, 2000);
  const std::vector<Case> cases = {
      {"start moved to the first production period (straight line)", yearly(2, 4), params(1, 0, 0, 4, jan2000), 1000,
       0, 7, {250, 250, 250, 250}, 0, 6},
      {"start moved to the first production period (declining)", yearly(2, 5), params(2, 40, 0, 5, jan2000), 1000, 0,
       8, {400, 240, 144, 108, 108}, 0, 7},
      {"start moved to the first production period (digits)", yearly(2, 5), params(3, 0, 0, 5, jan2000), 1500, 0, 8,
       {500, 400, 300, 200, 100}, 0, 7},
      // Construction January to June 2000, production from July: the first
      // year still closes in production and counts its 12 months.
      {"start in construction whose year closes in production keeps its months",
       make_depreciation_calendar(1, {6, 6, 12, 12, 12}, 1, 2000, 12), params(1, 0, 0, 4, jan2000), 1000, 0, 6,
       {250, 250, 250, 250}, 0, 5},
  };
  for (const Case& c : cases) expect_case(c);
}

TEST(DepreciationMethods, StartSalvageAndPeriod) {
  DepreciationCalendar cal = yearly(1, 5);
  DepreciationStart st = depreciation_start(params(1, 0, 10, 4, kJan2001), 1000, 0, cal);
  EXPECT_EQ(st.amounts, std::vector<double>(5, 0.0));
  EXPECT_DOUBLE_EQ(st.salvage, 100.0);
  EXPECT_EQ(st.startPeriod, 2);
  EXPECT_EQ(depreciation_start(params(1, 0, 0, 4, kJan2001), 1000, 4, cal).startPeriod, 5);
  EXPECT_EQ(cal.period_of_date(PackedDate::make(31, 12, 1999)), 0);
  EXPECT_EQ(cal.period_of_date(PackedDate::make(15, 6, 2005)), 6);
  EXPECT_EQ(cal.period_of_date(PackedDate::make(1, 1, 2006)), 7);
}

TEST(DepreciationMethods, QuarterlyPeriodsPostOncePerYear) {
  // Hand computation: 8 quarterly production periods closing in December,
  // life 2 years on 800: 400 in each December quarter.
  DepreciationCalendar cal = make_depreciation_calendar(1, std::vector<int>(9, 3), 10, 2000, 12);
  double book = 0;
  int last = 0;
  std::vector<double> d = depreciate_by_method(800, 1, 10, params(1, 0, 0, 2, PackedDate::make(1, 1, 2001)), book,
                                               last, cal);
  EXPECT_EQ(d, (std::vector<double>{0, 0, 0, 400, 0, 0, 0, 400}));
  EXPECT_DOUBLE_EQ(book, 0.0);
  EXPECT_EQ(last, 9);
}

TEST(DepreciationMethods, DamagedParametersPostNothing) {
  DepreciationCalendar cal = yearly(1, 5);
  double book = 0;
  int last = 0;
  for (double life : {-3.0, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
    for (int method : {2, 3}) {
      std::vector<double> d = depreciate_by_method(1000, 1, 7, params(method, 40, 0, life, kJan2001), book, last, cal);
      EXPECT_DOUBLE_EQ(std::accumulate(d.begin(), d.end(), 0.0), 0.0) << method << " " << life;
      EXPECT_DOUBLE_EQ(book, 1000.0);
    }
  }
  // A huge life spreads the cost thinly and allocates nothing huge.
  std::vector<double> d = depreciate_by_method(1000, 1, 7, params(3, 0, 0, 1e12, kJan2001), book, last, cal);
  EXPECT_EQ(d.size(), 5u);
}

}  // namespace
