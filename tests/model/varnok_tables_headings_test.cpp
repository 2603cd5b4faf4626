// varnok-tables heads every value it prints: on every sample and example
// project, each value of a row stands right under a name of the heading
// line above it (the columns are right-aligned, so a value and its name end
// in the same place), and no heading names a cell by its bare index. The
// names are the window's: an indicator row (a rate of return, a net present
// value, a payback, a ratio) puts its figures in the window's leading
// columns, so its values stand under the heading of the column that shows
// them where that heading names a sum, else under what they hold; a table's
// title line names the product the results tree files it under, also in a
// project without yearly tables.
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
        ASSERT_FALSE(row.heading.empty()) << "\"" << name << "\" stands under no heading line";
        for (const std::string& heading : heading_names(row.heading)) {
          EXPECT_FALSE(bare_number(heading) && std::stoul(heading) < width)
              << "\"" << heading << "\" names a cell by its index";
        }
        for (std::size_t i = 0; i < ends.size(); ++i) {
          const std::size_t e = ends[i];
          const bool named = e < row.heading.size() && row.heading[e] != ' ' &&
                             (e + 1 == row.heading.size() || row.heading[e + 1] == ' ');
          EXPECT_TRUE(named) << "value " << i << " of \"" << name << "\" stands under no name:\n"
                             << row.heading << "\n"
                             << row.line;
        }
      }
    }
    EXPECT_GT(rowsWithValues, 100);
  }
}

// The name of the heading line that ends where a value ends.
std::string name_over(const std::string& heading, std::size_t end) {
  if (end >= heading.size() || heading[end] == ' ') return {};
  std::size_t start = end;
  while (start > 0 && heading[start - 1] != '#' &&
         !(heading[start - 1] == ' ' && start >= 2 && heading[start - 2] == ' '))
    --start;
  std::string name = heading.substr(start, end + 1 - start);
  name.erase(0, name.find_first_not_of(' '));
  return name;
}

// The name each value of a row stands under.
std::vector<std::string> names_over(const tables_tool::PrintedRow& row) {
  std::vector<std::string> names;
  for (std::size_t e : value_ends(row.line)) names.push_back(name_over(row.heading, e));
  return names;
}

// How the window shows the figures (hand reading of the results windows of
// the fish cannery, per period): the value added's ratios stand under its
// "Present value" column; the return's rate of return, net present value,
// payback and date in the leading columns, whose periods say nothing of
// them, so each is named for what it holds.
struct IndicatorCase {
  int table;
  const char* row;  // its title; the last row of that title
  std::vector<std::string> names;
};
const IndicatorCase indicatorCases[] = {
    {73, "National value added per labour and services at home", {"Present value", "not shown"}},
    {73, "National value added per all labour and services", {"Present value", "not shown"}},
    {57, "Internal rate of return", {"rate (%)", "not shown"}},
    {57, "Net present value", {"at the rate (%)", "net present value", "not shown"}},
    {57, "Payback period", {"at the rate (%)", "years", "period it ends in", "not shown"}},
    {57, "Discounted payback period", {"at the rate (%)", "years", "period it ends in", "not shown"}},
    {57, "Net present value ratio", {"ratio", "not shown"}},
    {57, "Discounted to", {"month", "year", "not shown"}},
};

TEST(VarnokTablesHeadings, IndicatorFiguresStandUnderTheColumnThatShowsThemOrWhatTheyHold) {
  int status = -1;
  const std::string out =
      tables_tool::run_tool(std::string(VARNOK_SOURCE_DIR) + "/examples/fish_cannery.Q30", "57-73", &status);
  ASSERT_EQ(status, 0) << out.substr(0, 500);
  const std::map<int, tables_tool::PrintedTable> tables = tables_tool::read_printout(out);
  for (const IndicatorCase& c : indicatorCases) {
    SCOPED_TRACE(std::to_string(c.table) + " " + c.row);
    ASSERT_EQ(tables.count(c.table), 1u);
    const auto found = tables.at(c.table).rows.find(c.row);
    ASSERT_NE(found, tables.at(c.table).rows.end());
    const std::vector<std::string> names = names_over(found->second);
    ASSERT_GE(names.size(), c.names.size()) << found->second.line;
    // The figures, then every further cell as one the window does not show.
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string& want = i < c.names.size() ? c.names[i] : c.names.back();
      EXPECT_EQ(names[i], want) << "value " << i << ":\n" << found->second.heading << "\n" << found->second.line;
    }
  }
}

// The fish cannery has no yearly tables: its cost tables follow the three
// production tables of each product, and the all-products cost table comes
// first in each block of cost tables. A title line names the product of
// the node the results tree shows the table on, or none.
TEST(VarnokTablesHeadings, ATablesTitleNamesTheProductOfItsNodeInAProjectWithoutYearlyTables) {
  int status = -1;
  const std::string out =
      tables_tool::run_tool(std::string(VARNOK_SOURCE_DIR) + "/examples/fish_cannery.Q30", "101-109", &status);
  ASSERT_EQ(status, 0) << out.substr(0, 500);
  const std::map<int, tables_tool::PrintedTable> tables = tables_tool::read_printout(out);
  const char* const tuna = "Canned tuna (t)";
  const char* const meal = "Fish meal (t)";
  struct Case {
    int table;
    const char* product;  // null: none
  } cases[] = {
      {101, tuna}, {102, meal}, {103, tuna}, {104, meal}, {105, tuna}, {106, meal},  // production and sales
      {107, nullptr}, {108, tuna}, {109, meal},  // production costs: all products, then each product
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    ASSERT_EQ(tables.count(c.table), 1u);
    const std::string& line = tables.at(c.table).titleLine;
    for (const char* product : {tuna, meal}) {
      EXPECT_EQ(line.find(product) != std::string::npos, product == c.product) << line;
    }
  }
}

}  // namespace
