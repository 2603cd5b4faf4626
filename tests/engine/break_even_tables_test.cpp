// Tables 70 and 71 and their product variants: break-even figures from
// sales and cost rows written into the store by the test.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tables/tables_70_71.h"
#include "loan_project_fixture.h"
#include "model/project_slot.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

// Writes small sales and cost tables into a store, runs the break-even builders on them and
// compares the tables read back with figures worked out by hand. The sources must be in the store
// before a builder runs, as it finds them there by table number. Source and result writes advance
// the same two fixture counters, so the tables of one test follow one another in the store.
constexpr int kSlot = 0;

// A missing row gives an empty vector, so a wrong key fails the comparison instead of
// dereferencing null. count must not exceed the row's cells; nothing here checks it.
std::vector<double> first(const ReadRow* row, int count) {
  if (row == nullptr) return {};
  return std::vector<double>(row->cells.begin(), row->cells.begin() + count);
}

// The n-th top-level row with the key (from 0).
const ReadRow* nth(const ReadTable& t, std::int32_t key, int n) {
  for (const ReadRow& r : t.rows) {
    // n counts down on key matches only, because && skips n-- for other rows. With n = 1 the first
    // match compares 1 and leaves 0, and the second is returned.
    if (r.node.key == key && n-- == 0) return &r;
  }
  return nullptr;
}

// One construction and three production years: per production period three
// columns, rows of seven cells; cost rows keep period j in cell j.
class BreakEvenTest : public testing::Test {
 protected:
  void SetUp() override { create_work_files(kSlot); }

  // Sales and quantities keep period j in cell j - 1, one cell earlier than the cost rows: a 1000
  // in cell 0 here meets the 600 that write_costs puts in cell 1.
  void write_sales(int table, std::vector<double> sales, std::vector<double> quantity = {}) {
    std::vector<TestRow> rows{TestRow{345, 3, 'd', sales, {}}};
    if (!quantity.empty()) rows.push_back(TestRow{337, 3, 'd', quantity, {}});
    write_test_table(table, valuesPerProductionPeriod, 7, rows, &nodes_, &production_);
  }
  void write_costs(int table, std::vector<double> total, std::vector<double> charges = {}) {
    std::vector<TestRow> rows{TestRow{353, 3, 'd', total, {}}};
    if (!charges.empty()) rows.push_back(TestRow{351, 3, 'd', charges, {TestRow{308, 3, 'd', charges, {}}}});
    write_test_table(table, valuesPerProductionPeriod, 7, rows, &nodes_, &production_);
  }

  StoreFolder folder_;
  TestProject project_{kSlot};
  // Next free node number; the builder's root takes the value held before the call.
  std::int32_t nodes_ = 1;
  // Next free row of values, starting at 1 since a valueRow of 0 means a row without values.
  std::int32_t production_ = 1;
};

TEST_F(BreakEvenTest, Table70WithAndWithoutTheFinancialCosts) {
  // Hand computation: C = 400, C % S = 40; F - K = 200; S x F / C = 750
  // (75 %), C / F = 1.33; S x (F - K) / C = 500 (50 %), C / (F - K) = 2.
  // The second period has no margin (C = 0): its break-even figures are 0.
  write_sales(101, {1000, 500, 0});
  write_costs(26, {0, 600, 500, 0});
  // The charges of 100 are part of the 300: F = 300 and K = 100.
  write_costs(27, {0, 300, 300, 0}, {0, 100, 100, 0});
  const std::int32_t root = nodes_;
  write_tables_70_71(70, &nodes_, &production_, 0, kSlot);
  const ReadTable t = read_table(70);
  ASSERT_TRUE(t.found);
  EXPECT_EQ(int{t.record.rowCount}, 15);
  EXPECT_EQ(int{t.record.nodeCount}, 15);
  EXPECT_EQ(int{t.record.rootNode}, root);
  EXPECT_EQ(int{t.record.columnCount}, 3);
  EXPECT_EQ(int{t.record.valueFileType}, valuesPerProductionPeriod);
  ASSERT_EQ(t.rows.size(), 15u);
  EXPECT_EQ(first(t.top(345), 2), (std::vector<double>{1000, 500}));
  EXPECT_EQ(first(t.top(461), 2), (std::vector<double>{600, 500}));
  EXPECT_EQ(first(t.top(373), 2), (std::vector<double>{400, 0}));
  EXPECT_EQ(first(t.top(535), 2), (std::vector<double>{40, 0}));
  // Keys 462 to 465 occur twice. For 463 to 465, occurrence 0 counts the charges (750, 75, 1.33)
  // and occurrence 1 leaves them out (500, 50, 2).
  EXPECT_EQ(first(nth(t, 462, 0), 1), (std::vector<double>{200}));
  EXPECT_EQ(first(t.top(351), 1), (std::vector<double>{100}));
  EXPECT_EQ(first(nth(t, 463, 0), 2), (std::vector<double>{750, 0}));
  EXPECT_EQ(first(nth(t, 464, 0), 2), (std::vector<double>{75, 0}));
  EXPECT_NEAR(nth(t, 465, 0)->cells[0], 1.3333333, 1e-6);
  EXPECT_EQ(nth(t, 465, 0)->cells[1], 0.0);
  EXPECT_EQ(first(nth(t, 462, 1), 1), (std::vector<double>{200}));
  EXPECT_EQ(first(nth(t, 463, 1), 1), (std::vector<double>{500}));
  EXPECT_EQ(first(nth(t, 464, 1), 1), (std::vector<double>{50}));
  EXPECT_EQ(first(nth(t, 465, 1), 1), (std::vector<double>{2}));
  EXPECT_EQ(t.top(460)->node.status, 'h');
  EXPECT_EQ(int{t.rows.back().node.nextSibling}, 0);
  EXPECT_EQ(int{t.rows.back().node.blockEnd}, 1);
}

TEST_F(BreakEvenTest, SalesRowIsSharedWithItsSourceAndMissingSourcesGiveZeros) {
  write_sales(101, {1000, 0, 0});
  write_tables_70_71(70, &nodes_, &production_, 0, kSlot);
  const ReadTable source = read_table(101);
  const ReadTable t = read_table(70);
  EXPECT_EQ(int{t.top(345)->node.valueRow}, int{source.top(345)->node.valueRow});
  EXPECT_EQ(t.top(345)->node.status, 'd');
  EXPECT_EQ(t.top(461)->node.status, 'z');
  // No cost table was written, so the costs count as 0: the margin is 1000 - 0 and the break-even
  // sales are 1000 x 0 / 1000 = 0.
  EXPECT_EQ(first(t.top(373), 1), (std::vector<double>{1000}));
  EXPECT_EQ(first(nth(t, 463, 0), 1), (std::vector<double>{0}));
}

TEST_F(BreakEvenTest, SeveralProductsReadTheAllProductsTableAndNoSalesTableLeavesARowWithoutValues) {
  slots[kSlot].data.image.productCount = 2;
  write_sales(101, {5, 5, 5});
  // With two products table 33 is the source; the 5s in table 101 would show up if the wrong table
  // were read.
  write_sales(33, {700, 0, 0});
  write_tables_70_71(70, &nodes_, &production_, 0, kSlot);
  EXPECT_EQ(first(read_table(70).top(373), 1), (std::vector<double>{700}));
  slots[kSlot].data.image.productCount = 1;
  write_tables_70_71(71, &nodes_, &production_, 1, kSlot);
  const ReadTable yearly = read_table(71);
  EXPECT_EQ(yearly.top(345)->node.status, 'z');
  EXPECT_EQ(int{yearly.top(345)->node.valueRow}, 0);
  EXPECT_EQ(int{yearly.record.valueFileType}, valuesPerProductionYear);
}

TEST_F(BreakEvenTest, ProductTableWithUnitFigures) {
  // Hand computation: P = 1000 / 20 = 50; E = 300 x 1000 / 400 = 750, that
  // is 15 units; T = 900, unit cost 45, T % S = 90.
  slots[kSlot].data.image.productCount = 2;
  // The cost tables are numbered from this mark: 200 + 3 x 2 + 1 = 207 holds the 600 and 200 + 4 x
  // 2 + 1 = 209 the 300.
  slots[kSlot].tableMarkB = 200;
  write_sales(102, {1000, 0, 0}, {20, 0, 0});
  write_costs(200 + 3 * 2 + 1, {0, 600, 0, 0});
  write_costs(200 + 4 * 2 + 1, {0, 300, 0, 0});
  write_product_tables_70_71(300, &nodes_, &production_, 0, 2, kSlot);
  const ReadTable t = read_table(300);
  ASSERT_TRUE(t.found);
  EXPECT_EQ(int{t.record.rowCount}, 14);
  EXPECT_EQ(int{t.record.nodeCount}, 14);
  ASSERT_EQ(t.rows.size(), 14u);
  EXPECT_EQ(first(t.top(467), 1), (std::vector<double>{20}));
  EXPECT_EQ(first(t.top(536), 1), (std::vector<double>{50}));
  EXPECT_EQ(first(t.top(468), 1), (std::vector<double>{15}));
  EXPECT_EQ(first(nth(t, 463, 0), 1), (std::vector<double>{750}));
  EXPECT_EQ(first(nth(t, 464, 0), 1), (std::vector<double>{75}));
  EXPECT_EQ(first(t.top(469), 1), (std::vector<double>{45}));
  // Unlike in table 70, the second row with key 463 is the total cost: 600 + 300 = 900.
  EXPECT_EQ(first(nth(t, 463, 1), 1), (std::vector<double>{900}));
  EXPECT_EQ(first(nth(t, 464, 1), 1), (std::vector<double>{90}));
  EXPECT_EQ(first(t.top(373), 1), (std::vector<double>{400}));
  EXPECT_EQ(first(t.top(535), 1), (std::vector<double>{40}));
  EXPECT_NEAR(t.top(465)->cells[0], 4.0 / 3.0, 1e-9);
  // No quantity sold: no price, no break-even quantity, no unit cost.
  EXPECT_EQ(first(t.top(536), 2), (std::vector<double>{50, 0}));
}

}  // namespace
