// The example project file of tests/data, which later tests and the
// varnok-tables tool read: it is exactly what the writer makes of the small
// example project, and varnok-tables calculates it into investment tables a
// person can read.
//
// After a deliberate change of the format or of the example, rewrite the
// file with VARNOK_UPDATE_TEST_DATA=1 and this test.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/project_file_fixture.h"
#include "support/tables_tool.h"

namespace {

using tables_tool::data_folder;

std::string example_path() { return data_folder() + "/example_project.Q30"; }

using ExampleFileTest = ProjectFileTest;

TEST_F(ExampleFileTest, IsWhatTheWriterMakesOfTheSmallProject) {
  ASSERT_TRUE(project.loaded());
  example_project::build_small_project(project);
  const std::string bytes = project_file_bytes(source);
  ASSERT_NO_FATAL_FAILURE(tables_tool::check_stored_file(example_path(), bytes));
  EXPECT_EQ(read_file(example_path()), 0);
}

// Tables 1 to 6 of the example (two construction and three production
// years, 2020 to 2024; the per-period and per-year tables coincide). Hand
// computation: land 100 000 and buildings 250 000 in 2020, machinery
// 400 000 and auxiliary equipment 50 000 in 2021, all in the local
// currency; the construction-phase sum is 800 000, nothing follows.
TEST(VarnokTables, PrintsTheInvestmentTablesOfTheExample) {
  const std::string tool = tables_tool::tool_path();
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
  int status = 0;
  const std::string out = tables_tool::run_tool(example_path(), "1-6", &status);
  ASSERT_EQ(status, 0) << out;
  for (int table = 1; table <= 6; ++table) {
    EXPECT_NE(out.find("table " + std::to_string(table) + " "), std::string::npos) << "table " << table << "\n" << out;
  }
  EXPECT_EQ(out.find("table 7 "), std::string::npos) << "only the tables asked for";
  // Table 1 (total column) shows every item by its name with its amounts,
  // and the total "Fixed investment"; table 3 (foreign column) has none.
  std::istringstream lines(out);
  std::string line, table;
  std::map<std::string, std::string> rows;  // "table/name" -> the line
  while (std::getline(lines, line)) {
    if (line.rfind("table ", 0) == 0) {
      table = line.substr(6, line.find(' ', 6) - 6);
      continue;
    }
    const auto hash = line.find("# ");
    if (hash != std::string::npos) rows[table + "/" + line.substr(hash + 2)] = line.substr(0, hash);
  }
  auto cells = [&](const std::string& key) {
    std::istringstream in(rows[key]);
    std::string path, state;
    in >> path >> state;
    std::vector<double> values;
    for (double v; in >> v;) values.push_back(v);
    return values;
  };
  // Width periodCount + 4: entry before the horizon, five years, the one
  // after, the construction sum, the sum of the rest.
  EXPECT_EQ(cells("1/Land"), (std::vector<double>{0, 100000, 0, 0, 0, 0, 0, 100000, 0})) << out;
  EXPECT_EQ(cells("1/Buildings and civil works"), (std::vector<double>{0, 250000, 0, 0, 0, 0, 0, 250000, 0})) << out;
  EXPECT_EQ(cells("1/Plant machinery and equipment"), (std::vector<double>{0, 0, 400000, 0, 0, 0, 0, 400000, 0}))
      << out;
  EXPECT_EQ(cells("4/Auxiliary and service equipment"), (std::vector<double>{0, 0, 50000, 0, 0, 0, 0, 50000, 0}))
      << out;
  EXPECT_EQ(cells("1/Fixed investment"), (std::vector<double>{0, 350000, 450000, 0, 0, 0, 0, 800000, 0})) << out;
  EXPECT_EQ(cells("2/Land"), cells("1/Land")) << "local column";
  EXPECT_EQ(cells("5/Fixed investment"), cells("1/Fixed investment")) << "years and periods coincide";
  EXPECT_EQ(rows["3/Land"], "  1121 z  ") << "nothing in the foreign column";
  EXPECT_EQ(rows["3/Fixed investment"], "  299 z  ");
}

}  // namespace
