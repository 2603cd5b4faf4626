// The products' production rows, the derived last product and the economic
// user items.
#include <gtest/gtest.h>

#include "engine/items/econ_user_item.h"
#include "engine/items/product_rows.h"
#include "loan_project_fixture.h"
#include "model/data_blocks/sales_data.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/records.h"
#include "model/tree/root_types.h"
#include "support/store_fixture.h"

namespace {

constexpr int kSlot = 1;

// Row 335 of product p's table 100 + p in the per-production-period file
// (three production periods: width 7).
void write_product_table(int p, std::vector<double> production, std::int32_t* nodes, std::int32_t* rows) {
  // Only three of the seven cells are given, one for each production period. The tests look at
  // values in those three and otherwise only at the row's width.
  write_test_table(100 + p, valuesPerProductionPeriod, 7, {{335, 3, 'd', production, {}}}, nodes, rows);
}

// Three products with tables 101 to 103 in the work files. Table numbers and the stored rows count
// products from 1, but data.products counts from 0, so products[2] belongs to table 103.
class ProductRows : public testing::Test {
 protected:
  void SetUp() override {
    // The work files must exist before the first table is written to them.
    create_work_files(kSlot);
    ProjectData& data = slots[kSlot].data;
    data.image.productCount = 3;
    data.products.resize(20);
    write_product_table(1, {10, 20, 30}, &nodes_, &rows_);
    write_product_table(2, {1, 2, 3}, &nodes_, &rows_);
    write_product_table(3, {100, 100, 100}, &nodes_, &rows_);
  }
  // The hook outlives a single test, so it is cleared here; otherwise a later derivation would
  // still call record_recompute.
  void TearDown() override { set_share_tree_recompute(nullptr); }

  // The sales item of product p (0-based) with a programme block of three
  // share entries like `entry`.
  InputItem* add_programme_sales(int p, ShareEntry entry) {
    // The product keeps a plain pointer to this item, while the item itself owns the programme
    // block.
    InputItem* sales = project_.add_root(kindSales, rootSales, 700);
    auto block = std::make_unique<SalesProgrammeData>();
    block->shareEntries.assign(3, entry);
    sales->data = std::move(block);
    slots[kSlot].data.products[static_cast<std::size_t>(p)].salesItem = sales;
    return sales;
  }

  StoreFolder folder_;
  TestProject project_{kSlot};
  std::int32_t nodes_ = 1;
  std::int32_t rows_ = 1;
};

// The base 100 plus the product number gives the table to read. Index 4 stays empty because the
// product count is 3.
TEST_F(ProductRows, StoredPerProduct) {
  store_product_rows(100, kSlot);
  const ProjectSlot& s = slots[kSlot];
  ASSERT_EQ(s.productRows[1].size(), 7u);
  EXPECT_EQ(s.productRows[1][2], 30.0);
  EXPECT_EQ(s.productRows[2][0], 1.0);
  EXPECT_EQ(s.productRows[3][1], 100.0);
  EXPECT_TRUE(s.productRows[4].empty());
}

// Product 4 is counted but has no table 104; its row still gets the full width, so readers can
// index it like the others.
TEST_F(ProductRows, MissingTablesGiveZeroRows) {
  slots[kSlot].data.image.productCount = 4;
  store_product_rows(100, kSlot);
  ASSERT_EQ(slots[kSlot].productRows[4].size(), 7u);
  for (double v : slots[kSlot].productRows[4]) EXPECT_EQ(v, 0.0);
}

// The hook has no context argument, so the callback leaves what it received in these globals for
// the test to check.
InputItem* recomputedItem = nullptr;
double recomputedValue = 0.0;
int record_recompute(InputItem* item, InputItem* parent, double value, int) {
  // The recompute starts at the top of the share tree, where the item is passed as its own parent.
  EXPECT_EQ(item, parent);
  recomputedItem = item;
  recomputedValue = value;
  return 1;
}

TEST_F(ProductRows, DerivedLastProduct) {
  ProjectData& data = slots[kSlot].data;
  data.products[0].image.derivationFactor = 0.5;
  data.products[1].image.derivationFactor = 2.0;
  data.products[2].parameters = std::make_unique<StbEntry>();
  data.products[2].parameters->stockQuantity = 7.0;
  InputItem* sales = add_programme_sales(2, ShareEntry{0.0, 0.0, 100.0});
  // Cleared first, so that a match below can only come from this derivation.
  recomputedItem = nullptr;
  set_share_tree_recompute(record_recompute);

  // The test makes no store_product_rows call before this; the derivation gets by with the tables
  // and the same base number.
  derive_last_product(100, kSlot);
  // hand computation: 10 x 0.5 + 1 x 2 + the opening stock 7 = 14, then
  // 20 x 0.5 + 2 x 2 = 14 and 30 x 0.5 + 3 x 2 = 21; the last product's own
  // table does not count.
  const auto& entries = static_cast<SalesProgrammeData&>(*sales->data).shareEntries;
  // The opening stock enters the first period only, which is why the first two periods both come
  // to 14.
  EXPECT_NEAR(entries[0].available, 14.0, 1e-12);
  EXPECT_NEAR(entries[1].available, 14.0, 1e-12);
  EXPECT_NEAR(entries[2].available, 21.0, 1e-12);
  EXPECT_EQ(recomputedItem, sales);
  EXPECT_EQ(recomputedValue, 100.0);
}

// With no other product to derive from, the result is the stock alone. The product's own 10, 20,
// 30 are not added, or the first entry would be 15.
TEST_F(ProductRows, SingleProductKeepsOnlyItsStock) {
  ProjectData& data = slots[kSlot].data;
  data.image.productCount = 1;
  data.products[0].parameters = std::make_unique<StbEntry>();
  data.products[0].parameters->stockQuantity = 5.0;
  InputItem* sales = add_programme_sales(0, ShareEntry{9.0, 0.0, 100.0});
  derive_last_product(100, kSlot);
  const auto& entries = static_cast<SalesProgrammeData&>(*sales->data).shareEntries;
  EXPECT_EQ(entries[0].available, 5.0);
  EXPECT_EQ(entries[1].available, 0.0);
  EXPECT_EQ(entries[2].available, 0.0);
}

TEST(EconUserItem, EscalatedValuesPerPeriod) {
  TestProject project(kSlot);
  InputItem* root = project.add_root(kindEconomic, rootEconOtherDirectCosts, 800);
  InputItem* item = project.add_item(root, kindEconomic, 1);
  auto block = std::make_unique<EconUserData>();
  block->image.header.currency = 1;
  block->image.header.currencyColumn = 1;
  block->image.header.escalationRate = 10.0;
  block->values = {10.0, 20.0, 30.0, 40.0};
  item->data = std::move(block);
  project.set_currency_ratio(1, 2.0);
  // With no lead years the first period is not escalated. The third value, for example, is 30 x 2
  // x 1.1 x 1.1 = 72.6.
  slots[kSlot].data.image.escalationLeadYears = 0;
  InputItem* empty = project.add_item(root, kindEconomic, 2);
  empty->data = std::make_unique<EconUserData>();

  ASSERT_NE(compute_econ_user_item(root, kSlot), nullptr);
  // hand computation: factor 2 for the currency; escalation of 10 % a year
  // from the second year on
  const double expected[] = {20.0, 44.0, 72.6, 106.48};
  // Four periods by one, with three cells each, make the 12 values expected of the empty item's
  // array. The amount stands in cells 1 and 2, while cell 0 stays zero.
  const CalcDims dims{4, 1};
  for (int r = 0; r < 4; ++r) {
    EXPECT_NEAR(calc_cell(item, dims, r, 0, 1), expected[r], 1e-9) << "period " << r + 1;
    EXPECT_NEAR(calc_cell(item, dims, r, 0, 2), expected[r], 1e-9);
    EXPECT_EQ(calc_cell(item, dims, r, 0, 0), 0.0);
    // The root sums its items; the empty one adds nothing, so the root equals the filled item.
    EXPECT_NEAR(calc_cell(root, dims, r, 0, 2), expected[r], 1e-9);
  }
  // An item without values keeps its zero array.
  EXPECT_EQ(empty->calcArray.size(), 12u);
  EXPECT_EQ(slots[kSlot].arrayDims[0], 4);
}

}  // namespace
