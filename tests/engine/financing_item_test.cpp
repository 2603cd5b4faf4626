// Equity and subsidy items: flows, balance and return per planning period.
#include <gtest/gtest.h>

#include "engine/items/financing_item.h"
#include "loan_project_fixture.h"
#include "model/project_slot.h"
#include "model/tree/root_types.h"

namespace {

constexpr int kSlot = 1;

// The element's place follows from the dimensions, so the 5 must match the planning periods of the
// default project, 0 to 4. A test with another horizon cannot use this helper as it is.
double cell(const InputItem* item, int row, int q, int c) {
  return calc_cell(item, CalcDims{5, financingQuantityCount}, row, q, c);
}

// With no return rate and no fixed return, the amounts go into the plain balance and the return
// rows stay 0. The test after this one has the opposite case.
TEST(FinancingItem, BalanceWithoutReturn) {
  // Construction 2001, production 2002 to 2004: planning periods 0 to 4.
  TestProject project(kSlot);
  InputItem* root = project.add_root(kindFinancing, rootEquity, 500);
  auto block = project.make_financing();
  block->entries[1].paidIn = 100.0;
  block->entries[3].paidBack = 30.0;
  InputItem* item = project.add_financing(root, 1, std::move(block));
  ASSERT_NE(compute_financing_item(root, kSlot), nullptr);
  // hand computation: paid in 100 in period 1, paid back 30 in period 3
  const double balance[] = {0.0, 100.0, 100.0, 70.0, 70.0};
  for (int r = 0; r <= 4; ++r) {
    EXPECT_NEAR(cell(item, r, financingBalance, columnTotal), balance[r], 1e-12) << "period " << r;
    EXPECT_NEAR(cell(item, r, financingBalance, columnLocal), balance[r], 1e-12) << "period " << r;
    EXPECT_EQ(cell(item, r, financingReturnBalance, columnTotal), 0.0);
    EXPECT_EQ(cell(item, r, financingReturn, columnTotal), 0.0);
  }
  EXPECT_NEAR(cell(item, 1, financingPaidIn, columnTotal), 100.0, 1e-12);
  EXPECT_NEAR(cell(item, 3, financingPaidBack, columnTotal), 30.0, 1e-12);
  EXPECT_NEAR(cell(root, 3, financingBalance, columnTotal), 70.0, 1e-12);
  // The slot keeps the dimensions the arrays were computed with, which are the ones cell()
  // assumes.
  EXPECT_EQ(slots[kSlot].arrayDims[0], 5);
  EXPECT_EQ(slots[kSlot].arrayDims[1], financingQuantityCount);
}

// The repayment is larger than what was paid in: 200 - 2 x 150 = -100 from period 3 on. Period 2
// earns 10 % of 200 = 20 with a charge of 4; period 3 earns nothing on a negative balance; period
// 4 still gets its fixed return of 10 with a charge of 2.
TEST(FinancingItem, ReturnOnlyInProductionOnAPositiveBalance) {
  TestProject project(kSlot);
  project.set_currency_ratio(1, 2.0);
  InputItem* root = project.add_root(kindFinancing, rootEquity, 500);
  auto block = project.make_financing();
  block->image.header.currency = 1;
  // Puts the amounts into the foreign column, which is why the local return is expected to stay 0.
  block->image.header.currencyColumn = 1;
  block->image.returnRate = 20.0f;
  block->entries[0].paidIn = 100.0;
  block->entries[3].paidBack = 150.0;
  // The rate is given to the construction periods too, so the zeros expected in periods 0 and 1
  // come from the production rule and not from a missing rate.
  for (FinancingEntry& e : block->entries) e.returnRate = 10.0;
  block->entries[4].fixedReturn = 5.0;
  InputItem* item = project.add_financing(root, 1, std::move(block));
  compute_financing_item(root, kSlot);
  // hand computation, amounts x 2 for the currency: balance 200, 200, 200,
  // -100, -100; return 10 % of the positive balance in production periods
  // (2, 3, 4) plus the fixed return of 5 x 2 in period 4; the charge is 20 %
  // of the return.
  const double balance[] = {200.0, 200.0, 200.0, -100.0, -100.0};
  const double ret[] = {0.0, 0.0, 20.0, 0.0, 10.0};
  for (int r = 0; r <= 4; ++r) {
    SCOPED_TRACE("period " + std::to_string(r));
    EXPECT_NEAR(cell(item, r, financingReturnBalance, columnForeign), balance[r], 1e-12);
    EXPECT_NEAR(cell(item, r, financingReturn, columnTotal), ret[r], 1e-12);
    EXPECT_NEAR(cell(item, r, financingReturnCharge, columnForeign), ret[r] * 0.2, 1e-12);
    EXPECT_EQ(cell(item, r, financingBalance, columnTotal), 0.0);
    EXPECT_EQ(cell(item, r, financingReturn, columnLocal), 0.0);
  }
  // An item with a return books its flows as quantities of their own, and the plain paid-in
  // quantity stays 0.
  EXPECT_NEAR(cell(item, 0, financingReturnPaidIn, columnTotal), 200.0, 1e-12);
  EXPECT_NEAR(cell(item, 3, financingReturnPaidBack, columnTotal), 300.0, 1e-12);
  EXPECT_EQ(cell(item, 0, financingPaidIn, columnTotal), 0.0);
}

// The equity root has three children: an item of 10, the subsidies root, and an item of 7. The
// walk stops at the subsidies, so neither their 1000 nor the 7 behind them reaches the equity
// total, which stays 10.
TEST(FinancingItem, TheEquityWalkEndsAtTheSubsidies) {
  TestProject project(kSlot);
  InputItem* equity = project.add_root(kindFinancing, rootEquity, 500);
  auto a = project.make_financing();
  a->entries[1].paidIn = 10.0;
  project.add_financing(equity, 1, std::move(a));
  InputItem* subsidies = project.add_item(equity, kindFinancing, 501, 3);
  // The item is added as an ordinary child; its root type and its entry among the slot's roots are
  // what make it the subsidies root.
  subsidies->rootType = rootSubsidies;
  slots[kSlot].data.itemRoots[rootSubsidies] = subsidies;
  auto s = project.make_financing();
  s->entries[1].paidIn = 1000.0;
  project.add_financing(subsidies, 2, std::move(s));
  auto after = project.make_financing();
  after->entries[1].paidIn = 7.0;
  project.add_financing(equity, 3, std::move(after));

  // With the subsidies computed first, their 1000 must also survive the equity computation that
  // follows.
  compute_financing_item(subsidies, kSlot);
  compute_financing_item(equity, kSlot);
  EXPECT_NEAR(cell(equity, 1, financingPaidIn, columnTotal), 10.0, 1e-12);
  EXPECT_NEAR(cell(subsidies, 1, financingPaidIn, columnTotal), 1000.0, 1e-12);
}

// Three items that give nothing: one whose amounts are all zero, one without a data block, and one
// whose currency is unknown, so that its 50 counts as 50 x 0. With no values below it the root
// yields null, as does a null root, and the items checked get no array.
TEST(FinancingItem, ItemsWithoutValues) {
  TestProject project(kSlot);
  InputItem* root = project.add_root(kindFinancing, rootEquity, 500);
  InputItem* empty = project.add_financing(root, 1, project.make_financing());
  InputItem* noBlock = project.add_item(root, kindFinancing, 2);
  auto unknown = project.make_financing();
  unknown->image.header.currency = 9;  // not in the currency table: factor 0
  unknown->entries[1].paidIn = 50.0;
  project.add_financing(root, 3, std::move(unknown));
  EXPECT_EQ(compute_financing_item(root, kSlot), nullptr);
  EXPECT_TRUE(empty->calcArray.empty());
  EXPECT_TRUE(noBlock->calcArray.empty());
  EXPECT_EQ(compute_financing_item(nullptr, kSlot), nullptr);
}

}  // namespace
