// varnok-tables heads every value it prints: on every sample and example
// project, each value of a row stands right under a name of the table's
// heading line (the columns are right-aligned, so a value and its name end
// in the same place), and no heading names a cell by its bare index.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/tables_tool.h"

namespace {

const char* const projects[] = {"examples/brick_plant.Q30", "examples/dairy.Q30", "examples/fish_cannery.Q30",
                                "tests/data/example_full_project.Q30", "tests/data/example_loans_project.Q30",
                                "tests/data/example_project.Q30"};

// Where each value of a row line ends (the index of its last character);
// the row's path and status come first, its title after "  # ".
std::vector<std::size_t> value_ends(const std::string& line) {
  const std::string values = line.substr(0, line.find("  # "));
  std::vector<std::size_t> ends;
  int field = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] == ' ') continue;
    std::size_t end = i;
    while (end + 1 < values.size() && values[end + 1] != ' ') ++end;
    if (++field > 2) ends.push_back(end);  // after the path and the status
    i = end;
  }
  return ends;
}

// The names of a heading line: its parts between runs of two spaces or more.
std::vector<std::string> heading_names(const std::string& heading) {
  std::vector<std::string> names;
  const std::size_t hash = heading.find('#');
  std::string name;
  int spaces = 0;
  for (std::size_t i = hash + 1; i <= heading.size(); ++i) {
    const char c = i < heading.size() ? heading[i] : ' ';
    if (c == ' ' && (++spaces >= 2 || i == heading.size())) {
      if (!name.empty()) names.push_back(name);
      name.clear();
      continue;
    }
    if (c != ' ') {
      if (spaces == 1 && !name.empty()) name += ' ';
      spaces = 0;
      name += c;
    }
  }
  if (!name.empty()) names.push_back(name);
  return names;
}

bool bare_number(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

TEST(VarnokTablesHeadings, EveryPrintedValueStandsUnderANameAndNoNameIsACellIndex) {
  for (const char* project : projects) {
    SCOPED_TRACE(project);
    int status = -1;
    const std::string out = tables_tool::run_tool(std::string(VARNOK_SOURCE_DIR) + "/" + project, "1-99999", &status);
    ASSERT_EQ(status, 0) << out.substr(0, 500);
    const std::map<int, tables_tool::PrintedTable> tables = tables_tool::read_printout(out);
    ASSERT_GT(tables.size(), 30u);
    int rowsWithValues = 0;
    for (const auto& [number, table] : tables) {
      SCOPED_TRACE("table " + std::to_string(number));
      std::size_t width = 0;
      for (const auto& [name, row] : table.rows) width = std::max(width, row.cells.size());
      if (width == 0) continue;
      ASSERT_FALSE(table.heading.empty()) << "values without a heading line";
      // A cell's index is no name; a year of the horizon lies far above
      // any index.
      for (const std::string& name : heading_names(table.heading)) {
        EXPECT_FALSE(bare_number(name) && std::stoul(name) < width) << "\"" << name << "\" names a cell by its index";
      }
      for (const std::string& name : table.order) {
        const tables_tool::PrintedRow& row = table.rows.at(name);
        if (row.cells.empty()) continue;
        ++rowsWithValues;
        const std::vector<std::size_t> ends = value_ends(row.line);
        ASSERT_EQ(ends.size(), row.cells.size()) << row.line;
        for (std::size_t i = 0; i < ends.size(); ++i) {
          const std::size_t e = ends[i];
          const bool named =
              e < table.heading.size() && table.heading[e] != ' ' && (e + 1 == table.heading.size() || table.heading[e + 1] == ' ');
          EXPECT_TRUE(named) << "value " << i << " of \"" << name << "\" stands under no name:\n"
                             << table.heading << "\n"
                             << row.line;
        }
      }
    }
    EXPECT_GT(rowsWithValues, 100);
  }
}

}  // namespace
