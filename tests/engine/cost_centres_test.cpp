// Cost-centre arrays and share sets: preparation and roll-up of the tree.
#include <gtest/gtest.h>

#include "engine/items/cost_centres.h"
#include "loan_project_fixture.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/project_slot.h"
#include "model/tree/root_types.h"

namespace {

// Builds a small tree of cost centres in a project slot, prepares its arrays and share sets, and
// compares a roll-up with sums worked out by hand. Each test makes its own project and tree and
// must run the preparation before it writes any cell, since that step sizes the arrays. The
// product count in the slot decides whether there are share sets at all.
constexpr int kSlot = 2;

// The cast is unchecked and the block is dereferenced, so pass only a or a1, which make_tree gives
// a CostCentreData.
CostCentreData& centre_data(InputItem* item) { return static_cast<CostCentreData&>(*item->data); }

struct CentreTree {
  InputItem* root;
  InputItem* a;   // below the root
  InputItem* a1;  // below a
  InputItem* b;   // below the root, without a data block
};

CentreTree make_tree(TestProject& project) {
  CentreTree t{};
  t.root = project.add_root(kindCostCentres, rootCostCentres, 400);
  t.a = project.add_item(t.root, kindCostCentres, 1);
  t.a->data = std::make_unique<CostCentreData>();
  t.a1 = project.add_item(t.a, kindCostCentres, 2);
  t.a1->data = std::make_unique<CostCentreData>();
  t.b = project.add_item(t.root, kindCostCentres, 3);
  return t;
}

TEST(CostCentres, PreparedArraysAndShareSets) {
  HorizonShape h;
  h.productionPeriods = 3;
  TestProject project(kSlot, h);
  // Must be set before the preparation, which reads it: with one product no share sets are made.
  slots[kSlot].data.image.productCount = 2;
  CentreTree t = make_tree(project);
  prepare_cost_centre_arrays(t.root, kSlot);
  // b has no data block and still gets its array; the roll-up test books a cost in it.
  for (InputItem* item : {t.root, t.a, t.a1, t.b}) EXPECT_EQ(item->calcArray.size(), 3u * 18u);
  ASSERT_EQ(centre_data(t.a1).shareSets.size(), 6u);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(centre_data(t.a1).shareSets[static_cast<std::size_t>(s)].size(), 6u);
  EXPECT_EQ(centre_data(t.a1).shareSets[5].size(), 2u);
}

TEST(CostCentres, OneProductGivesNoShareSets) {
  TestProject project(kSlot);
  CentreTree t = make_tree(project);
  prepare_cost_centre_arrays(t.root, kSlot);
  EXPECT_EQ(t.a->calcArray.size(), 3u * 18u);
  EXPECT_TRUE(centre_data(t.a).shareSets.empty());
}

TEST(CostCentres, RollUpSumsTheTree) {
  TestProject project(kSlot);
  slots[kSlot].data.image.productCount = 2;
  CentreTree t = make_tree(project);
  prepare_cost_centre_arrays(t.root, kSlot);
  t.a->calcArray[cost_centre_index(1, costCentreTotal, 2)] = 10.0;
  t.a1->calcArray[cost_centre_index(1, costCentreTotal, 2)] = 5.0;
  t.a1->calcArray[cost_centre_index(1, costCentreFixed, 0)] = 4.0;
  t.b->calcArray[cost_centre_index(1, costCentreTotal, 2)] = 1.0;
  t.root->calcArray[cost_centre_index(1, costCentreTotal, 2)] = 0.5;
  centre_data(t.a1).shareSets[2][3] = 30.0;
  centre_data(t.a).shareSets[2][3] = 20.0;

  ASSERT_EQ(roll_up_cost_centres(t.root, 0, kSlot), &t.root->calcArray);
  // hand computation: the tree quantities add every cost centre below
  EXPECT_NEAR(t.a1->calcArray[cost_centre_index(1, costCentreTreeTotal, 2)], 5.0, 1e-12);
  // a adds its own 10 to the 5 of a1; the root then gets 0.5 + 15 + 1 = 16.5, while its own
  // costCentreTotal stays 0.5.
  EXPECT_NEAR(t.a->calcArray[cost_centre_index(1, costCentreTreeTotal, 2)], 15.0, 1e-12);
  EXPECT_NEAR(t.a->calcArray[cost_centre_index(1, costCentreTreeFixed, 0)], 4.0, 1e-12);
  EXPECT_NEAR(t.root->calcArray[cost_centre_index(1, costCentreTreeTotal, 2)], 16.5, 1e-12);
  EXPECT_NEAR(t.root->calcArray[cost_centre_index(1, costCentreTotal, 2)], 0.5, 1e-12);
  EXPECT_NEAR(centre_data(t.a).shareSets[2][3], 20.0, 1e-12);  // flag 0: sets untouched

  // A second roll-up gives the same tree sums; with flag 1 the sets add up.
  roll_up_cost_centres(t.root, 1, kSlot);
  // Still 16.5: the tree sums start again from the centres' own quantities and do not pile up on
  // the last result.
  EXPECT_NEAR(t.root->calcArray[cost_centre_index(1, costCentreTreeTotal, 2)], 16.5, 1e-12);
  // The 30 of a1 is added into the set that held a's own 20.
  EXPECT_NEAR(centre_data(t.a).shareSets[2][3], 50.0, 1e-12);
  EXPECT_NEAR(centre_data(t.a1).shareSets[2][3], 30.0, 1e-12);
}

}  // namespace
