// Allocation keys: the prepared key table, the normalisation of the
// accumulated amounts, the cost-centre share sets and the shares of an item.
#include "engine/items/allocation_keys.h"

#include <gtest/gtest.h>

#include "invest_fixture.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/records.h"
#include "model/store/work_files.h"
#include "model/tree/root_types.h"
#include "support/store_fixture.h"

namespace {

constexpr int kSlot = 3;

class AllocationKeysTest : public testing::Test {
 protected:
  // Two production periods, two products unless a test says otherwise.
  AllocationKeysTest() : project(kSlot, HorizonShape{1, 2001, 12, 1, 2, 12}) { use_products(2); }
  void use_products(int count) {
    set_products(kSlot, count, 0);
    ProjectData& data = slots[kSlot].data;
    data.image.allocationKeysEnabled = 1;
    data.allocationKeys.clear();
    prepare_allocation_keys(kSlot);
  }
  double share(int key, int product, int period) const {
    const double* cell = allocation_share_cell(key, product, period, kSlot);
    return cell != nullptr ? *cell : -1.0;
  }

  TestProject project;
};

TEST_F(AllocationKeysTest, PrepareMakesKeysAndEqualSplit) {
  const ProjectData& data = slots[kSlot].data;
  ASSERT_EQ(data.allocationKeys.size(), 50u);
  EXPECT_EQ(data.image.allocationKeyCount, 6);
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(data.allocationKeys[static_cast<std::size_t>(k)].shares, std::vector<double>(4, 0.0));
  EXPECT_DOUBLE_EQ(share(5, 1, 0), 50.0);
  EXPECT_DOUBLE_EQ(share(5, 2, 7), 50.0);  // the period does not count for key 5
  // Key 5 with three products: 33.333... each.
  use_products(3);
  for (int p = 1; p <= 3; ++p) EXPECT_DOUBLE_EQ(share(5, p, 0), 100.0 / 3.0);
}

TEST_F(AllocationKeysTest, AmountsBecomePercentagesPerPeriod) {
  StoreFolder store;
  create_work_files(kSlot);  // no product tables: key 4 falls back to equal shares
  // Key 0: period 0 amounts 30 and 10; period 1 sums to zero. Key 1 negative
  // amounts are not clipped.
  *allocation_share_cell(0, 1, 0, kSlot) = 30;
  *allocation_share_cell(0, 2, 0, kSlot) = 10;
  *allocation_share_cell(1, 1, 0, kSlot) = -20;
  *allocation_share_cell(1, 2, 0, kSlot) = 60;
  compute_allocation_keys(kSlot);
  close_work_files();
  EXPECT_DOUBLE_EQ(share(0, 1, 0), 75.0);  // hand computation: 30 / 40
  EXPECT_DOUBLE_EQ(share(0, 2, 0), 25.0);
  EXPECT_DOUBLE_EQ(share(0, 1, 1), 50.0);  // zero sum: equal shares
  EXPECT_DOUBLE_EQ(share(0, 2, 1), 50.0);
  EXPECT_DOUBLE_EQ(share(1, 1, 0), -50.0);  // -20 / 40
  EXPECT_DOUBLE_EQ(share(1, 2, 0), 150.0);
  EXPECT_DOUBLE_EQ(share(4, 1, 0), 50.0);
  EXPECT_DOUBLE_EQ(share(4, 2, 1), 50.0);
}

TEST_F(AllocationKeysTest, RevenueKeyFromTheProductTables) {
  StoreFolder store;
  create_work_files(kSlot);
  std::int32_t nodes = 1;
  std::int32_t rows = 1;
  // Row 345 of tables 101 and 102: revenue 300 and 100 in period 0, none in period 1.
  write_test_table(101, 2, 6, {TestRow{345, 3, 'd', {300, 0}, {}}}, &nodes, &rows);
  write_test_table(102, 2, 6, {TestRow{345, 3, 'd', {100, 0}, {}}}, &nodes, &rows);
  compute_allocation_keys(kSlot);
  close_work_files();
  EXPECT_DOUBLE_EQ(share(4, 1, 0), 75.0);
  EXPECT_DOUBLE_EQ(share(4, 2, 0), 25.0);
  EXPECT_DOUBLE_EQ(share(4, 1, 1), 50.0);
}

TEST_F(AllocationKeysTest, CostCentreShareSets) {
  ProjectData& data = slots[kSlot].data;
  use_products(3);
  InputItem* centres = project.add_root(kindCostCentres, rootCostCentreFirst, 400);
  auto block = std::make_unique<CostCentreData>();
  for (auto& flag : block->image.productFlags) flag = 0;
  block->image.productFlags[0] = 1;  // serves products 1 and 3
  block->image.productFlags[2] = 1;
  block->shareSets.assign(6, std::vector<double>(6, 0.0));  // 2 periods x 3 products
  block->shareSets[5] = {0, 0, 0};
  block->shareSets[0] = {30, 0, 0, 0, 10, 0};  // product-major: p1 (30, 0), p2 (0, 0), p3 (10, 0)
  centres->data = std::move(block);
  data.image.costCentresEnabled = 1;
  const std::vector<std::vector<double>> revenue = {{200, 0}, {500, 0}, {600, 0}};
  normalise_allocation_tree(centres, revenue, 2, kSlot);
  auto& sets = static_cast<CostCentreData&>(*centres->data).shareSets;
  EXPECT_EQ(sets[5], (std::vector<double>{50, 0, 50}));
  // Set 0: 75 / 25 in period 0; period 1 sums to 0: the served products share.
  EXPECT_EQ(sets[0], (std::vector<double>{75, 50, 0, 0, 25, 50}));
  // Set 4 from the revenue of the served products only: 200 / 800, 600 / 800.
  EXPECT_EQ(sets[4], (std::vector<double>{25, 50, 0, 0, 75, 50}));
  // The shares of an item of that cost centre under key 0, product 3.
  InputItem* inv = project.add_root(kindInvestment, rootInvestment, 100);
  auto invest = make_investment(kSlot, 4);
  invest->image.header.allocationKeyNumber = 0;
  InputItem* item = add_investment(project, inv, 101, std::move(invest));
  item->data->costCentreItem = centres;
  EXPECT_EQ(item_allocation_shares(*item, 3, kSlot), (std::vector<double>{25, 50}));
  // A cost centre without share sets gives 100.
  item->data->costCentreItem = nullptr;
  EXPECT_EQ(item_allocation_shares(*item, 3, kSlot), (std::vector<double>{100, 100}));
  data.image.costCentresEnabled = 0;
}

TEST_F(AllocationKeysTest, CostCentreModeWithoutCostCentres) {
  // A project file may lack the cost-centre tree: the normalisation then
  // has nothing to walk, and the key table is left as it was.
  StoreFolder store;
  create_work_files(kSlot);
  ProjectData& data = slots[kSlot].data;
  data.image.costCentresEnabled = 1;
  ASSERT_EQ(data.itemRoot(rootCostCentreFirst), nullptr);
  *allocation_share_cell(0, 1, 0, kSlot) = 30;
  compute_allocation_keys(kSlot);
  close_work_files();
  EXPECT_DOUBLE_EQ(share(0, 1, 0), 30.0);
  data.image.costCentresEnabled = 0;
}

TEST_F(AllocationKeysTest, ItemSharesByKey) {
  ProjectData& data = slots[kSlot].data;
  InputItem* inv = project.add_root(kindInvestment, rootInvestment, 100);
  InputItem* item = add_investment(project, inv, 101, make_investment(kSlot, 4));
  auto& header = static_cast<InvestmentData&>(*item->data).image.header;
  data.allocationKeys[7].shares = {20, 80};
  header.allocationKeyNumber = 7;
  EXPECT_EQ(item_allocation_shares(*item, 2, kSlot), (std::vector<double>{80, 80}));
  EXPECT_EQ(item_allocation_shares(*item, 0, kSlot), (std::vector<double>{100, 100}));
  *allocation_share_cell(0, 1, 1, kSlot) = 60;
  header.allocationKeyNumber = 0;
  EXPECT_EQ(item_allocation_shares(*item, 1, kSlot), (std::vector<double>{0, 60}));
  data.image.allocationKeysEnabled = 0;
  EXPECT_EQ(item_allocation_shares(*item, 1, kSlot), (std::vector<double>{100, 100}));
  data.image.allocationKeysEnabled = 1;
  // A key the table does not hold splits equally instead of reading past it.
  header.allocationKeyNumber = 60;
  EXPECT_EQ(item_allocation_shares(*item, 1, kSlot), (std::vector<double>{50, 50}));
  EXPECT_EQ(allocation_share_cell(0, 3, 0, kSlot), nullptr);
  EXPECT_EQ(allocation_share_cell(0, 1, 2, kSlot), nullptr);
}

}  // namespace
