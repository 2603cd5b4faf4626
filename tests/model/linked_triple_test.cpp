/*
 * Runs tables of quantity, price and amount triples through typing and pasting, and fixed triples
 * through sharing and cutting. A table case names the first and last of the three columns that the
 * edit covers. The typing table is used twice, on the bare rule and on a whole cost entry, and
 * both must give the same windows result.
 */
#include "model/data_blocks/linked_triple.h"

#include <gtest/gtest.h>

#include "model/data_blocks/cost_forms.h"
#include "model/data_blocks/cost_grid_rules.h"
#include "support/linked_triple_cases.h"

namespace {

void expect_triple(const CostTriple& got, const CostTriple& want, const char* what) {
  EXPECT_DOUBLE_EQ(got.quantity, want.quantity) << what;
  EXPECT_DOUBLE_EQ(got.price, want.price) << what;
  EXPECT_DOUBLE_EQ(got.amount, want.amount) << what;
}

TEST(LinkedTriple, TypedByPolicy) {
  for (const TypedTripleCase& c : typed_triple_cases()) {
    const TripleSpan span{c.first, c.last};
    expect_triple(type_over(c.before, span, c.value, AllThreeTyped::zeroOnly), c.windows, c.what);
    expect_triple(type_over(c.before, span, c.value, AllThreeTyped::zeroOrOne), c.editors, c.what);
  }
}

// The production-cost window: columns 1..3 of a row, the selection from the
// row's first selected column.
TEST(LinkedTriple, TypedIntoTheCostWindowsColumns) {
  for (const TypedTripleCase& c : typed_triple_cases()) {
    CostEntry e{};
    put_triple(e, c.before);
    std::array<bool, 6> selected{};
    // Cases count columns within the triple from 0, so costColumnQuantity shifts them to the
    // entry's own columns.
    for (int f = c.first; f <= c.last; ++f) selected[static_cast<std::size_t>(f + costColumnQuantity)] = true;
    apply_typed_value(e, typed_ranges(c.first + costColumnQuantity, selected), c.value);
    expect_triple(triple_of(e), c.windows, c.what);
  }
}

TEST(LinkedTriple, CutShareAndPaste) {
  for (const PastedTripleCase& c : pasted_triple_cases())
    expect_triple(paste_over(c.before, {c.first, c.last}, c.in, c.factor), c.after, c.what);

  // The price is not divided: 25 x 2 = 50 is taken and 75 x 2 = 150 stays.
  const TripleShare all = share_over({100, 2, 200}, {0, 2}, 0.25);
  EXPECT_EQ(all.cells, (std::vector<double>{25, 2, 50}));
  expect_triple(all.rest, {75, 2, 150}, "a quarter of all three");
  // Here 0 x 0 cannot give the rest, so it must come from the amount itself: 80 - 20 = 60.
  const TripleShare amountOnly = share_over({0, 0, 80}, {0, 2}, 0.25);
  expect_triple(amountOnly.rest, {0, 0, 60}, "an amount-only row keeps its rest");

  expect_triple(cut_over({4, 5, 20}, {0, 2}, {1, 0}), {1, 0, 0}, "all three back to the defaults");
  expect_triple(cut_over({4, 5, 20}, {1, 2}, {0, 1}), {0, 1, 0}, "price and amount with a price default of 1");
  expect_triple(cut_over({4, 5, 20}, {2, 2}, {1, 1}), {4, 0, 0}, "the amount");
}

}  // namespace
