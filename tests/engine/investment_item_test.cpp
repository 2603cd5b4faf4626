// The investment item: amounts, depreciation, disposal, residual value,
// revaluation, economic value and the sum of a parent.
#include "engine/items/investment_item.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/items/allocation_keys.h"
#include "invest_fixture.h"
#include "model/records.h"
#include "model/tree/root_types.h"

namespace {

constexpr int kSlot = 1;

// One construction year (2001) and four production years (2002 to 2005);
// rows 0 .. 6 of the investment arrays, row 6 after the horizon.
class InvestmentItemTest : public testing::Test {
 protected:
  InvestmentItemTest() : project(kSlot, HorizonShape{1, 2001, 12, 1, 4, 12}) {
    root = project.add_root(kindInvestment, rootInvestment, 100);
    // Depreciation from the production start (1 January 2002).
    slots[kSlot].data.horizon().productionStart = PackedDate::make(1, 1, 2002);
  }
  double q(const InputItem* item, int row, int quantity, int column = 2) const {
    return cell_of(item, 7, investmentQuantityCount, row, quantity, column);
  }
  InputItem* add_entry_item(double amount, double life, double residual = -1.0) {
    auto block = make_investment(kSlot, life);
    block->entries[1].amount = amount;
    block->entries[1].residualValue = residual;
    return add_investment(project, root, 101, std::move(block));
  }

  TestProject project;
  InputItem* root = nullptr;
};

TEST_F(InvestmentItemTest, OneEntryDepreciatedOverFourProductionYears) {
  // Hand computation: 1000 in period 1, straight line 4 years from 2002:
  // 250 in each production year, disposed of after the horizon at book value 0.
  InputItem* item = add_entry_item(1000, 4);
  ASSERT_NE(compute_investment_item(item, 0, kSlot), nullptr);
  EXPECT_DOUBLE_EQ(q(item, 1, investAmount), 1000);
  EXPECT_DOUBLE_EQ(q(item, 1, investAmount, 0), 1000);
  EXPECT_DOUBLE_EQ(q(item, 1, investAmount, 1), 0);
  for (int row = 2; row <= 5; ++row) EXPECT_DOUBLE_EQ(q(item, row, investDepreciation), 250) << row;
  EXPECT_DOUBLE_EQ(q(item, 1, investDepreciation), 0);
  EXPECT_DOUBLE_EQ(q(item, 6, investDisposedAmount), 1000);
  EXPECT_DOUBLE_EQ(q(item, 6, investDisposedDepreciation), 1000);
  EXPECT_DOUBLE_EQ(q(item, 6, investResidualValue), 0);
  EXPECT_DOUBLE_EQ(q(item, 6, investGain), 0);
  EXPECT_DOUBLE_EQ(q(item, 6, investLoss), 0);
}

TEST_F(InvestmentItemTest, ResidualValueGivesGainOrLoss) {
  struct Case {
    const char* what;
    double life;
    double residual;
    double realised, gain, loss;
  };
  const Case cases[] = {
      {"hand computation: residual 100 against book value 0 = gain 100", 4, 100, 100, 100, 0},
      {"residual 0 is a value: book value 0, no gain", 4, 0, 0, 0, 0},
      {"hand computation: life 8, book value 500 after 4 years; residual 200 = loss 300", 8, 200, 200, 0, 300},
      {"hand computation: life 8, residual -1 = book value 500, no gain or loss", 8, -1, 500, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputItem* item = add_entry_item(1000, c.life, c.residual);
    ASSERT_NE(compute_investment_item(item, 0, kSlot), nullptr);
    EXPECT_DOUBLE_EQ(q(item, 6, investResidualValue), c.realised);
    EXPECT_DOUBLE_EQ(q(item, 6, investResidualValue, 0), c.realised);
    EXPECT_DOUBLE_EQ(q(item, 6, investGain), c.gain);
    EXPECT_DOUBLE_EQ(q(item, 6, investLoss), c.loss);
  }
}

TEST_F(InvestmentItemTest, DisposalPeriods) {
  struct Check {
    int row;
    int quantity;
    double expected;
  };
  struct Case {
    const char* what;
    double life;
    int entry;  // the entry that holds the amount
    double amount;
    int retire;          // retireWhenDepreciated
    int disposalPeriod;  // 0: the default, after the horizon
    std::vector<Check> checks;
  };
  const Case cases[] = {
      {"retirement once depreciated: life 3 from 2002 posts 2002..2004 (periods 2..4), so the asset goes in "
       "period 5",
       3,
       1,
       900,
       1,
       0,
       {{5, investDisposedAmount, 900}, {5, investDisposedDepreciation, 900}, {6, investDisposedAmount, 0}}},
      {"without life and rate the retirement flag has no effect",
       0,
       1,
       900,
       1,
       0,
       {{6, investDisposedAmount, 900}, {6, investResidualValue, 900}}},
      {"a disposal in period 3: two postings, book value 500 realised there",
       4,
       1,
       1000,
       0,
       3,
       {{4, investDepreciation, 0}, {3, investDisposedDepreciation, 500}, {3, investResidualValue, 500}}},
      {"a negative amount is booked but neither depreciated nor disposed of",
       4,
       2,
       -300,
       0,
       0,
       {{2, investAmount, -300}, {3, investDepreciation, 0}, {6, investDisposedAmount, 0}}},
  };
  int name = 101;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto block = make_investment(kSlot, c.life);
    InvestmentEntry& entry = block->entries[static_cast<std::size_t>(c.entry)];
    entry.amount = c.amount;
    entry.retireWhenDepreciated = static_cast<std::int16_t>(c.retire);
    if (c.disposalPeriod != 0) entry.disposalPeriod = static_cast<std::int16_t>(c.disposalPeriod);
    InputItem* item = add_investment(project, root, name++, std::move(block));
    compute_investment_item(item, 0, kSlot);
    for (const Check& k : c.checks) {
      EXPECT_DOUBLE_EQ(q(item, k.row, k.quantity), k.expected) << "row " << k.row << " quantity " << k.quantity;
    }
  }
}

TEST_F(InvestmentItemTest, ParentSumsChildrenWithoutTheSecondList) {
  InputItem* a = add_entry_item(1000, 4);
  InputItem* second = project.add_item(root, kindInvestment, 200);
  slots[kSlot].data.itemRoots[rootPreProduction] = second;
  auto block = make_investment(kSlot, 4);
  block->entries[1].amount = 5000;
  add_investment(project, second, 201, std::move(block));
  InputItem* b = add_entry_item(400, 4);
  ASSERT_NE(compute_investment_item(root, 0, kSlot), nullptr);
  EXPECT_DOUBLE_EQ(q(root, 1, investAmount), 1400);
  EXPECT_DOUBLE_EQ(q(root, 2, investDepreciation), 350);
  EXPECT_DOUBLE_EQ(q(a, 2, investDepreciation), 250);
  EXPECT_DOUBLE_EQ(q(b, 2, investDepreciation), 100);
  // The second list keeps no array from this call.
  EXPECT_TRUE(second->calcArray.empty());
}

TEST_F(InvestmentItemTest, EmptyItemsHaveNoArray) {
  InputItem* empty = project.add_item(root, kindInvestment, 101);
  EXPECT_EQ(compute_investment_item(empty, 0, kSlot), nullptr);
  EXPECT_TRUE(empty->calcArray.empty());
  InputItem* zero = add_entry_item(0, 4);
  EXPECT_EQ(compute_investment_item(zero, 0, kSlot), nullptr);
  EXPECT_EQ(compute_investment_item(root, 0, kSlot), nullptr);
}

TEST_F(InvestmentItemTest, ForeignCurrencyAndUnit) {
  // Hand computation: 1000 units of currency 1 at ratio 2 = 2000 of
  // currency 0, shown in thousands: 2.0 in the foreign and total columns.
  project.set_currency_ratio(1, 2.0);
  slots[kSlot].data.image.unitExponent = 3;
  auto block = make_investment(kSlot, 4);
  block->image.header.currency = 1;
  block->image.header.currencyColumn = 1;
  block->entries[1].amount = 1000;
  InputItem* item = add_investment(project, root, 101, std::move(block));
  compute_investment_item(item, 0, kSlot);
  EXPECT_DOUBLE_EQ(q(item, 1, investAmount, 2), 2.0);
  EXPECT_DOUBLE_EQ(q(item, 1, investAmount, 1), 2.0);
  EXPECT_DOUBLE_EQ(q(item, 1, investAmount, 0), 0.0);
  EXPECT_DOUBLE_EQ(q(item, 2, investDepreciation, 1), 0.5);
}

TEST_F(InvestmentItemTest, RetiredRightAfterADecliningBalanceReachesTheSalvageValue) {
  // 1000 with 10 % salvage, life 3, declining at 70 %: 700 in 2002, the 200
  // left above the salvage value in 2003 (period 3), so the retirement comes
  // in period 4 at the book value of 100, not a year later.
  InputItem* item = add_entry_item(1000, 3);
  auto& block = static_cast<InvestmentData&>(*item->data);
  block.image.depreciation.method = 2;
  block.image.depreciation.rate = 70;
  block.image.depreciation.salvage = 10;
  block.entries[1].retireWhenDepreciated = 1;
  compute_investment_item(item, 0, kSlot);
  EXPECT_DOUBLE_EQ(q(item, 2, investDepreciation), 700);
  EXPECT_DOUBLE_EQ(q(item, 3, investDepreciation), 200);
  EXPECT_DOUBLE_EQ(q(item, 4, investDisposedAmount), 1000);
  EXPECT_DOUBLE_EQ(q(item, 4, investDisposedDepreciation), 900);
  EXPECT_DOUBLE_EQ(q(item, 4, investResidualValue), 100);
  EXPECT_DOUBLE_EQ(q(item, 5, investDisposedAmount), 0);
}

TEST_F(InvestmentItemTest, CurrencyZerosRateRatioCountsOnce) {
  // Currency 0 at rateA 1 and rateB 2 is the accounting currency: an entry
  // of 1000 in it is 1000 of the results (as a sales amount of 1000 is),
  // not 2000. An entry of 1000 in currency 1 at ratio 4 is worth 2000 of it.
  project.set_currency_ratio(0, 2.0);
  project.set_currency_ratio(1, 4.0);
  InputItem* local = add_entry_item(1000, 4);
  compute_investment_item(local, 0, kSlot);
  EXPECT_DOUBLE_EQ(q(local, 1, investAmount), 1000);
  EXPECT_DOUBLE_EQ(q(local, 2, investDepreciation), 250);
  EXPECT_DOUBLE_EQ(q(local, 6, investDisposedAmount), 1000);

  auto block = make_investment(kSlot, 4);
  block->image.header.currency = 1;
  block->image.header.currencyColumn = 1;
  block->entries[1].amount = 1000;
  InputItem* foreign = add_investment(project, root, 102, std::move(block));
  compute_investment_item(foreign, 0, kSlot);
  EXPECT_DOUBLE_EQ(q(foreign, 1, investAmount, columnForeign), 2000);
  EXPECT_DOUBLE_EQ(q(foreign, 2, investDepreciation, columnForeign), 500);
}

TEST_F(InvestmentItemTest, InflationRevaluesTheBookValueEachNewYear) {
  // Hand computation, 10 % a year on currency 0: the entry of 1000 in 2001
  // costs 1100 in the prices of its year. 2002 revalues the 1100 by 110 and
  // posts 275 x 1.1 = 302.5; 2003 revalues the 907.5 left by 90.75 and posts
  // 275 x 1.21 = 332.75; and so on: every figure is 1.1 times that of 1000.
  ProjectData& data = slots[kSlot].data;
  data.image.inflationEnabled = 1;
  data.image.inflationOptionB = 1;
  project.set_constant_inflation(0, 10.0);
  InputItem* item = add_entry_item(1000, 4);
  compute_investment_item(item, 0, kSlot);
  EXPECT_NEAR(q(item, 1, investAmount), 1100, 1e-9);
  const double revaluation[] = {100, 82.5, 60.5, 33.275};
  const double depreciation[] = {275, 302.5, 332.75, 366.025};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(q(item, 2 + i, investRevaluation), 1.1 * revaluation[i], 1e-9) << i;
    EXPECT_NEAR(q(item, 2 + i, investRevaluation, 0), 0.0, 1e-12) << i;
    EXPECT_NEAR(q(item, 2 + i, investDepreciation), 1.1 * depreciation[i], 1e-9) << i;
  }
  EXPECT_NEAR(q(item, 6, investDisposedAmount), 1.1 * 1276.275, 1e-9);
  EXPECT_NEAR(q(item, 6, investDisposedDepreciation), 1.1 * 1276.275, 1e-9);
  EXPECT_NEAR(q(item, 6, investResidualValue), 0.0, 1e-9);
}

TEST_F(InvestmentItemTest, ProductShareScalesOnlyDepreciation) {
  ProjectData& data = slots[kSlot].data;
  set_products(kSlot, 2, 0);
  data.image.allocationKeysEnabled = 1;
  make_allocation_keys(data, kSlot);
  AllocationKey& key = data.allocationKeys[6];
  key.shares = {30.0, 70.0};
  InputItem* item = add_entry_item(1000, 4, 100);
  static_cast<InvestmentData&>(*item->data).image.header.allocationKeyNumber = 6;
  compute_investment_item(item, 2, kSlot);
  // Hand computation: 70 % of 250 = 175 a year; amounts and residual whole.
  EXPECT_DOUBLE_EQ(q(item, 1, investAmount), 1000);
  EXPECT_DOUBLE_EQ(q(item, 3, investDepreciation), 175);
  EXPECT_DOUBLE_EQ(q(item, 6, investDisposedDepreciation), 700);
  EXPECT_DOUBLE_EQ(q(item, 6, investResidualValue), 100);
  EXPECT_DOUBLE_EQ(q(item, 6, investGain), 0);
}

TEST_F(InvestmentItemTest, EconomicValueAndArrays) {
  // Valuation mode 1, conversion factor 2: the premium is (F - 1) x (1 - s) x w
  // = the whole value for a local item without an economic record.
  ProjectData& data = slots[kSlot].data;
  enable_economic_analysis(kSlot);
  data.economicArrays.assign(20, std::vector<double>(7, 0.0));
  InputItem* item = add_entry_item(1000, 4);
  compute_investment_item(item, 0, kSlot);
  EXPECT_DOUBLE_EQ(q(item, 1, investEconomicValue, 0), 1000);
  EXPECT_DOUBLE_EQ(q(item, 1, investEconomicValue, 1), 1000);
  EXPECT_DOUBLE_EQ(q(item, 1, investEconomicValue, 2), 0);
  EXPECT_DOUBLE_EQ(data.economicArrays[1][1], 1000);
  EXPECT_DOUBLE_EQ(data.economicArrays[2][1], 1000);
  EXPECT_DOUBLE_EQ(data.economicArrays[0][1], 0);

  // With an economic record: 20 % split off, conversion factor 0.8.
  auto record = std::make_unique<EconItemRecord>();
  *record = EconItemRecord{};
  record->splitPercent = 20;
  record->percentage = 50;
  record->conversionFactor = 0.8;
  item->economicData = std::move(record);
  data.economicArrays.assign(20, std::vector<double>(7, 0.0));
  compute_investment_item(item, 0, kSlot);
  EXPECT_DOUBLE_EQ(data.economicArrays[1][1], 800);
  EXPECT_DOUBLE_EQ(data.economicArrays[2][1], 400);
  EXPECT_DOUBLE_EQ(data.economicArrays[7][1], 200);
  EXPECT_DOUBLE_EQ(q(item, 1, investEconomicValue, 0), 800);
  data.economicArrays.clear();
  data.economicSettings.reset();
}

// An amount without quantity or unit price has no financial unit value to
// convert: its counterpart values the amount at the factor it keeps, 1 as
// the counterpart is added, the factor the valuation stored once one is
// typed, also after the item is stored anew (which refreshes the record).
TEST_F(InvestmentItemTest, AnAmountOnlyItemIsValuedAtTheFactorItKeeps) {
  ProjectData& data = slots[kSlot].data;
  enable_economic_analysis(kSlot);
  InputItem* item = add_entry_item(1000, 4);
  for (const AmountOnlyValuation& v : amount_only_valuations()) {
    SCOPED_TRACE(v.what);
    value_amount_only(item, v, kSlot);
    data.economicArrays.assign(20, std::vector<double>(7, 0.0));
    compute_investment_item(item, 0, kSlot);
    EXPECT_DOUBLE_EQ(q(item, 1, investEconomicValue, 0), 1000 * v.factor);
    EXPECT_DOUBLE_EQ(q(item, 1, investEconomicValue, 1), 1000 * v.factor) << "the premium";
    EXPECT_DOUBLE_EQ(data.economicArrays[1][1], 1000) << "the financial amount stays whole";
  }
  data.economicArrays.clear();
  data.economicSettings.reset();
}

// A mode that multiplies a price per unit by the quantity, stored on an
// amount of its own: the quantity is 0, so its unit-value term is 0, and
// the amount counts at the factor as in the factor mode, not twice.
TEST_F(InvestmentItemTest, AStoredUnitValueModeOnAnAmountOnlyItemCountsAsTheFactorMode) {
  ProjectData& data = slots[kSlot].data;
  enable_economic_analysis(kSlot);
  InputItem* item = add_entry_item(1000, 4);
  value_amount_only(item, amount_only_valuations()[1], kSlot);
  const auto run = [&] {
    clear_economic_arrays(kSlot);
    compute_investment_item(item, 0, kSlot);
    return std::make_pair(data.economicArrays, item->calcArray);
  };
  const auto factorMode = run();
  EXPECT_DOUBLE_EQ(q(item, 1, investEconomicValue, 0), 1000 * 0.7) << "the factor values the amount";
  for (const StoredUnitValueMode& stored : stored_unit_value_modes()) {
    SCOPED_TRACE(stored.what);
    store_unit_value_mode(item, stored);
    const auto unitMode = run();
    EXPECT_EQ(unitMode.first, factorMode.first) << "the economic arrays";
    EXPECT_EQ(unitMode.second, factorMode.second) << "the item's economic value and premium";
  }
  data.economicArrays.clear();
  data.economicSettings.reset();
}

}  // namespace
