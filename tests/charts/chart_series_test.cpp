/*
 * Checks the calculations behind the chart series on hand-made definitions and short value
 * vectors, without a toolkit chart or stored tables. A test starts from a blank definition, sets
 * the fields its function needs, passes flat vectors in and compares the output with figures that
 * can be worked out by hand. The project of slot 0 supplies the six years from 2004 and the
 * discount date. In the curve tests the output holds 41 x values first, followed by blocks of 41
 * points, one per curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart_fixture.h"
#include "results/chart_definition.h"
#include "results/chart_series.h"

namespace {

using ChartSeriesTest = ChartSlotTest;

TEST_F(ChartSeriesTest, ColumnCountsByKind) {
  GraphDefinition g = blank_graph(1);
  g.rangeFrom = 3.0;
  g.rangeTo = 7.0;
  const ProjectData& d = slots[slot].data;
  EXPECT_EQ(chart_column_count(8, g, slot), 41);
  EXPECT_EQ(chart_column_count(9, g, slot), 2);
  // The range counts both of its ends: 3 to 7 is five columns. The kinds 8 and 9 have fixed counts
  // that do not depend on the project.
  EXPECT_EQ(chart_column_count(10, g, slot), 5);
  EXPECT_EQ(chart_column_count(4, g, slot), d.productionYears());
  EXPECT_EQ(chart_column_count(0, g, slot), d.yearCount());
  EXPECT_EQ(chart_column_count(11, g, slot), 0);
  // With the opening balance and a chart that shows its column.
  slots[slot].data.image.stbEnabled = 1;
  // The lead column takes effect together with the project's opening balance, which is enabled
  // just above.
  g.leadColumn = 1;
  EXPECT_EQ(chart_column_count(0, g, slot), d.yearCount() + 1);
  EXPECT_EQ(chart_column_count(2, g, slot), d.yearCount() + 2);
}

TEST_F(ChartSeriesTest, OverlaySeriesCountOnlyWhileShown) {
  GraphDefinition g = blank_graph(21);
  g.seriesCount = 4;
  g.seriesCountAlt = 4;
  chart_view_options().overlay = 0;
  // While the overlay is hidden, one of the four series is left out. The option is shared state,
  // so the test sets it back to 0 at the end.
  EXPECT_EQ(chart_series_count(g), 3);
  chart_view_options().overlay = 1;
  EXPECT_EQ(chart_series_count(g), 4);
  chart_view_options().overlay = 0;
}

TEST_F(ChartSeriesTest, FloatingBarsWithAndWithoutAChange) {
  GraphDefinition g = blank_graph(66);
  g.rowEntries[1].columnKind = 9;  // two columns per row
  // Rows of two: v = 100, 40, 30 at column 0.
  std::vector<double> data = {100.0, 0.0, 40.0, 0.0, 30.0, 0.0, 0.0, 0.0};
  // Filled with -1, a value that none of the results has, so a cell that was not written would be
  // noticed.
  std::vector<double> out(16, -1.0);
  // The rows come out as pairs: 0 and 100, 100 and 100, 100 and 140, 0 and 30. The third bar
  // floats, starting at 100 and ending at 100 + 40 = 140.
  floating_bar_record(g, out.data(), data.data(), 0, 0, nullptr, 0.0, slot);
  EXPECT_EQ(std::vector<double>(out.begin(), out.begin() + 8),
            (std::vector<double>{0.0, 100.0, 100.0, 100.0, 100.0, 140.0, 0.0, 30.0}));
  g.extraSeriesChosen = 1;
  const std::vector<double> change = {100.0, 0.0};
  // Record 1 is written from output cell 8 on. 5 % of the change of 100 is 5, so the last bar of
  // 30 ends at 35 for the increase and at 25 for the decrease.
  floating_bar_record(g, out.data(), data.data(), 0, 1, change.data(), 5.0, slot);
  EXPECT_EQ(std::vector<double>(out.begin() + 8, out.begin() + 12), (std::vector<double>{0.0, 35.0, 0.0, 25.0}));
}

TEST_F(ChartSeriesTest, ColumnWindowTakesTheRangeOfEachSeries) {
  GraphDefinition g = blank_graph(17);
  g.valueColumnKind = 10;
  g.rangeFrom = 1.0;
  g.rangeTo = 2.0;
  g.rowEntries[0].columnKind = 4;  // five production years per series
  const std::vector<double> source = {1, 2, 3, 4, 5, 10, 20, 30, 40, 50};
  std::vector<double> out(4, 0.0);
  // The range counts columns from 0 within a series, so 1 to 2 takes the second and third of five:
  // 2 and 3, then 20 and 30 from the next series.
  column_window(g, out.data(), source.data(), 2, slot);
  EXPECT_EQ(out, (std::vector<double>{2, 3, 20, 30}));
}

TEST_F(ChartSeriesTest, RatiosOfZeroAreZero) {
  // A zero denominator gives 0 instead of an infinity; otherwise the quotient is scaled, 5 / 2 x
  // 100 = 250.
  EXPECT_DOUBLE_EQ(ratio_value(5.0, 0.0, 100.0), 0.0);
  EXPECT_DOUBLE_EQ(ratio_value(5.0, 2.0, 100.0), 250.0);
  GraphDefinition g = blank_graph(86);
  g.rowEntries[0].columnKind = 4;
  g.extraSeriesChosen = 1;
  g.extraSeriesSets[0].formula = 1;
  g.extraSeriesSets[0].seriesVariant = 1;
  const int n = 5;
  std::vector<double> data(static_cast<std::size_t>(6 * n), 0.0);
  for (int j = 0; j < n; ++j) {
    data[static_cast<std::size_t>(j)] = 0.5;                           // q0: the base ratio
    data[static_cast<std::size_t>(n + j)] = 50.0;                      // q1
    // The denominator is zero in the third year only, to check that one year falls to 0 while the
    // others are computed.
    data[static_cast<std::size_t>(2 * n + j)] = j == 2 ? 0.0 : 100.0;  // q2
  }
  const std::vector<double> change(n, 20.0);
  std::vector<double> out(static_cast<std::size_t>(6 * n), -1.0);
  // 10 % of the change of 20 is 2. The output has the base ratio 0.5, then the increase (50 + 2) /
  // 100 = 0.52, then the decrease (50 - 2) / 100 = 0.48, in blocks of five years.
  ratio_series(g, out.data(), data.data(), 1, change.data(), 10.0, 1.0, 0, 0, slot);
  EXPECT_DOUBLE_EQ(out[0], 0.5);
  EXPECT_DOUBLE_EQ(out[static_cast<std::size_t>(n)], 0.52);
  EXPECT_DOUBLE_EQ(out[static_cast<std::size_t>(2 * n)], 0.48);
  EXPECT_DOUBLE_EQ(out[static_cast<std::size_t>(n + 2)], 0.0);
}

TEST_F(ChartSeriesTest, TransposeAndSpreadOfPairs) {
  std::vector<double> v = {1, 2, 3, 4, 5, 6};  // two rows of three
  // Works in place: the vector held row by row becomes the same values column by column.
  transpose_chart_values(2, 3, v);
  EXPECT_EQ(v, (std::vector<double>{1, 4, 2, 5, 3, 6}));
  GraphDefinition g = blank_graph(70);
  g.valueColumnKind = 4;
  std::vector<double> pairs = {1, 2, 3, 4};
  // The vector grows from 4 to 12 values, as four zeros are put before each pair.
  spread_chart_pairs(g, pairs, slot);
  EXPECT_EQ(pairs, (std::vector<double>{0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 3, 4}));
}

TEST_F(ChartSeriesTest, YearlyDateListHoldsTheStartAndEveryYearEnd) {
  GraphDefinition g = blank_graph(44);
  const std::vector<PeriodEntry> list = chart_date_list(g, slot);
  // Eight entries: the end of 2003 as the start, the six project years, and 2010 after the last of
  // them. That matches the eight cells of a row in the curve tests below.
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list[0].end.year, 2003);
  EXPECT_EQ(list[1].end.year, 2004);
  EXPECT_EQ(list[7].end.year, 2010);
}

// The simple project: net flow -1000 in 2004 and 300 in 2005 to 2009,
// discounted at rates from 1 January 2004.
class SimpleProjectCurves : public ChartSlotTest {
 protected:
  // Builds eight cells: an opening of 0, the construction year, five production years with one
  // value, and a closing 0.
  static std::vector<double> per_year(double first, double rest) {
    return {0.0, first, rest, rest, rest, rest, rest, 0.0};
  }
};

TEST_F(SimpleProjectCurves, PresentValueAgainstTheRate) {
  GraphDefinition g = blank_graph(44);
  g.rowEntries[0].columnKind = 8;
  g.rowEntries[1].columnKind = 2;
  g.curveCount = 1;
  g.rangeFrom = 0.0;
  // The range is in tens of percent: 0 to 20 means 0 % to 200 %, divided into 40 steps of 5 %.
  g.rangeTo = 20.0;
  const std::vector<double> rows = per_year(-1000.0, 300.0);
  std::vector<double> out(82, 0.0);
  npv_curves(g, out.data(), rows.data(), 0, 0, nullptr, 0.0, slot);
  EXPECT_DOUBLE_EQ(out[0], 0.0);
  EXPECT_DOUBLE_EQ(out[40], 200.0);
  const double expected[5] = {500.00, 284.61, 124.76, 4.91, -85.68};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(out[41 + i], expected[i], 0.005) << i * 5 << " %";
}

TEST_F(SimpleProjectCurves, InternalRateAgainstChangesOfSalesAndCosts) {
  GraphDefinition g = blank_graph(45);
  g.rowEntries[0].columnKind = 8;
  g.rowEntries[1].columnKind = 2;
  g.rangeFrom = -2.0;
  g.rangeTo = 2.0;
  std::vector<double> rows;
  // The order of the rows matters to irr_curves: sales, costs, investment, then the net flow of
  // the unchanged project.
  for (const auto& r : {per_year(0.0, 500.0), per_year(0.0, 200.0), per_year(1000.0, 0.0), per_year(-1000.0, 300.0)}) {
    rows.insert(rows.end(), r.begin(), r.end());
  }
  std::vector<double> out(4 * 41, 0.0);
  irr_curves(g, out.data(), rows.data(), slot);
  EXPECT_DOUBLE_EQ(out[10], -10.0);
  // Block 1 is the curve of the sales: at -10 % a flow of 450 - 200 = 250 a year on 1000 gives
  // 7.93 %.
  EXPECT_NEAR(out[41 + 10], 7.93, 0.005);
  EXPECT_NEAR(out[41 + 20], 15.24, 0.005);
  EXPECT_NEAR(out[41 + 30], 22.11, 0.005);
  // The third block is the costs' curve here, whereas the chart filled from the store shows the
  // costs as its series 4.
  EXPECT_NEAR(out[82 + 30], 12.38, 0.005);
  EXPECT_NEAR(out[82 + 40], 9.43, 0.005);
}

// Sales down by 60 % or more leave no positive flow (x = -60 % at point
// 28): those points hold no rate, not the rate of another point; the rates
// from the first one found on stay as computed.
TEST_F(SimpleProjectCurves, PointsWithoutARateHoldNone) {
  GraphDefinition g = blank_graph(45);
  g.rowEntries[0].columnKind = 8;
  g.rowEntries[1].columnKind = 2;
  g.rangeFrom = -20.0;  // sales down by 200 % to 0 %
  g.rangeTo = 0.0;
  std::vector<double> rows;
  for (const auto& r : {per_year(0.0, 500.0), per_year(0.0, 200.0), per_year(1000.0, 0.0), per_year(-1000.0, 300.0)}) {
    rows.insert(rows.end(), r.begin(), r.end());
  }
  // The output starts as 0.0, which counts as an accepted rate, so the points found to hold none
  // must have been written as such.
  std::vector<double> out(4 * 41, 0.0);
  irr_curves(g, out.data(), rows.data(), slot);
  // The steps are 5 % here: -200 + 28 x 5 = -60. Sales of 500 are then 200 and just cover the
  // costs, so nothing comes back on the investment.
  ASSERT_DOUBLE_EQ(out[28], -60.0);
  for (int i = 0; i <= 28; ++i) EXPECT_EQ(rate_point(out[41 + i]), RatePoint::none) << i;
  // At -55 % sales are 225, which leaves 25 a year: a poor rate, yet one that exists.
  EXPECT_EQ(rate_point(out[41 + 29]), RatePoint::accepted);
  EXPECT_LT(out[41 + 29], out[41 + 30]);
  EXPECT_NEAR(out[41 + 40], 15.24, 0.005);
  // The second argument is the number of points looked at: the first 29 hold no rate, while all 41
  // include some.
  EXPECT_EQ(curve_has_rate(out.data() + 41, 29), 0);
  EXPECT_EQ(curve_has_rate(out.data() + 41, 41), 1);
}

// A point is a rate of return within -1000 % to 1000 %; beyond either end,
// or where none was found (-100), it is named, and drawn off the scale or
// left out; what is drawn tells which it was.
TEST(RatePoints, ARateIsTakenWithinTheRangeAndNamedBeyondIt) {
  // Pairs a rate with the kind expected for it. Both limits of 1000 belong to the accepted range,
  // and -100 is singled out exactly, as -99.99 is still a rate.
  struct Case {
    double rate;
    RatePoint kind;
  };
  const Case cases[] = {
      {15.24, RatePoint::accepted},  {0.0, RatePoint::accepted},       {1000.0, RatePoint::accepted},
      {-1000.0, RatePoint::accepted}, {1000.01, RatePoint::above},     {5403.12, RatePoint::above},
      {-1000.01, RatePoint::below},   {-99.99, RatePoint::accepted},   {-100.0, RatePoint::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    EXPECT_EQ(rate_point(c.rate), c.kind);
    const double drawn = drawn_rate_point(c.rate);
    // The drawn value alone must give back the kind, because infinities and not-a-number stand in
    // for points that have no place on the scale.
    EXPECT_EQ(drawn_rate_kind(drawn), c.kind);
    switch (c.kind) {
      case RatePoint::accepted: EXPECT_EQ(drawn, c.rate); break;
      case RatePoint::above: EXPECT_TRUE(std::isinf(drawn) && drawn > 0.0); break;
      case RatePoint::below: EXPECT_TRUE(std::isinf(drawn) && drawn < 0.0); break;
      // Tested with isnan because not-a-number compares unequal even to itself.
      case RatePoint::none: EXPECT_TRUE(std::isnan(drawn)); break;
    }
  }
}

}  // namespace
