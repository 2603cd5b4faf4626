// The full example project (every kind of block, two partners, three
// products) as a file of tests/data, calculated by varnok-tables into the
// cash-flow, return, balance-sheet, partner and difference tables, which
// these tests check by name for the identities that tie them together.
//
// After a deliberate change of the format or of the example, rewrite the
// file with VARNOK_UPDATE_TEST_DATA=1 and this test.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/example_project.h"
#include "support/project_file_fixture.h"
#include "support/tables_tool.h"

namespace {

using tables_tool::data_folder;

std::string example_path() { return data_folder() + "/example_full_project.Q30"; }

using ExampleFullFileTest = ProjectFileTest;

TEST_F(ExampleFullFileTest, IsWhatTheWriterMakesOfTheFullProject) {
  ASSERT_TRUE(project.loaded());
  example_project::build_full_project(project);
  const std::string bytes = project_file_bytes(source);
  ASSERT_NO_FATAL_FAILURE(tables_tool::check_stored_file(example_path(), bytes));
  EXPECT_EQ(read_file(example_path()), 0);
}

using tables_tool::expect_near_cells;
using tables_tool::PrintedTable;

const std::map<int, PrintedTable>& printout() {
  static const std::map<int, PrintedTable> tables = [] {
    int status = 0;
    const std::string out = tables_tool::run_tool(example_path(), "1-400", &status);
    EXPECT_EQ(status, 0) << out;
    return tables_tool::read_printout(out);
  }();
  return tables;
}

// Cells 0 .. n + 1: before the horizon, 2020 .. 2026, after it.
constexpr std::size_t kSpan = 9;

std::vector<double> span(const PrintedTable& t, const std::string& row) { return tables_tool::row_cells(t, row, kSpan); }

int count_titled(int title) {
  int count = 0;
  for (const auto& [number, table] : printout()) {
    if (table.titleLine.find(" title " + std::to_string(title) + " ") != std::string::npos) ++count;
  }
  return count;
}

TEST(VarnokTablesOnTheFullExample, ShowsTheCashFlowReturnPartnerAndDifferenceTables) {
  const auto& tables = printout();
  for (int t : {51, 52, 53, 54, 55, 56, 57, 58, 67, 68, 69, 94, 95, 96, 97, 98, 99}) {
    EXPECT_EQ(tables.count(t), 1u) << "table " << t;
  }
  // Two partners, per period and per year, each with its difference table.
  EXPECT_EQ(count_titled(452), 4);
  EXPECT_EQ(count_titled(573), 4);
}

TEST(VarnokTablesOnTheFullExample, CurrencyTablesAddUpToTheTotalTable) {
  const auto& tables = printout();
  for (int first : {51, 54}) {
    const PrintedTable& total = tables.at(first);
    const PrintedTable& local = tables.at(first + 1);
    const PrintedTable& foreign = tables.at(first + 2);
    for (const std::string& name : local.order) {
      std::vector<double> sum = span(local, name);
      const std::vector<double> f = span(foreign, name);
      for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += f[i];
      expect_near_cells(span(total, name), sum, "table " + std::to_string(first) + ", " + name);
    }
  }
}

TEST(VarnokTablesOnTheFullExample, RowsOfLaterTablesFollowTheCashFlow) {
  const auto& tables = printout();
  const PrintedTable& cash = tables.at(51);
  // Row 325 of table 39 = 398 - 406 - 415 of table 51 + rows 456 and 457.
  const PrintedTable& sources = tables.at(39);
  std::vector<double> expected = span(cash, "Inflow of funds");
  const std::vector<double> repaid = span(cash, "Loan repayment");
  const std::vector<double> paidBack = span(cash, "Equity paid back");
  const std::vector<double> construction =
      span(sources, "Equity and subsidies > Deficit financing, construction phase");
  const std::vector<double> production = span(sources, "Short-term financing > Deficit financing, production phase");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    expected[i] += construction[i] + production[i] - repaid[i] - paidBack[i];
  }
  expect_near_cells(span(sources, "Total sources of finance"), expected, "row 325 of table 39");
  // Tables 67 and 57 read table 51.
  expect_near_cells(span(tables.at(67), "Dividends"), span(cash, "Dividends"), "row 386 of 67");
  expect_near_cells(span(tables.at(67), "Equity paid back"), span(cash, "Equity paid back"), "row 415 of 67");
  const PrintedTable& project = tables.at(57);
  std::vector<double> net = span(project, "Cash inflow");
  const std::vector<double> out = span(project, "Cash outflow");
  for (std::size_t i = 0; i < net.size(); ++i) net[i] -= out[i];
  expect_near_cells(span(project, "Net cash flow"), net, "row 438 of 57");
}

}  // namespace
