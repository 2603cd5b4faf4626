// Table 72, the foreign-exchange flow table: rows of the foreign cash-flow,
// financing and sales tables written into the store by the test, economic
// arrays set by hand; no discounting (rate 0) and no conversion.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "engine/indicators/foreign_exchange_table.h"
#include "loan_project_fixture.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "model/tree/root_types.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

constexpr int kSlot = 0;

class ForeignExchangeTableTest : public testing::Test {
 protected:
  // The horizon is a constructor argument because the project is built in the initialiser list; a
  // derived fixture can change it only there.
  explicit ForeignExchangeTableTest(HorizonShape shape = HorizonShape()) : project_(kSlot, shape) {}
  void SetUp() override {
    create_work_files(kSlot);
    data().economicSettings = std::make_unique<EconomicSettings>();
    // Tests fill these arrays by index and year, and the table writer both reads them and moves
    // tax into array 7, so they must exist at full length before run().
    data().economicArrays.assign(20, std::vector<double>(static_cast<std::size_t>(data().periodCount()) + 2, 0.0));
  }
  ProjectData& data() { return slots[kSlot].data; }
  // Cells in a yearly row. The default horizon has four periods after period 0, which gives 8
  // cells: the total is in cell 6 and the discounted total in cell 7.
  int width() const { return slots[kSlot].data.periodCount() + 4; }
  void write_cash_flow(std::vector<TestRow> rows) {
    write_test_table(56, valuesPerYear, static_cast<std::int16_t>(width()), rows, &nodes_, &years_);
  }
  // Leaves the first rate at 0, so that what happens to the tax row is the work of the second rate
  // alone.
  void set_second_tax_rate(double rate) {
    InputItem* item = project_.add_root(kindTaxes, 6, 700);
    auto block = std::make_unique<TaxData>();
    block->image.taxPercent = 0.0;
    block->image.valueD = rate;
    item->data = std::move(block);
  }
  // May be called more than once in a test: the counters move on, and the table read back is the
  // one just written.
  ReadTable run() {
    write_table_72(72, &nodes_, &years_, kSlot);
    return read_table(72);
  }

  StoreFolder folder_;
  TestProject project_;
  // One counter for the nodes and one for each kind of value file, as yearly rows and
  // production-year rows are numbered separately.
  std::int32_t nodes_ = 1;
  std::int32_t years_ = 1;
  std::int32_t production_ = 1;
};

TEST_F(ForeignExchangeTableTest, TaxShareMovesIntoEconomicArraySeven) {
  // Hand computation: a second rate of 25 % keeps 150 of 200 in row 495 and
  // moves 50 into array 7; 100 % moves all of it; 0 none.
  write_cash_flow({TestRow{386, 3, 'd', {0, 0, 200}, {}}});
  set_second_tax_rate(25.0);
  ReadTable t = run();
  ASSERT_TRUE(t.found);
  EXPECT_EQ(int{t.record.rowCount}, 19);
  EXPECT_EQ(t.rows.size(), 19u);
  EXPECT_EQ(int{t.record.nodeCount}, 27);
  EXPECT_EQ(int{t.record.valueFileType}, valuesPerYear);
  EXPECT_EQ(int{t.record.columnCount}, 4 + 3);
  const ReadRow* outflows = t.top(489);
  ASSERT_NE(outflows, nullptr);
  EXPECT_EQ(t.top(495)->cells[2], 150.0);
  EXPECT_EQ(t.top(495)->cells[6], 150.0);  // total
  EXPECT_EQ(data().economicArrays[7][2], 50.0);
  // Row 413 nets the unconverted row 386 out of the other outflows.
  EXPECT_EQ(t.top(413)->cells[2], -200.0);
  // The outflows add the reduced row 495 to the netted row 413: 150 - 200 = -50.
  EXPECT_EQ(outflows->cells[2], -50.0);

  for (auto [rate, kept, moved] : {std::tuple{100.0, 0.0, 200.0}, std::tuple{0.0, 200.0, 0.0}}) {
    data().itemRoots[rootIncomeTax]->data.reset();
    auto block = std::make_unique<TaxData>();
    block->image.valueD = rate;
    data().itemRoots[rootIncomeTax]->data = std::move(block);
    // Cleared between the rates, so that the amount found in array 7 comes from this run and not
    // from an earlier one.
    data().economicArrays[7].assign(data().economicArrays[7].size(), 0.0);
    t = run();
    EXPECT_EQ(t.top(495)->cells[2], kept) << rate;
    EXPECT_EQ(data().economicArrays[7][2], moved) << rate;
  }
}

TEST_F(ForeignExchangeTableTest, NetRowsAddUpInEveryCellAndWithoutForeignLoansRow308IsEmpty) {
  write_cash_flow(
      {TestRow{398, 3, 'd', {1}, {TestRow{401, 3, 'd', {0, 500, 100}, {}}}}, TestRow{406, 3, 'd', {0, 0, 30, 30}, {}}});
  data().economicArrays[0][1] = 400;
  data().economicArrays[3][2] = 70;
  data().economicArrays[4][3] = 20;
  data().economicSettings->economicRate = 10.0;
  const ReadTable t = run();
  const ReadRow* net = t.top(496);
  const ReadRow* adjustments = t.top(503);
  const ReadRow* all = t.top(487);
  ASSERT_TRUE(net && adjustments && all);
  // Covers the total and the discounted total as well as the years; the sum holds there too
  // because discounting weights both parts alike.
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(all->cells[i], net->cells[i] + adjustments->cells[i], 1e-9) << i;
  }
  // In year 1 there are only the 500 of row 401 and the 400 of economic array 0: 500 - 400 = 100.
  EXPECT_EQ(net->cells[1], 100.0);
  EXPECT_NE(net->cells[7], net->cells[6]);  // discounted at 10 %
  const ReadRow* charges = t.top(311);
  // The empty loan row keeps its place as a child with status 'z', and the sum then equals the
  // other child, row 406.
  ASSERT_EQ(charges->children.size(), 2u);
  EXPECT_EQ(charges->child(308)->node.status, 'z');
  EXPECT_EQ(charges->cells, charges->child(406)->cells);
  EXPECT_EQ(t.top(497)->children.size(), 3u);
}

TEST_F(ForeignExchangeTableTest, WithoutEconomicSettingsNothingIsWritten) {
  data().economicSettings.reset();
  EXPECT_FALSE(run().found);
}

// The same fixture with two construction and two production years, so that production starts in
// period 3.
class LateProductionTest : public ForeignExchangeTableTest {
 protected:
  LateProductionTest() : ForeignExchangeTableTest(HorizonShape{1, 2001, 12, 2, 2, 12}) {}
};

TEST_F(LateProductionTest, SalesStartInTheFirstProductionYear) {
  // This table has cells for production years only, so its cell 0 is period 3 here. The 800 and
  // 900 must move to cells 3 and 4 of table 72; copied without the shift, they would fall into the
  // time before and during construction.
  write_test_table(106, valuesPerProductionYear, 6, {TestRow{341, 3, 'd', {800, 900}, {}}}, &nodes_, &production_);
  const ReadTable t = run();
  const ReadRow* sales = t.top(492);
  ASSERT_NE(sales, nullptr);
  EXPECT_EQ((std::vector<double>(sales->cells.begin(), sales->cells.begin() + 5)),
            (std::vector<double>{0, 0, 0, 800, 900}));
}

}  // namespace
