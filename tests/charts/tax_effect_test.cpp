/*
 * Checks yearly tax against amounts worked out by hand. A test adds a tax item to the slot before
 * it runs profits through tax_of, since without an item the tax is zero. The last two tests fill
 * the input rows themselves and check the effect of a percentage change, plus in the first half of
 * the output and minus in the second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "chart_fixture.h"
#include "model/store/currency_factors.h"
#include "results/tax_effect.h"

namespace {

class TaxByBracketsTest : public ChartSlotTest {
 protected:
  std::vector<double> tax_of(std::vector<double> profit, std::vector<double> taxable = {}) {
    if (taxable.empty()) taxable = profit;
    // Starts at -1 so that a year left unwritten shows up even where the expected tax is 0.
    std::vector<double> tax(profit.size(), -1.0);
    compute_tax_by_brackets(profit.data(), taxable.data(), tax.data(), static_cast<int>(profit.size()), slot);
    return tax;
  }
};

TEST_F(TaxByBracketsTest, BracketsAddTheirShareAndTheFixedAmount) {
  // For 6000: 10% of 1000, 20% of 4000 and 30% of 1000 make 1200, plus the fixed 50, which a
  // profit of 0 pays too.
  add_tax({{0.0, 10.0}, {1000.0, 20.0}, {5000.0, 30.0}}, 50.0);
  const std::vector<double> tax = tax_of({6000.0, 3000.0, 500.0, 0.0});
  EXPECT_DOUBLE_EQ(tax[0], 1250.0);
  EXPECT_DOUBLE_EQ(tax[1], 550.0);
  EXPECT_DOUBLE_EQ(tax[2], 100.0);
  EXPECT_DOUBLE_EQ(tax[3], 50.0);
}

TEST_F(TaxByBracketsTest, LimitsFollowTheCurrencyFactor) {
  add_tax({{0.0, 10.0}, {1000.0, 20.0}}, 0.0, 0, 0, 1);
  // The factor halves the limit to 500, giving 50 + 100; an unscaled limit would give 100.
  ASSERT_DOUBLE_EQ(inflated_currency_factor(1, 2, slot), 0.5);
  EXPECT_DOUBLE_EQ(tax_of({1000.0})[0], 150.0);
}

TEST_F(TaxByBracketsTest, LossesAreCarriedForwardOverTheGivenYearsOnly) {
  struct Case {
    int carried;
    std::vector<double> expected;
  };
  // The second year uses 60 of the loss. Carried two years, the other 40 leaves 30 of the 70
  // taxed, giving 3; carried one year it lapses, giving 7.
  for (const Case& c : {Case{2, {0.0, 0.0, 3.0, 20.0}}, Case{1, {0.0, 0.0, 7.0, 20.0}}}) {
    add_tax({{0.0, 10.0}}, 0.0, 0, c.carried);
    const std::vector<double> tax = tax_of({-100.0, 60.0, 70.0, 200.0});
    for (std::size_t i = 0; i < tax.size(); ++i) EXPECT_NEAR(tax[i], c.expected[i], 1e-9) << c.carried << " " << i;
  }
}

TEST_F(TaxByBracketsTest, AHolidayYearPaysTheFixedAmountAndCarriesItsLoss) {
  add_tax({{0.0, 10.0}}, 20.0, 1, 1);
  const std::vector<double> tax = tax_of({-100.0, 300.0});
  EXPECT_DOUBLE_EQ(tax[0], 20.0);
  // The fixed 20 plus 10% of 180: 120 comes off the 300, the loss of 100 and another 20.
  EXPECT_DOUBLE_EQ(tax[1], 38.0);
}

TEST_F(TaxByBracketsTest, NoTaxItemGivesNoTax) {
  const std::vector<double> tax = tax_of({1000.0, 2000.0});
  EXPECT_EQ(tax, (std::vector<double>{0.0, 0.0}));
}

TEST_F(TaxByBracketsTest, TaxEffectOfAPlusAndAMinusChange) {
  add_tax({{0.0, 10.0}});
  const int n = slots[slot].data.productionYears();
  TaxEffectRows rows;
  for (auto& r : rows.rows) r.assign(static_cast<std::size_t>(n), 0.0);
  rows.rows[0].assign(static_cast<std::size_t>(n), 1000.0);  // 375
  rows.rows[1].assign(static_cast<std::size_t>(n), 200.0);   // 383
  rows.rows[3].assign(static_cast<std::size_t>(n), 80.0);    // 385
  rows.rows[6].assign(static_cast<std::size_t>(n), 500.0);   // the change of variant 1
  GraphDefinition g = blank_graph(45);
  g.rowEntries[1].columnKind = 4;  // per production year
  for (double x : {10.0, 0.0}) {
    // 10% of 500 is 50, and 10% tax on that is 5. The 99 exposes unwritten cells when x is 0.
    std::vector<double> out(static_cast<std::size_t>(2 * n), 99.0);
    tax_effect_rows(g, &rows, out.data(), n, x, 1, 0, slot);
    for (int c = 0; c < n; ++c) {
      EXPECT_NEAR(out[static_cast<std::size_t>(c)], x == 0.0 ? 0.0 : -5.0, 1e-9) << x;
      EXPECT_NEAR(out[static_cast<std::size_t>(n + c)], x == 0.0 ? 0.0 : 5.0, 1e-9) << x;
    }
  }
}

TEST_F(TaxByBracketsTest, TaxEffectsLandOnTheYearsOfTheDataColumns) {
  add_tax({{0.0, 10.0}});
  const int n = slots[slot].data.productionYears();
  TaxEffectRows rows;
  for (auto& r : rows.rows) r.assign(static_cast<std::size_t>(n), 0.0);
  rows.rows[0].assign(static_cast<std::size_t>(n), 1000.0);
  rows.rows[3].assign(static_cast<std::size_t>(n), 100.0);
  rows.rows[6].assign(static_cast<std::size_t>(n), 500.0);
  GraphDefinition g = blank_graph(45);
  // Per year of the horizon plus one: the first production year is year 2.
  g.rowEntries[1].columnKind = 2;
  std::vector<double> out(20, 0.0);
  tax_effect_rows(g, &rows, out.data(), 10, 10.0, 1, 0, slot);
  EXPECT_DOUBLE_EQ(out[1], 0.0);
  EXPECT_NEAR(out[2], -5.0, 1e-9);
  EXPECT_NEAR(out[6], -5.0, 1e-9);
  EXPECT_DOUBLE_EQ(out[7], 0.0);
  // Each half is 10 columns wide, so index 12 is column 2 of the minus half.
  EXPECT_NEAR(out[12], 5.0, 1e-9);
}

}  // namespace
