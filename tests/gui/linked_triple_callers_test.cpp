// The typed-value case table of the linked quantity, price and amount run
// through the columns of the investment and sales windows and the rows of
// the table editors (whose items hold the three in rows 1 to 3 and mark
// the rows a value is typed over).
#include <gtest/gtest.h>

#include "editors/editor_triple.h"
#include "support/linked_triple_cases.h"
#include "windows/invest/investment_rules.h"
#include "windows/invest/sales_entry_rules.h"

namespace {

void expect_triple(const CostTriple& got, const CostTriple& want, const char* caller, const char* what) {
  EXPECT_DOUBLE_EQ(got.quantity, want.quantity) << caller << ": " << what;
  EXPECT_DOUBLE_EQ(got.price, want.price) << caller << ": " << what;
  EXPECT_DOUBLE_EQ(got.amount, want.amount) << caller << ": " << what;
}

TEST(LinkedTripleCallers, TypedIntoTheWindowsColumns) {
  for (const TypedTripleCase& c : typed_triple_cases()) {
    InvestmentEntry investment{};
    put_triple(investment, c.before);
    type_into_entry(investment, c.first + columnQuantity, c.last + columnQuantity, c.value);
    expect_triple(triple_of(investment), c.windows, "investment window", c.what);

    SalesEntry sales{};
    put_triple(sales, c.before);
    type_sales_value(sales, SalesPage::amounts, c.first + 1, c.last + 1, c.value);
    expect_triple(triple_of(sales), c.windows, "sales window", c.what);
  }
}

// The editors type from the item's first marked row over the marked rows
// below it; a row of the three left unmarked ends the span (the amount row
// marked below an unmarked price row does not count).
TEST(LinkedTripleCallers, TypedIntoTheEditorsRows) {
  for (const TypedTripleCase& c : typed_triple_cases()) {
    const int firstRow = c.first + tripleFirstRowType, lastRow = c.last + tripleFirstRowType;
    for (const bool markBeyond : {false, true}) {
      auto marked = [&](int rowType) {
        return (rowType > firstRow && rowType <= lastRow) || (markBeyond && rowType > lastRow + 1);
      };
      const TripleSpan span = typed_span(firstRow, marked);
      expect_triple(type_over(c.before, span, c.value, AllThreeTyped::zeroOrOne), c.editors, "table editors", c.what);
    }
  }
}

}  // namespace
