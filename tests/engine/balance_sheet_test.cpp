// Table 69: the balance sheet with its opening comparison, the rows left
// out when zero, and the opening equity that tables 67 and 68 take.
#include <gtest/gtest.h>

#include <vector>

#include "cash_flow_fixture.h"
#include "engine/items/loan_item.h"
#include "engine/tables/table_69.h"
#include "engine/tables/tables_67_68.h"
#include "model/data_blocks/tax_data.h"

namespace {

class BalanceSheet : public CashFlowFixture {
 protected:
  // Working-capital table 45 with row 363 (opening cell `assets`) and row
  // 330 (opening cell `liabilities`).
  ReadTable run(double assets, double liabilities) {
    make_project(1, 2);
    const std::int16_t w = static_cast<std::int16_t>(periods() + 4);
    write_test_table(45, valuesPerPeriod, w,
                     {TestRow{363, 3, 'd', {assets, 10, 10, 10}, {}}, TestRow{330, 3, 'd', {liabilities, 4, 4, 4}, {}}},
                     &nodes_, &perPeriod_);
    write_table_69(69, &nodes_, &perPeriod_, kSlot);
    return read_table(69);
  }
};

TEST_F(BalanceSheet, OpeningTotalsWithinTheToleranceChangeNothing) {
  const ReadTable t = run(1e-6, 0.0);
  EXPECT_EQ(slots[kSlot].calcWarnings[9] + slots[kSlot].calcWarnings[10], 0);
  // Rows 455, 534 and 454 are zero and left out.
  EXPECT_EQ(int{t.record.rowCount}, 17);
  EXPECT_EQ(t.rows.size(), 17u);
  EXPECT_EQ(t.top(455), nullptr);
  EXPECT_EQ(t.top(534), nullptr);
  EXPECT_EQ(t.top(454), nullptr);
  EXPECT_EQ(int{t.top(426)->node.blockEnd}, 1);
  EXPECT_EQ(int{t.top(387)->node.blockEnd}, 1);
  EXPECT_EQ(int{t.rows.back().node.key}, 437);
  EXPECT_EQ(int{t.rows.back().node.nextSibling}, 0);
  EXPECT_EQ(t.top(388)->node.status, 'h');
  // Assets 10 against liabilities 4: the retained results close the gap
  // in the years, not at the opening.
  EXPECT_EQ(cells(t.top(417), 0, 3), (std::vector<double>{0, 10, 10, 10}));
  EXPECT_EQ(cells(t.top(428), 0, 3), (std::vector<double>{0, 4, 4, 4}));
  EXPECT_EQ(int{t.top(428)->children[0].node.valueRow}, int{read_table(45).top(330)->node.valueRow});
}

TEST_F(BalanceSheet, AnOpeningDifferenceIsAbsorbedIntoTheResultRows) {
  struct Case {
    double assets, liabilities;
    int warning;
    std::int32_t row;  // the row that takes it
  };
  for (const Case& c : {Case{2e-6, 0.0, 10, 430}, Case{0.0, 2e-6, 9, 425}}) {
    SCOPED_TRACE(c.warning);
    slots[kSlot].calcWarnings.fill(0);
    const ReadTable t = run(c.assets, c.liabilities);
    EXPECT_EQ(slots[kSlot].calcWarnings[c.warning], 1);
    EXPECT_EQ(slots[kSlot].calcWarnings[c.warning == 9 ? 10 : 9], 0);
    const ReadRow* row = t.top(c.row);
    ASSERT_NE(row, nullptr);
    for (int j = 0; j <= periods() + 1; ++j) EXPECT_NEAR(row->cells[static_cast<std::size_t>(j)], 2e-6, 1e-12) << j;
    EXPECT_NEAR(t.top(417)->cells[0], t.top(427)->cells[0], 1e-12);
    EXPECT_EQ(openingEquity, t.top(432)->cells[0]);
  }
}

// After the horizon the assets leave at the book value that the cash flow
// realises: the accumulated depreciation loses the depreciation of other
// assets (whose total the terminal inflow takes off the residual values)
// and grows by the book value left of a loan's capitalised interest (which
// the terminal inflow adds), so that the fixed assets end at nothing.
TEST_F(BalanceSheet, AfterTheHorizonTheAccumulatedDepreciationLeavesWithTheAssets) {
  make_project(1, 2);
  const int n = periods();
  // Depreciation of 100 and 150 in the production years: 20 of each year is
  // the depreciation of other assets (10 local, 10 foreign).
  write_test_table(23, valuesPerProductionPeriod, static_cast<std::int16_t>(2 + 4),
                   {TestRow{350, 3, 'd', {0, 100, 150, 0, 0, 0}, {}}}, &nodes_, &production_);
  InputItem* other = project_->add_root(kindTaxes, rootOtherDepreciation, 80);
  auto pair = std::make_unique<YearPairData>();
  pair->image.header.currency = 0;
  pair->firstRow = {10, 10};
  pair->secondRow = {10, 10};
  other->data = std::move(pair);
  // A loan with capitalised interest of 300: 250 of it depreciated in the
  // years (within row 350 above), 50 left after the horizon.
  InputItem* loan = project_->add_root(kindFinancing, rootLoansA, 600);
  loan->calcArray.assign(loan_dims(kSlot).size(), 0.0);
  CalcArrayRef(loan->calcArray, loan_dims(kSlot)).book(n + 1, loanDepreciation, columnLocal, 50.0);
  write_table_69(69, &nodes_, &perPeriod_, kSlot);
  const ReadTable t = read_table(69);
  const ReadRow* fixed = t.top(433);
  ASSERT_NE(fixed, nullptr);
  const ReadRow* depreciation = fixed->child(423);
  ASSERT_NE(depreciation, nullptr);
  EXPECT_EQ(cells(depreciation, 2, n + 1), (std::vector<double>{100, 250, 250 - 40 + 50}));
}

TEST_F(BalanceSheet, TheOpeningEquityOfTable67IsTheOpeningNetWorth) {
  const ReadTable t = run(2e-6, 0.0);
  ASSERT_NE(openingEquity, 0.0);
  write_tables_67_68(67, &nodes_, &perPeriod_, perPeriod, kSlot);
  const ReadTable equity = read_table(67);
  EXPECT_EQ(equity.top(448)->cells[0], t.top(432)->cells[0]);
}

}  // namespace
