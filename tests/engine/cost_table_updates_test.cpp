// The second costing pass: rows rewritten in place from the costs that
// follow sales, the base copies and unit costs kept from the first pass.
#include "engine/tables/cost_table_updates.h"

#include <gtest/gtest.h>

#include "cost_fixture.h"
#include "engine/tables/consolidated_cost_tables.h"
#include "model/data_blocks/tax_data.h"

namespace {

// Runs the costing twice, first with costs that follow production and then with costs that follow
// sales, and checks the stored cost tables after each pass. compute_cost_item fills the item
// arrays, its fourth argument switching to sales; the write functions then create the tables, and
// after the second computation the update functions rewrite their rows. With two products, the
// product tables are the source of the consolidated and allocated ones, so they are written and
// updated first.
class CostUpdatesTest : public CostTableFixture {
 protected:
  explicit CostUpdatesTest(int products = 1) : CostTableFixture(products) {}

  // A product cost item: 1200 a year at capacity, all variable.
  InputItem* add_product_cost(InputItem* parent, int nameNumber, int product, int column) {
    // The general item's period entries are 0 here, so the whole cost comes from the product
    // fields set below: a period that makes 600 units at capacity 1200 costs 1200 * 600 / 1200 =
    // 600.
    InputItem* item = add_general_cost(parent, nameNumber, 40, 0, column);
    auto& block = static_cast<CostData&>(*item->data);
    block.image.productNumber = static_cast<std::int8_t>(product);
    block.image.amount = 1200;
    block.image.variablePercent = 100;
    block.image.quantity = 100;
    return item;
  }
  void rows_of(int product, const std::vector<double>& produced, const std::vector<double>& sold) {
    // Row 337 is needed beside 335 because the second pass takes the quantities sold from it.
    write_test_table(100 + product, valuesPerProductionPeriod, static_cast<std::int16_t>(produced.size() + 4),
                     {{335, 3, 'd', produced, {}}, {337, 3, 'd', sold, {}}}, &testNodes, &rows);
  }
  void write_tables() {
    write_cost_table(23, 0, columnTotal, 0, &nodes, &rows, 0, 0, kSlot);
    write_cost_table(25, 0, columnForeign, 0, &nodes, &rows, 0, 0, kSlot);
    write_cost_table(24, 0, columnLocal, 0, &nodes, &rows, 0, 0, kSlot);
    write_cost_table(26, 0, columnTotal, 0, &nodes, &rows, 1, 0, kSlot);
    write_cost_table(27, 0, columnTotal, 0, &nodes, &rows, 0, 1, kSlot);
  }
  void update_tables() {
    // Only the row counter is passed, no node counter: the updates work on the nodes that
    // write_tables made, so it must have run before.
    for (int t = 23; t <= 27; ++t) update_cost_table(t, 0, &rows, kSlot);
  }
};

TEST_F(CostUpdatesTest, CostsFollowSalesOnTheSameNodes) {
  InputItem* branch = add_cost(root, 20);
  slots[kSlot].data.products[0].costBranch = branch;
  add_product_cost(branch, 21, 1, columnLocal);
  add_product_cost(branch, 22, 1, columnForeign);
  add_tail(branch);
  rows_of(1, {600, 600}, {300, 300});
  compute_cost_item(root, 0, 1, 0, kSlot);
  write_tables();
  const ReadTable before = read_table(23);
  // Two items at 600 each for the 600 units produced; 1200 / 600 gives the unit costs of 2.
  EXPECT_DOUBLE_EQ(cell(23, costRowTotal, 1), 1200.0);
  EXPECT_DOUBLE_EQ(cell(23, costRowUnitCosts, 1), 2.0);

  compute_cost_item(root, 0, 1, 1, kSlot);
  update_tables();
  const ReadTable after = read_table(23);
  ASSERT_EQ(after.rows.size(), before.rows.size());
  for (std::size_t i = 0; i < after.rows.size(); ++i) EXPECT_EQ(after.rows[i].number, before.rows[i].number);
  // The unary plus yields a copy, so EXPECT_EQ binds its reference to a temporary and not to the
  // record's field.
  EXPECT_EQ(+after.rows[1].node.key, 21);
  // 300 units sold at capacity 1200 leave 300 for each item. The local table holds item 21 alone
  // and the foreign one item 22 alone, hence the shares of 50 percent below.
  EXPECT_DOUBLE_EQ(after.rows[1].cells[1], 300.0);
  EXPECT_DOUBLE_EQ(cell(23, costRowTotal, 1), 600.0);
  EXPECT_DOUBLE_EQ(cell(24, costRowTotal, 1), 300.0);
  EXPECT_DOUBLE_EQ(cell(25, costRowTableShare, 1), 50.0);
  EXPECT_DOUBLE_EQ(cell(23, costRowForeignShare, 1), 50.0);
  EXPECT_DOUBLE_EQ(cell(23, costRowVariableShare, 1), 100.0);
  EXPECT_DOUBLE_EQ(cell(23, costRowUnitCosts, 1), 2.0);  // first pass
  // The base copy keeps the first pass.
  const std::int32_t keys[1] = {costRowTotal};
  // Sub-key 3 picks the top row of that key, as the fixture's top() does.
  const std::int16_t subKeys[1] = {3};
  RowNode node{};
  std::vector<double> base;
  std::int16_t width = 0;
  ASSERT_EQ(fetch_base_table_row(23, keys, subKeys, 0, &node, &base, &width), 1);
  EXPECT_DOUBLE_EQ(base[1], 1200.0);
}

class TwoProductUpdates : public CostUpdatesTest {
 protected:
  TwoProductUpdates() : CostUpdatesTest(2) {}

  // Costs common to both products (400 under key 6 at 75/25), a cost of
  // each product, and product 2 producing and selling 1200 a period.
  void build_two_products(int commonColumn, int secondColumn) {
    ProjectSlot& s = slots[kSlot];
    ProjectData& data = s.data;
    // The marks are the first product table and the first allocated table: five blocks of three
    // (common, product 1, product 2) fill 107 to 121, and five blocks of two follow from 122.
    s.tableMarkA = 107;
    s.tableMarkB = 122;
    data.image.allocationKeysEnabled = 1;
    data.allocationKeys.assign(50, AllocationKey{});
    // Splits the common 400 into 300 for product 1 and 100 for product 2.
    data.allocationKeys[6].shares = {75, 25};
    InputItem* common = add_cost(root, 10);
    add_general_cost(common, 11, 40, 400, commonColumn);
    add_tail(common);
    InputItem* first = add_cost(root, 20);
    add_product_cost(first, 21, 1, columnLocal);
    add_tail(first);
    InputItem* second = add_cost(root, 30);
    add_product_cost(second, 31, 2, secondColumn);
    add_tail(second);
    data.products[0].costBranch = first;
    data.products[1].costBranch = second;
    // Product 1's rows are left to each test, which must write them before the first computation.
    rows_of(2, {1200, 1200}, {1200, 1200});
  }
};

TEST_F(TwoProductUpdates, ConsolidatedAndAllocatedFollow) {
  build_two_products(columnLocal, columnForeign);
  rows_of(1, {600, 600}, {300, 300});

  const int columns[5] = {columnTotal, columnLocal, columnForeign, columnTotal, columnTotal};
  const int flagsA[5] = {0, 0, 0, 1, 0};
  const int flagsB[5] = {0, 0, 0, 0, 1};
  compute_cost_item(root, 0, 1, 0, kSlot);
  for (int j = 0; j < 5; ++j) {
    for (int p = 0; p <= 2; ++p) {
      write_cost_table(107 + 3 * j + p, 0, columns[j], p == 0 ? allProductsTable : p, &nodes, &rows, flagsA[j],
                       flagsB[j], kSlot);
    }
  }
  // Each consolidated table sums its block of three, so the whole block has to be stored by now:
  // 400 + 600 + 1200 = 2200 in table 23.
  for (int k = 0; k < 5; ++k) write_consolidated_cost_table(107 + 3 * k, &nodes, &rows, 23 + k, kSlot);
  // t runs on across both loops, so block j and product p land in table 122 + 2 * j + p - 1.
  int t = 122;
  for (int j = 0; j < 5; ++j) {
    for (int p = 1; p <= 2; ++p) write_allocated_cost_table(t++, 107 + 3 * j + p, p, &nodes, &rows, kSlot);
  }
  compute_cost_item(root, 0, 0, 0, kSlot);
  EXPECT_DOUBLE_EQ(cell(23, costRowTotal, 1), 2200.0);
  // Product 1's own 600 plus its 300 of the common costs.
  EXPECT_DOUBLE_EQ(cell(122, costRowTotal, 1), 900.0);

  compute_cost_item(root, 0, 1, 1, kSlot);
  for (int j = 0; j < 5; ++j) {
    // p starts at 1 because the common costs come from fixed period entries and do not change with
    // sales; their tables keep the 400 that the consolidated update still counts.
    for (int p = 1; p <= 2; ++p) update_cost_table(107 + 3 * j + p, p, &rows, kSlot);
  }
  for (int k = 0; k < 5; ++k) update_consolidated_cost_table(107 + 3 * k, &rows, 23 + k, kSlot);
  t = 122;
  for (int j = 0; j < 5; ++j) {
    for (int p = 1; p <= 2; ++p) update_allocated_cost_table(t++, 107 + 3 * j + p, p, &rows, kSlot);
  }
  EXPECT_DOUBLE_EQ(cell(108, costRowTotal, 1), 300.0);
  // Only product 1 sells less than it makes, so the total falls by 300 to 400 + 300 + 1200.
  EXPECT_DOUBLE_EQ(cell(23, costRowTotal, 1), 1900.0);
  EXPECT_DOUBLE_EQ(cell(25, costRowTotal, 1), 1200.0);
  EXPECT_NEAR(cell(23, costRowForeignShare, 1), 1200.0 / 19.0, 1e-9);
  EXPECT_DOUBLE_EQ(cell(122, costRowTotal, 1), 600.0);
  // Product 2 sells all it makes: 1200 of its own plus 100 of the common costs.
  EXPECT_DOUBLE_EQ(cell(123, costRowTotal, 1), 1300.0);
  EXPECT_DOUBLE_EQ(cell(124, costRowTotal, 1), 600.0);  // local, product 1
  EXPECT_DOUBLE_EQ(cell(124, costRowTableShare, 1), 100.0);
}

}  // namespace

namespace {

// With sales equal to production the second pass changes nothing: also the
// ratio rows of the allocated fixed-cost tables, which count the product's
// share of the foreign depreciation in both passes.
TEST_F(TwoProductUpdates, UnchangedCostsKeepTheAllocatedRatios) {
  // The common 400, all of it fixed, is foreign here, so product 1's allocated fixed-cost table
  // has foreign costs of 300 to form a ratio from.
  build_two_products(columnForeign, columnLocal);
  rows_of(1, {600, 600}, {600, 600});
  InputItem* other = project.add_root(kindTaxes, rootOtherDepreciation, 80);
  auto pair = std::make_unique<YearPairData>();
  pair->image.header.currency = 0;
  // Key 6 gives product 1 75 percent of 200 + 800, the 750 expected in the depreciation row.
  pair->image.header.allocationKeyNumber = 6;
  pair->firstRow = {200};
  pair->secondRow = {800};
  other->data = std::move(pair);

  const int columns[5] = {columnTotal, columnLocal, columnForeign, columnTotal, columnTotal};
  compute_cost_item(root, 0, 1, 0, kSlot);
  for (int j = 0; j < 5; ++j) {
    for (int p = 0; p <= 2; ++p) {
      write_cost_table(107 + 3 * j + p, 0, columns[j], p == 0 ? allProductsTable : p, &nodes, &rows, j == 3 ? 1 : 0,
                       j == 4 ? 1 : 0, kSlot);
    }
  }
  for (int k = 0; k < 5; ++k) write_consolidated_cost_table(107 + 3 * k, &nodes, &rows, 23 + k, kSlot);
  for (int t = 122, j = 0; j < 5; ++j) {
    for (int p = 1; p <= 2; ++p) write_allocated_cost_table(t++, 107 + 3 * j + p, p, &nodes, &rows, kSlot);
  }
  const double fixedShare = cell(130, costRowForeignShare, 2);  // block 4, product 1
  const double total = cell(130, costRowTotal, 2);
  EXPECT_DOUBLE_EQ(cell(130, costRowDepreciation, 2), 750.0);
  // Without this check the comparison after the second pass would also hold if both shares were 0.
  EXPECT_GT(fixedShare, 0.0);

  // This pass follows sales, but product 1 sells the 600 it makes and product 2 its 1200, so every
  // cost comes out as before.
  compute_cost_item(root, 0, 1, 1, kSlot);
  for (int j = 0; j < 5; ++j) {
    for (int p = 1; p <= 2; ++p) update_cost_table(107 + 3 * j + p, p, &rows, kSlot);
  }
  for (int k = 0; k < 5; ++k) update_consolidated_cost_table(107 + 3 * k, &rows, 23 + k, kSlot);
  for (int t = 122, j = 0; j < 5; ++j) {
    for (int p = 1; p <= 2; ++p) update_allocated_cost_table(t++, 107 + 3 * j + p, p, &rows, kSlot);
  }
  EXPECT_DOUBLE_EQ(cell(130, costRowTotal, 2), total);
  EXPECT_DOUBLE_EQ(cell(130, costRowForeignShare, 2), fixedShare);
  EXPECT_DOUBLE_EQ(cell(130, costRowDepreciation, 2), 750.0);
}

}  // namespace
