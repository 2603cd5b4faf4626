// Table 65, the result statement per production year, with the income tax:
// sales and working-capital rows written into the store by the test.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/tables/income_tax.h"
#include "engine/tables/table_65.h"
#include "loan_project_fixture.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

constexpr int kSlot = 0;

const ReadRow* top(const ReadTable& t, std::int32_t key) { return t.top(key); }

std::vector<double> years(const ReadRow* row, int count) {
  // A missing row gives an empty vector, so the comparison fails where reading through the null
  // pointer would crash. An existing row needs at least `count` cells.
  if (row == nullptr) return {};
  return std::vector<double>(row->cells.begin(), row->cells.begin() + count);
}

// One construction and three production years without yearly tables:
// three columns, rows of seven cells; F = 1 (one currency, no inflation).
class Table65Test : public testing::Test {
 protected:
  void SetUp() override {
    create_work_files(kSlot);
    slots[kSlot].data.horizon().yearlyTables = 0;
    slots[kSlot].data.products.resize(1);
  }

  void write_sales(std::vector<double> sales) {
    write_test_table(101, valuesPerProductionPeriod, 7, {TestRow{345, 3, 'd', sales, {}}}, &nodes_, &production_);
  }

  // A tax block with lines of (lower limit, rate in every year).
  TaxData& add_tax(std::vector<std::pair<double, double>> lines, int taxFree = 0, int carried = 0) {
    InputItem* item = project_.add_root(kindTaxes, 6, 700);
    auto block = std::make_unique<TaxData>();
    init_tax_data(*block, kSlot);
    for (int i = 0; i < 10; ++i) init_year_values(*block, i, kSlot);
    block->image.header.currency = 0;
    block->image.lineCount = static_cast<std::uint8_t>(lines.size());
    for (std::size_t i = 0; i < 10; ++i) {
      if (i >= lines.size()) {
        // Lines beyond the given ones are emptied after the init calls, so only the test's own
        // bands carry rates.
        block->lineValues[i].clear();
        continue;
      }
      std::memcpy(&block->image.lines[i].valueA, &lines[i].first, sizeof(double));
      block->lineValues[i].assign(3, lines[i].second);
    }
    // Without yearly values the tax has no fixed amount; a test that wants one assigns yearValues
    // through the returned reference.
    block->yearValues.clear();
    block->image.flagA = static_cast<std::uint8_t>(taxFree);
    block->image.flagC = static_cast<std::uint8_t>(carried);
    // Taken before the move: the item then owns the block, which stays at the same address, so the
    // reference holds as long as the item keeps it.
    TaxData& raw = *block;
    item->data = std::move(block);
    return raw;
  }

  ReadTable run() {
    // The sales and tax inputs must be in place before this call. A test may change the slot and
    // call run() again to get a new table 65.
    write_table_65(65, &nodes_, &production_, kSlot);
    return read_table(65);
  }

  StoreFolder folder_;
  TestProject project_{kSlot};
  // nodes_ serves all tables, while the row counters go with the value files: tables 101 and 65
  // use production_, table 45 uses perPeriod_.
  std::int32_t nodes_ = 1;
  std::int32_t production_ = 1;
  std::int32_t perPeriod_ = 1;
};

TEST_F(Table65Test, TaxRowsChargeEachBandUpToItsUpperLimit) {
  // Hand computation: 1500 pays 10 % of 1000 and 30 % of 500; 1000 stays in
  // the first band (the comparison is strict); 800 pays 10 %.
  write_sales({1500, 1000, 800});
  add_tax({{0.0, 10.0}, {1000.0, 30.0}});
  const ReadTable t = run();
  ASSERT_TRUE(t.found);
  EXPECT_EQ(years(top(t, 385), 3), (std::vector<double>{250, 100, 80}));
  // Sales less tax: 1500 - 250, 1000 - 100 and 800 - 80.
  EXPECT_EQ(years(top(t, 376), 3), (std::vector<double>{1250, 900, 720}));
  EXPECT_EQ(int{t.record.columnCount}, 3);
  EXPECT_EQ(int{t.record.rowWidth}, 7);
  EXPECT_EQ(int{t.record.valueFileType}, 2);
}

TEST_F(Table65Test, ALossIsCarriedForwardOverTheGivenYears) {
  // Hand computation: the loss of 300 takes 200 of year 2 and 100 of year
  // 3; 20 % of the remaining 100.
  write_sales({-300, 200, 200});
  add_tax({{0.0, 20.0}}, 0, 2);
  const ReadTable t = run();
  EXPECT_EQ(int{t.record.rowCount}, 27);
  EXPECT_EQ(years(top(t, 533), 3), (std::vector<double>{0, 200, 100}));
  EXPECT_EQ(years(top(t, 377), 3), (std::vector<double>{0, 0, 100}));
  EXPECT_EQ(years(top(t, 385), 3), (std::vector<double>{0, 0, 20}));
  // The carried loss lowers only the taxed amount, not this result: year 3 is 200 - 20 = 180,
  // although row 377 shows 100.
  EXPECT_EQ(years(top(t, 376), 3), (std::vector<double>{-300, 200, 180}));
}

TEST_F(Table65Test, WithoutLossesRow533IsLeftOutAndTaxFreeYearsPayOnlyTheFixedAmount) {
  write_sales({100, 100, 100});
  TaxData& tax = add_tax({{0.0, 20.0}}, 2, 2);
  tax.yearValues.assign(3, 5.0);
  // Taken after the sales table is written, so the difference below counts the nodes of table 65
  // alone.
  const std::int32_t first = nodes_;
  const ReadTable t = run();
  EXPECT_EQ(int{t.record.rowCount}, 26);
  EXPECT_EQ(t.rows.size(), 26u);
  EXPECT_EQ(top(t, 533), nullptr);
  EXPECT_EQ(int{top(t, 383)->node.blockEnd}, 1);
  EXPECT_EQ(int{t.record.nodeCount}, nodes_ - first);
  // Years 1 and 2 are tax free and pay the fixed 5; year 3 adds 20 % of 100, giving 25.
  EXPECT_EQ(years(top(t, 385), 3), (std::vector<double>{5, 5, 25}));
  EXPECT_EQ(int{t.rows.back().node.key}, 390);
  EXPECT_EQ(int{t.rows.back().node.nextSibling}, 0);
}

TEST_F(Table65Test, YieldOnTheCoverageRequirement) {
  // 50 x 1000 x 4 / 10 000 = 20 in every production year.
  write_sales({0, 0, 0});
  // Cells 2 to 4 belong to the three production years; the two cells before them hold 0 and must
  // not reach the result.
  write_test_table(45, valuesPerPeriod, 8, {TestRow{152, 3, 'd', {0, 0, 1000, 1000, 1000}, {}}}, &nodes_, &perPeriod_);
  slots[kSlot].data.image.nwcDaysC = 50.0f;
  slots[kSlot].data.image.nwcDaysD = 4.0f;
  const ReadTable t = run();
  EXPECT_EQ(years(top(t, 369), 3), (std::vector<double>{20, 20, 20}));
  EXPECT_EQ(years(top(t, 375), 3), (std::vector<double>{20, 20, 20}));
}

TEST_F(Table65Test, DistributionKeepsTheShareNotDistributed) {
  write_sales({100, -20, 0});
  slots[kSlot].data.distShareA = {25.0f};  // shorter than the years: 0 after
  const ReadTable t = run();
  // A share of 25 % keeps 25 of 100 and distributes 75. The loss of 20 is not distributed and
  // stays whole in row 387.
  EXPECT_EQ(years(top(t, 386), 3), (std::vector<double>{75, 0, 0}));
  EXPECT_EQ(years(top(t, 387), 3), (std::vector<double>{25, -20, 0}));

  slots[kSlot].data.distShareA.clear();
  const ReadTable none = run();
  EXPECT_EQ(top(none, 386)->node.status, 'z');
  EXPECT_EQ(years(top(none, 387), 3), (std::vector<double>{100, -20, 0}));
}

TEST_F(Table65Test, ShortSeriesReadAsZeroPastTheirEnd) {
  write_sales({1000, 1000, 1000});
  TaxData& tax = add_tax({{0.0, 10.0}});
  tax.lineValues[0].assign(1, 10.0);
  tax.yearValues.assign(2, 1.0);
  const ReadTable t = run();
  // Year 1 is 10 % of 1000 plus 1; in year 2 the rate has run out and only the fixed 1 is left; in
  // year 3 both series have ended.
  EXPECT_EQ(years(top(t, 385), 3), (std::vector<double>{101, 1, 0}));
}

TEST_F(Table65Test, YearlyTaxTableRowsAreDeductedAndShortRowsEndInZeros) {
  write_sales({1000, 1000, 1000});
  InputItem* item = project_.add_root(kindTaxes, 7, 710);
  auto block = std::make_unique<YearPairData>();
  init_allo_data(*block, kSlot);
  block->image.header.currency = 0;
  block->firstRow = {10.0};
  block->secondRow = {1.0, 2.0};
  item->data = std::move(block);
  const ReadTable t = run();
  EXPECT_EQ(years(top(t, 384), 3), (std::vector<double>{1, 2, 0}));
  EXPECT_EQ(years(top(t, 383), 3), (std::vector<double>{10, 0, 0}));
  // 1000 - 10 - 1, then 1000 - 0 - 2, then 1000: a cell past the end of either row deducts
  // nothing.
  EXPECT_EQ(years(top(t, 377), 3), (std::vector<double>{989, 998, 1000}));
}

}  // namespace
