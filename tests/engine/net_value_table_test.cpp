// Table 73, the net value and distribution table, over a table 72 built
// from fixture rows; the working-capital change rows by hand.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/indicators/foreign_exchange_table.h"
#include "engine/indicators/net_value_table.h"
#include "loan_project_fixture.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

constexpr int kSlot = 0;

// One construction and three production years; per year eight cells.
class NetValueTableTest : public testing::Test {
 protected:
  void SetUp() override {
    create_work_files(kSlot);
    data().economicSettings = std::make_unique<EconomicSettings>();
    data().economicArrays.assign(20, std::vector<double>(6, 0.0));
  }
  ProjectData& data() { return slots[kSlot].data; }
  void write(int table, std::vector<TestRow> rows) {
    write_test_table(table, valuesPerYear, 8, rows, &nodes_, &years_);
  }
  ReadTable run() {
    write_table_72(72, &nodes_, &years_, kSlot);
    write_table_73(73, &nodes_, &years_, kSlot);
    return read_table(73);
  }

  StoreFolder folder_;
  TestProject project_{kSlot};
  std::int32_t nodes_ = 1;
  std::int32_t years_ = 1;
};

TEST_F(NetValueTableTest, WorkingCapitalChangeAsInflowAndOutflow) {
  // Hand computation: the assets 100, 300, 200, 250 fall by 100 in the third
  // cell, of which 30 is the fall of row 151: inflow 70; the outflows are
  // the rises, and in the year of the fall the smaller fall, -30.
  write(48, {TestRow{363, 3, 'd', {100, 300, 200, 250}, {TestRow{151, 3, 'd', {0, 50, 20, 30}, {}}}}});
  std::vector<double> row(8, 0.0);
  working_capital_change_row(row, workingCapitalInflow, kSlot);
  EXPECT_EQ(row, (std::vector<double>{0, 0, 100 - 30, 0, 250 - 30, 0, 0, 0}));
  working_capital_change_row(row, workingCapitalOutflow, kSlot);
  EXPECT_EQ(row, (std::vector<double>{100, 200, -30, 50, -30, 0, 0, 0}));
}

TEST_F(NetValueTableTest, PaymentRowsShareTheValuesOfTable72) {
  write(56, {TestRow{398, 3, 'd', {1}, {TestRow{401, 3, 'd', {0, 0, 100}, {}}}}, TestRow{386, 3, 'd', {0, 0, 40}, {}},
             TestRow{406, 3, 'd', {0, 0, 10}, {}}});
  data().economicArrays[12][2] = 25;
  data().economicArrays[11][2] = 200;
  write(104, {TestRow{341, 3, 'd', {1000, 1000, 1000}, {}}});
  const std::int32_t first = nodes_;
  const ReadTable t = run();
  ASSERT_TRUE(t.found);
  EXPECT_EQ(int{t.record.rowCount}, 19);
  EXPECT_EQ(int{t.record.nodeCount}, 29);
  EXPECT_GT(int{t.record.rootNode}, first);
  ASSERT_EQ(t.rows.size(), 19u);
  const ReadTable t72 = read_table(72);
  const ReadRow* payments = t.top(511);
  ASSERT_NE(payments, nullptr);
  ASSERT_EQ(payments->children.size(), 4u);
  EXPECT_EQ(int{payments->child(494)->node.valueRow}, int{t72.top(494)->node.valueRow});
  EXPECT_EQ(int{payments->child(513)->node.valueRow}, int{t72.top(495)->node.valueRow});
  EXPECT_EQ(payments->child(308)->node.status, 'z');
  // Sales 1000 a year from the first production year (2).
  EXPECT_EQ(t.top(507)->cells[2], 1000.0);
  EXPECT_EQ(t.top(507)->cells[1], 0.0);
  // The payments: 25 + 40 in year 2.
  EXPECT_EQ(payments->cells[2], 65.0);
  EXPECT_EQ(t.top(512)->cells[2], 935.0);
  const ReadRow* parts = t.top(512);
  ASSERT_EQ(parts->children.size(), 4u);
  EXPECT_EQ(parts->child(494)->children.size(), 2u);
  // Ratios: cell 0, status 'r'.
  const ReadRow* r1 = t.top(525);
  EXPECT_EQ(r1->node.status, 'r');
  EXPECT_NEAR(r1->cells[0], (3000.0 - 65.0) / 200.0, 1e-9);
  // Table 72's net flow is not negative: row 527 is 0.
  EXPECT_EQ(t.top(527)->cells[0], 0.0);
  EXPECT_EQ(t.top(518)->node.status, 'h');
  EXPECT_EQ(int{t.rows.back().node.nextSibling}, 0);
  EXPECT_EQ(int{t.rows.back().node.blockEnd}, 1);
}

TEST_F(NetValueTableTest, Row527WhenTheForeignFlowIsNegative) {
  data().economicArrays[0][2] = 500;
  write(104, {TestRow{341, 3, 'd', {1000, 0, 0}, {}}});
  const ReadTable t = run();
  EXPECT_EQ(read_table(72).top(496)->cells[7], -500.0);
  // The net value of 1000 over the 500 of net foreign outflow.
  EXPECT_NEAR(t.top(527)->cells[0], 1000.0 / 500.0, 1e-9);
}

TEST_F(NetValueTableTest, WithoutEconomicSettingsNothingIsWritten) {
  data().economicSettings.reset();
  EXPECT_FALSE(run().found);
}

}  // namespace
