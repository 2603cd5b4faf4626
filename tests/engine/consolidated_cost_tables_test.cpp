// Consolidated and allocated cost tables of two products.
#include "engine/tables/consolidated_cost_tables.h"

#include <gtest/gtest.h>

#include "cost_fixture.h"
#include "model/data_blocks/tax_data.h"

namespace {

// Builds a cost tree with a common branch and one branch for each of two products, then checks the
// tables derived from it. Data passes through in stages: costs are booked, write_blocks writes
// five blocks of three tables from 107 on, and the consolidated tables (23 to 27) or allocated
// tables (122 to 131) are made from those blocks. The blocks therefore have to be written after
// the last booking and before any derived table. All writers advance the same nodes and rows
// counters.
class TwoProductCosts : public CostTableFixture {
 protected:
  TwoProductCosts() : CostTableFixture(2) {
    ProjectSlot& s = slots[kSlot];
    s.tableMarkA = 107;
    // The first number after the blocks: 107 + 5 * 3 = 122.
    s.tableMarkB = 122;
    common = add_cost(root, 10);
    first = add_cost(root, 20);
    second = add_cost(root, 30);
    s.data.products[0].costBranch = first;
    s.data.products[1].costBranch = second;
    production(1, {600, 600}, {1200});
    production(2, {300, 300}, {600});
  }
  // Block j starts at 107 + 3 * j with the common costs, followed by one table per product; block
  // 3, for example, is 116, 117 and 118.
  void write_block(int j, int column, int a, int b) {
    const int t = 107 + 3 * j;
    write_cost_table(t, 0, column, allProductsTable, &nodes, &rows, a, b, kSlot);
    for (int p = 1; p <= 2; ++p) write_cost_table(t + p, 0, column, p, &nodes, &rows, a, b, kSlot);
  }
  void write_blocks() {
    write_block(0, columnTotal, 0, 0);
    write_block(1, columnLocal, 0, 0);
    write_block(2, columnForeign, 0, 0);
    write_block(3, columnTotal, 1, 0);
    write_block(4, columnTotal, 0, 1);
  }

  InputItem* common = nullptr;
  InputItem* first = nullptr;
  InputItem* second = nullptr;
};

TEST_F(TwoProductCosts, ConsolidationWeighsSharesByTotals) {
  book(add_cost(common, 11, 40), 2, columnLocal, 0, 600);
  book(add_cost(common, 12, 41), 2, columnForeign, 0, 400);
  add_tail(common);
  book(add_cost(first, 21, 40), 2, columnLocal, 0, 500);
  // Left without a booking on purpose of shape: item rows are summed by position, so each tree
  // needs its items in the same places.
  add_cost(first, 22, 41);
  add_tail(first);
  add_cost(second, 31, 40);
  book(add_cost(second, 32, 41), 2, columnForeign, 0, 500);
  add_tail(second);
  write_blocks();
  for (int k = 0; k < 5; ++k) write_consolidated_cost_table(107 + 3 * k, &nodes, &rows, 23 + k, kSlot);

  EXPECT_DOUBLE_EQ(cell(107, costRowForeignShare, 1), 40.0);
  EXPECT_DOUBLE_EQ(cell(23, costRowTotal, 1), 2000.0);
  // Foreign costs are 400 + 500 of 2000, or 45 %. Averaging the three tables' own shares (40, 0
  // and 100 %) would give about 46.7 instead.
  EXPECT_DOUBLE_EQ(cell(23, costRowForeignShare, 1), 45.0);
  EXPECT_DOUBLE_EQ(cell(25, costRowTotal, 1), 900.0);
  // The foreign table's total measured against the full one: 900 of 2000.
  EXPECT_DOUBLE_EQ(cell(25, costRowTableShare, 1), 45.0);
  EXPECT_DOUBLE_EQ(cell(24, costRowTotal, 1), 1100.0);
  EXPECT_DOUBLE_EQ(cell(27, costRowTotal, 1), 2000.0);
  const ReadTable a = read_table(107);
  const ReadTable t = read_table(23);
  EXPECT_EQ(t.rows.size(), a.rows.size() + 1);
  EXPECT_EQ(+t.record.rowCount, static_cast<int>(t.rows.size()));
  // Item rows sum by position: the first item of each tree.
  EXPECT_EQ(+t.rows[0].node.key, 11);
  EXPECT_DOUBLE_EQ(t.rows[0].cells[1], 1100.0);
}

// Every cost tree ends with an item of the same name (the royalties of the
// template): the project table shows it twice under that key, first the
// products' sum, then the common costs' own, and its total counts both.
TEST_F(TwoProductCosts, TheLastItemShowsTheProductsSumThenTheCommonItemUnderOneKey) {
  // Gives a tree a financial group whose only item has key 91, the same key in all three trees.
  const auto last_item = [&](InputItem* tree, double amount) {
    add_cost(tree, 90, costClassFinancial);
    book(add_cost(tree, 91, 52), 2, columnLocal, 0, amount);
  };
  last_item(common, 30);
  last_item(first, 200);
  last_item(second, 100);
  write_blocks();
  write_consolidated_cost_table(107, &nodes, &rows, 23, kSlot);
  const ReadTable t = read_table(23);
  std::size_t at = 0;
  while (at < t.rows.size() && t.rows[at].node.key != costRowBlock3) ++at;
  // Guards the three rows read below, and also stops the test if the search ran off the end
  // without finding the block.
  ASSERT_LT(at + 3, t.rows.size());
  EXPECT_EQ(+t.rows[at + 1].node.key, 91);
  // The products' sum must not close the block, since the common item's row still follows in it.
  EXPECT_EQ(+t.rows[at + 1].node.blockEnd, 0);
  EXPECT_DOUBLE_EQ(t.rows[at + 1].cells[1], 300.0);
  EXPECT_EQ(+t.rows[at + 2].node.key, 91);
  EXPECT_DOUBLE_EQ(t.rows[at + 2].cells[1], 30.0);
  EXPECT_EQ(+t.rows[at + 3].node.key, costRowTotal);
  EXPECT_DOUBLE_EQ(t.rows[at + 3].cells[1], 330.0);
}

TEST_F(TwoProductCosts, AllocatedRowsAreOwnPlusCommonShare) {
  ProjectData& data = slots[kSlot].data;
  data.image.allocationKeysEnabled = 1;
  data.allocationKeys.assign(50, AllocationKey{});
  // Position 6 matches the allocationKeyNumber set below; product 1 takes 75 % and product 2 takes
  // 25 %.
  data.allocationKeys[6].shares = {75, 25};
  add_general_cost(common, 11, 40, 400, columnLocal);
  add_tail(common);
  book(add_cost(first, 21, 40), 2, columnLocal, 0, 500);
  add_tail(first);
  // The second product has no cost items at all: it still gets its share.
  InputItem* other = project.add_root(kindTaxes, 8, 80);
  auto pair = std::make_unique<YearPairData>();
  pair->image.header.currency = 0;
  pair->image.header.allocationKeyNumber = 6;
  pair->firstRow = {1000};
  other->data = std::move(pair);
  compute_cost_item(root, 0, 0, 0, kSlot);
  // Booked a second time after compute_cost_item, yet the own part is expected to be 500, not
  // 1000: the two bookings must not add up.
  book(first->firstChild, 2, columnLocal, 0, 500);
  write_blocks();
  int t = 122;
  for (int j = 0; j < 5; ++j) {
    // Numbers run on without gaps, two per block: block 0 gives 122 and 123, block 3 gives 128 and
    // 129.
    for (int p = 1; p <= 2; ++p) write_allocated_cost_table(t++, 107 + 3 * j + p, p, &nodes, &rows, kSlot);
  }
  const ReadTable one = read_table(122);
  ASSERT_TRUE(one.found);
  const ReadRow& item = one.rows[1];  // after the capacity row
  ASSERT_EQ(item.children.size(), 2u);
  EXPECT_EQ(+item.children[0].node.key, costRowOwnPart);
  EXPECT_EQ(+item.children[1].node.key, costRowCommonPart);
  EXPECT_DOUBLE_EQ(item.children[0].cells[1], 500.0);
  // 75 % of the common 400.
  EXPECT_DOUBLE_EQ(item.children[1].cells[1], 300.0);
  EXPECT_DOUBLE_EQ(item.cells[1], 800.0);
  // The 1000 from the tax item is split by the same key, 750 to 250.
  EXPECT_DOUBLE_EQ(cell(122, costRowDepreciation, 2), 750.0);
  EXPECT_DOUBLE_EQ(cell(123, costRowDepreciation, 2), 250.0);
  EXPECT_DOUBLE_EQ(cell(128, costRowDepreciation, 2), 0.0);  // variant A
  // With no items of its own, product 2 shows just its 25 % of 400.
  EXPECT_DOUBLE_EQ(cell(123, costRowTotal, 1), 100.0);
  // Allocation neither loses nor doubles anything: 500 own plus 400 common.
  EXPECT_DOUBLE_EQ(cell(122, costRowTotal, 1) + cell(123, costRowTotal, 1), 900.0);
  const ReadTable two = read_table(123);
  EXPECT_EQ(+two.record.rowCount, static_cast<int>(two.rows.size()));
}

}  // namespace
