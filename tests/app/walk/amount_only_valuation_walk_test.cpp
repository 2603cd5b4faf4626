// An item of amounts alone valued in the economic analysis on the real
// program under X, by keys only: the fish cannery opened, the energy common
// to both products (an amount a year, no quantity, no unit price) given its
// economic counterpart from the Edit menu, calculated and saved; its
// valuation opened from the counterpart's line, a conversion factor of 0.7
// typed, stored, calculated and saved; then 0 typed the same way. The
// economic indicators (table 90) as varnok-tables prints them: with the
// counterpart alone they are the shipped sample's (the amounts count at a
// factor of 1); 0.7 gives the energy 0.7 of its economic present value, 0
// none of it, and the net present value moves by the same.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/tables_tool.h"
#include "typed_project.h"
#include "walk_test.h"

using namespace walk;

namespace {

// The input valuation's conversion factor (win_einp), in the document
// window's own area.
constexpr int inputFactorX = 300, inputFactorY = 483;
constexpr const char* economicIndicators = "90-90";
// The rows of table 90 that the energy's value reaches, and the cells of a
// row that add up present values: at financial prices, at economic prices,
// the conversion premium and economic with the premium.
constexpr const char* operatingCostsRow = "Operating costs";
constexpr const char* netValueRow = "Net cash flow";
constexpr int financialCell = 0, economicCell = 2, premiumCell = 4, withPremiumCell = 5;
constexpr std::size_t cellsOfARow = 10;

class AmountOnlyValuationWalk : public WalkTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(start({"fish_cannery.Q30"})); }

  // File > Open with the path typed; done once the dialog has gone, the
  // outline shows its current line and no list of warnings is left.
  void open_sample() const {
    ASSERT_TRUE(open_project(folder, sample("fish_cannery.Q30"))) << "the project does not open";
    hands.back_to_main();
  }
  // F9, then File > Save as under the name in the test's folder, then View
  // > Input items: the outline shows them (again, where the calculation
  // showed the results).
  void calculate_and_save(const std::string& name) const {
    ASSERT_TRUE(hands.calculate()) << "the calculation did not end";
    ASSERT_TRUE(hands.save_as(folder.path(name))) << name << " was not saved";
    hands.back_to_main();
    hands.press("alt+v Return");
  }
  // To the outline's root (Home) and on to the energy's counterpart: the
  // production costs are the root's ninth line, the economic analysis five below; in
  // it the inputs (its third branch), the costs' inputs (their second), the
  // common costs' counterpart and in that the energy's. Right opens a
  // closed branch and goes into an open one, Ctrl+Home to the first line
  // of the level: the keys differ while the branches are still closed.
  void to_the_counterpart(bool branchesOpen) const {
    const std::string firstChild = branchesOpen ? "Right ctrl+Home" : "Right Right ctrl+Home";
    hands.press("Home Down Down Down Down Down Down Down Down Down");
    hands.press("ctrl+Down ctrl+Down ctrl+Down ctrl+Down ctrl+Down");
    hands.press(firstChild + " ctrl+Down ctrl+Down");
    hands.press(firstChild + " ctrl+Down");
    hands.press(firstChild);
    hands.press(firstChild);
  }
  // The valuation opened by Return on the counterpart's line (the current
  // one), the factor typed over the one shown, OK.
  void value_at(const std::string& factor, const std::string& picture) const {
    hands.press("Return");
    hands.enter(inputFactorX, inputFactorY, factor);
    keep_picture(picture);
    hands.press("ctrl+Return");
  }

  // Table 90 of a file as varnok-tables prints it.
  static tables_tool::PrintedTable indicators(const std::string& path) {
    int status = -1;
    const std::string out = tables_tool::run_tool(path, economicIndicators, &status);
    EXPECT_EQ(status, 0) << out;
    const auto tables = tables_tool::read_printout(out);
    const auto found = tables.find(90);
    EXPECT_NE(found, tables.end()) << out;
    return found != tables.end() ? found->second : tables_tool::PrintedTable{};
  }

  TypedProject hands{folder};
};

TEST_F(AmountOnlyValuationWalk, TheCounterpartOfAnAmountOnlyCostCountsAtOneAndATypedFactorValuesIt) {
  ASSERT_NO_FATAL_FAILURE(open_sample());
  // The outline's root is the current line. Production costs are its ninth
  // line; the costs common to both products their first branch, the
  // energy its fourth item.
  hands.press("Down Down Down Down Down Down Down Down Down");
  hands.press("Right Right ctrl+Home Right Right ctrl+Home Down Down Down");
  hands.add_economic_counterparts();
  keep_picture("amount-only-counterpart-added");
  ASSERT_NO_FATAL_FAILURE(calculate_and_save("at-one.Q30"));

  to_the_counterpart(false);
  ASSERT_NO_FATAL_FAILURE(value_at("0.7", "amount-only-valuation-at-0.7"));
  ASSERT_NO_FATAL_FAILURE(calculate_and_save("at-0.7.Q30"));
  to_the_counterpart(true);
  ASSERT_NO_FATAL_FAILURE(value_at("0", "amount-only-valuation-at-0"));
  ASSERT_NO_FATAL_FAILURE(calculate_and_save("at-0.Q30"));
  hands.press("ctrl+q");
  EXPECT_EQ(desktop.wait_for_program(), 0);
  expect_no_sanitizer_report(errors());

  const tables_tool::PrintedTable shipped =
      indicators(std::string(VARNOK_SOURCE_DIR) + "/examples/fish_cannery.Q30");
  const tables_tool::PrintedTable atOne = indicators(folder.path("at-one.Q30"));
  const tables_tool::PrintedTable atTyped = indicators(folder.path("at-0.7.Q30"));
  const tables_tool::PrintedTable atZero = indicators(folder.path("at-0.Q30"));
  ASSERT_FALSE(shipped.rows.empty());
  for (const auto& [name, row] : shipped.rows) {
    const auto counted = atOne.rows.find(name);
    ASSERT_NE(counted, atOne.rows.end()) << name;
    EXPECT_EQ(counted->second.status, row.status) << name;
    tables_tool::expect_near_cells(counted->second.cells, row.cells, "with the counterpart alone: " + name);
  }
  const auto cells = [](const tables_tool::PrintedTable& t, const char* row) {
    return tables_tool::row_cells(t, row, cellsOfARow);
  };
  const double present = cells(atOne, operatingCostsRow)[economicCell] - cells(atZero, operatingCostsRow)[economicCell];
  EXPECT_GT(present, 1.0) << "the energy has an economic present value";
  // The printout gives ten significant digits: a sum of printed values is
  // as near as their size allows.
  const auto printed = [](std::initializer_list<double> values) {
    constexpr double digits = 1e-9;
    double size = 0.0;
    for (double v : values) size += std::abs(v);
    return digits * size;
  };
  for (const char* row : {operatingCostsRow, netValueRow}) {
    SCOPED_TRACE(row);
    const double financial = cells(atOne, row)[financialCell];
    EXPECT_NEAR(cells(atTyped, row)[financialCell], financial, printed({financial}));
    for (int k : {economicCell, premiumCell, withPremiumCell}) {
      const double one = cells(atOne, row)[k], zero = cells(atZero, row)[k], typed = cells(atTyped, row)[k];
      EXPECT_NEAR(typed - zero, 0.7 * (one - zero), printed({one, zero, typed})) << "cell " << k;
    }
  }
  const double netAtOne = cells(atOne, netValueRow)[economicCell], netAtTyped = cells(atTyped, netValueRow)[economicCell];
  EXPECT_NEAR(netAtTyped - netAtOne, 0.3 * present, printed({netAtOne, netAtTyped, present}));
}

}  // namespace
