#include "model/data_blocks/cost_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "support/slot_fixture.h"

namespace {

CostDataImage unit_record(double quantity, double price, double fixedAmount) {
  CostDataImage r{};
  r.form = costUnitForm;
  r.quantity = quantity;
  r.unitPrice = price;
  r.amount = quantity * price;
  r.variablePercent = 100.0;
  r.fixedPercent = 0.0;
  r.fixedAmount = fixedAmount;
  return r;
}

CostDataImage share_record(double amount, double variablePercent, double price) {
  CostDataImage r{};
  r.form = costShareForm;
  r.amount = amount;
  r.unitPrice = price;
  r.quantity = price != 0.0 ? amount / price : 0.0;
  r.variablePercent = variablePercent;
  r.fixedPercent = 100.0 - variablePercent;
  return r;
}

TEST(CostForms, UnitFormToShareFormAndBack) {
  CostDataImage r = unit_record(4.0, 2.5, 1000.0);
  convert_cost_to_share_form(r, true, 500.0);
  EXPECT_EQ(r.form, costShareForm);
  EXPECT_DOUBLE_EQ(r.amount, 6000.0);
  EXPECT_NEAR(r.variablePercent, 83.3333333, 1e-6);
  EXPECT_NEAR(r.fixedPercent, 16.6666667, 1e-6);
  EXPECT_DOUBLE_EQ(r.quantity, 2400.0);
  EXPECT_DOUBLE_EQ(r.unitPrice, 2.5);
  EXPECT_DOUBLE_EQ(r.fixedAmount, 0.0);

  convert_cost_to_unit_form(r, true, 500.0);
  EXPECT_EQ(r.form, costUnitForm);
  EXPECT_NEAR(r.quantity, 4.0, 1e-12);
  EXPECT_DOUBLE_EQ(r.unitPrice, 2.5);
  EXPECT_NEAR(r.amount, 10.0, 1e-12);
  EXPECT_NEAR(r.fixedAmount, 1000.0, 1e-9);
  EXPECT_DOUBLE_EQ(r.variablePercent, 100.0);
  EXPECT_DOUBLE_EQ(r.fixedPercent, 0.0);
}

TEST(CostForms, ShareFormEdgeCases) {
  // Only a fixed amount: quantity 1 at the whole price, all of it fixed.
  CostDataImage fixedOnly = unit_record(0.0, 0.0, 500.0);
  convert_cost_to_share_form(fixedOnly, true, 500.0);
  EXPECT_DOUBLE_EQ(fixedOnly.quantity, 1.0);
  EXPECT_DOUBLE_EQ(fixedOnly.unitPrice, 500.0);
  EXPECT_DOUBLE_EQ(fixedOnly.amount, 500.0);
  EXPECT_DOUBLE_EQ(fixedOnly.variablePercent, 0.0);
  EXPECT_DOUBLE_EQ(fixedOnly.fixedPercent, 100.0);

  CostDataImage zero = unit_record(0.0, 0.0, 0.0);
  convert_cost_to_share_form(zero, true, 1000.0);
  EXPECT_DOUBLE_EQ(zero.variablePercent, 100.0);
  EXPECT_DOUBLE_EQ(zero.amount, 0.0);

  // Already in the target form: nothing changes.
  CostDataImage share = share_record(1000.0, 40.0, 4.0);
  const CostDataImage before = share;
  convert_cost_to_share_form(share, true, 100.0);
  EXPECT_EQ(std::memcmp(&share, &before, sizeof share), 0);
  CostDataImage unit = unit_record(2.0, 3.0, 7.0);
  const CostDataImage unitBefore = unit;
  convert_cost_to_unit_form(unit, true, 100.0);
  EXPECT_EQ(std::memcmp(&unit, &unitBefore, sizeof unit), 0);

  // A capacity of 0 must not divide.
  CostDataImage noCapacity = share_record(1000.0, 40.0, 4.0);
  convert_cost_to_unit_form(noCapacity, true, 0.0);
  EXPECT_TRUE(std::isfinite(noCapacity.quantity));
  EXPECT_DOUBLE_EQ(noCapacity.fixedAmount, 600.0);
}

// A product without capacity (0 or below) has no unit to scale by: both
// conversions go as without the per-unit flag, whatever the record holds.
TEST(CostForms, NoCapacityConvertsAsWithoutPerUnit) {
  for (double capacity : {0.0, -5.0}) {
    for (double quantity : {0.0, 400.0}) {
      CostDataImage share = share_record(1000.0, 40.0, 2.5);
      share.quantity = quantity;
      CostDataImage plain = share;
      convert_cost_to_unit_form(share, true, capacity);
      convert_cost_to_unit_form(plain, false, capacity);
      EXPECT_EQ(std::memcmp(&share, &plain, sizeof share), 0) << capacity << " " << quantity;
      EXPECT_TRUE(std::isfinite(share.quantity) && std::isfinite(share.amount));
      EXPECT_DOUBLE_EQ(share.quantity, quantity);

      CostDataImage unit = unit_record(quantity, 2.5, 100.0);
      CostDataImage unitPlain = unit;
      convert_cost_to_share_form(unit, true, capacity);
      convert_cost_to_share_form(unitPlain, false, capacity);
      EXPECT_EQ(std::memcmp(&unit, &unitPlain, sizeof unit), 0) << capacity << " " << quantity;
      EXPECT_TRUE(std::isfinite(unit.quantity) && std::isfinite(unit.unitPrice) && std::isfinite(unit.variablePercent));
    }
  }
}

// How a unit form's quantity and price meet the share form's total: per
// unit the price stays and the quantity follows, otherwise the quantity
// (at least 1) stays and the price follows; a total of 0 clears the price.
TEST(CostForms, ShareFormFitsQuantityAndPriceToTheTotal) {
  struct Case {
    const char* what;
    bool perUnit;
    double capacity, quantity, price, fixedAmount;
    CostTriple after;
  };
  const Case cases[] = {
      {"per unit: the quantity follows the price", true, 500.0, 4.0, 2.5, 1000.0, {2400.0, 2.5, 6000.0}},
      {"per unit, only a fixed amount: one unit", true, 500.0, 0.0, 0.0, 500.0, {1.0, 500.0, 500.0}},
      {"per unit without a price: the quantity at capacity", true, 100.0, 3.0, 0.0, 600.0, {300.0, 0.0, 600.0}},
      {"not per unit: the price follows the quantity", false, 500.0, 4.0, 2.5, 10.0, {4.0, 5.0, 20.0}},
      {"not per unit, only a fixed amount: one unit", false, 500.0, 0.0, 0.0, 500.0, {1.0, 500.0, 500.0}},
      {"no fixed amount: as it was", false, 500.0, 4.0, 2.5, 0.0, {4.0, 2.5, 10.0}},
      {"a total of 0: the price cleared", false, 500.0, 2.0, 5.0, -10.0, {2.0, 0.0, 0.0}},
      {"a total of 0 over a negative quantity", false, 500.0, -2.0, 5.0, 10.0, {-2.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    CostDataImage r = unit_record(c.quantity, c.price, c.fixedAmount);
    convert_cost_to_share_form(r, c.perUnit, c.capacity);
    EXPECT_EQ(r.quantity, c.after.quantity) << c.what;
    EXPECT_EQ(r.unitPrice, c.after.price) << c.what;
    EXPECT_FALSE(std::signbit(r.unitPrice)) << c.what;
    EXPECT_EQ(r.amount, c.after.amount) << c.what;
    EXPECT_EQ(r.fixedAmount, 0.0) << c.what;
  }
}

TEST(CostForms, LinkedValues) {
  CostTriple t = with_price(with_quantity({}, 2.0), 3.0);
  EXPECT_DOUBLE_EQ(t.amount, 6.0);
  t = with_amount(t, 9.0);
  EXPECT_DOUBLE_EQ(t.quantity, 2.0);
  EXPECT_DOUBLE_EQ(t.price, 4.5);
  CostTriple byPrice = with_amount({0.0, 4.0, 0.0}, 50.0);
  EXPECT_DOUBLE_EQ(byPrice.quantity, 12.5);
  // Neither quantity nor price: an amount-only entry keeps the amount.
  CostTriple alone = with_amount({0.0, 0.0, 0.0}, 50.0);
  EXPECT_DOUBLE_EQ(alone.amount, 50.0);
  EXPECT_DOUBLE_EQ(alone.quantity, 0.0);
  EXPECT_DOUBLE_EQ(alone.price, 0.0);

  CostShares s;
  EXPECT_TRUE(with_variable_share(s, 70.0));
  EXPECT_DOUBLE_EQ(s.fixed, 30.0);
  EXPECT_FALSE(with_variable_share(s, 101.0));
  EXPECT_FALSE(with_fixed_share(s, 120.0));
  EXPECT_DOUBLE_EQ(s.variable, 70.0);
  EXPECT_TRUE(with_fixed_share(s, 100.0));
  EXPECT_DOUBLE_EQ(s.variable, 0.0);
  EXPECT_TRUE(with_variable_share(s, 0.0));
}

TEST(CostForms, PeriodCost) {
  const CostDataImage r = share_record(1000.0, 70.0, 0.0);
  CostEntry e{};
  e.extraAmount = 10.0;
  struct Case {
    double production;
    bool inSales;
    int months;
    double expected;
  };
  // The line is a year's: a quarter takes the variable part of its
  // production over the yearly capacity and 3/12 of the fixed 300
  // (10 + 700 x 100 / 400 + 75 = 260).
  for (const Case& c : {Case{130.0, true, 12, 537.5}, Case{250.0, true, 12, 747.5}, Case{240.0, true, 12, 730.0},
                        Case{200.0, true, 12, 660.0}, Case{200.0, false, 12, 360.0}, Case{100.0, true, 3, 260.0},
                        Case{100.0, false, 3, 185.0}, Case{200.0, true, 6, 510.0}}) {
    PeriodCostInput in;
    in.production = c.production;
    in.inSales = c.inSales;
    in.capacity = 400.0;
    in.months = c.months;
    EXPECT_DOUBLE_EQ(period_cost(r, e, in), c.expected) << c.production << " in " << c.months << " months";
  }
  // Unit form with the sensitivity factors: (1.1 x 0.8) on every part.
  const CostDataImage unit = unit_record(2.0, 5.0, 100.0);
  PeriodCostInput in{50.0, true, 0.0, 1.1, 0.8};
  EXPECT_NEAR(period_cost(unit, e, in), 0.88 * (10.0 + 10.0 * 50.0 + 100.0), 1e-9);
  // Its fixed amount is a year's as well: a quarter takes 25 of the 100.
  in.months = 3;
  EXPECT_NEAR(period_cost(unit, e, in), 0.88 * (10.0 + 10.0 * 50.0 + 25.0), 1e-9);
  // A share-form record left behind by a capacity set to 0: the variable
  // part is left out, nothing divides by 0.
  PeriodCostInput noCapacity{200.0, true, 0.0, 1.0, 1.0};
  EXPECT_DOUBLE_EQ(period_cost(r, e, noCapacity), 310.0);
}

TEST(CostForms, ChartPointsAndAxes) {
  const CostDataImage unit = unit_record(1.0, 2.0, 100.0);
  CostChartPoints p = cost_chart_points(unit, 50.0, {}, 0, false);
  EXPECT_EQ(p, (CostChartPoints{0.0, 50.0, 100.0, 100.0, 100.0, 200.0}));
  CostChartAxes axes = cost_chart_axes(p);
  EXPECT_DOUBLE_EQ(axes.valueLimit, 400.0);
  EXPECT_DOUBLE_EQ(axes.quantityLimit, 100.0);

  // Without capacity the largest production counts (negatives never), else 1.
  p = cost_chart_points(unit, 0.0, {-5.0, 30.0, 80.0, 999.0}, 3, false);
  EXPECT_DOUBLE_EQ(p[1], 80.0);
  p = cost_chart_points(unit, 0.0, {-5.0}, 1, false);
  EXPECT_DOUBLE_EQ(p[1], 1.0);

  const CostChartPoints empty = cost_chart_points(unit_record(0.0, 0.0, 0.0), 50.0, {}, 0, false);
  EXPECT_DOUBLE_EQ(cost_chart_axes(empty).valueLimit, 2.0);
  const CostChartPoints small = cost_chart_points(unit_record(0.0, 0.0, 0.123456), 50.0, {}, 0, false);
  EXPECT_DOUBLE_EQ(cost_chart_axes(small).valueLimit, 2.0 * 0.1235);

  const CostChartPoints share = cost_chart_points(share_record(1000.0, 70.0, 0.0), 400.0, {}, 0, false, 1.1, 0.8);
  EXPECT_NEAR(share[2], 264.0, 1e-9);
  EXPECT_NEAR(share[5], 880.0, 1e-9);
  EXPECT_DOUBLE_EQ(share[1], 400.0);

  // A product sold by amounts alone: its costs per unit and its variable
  // share count 0, so the total line is the fixed line (hand computation:
  // 10 per unit at a capacity of 1000 on a fixed 400,000 would rise to
  // 410,000; the share form's 30 % fixed of 1000 stays at 300).
  p = cost_chart_points(unit_record(1.0, 10.0, 400000.0), 1000.0, {}, 0, true);
  EXPECT_EQ(p, (CostChartPoints{0.0, 1000.0, 400000.0, 400000.0, 400000.0, 400000.0}));
  p = cost_chart_points(share_record(1000.0, 70.0, 0.0), 400.0, {}, 0, true);
  EXPECT_EQ(p, (CostChartPoints{0.0, 400.0, 300.0, 300.0, 300.0, 300.0}));
}

TEST(CostForms, EmptyRecord) {
  std::vector<CostEntry> entries(4, CostEntry{});
  CostDataImage r{};
  r.variablePercent = 100.0;  // shares do not count
  EXPECT_TRUE(is_cost_record_empty(r, entries, 1, 3).empty);
  entries[0].extraAmount = 5.0;  // entry 0 only counts from 0
  EXPECT_TRUE(is_cost_record_empty(r, entries, 1, 3).empty);
  CostEmptiness withLeading = is_cost_record_empty(r, entries, 0, 3);
  EXPECT_FALSE(withLeading.empty);
  EXPECT_FALSE(withLeading.entriesZero);
  r.fixedAmount = 1.0;
  CostEmptiness header = is_cost_record_empty(r, entries, 1, 3);
  EXPECT_FALSE(header.empty);
  EXPECT_TRUE(header.entriesZero);
}

TEST(CostForms, CapacityRescale) {
  int questions = 0;
  CostRescale yes{[&] { ++questions; return true; }};
  CostDataImage r = share_record(1000.0, 40.0, 4.0);
  rescale_cost_record(r, 100.0, 150.0, yes);
  EXPECT_DOUBLE_EQ(r.amount, 1200.0);
  EXPECT_DOUBLE_EQ(r.variablePercent, 50.0);
  EXPECT_DOUBLE_EQ(r.fixedPercent, 50.0);
  EXPECT_DOUBLE_EQ(r.quantity, 300.0);
  EXPECT_DOUBLE_EQ(r.fixedAmount, 0.0);
  CostDataImage second = share_record(1000.0, 60.0, 0.0);
  rescale_cost_record(second, 100.0, 200.0, yes);
  EXPECT_DOUBLE_EQ(second.amount, 1600.0);
  EXPECT_DOUBLE_EQ(second.variablePercent, 75.0);
  EXPECT_EQ(questions, 1);  // asked once per store

  CostRescale no{[&] { ++questions; return false; }};
  CostDataImage kept = share_record(1000.0, 40.0, 4.0);
  const CostDataImage before = kept;
  rescale_cost_record(kept, 100.0, 150.0, no);
  rescale_cost_record(kept, 100.0, 150.0, no);
  EXPECT_EQ(std::memcmp(&kept, &before, sizeof kept), 0);
  EXPECT_EQ(questions, 2);

  // Unit form is left alone without a question; an old capacity of 0 skips.
  CostRescale fresh{[&] { ++questions; return true; }};
  CostDataImage unit = unit_record(2.0, 3.0, 5.0);
  rescale_cost_record(unit, 100.0, 150.0, fresh);
  EXPECT_EQ(questions, 2);
  CostDataImage fromZero = share_record(1000.0, 40.0, 4.0);
  rescale_cost_record(fromZero, 0.0, 150.0, fresh);
  EXPECT_DOUBLE_EQ(fromZero.amount, 1000.0);
}

// Slot 0: 1 construction and 3 production years from 2001; product 1 with
// capacity 400 sold from 2003 to 2004, production 130, 250, 240.
class CostFormsSlotTest : public SlotFixture {
 protected:
  void SetUp() override {
    SlotFixture::SetUp();
    set_yearly_horizon(0, 1, 3, 2001);
    ProjectData& d = slots[0].data;
    d.products.resize(1);
    d.products[0].image.capacity = 400.0;
    d.products[0].image.startDate = PackedDate::make(1, 1, 2002);
    d.products[0].image.endDate = PackedDate::make(31, 12, 2003);
    slots[0].productRows[1] = {130.0, 250.0, 240.0, 0.0};
  }
};

TEST_F(CostFormsSlotTest, PeriodCostOfEntryLeavesTheFixedPartOutsideTheProductDates) {
  CostData record;
  init_cost_data(record, 1, 0);
  record.image.form = costShareForm;
  record.image.amount = 1000.0;
  record.image.variablePercent = 70.0;
  record.image.fixedPercent = 30.0;
  for (CostEntry& e : record.entries) e.extraAmount = 10.0;
  EXPECT_DOUBLE_EQ(period_cost_of_entry(record, 1, 1, 0), 0.0);  // construction
  EXPECT_DOUBLE_EQ(period_cost_of_entry(record, 2, 1, 0), 537.5);
  EXPECT_DOUBLE_EQ(period_cost_of_entry(record, 3, 1, 0), 747.5);
  EXPECT_DOUBLE_EQ(period_cost_of_entry(record, 4, 1, 0), 430.0);  // after the end date
}

}  // namespace
