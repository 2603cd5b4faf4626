// Filling result charts from a table store: the values, labels and ranges
// the chart receives, read back through the toolkit; the value list; the
// read-out; charts across projects.
#include <gtest/gtest.h>

#include <QCursor>

#include <cstdio>
#include <cstring>
#include <vector>

#include "chart_window.h"
#include "model/settings_record.h"
#include "model/store/table_records.h"
#include "model/text/texts.h"
#include "results/chart_fill.h"
#include "results/chart_readout.h"
#include "results/chart_series.h"
#include "support/slot_fixture.h"
#include "support/store_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/vgm_chart_styles.h"

namespace {

// Takes the path of the key as a brace list and searches the tree that build_result_tree made for
// the slot, so build() must run first. A null result means the tree has no such node, which is why
// many callers assert on it before use.
ResultNode* node_at(int group, std::initializer_list<int> key, int slot) {
  return find_result_node(resultTreeResults, group, ResultKey(key), slot);
}

// A titled row of the given cells (per period or per year: cell 0 the
// opening, then one per period or year).
TestRow row(std::int32_t key, std::initializer_list<double> values) {
  // Nothing here compares the number of cells with the table type, so the caller must supply the
  // right count. With six years from 2004, valuesPerPeriod rows below have seven cells,
  // valuesPerYear rows eight, and rows per production year five, or six where an opening cell
  // leads.
  TestRow r;
  r.key = key;
  r.cells = values;
  return r;
}

// Keeps one project in slot 1 with its own table store and chart window. A test calls build(),
// writes its tables with table(), then fills the chart of a node and reads it back from window_.
// Tests across projects add second_project() after the first project's tables are written.
class ChartFillTest : public ::testing::Test {
 protected:
  static constexpr int slot = 1;

  void SetUp() override {
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
    // template that did not load.
    ASSERT_TRUE(t_.loaded());
    // Two bytes copy the point together with its terminating null. The separator, the grouping and
    // the two decimals are fixed here because later checks compare whole texts such as "-30.00"
    // and "20.00 %".
    std::memcpy(settings.decimalSeparator, ".", 2);
    settings.groupThousands = 0;
    settings.numberDecimals = 2;
    // The view options are shared state outside the fixture. The overlay is off so that it adds no
    // series to the counts, and the legend is on because the first test reads that option back
    // from the chart.
    chart_view_options().overlay = 0;
    chart_view_options().legend = 1;
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the work files are closed while
    // the folder object in store_ still exists.
    close_work_files();
    chart_view_options().legend = 0;
  }

  // One construction and five production years from 2004, discounted from
  // 1 January 2004, per-year tables built; the results tree and a new store.
  void build(int products = 1) {
    // The product count, horizon, discount date and file name are all set before the tree is
    // built, and the work files are created last. Tables can be written only after this has run.
    t_.setProducts(products);
    SlotFixtureAccess::horizon(slot, 2004);
    slots[slot].data.horizon().yearlyTables = 1;
    slots[slot].data.discount().discountDate = PackedDate::make(1, 1, 2004);
    slots[slot].fileName = "SIMPLE.Q30";
    ASSERT_EQ(build_result_tree(20, 0, slot), 1);
    create_work_files(slot);
  }
  void table(int number, std::int16_t type, std::vector<TestRow> rows) {
    // Gives 10 for the types with a column per period or year (1 construction year + 5 production
    // years = 6, plus 4) and 9 for production years alone (5 + 4). Changing the horizon in build()
    // means changing the 6 and the 5 here. second_project passes the same 10 as a literal.
    const int width = (type == valuesPerPeriod || type == valuesPerYear ? 6 : 5) + 4;
    // The two counters are passed by address and carry on from call to call, so a second table in
    // the same store gets row nodes and value rows after those of the first.
    write_test_table(number, type, static_cast<std::int16_t>(width), rows, &nodes_, &valueRows_);
  }

  // A second project in slot other (its template in second): per-year
  // tables from year, discounted from its first day, results valid and
  // chosen for comparison; its table `number` holds the one row.
  void second_project(TemplateSlot& second, int other, int year, const char* file, int number, TestRow r) {
    // Works on the shared work files, so the first project's tables must already be written when
    // this is called. It leaves the work files closed and the flags of slot `other` set; the
    // calling test clears both flags at its end, since TearDown does not.
    ASSERT_TRUE(second.loaded());
    second.setProducts(1);
    SlotFixtureAccess::horizon(other, year);
    slots[other].data.horizon().yearlyTables = 1;
    slots[other].data.discount().discountDate = PackedDate::make(1, 1, year);
    slots[other].fileName = file;
    ASSERT_EQ(build_result_tree(20, 0, other), 1);
    slots[other].resultsValid = 1;
    compareSelected[other] = 1;
    // The first project's files are open from build() and have to be closed before the files of
    // the other slot are created.
    close_work_files();
    create_work_files(other);
    // These count from 1 again because the second project's store is new. Using nodes_ and
    // valueRows_ would continue the numbering of the first project's store.
    std::int32_t nodes = 1, values = 1;
    write_test_table(number, valuesPerYear, 10, {r}, &nodes, &values);
    close_work_files();
  }

  // ChartFillTest does not derive from SlotFixture, so this small derived struct gives it a way to
  // that class's static horizon helper. No object of it is made.
  struct SlotFixtureAccess : SlotFixture {
    static void horizon(int s, int year) { set_yearly_horizon(s, 1, 5, year); }
  };

  // Members are destroyed in reverse order of declaration: the window goes first, then the
  // template slot, and the store folder last.
  StoreFolder store_;
  TemplateSlot t_{slot};
  // The next free row node and value row of the first project's store, both counted from 1 and
  // advanced by table().
  std::int32_t nodes_ = 1;
  std::int32_t valueRows_ = 1;
  ChartWindow window_;
};

TEST_F(ChartFillTest, StackedInvestmentByPeriod) {
  build();
  // The first cell of a row is the opening, so cell 1 belongs to 2004. The three rows become
  // series 1 to 3 in the order in which they are written here.
  table(59, valuesPerPeriod,
        {row(299, {0, 100, 50, 0, 0, 0, 0}), row(306, {0, 20, 10, 5, 0, 0, 0}), row(310, {0, -30, 0, 0, 0, 0, 0})});
  ResultNode* chart = node_at(21, {5}, slot);
  ASSERT_NE(chart, nullptr);
  load_chart_series_styles();
  std::vector<double> values;
  // The 1 after the null pointer selects the per-period view. The same number is passed to
  // cached_graph below; the per-year tests use 2 in both places.
  ASSERT_EQ(fill_result_chart(window_.chart(), chartSeriesStyles, chart, nullptr, 1, &values, 0, 0, nullptr, slot), 1);
  Vgm_ProcessEvents();
  VgmWidget* c = window_.chart();
  EXPECT_EQ(Tkit_ChartSeriesCount(c), 3);
  // One construction year and five production years give the six categories 2004 to 2009.
  // Categories and series are both counted from 1 in the toolkit calls.
  EXPECT_EQ(Tkit_ChartCategoryCount(c), 6);
  EXPECT_EQ(Tkit_ChartCategoryLabel(c, 1), "2004");
  EXPECT_EQ(Tkit_ChartCategoryLabel(c, 6), "2009");
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 1, 1), 100.0);
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 1, 2), 20.0);
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 1, 3), -30.0);
  // Category 3 is 2006, which is cell 3 of row 306 after its opening cell.
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 3, 2), 5.0);
  double lo, hi;
  Tkit_ChartValueRange(c, &lo, &hi);
  EXPECT_DOUBLE_EQ(hi, 120.0);  // the stacked sum of 2004
  // Negative values stack apart from the positive ones: 100 + 20 gives the top of 120, and the -30
  // of row 310 reaches below zero by itself instead of lowering that top to 90.
  EXPECT_DOUBLE_EQ(lo, -30.0);
  EXPECT_EQ(Tkit_ChartFormat(c).format, 1);
  EXPECT_EQ(Tkit_ChartStyleBits(c) & ChartStyle_Standard, ChartStyle_Standard);
  EXPECT_EQ(Tkit_ChartOption(c, ChartOption_Legend), 1);
  EXPECT_EQ(Vgm_WidgetCursorShape(c), static_cast<int>(Qt::CrossCursor));
  // Series 1 of the chart takes style 0, as the toolkit counts from 1 and the style array from 0.
  EXPECT_EQ(Tkit_ChartSeriesStyle(c, 1).color, chartSeriesStyles[0].color);
  // The node keeps the definition with its tables resolved.
  const CachedGraph* cached = cached_graph(chart, 1);
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(cached->definition.rowEntries[0].entryTable, 59);
  // The value list.
  int cols = 0, rows = 0;
  chart_table_size(c, cached->definition, &cols, &rows);
  // The size counts value columns only. Column 0, asked for below, is an extra one that holds the
  // category label, and columns 1 to 3 hold the series.
  EXPECT_EQ(cols, 3);
  EXPECT_EQ(rows, 6);
  EXPECT_EQ(chart_cell_text(1, 0, 0, 2, c, cached->values, cached->definition, chart, 0, slot), "2004");
  EXPECT_EQ(chart_cell_text(1, 3, 0, 2, c, cached->values, cached->definition, chart, 0, slot), "-30.00");
  EXPECT_EQ(chart_cell_text(3, 2, 0, 2, c, cached->values, cached->definition, chart, 0, slot), "5.00");
  // A row number below the list gives an empty text, not an error.
  EXPECT_EQ(chart_cell_text(-1, 2, 0, 2, c, cached->values, cached->definition, chart, 0, slot), "");
  Tkit_ChartSavePicture(c, chart_picture_path("investment_stacked").c_str());
}

TEST_F(ChartFillTest, NetPresentValueAgainstTheRateAndItsValueList) {
  build();
  // The net flow is -1000 in 2004 and 300 in 2005 to 2009, between an opening cell and one more
  // cell after the last year.
  table(58, valuesPerYear, {row(438, {0, -1000, 300, 300, 300, 300, 300, 0})});
  ResultNode* chart = node_at(25, {2, 2}, slot);
  ASSERT_NE(chart, nullptr);
  chart->showsYearTable = 1;
  ASSERT_EQ(fill_result_chart(window_.chart(), chartSeriesStyles, chart, nullptr, 2, nullptr, 0, 0, nullptr, slot), 1);
  VgmWidget* c = window_.chart();
  // The rates run from 0 % to 200 % in steps of 5, which makes 200 / 5 + 1 = 41 points. Series 1
  // holds the rates themselves and series 2 the present values.
  ASSERT_EQ(Tkit_ChartCategoryCount(c), 41);
  ASSERT_EQ(Tkit_ChartSeriesCount(c), 2);
  EXPECT_EQ(Tkit_ChartFormat(c).format, 5);
  // Flows are discounted from the end of their year. At 0 % the sum is -1000 + 5 x 300 = 500; at 5
  // % it is -1000 / 1.05 plus 300 a year for the five following years, -952.38 + 1236.99 = 284.61.
  const double expected[5] = {500.00, 284.61, 124.76, 4.91, -85.68};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, i + 1, 1), 5.0 * i);
    EXPECT_NEAR(Tkit_ChartValue(c, i + 1, 2), expected[i], 0.005);
  }
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 41, 1), 200.0);
  const CachedGraph* cached = cached_graph(chart, 2);
  int cols = 0, rows = 0;
  chart_table_size(c, cached->definition, &cols, &rows);
  EXPECT_EQ(cols, 1);
  // The list shows only every fourth point, steps of 20 %: 0, 20, up to 200 make 11 rows. Row 2 is
  // therefore chart category 5, whose value is -85.68. The rates fill column 0, so one value
  // column remains.
  EXPECT_EQ(rows, 11);
  auto cell = [&](int r, int col) {
    return chart_cell_text(r, col, 0, 2, c, cached->values, cached->definition, chart, 0, slot);
  };
  EXPECT_EQ(cell(1, 0), "0.00 %");
  EXPECT_EQ(cell(2, 0), "20.00 %");
  EXPECT_EQ(cell(11, 0), "200.00 %");
  EXPECT_EQ(cell(1, 1), "500.00");
  EXPECT_EQ(cell(2, 1), "-85.68");
  Tkit_ChartSavePicture(c, chart_picture_path("npv_against_rate").c_str());
}

TEST_F(ChartFillTest, InternalRateAgainstChangesThroughTheStore) {
  build();
  // The rows are sales of 500, costs of 200, an investment of 1000, and the net flow that results
  // from them: -1000, then 500 - 200 = 300 a year.
  table(58, valuesPerYear,
        {row(399, {0, 0, 500, 500, 500, 500, 500, 0}), row(349, {0, 0, 200, 200, 200, 200, 200, 0}),
         row(402, {0, 1000, 0, 0, 0, 0, 0, 0}), row(438, {0, -1000, 300, 300, 300, 300, 300, 0})});
  ResultNode* chart = node_at(25, {2, 3}, slot);
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(fill_result_chart(window_.chart(), chartSeriesStyles, chart, nullptr, 2, nullptr, 0, 0, nullptr, slot), 1);
  VgmWidget* c = window_.chart();
  ASSERT_EQ(Tkit_ChartCategoryCount(c), 41);
  ASSERT_EQ(Tkit_ChartSeriesCount(c), 4);
  // The changes run from -20 % to 20 % in steps of 1, so category 11 is -10 %, category 21 no
  // change and category 31 +10 %.
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 11, 1), -10.0);
  // Sales down by 10 % are 450, less 200 of costs leaves 250 a year on 1000 invested, a rate of
  // 7.93 %. With no change the flow is 300 and the rate 15.24 %; up by 10 % it is 350 and 22.11 %.
  EXPECT_NEAR(Tkit_ChartValue(c, 11, 2), 7.93, 0.005);
  EXPECT_NEAR(Tkit_ChartValue(c, 21, 2), 15.24, 0.005);
  EXPECT_NEAR(Tkit_ChartValue(c, 31, 2), 22.11, 0.005);
  // The investment's curve, then the costs': 1000 invested, 200 a year.
  EXPECT_NEAR(Tkit_ChartValue(c, 31, 3), 11.32, 0.005);
  // An investment up by 20 % is 1200 against 300 a year. That is the same ratio of 4 as 1000
  // against 250, hence the same 7.93 % as sales down by 10 %.
  EXPECT_NEAR(Tkit_ChartValue(c, 41, 3), 7.93, 0.005);
  // Costs up by 10 % are 220, leaving 280 a year and 12.38 %; up by 20 % they are 240, leaving 260
  // and 9.43 %.
  EXPECT_NEAR(Tkit_ChartValue(c, 31, 4), 12.38, 0.005);
  EXPECT_NEAR(Tkit_ChartValue(c, 41, 4), 9.43, 0.005);
  Tkit_ChartSavePicture(c, chart_picture_path("irr_against_changes").c_str());
}

TEST_F(ChartFillTest, ARecordTheFileLacksGivesAnEmptyChart) {
  build();
  ResultNode* chart = node_at(21, {5}, slot);
  ASSERT_NE(chart, nullptr);
  chart->periodTable = 200;  // no such record
  // Filling still reports 1 when the record is absent. Callers can tell the case only by the
  // series count of 0, in the chart and in the definition that is cached all the same.
  ASSERT_EQ(fill_result_chart(window_.chart(), chartSeriesStyles, chart, nullptr, 1, nullptr, 0, 0, nullptr, slot), 1);
  EXPECT_EQ(Tkit_ChartSeriesCount(window_.chart()), 0);
  ASSERT_NE(cached_graph(chart, 1), nullptr);
  EXPECT_EQ(cached_graph(chart, 1)->definition.seriesCount, 0);
}

TEST_F(ChartFillTest, MissingRowsAndTablesGiveZeros) {
  build();
  // Only the first of the chart's three rows is written, so the other two series have to be filled
  // without stored values.
  table(59, valuesPerPeriod, {row(299, {0, 100, 50, 0, 0, 0, 0})});
  ResultNode* chart = node_at(21, {5}, slot);
  // The source node of the third series is gone: its series is zeros.
  CachedGraph* cached = load_cached_graph(chart, 1);
  cached->definition.rowEntries[2].sourceKey[0] = 9;
  ASSERT_EQ(fill_result_chart(window_.chart(), chartSeriesStyles, chart, nullptr, 1, nullptr, 0, 0, nullptr, slot), 1);
  VgmWidget* c = window_.chart();
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 1, 1), 100.0);
  for (int cat = 1; cat <= 6; ++cat) {
    EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, cat, 2), 0.0);  // row 306 is not in the table
    EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, cat, 3), 0.0);  // no source node
  }
}

TEST_F(ChartFillTest, OneSeriesPerProductFromEachProductsBranch) {
  build(3);
  for (int p = 0; p < 3; ++p) {
    // The branches of the products start at key 2, so products 1 to 3 are found under {2, 1}, {3,
    // 1} and {4, 1}. Each node names its own table number, which differs from product to product.
    ResultNode* n = node_at(23, {p + 2, 1}, slot);
    ASSERT_NE(n, nullptr) << p;
    // The values grow with the product (10 and 20, 20 and 40, 30 and 60), so a series taken from
    // the wrong branch would show. These rows have no opening cell: cell 0 is already the first
    // production year.
    table(n->yearTable, valuesPerProductionYear, {row(345, {10.0 * (p + 1), 20.0 * (p + 1), 0, 0, 0})});
  }
  ResultNode* chart = node_at(23, {40}, slot);
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(fill_result_chart(window_.chart(), chartSeriesStyles, chart, nullptr, 2, nullptr, 0, 0, nullptr, slot), 1);
  VgmWidget* c = window_.chart();
  ASSERT_EQ(Tkit_ChartSeriesCount(c), 3);
  // Only production years are drawn here, so the construction year 2004 is no category.
  EXPECT_EQ(Tkit_ChartCategoryCount(c), 5);
  for (int p = 0; p < 3; ++p) {
    EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 1, p + 1), 10.0 * (p + 1));
    EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 2, p + 1), 20.0 * (p + 1));
    EXPECT_EQ(Tkit_ChartSeriesLabel(c, p + 1), "Product " + std::to_string(p + 1));
  }
  Tkit_ChartSavePicture(c, chart_picture_path("sales_per_product").c_str());
}

TEST_F(ChartFillTest, ReadOutInsideAndOutsideThePlot) {
  build();
  table(59, valuesPerPeriod, {row(299, {0, 100, 50, 0, 0, 0, 0})});
  ResultNode* chart = node_at(21, {5}, slot);
  ASSERT_EQ(fill_result_chart(window_.chart(), chartSeriesStyles, chart, nullptr, 1, nullptr, 0, 0, nullptr, slot), 1);
  // Pending events are handled first so that the chart has been laid out before its plot rectangle
  // is read into the read-out state.
  Vgm_ProcessEvents();
  VgmWidget* c = window_.chart();
  CachedGraph* cached = cached_graph(chart, 1);
  note_chart_geometry(cached->readout, c);
  ASSERT_GT(cached->readout.plotWidth, 0);
  // A reference into the cached graph: the pointer positions set on it below are what
  // update_chart_readout sees, and the state it keeps between calls stays there.
  ChartReadoutState& s = cached->readout;
  s.mouseReleased = 0;
  // A twelfth of the plot's width is half of one category, so the pointer stands in the middle of
  // the first bar. With a width of 600 that is 50 of the category's 100 pixels.
  s.pointerX = static_cast<std::int16_t>(s.plotX + s.plotWidth / 12);  // the first of six categories
  s.pointerY = static_cast<std::int16_t>(s.plotY);
  ChartReadoutTexts r = update_chart_readout(*cached, c, chart, 0, slot);
  EXPECT_TRUE(r.categoryChanged);
  EXPECT_EQ(r.category, "2004");
  // The value of the bar there, not the pointer's height.
  char bar[32];
  std::snprintf(bar, sizeof bar, "%.2f", Tkit_ChartValue(c, 1, 1));
  EXPECT_EQ(r.value, bar);
  // The same category again: only the value is rewritten.
  r = update_chart_readout(*cached, c, chart, 0, slot);
  EXPECT_FALSE(r.categoryChanged);
  // Outside the plot both fields show "--- ", once.
  s.pointerX = static_cast<std::int16_t>(s.plotX - 10);
  // Leaving the plot counts as a change once. The second call from the same place reports none,
  // which spares rewriting the field.
  r = update_chart_readout(*cached, c, chart, 0, slot);
  EXPECT_EQ(r.category, "--- ");
  EXPECT_EQ(r.value, "--- ");
  r = update_chart_readout(*cached, c, chart, 0, slot);
  EXPECT_FALSE(r.categoryChanged);
  // Released: what the press showed stays.
  s.pointerX = static_cast<std::int16_t>(s.plotX + s.plotWidth / 12);
  r = update_chart_readout(*cached, c, chart, 0, slot);
  EXPECT_EQ(r.value, bar);
  // With the button released the pointer no longer matters: neither text is reported as changed,
  // so what is on the screen remains.
  s.mouseReleased = 1;
  r = update_chart_readout(*cached, c, chart, 0, slot);
  EXPECT_FALSE(r.categoryChanged);
  EXPECT_FALSE(r.valueChanged);
}

TEST_F(ChartFillTest, BarTriplesReportTheMiddleBar) {
  build();
  // Two rows over the production years 2005 to 2009, without an opening cell.
  table(71, valuesPerProductionYear, {row(345, {100, 110, 120, 130, 140}), row(463, {80, 85, 90, 95, 100})});
  ResultNode* chart = node_at(25, {6, 1, 2}, slot);
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(fill_result_chart(window_.chart(), chartSeriesStyles, chart, nullptr, 2, nullptr, 0, 0, nullptr, slot), 1);
  Vgm_ProcessEvents();
  VgmWidget* c = window_.chart();
  // Five years of three bars each make 15 categories. Only the middle one of a triple carries the
  // year, so category 2 is labelled and category 1 is empty.
  EXPECT_EQ(Tkit_ChartCategoryCount(c), 15);
  EXPECT_EQ(Tkit_ChartCategoryLabel(c, 2), "   2005");
  EXPECT_EQ(Tkit_ChartCategoryLabel(c, 1), "");
  CachedGraph* cached = cached_graph(chart, 2);
  note_chart_geometry(cached->readout, c);
  ChartReadoutState& s = cached->readout;
  s.mouseReleased = 0;
  s.pointerY = static_cast<std::int16_t>(s.plotY + 2);
  for (int category = 1; category <= 15; ++category) {
    // Aims at the middle of the category: with a plot 300 wide, category 1 is at 10 and category 2
    // at 30 from the left edge.
    s.pointerX = static_cast<std::int16_t>(s.plotX + (category - 0.5) * s.plotWidth / 15.0);
    // Clearing the last category makes the read-out give its text anew, even where the pointer
    // moves within one triple.
    s.lastCategory = 0;
    const ChartReadoutTexts r = update_chart_readout(*cached, c, chart, 0, slot);
    // Integer division groups the bars by three: categories 1 to 3 give 2005, 4 to 6 give 2006,
    // and 13 to 15 give 2009.
    const int year = 2005 + (category - 1) / 3;
    EXPECT_EQ(r.category, "   " + std::to_string(year)) << category;
  }
  int cols = 0, rows = 0;
  chart_table_size(c, cached->definition, &cols, &rows);
  // The value list has one row per year, not one per bar: 15 / 3 = 5.
  EXPECT_EQ(rows, 5);
  Tkit_ChartSavePicture(c, chart_picture_path("break_even_triples").c_str());
}

TEST_F(ChartFillTest, ShareRowsSummingToZeroListZero) {
  build();
  // Taken before the table is written, so that the range from first up to nodes_ covers exactly
  // the row nodes that table() adds.
  const std::int32_t first = nodes_;
  // Cost tables lead with an opening cell, as the calculation writes them.
  table(28, valuesPerProductionYear, {row(349, {0, 60, 0, 0, 0, 0}), row(1165, {0, 40, 0, 0, 0, 0})});
  // Cost charts show the base copies of the rows.
  for (std::int32_t n = first; n < nodes_; ++n) {
    RowNode node{};
    ASSERT_EQ(read_row_node(static_cast<std::uint32_t>(n), &node), 1);
    // Writes the node just read back as its base copy, under the same number. The chart reads the
    // base copies, so the shares below depend on this step.
    save_row_node_as_base(static_cast<std::uint32_t>(n), &node);
  }
  ResultNode* chart = node_at(22, {7}, slot);
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(fill_result_chart(window_.chart(), chartSeriesStyles, chart, nullptr, 2, nullptr, 0, 0, nullptr, slot), 1);
  VgmWidget* c = window_.chart();
  const CachedGraph* cached = cached_graph(chart, 2);
  auto cell = [&](int r, int col) {
    return chart_cell_text(r, col, 0, 2, c, cached->values, cached->definition, chart, 0, slot);
  };
  // The first production year has 60 and 40, shares of 60 % and 40 % of 100. The opening 0 in
  // front is not taken for a year.
  EXPECT_EQ(cell(1, 1), "60.00 %");
  EXPECT_EQ(cell(1, 2), "40.00 %");
  // In the second year the sum is 0, and the share of nothing is listed as 0 instead of dividing
  // by it.
  EXPECT_EQ(cell(2, 1), "0.00 %");
  EXPECT_EQ(cell(2, 4), "0.00 %");
  Tkit_ChartSavePicture(c, chart_picture_path("cost_shares").c_str());
}

TEST_F(ChartFillTest, ManyCategoriesMakeTheChartWiderThanItsArea) {
  build();
  ResultNode* chart = node_at(21, {5}, slot);
  // No table was written, so the chart has no data; the fill is needed only to cache the
  // definition that the sizing takes.
  fill_result_chart(window_.chart(), chartSeriesStyles, chart, nullptr, 1, nullptr, 0, 0, nullptr, slot);
  const GraphDefinition& g = cached_graph(chart, 1)->definition;
  // While the categories fit, the chart takes the area plus 2 in both directions: 600 x 400
  // becomes 602 x 402.
  EXPECT_EQ(size_chart_area(window_.chart(), 600, 400, g).width, 602);
  Tkit_ChartSetCategoryCount(window_.chart(), 200);
  // Long labels of two lines on 200 categories need more room than 600. Only the width grows for
  // them; the height stays at 402.
  for (int i = 1; i <= 200; ++i) Tkit_ChartSetCategoryLabel(window_.chart(), i, "12.2030-\n11.2031");
  const VgmRect r = size_chart_area(window_.chart(), 600, 400, g);
  EXPECT_GT(r.width, 602);
  EXPECT_EQ(r.height, 402);
  // Drawn at that width, every category of the plot holds its label whole.
  Tkit_ChartSetCategoryCount(window_.chart(), 40);
  // The chart is updated and its events handled before the sizing and again after it, so that the
  // plot rectangle read below belongs to the new width.
  Tkit_ChartUpdate(window_.chart());
  Vgm_ProcessEvents();
  size_chart_area(window_.chart(), 600, 400, g);
  Tkit_ChartUpdate(window_.chart());
  Vgm_ProcessEvents();
  VgmRect plot;
  Tkit_ChartPlotRect(window_.chart(), &plot);
  // The first 40 labels are still the long ones set above. Integer division rounds the room per
  // category down, so the check is on the strict side.
  EXPECT_GE(plot.width / 40, Tkit_ChartWidestCategoryLabel(window_.chart()));
}

}  // namespace

namespace {

TEST_F(ChartFillTest, ChangeLegendsNameThePercentage) {
  build();
  GraphDefinition g;
  // The definition starts out zeroed, and only the graph code and one label number are set for
  // this test. The cast to void* keeps the compiler from warning about clearing a class type.
  std::memset(static_cast<void*>(&g), 0, sizeof g);
  g.graphCode = 44;
  g.extraSeriesSets[0].labelNumber = 345;
  // The expected name is looked up in the same way instead of being written out, so the test does
  // not depend on the wording of the texts.
  const std::string label = item_name(345, 3, 0, slot);
  ASSERT_FALSE(label.empty());
  VgmWidget* c = window_.chart();
  // The 10 is the percentage and the 3 the first series to name; the increase goes to that series
  // and the decrease to the next.
  sensitivity_legends(c, g, 1, 10, 3, 0, slot);
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 3), label + " + 10%");
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 4), label + " - 10%");
  // With this graph code the legends come in pairs, an "=" before each named series, so the
  // increase stands at 2 and the decrease at 4.
  g.graphCode = 52;
  sensitivity_legends(c, g, 1, 5, 1, 0, slot);
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 1), "=");
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 2), label + " + 5%");
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 3), "=");
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 4), label + " - 5%");
  // A change of 0 leaves the plain name without sign or percentage.
  sensitivity_legends(c, g, 1, 0, 1, 0, slot);
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 2), label);
}

// Two projects whose horizons start in 2004 and 2006, drawn together over
// the calendar years 2004 to 2011.
TEST_F(ChartFillTest, AcrossProjectsOnCalendarYears) {
  build();
  table(62, valuesPerYear, {row(299, {0, 100, 50, 0, 0, 0, 0, 0})});
  constexpr int other = 2;
  TemplateSlot second{other};
  // The second project's cells begin in 2006: 7 belongs to 2006, 8 to 2007, and the 9 in cell 6 to
  // 2011, its last year.
  second_project(second, other, 2006, "LATER.Q30", 62, row(299, {0, 7, 8, 0, 0, 0, 9, 0}));
  ResultNode* chart = node_at(21, {5}, slot);
  compare_projects(chart) = 1;
  ASSERT_EQ(fill_multi_project_chart(window_.chart(), chartSeriesStyles, chart, nullptr, nullptr, nullptr, slot), 1);
  VgmWidget* c = window_.chart();
  // The years 2004 to 2009 and 2006 to 2011 together span eight categories. The chart's three
  // series appear once per project, so series 4 is the second project's first, and the file name
  // labels the first series of each project.
  ASSERT_EQ(Tkit_ChartCategoryCount(c), 8);
  ASSERT_EQ(Tkit_ChartSeriesCount(c), 6);
  EXPECT_EQ(Tkit_ChartCategoryLabel(c, 1), "2004");
  EXPECT_EQ(Tkit_ChartCategoryLabel(c, 8), "2011");
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 1), "SIMPLE.Q30");
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 4), "LATER.Q30");
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 1, 1), 100.0);
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 2, 1), 50.0);
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 7, 1), 0.0);  // 2010: the first project has no such year
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 1, 4), 0.0);  // 2004: nor the second
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 3, 4), 7.0);
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 4, 4), 8.0);
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 8, 4), 9.0);
  Tkit_ChartSavePicture(c, chart_picture_path("across_projects").c_str());
  // These flags lie outside the fixture, and a later test would otherwise still compare with this
  // slot.
  compareSelected[other] = 0;
  slots[other].resultsValid = 0;
}

// Across projects a stacked chart stacks every project's series in one bar:
// the value axis reaches the top of that stack.
TEST_F(ChartFillTest, AcrossProjectsTheStackFitsItsAxis) {
  build();
  table(62, valuesPerYear, {row(299, {0, 100, 50, 0, 0, 0, 0, 0})});
  constexpr int other = 2;
  TemplateSlot second{other};
  // Same horizon as the first project, so both values of 2004 fall on one bar: 100 + 70 = 170.
  second_project(second, other, 2004, "SAME.Q30", 62, row(299, {0, 70, 0, 0, 0, 0, 0, 0}));
  ResultNode* chart = node_at(21, {5}, slot);
  compare_projects(chart) = 1;
  ASSERT_EQ(fill_multi_project_chart(window_.chart(), chartSeriesStyles, chart, nullptr, nullptr, nullptr, slot), 1);
  VgmWidget* c = window_.chart();
  ASSERT_EQ(Tkit_ChartSeriesCount(c), 6);
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 1, 1), 100.0);
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 1, 4), 70.0);
  ASSERT_NE(Tkit_ChartStyleBits(c) & ChartStyle_Stacked, 0);
  double lo = 0.0, hi = 0.0;
  Tkit_ChartValueRange(c, &lo, &hi);
  EXPECT_DOUBLE_EQ(hi, 170.0);
  compareSelected[other] = 0;
  slots[other].resultsValid = 0;
}

// The present value against the rate across two projects: the rates once,
// then each project's curve; the second project's flows are twice the first's.
TEST_F(ChartFillTest, AcrossProjectsThePresentValueCurvesShareTheRates) {
  build();
  table(58, valuesPerYear, {row(438, {0, -1000, 300, 300, 300, 300, 300, 0})});
  constexpr int other = 2;
  TemplateSlot second{other};
  second_project(second, other, 2004, "DOUBLE.Q30", 58, row(438, {0, -2000, 600, 600, 600, 600, 600, 0}));
  ResultNode* chart = node_at(25, {2, 2}, slot);
  ASSERT_NE(chart, nullptr);
  compare_projects(chart) = 1;
  ASSERT_EQ(fill_multi_project_chart(window_.chart(), chartSeriesStyles, chart, nullptr, nullptr, nullptr, slot), 1);
  VgmWidget* c = window_.chart();
  ASSERT_EQ(Tkit_ChartCategoryCount(c), 41);
  // The rates are series 1 and appear once; the two projects' curves follow as series 2 and 3.
  ASSERT_EQ(Tkit_ChartSeriesCount(c), 3);
  EXPECT_EQ(Tkit_ChartFormat(c).format, 5);
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 2), "SIMPLE.Q30");
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 3), "DOUBLE.Q30");
  const double expected[5] = {500.00, 284.61, 124.76, 4.91, -85.68};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, i + 1, 1), 5.0 * i);
    EXPECT_NEAR(Tkit_ChartValue(c, i + 1, 2), expected[i], 0.005);
    // The expected figures are rounded to two decimals, so doubling them doubles the possible
    // difference: 2 x 0.005 = 0.01.
    EXPECT_NEAR(Tkit_ChartValue(c, i + 1, 3), 2 * expected[i], 0.01);
  }
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(c, 41, 1), 200.0);
  // The window names the variant of a project with yearly tables.
  EXPECT_NE(Tkit_ChartTitle(c).find(text_by_number(941, 0)), std::string::npos);
  Tkit_ChartSavePicture(c, chart_picture_path("npv_across_projects").c_str());
  compareSelected[other] = 0;
  slots[other].resultsValid = 0;
}

}  // namespace
