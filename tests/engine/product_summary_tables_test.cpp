// The per-product tables before tables 88 and 89 and the two tables: rows
// of the production and cost tables written by the test, cost items with
// arrays set by hand.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cost_fixture.h"
#include "engine/calc_run.h"
#include "engine/tables/product_attribution.h"
#include "engine/tables/table_88.h"
#include "engine/tables/table_89.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"

namespace {

// Two products; the construction half year, then two production half
// years that make 2001: per period two columns, the periods are not years.
// The per-period tables gather the figures only when they are yearly, so
// these tests make the periods the years.
class ProductSummaryTest : public CostTableFixture {
 protected:
  ProductSummaryTest() : CostTableFixture(2, 2) {
    slots[kSlot].tableMarkA = 200;
    slots[kSlot].tableMarkB = 300;
    productSummary.assign(3 * 20, 0.0);
  }
  ~ProductSummaryTest() override { productSummary = {}; }

  std::int32_t productRows = 1;  // cprod

  void write_sales(int product, std::vector<double> sales) {
    write_test_table(100 + product, valuesPerProductionPeriod, 6, {{345, 3, 'd', sales, {}}}, &testNodes, &rows);
  }
  void write_costs(int table, std::vector<double> cells) {
    std::vector<TestRow> list;
    for (std::int32_t key : {348, 349, 352, 353}) list.push_back({key, 3, 'd', cells, {}});
    write_test_table(table, valuesPerProductionPeriod, 6, list, &testNodes, &rows);
  }
  double figure(int p, int k, int stride) const { return productSummary[static_cast<std::size_t>(p * stride + k)]; }
  static std::vector<double> first(const ReadRow* row, int count) {
    if (row == nullptr) return {};
    return std::vector<double>(row->cells.begin(), row->cells.begin() + count);
  }
};

TEST_F(ProductSummaryTest, Table88MarginsPerProductAndForAllProducts) {
  productSummary.assign(3 * 17, 0.0);
  // Hand computation: product 1 sells 1000 against 400: margin 600, 60 %,
  // 2.5; product 2 sells nothing against 200: margin -200, 0 % and 0. All
  // products: 1000 against 600, margin 400, 40 %, 1.67.
  write_sales(1, {1000, 0});
  write_sales(2, {0, 0});
  write_costs(300, {0, 400, 0});
  write_costs(301, {0, 200, 0});
  write_product_tables_88(401, 0, 1, &nodes, &rows, kSlot);
  write_product_tables_88(403, 0, 2, &nodes, &rows, kSlot);
  const ReadTable p1 = read_table(401);
  ASSERT_TRUE(p1.found);
  EXPECT_EQ(int{p1.record.rowCount}, 17);
  EXPECT_EQ(int{p1.record.nodeCount}, 17);
  EXPECT_EQ(int{p1.record.columnGroups[0].numberOffset}, 1);
  EXPECT_EQ(first(p1.top(345), 2), (std::vector<double>{0, 1000}));
  EXPECT_EQ(first(p1.top(478), 2), (std::vector<double>{0, 600}));
  EXPECT_EQ(first(p1.top(374), 2), (std::vector<double>{0, 60}));
  EXPECT_EQ(first(p1.top(479), 2), (std::vector<double>{0, 2.5}));
  EXPECT_EQ(int{p1.top(348)->node.valueRow}, int{read_table(300).top(348)->node.valueRow});
  const ReadTable p2 = read_table(403);
  EXPECT_EQ(first(p2.top(374), 2), (std::vector<double>{0, 0}));
  EXPECT_EQ(first(p2.top(479), 2), (std::vector<double>{0, 0}));

  write_table_88(88, &nodes, &productRows, kSlot);
  const ReadTable t = read_table(88);
  ASSERT_TRUE(t.found);
  EXPECT_EQ(int{t.record.rowWidth}, 3);
  EXPECT_EQ(int{t.record.valueFileType}, valuesPerProduct);
  ASSERT_EQ(t.rows.size(), 17u);
  EXPECT_EQ(t.top(345)->cells, (std::vector<double>{1000, 1000, 0}));
  EXPECT_EQ(t.top(348)->cells, (std::vector<double>{600, 400, 200}));
  EXPECT_EQ(t.top(478)->cells, (std::vector<double>{400, 600, -200}));
  EXPECT_EQ(t.top(374)->cells, (std::vector<double>{40, 60, 0}));
  EXPECT_NEAR(t.top(479)->cells[0], 1000.0 / 600.0, 1e-9);
  EXPECT_EQ(int{t.rows[16].node.key}, 479);
}

TEST_F(ProductSummaryTest, Table88FiguresComeOnlyFromTheYearlyTablesWhenThereAreSome) {
  productSummary.assign(3 * 17, 0.0);
  slots[kSlot].data.horizon().yearlyTables = 1;
  write_sales(1, {1000, 0});
  write_costs(300, {0, 400, 0});
  write_product_tables_88(401, 0, 1, &nodes, &rows, kSlot);
  EXPECT_EQ(figure(0, 16, 17), 0.0);
}

TEST_F(ProductSummaryTest, AReferenceYearPastTheProductionYearsGivesZeroFigures) {
  write_sales(1, {1000, 700});
  write_costs(300, {0, 400, 300});
  for (int index : {2, 60, -1, -32768}) {
    slots[kSlot].data.horizon().referenceYearIndex = static_cast<std::int16_t>(index);
    productSummary.assign(3 * 17, 0.0);
    write_product_tables_88(401, 0, 1, &nodes, &rows, kSlot);
    for (int k = 0; k < 17; ++k) EXPECT_EQ(figure(1, k, 17), 0.0) << index << " " << k;
    productSummary.assign(3 * 20, 0.0);
    write_product_tables_89(500, 0, 1, &nodes, &rows, kSlot);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(figure(1, k, 20), 0.0) << index << " " << k;
  }
  slots[kSlot].data.horizon().referenceYearIndex = 1;
  productSummary.assign(3 * 17, 0.0);
  write_product_tables_88(401, 0, 1, &nodes, &rows, kSlot);
  EXPECT_EQ(figure(1, 16, 17), 700.0);
  EXPECT_EQ(figure(1, 0, 17), 300.0);
}

TEST_F(ProductSummaryTest, TaxItemOfOneProductInThePeriodThatClosesTheYearAndShortSeries) {
  // Two half-year production periods make 2001: the year's amount goes to
  // the second; per year to the year. A series shorter than the years
  // reads 0.
  InputItem* own = project.add_root(5, 22, 1);
  auto flags = std::make_unique<CostCentreData>();
  flags->image.productFlags[0] = 1;
  flags->image.productFlags[1] = 0;
  own->data = std::move(flags);
  InputItem* tax = project.add_root(kindTaxes, 8, 3);
  auto block = std::make_unique<YearPairData>();
  block->image.header.currency = 0;
  block->firstRow = {40};
  block->secondRow = {2};
  block->costCentreItem = own;
  tax->data = std::move(block);
  std::vector<double> row(6, 0.0);
  sum_product_tax_item(row, 1, 0, kSlot);
  EXPECT_EQ(row, (std::vector<double>{0, 42, 0, 0, 0, 0}));
  std::fill(row.begin(), row.end(), 0.0);
  sum_product_tax_item(row, 2, 0, kSlot);
  EXPECT_EQ(row[1], 0.0);
  std::fill(row.begin(), row.end(), 0.0);
  sum_product_tax_item(row, 1, 1, kSlot);
  EXPECT_EQ(row[0], 42.0);
  static_cast<YearPairData*>(tax->data.get())->firstRow.clear();
  static_cast<YearPairData*>(tax->data.get())->secondRow.clear();
  std::fill(row.begin(), row.end(), 0.0);
  sum_product_tax_item(row, 1, 0, kSlot);
  EXPECT_EQ(row[1], 0.0);
}

TEST_F(ProductSummaryTest, ProductTable89RowsAndGroupsFromTheCostBuffers) {
  // Without cost centres: 7 top-level rows; the variable costs of 100 hold
  // 30 of class 40 (buffer 0) and 20 of class 54 (row 393).
  write_sales(1, {500, 0});
  write_test_table(200 + 3 * 3 + 1, valuesPerProductionPeriod, 6, {{353, 3, 'd', {0, 100, 0}, {}}}, &testNodes, &rows);
  write_test_table(200 + 4 * 3 + 1, valuesPerProductionPeriod, 6, {{353, 3, 'd', {0, 150, 0}, {}}}, &testNodes, &rows);
  slots[kSlot].calcBuffers = {};
  write_product_tables_89(500, 0, 1, &nodes, &rows, kSlot);
  const ReadTable t = read_table(500);
  ASSERT_TRUE(t.found);
  EXPECT_EQ(int{t.record.rowCount}, 7);
  EXPECT_EQ(int{t.record.nodeCount}, 15);
  ASSERT_EQ(t.rows.size(), 7u);
  EXPECT_EQ(first(t.top(371), 1), (std::vector<double>{100}));
  EXPECT_EQ(first(t.top(371)->child(372), 1), (std::vector<double>{100}));
  EXPECT_EQ(first(t.top(373), 1), (std::vector<double>{400}));
  EXPECT_EQ(first(t.top(481), 1), (std::vector<double>{250}));
  EXPECT_EQ(figure(1, 13, 20), 250.0);
  EXPECT_EQ(figure(0, 13, 20), 250.0);
  EXPECT_EQ(figure(1, 14, 20), 50.0);
  EXPECT_EQ(figure(0, 14, 20), 0.0);  // a share: not summed
}

TEST_F(ProductSummaryTest, CommonCostsAndAttributionByCostCentre) {
  // One cost centre serves product 1 alone, another both products.
  InputItem* own = project.add_root(5, 22, 1);
  auto ownFlags = std::make_unique<CostCentreData>();
  ownFlags->image.productFlags[0] = 1;
  ownFlags->image.productFlags[1] = 0;
  own->data = std::move(ownFlags);
  InputItem* shared = project.add_root(5, 23, 2);
  auto sharedFlags = std::make_unique<CostCentreData>();
  sharedFlags->image.productFlags[0] = 1;
  sharedFlags->image.productFlags[1] = 1;
  shared->data = std::move(sharedFlags);

  InputItem* tree = add_cost(root, 10, 40);
  InputItem* a = add_general_cost(tree, 11, 41, 10, 0);
  InputItem* b = add_general_cost(tree, 12, 54, 10, 0);
  InputItem* c = add_general_cost(tree, 13, 53, 10, 0);
  a->data->costCentreItem = own;
  b->data->costCentreItem = shared;
  book(a, 2, 0, 0, 7);
  book(b, 2, 0, 0, 5);
  book(c, 2, 0, 0, 3);
  slots[kSlot].data.horizon().referenceYearIndex = 0;

  EXPECT_TRUE(attributed_to_product(a, 1, kSlot));
  EXPECT_FALSE(attributed_to_product(a, 2, kSlot));
  EXPECT_FALSE(attributed_to_product(b, 1, kSlot));
  EXPECT_FALSE(attributed_to_product(c, 1, kSlot));

  // Without cost centres every item is common; class 54 goes to the rest.
  auto sums = sum_common_cost_items(tree, 30, kSlot);
  EXPECT_EQ(sums[0], 0.0);
  EXPECT_EQ(sums[1], 7.0);
  EXPECT_EQ(sums[2], 3.0);
  EXPECT_EQ(sums[3], 5.0);
  // With cost centres the item of product 1 alone is left out; the shared
  // one stays common.
  slots[kSlot].data.image.costCentresEnabled = 1;
  sums = sum_common_cost_items(tree, 1, kSlot);
  EXPECT_EQ(sums[1], 0.0);
  EXPECT_EQ(sums[3], 5.0);

  std::vector<double> row(6, 0.0);
  sum_product_cost_items(row, 1, 0, kSlot);
  EXPECT_EQ(row, (std::vector<double>{7, 0, 0, 0, 0, 0}));
  std::fill(row.begin(), row.end(), 0.0);
  sum_product_cost_items(row, 2, 0, kSlot);
  EXPECT_EQ(row[0], 0.0);
}

TEST_F(ProductSummaryTest, Table89RowsForAllProductsAndAReferenceYearPastTheRows) {
  for (int k : {0, 6, 13}) productSummary[static_cast<std::size_t>(k)] = k == 0 ? 1000 : 400;
  productSummary[20 + 0] = 1000;
  write_table_89(89, &nodes, &productRows, kSlot);
  const ReadTable t = read_table(89);
  ASSERT_TRUE(t.found);
  EXPECT_EQ(int{t.record.rowCount}, 15);
  EXPECT_EQ(int{t.record.nodeCount}, 27);
  ASSERT_EQ(t.rows.size(), 15u);
  EXPECT_EQ(t.top(374)->cells, (std::vector<double>{40, 0, 0}));
  EXPECT_EQ(t.top(484)->node.status, 'r');
  EXPECT_EQ(int{t.top(484)->node.valueRow}, 0);
  EXPECT_EQ(t.top(375)->node.status, 'r');
  EXPECT_EQ(int{t.top(375)->node.rowMark}, 1);
  EXPECT_EQ(t.top(375)->cells[0], 400.0);
  EXPECT_EQ(t.rows.back().cells[0], 40.0);
  EXPECT_EQ(int{t.rows.back().node.nextSibling}, 0);

  slots[kSlot].data.image.costCentresEnabled = 1;
  slots[kSlot].data.horizon().referenceYearIndex = 5;
  write_table_89(90, &nodes, &productRows, kSlot);
  const ReadTable centres = read_table(90);
  EXPECT_EQ(int{centres.record.rowCount}, 18);
  EXPECT_EQ(int{centres.record.nodeCount}, 30);
}

}  // namespace

namespace {

// Table 89's common costs take the groups of the one class map: 392 for
// G1, 393 for G2 but for class 54, 394 for G3, and 485 for class 54 and
// every class of no group (the other side of the cost buffers, which take
// nothing of these).
TEST_F(ProductSummaryTest, CommonCostsOfEachClassGoToTheRowOfItsGroup) {
  struct Case {
    int cls;
    int row;  // 0 .. 3: the children 392, 393, 394 and 485 of row 484
  } cases[] = {{39, 3}, {40, 0}, {44, 1}, {45, 3}, {47, 1}, {48, 0}, {49, 3},
               {50, 3}, {52, 3}, {53, 2}, {54, 3}, {55, 3}, {77, 3}};
  slots[kSlot].data.horizon().referenceYearIndex = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    InputItem* tree = add_cost(root, 10, 40);
    InputItem* item = add_cost(tree, 11, c.cls);
    book(item, 2, 0, 0, 7);
    const auto sums = sum_common_cost_items(tree, 30, kSlot);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(sums[static_cast<std::size_t>(r)], r == c.row ? 7.0 : 0.0) << "row " << r;
  }
}

}  // namespace
