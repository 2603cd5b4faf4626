// A product's sales typed by amount alone on the real program under X, by
// keys and clicks: the fish cannery opened, the fish meal's sales window
// opened from its outline line, each year's quantity and unit price typed
// to 0 and an amount typed beside them, OK, calculated and saved; then the
// fish meal's receivable days typed in the working-capital window,
// calculated and saved again. As varnok-tables prints the saved files:
// the fish meal's gross sales are its amounts with their 5 % indirect tax
// (gross = net + tax), and its receivables, which are its costs' part of
// the receivable days, follow the days typed (45 / 20 of the sample's 20
// days). An amount-only product used to have gross sales of 0 and no
// receivables.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "support/tables_tool.h"
#include "typed_project.h"
#include "walk_test.h"

using namespace walk;

namespace {

constexpr int productionYears = 10;  // 2028 .. 2037
// The sales window's first quantity cell; its price and amount are the
// cells to its right.
constexpr int firstSalesCellX = 219, firstSalesCellY = 233;
// The working-capital window's receivables page.
constexpr int receivablesTabX = 120, nwcTabY = 58;
constexpr const char* amountTyped = "400000";
constexpr double amount = 400000.0, indirectTaxPercent = 5.0;
constexpr double sampleDays = 20.0, daysTyped = 45.0;
// The fish meal's production table (per period, total column) and net
// working capital (per period, total column).
constexpr int fishMealTable = 102, workingCapitalTable = 45;
constexpr const char* fishMealReceivables = "Accounts receivable > Fish meal (t)";
constexpr std::size_t firstProductionCell = 2;

class AmountOnlySalesWalk : public WalkTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(start({"fish_cannery.Q30"}));
    ASSERT_TRUE(open_project(folder, sample("fish_cannery.Q30"))) << "the project does not open";
    hands.back_to_main();
  }

  // From the outline's root: the production costs are its ninth line, the
  // sales the next branch, the working capital the one after. Right opens
  // a closed branch and goes into an open one, Ctrl+Home to the first
  // line of the level.
  void to_the_sales() const { hands.press("Home Down Down Down Down Down Down Down Down Down ctrl+Down"); }

  // F9, File > Save as under the name (the opened sample keeps its own),
  // View > Input items.
  void calculate_and_save(const std::string& name) const {
    ASSERT_TRUE(hands.calculate()) << "the calculation did not end";
    ASSERT_TRUE(hands.save_as(folder.path(name))) << name << " was not saved";
    hands.back_to_main();
    hands.press("alt+v Return");
  }

  // A column of the grid typed from its first row down.
  void column(int right, const std::string& value) const {
    hands.click(firstSalesCellX, firstSalesCellY);
    for (int i = 0; i < right; ++i) hands.press("Right");
    hands.fill_down(std::vector<std::string>(productionYears, value));
  }

  std::map<int, tables_tool::PrintedTable> tables(const std::string& name) const {
    int status = -1;
    const std::string out = tables_tool::run_tool(folder.path(name), "45-102", &status);
    EXPECT_EQ(status, 0) << out;
    return tables_tool::read_printout(out);
  }

  TypedProject hands{folder};
};

TEST_F(AmountOnlySalesWalk, SalesTypedByAmountCountInGrossSalesAndReceivables) {
  // The fish meal: the sales' second item, its window opened by Return.
  to_the_sales();
  hands.press("Right Right ctrl+Home Down Return");
  column(0, "0");
  column(1, "0");
  column(2, amountTyped);
  keep_picture("amount-only-sales-typed");
  hands.press("ctrl+Return");
  ASSERT_NO_FATAL_FAILURE(calculate_and_save("amounts.Q30"));

  // The receivable days: the page starts on the tuna's; the fish meal's
  // below it.
  to_the_sales();
  hands.press("ctrl+Down Return");
  hands.click(receivablesTabX, nwcTabY);
  hands.press("Down");
  hands.cell_value("45");
  keep_picture("amount-only-sales-days-typed");
  hands.press("ctrl+Return");
  ASSERT_NO_FATAL_FAILURE(calculate_and_save("days.Q30"));

  hands.press("ctrl+q");
  EXPECT_EQ(desktop.wait_for_program(), 0);
  expect_no_sanitizer_report(errors());

  const auto amounts = tables("amounts.Q30");
  const auto days = tables("days.Q30");
  ASSERT_TRUE(amounts.count(fishMealTable) && amounts.count(workingCapitalTable));
  ASSERT_TRUE(days.count(workingCapitalTable));
  const auto cells = [](const std::map<int, tables_tool::PrintedTable>& t, int table, const char* row) {
    return tables_tool::row_cells(t.at(table), row, productionYears);
  };
  // Hand computation: 400 000 net, 5 % = 20 000 indirect tax, 420 000
  // gross, in every year; no unit price.
  const double tax = amount * indirectTaxPercent / 100.0;
  tables_tool::expect_near_cells(cells(amounts, fishMealTable, "Net sales"),
                                 std::vector<double>(productionYears, amount), "net sales");
  tables_tool::expect_near_cells(cells(amounts, fishMealTable, "Indirect taxes on sales"),
                                 std::vector<double>(productionYears, tax), "indirect taxes");
  tables_tool::expect_near_cells(cells(amounts, fishMealTable, "Gross sales"),
                                 std::vector<double>(productionYears, amount + tax), "gross sales");
  tables_tool::expect_near_cells(cells(amounts, fishMealTable, "Quantity sold"),
                                 std::vector<double>(productionYears, 0.0), "no quantity");

  // Table 45's cells: before the horizon, the construction year 2027, then
  // the production years.
  const auto receivables = [](const std::map<int, tables_tool::PrintedTable>& t) {
    const std::vector<double> all =
        tables_tool::row_cells(t.at(workingCapitalTable), fishMealReceivables, firstProductionCell + productionYears);
    return std::vector<double>(all.begin() + firstProductionCell, all.end());
  };
  const std::vector<double> before = receivables(amounts);
  std::vector<double> scaled;
  for (double v : before) scaled.push_back(v * daysTyped / sampleDays);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_GT(before[i], 1.0) << "the sample's days, year " << i;
  tables_tool::expect_near_cells(receivables(days), scaled, "the receivables follow the days typed");
}

}  // namespace
