/*
 * Runs the tables program on a project file and turns its printed text into rows that a test looks
 * up by title; also compares bytes with stored files. run_tool builds a shell command, run
 * collects its output, read_printout parses such text, and row_cells takes one row's numbers from
 * the result for expect_near_cells. A failed command shows only in the status, which the caller
 * has to check.
 */
#include "support/tables_tool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include <gtest/gtest.h>

namespace tables_tool {

std::string data_folder() { return (std::filesystem::path(VARNOK_SOURCE_DIR) / "tests" / "data").string(); }

std::string file_contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// With the variable set, the file is written first and then read back, so the comparison still
// runs. An empty stored file counts as missing.
void check_stored_file(const std::string& path, const std::string& bytes) {
  if (std::getenv("VARNOK_UPDATE_TEST_DATA")) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const std::string stored = file_contents(path);
  ASSERT_FALSE(stored.empty()) << path << " is missing";
  EXPECT_TRUE(stored == bytes) << path << " differs from what the writer makes of the example";
}

std::string run(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    *status = -1;
    return out;
  }
  char buffer[4096];
  // Reads to the end of the output before closing; closing earlier could break off a command that
  // is still writing.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int raw = pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

std::string tool_path() { return std::string(VARNOK_BIN_DIR) + "/tools/varnok-tables"; }

std::string run_tool(const std::string& projectPath, const std::string& tables, int* status) {
  // The list of tables stands unquoted, so the shell splits it at blanks; the project path must
  // hold no single quote.
  return run("VARNOK_SERVER_DIR='" + std::string(VARNOK_TEST_SERVER_DIR) + "' '" + tool_path() + "' '" + projectPath +
                 "' --tables " + tables,
             status);
}

std::map<int, PrintedTable> read_printout(const std::string& out) {
  std::map<int, PrintedTable> tables;
  PrintedTable* table = nullptr;
  std::vector<std::string> titles;  // by depth
  std::string heading;              // the heading line in force
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("table ", 0) == 0) {
      table = &tables[std::atoi(line.c_str() + 6)];
      table->titleLine = line;
      titles.clear();
      heading.clear();
      continue;
    }
    const std::size_t first = line.find_first_not_of(' ');
    if (!table || first == std::string::npos) continue;
    if (line[first] == '#') {
      if (table->heading.empty()) table->heading = line;
      heading = line;
      continue;
    }
    // Two blanks of indent are depth 0, and two more go one level down: a row starting at column 6
    // has depth 2.
    const std::size_t depth = (first - 2) / 2;
    const std::size_t hash = line.find("  # ");
    // Drops the deeper titles of the branch before: after "A > B", a row C at depth 0 is named
    // "C".
    titles.resize(depth + 1);
    titles[depth] = hash == std::string::npos ? "" : line.substr(hash + 4);
    std::string name;
    for (const std::string& t : titles) name += (name.empty() ? "" : " > ") + t;
    PrintedRow row;
    row.line = line;
    row.heading = heading;
    std::istringstream fields(line.substr(0, hash));
    std::string path;
    fields >> path >> row.status;
    for (double v; fields >> v;) row.cells.push_back(v);
    // Of rows with the same name the last is kept here, while the order lists each.
    table->rows[name] = row;
    table->order.push_back(name);
  }
  return tables;
}

// A missing row fails the test but still gives `count` zeros; a longer row is cut.
std::vector<double> row_cells(const PrintedTable& t, const std::string& row, std::size_t count) {
  const auto found = t.rows.find(row);
  EXPECT_NE(found, t.rows.end()) << row;
  std::vector<double> c = found == t.rows.end() ? std::vector<double>{} : found->second.cells;
  c.resize(count, 0.0);
  return c;
}

void expect_near_cells(const std::vector<double>& a, const std::vector<double>& b, const std::string& what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Relative to the first value, but never tighter than 1e-6: 25000 allows 0.025.
    EXPECT_NEAR(a[i], b[i], 1e-6 * std::max(1.0, std::abs(a[i]))) << what << ", cell " << i;
  }
}

}  // namespace tables_tool
