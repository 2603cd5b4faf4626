// Rows named for what they hold, found by the titles varnok-tables prints.
// Each ratio of the value added divides the rows its title names: the test
// reads the title the table shows, finds the rows it names by the titles
// the tables show (in the value added and in the foreign-exchange effect)
// and divides their present values. The projects: the fish cannery, whose
// only labour and services bought abroad are its skilled and foreign
// specialists, and two variants of it built as its generator builds it,
// one that pays those specialists at home and one without specialists.
// The cash flow's last row nets the rows its title and help page name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "model/data_blocks/cost_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "support/tables_tool.h"
#include "support/temp_folder.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"

namespace {

using tables_tool::PrintedTable;

constexpr int foreignExchangeTable = 72;
constexpr int valueAddedTable = 73;
constexpr int projectSlot = 1;

// The cannery's cost of skilled and foreign specialists (cost class 44),
// the first product's item 5.2.
CostData* specialists(int slot) {
  InputItem* item = samples::input(kindProductionCosts, {2, 5, 2}, slot);
  return item ? static_cast<CostData*>(item->data.get()) : nullptr;
}

void specialists_paid_at_home(int slot) {
  samples::build_joint_venture(slot);
  if (CostData* c = specialists(slot)) {
    c->image.header.currency = 0;
    c->image.header.currencyColumn = 0;
  }
}

void without_specialists(int slot) {
  samples::build_joint_venture(slot);
  if (CostData* c = specialists(slot)) {
    c->image.fixedAmount = 0.0;
    c->image.unitPrice = 0.0;
    c->image.amount = 0.0;
  }
}

struct Fixture {
  const char* name;
  void (*build)(int slot);
  // Whether every labour and service bought abroad is a specialist's: the
  // one part of a ratio's denominator that no row shows on its own.
  bool specialistsAreAllLabourAbroad;
  bool specialistsAtHome;
};

const Fixture fixtures[] = {
    {"fish cannery, specialists paid abroad", samples::build_joint_venture, true, false},
    {"fish cannery, specialists paid at home", specialists_paid_at_home, false, true},
    {"fish cannery without specialists", without_specialists, false, false},
};

// A row of a denominator: the words of the ratio's title that name it, the
// table that shows it, its names from the top ("A > B") and its sign.
struct Term {
  const char* titleWords;
  int table;
  const char* row;
  double sign;
};
struct RatioCase {
  const char* ratioTitle;
  std::vector<Term> denominator;
  bool onlyWhenNegative;  // the ratio is 0 unless the denominator is above 0
};

const char* const national = "National value added";
const char* const labourAtHome = "National value added > Labour and services";
const char* const labourAbroad = "Payments abroad > Labour and services";
const char* const labourAtHomeOtherThanSpecialists =
    "National value added > Labour and services > Labour and services other than specialists";

const std::vector<RatioCase> ratios = {
    {"National value added per unit of labour and services at home", {{"labour and services at home", 73, labourAtHome, 1}},
     false},
    {"National value added per unit of investment and working capital",
     {{"investment and working capital", 73, "Investment and working capital", 1}}, false},
    {"National value added per unit of net foreign-exchange flow when negative",
     {{"net foreign-exchange flow when negative", 72, "Net foreign-exchange flow", -1}}, true},
    {"National value added per unit of labour and services other than specialists at home and abroad",
     {{"labour and services other than specialists at home", 73, labourAtHomeOtherThanSpecialists, 1},
      {"and abroad", 73, labourAbroad, 1}},
     false},
    {"National value added per unit of labour and services at home and abroad",
     {{"labour and services at home", 73, labourAtHome, 1}, {"and abroad", 73, labourAbroad, 1}}, false},
};

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

double present_value(const PrintedTable& t, const std::string& row) {
  const auto found = t.rows.find(row);
  EXPECT_NE(found, t.rows.end()) << "no row \"" << row << "\"";
  if (found == t.rows.end() || found->second.cells.empty()) return 0.0;  // a row of zeros prints none
  return found->second.cells.back();
}

class ValueAddedRatios : public testing::TestWithParam<Fixture> {};

TEST_P(ValueAddedRatios, EachRatioIsTheQuotientOfTheRowsItsTitleNames) {
  const Fixture& f = GetParam();
  TempFolder folder;
  const std::string bytes = samples::sample_bytes(f.build, VARNOK_TEST_SERVER_DIR, projectSlot);
  ASSERT_FALSE(bytes.empty()) << "the template cannot be loaded";
  const std::string path = folder.writeFile("CANNERY.Q30", bytes);
  int status = -1;
  const std::string out = tables_tool::run_tool(path, "72-73", &status);
  ASSERT_EQ(status, 0) << out.substr(0, 500);
  const std::map<int, PrintedTable> tables = tables_tool::read_printout(out);
  ASSERT_EQ(tables.count(foreignExchangeTable), 1u);
  ASSERT_EQ(tables.count(valueAddedTable), 1u);
  const PrintedTable& value = tables.at(valueAddedTable);
  const double numerator = present_value(value, national);
  ASSERT_GT(numerator, 0.0);
  const double specialistsAbroad = f.specialistsAreAllLabourAbroad ? present_value(value, labourAbroad) : 0.0;
  // The fixture is what it says: labour bought abroad only with the
  // specialists abroad, specialists at home only when paid at home.
  EXPECT_EQ(specialistsAbroad > 0.0, f.specialistsAreAllLabourAbroad);
  if (!f.specialistsAreAllLabourAbroad) {
    EXPECT_EQ(present_value(value, labourAbroad), 0.0);
  }
  EXPECT_EQ(present_value(value, std::string(labourAtHome) + " > Skilled and foreign specialists") > 0.0,
            f.specialistsAtHome);

  for (const RatioCase& r : ratios) {
    const auto row = std::find(value.order.begin(), value.order.end(), r.ratioTitle);
    ASSERT_NE(row, value.order.end()) << "no ratio titled \"" << r.ratioTitle << "\"";
    SCOPED_TRACE(*row);
    EXPECT_EQ(value.rows.at(*row).status, "r");
    const std::string title = lower(*row);
    EXPECT_EQ(title.rfind(lower(national), 0), 0u) << "the numerator";
    double divisor = 0.0;
    for (const Term& t : r.denominator) {
      EXPECT_NE(title.find(t.titleWords), std::string::npos) << "the title does not name \"" << t.row << "\"";
      divisor += t.sign * present_value(tables.at(t.table), t.row);
    }
    // The specialists paid abroad are left out of the labour and services
    // abroad where the title says "other than specialists".
    if (title.find("other than specialists") != std::string::npos) divisor -= specialistsAbroad;
    if (r.onlyWhenNegative && divisor <= 0.0) divisor = 0.0;
    const double expected = divisor == 0.0 ? 0.0 : numerator / divisor;
    const std::vector<double>& cells = value.rows.at(*row).cells;
    const double ratio = cells.empty() ? 0.0 : cells.front();
    EXPECT_NEAR(ratio, expected, 1e-9 * std::max(1.0, std::abs(expected)))
        << "national value added " << numerator << " over " << divisor;
  }
}

INSTANTIATE_TEST_SUITE_P(Projects, ValueAddedRatios, testing::ValuesIn(fixtures),
                         [](const testing::TestParamInfo<Fixture>& fixture) {
                           std::string name;
                           for (const char* c = fixture.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// The cash flow's last row, by period and by year: the inflow of funds
// less the loans' capitalised interest, interest and fees (all loans of the
// loan table by group of the same kind), the loan repayment, the dividends
// and the equity paid back. The full example draws loans and pays
// interest; the cannery pays dividends besides.
struct CashFlowCase {
  const char* project;
  const char* paysAlso;  // a row of the cash flow that is not 0 in the project
};
const CashFlowCase cashFlowProjects[] = {{"tests/data/example_full_project.Q30", "Loan repayment"},
                                         {"examples/fish_cannery.Q30", "Dividends"}};

std::vector<double> cells_of(const PrintedTable& t, const std::string& row, std::size_t count) {
  return tables_tool::row_cells(t, row, count);
}

TEST(NetCashFlowFromFinancing, NetsTheRowsItsHelpPageNames) {
  for (const CashFlowCase& c : cashFlowProjects) {
    SCOPED_TRACE(c.project);
    int status = -1;
    const std::string out = tables_tool::run_tool(std::string(VARNOK_SOURCE_DIR) + "/" + c.project, "1-60", &status);
    ASSERT_EQ(status, 0) << out.substr(0, 500);
    const std::map<int, PrintedTable> tables = tables_tool::read_printout(out);
    // Per period: the cash flow 51 and the loans by group 11; per year 54
    // and 14, when the project has tables by year.
    for (const auto& [cashTable, loanTable] : {std::pair{51, 11}, std::pair{54, 14}}) {
      if (!tables.count(cashTable)) continue;
      SCOPED_TRACE("table " + std::to_string(cashTable));
      ASSERT_EQ(tables.count(loanTable), 1u);
      const PrintedTable& cash = tables.at(cashTable);
      const PrintedTable& loans = tables.at(loanTable);
      // The cells of the periods or years, before and after them; not the
      // two summary cells.
      std::size_t width = 0;
      for (const auto& [name, row] : cash.rows) width = std::max(width, row.cells.size());
      ASSERT_GT(width, 2u);
      const std::size_t span = width - 2;
      std::vector<double> expected = cells_of(cash, "Inflow of funds", span);
      for (const char* less : {"Loan repayment", "Dividends", "Equity paid back"}) {
        const std::vector<double> row = cells_of(cash, less, span);
        for (std::size_t i = 0; i < span; ++i) expected[i] -= row[i];
      }
      for (const char* charge : {"All loans > Capitalised interest", "All loans > Interest", "All loans > Fees"}) {
        const std::vector<double> row = cells_of(loans, charge, span);
        for (std::size_t i = 0; i < span; ++i) expected[i] -= row[i];
      }
      tables_tool::expect_near_cells(cells_of(cash, "Net cash flow from financing", span), expected, "row 547");
      const std::vector<double> also = cells_of(cash, c.paysAlso, span);
      EXPECT_TRUE(std::any_of(also.begin(), also.end(), [](double v) { return v != 0.0; })) << c.paysAlso;
    }
  }
}

}  // namespace
