// The share tree of a derived last product: quantities pushed down by
// shares, unsold quantities carried on, and the marks by the share sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/items/product_rows.h"
#include "engine/items/share_tree.h"
#include "loan_project_fixture.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/records.h"
#include "model/tree/root_types.h"
#include "support/store_fixture.h"

namespace {

constexpr int kSlot = 1;
constexpr int kPeriods = 3;

SalesProgrammeData& programme(InputItem* item) { return static_cast<SalesProgrammeData&>(*item->data); }
// Read by value: the block's image is packed.
double total_share(InputItem* item) { return programme(item).image.value; }

class ShareTree : public testing::Test {
 protected:
  void SetUp() override {
    branch_ = project_.add_root(kindSales, rootSales, 700);
    root_ = add(branch_, 100.0);
  }
  void TearDown() override {
    set_share_tree_recompute(nullptr);
    set_share_mark_hook(nullptr);
  }

  // An item of the tree below `parent` with a programme block: `share` % of
  // its parent, every period on sale in full at a unit price of 2.
  InputItem* add(InputItem* parent, double share) {
    InputItem* item = project_.add_item(parent, kindSales, 701);
    auto block = std::make_unique<SalesProgrammeData>();
    block->image.share = share;
    block->image.value = 100.0;
    block->shareEntries.assign(kPeriods, ShareEntry{0.0, 0.0, 100.0});
    block->entries.assign(kPeriods, SalesEntry{0.0, 2.0, 0.0, 0.0, 0.0, 0.0});
    item->data = std::move(block);
    item->dataState = itemNew;
    return item;
  }
  void set_root_derived(std::vector<double> quantities) {
    for (std::size_t i = 0; i < quantities.size(); ++i) programme(root_).shareEntries[i].available = quantities[i];
  }
  int recompute() { return recompute_share_tree(root_, root_, 100.0, kSlot); }

  StoreFolder folder_;
  TestProject project_{kSlot};
  InputItem* branch_ = nullptr;
  InputItem* root_ = nullptr;
};

TEST_F(ShareTree, SharesSplitTheParentsQuantity) {
  InputItem* a = add(root_, 60.0);
  InputItem* b = add(root_, 40.0);
  set_root_derived({1000.0, 500.0, 0.0});
  EXPECT_EQ(recompute(), 1);
  EXPECT_EQ(programme(a).shareEntries[0].available, 600.0);
  EXPECT_EQ(programme(b).shareEntries[0].available, 400.0);
  EXPECT_EQ(programme(a).entries[1].quantity, 300.0);
  EXPECT_EQ(programme(a).entries[1].amount, 600.0);
  EXPECT_EQ(total_share(a), 60.0);
  EXPECT_EQ(total_share(b), 40.0);
  EXPECT_EQ(root_->dataState, itemComplete);
  EXPECT_EQ(a->dataState, itemComplete);
  EXPECT_EQ(branch_->dataState, itemComplete);  // branch roots are never marked
}

// Sums of doubles in sibling order, compared as the input line's four
// decimals show them: 68.1 + 17.8 + 14.1 is 99.99999999999999 as a double
// and reads 100; a total off by a unit of the fourth decimal does not.
TEST_F(ShareTree, ShareSumsAreComparedAtFourDecimals) {
  struct Case {
    std::vector<double> shares;
    int ok;
  };
  const Case cases[] = {{{68.1, 17.8, 14.1}, 1}, {{33.3, 33.3, 33.4}, 1}, {{50.0, 30.0}, 0},
                        {{99.9999, 0.0}, 0},       {{60.0, 40.0001}, 0}};
  for (const Case& c : cases) {
    root_->firstChild = nullptr;
    std::vector<InputItem*> items;
    for (double s : c.shares) items.push_back(add(root_, s));
    set_root_derived({100.0, 100.0, 100.0});
    EXPECT_EQ(recompute(), c.ok) << c.shares[0];
    EXPECT_EQ(root_->dataState, c.ok ? itemComplete : itemInError) << c.shares[0];
    for (InputItem* item : items) EXPECT_EQ(item->dataState, itemComplete);
  }
}

TEST_F(ShareTree, GroupBelowHundredPassesOnItsShare) {
  InputItem* a = add(root_, 50.0);
  InputItem* b = add(root_, 30.0);
  set_root_derived({1000.0, 0.0, 0.0});
  EXPECT_EQ(recompute(), 0);
  EXPECT_EQ(programme(a).entries[0].quantity + programme(b).entries[0].quantity, 800.0);
}

TEST_F(ShareTree, UnsoldQuantityCarriesOn) {
  set_root_derived({100.0, 100.0, 100.0});
  programme(root_).shareEntries[0].share = 50.0;
  recompute();
  const SalesProgrammeData& p = programme(root_);
  EXPECT_EQ(p.entries[0].quantity, 50.0);
  EXPECT_EQ(p.entries[1].quantity, 150.0);
  EXPECT_EQ(p.entries[2].quantity, 100.0);
  EXPECT_EQ(p.shareEntries[1].carried, 150.0);
  EXPECT_EQ(p.shareEntries[1].available, 100.0);
}

TEST_F(ShareTree, ErrorDeepDownMarksEveryAncestor) {
  InputItem* a = add(root_, 60.0);
  add(root_, 40.0);
  add(a, 70.0);
  add(a, 20.0);
  EXPECT_EQ(recompute(), 0);
  EXPECT_EQ(a->dataState, itemInError);
  EXPECT_EQ(root_->dataState, itemInError);
}

// An item without a programme block passes nothing on, yet its sub-items
// are still recomputed and marked, so no stale quantities stay behind.
TEST_F(ShareTree, ItemWithoutBlockKeepsItsSubtreeWalked) {
  InputItem* a = add(root_, 60.0);
  add(root_, 40.0);
  InputItem* child = add(a, 100.0);
  programme(child).entries[0].quantity = 77.0;
  child->dataState = itemInError;
  a->data.reset();
  set_root_derived({1000.0, 0.0, 0.0});
  EXPECT_EQ(recompute(), 0);
  EXPECT_EQ(programme(child).entries[0].quantity, 0.0);
  EXPECT_EQ(child->dataState, itemComplete);
  EXPECT_EQ(a->dataState, itemInError);
  EXPECT_EQ(root_->dataState, itemInError);
}

TEST_F(ShareTree, NullFirstItemChangesNothing) {
  root_->dataState = itemNew;
  EXPECT_EQ(recompute_share_tree(nullptr, root_, 100.0, kSlot), 1);
  EXPECT_EQ(root_->dataState, itemNew);
}

TEST_F(ShareTree, NoProductionPeriodsOnlyShares) {
  slots[kSlot].data.image.horizon.productionPeriods = 0;
  InputItem* a = add(root_, 25.0);
  add(root_, 75.0);
  set_root_derived({1000.0, 0.0, 0.0});
  EXPECT_EQ(recompute_share_tree(a, root_, 80.0, kSlot), 1);
  EXPECT_EQ(total_share(a), 20.0);
  EXPECT_EQ(programme(a).entries[0].quantity, 0.0);
}

std::vector<InputItem*> marked;
void record_mark(InputItem* item, int) { marked.push_back(item); }

TEST_F(ShareTree, MarkHookSeesEveryMarkedItemRootLast) {
  InputItem* a = add(root_, 100.0);
  marked.clear();
  set_share_mark_hook(record_mark);
  recompute();
  ASSERT_FALSE(marked.empty());
  EXPECT_EQ(marked.back(), root_);
  EXPECT_NE(std::find(marked.begin(), marked.end(), a), marked.end());
}

// The calculation's path: product 1 produces 130, 250, 240 with a
// derivation factor of 0.5; the derived product sells all of it, split
// 60/40 between two sub-items.
TEST_F(ShareTree, DerivedFromTheOtherProductsProduction) {
  create_work_files(kSlot);
  ProjectData& data = slots[kSlot].data;
  data.image.productCount = 2;
  data.products.resize(20);
  data.products[0].image.derivationFactor = 0.5;
  data.products[1].salesItem = root_;
  std::int32_t nodes = 1;
  std::int32_t rows = 1;
  write_test_table(101, valuesPerProductionPeriod, kPeriods + 4,
                   {{productionQuantityRow, 3, 'd', {130.0, 250.0, 240.0}, {}}}, &nodes, &rows);
  InputItem* a = add(root_, 60.0);
  InputItem* b = add(root_, 40.0);
  set_share_tree_recompute(recompute_share_tree);
  derive_last_product(100, kSlot);
  const double rootSold[] = {65.0, 125.0, 120.0};
  const double aSold[] = {39.0, 75.0, 72.0};
  const double bSold[] = {26.0, 50.0, 48.0};
  for (int t = 0; t < kPeriods; ++t) {
    EXPECT_DOUBLE_EQ(programme(root_).entries[t].quantity, rootSold[t]) << t;
    EXPECT_DOUBLE_EQ(programme(a).entries[t].quantity, aSold[t]) << t;
    EXPECT_DOUBLE_EQ(programme(b).entries[t].quantity, bSold[t]) << t;
  }
}

}  // namespace
