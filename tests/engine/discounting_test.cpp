#include "engine/indicators/discounting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "model/folders.h"
#include "model/project_slot.h"

namespace {

PackedDate date(int day, int month, int year) { return PackedDate::make(day, month, year); }

PeriodEntry ending(PackedDate end) {
  PeriodEntry p;
  p.end = end;
  return p;
}

constexpr int slot = 0;

// The horizon ends in 2010 unless a test says otherwise, so that no period
// end used here falls in the year after the horizon.
class DiscountingTest : public testing::Test {
 protected:
  void SetUp() override {
    discountBaseDate = date(31, 12, 2011);
    slots[slot].calcStatus = 7;
  }
  void TearDown() override { discountBaseDate = PackedDate{}; }
};

TEST_F(DiscountingTest, MonthCounts) {
  struct Case {
    PackedDate base;
    PackedDate end;
    int months;
  };
  // Hand computation: (years x 12 + months) between the two, + 1 for a base on the 1st.
  const Case cases[] = {
      {date(1, 1, 2001), date(31, 12, 2001), 12},    {date(31, 12, 2000), date(31, 12, 2001), 12},
      {date(1, 7, 2001), date(31, 12, 2001), 6},     {date(1, 1, 2001), date(31, 12, 2000), 0},
      {date(31, 3, 2001), date(31, 12, 2001), 9},  // the 31st and the 1st of the next month agree
      {date(1, 4, 2001), date(31, 12, 2001), 9},     {date(31, 12, 2002), date(31, 12, 2001), -12},
      {date(31, 12, 2000), date(31, 12, 2011), 120},  // the year after the horizon: 12 months earlier
  };
  for (const Case& c : cases) {
    EXPECT_EQ(discount_month_count(c.end, c.base), c.months)
        << "base " << int(c.base.day) << "." << int(c.base.month) << "." << c.base.year << " end " << int(c.end.month)
        << "." << c.end.year;
  }
}

TEST_F(DiscountingTest, FactorsAndPresentValueAtTenPercent) {
  const PackedDate base = date(1, 1, 2001);
  const std::vector<PeriodEntry> periods = {ending(date(31, 12, 2001)), ending(date(31, 12, 2002)),
                                            ending(date(31, 12, 2003))};
  const std::vector<double> amounts = {110.0, 121.0, 1331.0};
  // Hand computation: 1.1, 1.1^2, 1.1^3.
  EXPECT_NEAR(month_discount_factor(periods[0].end, base, 10.0), 1.1, 1e-15);
  EXPECT_NEAR(month_discount_factor(periods[1].end, base, 10.0), 1.21, 1e-15);
  EXPECT_NEAR(month_discount_factor(periods[2].end, base, 10.0), 1.331, 1e-15);
  EXPECT_NEAR(month_discount_factor(date(30, 6, 2001), base, 10.0), std::sqrt(1.1), 1e-15);

  double* discounted = nullptr;
  const double pv = present_value(base, 10.0, 3, periods.data(), amounts.data(), &discounted);
  ASSERT_NE(discounted, nullptr);
  EXPECT_NEAR(discounted[0], 100.0, 1e-9);
  EXPECT_NEAR(discounted[1], 100.0, 1e-9);
  EXPECT_NEAR(discounted[2], 1000.0, 1e-9);
  EXPECT_NEAR(pv, 1200.0, 1e-9);
  free_and_clear(discounted);
  EXPECT_EQ(discounted, nullptr);
}

TEST_F(DiscountingTest, AmountAfterTheHorizonCountsAtTheHorizonEnd) {
  discountBaseDate = date(31, 12, 2004);  // horizon ends in 2003
  const PackedDate base = date(31, 12, 2000);
  EXPECT_EQ(month_discount_factor(date(31, 12, 2004), base, 8.0), month_discount_factor(date(31, 12, 2003), base, 8.0));
}

TEST_F(DiscountingTest, AmountBeforeTheBaseDateIsCompounded) {
  const std::vector<PeriodEntry> periods = {ending(date(31, 12, 2000))};
  const std::vector<double> amounts = {100.0};
  // -12 months at 10 %: 100 x 1.1.
  EXPECT_NEAR(present_value(date(31, 12, 2001), 10.0, 1, periods.data(), amounts.data(), nullptr), 110.0, 1e-9);
}

TEST_F(DiscountingTest, RateMinusHundredMeansNoRate) {
  const std::vector<PeriodEntry> periods = {ending(date(31, 12, 2001)), ending(date(31, 12, 2002))};
  const std::vector<double> amounts = {50.0, -75.0};
  EXPECT_EQ(month_discount_factor(periods[0].end, date(1, 1, 2001), -100.0), 0.0);
  double* discounted = nullptr;
  EXPECT_EQ(present_value(date(1, 1, 2001), -100.0, 2, periods.data(), amounts.data(), &discounted), 0.0);
  EXPECT_EQ(discounted[0], 0.0);
  EXPECT_EQ(discounted[1], 0.0);
  free_and_clear(discounted);
  // A rate close to -100 is still a rate.
  EXPECT_GT(month_discount_factor(periods[0].end, date(1, 1, 2001), -99.999999), 0.0);
}

TEST_F(DiscountingTest, FactorPowerAndNetValue) {
  const PackedDate base = date(31, 12, 2000);
  EXPECT_EQ(factor_power(date(31, 12, 2002), base, 0.0), 0.0);
  EXPECT_NEAR(factor_power(date(31, 12, 2002), base, 0.5), 0.25, 1e-15);
  const std::vector<PeriodEntry> periods = {ending(date(31, 12, 2000)), ending(date(31, 12, 2001)),
                                            ending(date(31, 12, 2002))};
  const std::vector<double> amounts = {-100.0, 60.0, 80.0};
  double positive = -1.0;
  // At factor 0.5: -100 + 30 + 20.
  EXPECT_NEAR(npv_at_factor(base, 0.5, 3, periods.data(), amounts.data(), &positive), -50.0, 1e-12);
  EXPECT_NEAR(positive, 50.0, 1e-12);
  EXPECT_EQ(all_amounts_near_zero(amounts.data(), 3), 0);
  const std::vector<double> tiny = {1e-7, -9e-7, 0.0};
  EXPECT_EQ(all_amounts_near_zero(tiny.data(), 3), 1);
}

// The net value leaves the powers of zero amounts uncomputed: its sum must
// be the sum of every power times its amount, bit for bit, with the signs
// of zero amounts kept, at every factor the search may try.
TEST_F(DiscountingTest, NetValueWithZeroAmountsIsTheSumOfEveryTerm) {
  const PackedDate base = date(31, 12, 2000);
  std::vector<PeriodEntry> periods;
  for (int y = 1990; y <= 2040; ++y) periods.push_back(ending(date(30, 6, y)));
  std::vector<double> amounts(periods.size(), 0.0);
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    if (i % 3 == 1) amounts[i] = -0.0;
    if (i % 7 == 0) amounts[i] = 1000.0 / static_cast<double>(i + 1) - 40.0;
  }
  const auto count = static_cast<std::int16_t>(periods.size());
  for (double factor : {1.0 / 101.0, 0.1, 0.5, 0.9, 1.0, 1.7, 5.0, 0.0, 7.0}) {
    double sum = 0.0;
    double positive = 0.0;
    for (std::size_t i = 0; i < periods.size(); ++i) {
      const double term = factor_power(periods[i].end, base, factor) * amounts[i];
      sum += term;
      if (term > 0.0) positive += term;
    }
    double gotPositive = -1.0;
    const double got = npv_at_factor(base, factor, count, periods.data(), amounts.data(), &gotPositive);
    EXPECT_EQ(std::memcmp(&got, &sum, sizeof sum), 0) << factor;
    EXPECT_EQ(std::memcmp(&gotPositive, &positive, sizeof positive), 0) << factor;
  }
  // Only zero amounts: the sum is +0 as before, not -0.
  const std::vector<double> zeros(periods.size(), -0.0);
  const double none = npv_at_factor(base, 0.5, count, periods.data(), zeros.data(), nullptr);
  EXPECT_FALSE(std::signbit(none));
}

struct IrrCase {
  const char* what;
  std::vector<double> amounts;  // at month counts 0, 12, 24, ... from the base date
  double rate;                  // expected rate in %, or -100.0
  int status;                   // expected calcStatus (7: left alone)
  double rateTolerance = 1e-9;  // in percentage points
};

// Flows of two years that are -100 (x - a)(x - b) in the discount factor x.
std::vector<double> roots_at(double a, double b) { return {-100.0 * a * b, 100.0 * (a + b), -100.0}; }
double rate_of_factor(double x) { return 100.0 / x - 100.0; }
// 100 paid now and 100 grown at the rate for the years paid back at their end.
std::vector<double> single_return(int years, double rate) {
  std::vector<double> flow(static_cast<std::size_t>(years) + 1, 0.0);
  flow.front() = -100.0;
  flow.back() = 100.0 * std::pow(1.0 + rate / 100.0, years);
  return flow;
}

// Rates from hand computation: -100 + 110 x f = 0 gives f = 1/1.1 (10 %);
// -100 + 300 f gives 200 %; -100 + 60 f + 60 f^2 gives f = (-1 + sqrt(1 + 4 x 5/3)) / 2.
// The rate is the exact root of its flow, whatever point the search of the
// brackets stopped on: its net value within 1/100000 of its positive part
// (-50 % stopped 2e-5 short in factor terms) or a bracket 1e-5 wide.
const IrrCase irrCases[] = {
    {"10 % from bracket 1", {-100.0, 110.0}, 10.0, 0},
    {"200 % from bracket 4", {-100.0, 300.0}, 200.0, 0},
    {"two years", {-100.0, 60.0, 60.0}, rate_of_factor((-1.0 + std::sqrt(1.0 + 4.0 * 100.0 / 60.0)) / 2.0), 0},
    {"40 % from bracket 2", {-100.0, 140.0}, 40.0, 0},
    {"80 % from bracket 3", {-100.0, 180.0}, 80.0, 0},
    {"2000 % from bracket 5", {-100.0, 2100.0}, 2000.0, 0},
    {"-50 % from bracket 6, the search stopping short by closeness", {-100.0, 50.0}, -50.0, 0},
    // A flow whose net value bends sharply: secant steps close in on its
    // rate from one side only.
    {"a single return after 30 years", single_return(30, 10.0), 10.0, 0},
    // Bracket 1's first midpoint 0.9 lies within 1/100000 of its positive
    // part of a zero that the net value touches at 0.902 without changing
    // sign: the touching point is the rate (its net value is flat there,
    // so it is found to about 1e-8 in factor terms).
    {"a double root beside a midpoint", roots_at(0.902, 0.902), rate_of_factor(0.902), 0, 1e-5},
    // Roots at 0.899 and 0.905 on either side of the midpoint 0.9, which
    // lies within the tolerance: the nearer one is the rate.
    {"two roots beside a midpoint", roots_at(0.899, 0.905), rate_of_factor(0.899), 0},
    {"all positive", {100.0, 50.0, 10.0}, -100.0, 2},
    {"below -80 %", {-100.0, 10.0}, -100.0, 2},
    {"above 10000 %", {-100.0, 20000.0}, -100.0, 2},
    {"all near zero", {1e-7, -5e-7, 0.0}, -100.0, 7},
};

TEST_F(DiscountingTest, InternalRateByTheSixBracketsIsTheExactRoot) {
  const PackedDate base = date(31, 12, 2000);
  for (const IrrCase& c : irrCases) {
    std::vector<PeriodEntry> periods;
    for (std::size_t i = 0; i < c.amounts.size(); ++i)
      periods.push_back(ending(date(31, 12, 2000 + static_cast<int>(i))));
    const auto count = static_cast<std::int16_t>(c.amounts.size());
    slots[slot].calcStatus = 7;
    const double rate = irr_bisection(base, 1e-5, 200, count, periods.data(), c.amounts.data(), slot);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(slots[slot].calcStatus, c.status);
    if (c.rate == -100.0) {
      EXPECT_EQ(rate, -100.0);
    } else {
      EXPECT_NEAR(rate, c.rate, c.rateTolerance);
      // Its flow discounted at it as the present values are: zero to far
      // below a cent of these amounts of 100.
      EXPECT_NEAR(present_value(base, rate, count, periods.data(), c.amounts.data(), nullptr), 0.0, 1e-9);
    }
    // Tolerance and step count do not change the search.
    const double again = irr_bisection(base, 0.3, 3, count, periods.data(), c.amounts.data(), slot);
    EXPECT_EQ(again, rate);
  }
}

TEST_F(DiscountingTest, BracketWithoutSignChangeFails) {
  const PackedDate base = date(31, 12, 2000);
  const std::vector<PeriodEntry> periods = {ending(date(31, 12, 2000)), ending(date(31, 12, 2001))};
  const std::vector<double> amounts = {-100.0, 300.0};
  // Bracket 1 (factors 1.0 to 0.8) holds no root of -100 + 300 f.
  EXPECT_EQ(bisect_discount_factor(base, 100, 2, periods.data(), amounts.data(), 1.0, 0.8, slot), -100.0);
  EXPECT_EQ(slots[slot].calcStatus, 2);
  const double f = bisect_discount_factor(base, 100, 2, periods.data(), amounts.data(), 0.5, 1.0 / 11.0, slot);
  EXPECT_NEAR(f, 1.0 / 3.0, 1e-15);
  EXPECT_EQ(slots[slot].calcStatus, 0);
}

}  // namespace
