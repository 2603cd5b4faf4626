// The switching-value search driven with the calculation replaced by a
// function of the prices: the simple project (one investment of 1000 in
// 2004, 100 units a year at 5.00 from 2005 to 2009, costs of 200 a year,
// 10 % from 1 January 2004), its entries and the scaling of unit prices.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/calc_run.h"
#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "results/switching.h"
#include "support/slot_fixture.h"

namespace {

double present_value(const std::vector<double>& flows, double rate) {
  double sum = 0.0;
  for (std::size_t t = 0; t < flows.size(); ++t) sum += flows[t] / std::pow(1.0 + rate / 100.0, double(t + 1));
  return sum;
}

double rate_of_return(const std::vector<double>& flows) {
  double lo = -50.0, hi = 100.0;
  for (int i = 0; i < 200; ++i) {
    double mid = (lo + hi) / 2;
    (present_value(flows, mid) > 0 ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

class SwitchingValuesTest : public SlotFixture {
 protected:
  void SetUp() override {
    SlotFixture::SetUp();
    set_yearly_horizon(0, 1, 5, 2004);
    slots[0].data.inputRoot = &root;
    branch.kind = kindSales;
    branch.level = 1;
    branch.childCount = 1;
    branch.firstChild = &sales;
    sales.kind = kindSales;
    sales.level = 2;
    sales.parent = &branch;
    auto block = std::make_unique<SalesData>();
    block->entries.assign(5, SalesEntry{});
    for (SalesEntry& e : block->entries) {
      e.quantity = 100.0;
      e.unitPrice = 5.0;
      e.amount = 500.0;
    }
    sales.data = std::move(block);
    services = default_switching_services();
    services.calculate = [this](int, int mode) {
      (mode == calcSwitchingStep ? stepRuns : fullRuns) += 1;
      std::vector<double> flows = {-1000.0};
      for (const SalesEntry& e : entries_of_sales()) flows.push_back(e.amount - 200.0);
      npv = present_value(flows, 10.0);
      irr = rate_of_return(flows);
      return !failAt || stepRuns != failAt;
    };
    services.indicator = [this](int, int target) { return std::round((target ? irr : npv) * 100) / 100; };
    services.askOkCancel = [this](int message, const char* argument) {
      asked.push_back(std::to_string(message) + (argument ? ":" + std::string(argument) : ""));
      return 0;
    };
    services.showError = [this](int message, const char*) { asked.push_back("error " + std::to_string(message)); };
  }
  void TearDown() override {
    slots[0].data.inputRoot = nullptr;
    SlotFixture::TearDown();
  }

  std::vector<SalesEntry>& entries_of_sales() { return static_cast<SalesData*>(sales.data.get())->entries; }

  SwitchingSearch search(int target, double base, double goal) {
    SwitchingSearch s;
    s.targetKind = target;
    s.baseValue = base;
    s.targetValue = goal;
    s.entries = &list;
    return s;
  }

  InputItem root, branch, sales;
  std::vector<SwitchingEntry> list;
  SwitchingServices services;
  int stepRuns = 0, fullRuns = 0, failAt = 0;
  double npv = 0.0, irr = 0.0;
  std::vector<std::string> asked;
};

TEST_F(SwitchingValuesTest, TheNetPresentValueCrossesZeroAtMinusEightAndThePricesAreExactlyBack) {
  insert_switching_entry(&list, 0, &sales);
  ASSERT_TRUE(apply_typed_steps(&list, {true}, 0, -20));
  SwitchingSearch s = search(targetB, 124.76, 0.0);
  ASSERT_TRUE(run_switching_search(&s, 0, services));
  EXPECT_EQ(asked, (std::vector<std::string>{"28:21"}));
  EXPECT_EQ(list[0].stepsDoneB, -8);
  EXPECT_EQ(list[0].state, 2);
  const std::vector<double> expected = {107.53, 90.30, 73.07, 55.84, 38.61, 21.37, 4.14, -13.09};
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(list[0].valuesB[k], expected[k], 1e-9) << k;
  EXPECT_EQ(list[0].valuesB[8], 0.0);
  EXPECT_EQ(stepRuns, 8);
  EXPECT_EQ(fullRuns, 1);
  for (const SalesEntry& e : entries_of_sales()) {
    EXPECT_EQ(e.unitPrice, 5.0);  // exactly, not up to rounding
    EXPECT_EQ(e.amount, 500.0);
  }
  EXPECT_NEAR(npv, 124.76, 0.005);
  // Again: every value is known, only the closing run is made.
  stepRuns = 0;
  asked.clear();
  ASSERT_TRUE(run_switching_search(&s, 0, services));
  EXPECT_EQ(asked, (std::vector<std::string>{"28:13"}));  // the 8 steps reached are not counted
  EXPECT_EQ(stepRuns, 0);
  EXPECT_EQ(fullRuns, 2);
}

TEST_F(SwitchingValuesTest, RateTargetsStopWhereTheRateFallsBelowThem) {
  insert_switching_entry(&list, 0, &sales);
  apply_typed_steps(&list, {true}, 0, -20);
  SwitchingSearch s = search(targetA, 15.24, 12.0);
  ASSERT_TRUE(run_switching_search(&s, 0, services));
  EXPECT_EQ(list[0].stepsDoneA, -5);
  EXPECT_NEAR(list[0].valuesA[4], 11.65, 0.006);
  s.targetValue = 10.0;
  ASSERT_TRUE(run_switching_search(&s, 0, services));
  EXPECT_EQ(list[0].stepsDoneA, -8);
  EXPECT_NEAR(list[0].valuesA[7], 9.43, 0.006);
  // Raising the target while the entry lowers the prices of a sale.
  asked.clear();
  s.targetValue = 20.0;
  ASSERT_TRUE(run_switching_search(&s, 0, services));
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0], "29");
}

TEST_F(SwitchingValuesTest, CancelOnAQuestionRunsNothing) {
  insert_switching_entry(&list, 0, &sales);
  apply_typed_steps(&list, {true}, 0, -5);
  services.askOkCancel = [](int, const char*) { return 1; };
  SwitchingSearch s = search(targetB, 124.76, 0.0);
  EXPECT_FALSE(run_switching_search(&s, 0, services));
  EXPECT_EQ(stepRuns + fullRuns, 0);
  EXPECT_EQ(s.changed, 0);
}

TEST_F(SwitchingValuesTest, ARunThatCannotWriteEndsTheSearchAndKeepsNoValue) {
  insert_switching_entry(&list, 0, &sales);
  apply_typed_steps(&list, {true}, 0, -20);
  failAt = 3;
  SwitchingSearch s = search(targetB, 124.76, 0.0);
  ASSERT_TRUE(run_switching_search(&s, 0, services));
  EXPECT_EQ(stepRuns, 3);
  EXPECT_EQ(list[0].valuesB[2], 0.0);
  EXPECT_EQ(list[0].stepsDoneB, -2);
  EXPECT_EQ(entries_of_sales()[0].unitPrice, 5.0);
  EXPECT_EQ(asked.back(), "error 60");
  EXPECT_EQ(fullRuns, 1);
}

TEST_F(SwitchingValuesTest, EntriesKeepOrClearTheirValues) {
  insert_switching_entry(&list, 0, &sales);
  apply_typed_steps(&list, {true}, 0, -3);
  list[0].valuesB = {1.0, 2.0, 3.0};
  list[0].stepsDoneB = -3;
  // A larger count of the same sign keeps the first values.
  apply_typed_steps(&list, {true}, 0, -5);
  EXPECT_EQ(list[0].valuesB, (std::vector<double>{1.0, 2.0, 3.0, 0.0, 0.0}));
  // A smaller one keeps them too and counts the steps reached as typed.
  apply_typed_steps(&list, {true}, 0, -2);
  EXPECT_EQ(list[0].valuesB, (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(list[0].stepsDoneB, -2);
  // 100 and -100 change nothing.
  EXPECT_FALSE(apply_typed_steps(&list, {true}, 0, 100));
  EXPECT_FALSE(apply_typed_steps(&list, {true}, 0, -100));
  EXPECT_EQ(list[0].steps, -2);
  // An entry inserted before clears it.
  insert_switching_entry(&list, 0, &sales);
  EXPECT_EQ(list[1].valuesB, (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(list[1].stepsDoneB, 0);
  // An entry of 0 steps is searched without a calculation.
  SwitchingSearch s = search(targetB, 124.76, 200.0);
  list[1].steps = 0;
  list[1].valuesB.clear();
  ASSERT_TRUE(run_switching_search(&s, 0, services));
  EXPECT_EQ(list[0].state, 2);
  EXPECT_EQ(list[1].state, 2);
  EXPECT_EQ(stepRuns, 0);
}

TEST_F(SwitchingValuesTest, TheSlotListLosesTheEntriesOfAFreedItem) {
  insert_switching_entry(&list, 0, &sales);
  insert_switching_entry(&list, 1, &branch);
  insert_switching_entry(&list, 2, &sales);
  store_switching_list(list, 0);
  remove_switching_entries(&sales, 0);
  std::vector<SwitchingEntry> left = copy_switching_list(0);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].item, &branch);
  EXPECT_EQ(slots[0].data.sensListHead, slots[0].data.sensListTail);
  free_switching_list(0);
  EXPECT_EQ(slots[0].data.sensListHead, nullptr);
}

TEST_F(SwitchingValuesTest, ScalingMovesUnitPricesAndAmountsOnly) {
  EXPECT_TRUE(scale_item_prices(&branch, 1.1, 0));
  EXPECT_NEAR(entries_of_sales()[4].unitPrice, 5.5, 1e-12);
  EXPECT_NEAR(entries_of_sales()[4].amount, 550.0, 1e-9);
  EXPECT_EQ(entries_of_sales()[4].quantity, 100.0);
  EXPECT_FALSE(scale_item_prices(&root, 1.1, 0));  // a leaf without data
}

// An amount entered without quantity and unit price is a price of its own:
// a step moves it by the step's factor instead of wiping it (a step that
// computed the project without it would give a wrong switching value).
TEST_F(SwitchingValuesTest, AnAmountEnteredWithoutAPriceMovesWithTheStep) {
  for (SalesEntry& e : entries_of_sales()) e = SalesEntry{};
  entries_of_sales()[2].amount = 400.0;
  EXPECT_TRUE(scale_item_prices(&branch, 1.1, 0));
  EXPECT_NEAR(entries_of_sales()[2].amount, 440.0, 1e-9);
  EXPECT_EQ(entries_of_sales()[2].unitPrice, 0.0);
  EXPECT_EQ(entries_of_sales()[1].amount, 0.0);
  EXPECT_TRUE(scale_item_prices(&branch, 1.0 / 1.1, 0));
  EXPECT_NEAR(entries_of_sales()[2].amount, 400.0, 1e-9);
  for (SalesEntry& e : entries_of_sales()) e = SalesEntry{};
  EXPECT_FALSE(scale_item_prices(&branch, 1.1, 0));  // nothing to move
}

}  // namespace
