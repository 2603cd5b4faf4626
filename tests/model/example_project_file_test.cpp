// The example project file of tests/data, which later tests and the
// varnok-tables tool read: it is exactly what the writer makes of the small
// example project, and varnok-tables calculates it into investment tables a
// person can read.
//
// After a deliberate change of the format or of the example, rewrite the
// file with VARNOK_UPDATE_TEST_DATA=1 and this test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "support/project_file_fixture.h"

namespace {

std::string data_folder() {
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string();
}
std::string example_path() { return data_folder() + "/example_project.Q30"; }

std::string file_contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a command and returns its standard output and exit status.
std::string run(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    *status = -1;
    return out;
  }
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int raw = pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

using ExampleFileTest = ProjectFileTest;

TEST_F(ExampleFileTest, IsWhatTheWriterMakesOfTheSmallProject) {
  ASSERT_TRUE(project.loaded());
  example_project::build_small_project(project);
  const std::string bytes = project_file_bytes(source);
  if (std::getenv("VARNOK_UPDATE_TEST_DATA")) {
    std::filesystem::create_directories(data_folder());
    std::ofstream(example_path(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const std::string stored = file_contents(example_path());
  ASSERT_FALSE(stored.empty()) << example_path() << " is missing";
  EXPECT_TRUE(stored == bytes) << example_path() << " differs from what the writer makes of the example";
  EXPECT_EQ(read_file(example_path()), 0);
}

// Tables 1 to 6 of the example (two construction and three production
// years, 2020 to 2024; the per-period and per-year tables coincide). Hand
// computation: land 100 000 and buildings 250 000 in 2020, machinery
// 400 000 and auxiliary equipment 50 000 in 2021, all in the local
// currency; the construction-phase sum is 800 000, nothing follows.
TEST(VarnokTables, PrintsTheInvestmentTablesOfTheExample) {
  const std::string tool = std::string(VARNOK_BIN_DIR) + "/tools/varnok-tables";
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
  int status = 0;
  const std::string out = run("VARNOK_SERVER_DIR='" + std::string(VARNOK_TEST_SERVER_DIR) + "' '" + tool + "' '" +
                                  example_path() + "' --tables 1-6",
                              &status);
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
