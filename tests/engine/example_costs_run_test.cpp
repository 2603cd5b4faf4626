// The loans example calculated in the test program: what the printout of
// the tables tool does not show, the base copies of the cost tables, which
// keep the first costing pass (costs that follow production) while the rows
// show the second (costs that follow sales).
#include <gtest/gtest.h>

#include "engine/calc_run.h"
#include "engine/tables/cost_tables.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "support/example_loans_project.h"
#include "support/project_file_fixture.h"

namespace {

using ExampleCostsRun = ProjectFileTest;

std::vector<double> row_of(int table, std::int32_t key, std::int16_t subKey, bool base) {
  const std::int32_t keys[1] = {key};
  const std::int16_t subKeys[1] = {subKey};
  RowNode node{};
  std::vector<double> row;
  std::int16_t width = 0;
  const int found = base ? fetch_base_table_row(table, keys, subKeys, 0, &node, &row, &width)
                         : fetch_table_row(table, keys, subKeys, 0, &node, &row, &width);
  EXPECT_EQ(found, 1) << table << " " << key;
  return row;
}

TEST_F(ExampleCostsRun, BaseCopiesKeepTheFirstPass) {
  ASSERT_TRUE(project.loaded());
  example_project::build_loans_project(project);
  const int slot = project.slot();
  run_project_calculation(slot);
  open_work_files(slot);
  constexpr std::int32_t rawMaterials = 1150;
  const std::vector<double> shown = row_of(114, rawMaterials, 3, false);
  const std::vector<double> base = row_of(114, rawMaterials, 3, true);
  ASSERT_GE(shown.size(), 4u);
  ASSERT_GE(base.size(), 4u);
  EXPECT_DOUBLE_EQ(shown[1], 12000.0);
  EXPECT_DOUBLE_EQ(shown[2], 24000.0);
  EXPECT_DOUBLE_EQ(shown[3], 24000.0);
  EXPECT_DOUBLE_EQ(base[1], 13000.0);
  EXPECT_DOUBLE_EQ(base[2], 25000.0);
  EXPECT_DOUBLE_EQ(base[3], 24000.0);
  // The unit costs keep the first pass in both.
  EXPECT_DOUBLE_EQ(row_of(114, costRowUnitCosts, 3, false)[1], 100.0);
  close_work_files();
}

}  // namespace
