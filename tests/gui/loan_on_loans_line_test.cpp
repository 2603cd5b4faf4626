// A loan typed on the "Long-term loans" line itself, as a new user types a
// food plant's dollar loan in the running program: the line's window
// opened by a double click, the loan's currency, source, conditions,
// drawing and rate typed, OK; Edit > Add economic counterparts on the
// project's line; Calculate. Its interest of the construction phase counts
// once in the economic return: the loan pays it in its own flows, so the
// net flow at market prices of 2028 (row 564 of table 58) is the land, the
// interest and the drawing, -4,000,000 - 200,000 + 2,500,000. It read
// -1,900,000: the pre-production expenditure kept the interest of a loan
// on the root's own line, which the economic analysis paid already.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "calculation_driver.h"
#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/data_blocks/loan_data.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/item_data_state.h"
#include "open_project_fixture.h"
#include "outline_driver.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_items.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {

constexpr int yearlyReturnTable = 58;
constexpr int yearlyPreProductionTable = 20;  // table 17 by year
constexpr int netFlowAtMarketPrices = 564;
constexpr int financingCosts = 308;
constexpr std::int16_t totalColumn = 3;  // the sub-key of a row of all currencies
constexpr std::size_t year2028 = 2;      // cell 0 the opening, 1 the year 2027
constexpr double cents = 0.005;
constexpr int conditionsPage = 0, drawingsPage = 1, interestPage = 2;
constexpr int dollar = 1, annuity = 1;

// The food plant of a new user, all but its loan: construction from July
// 2027 for a year and a half in half-years, then five years of production;
// land of 4,000,000 bought in the first half of 2028 with 1,500,000 of
// equity and the loan still to be typed; the dollar at 10 units. The
// economic analysis is on.
void build_food_plant(int slot) {
  ProjectData& d = samples::data_of(slot);
  samples::set_titles(d, "Food plant", "A loan on the loans' own line", "");
  samples::set_horizon(d, {12, 7, 2027, 1, 6, 5, 0, {{1, 6, 3}}});
  d.image.economicEnabled = 1;
  samples::set_currencies(d, "Local currency", "LC", "US dollar", "USD", 10.0);
  samples::set_products(d, {"Canned food"}, false, slot);
  d.products[0].image.capacity = 4000.0;
  samples::make_branches(slot);
  constexpr int firstHalfOf2028 = 2;
  samples::give_investment(samples::item_of(kindInvestment, {1}, slot), slot,
                           {{firstHalfOf2028, 4000000.0, 0, 0, 0.0, 0.0}}, 0.0);
  samples::give_sales(samples::item_of(kindSales, {1}, slot), slot, 1, 3600.0, 500.0, 0, 0.0f, 0.0);
  InputItem* founder = samples::add_user_item(kindFinancing, {1, 21, 21}, "Founder", slot);
  samples::give_financing(founder, slot, {{firstHalfOf2028, 1500000.0}}, 0, 0.0);
  if (EconomicSettings* e = d.economicSettings.get()) {
    e->economicRate = 0.0;
    samples::item_of(kindEconomic, {1}, slot)->dataState = itemComplete;
  }
}

// Cells of a one-key row of a table of the slot's store, in all currencies.
std::vector<double> table_row(int table, std::int32_t key, int slot) {
  std::int32_t keys[1] = {key};
  std::int16_t subKeys[1] = {totalColumn};
  open_work_files(slot);
  RowNode node{};
  std::vector<double> row;
  std::int16_t width = 0;
  const int found = fetch_table_row(table, keys, subKeys, 0, &node, &row, &width);
  close_work_files();
  EXPECT_EQ(found, 1) << "table " << table << " has no row " << key;
  return row;
}

double cell(const std::vector<double>& row, std::size_t k) { return k < row.size() ? row[k] : 0.0; }

class LoanOnLoansLine : public OpenProjectTest {
 protected:
  VgmWidget* project_window() const { return projectViews[slot].projectWindow; }
  static VgmWidget* child(VgmWidget* window, const char* panel, const char* name) {
    return Vgm_ChildByName(Vgm_ChildByName(window, panel), name);
  }

  // The loan of the issue typed into the window of the line: USD 250,000
  // from a foreign lender, drawn on 1 January 2028 at 8 %, an annuity of
  // five yearly payments from the end of 2029, no interest capitalised.
  void type_dollar_loan(VgmWidget* window) {
    user::choose(Vgm_ChildByName(window, "CurrCBox"), dollar);
    user::click(child(window, "SourcePanel", "ForeignRBut"));
    VgmWidget* pages = Vgm_ChildByName(window, "NBook");
    user::click_tab(pages, conditionsPage);
    user::choose(Vgm_ChildByName(window, "TypeCBox"), annuity);
    user::enter(Vgm_ChildByName(window, "NumbRepay"), "5");
    user::enter(Vgm_ChildByName(window, "FirstRepay"), "12/31/2029");
    user::click_tab(pages, drawingsPage);
    user::click(Vgm_ChildByName(window, "FlowNewBut"));
    user::enter(Vgm_ChildByName(window, "AmountDate"), "01/01/2028");
    user::enter(Vgm_ChildByName(window, "Amount"), "250000");
    user::click(Vgm_ChildByName(window, "FlowAcceptBut"));
    user::click_tab(pages, interestPage);
    user::click(Vgm_ChildByName(window, "InterestNewBut"));
    user::enter(Vgm_ChildByName(window, "InterestDate"), "01/01/2028");
    user::enter(Vgm_ChildByName(window, "InterestRate"), "8");
    user::click(Vgm_ChildByName(window, "InterestAcceptBut"));
    user::enter(Vgm_ChildByName(window, "CapIntTEd"), "0");
  }
};

TEST_F(LoanOnLoansLine, ItsConstructionInterestCountsOnceInTheEconomicReturn) {
  const std::string bytes = samples::sample_bytes(build_food_plant, VARNOK_TEST_SERVER_DIR, 0);
  ASSERT_FALSE(bytes.empty());
  const std::string path = folder->path("food_plant.Q30");
  std::ofstream(path, std::ios::binary) << bytes;
  run(path, [&] {
    InputItem* loans = samples::input(kindFinancing, {2}, slot);
    ASSERT_NE(loans, nullptr);
    ASSERT_EQ(loans->firstChild, nullptr) << "the line has no sub-items";

    ASSERT_TRUE(outline_driver::double_click_item(loans, slot));
    VgmWidget* window = Tkit_MdiActiveWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(loans->window, window) << "the line's loan window does not open";
    type_dollar_loan(window);
    user::ok(window);
    ASSERT_FALSE(Vgm_WindowExists(window)) << "OK left the window open";
    const auto* loan = dynamic_cast<const LoanData*>(loans->data.get());
    ASSERT_NE(loan, nullptr) << "the line holds no loan";
    ASSERT_EQ(loan->drawings.size(), 1u);
    EXPECT_DOUBLE_EQ(loan->drawings[0].amount, 250000.0);

    ASSERT_TRUE(outline_driver::click_item(slots[slot].data.inputRoot, slot));
    ASSERT_TRUE(user::choose_command(project_window(), commandEconomicCounterparts));
    EXPECT_EQ(loans->linkedItemRef, 1u) << "the loan is not in the economic analysis";
    ASSERT_TRUE(calculation_driver::calculate(project_window()));
    ASSERT_EQ(slots[slot].resultsValid, 1);

    // By hand: 8 % of USD 250,000 at 10 units for the whole of 2028.
    const double interest = 0.08 * 250000.0 * 10.0;
    EXPECT_NEAR(cell(table_row(yearlyPreProductionTable, financingCosts, slot), year2028), interest, cents);
    EXPECT_NEAR(cell(table_row(yearlyReturnTable, netFlowAtMarketPrices, slot), year2028),
                -4000000.0 - interest + 2500000.0, cents);
    EXPECT_EQ(shownBoxes, std::vector<int>{});
  });
}

}  // namespace
