// The cost tables: rows of the five variants, share and ratio rows,
// capacity use, unit costs and the layout of unusual cost trees.
#include <gtest/gtest.h>

#include "cost_fixture.h"

namespace {

// Builds one small cost tree with a local and a foreign item, writes cost tables from it and reads
// them back through the fixture. The items are booked with a variable and a fixed amount for
// period 2, which comes back in cell 1 of a table. The two calls to book set the expected figures:
// 200 variable and 400 fixed local, 400 variable foreign, together 1000. One node counter runs
// through the tables of a test, while per-period and yearly tables each have a row counter.
class CostTablesTest : public CostTableFixture {
 protected:
  CostTablesTest() {
    tree = add_cost(root, 20);
    slots[kSlot].data.products[0].costBranch = tree;
    local = add_cost(tree, 21, 40);
    foreign = add_cost(tree, 22, 41);
    add_tail(tree);
    book(local, 2, columnLocal, 200, 400);
    book(foreign, 2, columnForeign, 400, 0);
    production(1, {600, 600}, {1200});
  }
  // Tables 23 to 27 in the order the first costing pass writes them.
  void write_all(int yearly = 0) {
    const int base = yearly != 0 ? 28 : 23;
    std::int32_t* counter = yearly != 0 ? &yearRows : &rows;
    // The two flags after the row counter pick the variable part (1, 0) or the fixed part (0, 1),
    // and 0, 0 takes both.
    write_cost_table(base, yearly, columnTotal, 0, &nodes, counter, 0, 0, kSlot);
    write_cost_table(base + 2, yearly, columnForeign, 0, &nodes, counter, 0, 0, kSlot);
    write_cost_table(base + 1, yearly, columnLocal, 0, &nodes, counter, 0, 0, kSlot);
    write_cost_table(base + 3, yearly, columnTotal, 0, &nodes, counter, 1, 0, kSlot);
    write_cost_table(base + 4, yearly, columnTotal, 0, &nodes, counter, 0, 1, kSlot);
  }

  InputItem* tree = nullptr;
  InputItem* local = nullptr;
  InputItem* foreign = nullptr;
};

TEST_F(CostTablesTest, VariantsTotalsAndShares) {
  write_all();
  // By table 23 to 27: everything 200 + 400 + 400, local 200 + 400, foreign 400, variable 200 +
  // 400, fixed 400.
  const double totals[5] = {1000, 600, 400, 600, 400};
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(cell(23 + k, costRowTotal, 1), totals[k]) << 23 + k;
  EXPECT_DOUBLE_EQ(cell(25, costRowTableShare, 1), 40.0);
  EXPECT_DOUBLE_EQ(cell(23, costRowForeignShare, 1), 40.0);
  EXPECT_DOUBLE_EQ(cell(26, costRowTableShare, 1), 60.0);
  EXPECT_DOUBLE_EQ(cell(23, costRowVariableShare, 1), 60.0);
  // The variable share is taken within the table's own total, here 200 of 600, while the table
  // share above compares with the 1000 of table 23.
  EXPECT_NEAR(cell(24, costRowVariableShare, 1), 33.333333, 1e-5);
  EXPECT_DOUBLE_EQ(cell(25, costRowVariableShare, 1), 100.0);
  EXPECT_NEAR(cell(26, costRowForeignShare, 1), 66.666667, 1e-5);
  EXPECT_DOUBLE_EQ(cell(27, costRowForeignShare, 1), 0.0);
  // Items in block 1 show the variant's quantity.
  const ReadTable t = read_table(26);
  ASSERT_TRUE(t.found);
  EXPECT_EQ(static_cast<int>(t.rows.size()), +t.record.rowCount);
  EXPECT_EQ(+t.rows[1].node.key, 21);
  EXPECT_DOUBLE_EQ(t.rows[1].cells[1], 200.0);
  EXPECT_DOUBLE_EQ(cell(26, costRowBlock1, 1), 600.0);
  // Every node keeps its first-pass copy.
  for (const ReadRow& r : t.rows) {
    EXPECT_EQ(+r.node.baseStatus, +r.node.status);
    EXPECT_EQ(+r.node.baseValueRow, +r.node.valueRow);
  }
}

TEST_F(CostTablesTest, CapacityUsePerPeriodAndPerYear) {
  write_all();
  EXPECT_DOUBLE_EQ(cell(23, costRowCapacityUse, 1), 100.0);
  // Costs are booked for period 2 only, so 100 here shows that capacity use does not depend on
  // them.
  EXPECT_DOUBLE_EQ(cell(23, costRowCapacityUse, 2), 100.0);
  slots[kSlot].data.horizon().yearlyTables = 1;
  write_all(1);
  EXPECT_DOUBLE_EQ(cell(28, costRowCapacityUse, 1), 100.0);
  EXPECT_DOUBLE_EQ(cell(28, costRowTotal, 1), 1000.0);
}

TEST(CostUnitCosts, TotalOverProductionAndAverage) {
  std::vector<double> production = {0, 100, 0, 200, 0, 0, 0};
  const std::vector<double> total = {0, 5000, 3000, 8000, 0, 0, 0};
  ASSERT_TRUE(unit_cost_row(total, production, 3));
  EXPECT_DOUBLE_EQ(production[1], 50.0);
  EXPECT_DOUBLE_EQ(production[2], 0.0);
  EXPECT_DOUBLE_EQ(production[3], 40.0);
  // Cell 0 takes the average, (5000 + 3000 + 8000) / 300, so the cost of the period without
  // production still counts.
  EXPECT_NEAR(production[0], 53.333333, 1e-5);
  std::vector<double> none(7, 0.0);
  EXPECT_FALSE(unit_cost_row(total, none, 3));
}

// A tree without the financial-charges item: row 351 has the one child 308,
// every row is reachable and rowCount counts what was written.
TEST_F(CostTablesTest, TreeWithoutFinancialItemStaysLinked) {
  InputItem* bare = add_cost(root, 30);
  slots[kSlot].data.products[0].costBranch = bare;
  InputItem* a = add_cost(bare, 31, 40);
  InputItem* b = add_cost(bare, 32, costClassBlock3);
  book(a, 2, columnLocal, 100, 0);
  book(b, 2, columnLocal, 0, 50);
  write_cost_table(23, 0, columnTotal, 0, &nodes, &rows, 0, 0, kSlot);
  const ReadTable t = read_table(23);
  ASSERT_TRUE(t.found);
  ASSERT_EQ(static_cast<int>(t.rows.size()), +t.record.rowCount);
  EXPECT_EQ(+t.rows.back().node.key, costRowVariableShare);
  EXPECT_EQ(+t.rows.back().node.nextSibling, 0);
  const ReadRow* financial = top(t, costRowFinancialCharges);
  ASSERT_NE(financial, nullptr);
  ASSERT_EQ(financial->children.size(), 1u);
  EXPECT_EQ(+financial->children[0].node.key, costRowLoanCharges);
  EXPECT_EQ(+financial->children[0].node.nextSibling, 0);
  // 100 variable on one item plus 50 fixed on the other.
  EXPECT_DOUBLE_EQ(cell(23, costRowTotal, 1), 150.0);
  EXPECT_EQ(+t.record.nodeCount, nodes - t.record.rootNode);
}

}  // namespace
