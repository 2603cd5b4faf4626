// The second example project file of tests/data, with two loan roots (one
// loan in a foreign currency) and two products: it is exactly what the
// writer makes of example_project::build_loans_project, and varnok-tables
// calculates it into tables 1 to 99 and 101 on that a person can read
// and that these tests check row by row, by name, against hand
// computations.
//
// After a deliberate change of the format or of the example, rewrite the
// file with VARNOK_UPDATE_TEST_DATA=1 and this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/example_loans_project.h"
#include "support/project_file_fixture.h"
#include "support/tables_tool.h"

namespace {

using tables_tool::data_folder;

std::string example_path() { return data_folder() + "/example_loans_project.Q30"; }

std::string run_tool(const std::string& tables, int* status) {
  return tables_tool::run_tool(example_path(), tables, status);
}

using ExampleLoansFileTest = ProjectFileTest;

TEST_F(ExampleLoansFileTest, IsWhatTheWriterMakesOfTheLoansProject) {
  ASSERT_TRUE(project.loaded());
  example_project::build_loans_project(project);
  const std::string bytes = project_file_bytes(source);
  ASSERT_NO_FATAL_FAILURE(tables_tool::check_stored_file(example_path(), bytes));
  EXPECT_EQ(read_file(example_path()), 0);
}

using tables_tool::PrintedRow;
using tables_tool::PrintedTable;
using tables_tool::read_printout;

// The example's printout, made once.
const std::map<int, PrintedTable>& printout() {
  static const std::map<int, PrintedTable> tables = [] {
    int status = 0;
    const std::string out = run_tool("1-300", &status);
    EXPECT_EQ(status, 0) << out;
    if (std::getenv("VARNOK_SHOW_TABLES")) std::fputs(out.c_str(), stdout);
    return read_printout(out);
  }();
  return tables;
}

using Cells = std::vector<double>;

struct RowCase {
  std::vector<int> tables;  // the tables that show the row alike
  std::string row;          // by name, under its parents' names
  Cells cells;              // empty: a row without values ('z')
};

void expect_rows(const std::vector<RowCase>& cases) {
  const auto& tables = printout();
  for (const RowCase& c : cases) {
    for (int t : c.tables) {
      SCOPED_TRACE("table " + std::to_string(t) + ", row " + c.row);
      const auto table = tables.find(t);
      ASSERT_NE(table, tables.end());
      const auto row = table->second.rows.find(c.row);
      ASSERT_NE(row, table->second.rows.end());
      if (c.cells.empty()) {
        EXPECT_EQ(row->second.status, "z") << row->second.line;
        continue;
      }
      EXPECT_EQ(row->second.status, "d") << row->second.line;
      ASSERT_EQ(row->second.cells.size(), c.cells.size()) << row->second.line;
      for (std::size_t i = 0; i < c.cells.size(); ++i) {
        // The printout keeps ten significant digits: a cent is far more.
        EXPECT_NEAR(row->second.cells[i], c.cells[i], 1e-9 * std::max(1.0, std::abs(c.cells[i])) + 1e-6)
            << "cell " << i << ": " << row->second.line;
      }
    }
  }
}

// Yearly periods: 2020 the construction year, 2021 to 2023 production; the
// per-period and the per-year tables coincide. Cells of tables 1 to 22:
// before the horizon, 2020 .. 2023, after the horizon, then for tables 1 to
// 6 and 17 to 22 the construction-phase and the production-phase sums, for
// the loan tables the row total and an unused cell.

TEST(VarnokTablesOnTheLoansExample, InvestmentTables) {
  // Hand computation: land 100 000 and plant machinery 400 000 (local),
  // technology 25 000 euros = 50 000 (foreign), all in 2020; the foreign
  // share of the 550 000 is 100 / 11 %.
  const double foreign = 100.0 / 11.0;
  expect_rows({
      {{1, 2, 4, 5}, "Land", {0, 100000, 0, 0, 0, 0, 100000, 0}},
      {{1, 2, 4, 5}, "Plant machinery and equipment", {0, 400000, 0, 0, 0, 0, 400000, 0}},
      {{1, 3, 4, 6}, "Technology and know-how", {0, 50000, 0, 0, 0, 0, 50000, 0}},
      {{2, 5}, "Technology and know-how", {}},
      {{3, 6}, "Land", {}},
      {{1, 2, 3, 4, 5, 6}, "Site preparation and development", {}},
      {{1, 4}, "Fixed investment", {0, 550000, 0, 0, 0, 0, 550000, 0}},
      {{1, 4}, "Foreign share (%)", {0, foreign, 0, 0, 0, 0, foreign, 0}},
      {{2, 5}, "Fixed investment", {0, 500000, 0, 0, 0, 0, 500000, 0}},
      {{2, 5}, "Share of the total (%)", {0, 100 - foreign, 0, 0, 0, 0, 100 - foreign, 0}},
      {{3, 6}, "Fixed investment", {0, 50000, 0, 0, 0, 0, 50000, 0}},
      {{3, 6}, "Share of the total (%)", {0, foreign, 0, 0, 0, 0, foreign, 0}},
  });
}

// The bank loan: 100 000 drawn on 1 January 2020 at 10 %: 10 000 of
// interest for 2020, half capitalised (balance 105 000), half charged; two
// equal instalments of 52 500; interest 10 500 in 2021 and 5 250 in 2022;
// agency fee 1 % of the 100 000 drawn and of the 5 000 capitalised.
const Cells bankDrawings = {0, 100000, 0, 0, 0, 0, 100000, 0};
const Cells bankRepaid = {0, 0, 52500, 52500, 0, 0, 105000, 0};
const Cells bankBalance = {0, 105000, 52500, 0, 0, 0, 0, 0};
const Cells bankCapitalised = {0, 5000, 0, 0, 0, 0, 5000, 0};
const Cells bankInterest = {0, 5000, 10500, 5250, 0, 0, 20750, 0};
const Cells bankFees = {0, 1050, 0, 0, 0, 0, 1050, 0};
// The supplier credit, 2 for each euro: 50 000 euros drawn on 1 January 2021
// at 8 %; interest 4 000 for 2021; then the annuity A = 50 000 x 1.08^2 x
// 0.08 / (1.08^2 - 1) = 28 038.4615...: interest 4 000 and principal
// 24 038.4615... in 2022, interest 2 076.9230... and principal 25 961.5384...
// in 2023. Guarantee fee 1 % a year: of the 50 000 drawn for the year 2021,
// of the 50 000 owed in 2022 and of the 25 961.5384... owed in 2023.
const double annuity = 50000.0 * 1.08 * 1.08 * 0.08 / (1.08 * 1.08 - 1.0);
const double principal1 = 2 * (annuity - 4000.0);
const double principal2 = 2 * (50000.0 - (annuity - 4000.0));
const double interest2 = principal2 * 0.08;
const double guarantee2 = principal2 * 0.01;
const Cells creditDrawings = {0, 0, 100000, 0, 0, 0, 100000, 0};
const Cells creditRepaid = {0, 0, 0, principal1, principal2, 0, 100000, 0};
const Cells creditBalance = {0, 0, 100000, principal2, 0, 0, 0, 0};
const Cells creditInterest = {0, 0, 8000, 8000, interest2, 0, 16000 + interest2, 0};
const Cells creditFees = {0, 0, 1000, 1000, guarantee2, 0, 2000 + guarantee2, 0};

Cells sum(const Cells& a, const Cells& b) {
  Cells s(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) s[i] = a[i] + b[i];
  return s;
}

std::vector<RowCase> loan_block(std::vector<int> tables, const std::string& name, const Cells& drawings,
                                const Cells& repaid, const Cells& balance, const Cells& capitalised,
                                const Cells& interest, const Cells& fees, const Cells& agency, const Cells& guarantee) {
  const std::string b = name + " > ";
  return {{tables, b + "Drawings", drawings},
          {tables, b + "Repayment", repaid},
          {tables, b + "Outstanding balance", balance},
          {tables, b + "Revaluation of the balance", {}},
          {tables, b + "Capitalised interest", capitalised},
          {tables, b + "Interest", interest},
          {tables, b + "Fees", fees},
          {tables, b + "Fees > Commitment commission", {}},
          {tables, b + "Fees > Agency fee", agency},
          {tables, b + "Fees > Guarantee fee", guarantee},
          {tables, b + "Fees > Other fees", {}}};
}

TEST(VarnokTablesOnTheLoansExample, LoanTablesPerLoan) {
  // Tables 7 and 9 list the local loan, 8 and 10 the foreign one; with one
  // loan each there is no block of all loans.
  expect_rows(loan_block({7, 9}, "Bank loan", bankDrawings, bankRepaid, bankBalance, bankCapitalised, bankInterest,
                         bankFees, bankFees, {}));
  expect_rows(loan_block({8, 10}, "Supplier credit", creditDrawings, creditRepaid, creditBalance, {}, creditInterest,
                         creditFees, {}, creditFees));
  const auto& tables = printout();
  for (int t : {7, 8, 9, 10}) {
    ASSERT_EQ(tables.count(t), 1u) << t;
    const PrintedTable& table = tables.at(t);
    EXPECT_EQ(table.order.size(), 12u) << table.titleLine;
    EXPECT_EQ(table.rows.count("All loans"), 0u) << table.titleLine;
  }
  EXPECT_NE(tables.at(7).titleLine.find("# Loans: per period, local column"), std::string::npos);
  EXPECT_NE(tables.at(10).titleLine.find("# Loans: per year, foreign column"), std::string::npos);
}

TEST(VarnokTablesOnTheLoansExample, LoanTablesPerRoot) {
  // Tables 11 and 14 (total column): the long-term loans are the bank loan,
  // the short-term loans the supplier credit, and all loans their sum.
  expect_rows(loan_block({11, 12, 14, 15}, "Long-term loans", bankDrawings, bankRepaid, bankBalance, bankCapitalised,
                         bankInterest, bankFees, bankFees, {}));
  expect_rows(loan_block({11, 13, 14, 16}, "Short-term loans", creditDrawings, creditRepaid, creditBalance, {},
                         creditInterest, creditFees, {}, creditFees));
  expect_rows(loan_block({11, 14}, "All loans", sum(bankDrawings, creditDrawings), sum(bankRepaid, creditRepaid),
                         sum(bankBalance, creditBalance), bankCapitalised, sum(bankInterest, creditInterest),
                         sum(bankFees, creditFees), bankFees, creditFees));
  // The local column has only the bank loan, the foreign only the credit.
  expect_rows(loan_block({12, 15}, "Short-term loans", {}, {}, {}, {}, {}, {}, {}, {}));
  expect_rows(loan_block({13, 16}, "Long-term loans", {}, {}, {}, {}, {}, {}, {}, {}));
  expect_rows(loan_block({12, 15}, "All loans", bankDrawings, bankRepaid, bankBalance, bankCapitalised, bankInterest,
                         bankFees, bankFees, {}));
  expect_rows(loan_block({13, 16}, "All loans", creditDrawings, creditRepaid, creditBalance, {}, creditInterest,
                         creditFees, {}, creditFees));
}

TEST(VarnokTablesOnTheLoansExample, PreProductionExpenditures) {
  // Hand computation: the pre-production expenses of 20 000, and of the
  // loans the capitalised interest (5 000) with the interest charged (5 000)
  // and the fees (1 050) of the construction year; the supplier credit,
  // drawn in production, adds nothing. All local.
  expect_rows({
      {{17, 18, 20, 21}, "Pre-production expenses", {0, 20000, 0, 0, 0, 0, 20000, 0}},
      {{17, 18, 20, 21}, "Interest and fees on loans", {0, 11050, 0, 0, 0, 0, 11050, 0}},
      {{17, 18, 20, 21}, "Pre-production capital expenditures", {0, 31050, 0, 0, 0, 0, 31050, 0}},
      {{17, 20}, "Foreign share (%)", {}},
      {{18, 21}, "Share of the total (%)", {0, 100, 0, 0, 0, 0, 100, 0}},
      {{19, 22}, "Pre-production expenses", {}},
      {{19, 22}, "Interest and fees on loans", {}},
      {{19, 22}, "Share of the total (%)", {}},
  });
}

// Cells of the product tables: the production years 2021 to 2023, the entry
// after the horizon and three cells not shown.
TEST(VarnokTablesOnTheLoansExample, ProductTables) {
  // Product 1 (tables 101, 103, 105; per year 107, 109, 111), local: 120,
  // 240, 240 sold at 50 with 10 % indirect taxes; a stock of 30 days of
  // 12-month sales (10, 20, 20), so production 130, 250, 240. Product 2
  // (102, 104, 106; 108, 110, 112), foreign: 12, 24, 36 sold at 100 euros =
  // 200, further revenue 100 euros = 200 a year; stock 1, 2, 3.
  expect_rows({
      {{101, 107}, "Opening stock", {0, 10, 20, 20, 0, 0, 0}},
      {{101, 107}, "Production", {130, 250, 240, 0, 0, 0, 0}},
      {{101, 107}, "Closing stock", {10, 20, 20, 0, 0, 0, 0}},
      {{101, 103, 107, 109}, "Quantity sold", {120, 240, 240, 0, 0, 0, 0}},
      {{101, 103, 107, 109}, "Gross unit price", {55, 55, 55, 0, 0, 0, 0}},
      {{101, 103, 107, 109}, "Gross unit price > Net unit price", {50, 50, 50, 0, 0, 0, 0}},
      {{101, 103, 107, 109}, "Gross unit price > Indirect taxes per unit", {5, 5, 5, 0, 0, 0, 0}},
      {{101, 103, 107, 109}, "Gross sales", {6600, 13200, 13200, 0, 0, 0, 0}},
      {{101, 103, 107, 109}, "Indirect taxes on sales", {600, 1200, 1200, 0, 0, 0, 0}},
      {{101, 103, 107, 109}, "Net sales", {6000, 12000, 12000, 0, 0, 0, 0}},
      {{101, 103, 107, 109}, "Other operating revenue", {}},
      {{101, 103, 107, 109}, "Total revenue", {6000, 12000, 12000, 0, 0, 0, 0}},
      {{101, 107}, "Foreign share (%)", {}},
      {{103, 109}, "Share of the total (%)", {100, 100, 100, 0, 0, 0, 0}},
      {{105, 111}, "Quantity sold", {}},
      {{105, 111}, "Total revenue", {}},
      {{102, 108}, "Opening stock", {0, 1, 2, 3, 0, 0, 0}},
      {{102, 108}, "Production", {13, 25, 37, 0, 0, 0, 0}},
      {{102, 108}, "Closing stock", {1, 2, 3, 0, 0, 0, 0}},
      {{102, 106, 108, 112}, "Quantity sold", {12, 24, 36, 0, 0, 0, 0}},
      {{102, 106, 108, 112}, "Gross unit price", {200, 200, 200, 0, 0, 0, 0}},
      {{102, 106, 108, 112}, "Gross sales", {2400, 4800, 7200, 0, 0, 0, 0}},
      {{102, 106, 108, 112}, "Indirect taxes on sales", {}},
      {{102, 106, 108, 112}, "Net sales", {2400, 4800, 7200, 0, 0, 0, 0}},
      {{102, 106, 108, 112}, "Other operating revenue", {200, 200, 200, 0, 0, 0, 0}},
      {{102, 106, 108, 112}, "Total revenue", {2600, 5000, 7400, 0, 0, 0, 0}},
      {{102, 108}, "Foreign share (%)", {100, 100, 100, 0, 0, 0, 0}},
      {{106, 112}, "Share of the total (%)", {100, 100, 100, 0, 0, 0, 0}},
      {{104, 110}, "Quantity sold", {}},
      {{104, 110}, "Share of the total (%)", {}},
  });
  const auto& tables = printout();
  // Product 2 has no indirect taxes: no unit-price rows below the price.
  EXPECT_EQ(tables.at(102).rows.count("Gross unit price > Net unit price"), 0u);
  EXPECT_NE(tables.at(101).titleLine.find("per production period, total column, Product 1"), std::string::npos);
  EXPECT_NE(tables.at(112).titleLine.find("per production year, foreign column, Product 2"), std::string::npos);
}

TEST(VarnokTablesOnTheLoansExample, ProductTotals) {
  // Tables 33 and 36 sum both products; 34 and 37 are product 1's local
  // revenue, 35 and 38 product 2's foreign revenue, each with its share of
  // the total revenue 8 600, 17 000, 19 400.
  const Cells foreign = {2600.0 / 86, 5000.0 / 170, 7400.0 / 194, 0, 0, 0, 0};
  const Cells local = {6000.0 / 86, 12000.0 / 170, 12000.0 / 194, 0, 0, 0, 0};
  expect_rows({
      {{33, 36}, "Gross sales", {9000, 18000, 20400, 0, 0, 0, 0}},
      {{33, 36}, "Indirect taxes on sales", {600, 1200, 1200, 0, 0, 0, 0}},
      {{33, 36}, "Net sales", {8400, 16800, 19200, 0, 0, 0, 0}},
      {{33, 36}, "Other operating revenue", {200, 200, 200, 0, 0, 0, 0}},
      {{33, 36}, "Total revenue", {8600, 17000, 19400, 0, 0, 0, 0}},
      {{33, 36}, "Foreign share (%)", foreign},
      {{34, 37}, "Gross sales", {6600, 13200, 13200, 0, 0, 0, 0}},
      {{34, 37}, "Other operating revenue", {}},
      {{34, 37}, "Total revenue", {6000, 12000, 12000, 0, 0, 0, 0}},
      {{34, 37}, "Share of the total (%)", local},
      {{35, 38}, "Gross sales", {2400, 4800, 7200, 0, 0, 0, 0}},
      {{35, 38}, "Indirect taxes on sales", {}},
      {{35, 38}, "Total revenue", {2600, 5000, 7400, 0, 0, 0, 0}},
      {{35, 38}, "Share of the total (%)", foreign},
  });
}

// Cells of the cost tables: unit-cost average, the production years 2021 to
// 2023, then three cells not shown. The rows show the second costing pass:
// costs that follow the quantities sold.
TEST(VarnokTablesOnTheLoansExample, CostTables) {
  // Product 1's raw materials: 30 000 a year at a capacity of 300, so 100 a
  // unit: 13 000, 25 000, 24 000 for the 130, 250, 240 produced (the cost
  // tables show the costs of what is produced, as their windows do);
  // capacity use of the same quantities; unit costs 100.
  // Product 2's production workers: 12 000 euros = 24 000 a year, over the
  // 13, 25, 37 produced (75 in all).
  expect_rows({
      {{114, 129}, "Raw materials", {0, 13000, 25000, 24000, 0, 0, 0}},
      {{114, 129}, "Capacity utilisation (%)", {0, 130.0 / 3, 250.0 / 3, 80, 0, 0, 0}},
      {{114, 129}, "Unit costs", {100, 100, 100, 100, 0, 0, 0}},
      {{115, 130}, "Labour > Production workers", {0, 24000, 24000, 24000, 0, 0, 0}},
      {{115, 130}, "Unit costs", {960, 24000.0 / 13, 960, 24000.0 / 37, 0, 0, 0}},
      {{113, 128}, "Administrative overheads > Administrative staff", {0, 6000, 6000, 6000, 0, 0, 0}},
      {{23, 28}, "Raw materials", {0, 13000, 25000, 24000, 0, 0, 0}},
      {{114, 115}, "Depreciation", {}},
  });
  const auto& tables = printout();
  for (int t = 23; t <= 32; ++t) EXPECT_EQ(tables.count(t), 1u) << t;
  for (int t = 113; t <= 142; ++t) EXPECT_EQ(tables.count(t), 1u) << t;
  EXPECT_EQ(tables.count(143), 0u);

  auto cells = [&](int table, const std::string& row) {
    Cells c(7, 0.0);
    const auto t = tables.find(table);
    if (t == tables.end()) return c;
    const auto r = t->second.rows.find(row);
    if (r != t->second.rows.end() && !r->second.cells.empty()) c = r->second.cells;
    return c;
  };
  auto expect_cells = [](const Cells& a, const Cells& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_NEAR(a[i], b[i], 1e-6 * std::max(1.0, std::abs(b[i]))) << what << ", cell " << i;
    }
  };
  // Local plus foreign is the total in every row but the share rows, per
  // period and per year.
  for (int base : {23, 28}) {
    for (const std::string& row : tables.at(base).order) {
      if (row.find("(%)") != std::string::npos) continue;
      expect_cells(sum(cells(base + 1, row), cells(base + 2, row)), cells(base, row), std::to_string(base) + " " + row);
    }
  }
  // The variable and fixed costs make the total, and so do the all-products
  // table and the two products' tables.
  const std::string total = "Total production costs";
  expect_cells(sum(cells(26, total), cells(27, total)), cells(23, total), "26 + 27");
  expect_cells(sum(cells(113, total), sum(cells(114, total), cells(115, total))), cells(23, total), "113 to 115");
  expect_cells(cells(28, total), cells(23, total), "yearly");
  // The loans' charges are the interest and fees of all loans (table 11,
  // whose cells start a year earlier).
  const Cells charges = cells(23, "Financial costs > Interest and fees on loans");
  const Cells interest = cells(11, "All loans > Interest");
  const Cells fees = cells(11, "All loans > Fees");
  for (int k = 1; k <= 3; ++k) {
    const auto i = static_cast<std::size_t>(k);
    EXPECT_NEAR(charges[i], interest[i + 1] + fees[i + 1], 1e-6) << "year " << 2020 + k;
  }
}

// Net working capital: product 1's raw materials (12 000, 24 000, 24 000)
// held 30 days by month (1000, 2000, 2000) plus its share of the common
// costs; finished stock of both products from the costs of their sales;
// one day of cash on the costs that are not stock (6000 local, 24 000
// foreign a year: 1000 / 12 a year in all); payables of the raw materials.
TEST(VarnokTablesOnTheLoansExample, WorkingCapitalTables) {
  const Cells liabilities = {0, 0, 42250.0 / 36, 6500.0 / 3, 71750.0 / 36, 0, 0, 0};
  expect_rows({
      {{45, 48}, "Stocks > Work in progress", {0, 0, 37000.0 / 12, 49000.0 / 12, 4000, 0, 0, 0}},
      {{45, 48}, "Stocks > Finished products", {0, 0, 3500, 4500, 4500, 0, 0, 0}},
      {{46, 49}, "Stocks > Finished products", {0, 0, 1500, 2500, 2500, 0, 0, 0}},
      {{47, 50}, "Stocks > Finished products", {0, 0, 2000, 2000, 2000, 0, 0, 0}},
      {{45, 48}, "Accounts receivable", {0, 0, 3500, 4500, 4500, 0, 0, 0}},
      {{45, 48}, "Cash in hand", {0, 0, 1000.0 / 12, 1000.0 / 12, 1000.0 / 12, 0, 360, 0}},
      {{45, 48}, "Current liabilities", liabilities},
      {{45, 48}, "Net working capital", {0, 0, 362750.0 / 36, 39250.0 / 3, 471250.0 / 36, 0, 0, 0}},
      {{45, 48},
       "Increase in net working capital",
       {0, 0, 362750.0 / 36, 108250.0 / 36, 250.0 / 36, -471250.0 / 36, 0, 0}},
      {{47, 50}, "Current liabilities", {}},
  });
  const auto& tables = printout();
  auto cells = [&](int table, const std::string& row) {
    Cells c(8, 0.0);
    const auto t = tables.find(table);
    if (t == tables.end()) return c;
    const auto r = t->second.rows.find(row);
    if (r != t->second.rows.end() && !r->second.cells.empty()) c = r->second.cells;
    return c;
  };
  // The printout keeps ten significant digits: sums of printed cells agree
  // to well within a cent.
  for (int base : {45, 48}) {
    for (const std::string row :
         {"Stocks", "Accounts receivable", "Total current assets", "Current liabilities", "Net working capital"}) {
      const Cells local = cells(base + 1, row);
      const Cells foreign = cells(base + 2, row);
      const Cells total = cells(base, row);
      for (std::size_t i = 0; i <= 5; ++i) {
        EXPECT_NEAR(total[i], local[i] + foreign[i], 1e-4) << base << " " << row << ", cell " << i;
      }
    }
    for (std::size_t i = 0; i <= 5; ++i) {
      EXPECT_NEAR(cells(base, "Total current assets")[i],
                  cells(base, "Stocks")[i] + cells(base, "Accounts receivable")[i] + cells(base, "Cash in hand")[i],
                  1e-4)
          << base << ", cell " << i;
      EXPECT_NEAR(cells(base, "Net working capital")[i],
                  cells(base, "Total current assets")[i] - cells(base, "Total current liabilities")[i], 1e-4)
          << base << ", cell " << i;
    }
  }
}

// The sources of finance take the increase of the current liabilities;
// the total investment the increase of the net working capital with its
// construction and production sums.
TEST(VarnokTablesOnTheLoansExample, SourcesOfFinanceAndTotalInvestment) {
  expect_rows({
      {{39, 42},
       "Short-term financing > Current liabilities",
       {0, 0, 42250.0 / 36, 35750.0 / 36, -6250.0 / 36, -71750.0 / 36, 6500.0 / 3, 0}},
      {{59, 62},
       "Increase in net working capital",
       {0, 0, 362750.0 / 36, 108250.0 / 36, 250.0 / 36, -471250.0 / 36, 0, 471250.0 / 36}},
      {{59, 62}, "Fixed investment", {0, 550000, 0, 0, 0, 0, 550000, 0}},
  });
  const auto& tables = printout();
  for (int t : {39, 40, 41, 42, 43, 44, 59, 60, 61, 62, 63, 64, 65}) EXPECT_EQ(tables.count(t), 1u) << t;
}

// Product 1 puts 10 units a year into stock in 2021 and 2022 (130 and 250
// produced, 120 and 240 sold) at 100 a unit of raw materials: the costs of
// what is sold are those of what is produced less these.
const Cells stockBuildUp = {1000, 1000, 0, 0, 0, 0, 0};

// The income statement per production year: the sales of both products
// (table 36) less the variable costs of what is sold: the variable costs of
// what is produced (table 31, one cell to the left) less the stock build-up.
TEST(VarnokTablesOnTheLoansExample, IncomeStatement) {
  expect_rows({
      {{65}, "Total revenue", {8600, 17000, 19400, 0, 0, 0, 0}},
      {{65}, "Variable costs", {12000, 24000, 24000, 0, 0, 0, 0}},
      {{65}, "Variable costs > Other variable costs", {}},
      {{65}, "Fixed costs > Other fixed costs", {}},
      {{65}, "Contribution margin", {-3400, -7000, -4600, 0, 0, 0, 0}},
  });
  const auto& tables = printout();
  const Cells revenue = tables.at(65).rows.at("Total revenue").cells;
  EXPECT_EQ(revenue, tables.at(36).rows.at("Total revenue").cells) << "the same value row";
  const Cells costs = tables.at(31).rows.at("Total production costs").cells;
  const Cells variable = tables.at(65).rows.at("Variable costs").cells;
  for (std::size_t k = 0; k + 1 < costs.size() && k < variable.size() && k < stockBuildUp.size(); ++k) {
    EXPECT_NEAR(variable[k], costs[k + 1] - stockBuildUp[k], 1e-6) << "year " << k;
  }
}

// The cash flow, the return and the balance-sheet tables hold together:
// cells 0 .. n + 1 (before the horizon, 2020 .. 2023, after it).
Cells cell_span(const PrintedTable& t, const std::string& row) { return tables_tool::row_cells(t, row, 6); }
using tables_tool::expect_near_cells;

TEST(VarnokTablesOnTheLoansExample, CashFlowReturnAndBalanceSheetHoldTogether) {
  const auto& tables = printout();
  for (int t : {51, 52, 53, 57, 58, 67, 68, 69, 94, 95, 96, 97, 98, 99}) {
    EXPECT_TRUE(tables.count(t) == 1) << "table " << t;
  }
  const PrintedTable& total = tables.at(51);
  const PrintedTable& local = tables.at(52);
  const PrintedTable& foreign = tables.at(53);
  EXPECT_EQ(total.order.size(), local.order.size() + 4);
  // 51 = 52 + 53, but for the rows that show 52 and 53 themselves.
  for (const std::string& name : local.order) {
    Cells sum = cell_span(local, name);
    const Cells f = cell_span(foreign, name);
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += f[i];
    expect_near_cells(cell_span(total, name), sum, "table 51, " + name);
  }
  expect_near_cells(cell_span(total, "Surplus or deficit in local currency"), cell_span(local, "Surplus or deficit"),
                    "row 410");
  expect_near_cells(cell_span(total, "Cumulative balance in foreign currency"),
                    cell_span(foreign, "Cumulative cash balance"), "row 411");
  // The sources of finance take the deficit financing: row 325 = 398 -
  // 406 - 415 of table 51 + rows 456 and 457.
  const PrintedTable& sources = tables.at(39);
  Cells expected = cell_span(total, "Inflow of funds");
  const Cells repaid = cell_span(total, "Loan repayment");
  const Cells paidBack = cell_span(total, "Equity paid back");
  const Cells construction = cell_span(sources, "Equity and subsidies > Deficit financing, construction phase");
  const Cells production = cell_span(sources, "Short-term financing > Deficit financing, production phase");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    expected[i] += construction[i] + production[i] - repaid[i] - paidBack[i];
  }
  expect_near_cells(cell_span(sources, "Total sources of finance"), expected, "row 325 of table 39");
  EXPECT_GT(construction[1], 0.0);
  // Row 386 is the sum of its rows (no distribution in this example).
  Cells children = cell_span(total, "Dividends > Preferred equity");
  const Cells ordinary = cell_span(total, "Dividends > Ordinary equity");
  for (std::size_t i = 0; i < children.size(); ++i) children[i] += ordinary[i];
  expect_near_cells(cell_span(total, "Dividends"), children, "row 386");
  // Tables 67 and 57 read table 51.
  const PrintedTable& equity = tables.at(67);
  expect_near_cells(cell_span(equity, "Dividends"), cell_span(total, "Dividends"), "row 386 of 67");
  expect_near_cells(cell_span(equity, "Equity paid back"), cell_span(total, "Equity paid back"), "row 415 of 67");
  const PrintedTable& project = tables.at(57);
  Cells net = cell_span(project, "Cash inflow");
  const Cells out = cell_span(project, "Cash outflow");
  for (std::size_t i = 0; i < net.size(); ++i) net[i] -= out[i];
  expect_near_cells(cell_span(project, "Net cash flow"), net, "row 438 of 57");
  // The balance sheet balances in every year.
  const Cells assets = cell_span(tables.at(69), "Total assets");
  const Cells liabilities = cell_span(tables.at(69), "Total liabilities");
  for (std::size_t i = 1; i <= 4; ++i) EXPECT_NEAR(assets[i], liabilities[i], 1e-6) << "year cell " << i;
}

// Break-even analysis of both products (tables 70 and 71 agree: the
// periods are the years): sales 8600, 17 000, 19 400 against the variable
// raw materials of product 1 (12 000, 24 000, 24 000) and fixed costs of
// 6000 administration + 57 000 depreciation + 24 000 labour of product 2 =
// 87 000 plus the financial costs of both loans (19 500, 14 250 and
// 4673.08: the bank's 10 500 and 5250 and the supplier credit's interest
// and fees).
TEST(VarnokTablesOnTheLoansExample, BreakEvenTables) {
  const Cells sales = {8600, 17000, 19400, 0, 0, 0, 0};
  const Cells variable = {12000, 24000, 24000, 0, 0, 0, 0};
  const Cells financial = {19500, 14250, interest2 + guarantee2, 0, 0, 0, 0};
  Cells margin(7, 0.0), cashBreakEven(7, 0.0), lessCharges(7, 0.0);
  for (std::size_t i = 0; i < 3; ++i) {
    margin[i] = sales[i] - variable[i];
    lessCharges[i] = 87000;
    cashBreakEven[i] = sales[i] * 87000 / margin[i];
  }
  expect_rows({
      {{70, 71}, "Total revenue", sales},
      {{70, 71}, "Variable costs", variable},
      {{70, 71}, "Contribution margin", margin},
      {{70, 71}, "Financial costs", financial},
      {{70, 71}, "Fixed costs without financial costs", lessCharges},
      {{70, 71}, "Break-even revenue", cashBreakEven},  // the second half: the last row of the name
  });
  const auto& tables = printout();
  for (int t : {70, 71}) {
    const PrintedTable& table = tables.at(t);
    ASSERT_EQ(table.order.size(), 15u);
    // The first half: break-even revenue with all fixed costs.
    EXPECT_EQ(table.order[7], "Break-even revenue");
  }
  // Variable + fixed costs without financial costs + financial costs = the
  // total production costs of all products in every production period, less
  // the stock build-up: the break-even tables take the costs of what is sold.
  const Cells variablePrinted = tables.at(70).rows.at("Variable costs").cells;
  const Cells chargesPrinted = tables.at(70).rows.at("Financial costs").cells;
  const Cells restPrinted = tables.at(70).rows.at("Fixed costs without financial costs").cells;
  const Cells total = tables.at(23).rows.at("Total production costs").cells;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(variablePrinted[i] + restPrinted[i] + chargesPrinted[i], total[i + 1] - stockBuildUp[i], 1e-4) << i;
  }
  // Row 345 is the all-products sales row of table 33.
  EXPECT_EQ(tables.at(70).rows.at("Total revenue").cells, tables.at(33).rows.at("Total revenue").cells);
}

// Product results: product 1 sells 6000 against 12 000 of raw materials
// (class 40), product 2 sells 2600 against 24 000 of labour (class 41,
// fixed); the administration (6000, no cost centre) is common, in row 393
// of the common costs; depreciation and financial costs of the reference
// year 2021 come from the all-products cost table.
TEST(VarnokTablesOnTheLoansExample, ProductResults) {
  expect_rows({
      {{232, 233}, "Total revenue", {6000, 12000, 12000, 0, 0, 0, 0}},
      {{232, 233}, "Variable costs > Materials and energy", {12000, 24000, 24000, 0, 0, 0, 0}},
      {{232, 233}, "Fixed costs", {}},
      {{232, 233}, "Product result", {-6000, -12000, -12000, 0, 0, 0, 0}},
      {{234, 235}, "Total revenue", {2600, 5000, 7400, 0, 0, 0, 0}},
      {{234, 235}, "Fixed costs > Labour and services", {24000, 24000, 24000, 0, 0, 0, 0}},
      {{234, 235}, "Product result", {-21400, -19000, -16600, 0, 0, 0, 0}},
      {{89}, "Total revenue", {8600, 6000, 2600}},
      {{89}, "Variable costs", {12000, 12000, 0}},
      {{89}, "Contribution margin", {-3400, -6000, 2600}},
      {{89}, "Fixed costs > Labour and services", {24000, 0, 24000}},
      {{89}, "Product result", {-27400, -6000, -21400}},
  });
  const PrintedTable& t = printout().at(89);
  EXPECT_EQ(t.order.size(), 27u);
  // Rows for all products only: cell 0.
  const std::vector<std::pair<std::string, double>> totals = {
      {"Common costs", 6000},
      {"Common costs > Labour and services", 6000},
      {"Result after the common costs", -33400},
      {"Depreciation", 57000},
      {"Operating profit", -90400},
      {"Financial costs", 19500},
      {"Gross profit", -109900},
  };
  for (const auto& [name, value] : totals) {
    const PrintedRow& row = t.rows.at(name);
    EXPECT_EQ(row.status, "r") << name;
    ASSERT_FALSE(row.cells.empty()) << name;
    EXPECT_NEAR(row.cells[0], value, 1e-6) << name;
  }
  // Cell 0 of every additive product row is the sum of the product cells.
  for (const std::string name :
       {"Total revenue", "Variable costs", "Variable costs > Materials and energy", "Contribution margin",
        "Fixed costs", "Fixed costs > Labour and services", "Product result"}) {
    const Cells& c = t.rows.at(name).cells;
    ASSERT_EQ(c.size(), 3u) << name;
    EXPECT_NEAR(c[0], c[1] + c[2], 1e-6) << name;
  }
}

// Table 87 reads the income statement, the total investment and the
// working capital per production year; table 86 the working-capital ratio.
TEST(VarnokTablesOnTheLoansExample, RatioTables) {
  const auto& tables = printout();
  ASSERT_EQ(tables.count(86), 1u);
  ASSERT_EQ(tables.count(87), 1u);
  EXPECT_EQ(tables.at(86).order.size(), 5u);
  EXPECT_EQ(tables.at(87).order.size(), 4u);
  // Row 472: row 367 over row 330 of table 48 (both per year).
  const Cells& ratio = tables.at(86).rows.at("Receivables to current liabilities").cells;
  ASSERT_EQ(ratio.size(), 8u);
  EXPECT_NEAR(ratio[2], 3500.0 / (42250.0 / 36), 1e-6);
  // The debt service of the long-term loans (table 14) with the surplus of
  // table 54: against the balance of the year before, and against itself.
  const PrintedTable& loans = tables.at(14);
  Cells service = tables_tool::row_cells(loans, "Long-term loans > Repayment", 6);
  for (const std::string part : {"Long-term loans > Interest", "Long-term loans > Fees"}) {
    const Cells c = tables_tool::row_cells(loans, part, 6);
    for (std::size_t i = 0; i < service.size(); ++i) service[i] += c[i];
  }
  const Cells balance = tables_tool::row_cells(loans, "Long-term loans > Outstanding balance", 6);
  const Cells surplus = tables_tool::row_cells(tables.at(54), "Surplus or deficit", 6);
  const Cells toDebt = tables_tool::row_cells(tables.at(86), "Cash flow to outstanding debt", 6);
  const Cells coverage = tables_tool::row_cells(tables.at(86), "Debt service coverage", 6);
  EXPECT_EQ(toDebt[0], 0.0);
  for (std::size_t i = 1; i <= 4; ++i) {
    const double flow = surplus[i] + service[i];
    EXPECT_NEAR(toDebt[i], balance[i - 1] != 0.0 ? flow / balance[i - 1] : 0.0, 1e-6) << i;
    EXPECT_NEAR(coverage[i], service[i] != 0.0 ? flow / service[i] : 0.0, 1e-6) << i;
  }
  // Row 551: the net cash flow of table 58 over the revenue, per
  // production year (2021 is cell 2 of table 58).
  const Cells net = tables_tool::row_cells(tables.at(58), "Net cash flow", 6);
  const Cells share = tables_tool::row_cells(tables.at(87), "Net cash flow to revenue", 3);
  const Cells revenue = {8600, 17000, 19400};
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(share[k], net[k + 2] / revenue[k], 1e-6) << k;
}

TEST(VarnokTablesOnTheLoansExample, ReadsLikeATable) {
  const auto& tables = printout();
  for (const auto& [number, table] : tables) {
    SCOPED_TRACE(table.titleLine);
    // Every table is named, and the cells of its rows stand in columns: the
    // rows with values end their cells, and begin their titles, at one
    // column, and a heading line above them names the cells.
    EXPECT_NE(table.titleLine.find("  # "), std::string::npos);
    std::size_t titleColumn = std::string::npos;
    for (const std::string& name : table.order) {
      const PrintedRow& row = table.rows.at(name);
      if (row.cells.empty()) continue;
      EXPECT_FALSE(table.heading.empty());
      const std::size_t at = row.line.find("  # ");
      if (titleColumn == std::string::npos) titleColumn = at;
      EXPECT_EQ(at, titleColumn) << row.line;
    }
  }
  // The heading names the years above their cells, and the sums.
  const PrintedTable& t1 = tables.at(1);
  const std::string& land = t1.rows.at("Land").line;
  const std::size_t year = t1.heading.find("2020");
  ASSERT_NE(year, std::string::npos) << t1.heading;
  EXPECT_EQ(land.substr(year - 2, 6), "100000") << t1.heading << "\n" << land;
  EXPECT_NE(t1.heading.find("before"), std::string::npos);
  EXPECT_NE(t1.heading.find("Construction total"), std::string::npos);
  EXPECT_NE(tables.at(11).heading.find("After the horizon"), std::string::npos);
  EXPECT_NE(tables.at(36).heading.find("2023"), std::string::npos);
  // Every cell of the return on total investment has its heading: the
  // construction-phase sum of the investment rows and the mark of the
  // indicator rows too, the last two cells that no window column shows.
  for (int table : {57, 58}) {
    const PrintedTable& t = tables.at(table);
    const std::string& line = t.rows.at("Investment").line;
    const std::size_t end = line.find("  # ");
    ASSERT_NE(end, std::string::npos) << line;
    // The cells after the key path and the status, each by where it ends:
    // its heading ends there too.
    std::size_t token = 0;
    for (std::size_t i = 0; i < end; ++i) {
      if (line[i] == ' ' || (i > 0 && line[i - 1] != ' ')) continue;
      std::size_t last = std::min(line.find(' ', i), end);
      if (++token <= 2) continue;
      EXPECT_TRUE(last - 1 < t.heading.size() && t.heading[last - 1] != ' ')
          << "table " << table << ": no heading over the cell ending at " << last << "\n"
          << t.heading << "\n"
          << line;
    }
    EXPECT_NE(t.heading.find("construction sum"), std::string::npos) << t.heading;
    EXPECT_NE(t.heading.find("indicator mark"), std::string::npos) << t.heading;
  }
}

}  // namespace
