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

std::vector<double> span(const PrintedTable& t, const std::string& row) {
  return tables_tool::row_cells(t, row, kSpan);
}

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

// The economic tables and the per-product tables hold together. (The
// example's discount date lies in year 0, so the present values of the
// economic tables are 0; the identities hold cell by cell all the same.)
std::vector<double> cells_of(const PrintedTable& t, const std::string& row, std::size_t count) {
  return tables_tool::row_cells(t, row, count);
}

std::vector<double> minus(std::vector<double> a, const std::vector<double>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) a[i] -= b[i];
  return a;
}

TEST(VarnokTablesOnTheFullExample, ForeignExchangeAndValueAddedRowsAddUp) {
  const auto& tables = printout();
  for (int t : {72, 73, 74, 88, 89, 90}) EXPECT_EQ(tables.count(t), 1u) << "table " << t;
  const PrintedTable& fx = tables.at(72);
  EXPECT_EQ(fx.order.size(), 27u);
  const std::size_t n = kSpan + 2;
  expect_near_cells(cells_of(fx, "Net foreign-exchange flow", n),
                    minus(cells_of(fx, "Foreign-exchange inflows", n), cells_of(fx, "Foreign-exchange outflows", n)),
                    "row 496");
  std::vector<double> effect = cells_of(fx, "Net foreign-exchange flow", n);
  const std::vector<double> indirect = cells_of(fx, "Net indirect effect", n);
  for (std::size_t i = 0; i < n; ++i) effect[i] += indirect[i];
  expect_near_cells(cells_of(fx, "Foreign-exchange effect", n), effect, "row 487 = 496 + 503");

  const PrintedTable& value = tables.at(73);
  const std::size_t w = kSpan + 1;  // the yearly cells and the total
  expect_near_cells(cells_of(value, "Gross value added", w),
                    minus(cells_of(value, "Output", w), cells_of(value, "Materials and energy", w)), "508");
  expect_near_cells(
      cells_of(value, "Net value added", w),
      minus(cells_of(value, "Gross value added", w), cells_of(value, "Investment and working capital", w)), "510");
  expect_near_cells(cells_of(value, "National value added", w),
                    minus(cells_of(value, "Net value added", w), cells_of(value, "Payments abroad", w)), "512");
  std::vector<double> parts(w, 0.0);
  for (const std::string child :
       {"Labour and services", "Interest and dividends", "Retained earnings and taxes", "Others"}) {
    const std::vector<double> c = cells_of(value, "National value added > " + child, w);
    for (std::size_t i = 0; i < w; ++i) parts[i] += c[i];
  }
  expect_near_cells(cells_of(value, "National value added", w), parts, "the parts of 512");
  EXPECT_EQ(value.rows.at("National value added per unit of investment and working capital").status, "r");

  // Table 74: the total row is the project's row plus the entered groups.
  const PrintedTable& employment = tables.at(74);
  std::vector<double> total = cells_of(employment, "Project", 4);
  const std::vector<double> entered = cells_of(employment, "Related projects", 4);
  for (std::size_t i = 0; i < 4; ++i) total[i] += entered[i];
  expect_near_cells(cells_of(employment, "Total", 4), total, "row 542");
  EXPECT_GT(total[3], 0.0);

  // Table 90: the net row is inflows less outflows; rates and ratios 'e'.
  const PrintedTable& economic = tables.at(90);
  const std::vector<double> in = cells_of(economic, "Cash inflow", 8);
  const std::vector<double> out = cells_of(economic, "Cash outflow", 8);
  const std::vector<double> net = cells_of(economic, "Net cash flow", 8);
  // Within what printing ten significant digits of each term leaves.
  for (std::size_t i : {0u, 2u, 4u, 5u, 6u, 7u}) {
    EXPECT_NEAR(net[i], in[i] - out[i], std::max(1e-6, 2e-9 * (std::fabs(in[i]) + std::fabs(out[i])))) << i;
  }
  EXPECT_EQ(economic.rows.at("Internal rate of return").status, "e");
  EXPECT_EQ(economic.rows.at("Benefit-cost ratio").status, "e");
}

TEST(VarnokTablesOnTheFullExample, ProductTablesAddUpToAllProducts) {
  const auto& tables = printout();
  // Tables 70 and 71 and, with allocation keys, both for each of the three
  // products.
  EXPECT_EQ(count_titled(459), 8);
  EXPECT_EQ(count_titled(562), 3 * 2 + 1);
  EXPECT_EQ(count_titled(480), 3 * 2 + 1);
  for (int t : {88, 89}) {
    const PrintedTable& table = tables.at(t);
    for (const std::string& name : table.order) {
      if (name.find("Percentage") != std::string::npos || name.find("per unit") != std::string::npos ||
          name == "Margin" || table.rows.at(name).status != "d") {
        continue;
      }
      const std::vector<double> c = cells_of(table, name, 4);
      // The printout keeps ten significant digits.
      EXPECT_NEAR(c[0], c[1] + c[2] + c[3], 1e-9 * std::abs(c[0]) + 1e-6) << "table " << t << ", " << name;
    }
  }
  // A product's break-even table: its unit costs are the costs of its
  // variable and fixed parts.
  for (const auto& [number, table] : tables) {
    if (number < 100 || table.titleLine.find(" title 459 ") == std::string::npos) continue;
    const std::vector<double> v = cells_of(table, "Variable costs", 5);
    const std::vector<double> f = cells_of(table, "Fixed costs without financial costs", 5);
    std::vector<double> t = v;
    for (std::size_t i = 0; i < t.size(); ++i) t[i] += f[i];
    expect_near_cells(cells_of(table, "Break-even revenue", 5), t, table.titleLine);  // the last: T = V + F
  }
}

}  // namespace
