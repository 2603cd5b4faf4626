// Table 90, the economic indicator table, over a source table 57 written
// by the test: present values (rate 0: plain sums), conversion ratios,
// foreign shares, the substituted unit factor and the appended net flows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/calc_run.h"
#include "engine/indicators/economic_indicator_table.h"
#include "engine/items/calc_array.h"
#include "engine/items/sales_item.h"
#include "loan_project_fixture.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

constexpr int kSlot = 0;

void expect_cells(const ReadRow* row, std::vector<double> expected) {
  ASSERT_NE(row, nullptr);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(row->cells[i], expected[i], 0.005) << "cell " << i;
}

// One construction and three production years, every period a year: the
// source table is 57 with eight cells a row.
class EconomicIndicatorTest : public testing::Test {
 protected:
  void SetUp() override {
    create_work_files(kSlot);
    data().horizon().yearlyTables = 0;
    data().economicSettings = std::make_unique<EconomicSettings>();
    data().economicArrays.assign(20, std::vector<double>(6, 0.0));
  }
  void TearDown() override { unitFactorSubstituted = 0; }
  ProjectData& data() { return slots[kSlot].data; }
  void settings(int mode, double factor) {
    data().economicSettings->valuationMode = static_cast<std::int16_t>(mode);
    data().economicSettings->currencyFactors[0].factor = factor;
  }
  void write_source(std::vector<TestRow> rows) {
    source_ = rows.size();
    write_test_table(57, valuesPerPeriod, 8, rows, &nodes_, &period_);
  }
  void write_investment_rows(double all, double local, double foreign) {
    write_test_table(17, valuesPerPeriod, 8, {TestRow{308, 3, 'd', {0, all}, {}}}, &nodes_, &period_);
    write_test_table(18, valuesPerPeriod, 8, {TestRow{308, 3, 'd', {0, local}, {}}}, &nodes_, &period_);
    write_test_table(19, valuesPerPeriod, 8, {TestRow{308, 3, 'd', {0, foreign}, {}}}, &nodes_, &period_);
  }
  ReadTable run() {
    write_table_90(90, &nodes_, &fixed_, 57, &period_, kSlot);
    return read_table(90);
  }
  const ReadRow* child(const ReadTable& t, std::int32_t parent, std::int32_t key) {
    const ReadRow* p = t.top(parent);
    return p ? p->child(key) : nullptr;
  }

  StoreFolder folder_;
  TestProject project_{kSlot};
  std::int32_t nodes_ = 1;
  std::int32_t period_ = 1;
  std::int32_t fixed_ = 1;
  std::size_t source_ = 0;
};

TEST_F(EconomicIndicatorTest, SalesRowWithItsPremiumAndForeignShare) {
  // Hand computation, m = 0, f = 0.8: 1000 at market prices, 900 economic,
  // premium 50: ratio 0.9; share 100 x 50 / 900 / (1 / 0.8 - 1) = 22.22.
  settings(0, 0.8);
  write_source({TestRow{399, 3, 'd', {1}, {TestRow{345, 3, 'd', {0, 0, 1000}, {}}}}});
  InputItem* sales = project_.add_root(kindSales, 9, 800);
  const CalcDims dims = sales_dims(kSlot);
  sales->calcArray.assign(dims.size(), 0.0);
  CalcArrayRef a(sales->calcArray, dims);
  a.at(0, salesEconomicValue, 0) = 900;
  a.at(0, salesEconomicValue, 1) = 50;
  const ReadTable t = run();
  ASSERT_TRUE(t.found);
  EXPECT_EQ(int{t.record.rowCount}, 16);
  EXPECT_EQ(int{t.record.nodeCount}, 20);
  EXPECT_EQ(int{t.record.valueFileType}, valuesFixedColumns);
  ASSERT_EQ(t.rows.size(), 16u);
  expect_cells(child(t, 399, 345), {1000, 0.9, 900, 22.22, 50, 950, 0, 950});
  expect_cells(t.top(399), {1000, 0.9, 900, 22.22, 50, 950, 0, 950});
  expect_cells(t.top(396), {1000, 0.9, 900, 22.22, 50, 950, 0, 950});
  expect_cells(t.top(438), {1000, 0.9, 900, 22.22, 50, 950, 0, 950});
  EXPECT_EQ(t.top(441)->node.status, 'e');
  EXPECT_EQ(t.top(583)->node.status, 'e');
}

TEST_F(EconomicIndicatorTest, LocalPartValuedAtTheFactorWithAnotherValuationMode) {
  // m != 0, f = 1.25: the local part 40 of a B of 100 gives the premium
  // 0.25 x 40 = 10; the foreign share is 60 %.
  settings(1, 1.25);
  write_source({TestRow{402, 3, 'd', {1}, {TestRow{306, 3, 'd', {0, 100}, {}}}}});
  write_investment_rows(100, 40, 60);
  const ReadTable t = run();
  expect_cells(child(t, 402, 306), {100, 1, 100, 60, 10, 110, 0, 110});
  double ratio = 0.0;
  double share = 0.0;
  conversion_ratios(0.0, 100.0, 10.0, 1.25, &ratio, &share, kSlot);
  EXPECT_EQ(ratio, 0.0);
  EXPECT_NEAR(share, 60.0, 1e-9);
}

TEST_F(EconomicIndicatorTest, SubstitutedUnitFactorShowsNoPremiumButKeepsTheShare) {
  // An entered 1.0 runs as 2.0: premium (1/2 - 1) x 300 = -150 of a B of
  // 900 gives the share 33.33 %, but the rows show no premium.
  settings(0, 2.0);
  unitFactorSubstituted = 1;
  write_source({TestRow{402, 3, 'd', {1}, {TestRow{306, 3, 'd', {0, 900}, {}}}}, TestRow{438, 3, 'd', {0, 1}, {}}});
  write_investment_rows(900, 600, 300);
  const TableRecord before = read_table(57).record;
  const std::int32_t first = nodes_;
  const ReadTable t = run();
  for (const ReadRow& row : t.rows) {
    if (row.node.key == 441 || row.node.key == 583 || row.node.key == 549) continue;
    EXPECT_EQ(row.cells[4], 0.0) << row.node.key;
    EXPECT_EQ(row.cells[5], row.cells[2]) << row.node.key;
  }
  expect_cells(child(t, 402, 306), {900, 1, 900, 33.33, 0, 900, 0, 900});
  EXPECT_EQ(t.top(441)->cells[5], t.top(441)->cells[2]);

  // The net flows follow the last row of table 57, outside its rows.
  const ReadTable source = read_table(57);
  EXPECT_EQ(int{source.record.rowCount}, int{before.rowCount});
  EXPECT_EQ(int{source.record.nodeCount}, int{before.nodeCount});
  const ReadRow* last = source.top(438);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(int{last->node.nextSibling}, first + 20);
  std::vector<ReadRow> appended;
  for (std::int32_t n = last->node.nextSibling; n != 0;) {
    ReadRow row;
    ASSERT_TRUE(read_row_node(static_cast<std::uint32_t>(n), &row.node));
    row.cells.assign(8, 0.0);
    if (row.node.valueRow != 0) read_value_row(valuesPerPeriod, 8, row.cells.data(), row.node.valueRow);
    n = row.node.nextSibling;
    appended.push_back(row);
  }
  ASSERT_EQ(appended.size(), 4u);
  EXPECT_EQ(int{appended[0].node.key}, 564);
  EXPECT_EQ(int{appended[3].node.key}, 567);
  EXPECT_EQ(appended[0].cells[1], -900.0);  // net A: the outflow
  // At the rate 0 the present value of row 564 is the sum of its years:
  // cell 0 of row 438.
  double sum = 0.0;
  for (std::size_t i = 0; i < 6; ++i) sum += appended[0].cells[i];
  EXPECT_EQ(sum, t.top(438)->cells[0]);
  EXPECT_EQ(appended[2].cells, appended[1].cells);  // row 566 = row 565
  EXPECT_EQ(nodes_, first + 24);
}

TEST_F(EconomicIndicatorTest, WithoutEconomicSettingsNothingIsWritten) {
  data().economicSettings.reset();
  write_source({TestRow{438, 3, 'd', {0, 1}, {}}});
  EXPECT_FALSE(run().found);
  EXPECT_EQ(int{read_table(57).top(438)->node.nextSibling}, 0);
}

}  // namespace
