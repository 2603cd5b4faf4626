// A product whose first production period is 0 (the reader refuses it in a
// file; a project in memory may still come to hold one): its costs fall in
// the period before production, and the calculation writes nothing outside
// an item's arrays (the sanitizers of the test build watch every write).
#include <gtest/gtest.h>

#include "engine/calc_run.h"
#include "model/tree/result_tree.h"
#include "support/example_project.h"
#include "support/store_fixture.h"

namespace {

constexpr int slot = 2;

TEST(ProductPeriodBounds, AProductFromPeriodZeroIsCostedInsideItsArrays) {
  StoreFolder store;
  TemplateSlot project(slot);
  ASSERT_TRUE(project.loaded());
  example_project::build_full_project(project);
  ASSERT_EQ(slots[slot].data.image.economicEnabled, 1) << "the economic rows are the ones fed by period";
  for (int p = 0; p < slots[slot].data.productCount(); ++p) {
    slots[slot].data.products[static_cast<std::size_t>(p)].image.firstPeriod = 0;
  }
  ASSERT_EQ(build_result_tree(20, 3, slot), 1);
  calcMode = calcSilent;
  const bool whole = run_project_calculation(slot);
  calcMode = calcWithProgress;
  EXPECT_TRUE(whole);
  EXPECT_EQ(slots[slot].calcWarnings[0], 0);
}

}  // namespace
