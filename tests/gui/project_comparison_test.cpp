// The table of the project comparison: values read from each project's
// table store, ranking, marks, cell texts, clipboard, chart values and the
// print record that snapshots the marked pairs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/project_slot.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "results/comparison_print.h"
#include "results/comparison_table.h"
#include "results_fixture.h"
#include "support/store_fixture.h"

namespace {

class ProjectComparisonTest : public ResultsTest {
 protected:
  void TearDown() override {
    for (int n = 0; n < slotCount; ++n) slots[n].data.inputRoot = nullptr;
    roots.clear();
    ResultsTest::TearDown();
  }

  // What the project's own tables hold of a product: its production
  // (row 335 of its product table) and its unit cost (row 582 of its cost
  // table, empty where nothing is produced, as the calculation leaves it).
  struct Product {
    double produced;
    double unitCost;
  };
  static constexpr int productionPeriods = 5;
  static constexpr std::int16_t perProductionPeriod = 2;  // the cprper file: productionPeriods + 4 cells
  static constexpr int firstProductCostTable = 200;

  // A calculated project in the slot whose table 57 holds the internal
  // rate (row 441), the ratio of net present value to the present value of
  // the investment (row 444) and the net present value (row 442, cell 7);
  // one product produced at a unit cost of 0 unless products are given.
  void project(int slot, const char* name, double irr, double ratio, double npv = 0.0,
               const std::vector<Product>& products = {{1000.0, 0.0}}) {
    roots.push_back(std::make_unique<InputItem>());
    ProjectSlot& s = slots[slot];
    s.data.inputRoot = roots.back().get();
    s.fileName = name;
    s.resultsValid = 1;
    s.data.image.productCount = static_cast<std::int16_t>(products.size());
    s.data.image.allocationKeysEnabled = products.size() > 1 ? 1 : 0;
    s.data.image.horizon.yearCount = 6;
    s.data.image.horizon.productionPeriods = productionPeriods;
    s.tableMarkB = firstProductCostTable;
    create_work_files(slot);
    std::int32_t nodes = 1, rows = 1;
    std::vector<double> npvRow(12, 0.0);
    npvRow[7] = npv;
    write_test_table(57, 0, 12, {{441, 3, 'd', {irr}, {}}, {442, 3, 'd', npvRow, {}}, {444, 3, 'd', {ratio}, {}}},
                     &nodes, &rows);
    const int width = productionPeriods + 4;
    std::int32_t productionRows = 1;  // the rows of the file of production periods
    for (std::size_t q = 0; q < products.size(); ++q) {
      const int p = static_cast<int>(q) + 1;
      write_test_table(100 + p, perProductionPeriod, width, {{335, 3, 'd', {products[q].produced}, {}}}, &nodes,
                       &productionRows);
      const int costTable = products.size() == 1 ? 23 : firstProductCostTable + static_cast<int>(q);
      write_test_table(costTable, perProductionPeriod, width, {{582, 3, 'd', {products[q].unitCost}, {}}}, &nodes,
                       &productionRows);
    }
    close_work_files();
  }

  // The table of the projects with valid results.
  static std::unique_ptr<ComparisonState> table() {
    auto s = std::make_unique<ComparisonState>();
    assign_comparison_buttons(s.get());
    build_comparison_rows(s.get());
    return s;
  }

  std::vector<std::unique_ptr<InputItem>> roots;
};

std::vector<int> order_of(const IndicatorRow& row, int n) { return std::vector<int>(row.order, row.order + n); }

TEST_F(ProjectComparisonTest, TwoProjectsAreRankedByTheirRatesAndRatios) {
  project(0, "BASE.Q30", 15.24, 124.76 / 909.09, 124.76);
  project(2, "PRICE490.Q30", 13.82, 90.30 / 909.09, 90.30);
  ComparisonState s;
  assign_comparison_buttons(&s);
  EXPECT_EQ(s.buttonSlot[0], 0);
  EXPECT_EQ(s.buttonSlot[1], 2);
  build_comparison_rows(&s);
  EXPECT_EQ(s.chosenCount, 2);
  EXPECT_EQ(s.rowCount, 10);  // 8 and one product pair
  EXPECT_EQ(order_of(s.rows[0], 2), (std::vector<int>{0, 1}));
  EXPECT_DOUBLE_EQ(s.rows[0].value[1], 13.82);
  s.page = 1;
  EXPECT_EQ(comparison_cell_text(s, 0, 1, 0), "BASE.Q30");
  EXPECT_EQ(comparison_cell_text(s, 3, 1, 0), "0.14");
  EXPECT_EQ(comparison_cell_text(s, 3, 2, 0), "0.10");
  EXPECT_EQ(comparison_cell_text(s, 2, 2, 0), "2");  // rank of the second project
  s.page = 0;
  EXPECT_EQ(comparison_cell_text(s, 0, 1, 0), "1");
  EXPECT_EQ(comparison_cell_text(s, 2, 1, 0), "BASE.Q30");
  EXPECT_EQ(comparison_indicator_value(2, indicatorIrrI, 0), 13.82);
}

struct RankCase {
  int mode;
  double values[3];
  std::vector<int> order;
};

TEST_F(ProjectComparisonTest, RankingOfAValueRow) {
  const RankCase cases[] = {
      {0, {12.0, -100.0, 15.0}, {2, 0, 1}},
      {1, {5.0, valueNotApplicable, 3.0}, {2, 0, 1}},
      {0, {7.0, 7.0, 7.0}, {0, 1, 2}},
      {1, {7.0, 7.0, 7.0}, {0, 1, 2}},
  };
  for (const RankCase& c : cases) {
    ComparisonState s;
    for (int k = 0; k < 3; ++k) {
      s.used[k] = 1;
      s.buttonSlot[k] = static_cast<std::int16_t>(k);
    }
    s.rows.resize(2);
    s.rowCount = 2;
    for (int k = 0; k < 3; ++k) s.rows[0].value[k] = c.values[k];
    rank_indicator_row(&s, c.mode, 0);
    EXPECT_EQ(order_of(s.rows[0], 3), c.order) << "mode " << c.mode;
  }
}

TEST_F(ProjectComparisonTest, AMissingRateShowsNoneAndAMissingProductShowsDashes) {
  project(0, "A.Q30", 12.0, 1.0);
  project(1, "B.Q30", -100.0, 1.0);
  project(2, "C.Q30", 15.0, 1.0, 0.0, {{1000.0, 0.0}, {1000.0, 0.0}});
  auto table_ = table();
  ComparisonState& s = *table_;
  EXPECT_EQ(s.rowCount, 12);  // no economic pair: the product rows follow row 7
  EXPECT_EQ(s.rows[8].label, 1101);
  EXPECT_EQ(order_of(s.rows[0], 3), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(s.rows[0].status[1], 1);
  s.page = 0;
  EXPECT_EQ(comparison_cell_text(s, 1, 3, 0), "none");
  EXPECT_EQ(s.rows[10].status[0], 2);  // product 2 of a one-product project
  s.page = 1;
  EXPECT_EQ(comparison_cell_text(s, 11, 1, 0), "---");
  EXPECT_EQ(order_of(s.rows[10], 3), (std::vector<int>{2, 0, 1}));  // not applicable last
}

// A product sold by amounts alone has no unit cost: its own tables leave
// row 582 empty, and the comparison shows "---" and ranks it after every
// project with a unit cost, in the table, the chart and the print record.
// It read 0.00 and ranked first.
TEST_F(ProjectComparisonTest, AProductSoldByAmountsAloneShowsNoUnitCostAndTakesNoRank) {
  const double roomsCost = 1800.0, cheeseCost = 1500.0, butterCost = 2072.05;
  project(0, "HOTEL.Q30", 12.0, 1.0, 0.0, {{3650.0, roomsCost}, {0.0, 0.0}});  // the restaurant by amounts
  project(1, "DAIRY.Q30", 10.0, 1.0, 0.0, {{4000.0, cheeseCost}, {900.0, butterCost}});
  auto table_ = table();
  ComparisonState& s = *table_;
  ASSERT_EQ(s.rowCount, 12);  // 8 and two product pairs
  constexpr int product1 = 8, product2 = 10;
  ASSERT_EQ(s.rows[product2].label, 1101);
  ASSERT_EQ(s.rows[product2].labelNumber, 2);

  // Product 1: both have unit costs, the lower ranks first.
  EXPECT_EQ(s.rows[product1].status[0], 0);
  EXPECT_EQ(order_of(s.rows[product1], 2), (std::vector<int>{1, 0}));
  // Product 2: the hotel has none.
  EXPECT_EQ(s.rows[product2].status[0], 2);
  EXPECT_EQ(s.rows[product2].status[1], 0);
  EXPECT_EQ(s.rows[product2].value[1], butterCost);
  EXPECT_EQ(order_of(s.rows[product2], 2), (std::vector<int>{1, 0}));
  EXPECT_EQ(s.rows[product2].marked, 1) << "the dairy has a unit cost to show";

  s.page = 1;  // project order: the hotel's column
  EXPECT_EQ(comparison_cell_text(s, product2 + 1, 1, 0), "---") << "value";
  EXPECT_EQ(comparison_cell_text(s, product2 + 2, 1, 0), "---") << "rank";
  EXPECT_EQ(comparison_cell_text(s, product2 + 2, 2, 0), "1") << "the dairy's rank";
  s.page = 0;  // rank order: the dairy first
  EXPECT_EQ(comparison_cell_text(s, product2 + 2, 1, 0), "DAIRY.Q30");
  EXPECT_EQ(comparison_cell_text(s, product2 + 1, 2, 0), "---");

  ASSERT_TRUE(fill_comparison_chart(&s, product2));
  EXPECT_EQ(s.chartValues[0], butterCost);  // rank 1 at 0 x 2 + 0
  EXPECT_EQ(s.chartValues[3], 0.0) << "no bar for the hotel";

  std::unique_ptr<ComparisonPrintRecord> record(make_comparison_print_record_of(s, 0));
  ASSERT_EQ(record->rowCount, s.rowCount) << "every pair is marked";
  constexpr int projectOrder = 0, rankOrder = 1, hotelColumn = 2, secondColumn = 3;
  const int valueLine = product2 + 1, rankLine = product2 + 2;
  EXPECT_EQ(comparison_print_cell_text(*record, projectOrder, valueLine, hotelColumn), "---");
  EXPECT_EQ(comparison_print_cell_text(*record, projectOrder, rankLine, hotelColumn), "---");
  EXPECT_EQ(comparison_print_cell_text(*record, rankOrder, rankLine, hotelColumn), "DAIRY.Q30");
  EXPECT_EQ(comparison_print_cell_text(*record, rankOrder, valueLine, secondColumn), "---");
  record->chartRow = product2;
  fill_comparison_print_chart(record.get());
  EXPECT_EQ(record->chartValues[0], butterCost);
  EXPECT_EQ(record->chartValues[3], 0.0) << "no bar for the hotel";
}

// A project keeps the partners its set-up made even without the
// joint-venture analysis; without it no partner table exists, so its
// partner rows are not applicable ("---"), not rates of 0.
TEST_F(ProjectComparisonTest, PartnersCountOnlyInAJointVenture) {
  project(0, "PLANT.Q30", 12.0, 1.0);
  project(1, "VENTURE.Q30", 10.0, 2.0);
  slots[0].data.image.partnerCount = 2;
  slots[0].data.image.jvEnabled = 0;
  slots[1].data.image.partnerCount = 1;
  slots[1].data.image.jvEnabled = 1;
  auto table_ = table();
  ComparisonState& s = *table_;
  EXPECT_EQ(s.maxPartners, 1);
  EXPECT_EQ(s.rowCount, 14);  // 8, one partner's two pairs, one product pair
  ASSERT_EQ(s.rows[8].label, 1098);
  EXPECT_EQ(s.rows[8].status[0], 2);
  EXPECT_EQ(s.rows[8].status[1], 0);
  s.page = 1;
  EXPECT_EQ(comparison_cell_text(s, 9, 1, 0), "---");
  EXPECT_EQ(comparison_cell_text(s, 11, 1, 0), "---");
}

TEST_F(ProjectComparisonTest, MarksKeepOnePairAndTheChartPutsValuesOnTheDiagonal) {
  project(0, "A.Q30", 12.0, 1.0);
  project(1, "B.Q30", 10.0, 2.0);
  auto table_ = table();
  ComparisonState& s = *table_;
  for (int r = 3; r <= s.rowCount; r += 2) EXPECT_TRUE(toggle_comparison_mark(&s, r));
  EXPECT_FALSE(toggle_comparison_mark(&s, 1));  // the last marked pair stays
  EXPECT_EQ(marked_value_rows(s), (std::vector<int>{0}));
  EXPECT_TRUE(toggle_comparison_mark(&s, 0));  // the corner inverts every mark
  EXPECT_EQ(marked_value_rows(s).size(), static_cast<std::size_t>(s.rowCount / 2 - 1));
  EXPECT_TRUE(toggle_comparison_mark(&s, 0));
  ASSERT_TRUE(fill_comparison_chart(&s, 0));
  EXPECT_EQ(s.chartValues[0], 12.0);  // rank 1 at 0 x 2 + 0
  EXPECT_EQ(s.chartValues[3], 10.0);  // rank 2 at 1 x 2 + 1
  EXPECT_EQ(s.chartValues[1], 0.0);
}

TEST_F(ProjectComparisonTest, TheClipboardHoldsEveryCellButNothingOnPageTwo) {
  project(0, "A.Q30", 12.0, 1.0);
  project(1, "B.Q30", 10.0, 2.0);
  auto table_ = table();
  ComparisonState& s = *table_;
  s.page = 1;
  std::string text = comparison_clipboard_text(s);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), s.rowCount);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), (s.rowCount + 1) * 2);
  EXPECT_NE(text.find("12.000000"), std::string::npos);
  s.page = 2;
  EXPECT_EQ(comparison_clipboard_text(s), "");
}

TEST_F(ProjectComparisonTest, ThePrintRecordIsASnapshotOfTheMarkedPairs) {
  project(0, "A.Q30", 12.0, 1.0);
  project(1, "B.Q30", 15.0, 2.0);
  auto table_ = table();
  ComparisonState& s = *table_;
  toggle_comparison_mark(&s, 5);  // table J's rate unmarked
  fill_comparison_chart(&s, 2);
  std::unique_ptr<ComparisonPrintRecord> record(make_comparison_print_record_of(s, 0));
  EXPECT_EQ(record->projectCount, 2);
  EXPECT_EQ(record->rowCount, s.rowCount - 2);
  EXPECT_EQ(record->chartRow, 2);
  EXPECT_EQ(record->rows[0].rankedValue[0], 15.0);
  EXPECT_EQ(record->rows[1].rankedProject[0], 1);
  EXPECT_EQ(record->rows[1].rankOf[0], 2);
  EXPECT_EQ(comparison_print_cell_text(*record, 1, 2, 2), "B.Q30");
  EXPECT_EQ(comparison_print_cell_text(*record, 0, 0, 2), "A.Q30");
  EXPECT_EQ(comparison_print_cell_text(*record, 0, 2, 2), "2");  // A ranks second
  // Later changes of the window leave the record as it was.
  toggle_comparison_mark(&s, 1);
  s.rows.clear();
  EXPECT_EQ(record->rows[4].label, 1096 + 1);
  record->rows[0].rankedStatus[1] = 2;
  EXPECT_EQ(comparison_print_cell_text(*record, 1, 1, 3), "---");
  record->chartRow = 0;
  fill_comparison_print_chart(record.get());
  EXPECT_EQ(record->chartValues[0], 15.0);
  EXPECT_EQ(record->chartValues[3], 0.0);  // status 2: no bar
}

}  // namespace
