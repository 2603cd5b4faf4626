#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <cmath>
#include <limits>
#include <vector>

#include "chart_window.h"
#include "toolkit/gui/vgm_chart_styles.h"
#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/widget_impl.h"

namespace {

void fill_sample(VgmWidget* chart, int format, int series = 3, int categories = 6) {
  Tkit_ChartSetSeriesCount(chart, series);
  Tkit_ChartSetCategoryCount(chart, categories);
  std::vector<double> values;
  for (int c = 1; c <= categories; ++c) {
    for (int s = 1; s <= series; ++s)
      values.push_back(format == 5 && s == 1 ? c * 10.0 : 100.0 * s + 10.0 * c - (s == 2 ? 250.0 : 0.0));
    Tkit_ChartSetCategoryLabel(chart, c, std::to_string(2003 + c).c_str());
  }
  for (int s = 1; s <= series; ++s) Tkit_ChartSetSeriesLabel(chart, s, ("Series " + std::to_string(s)).c_str());
  Tkit_ChartSetData(chart, values.data(), static_cast<int>(values.size()), 0);
  VgmChartFormat f;
  f.format = static_cast<std::int16_t>(format);
  Tkit_ChartSetFormat(chart, f);
  Tkit_ChartSetTitle(chart, "Sample chart");
  Tkit_ChartSetOption(chart, ChartOption_Legend, 1);
}

TEST(ChartWidget, GivesBackWhatItWasGiven) {
  ChartWindow w;
  VgmWidget* chart = w.chart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(Vgm_WidgetClass(chart), VgmClass_Chart);
  fill_sample(chart, 1);
  Tkit_ChartSetAxisTitle(chart, 0, "Years");
  Tkit_ChartSetAxisTitle(chart, 1, "Amount");
  Tkit_ChartSetStyleBits(chart, ChartStyle_Standard, 1);
  Tkit_ChartSetStyleBits(chart, ChartStyle_Stacked, 1);
  Tkit_ChartSetStyleBits(chart, ChartStyle_Stacked, 0);
  Tkit_ChartSetOption(chart, ChartOption_Grid, 1);
  Tkit_ChartSetValueRange(chart, -300.0, 500.0);
  VgmSeriesStyle style{0x2F6DB5, 0xFFFFFF, 3, 2};
  Tkit_ChartSetSeriesStyle(chart, 2, style);
  w.update();
  EXPECT_EQ(Tkit_ChartSeriesCount(chart), 3);
  EXPECT_EQ(Tkit_ChartCategoryCount(chart), 6);
  EXPECT_EQ(Tkit_ChartCategoryLabel(chart, 6), "2009");
  EXPECT_EQ(Tkit_ChartCategoryLabel(chart, 7), "");
  EXPECT_EQ(Tkit_ChartSeriesLabel(chart, 2), "Series 2");
  EXPECT_EQ(Tkit_ChartTitle(chart), "Sample chart");
  EXPECT_EQ(Tkit_ChartAxisTitle(chart, 0), "Years");
  EXPECT_EQ(Tkit_ChartAxisTitle(chart, 1), "Amount");
  EXPECT_EQ(Tkit_ChartFormat(chart).format, 1);
  EXPECT_EQ(Tkit_ChartStyleBits(chart), ChartStyle_Standard);
  EXPECT_EQ(Tkit_ChartOption(chart, ChartOption_Grid), 1);
  EXPECT_EQ(Tkit_ChartOption(chart, 9), 0);
  double lo, hi;
  Tkit_ChartValueRange(chart, &lo, &hi);
  EXPECT_DOUBLE_EQ(lo, -300.0);
  EXPECT_DOUBLE_EQ(hi, 500.0);
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(chart, 1, 1), 110.0);
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(chart, 2, 2), -30.0);
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(chart, 7, 1), 0.0);
  EXPECT_EQ(Tkit_ChartSeriesStyle(chart, 2).pattern, 2);
  EXPECT_EQ(Tkit_ChartSeriesStyle(chart, 2).pen, 3);
  EXPECT_EQ(Tkit_ChartSeriesStyle(chart, 2).color, 0x2F6DB5u);
}

// A point gives its category and the value of the bar there (the
// category's first bar on its left edge, its last on its right edge),
// whatever its height.
TEST(ChartWidget, PointsMapToCategoryAndValueInsideThePlotOnly) {
  ChartWindow w;
  VgmWidget* chart = w.chart();
  fill_sample(chart, 1, 2, 41);
  Tkit_ChartSetValueRange(chart, 0.0, 100.0);
  w.update();
  VgmRect plot;
  Tkit_ChartPlotRect(chart, &plot);
  ASSERT_GT(plot.width, 40);
  ASSERT_GT(plot.height, 20);
  int category = 0;
  double value = 0.0;
  ASSERT_EQ(Tkit_ChartPointValue(chart, plot.x, plot.y, &category, &value), 1);
  EXPECT_EQ(category, 1);
  EXPECT_DOUBLE_EQ(value, Tkit_ChartValue(chart, 1, 1));
  ASSERT_EQ(Tkit_ChartPointValue(chart, plot.x + plot.width - 1, plot.y + plot.height - 1, &category, &value), 1);
  EXPECT_EQ(category, 41);
  EXPECT_DOUBLE_EQ(value, Tkit_ChartValue(chart, 41, 2));
  EXPECT_EQ(Tkit_ChartPointValue(chart, plot.x - 5, plot.y + 5, &category, &value), 0);
  EXPECT_EQ(Tkit_ChartPointValue(chart, plot.x + 5, plot.y + plot.height + 3, &category, &value), 0);
}

// An x-y line breaks at a point that is no number and at one off the scale;
// a point off the scale is marked at the top or bottom of the value axis,
// which only the numbers set; a press reads a mark as its infinite value,
// and a category without any point as no number.
TEST(ChartWidget, XYLinesBreakAtPointsThatAreNoNumbersAndMarkThoseOffTheScale) {
  ChartWindow w;
  VgmWidget* chart = w.chart();
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  // Categories of (x, series 2, series 3).
  const std::vector<double> values = {
      0.0, 100.0, nan,  //
      1.0, 200.0, nan,  //
      2.0, nan,   nan,  //
      3.0, 300.0, inf,  //
      4.0, -inf,  inf,  //
      5.0, 250.0, nan,  //
  };
  fill_sample(chart, 5, 3, 6);
  Tkit_ChartSetData(chart, values.data(), static_cast<int>(values.size()), 0);
  w.update();
  auto* view = dynamic_cast<QChartView*>(chart->qt.data());
  ASSERT_NE(view, nullptr);
  QValueAxis* axis = nullptr;
  for (QAbstractAxis* a : view->chart()->axes(Qt::Vertical)) axis = qobject_cast<QValueAxis*>(a);
  ASSERT_NE(axis, nullptr);
  EXPECT_EQ(axis->min(), 0.0);
  EXPECT_GE(axis->max(), 300.0);
  EXPECT_LT(axis->max(), 600.0);
  std::vector<std::vector<QPointF>> lines, marks;
  std::vector<QString> named;
  for (QAbstractSeries* series : view->chart()->series()) {
    auto points = [](const QList<QPointF>& p) { return std::vector<QPointF>(p.begin(), p.end()); };
    if (auto* scatter = qobject_cast<QScatterSeries*>(series))
      marks.push_back(points(scatter->points()));
    else if (auto* line = qobject_cast<QLineSeries*>(series))
      lines.push_back(points(line->points()));
  }
  for (QLegendMarker* m : view->chart()->legend()->markers())
    if (m->isVisible()) named.push_back(m->label());
  // Series 2: (0, 1), (3), (5); series 3 no line at all, still named once.
  const std::vector<std::vector<QPointF>> expectedLines = {
      {{0.0, 100.0}, {1.0, 200.0}}, {{3.0, 300.0}}, {{5.0, 250.0}}, {}};
  EXPECT_EQ(lines, expectedLines);
  EXPECT_EQ(named, (std::vector<QString>{"Series 2", "Series 3"}));
  const std::vector<std::vector<QPointF>> expectedMarks = {{{4.0, axis->min()}}, {{3.0, axis->max()}, {4.0, axis->max()}}};
  EXPECT_EQ(marks, expectedMarks);
  // Pressed at the top above x = 4: the mark of series 3; at x = 2: none.
  VgmRect plot;
  Tkit_ChartPlotRect(chart, &plot);
  int category = 0;
  double value = 0.0;
  const int top = plot.y + 1;
  ASSERT_EQ(Tkit_ChartPointValue(chart, plot.x + plot.width * 4 / 6 + 2, top, &category, &value), 1);
  EXPECT_EQ(category, 5);
  EXPECT_EQ(value, inf);
  ASSERT_EQ(Tkit_ChartPointValue(chart, plot.x + plot.width * 4 / 6 + 2, plot.y + plot.height - 1, &category, &value), 1);
  EXPECT_EQ(value, -inf);
  ASSERT_EQ(Tkit_ChartPointValue(chart, plot.x + plot.width * 2 / 6 + 2, top, &category, &value), 1);
  EXPECT_EQ(category, 3);
  EXPECT_TRUE(std::isnan(value));
  EXPECT_EQ(Tkit_ChartSavePicture(chart, chart_picture_path("xy-gaps-and-marks").c_str()), 1);
}

TEST(ChartWidget, PlotNarrowerThanItsCategoriesStillFindsEveryCategory) {
  // 41 categories in a plot of about 40 pixels: the chart's own mapping
  // still tells them apart and never gives category 0.
  ChartWindow w(150, 300);
  VgmWidget* chart = w.chart();
  fill_sample(chart, 2, 1, 41);
  w.update();
  VgmRect plot;
  Tkit_ChartPlotRect(chart, &plot);
  ASSERT_GT(plot.width, 0);
  for (int x = plot.x; x < plot.x + plot.width; ++x) {
    int category = 0;
    double value = 0.0;
    ASSERT_EQ(Tkit_ChartPointValue(chart, x, plot.y + 1, &category, &value), 1);
    EXPECT_GE(category, 1);
    EXPECT_LE(category, 41);
  }
}

TEST(ChartWidget, CopyPutsAPictureOfTheChartsSizeOnTheClipboard) {
  ChartWindow w(500, 300);
  fill_sample(w.chart(), 1);
  w.update();
  ASSERT_EQ(Vgm_ClipboardSetWidgetPicture(w.chart()), 1);
  int width = 0, height = 0;
  Vgm_ClipboardPictureSize(&width, &height);
  VgmRect r;
  Vgm_GetRect(w.chart(), &r);
  EXPECT_EQ(width, r.width);
  EXPECT_EQ(height, r.height);
}

TEST(ChartWidget, PointerShapeAndStylesComeFromTheResourceModules) {
  ChartWindow w;
  Vgm_SetWidgetCursor(w.chart(), "q3_cursor.Curs2");
  EXPECT_EQ(Vgm_WidgetCursorShape(w.chart()), static_cast<int>(Qt::CrossCursor));
  EXPECT_STREQ(Vgm_PenName(0), "Pen1");
  EXPECT_STREQ(Vgm_PenName(1), "Pen12");
  EXPECT_STREQ(Vgm_PenName(7), "Pen8");
  int width = 0;
  EXPECT_EQ(Vgm_PenStyle("Pen12", &width), static_cast<int>(Qt::DashLine));
  EXPECT_EQ(width, 2);
  EXPECT_EQ(Vgm_PatternStyle("Patt1"), static_cast<int>(Qt::SolidPattern));
  EXPECT_EQ(Vgm_PatternStyle("Patt4"), static_cast<int>(Qt::CrossPattern));
}

// Shares fill the plot from 0 to 100 %, whatever the values' size.
TEST(ChartWidget, SharesRunFromZeroToAHundred) {
  ChartWindow w;
  fill_sample(w.chart(), 0);
  w.update();
  double categoryMin = 0.0, categoryMax = 0.0, low = -1.0, high = 0.0;
  Tkit_ChartAxisRanges(w.chart(), &categoryMin, &categoryMax, &low, &high);
  EXPECT_DOUBLE_EQ(low, 0.0);
  EXPECT_DOUBLE_EQ(high, 100.0);
  Tkit_ChartValueRange(w.chart(), &low, &high);
  EXPECT_DOUBLE_EQ(high, 100.0);
}

// The category axis as drawn.
QBarCategoryAxis* drawn_category_axis(VgmWidget* chart) {
  auto* view = dynamic_cast<QChartView*>(chart->qt.data());
  if (!view) return nullptr;
  const auto axes = view->chart()->axes(Qt::Horizontal);
  return axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.first());
}

// Bar triples label only their middle category: a year wider than one
// category is shown whole over its empty neighbours, not as an ellipsis.
TEST(ChartWidget, LabelsAmongEmptyCategoriesAreNotCut) {
  ChartWindow w(400, 300);
  fill_sample(w.chart(), 1, 2, 30);
  for (int c = 1; c <= 30; ++c) Tkit_ChartSetCategoryLabel(w.chart(), c, c % 3 == 2 ? "   2029" : "");
  w.update();
  QBarCategoryAxis* axis = drawn_category_axis(w.chart());
  ASSERT_NE(axis, nullptr);
  EXPECT_FALSE(axis->truncateLabels());
  EXPECT_EQ(axis->at(1), QStringLiteral("2029"));
  // Every category labelled: a label keeps to its own.
  fill_sample(w.chart(), 1, 2, 30);
  w.update();
  axis = drawn_category_axis(w.chart());
  ASSERT_NE(axis, nullptr);
  EXPECT_TRUE(axis->truncateLabels());
}

// A label of two lines (a period "from-\nto") is drawn on two lines, as
// narrow as its category was made for.
TEST(ChartWidget, LabelsBreakTheirLines) {
  ChartWindow w;
  fill_sample(w.chart(), 1, 2, 4);
  Tkit_ChartSetCategoryLabel(w.chart(), 1, " 01/2027-\n03/2027");
  w.update();
  QBarCategoryAxis* axis = drawn_category_axis(w.chart());
  ASSERT_NE(axis, nullptr);
  EXPECT_EQ(axis->at(0), QStringLiteral("01/2027-<br>03/2027"));
  EXPECT_EQ(Tkit_ChartCategoryLabel(w.chart(), 1), " 01/2027-\n03/2027");
}

// The value axis marks round numbers counted from 0, so that 0 has its
// grid line where the values change sign, and ends on whole steps beyond
// the range, so that no bar runs past its last labelled tick.
TEST(ChartWidget, ValueTicksAreRoundAndMarkZero) {
  ChartWindow w;
  fill_sample(w.chart(), 2, 2, 6);
  Tkit_ChartSetValueRange(w.chart(), -3397373.2, 9503110.3);
  w.update();
  auto* view = dynamic_cast<QChartView*>(w.chart()->qt.data());
  ASSERT_NE(view, nullptr);
  QValueAxis* axis = nullptr;
  for (QAbstractAxis* a : view->chart()->axes(Qt::Vertical)) axis = axis ? axis : qobject_cast<QValueAxis*>(a);
  ASSERT_NE(axis, nullptr);
  EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
  EXPECT_DOUBLE_EQ(axis->tickAnchor(), 0.0);
  EXPECT_DOUBLE_EQ(axis->tickInterval(), 2000000.0);
  EXPECT_EQ(axis->labelFormat(), QStringLiteral("%.0f"));
  double low = 0.0, high = 0.0;
  Tkit_ChartAxisRanges(w.chart(), nullptr, nullptr, &low, &high);
  EXPECT_DOUBLE_EQ(low, -4000000.0);
  EXPECT_DOUBLE_EQ(high, 10000000.0);
  // The values' own range is kept apart from the drawn one.
  Tkit_ChartValueRange(w.chart(), &low, &high);
  EXPECT_DOUBLE_EQ(low, -3397373.2);
  EXPECT_DOUBLE_EQ(high, 9503110.3);
  // Small values keep their decimals.
  Tkit_ChartSetValueRange(w.chart(), 0.0, 0.12);
  w.update();
  for (QAbstractAxis* a : view->chart()->axes(Qt::Vertical)) axis = qobject_cast<QValueAxis*>(a) ? qobject_cast<QValueAxis*>(a) : axis;
  EXPECT_NEAR(axis->tickInterval(), 0.02, 1e-12);
  EXPECT_EQ(axis->labelFormat(), QStringLiteral("%.2f"));
  // A bound on a step stays there.
  EXPECT_NEAR(axis->max(), 0.12, 1e-12);
  EXPECT_NEAR(axis->min(), 0.0, 1e-12);
}

// Floating bars in stacks that run from 0 both ways: a bar below 0 hangs
// from a base nearer 0, a bar across 0 has a part below, a level shows as a
// thin mark.
TEST(ChartWidget, FloatingBarsStandWhereTheirValuesAre) {
  struct Case {
    double from, to, base, bar, below;
  };
  const Case cases[] = {
      {0, 100, 0, 100, 0},
      {140, 100, 100, 40, 0},
      {-50, -20, -20, -30, 0},
      {-30, 20, 0, 20, -30},
      {50, 50, 49, 2, 0},
      {-40, -40, -39, -2, 0},
      {0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const FloatingBar b = floating_bar(c.from, c.to, 2.0);
    EXPECT_DOUBLE_EQ(b.base, c.base) << c.from << " " << c.to;
    EXPECT_DOUBLE_EQ(b.bar, c.bar) << c.from << " " << c.to;
    EXPECT_DOUBLE_EQ(b.below, c.below) << c.from << " " << c.to;
  }
}

TEST(ChartWidget, EveryFormatDrawsAPicture) {
  for (int format : {0, 1, 2, 3, 4, 5, 6}) {
    ChartWindow w;
    fill_sample(w.chart(), format, format == 6 ? 4 : 3, format == 6 ? 2 : 6);
    Tkit_ChartSetOption(w.chart(), ChartOption_Grid, 1);
    w.update();
    const std::string path = chart_picture_path("format_" + std::to_string(format));
    ASSERT_EQ(Tkit_ChartSavePicture(w.chart(), path.c_str()), 1) << format;
    QImage image(QString::fromStdString(path));
    EXPECT_EQ(image.width(), 640) << format;
  }
}

// Laid out for paper, the plot reaches to the margin given from the chart's
// right edge (the screen's layout keeps a wider frame and padding), the
// title stays above it, and the layout holds when the chart is drawn anew.
TEST(ChartWidget, APaperLayoutPutsThePlotAtItsMargins) {
  constexpr int width = 640, margin = 10;
  ChartWindow w(width, 420);
  VgmWidget* chart = w.chart();
  fill_sample(chart, 1);
  Tkit_ChartSetOption(chart, ChartOption_Legend, 0);
  w.update();
  VgmRect screen;
  Tkit_ChartPlotRect(chart, &screen);
  Tkit_ChartSetPaperLayout(chart, margin, 15, margin, margin);
  Vgm_ProcessEvents();
  VgmRect paper;
  Tkit_ChartPlotRect(chart, &paper);
  EXPECT_NEAR(paper.x + paper.width, width - margin, 2);
  EXPECT_GT(paper.width, screen.width);
  Tkit_ChartUpdate(chart);
  Vgm_ProcessEvents();
  VgmRect again;
  Tkit_ChartPlotRect(chart, &again);
  EXPECT_EQ(again.x + again.width, paper.x + paper.width);
}

}  // namespace
