// Printed = shown: every result table of each sample, and of the full
// example, printed in one run with every view the run makes (per year and
// per period, each currency's variant a table of its own), holds in the
// PDF the same column headings and the same values as its window's Edit >
// Copy, and no printed word lies outside its page's printable area. The
// tables of a project are printed in a few runs (shards), each a test of
// its own, so that every test keeps to its timeout.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/project_slot.h"
#include "model/tree/result_node.h"
#include "printed_tables_fixture.h"

namespace {

struct PrintedProject {
  const char* name;
  const char* path;
  int shard;  // this run prints the tables whose place in the tree modulo shards is shard
  int shards;
};

// Each project's runs are a suite of their own, so that ctest runs the
// projects side by side.
const PrintedProject brickPlant[] = {{"BrickPlant", "examples/brick_plant.Q30", 0, 1}};
// The dairy has the most tables: one of two halves took nearly the whole
// timeout of a test on a busy machine.
const PrintedProject dairy[] = {{"Dairy1", "examples/dairy.Q30", 0, 4},
                                {"Dairy2", "examples/dairy.Q30", 1, 4},
                                {"Dairy3", "examples/dairy.Q30", 2, 4},
                                {"Dairy4", "examples/dairy.Q30", 3, 4}};
const PrintedProject fishCannery[] = {{"FishCannery1", "examples/fish_cannery.Q30", 0, 2},
                                      {"FishCannery2", "examples/fish_cannery.Q30", 1, 2}};
const PrintedProject fullExample[] = {{"FullExample1", "tests/data/example_full_project.Q30", 0, 3},
                                      {"FullExample2", "tests/data/example_full_project.Q30", 1, 3},
                                      {"FullExample3", "tests/data/example_full_project.Q30", 2, 3}};

// The results summary is a page of its own, not a table.
constexpr int summaryGroup = 20;

void PrintTo(const PrintedProject& p, std::ostream* out) { *out << p.name; }

class PrintedEqualsShownTest : public PrintedTablesTest, public ::testing::WithParamInterface<PrintedProject> {};

TEST_P(PrintedEqualsShownTest, EveryPrintedTableHoldsWhatItsWindowShows) {
  const PrintedProject& project = GetParam();
  ASSERT_NO_FATAL_FAILURE(load_calculated(project.path));
  std::vector<PrintedItem> items;
  int place = 0;
  for (ResultNode* node : table_nodes(0)) {
    if (node->group == summaryGroup) continue;
    if (place++ % project.shards != project.shard) continue;
    for (const PrintedItem& item : add_entry(node)) items.push_back(item);
  }
  ASSERT_FALSE(items.empty());
  ASSERT_TRUE(print_list());
  EXPECT_TRUE(errors.empty());
  for (const std::string& difference : printed_differences(items)) ADD_FAILURE() << difference;
  EXPECT_TRUE(keep_page_picture(1, std::string("printed-equals-shown-") + project.name));
}

std::string project_name(const ::testing::TestParamInfo<PrintedProject>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(BrickPlant, PrintedEqualsShownTest, ::testing::ValuesIn(brickPlant), project_name);
INSTANTIATE_TEST_SUITE_P(Dairy, PrintedEqualsShownTest, ::testing::ValuesIn(dairy), project_name);
INSTANTIATE_TEST_SUITE_P(FishCannery, PrintedEqualsShownTest, ::testing::ValuesIn(fishCannery), project_name);
INSTANTIATE_TEST_SUITE_P(FullExample, PrintedEqualsShownTest, ::testing::ValuesIn(fullExample), project_name);

}  // namespace
