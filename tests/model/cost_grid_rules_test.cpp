/*
 * Checks how typing, copying, cutting and pasting change the linked values of a CostEntry. A
 * column selection is first turned into a value range (1 quantity, 2 price, 3 amount) and a share
 * range (4 variable, 5 fixed); the edit functions then work on those ranges and refit the values
 * linked to the changed ones.
 */
#include "model/data_blocks/cost_grid_rules.h"

#include <gtest/gtest.h>

namespace {

// The amount is taken as given, not computed, so a case can start from values that do not fit
// together, such as quantity 2 with amount 0.
CostEntry entry(double q, double p, double a, double variable = 100.0) {
  CostEntry e{};
  e.extraQuantity = q;
  e.unitPrice = p;
  e.extraAmount = a;
  e.variablePercent = variable;
  e.fixedPercent = 100.0 - variable;
  return e;
}

void expect_values(const CostEntry& e, double q, double p, double a) {
  EXPECT_DOUBLE_EQ(e.extraQuantity, q);
  EXPECT_DOUBLE_EQ(e.unitPrice, p);
  EXPECT_DOUBLE_EQ(e.extraAmount, a);
}

// The index is the column number itself, so columns must lie in 0..5.
std::array<bool, 6> cells(std::initializer_list<int> columns) {
  std::array<bool, 6> s{};
  for (int c : columns) s[static_cast<std::size_t>(c)] = true;
  return s;
}

TEST(CostGridRules, BlockRanges) {
  struct Case {
    int f, t, valueFirst, valueLast, shareFirst, shareLast;
  };
  // A pair of zeros means no range. Column 0 is clipped away (0..2 gives values 1..2), and 2..4
  // gives no shares because a block with values must reach column 5 to include them.
  for (const Case& c : {Case{0, 2, 1, 2, 0, 0}, Case{1, 5, 1, 3, 4, 5}, Case{2, 4, 2, 3, 0, 0}, Case{4, 4, 0, 0, 4, 4},
                        Case{4, 5, 0, 0, 4, 5}, Case{5, 5, 0, 0, 5, 5}, Case{3, 3, 3, 3, 0, 0}}) {
    const CostColumnRanges r = block_ranges(c.f, c.t);
    EXPECT_EQ(r.valueFirst, c.valueFirst) << c.f << ".." << c.t;
    EXPECT_EQ(r.valueLast, c.valueLast) << c.f << ".." << c.t;
    EXPECT_EQ(r.shareFirst, c.shareFirst) << c.f << ".." << c.t;
    EXPECT_EQ(r.shareLast, c.shareLast) << c.f << ".." << c.t;
  }
  // Typed: the row's own selection; only column 5 beside values gives none.
  EXPECT_FALSE(typed_ranges(1, cells({1, 5})).hasShares());
  EXPECT_EQ(typed_ranges(2, cells({2, 3, 4, 5})).shareLast, 5);
}

TEST(CostGridRules, TypedValues) {
  CostEntry e = entry(0, 0, 0);
  apply_typed_value(e, typed_ranges(1, cells({1, 2})), 5.0);
  expect_values(e, 5, 5, 25);
  e = entry(2, 3, 6);
  // With price and amount both typed, the quantity follows: 8 / 8 = 1.
  apply_typed_value(e, typed_ranges(2, cells({2, 3})), 8.0);
  expect_values(e, 1, 8, 8);
  apply_typed_value(e, typed_ranges(1, cells({1, 2, 3})), 8.0);
  expect_values(e, 1, 8, 8);
  apply_typed_value(e, typed_ranges(1, cells({1, 2, 3})), 0.0);
  expect_values(e, 0, 0, 0);
  e = entry(2, 0, 0);
  apply_typed_value(e, typed_ranges(3, cells({3})), 9.0);
  expect_values(e, 2, 4.5, 9);

  CostEntry s = entry(0, 0, 0);
  // One number typed into both shares is taken only if the two add up to 100: 50 fits, 40 does
  // not.
  apply_typed_value(s, typed_ranges(4, cells({4, 5})), 50.0);
  EXPECT_DOUBLE_EQ(s.variablePercent, 50.0);
  apply_typed_value(s, typed_ranges(4, cells({4, 5})), 40.0);
  EXPECT_DOUBLE_EQ(s.variablePercent, 50.0);
  apply_typed_value(s, typed_ranges(4, cells({4})), 40.0);
  EXPECT_DOUBLE_EQ(s.variablePercent, 40.0);
  EXPECT_DOUBLE_EQ(s.fixedPercent, 60.0);
  apply_typed_value(s, typed_ranges(5, cells({5})), 120.0);
  EXPECT_DOUBLE_EQ(s.fixedPercent, 60.0);
}

TEST(CostGridRules, CopyAShareAndCut) {
  CostEntry e = entry(100, 2, 200);
  // The percentage splits quantity and amount between clip and entry, while the price is copied
  // whole and stays.
  const std::vector<double> clip = copy_cost_entry_share(e, block_ranges(1, 3), 25.0);
  EXPECT_EQ(clip, (std::vector<double>{25, 2, 50}));
  expect_values(e, 75, 2, 150);
  CostEntry amountOnly = entry(4, 5, 20);
  // With the amount alone taken, the quantity stays and the price follows: 10 / 4 = 2.5.
  EXPECT_EQ(copy_cost_entry_share(amountOnly, block_ranges(3, 3), 50.0), std::vector<double>{10});
  expect_values(amountOnly, 4, 2.5, 10);
  // Shares are copied whole and kept.
  CostEntry shared = entry(1, 1, 1, 30.0);
  EXPECT_EQ(copy_cost_entry_share(shared, block_ranges(4, 5), 50.0), (std::vector<double>{30, 70}));

  CostEntry cut = entry(4, 5, 20);
  // Cutting the amount clears the price too, since the quantity is kept.
  cut_cost_entry(cut, block_ranges(3, 3), true);
  expect_values(cut, 4, 0, 0);
  CostEntry all = entry(4, 5, 20, 30.0);
  cut_cost_entry(all, block_ranges(1, 5), false);
  expect_values(all, 0, 0, 0);
  EXPECT_DOUBLE_EQ(all.variablePercent, 0.0);  // without product: all fixed
  CostEntry toFour = entry(4, 5, 20, 30.0);
  cut_cost_entry(toFour, block_ranges(2, 4), true);
  EXPECT_DOUBLE_EQ(toFour.variablePercent, 30.0);  // column 4 beside values is not cut
}

TEST(CostGridRules, Paste) {
  std::array<double, 6> x{};
  std::array<bool, 6> parsed{};
  CostEntry e = entry(3, 0, 0);
  x[3] = 90.0;
  parsed[3] = true;
  // The last argument scales the pasted amount to 45, and the kept quantity 3 gives the price 15.
  paste_cost_entry(e, block_ranges(3, 3), x, parsed, 50.0);
  expect_values(e, 3, 15, 45);

  x = {0, 7, 2, 0, 0, 0};
  parsed = {false, true, true, false, false, false};
  CostEntry two = entry(0, 0, 0);
  // Only the quantity is scaled, 7 to 3.5; the price stays 2.
  paste_cost_entry(two, block_ranges(1, 2), x, parsed, 50.0);
  expect_values(two, 3.5, 2, 7);

  // Amount and price: the quantity follows.
  x = {0, 0, 4, 40, 0, 0};
  parsed = {false, false, true, true, false, false};
  CostEntry priced = entry(0, 0, 0);
  paste_cost_entry(priced, block_ranges(2, 3), x, parsed, 100.0);
  expect_values(priced, 10, 4, 40);

  // A share beyond 100 after scaling is ignored.
  x = {0, 0, 0, 0, 80, 0};
  parsed = {false, false, false, false, true, false};
  CostEntry share = entry(0, 0, 0);
  // 80 at 150 % would be 120, so the share stays at 100.
  paste_cost_entry(share, block_ranges(4, 4), x, parsed, 150.0);
  EXPECT_DOUBLE_EQ(share.variablePercent, 100.0);
  paste_cost_entry(share, block_ranges(4, 4), x, parsed, 50.0);
  EXPECT_DOUBLE_EQ(share.variablePercent, 40.0);
  EXPECT_DOUBLE_EQ(share.fixedPercent, 60.0);
}

}  // namespace
