// Production and sales per product (tables 101 on) and the totals tables.
#include "engine/tables/product_tables.h"

#include <gtest/gtest.h>

#include "engine/items/sales_item.h"
#include "invest_fixture.h"
#include "model/store/work_files.h"
#include "model/tree/root_types.h"
#include "support/store_fixture.h"

namespace {

constexpr int kSlot = 0;
using Cells = std::vector<double>;

void expect_row(const std::vector<StoredRow>& rows, std::int32_t key, const Cells& expected) {
  const StoredRow* row = find_stored_row(rows, key);
  ASSERT_NE(row, nullptr) << "row " << key;
  ASSERT_EQ(row->cells.size(), expected.size()) << "row " << key;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(row->cells[i], expected[i], 1e-9) << "row " << key << " cell " << i;
  }
}

std::vector<std::int32_t> keys_of(const std::vector<StoredRow>& rows) {
  std::vector<std::int32_t> keys;
  for (const StoredRow& r : rows) keys.push_back(r.key);
  return keys;
}

class ProductTablesTest : public testing::Test {
 protected:
  // One construction year, three production years: rows of 3 + 4 cells.
  ProductTablesTest() : project(kSlot, HorizonShape{1, 2001, 12, 1, 3, 12}) {
    create_work_files(kSlot);
    salesRoot = project.add_root(kindSales, rootSales, 300);
  }
  ~ProductTablesTest() override { close_work_files(); }

  // Sales of 120, 240, 240 at 10 (or the given quantities), 10 % revenue A,
  // 5 % revenue B, a further amount of 7 a period.
  InputItem* add_product(int product, int column, const Cells& quantities = {120, 240, 240}, double percentA = 10) {
    auto block = make_sales(kSlot, product, 30);
    block->image.header.currencyColumn = static_cast<std::int16_t>(column);
    for (std::size_t t = 0; t < quantities.size(); ++t) {
      SalesEntry& e = block->entries[t];
      e.quantity = quantities[t];
      e.unitPrice = 10;
      e.amount = quantities[t] * 10;
      e.revenuePercentA = percentA;
      e.revenuePercentB = 5;
      e.furtherAmount = 7;
    }
    return add_sales(project, salesRoot, product, std::move(block));
  }
  // The per-period tables of every product in the driver's order.
  void write_product_set(int products) {
    compute_sales_item(salesRoot, kSlot);
    int table = 100;
    for (int column : {2, 0, 1}) {
      for (int p = 1; p <= products; ++p) write_product_tables(++table, &nodes, &rows, perPeriod, column, p, kSlot);
    }
  }

  StoreFolder store;
  TestProject project;
  InputItem* salesRoot = nullptr;
  std::int32_t nodes = 1, rows = 1;
};

TEST_F(ProductTablesTest, OneProductInTheTotalColumn) {
  set_products(kSlot, 1, 30);
  add_product(1, 0);
  write_product_set(1);

  TableRecord r{};
  const std::vector<StoredRow> t = read_stored_table(101, &r);
  EXPECT_EQ(+r.titleKey, 333);
  EXPECT_EQ(+r.rowCount, 11);
  EXPECT_EQ(+r.columnCount, 3);
  EXPECT_EQ(+r.rowWidth, 7);
  EXPECT_EQ(+r.valueFileType, 2);
  EXPECT_EQ(+r.nodeCount, 13);  // 11 top-level numbers and the two sub-rows
  EXPECT_EQ(+r.columnGroups[0].lastColumn, 3);
  EXPECT_EQ(+r.columnGroups[0].headingKey, 305);
  EXPECT_EQ(+r.columnGroups[0].columnKind, 5);
  EXPECT_EQ(+r.columnGroups[1].groupMark, 0);
  EXPECT_EQ(keys_of(t), (std::vector<std::int32_t>{334, 335, 336, 337, 338, 339, 340, 341, 342, 343, 344, 345, 300}));
  // Hand computation: stock 30 days of 12-month sales; unit price
  // (1200 + 120) / 120 = 11 = 10 revenue + 1 revenue A per unit.
  expect_row(t, 334, {0, 10, 20, 20, 0, 0, 0});
  expect_row(t, 335, {130, 250, 240, 0, 0, 0, 0});
  expect_row(t, 336, {10, 20, 20, 0, 0, 0, 0});
  expect_row(t, 337, {120, 240, 240, 0, 0, 0, 0});
  expect_row(t, 338, {11, 11, 11, 0, 0, 0, 0});
  EXPECT_EQ(t[5].key, 339);
  EXPECT_EQ(t[5].level, 3);
  EXPECT_EQ(t[5].depth, 1);
  EXPECT_EQ(t[5].cells, (Cells{10, 10, 10, 0, 0, 0, 0}));
  EXPECT_EQ(t[6].cells, (Cells{1, 1, 1, 0, 0, 0, 0}));
  expect_row(t, 341, {1320, 2640, 2640, 0, 0, 0, 0});
  expect_row(t, 342, {120, 240, 240, 0, 0, 0, 0});
  expect_row(t, 343, {1200, 2400, 2400, 0, 0, 0, 0});
  expect_row(t, 344, {67, 127, 127, 0, 0, 0, 0});
  expect_row(t, 345, {1267, 2527, 2527, 0, 0, 0, 0});
  EXPECT_EQ(find_stored_row(t, 345)->style, 4);
  EXPECT_EQ(find_stored_row(t, 300)->status, 'z');

  // Local table: no stock rows, all revenue local (100 %).
  const std::vector<StoredRow> local = read_stored_table(102, &r);
  EXPECT_EQ(+r.rowCount, 8);
  EXPECT_EQ(keys_of(local), (std::vector<std::int32_t>{337, 338, 339, 340, 341, 342, 343, 344, 345, 301}));
  expect_row(local, 301, {100, 100, 100, 0, 0, 0, 0});
  // Foreign table: nothing foreign, so row 300 of table 101 stays empty.
  const std::vector<StoredRow> foreign = read_stored_table(103);
  EXPECT_EQ(find_stored_row(foreign, 301)->status, 'z');
  EXPECT_EQ(find_stored_row(foreign, 337)->status, 'z');
}

TEST_F(ProductTablesTest, ForeignShareFillsRowThreeHundred) {
  set_products(kSlot, 1, 30);
  add_product(1, 1, {120, 240, 240}, 0);
  write_product_set(1);
  const std::vector<StoredRow> total = read_stored_table(101);
  // Without revenue A there are no sub-rows below the unit price.
  EXPECT_EQ(find_stored_row(total, 338)->childCount, 0);
  EXPECT_EQ(find_stored_row(total, 342)->status, 'z');
  expect_row(total, 300, {100, 100, 100, 0, 0, 0, 0});
  expect_row(read_stored_table(103), 301, {100, 100, 100, 0, 0, 0, 0});
}

TEST_F(ProductTablesTest, ProductWithoutSales) {
  set_products(kSlot, 1, 30);
  slots[kSlot].data.products[0].parameters = std::make_unique<StbEntry>();
  *slots[kSlot].data.products[0].parameters = StbEntry{};
  slots[kSlot].data.products[0].parameters->stockQuantity = 5;
  write_product_set(1);
  const std::vector<StoredRow> t = read_stored_table(101);
  // The opening stock is carried through; nothing else.
  expect_row(t, 334, {5, 5, 5, 5, 0, 0, 0});
  expect_row(t, 336, {5, 5, 5, 0, 0, 0, 0});
  EXPECT_EQ(find_stored_row(t, 335)->status, 'z');
  EXPECT_EQ(find_stored_row(t, 345)->status, 'z');
}

TEST_F(ProductTablesTest, TotalsOverThreeProducts) {
  set_products(kSlot, 3, 30);
  add_product(1, 0);
  add_product(2, 1, {10, 20, 30}, 0);
  add_product(3, 0, {0, 0, 0});
  write_product_set(3);
  write_product_total_tables(33, &nodes, &rows, perPeriod, columnTotal, 100, kSlot);
  write_product_total_tables(34, &nodes, &rows, perPeriod, columnLocal, 103, kSlot);
  write_product_total_tables(35, &nodes, &rows, perPeriod, columnForeign, 106, kSlot);

  TableRecord r{};
  const std::vector<StoredRow> t = read_stored_table(33, &r);
  EXPECT_EQ(+r.rowCount, 6);
  EXPECT_EQ(keys_of(t), (std::vector<std::int32_t>{341, 342, 343, 344, 345, 300}));
  // Hand computation: product 1 as above; product 2 sells 10, 20, 30 at 10
  // (revenue 100, 200, 300; B 5, 10, 15; further 7).
  expect_row(t, 341, {1420, 2840, 2940, 0, 0, 0, 0});
  expect_row(t, 342, {120, 240, 240, 0, 0, 0, 0});
  expect_row(t, 343, {1300, 2600, 2700, 0, 0, 0, 0});
  expect_row(t, 344, {67 + 12 + 7, 127 + 17 + 7, 127 + 22 + 7, 0, 0, 0, 0});
  expect_row(t, 345, {1300 + 86, 2600 + 151, 2700 + 156, 0, 0, 0, 0});
  // The foreign share (product 2) in table 33's row 300.
  expect_row(t, 300, {112.0 / 1386 * 100, 217.0 / 2751 * 100, 322.0 / 2856 * 100, 0, 0, 0, 0});
  expect_row(read_stored_table(34), 345, {1267 + 7, 2527 + 7, 2527 + 7, 0, 0, 0, 0});
}

TEST_F(ProductTablesTest, TotalsKeepRevenueWithoutQuantity) {
  // Product 2 books 400 in the foreign column at 10 % revenue A with no
  // quantity: its gross sales are 440 (row 341), of which 40 indirect tax
  // and 400 revenue, in its own table and in the totals; no unit price.
  set_products(kSlot, 2, 30);
  add_sales(project, salesRoot, 1, make_sales(kSlot, 1, 30));  // sells nothing
  auto block = make_sales(kSlot, 2, 30);
  block->image.header.currencyColumn = 1;
  block->entries[0].amount = 400;
  block->entries[0].revenuePercentA = 10;
  add_sales(project, salesRoot, 2, std::move(block));
  write_product_set(2);
  expect_row(read_stored_table(102), 345, {400, 0, 0, 0, 0, 0, 0});
  write_product_total_tables(33, &nodes, &rows, perPeriod, columnTotal, 100, kSlot);
  write_product_total_tables(35, &nodes, &rows, perPeriod, columnForeign, 104, kSlot);
  for (int table : {102, 106, 33, 35}) {
    SCOPED_TRACE(table);
    const std::vector<StoredRow> t = read_stored_table(table);
    expect_row(t, 341, {440, 0, 0, 0, 0, 0, 0});
    expect_row(t, 342, {40, 0, 0, 0, 0, 0, 0});
    expect_row(t, 343, {400, 0, 0, 0, 0, 0, 0});
    expect_row(t, 345, {400, 0, 0, 0, 0, 0, 0});
    if (table > 100) {
      EXPECT_EQ(find_stored_row(t, 338)->status, 'z');
    }
  }
}

// A product whose sales item has two entries in one period, one sold by
// quantity (120 at 10) and one by amount alone (500), both at 10 %
// revenue A: gross sales count both, the unit price the priced one alone.
TEST_F(ProductTablesTest, AnAmountOnlyEntryCountsInGrossSalesButNotInTheUnitPrice) {
  set_products(kSlot, 1, 30);
  InputItem* product = project.add_item(salesRoot, kindSales, 0, 1);
  product->key[0] = 1;
  slots[kSlot].data.products[0].salesItem = product;
  auto priced = make_sales(kSlot, 1, 30);
  auto amountOnly = make_sales(kSlot, 1, 30);
  for (std::size_t t = 0; t < 3; ++t) {
    priced->entries[t] = SalesEntry{};
    priced->entries[t].quantity = 120;
    priced->entries[t].unitPrice = 10;
    priced->entries[t].amount = 1200;
    priced->entries[t].revenuePercentA = 10;
    amountOnly->entries[t] = SalesEntry{};
    amountOnly->entries[t].amount = 500;
    amountOnly->entries[t].revenuePercentA = 10;
  }
  project.add_item(product, kindSales, 0, 1)->data = std::move(priced);
  project.add_item(product, kindSales, 0, 1)->data = std::move(amountOnly);
  write_product_set(1);
  const std::vector<StoredRow> t = read_stored_table(101);
  // Hand computation: (1200 + 120) / 120 = 11 a unit, 10 revenue and 1
  // revenue A; gross 1200 + 120 + 500 + 50 = 1870 = 170 + 1700.
  expect_row(t, 338, {11, 11, 11, 0, 0, 0, 0});
  ASSERT_EQ(t[5].key, 339);
  EXPECT_EQ(t[5].cells, (Cells{10, 10, 10, 0, 0, 0, 0}));
  EXPECT_EQ(t[6].cells, (Cells{1, 1, 1, 0, 0, 0, 0}));
  expect_row(t, 341, {1870, 1870, 1870, 0, 0, 0, 0});
  expect_row(t, 342, {170, 170, 170, 0, 0, 0, 0});
  expect_row(t, 343, {1700, 1700, 1700, 0, 0, 0, 0});
}

TEST_F(ProductTablesTest, YearlyTablesCompareWithTheYearlyTotalTable) {
  set_products(kSlot, 1, 30);
  add_product(1, 1, {120, 240, 240}, 0);
  compute_sales_item(salesRoot, kSlot);
  write_product_tables(101, &nodes, &rows, perPeriod, columnTotal, 1, kSlot);
  std::int32_t yearRows = 1;
  // Per year: tables 104 (total), 105 (local), 106 (foreign) in the driver's order.
  write_product_tables(104, &nodes, &yearRows, perYear, columnTotal, 1, kSlot);
  write_product_tables(105, &nodes, &yearRows, perYear, columnLocal, 1, kSlot);
  write_product_tables(106, &nodes, &yearRows, perYear, columnForeign, 1, kSlot);
  TableRecord r{};
  const std::vector<StoredRow> year = read_stored_table(104, &r);
  EXPECT_EQ(+r.valueFileType, 3);
  EXPECT_EQ(+r.columnGroups[0].columnKind, 6);
  // Yearly periods: the years are the production periods.
  expect_row(year, 345, {1267, 2527, 2527, 0, 0, 0, 0});
  expect_row(year, 336, {10, 20, 20, 0, 0, 0, 0});
  // The foreign share refers to table 104, and fills its row 300.
  expect_row(read_stored_table(106), 301, {100, 100, 100, 0, 0, 0, 0});
  expect_row(read_stored_table(104), 300, {100, 100, 100, 0, 0, 0, 0});
  EXPECT_EQ(find_stored_row(read_stored_table(105), 301)->status, 'z');
}

}  // namespace
