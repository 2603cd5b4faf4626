// A loan's interest of the construction phase counts once in the economic
// return: a loan taken into the economic analysis (Edit > Add economic
// counterparts) pays it in its own flows, so the pre-production
// expenditure of table 90 no longer holds it; a loan left out of the
// analysis has it there. The net flow at market prices (row 564 of table
// 58) and table 90 are held against hand figures.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "framework/item_edits.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/item_data_state.h"
#include "results_fixture.h"
#include "tools/samples/sample_items.h"
#include "tools/samples/sample_setup.h"

namespace {

constexpr int slot = 1;
constexpr int yearlyReturnTable = 58;
constexpr int economicTable = 90;
constexpr std::int16_t totalColumn = 3;  // the sub-key of a row of all currencies
constexpr double cents = 0.005;
constexpr std::size_t widestRow = 16;  // no row read here has more cells

// A plant built in 2028 in quarters (so the return table is the yearly
// table 58) and producing for five years: land of 4,000,000 bought in the
// first quarter, paid by 1,800,000 of equity and a dollar loan of
// 1,250,000 (2,500,000 at 2 to the dollar) drawn on 1 January 2028 at 8 %,
// repaid in five yearly instalments from the end of 2029. The economic
// analysis discounts at 0 %, so a present value is the sum of the years.
void build_plant_with_dollar_loan(int slot) {
  ProjectData& d = samples::data_of(slot);
  samples::set_titles(d, "Plant", "A dollar loan in construction", "");
  samples::set_horizon(d, {12, 1, 2028, 1, 0, 5, 0, {{1, 3, -1}}});
  d.image.economicEnabled = 1;
  samples::set_currencies(d, "Local currency", "LC", "US dollar", "USD", 2.0);
  samples::set_products(d, {"Crates"}, false, slot);
  d.products[0].image.capacity = 4000.0;
  samples::make_branches(slot);
  samples::give_investment(samples::item_of(kindInvestment, {1}, slot), slot, {{1, 4000000.0, 0, 0, 0.0, 0.0}}, 0.0);
  samples::give_sales(samples::item_of(kindSales, {1}, slot), slot, 1, 3600.0, 500.0, 0, 0.0f, 0.0);
  InputItem* founder = samples::add_user_item(kindFinancing, {1, 21, 21}, "Founder", slot);
  samples::give_financing(founder, slot, {{1, 1800000.0}}, 0, 0.0);
  InputItem* loan = samples::add_user_item(kindFinancing, {2, 21}, "Dollar loan", slot);
  samples::give_loan(loan, slot, 0,
                     {1,
                      {{1250000.0, samples::day(1, 1, 2028)}},
                      {{8.0, samples::day(1, 1, 2028)}},
                      0,
                      0,
                      5,
                      samples::day(31, 12, 2029),
                      samples::day(31, 12, 2033),
                      0,
                      PackedDate{},
                      0.0,
                      0.0,
                      0.0});
  if (EconomicSettings* e = d.economicSettings.get()) {
    e->economicRate = 0.0;
    e->currencyFactors[0].factor = 1.2;
    e->currencyFactors[0].rate = 1.0 / 1.2;
    samples::item_of(kindEconomic, {1}, slot)->dataState = itemComplete;
  }
}

std::vector<double> table_row(int table, std::initializer_list<std::int32_t> path) {
  const std::vector<std::int32_t> keys(path);
  const std::vector<std::int16_t> subKeys(keys.size(), totalColumn);
  open_work_files(slot);
  RowNode node{};
  std::vector<double> row;
  std::int16_t width = 0;
  const int found =
      fetch_table_row(table, keys.data(), subKeys.data(), static_cast<int>(keys.size()) - 1, &node, &row, &width);
  close_work_files();
  // A row of zeros is stored without values.
  if (found != 1) row.assign(widestRow, 0.0);
  return row;
}

using EconomicLoanCharges = ResultsTest;

TEST_F(EconomicLoanCharges, TheConstructionInterestCountsOnceLinkedOrNot) {
  // By hand: 2028 pays the land (4,000,000) and the year's interest
  // (8 % of 2,500,000 = 200,000); the loan's drawing of 2,500,000 comes in
  // only when the loan is in the analysis. Over its life the loan pays the
  // 2,500,000 back with interest of 200,000 in 2028 and 2029, then 160,000,
  // 120,000, 80,000 and 40,000 on the falling balance: 800,000.
  struct Case {
    const char* what;
    bool linked;
    double net2028;        // row 564, 2028
    double preProduction;  // row 306 of table 90: market and economic value
    double loanOutflows;   // row 550
    double loanInflows;    // row 548
  };
  const Case cases[] = {
      {"linked", true, -4000000.0 - 200000.0 + 2500000.0, 0.0, 2500000.0 + 800000.0, 2500000.0},
      {"not linked", false, -4000000.0 - 200000.0, 200000.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(load_built_project(build_plant_with_dollar_loan, "PLANT.Q30", slot));
    InputItem* loan = samples::input(kindFinancing, {2, 21}, slot);
    ASSERT_NE(loan, nullptr);
    if (c.linked) {
      // What Edit > Add economic counterparts does on a loan.
      mark_loans_for_economic_analysis(loan, slot);
      ASSERT_EQ(loan->linkedItemRef, 1u);
    }
    calculate(slot);

    const std::vector<double> net = table_row(yearlyReturnTable, {564});
    ASSERT_GT(net.size(), 1u);
    EXPECT_NEAR(net[1], c.net2028, cents);

    const std::vector<double> preProduction = table_row(economicTable, {402, 306});
    EXPECT_NEAR(preProduction[0], c.preProduction, cents) << "at market prices";
    EXPECT_NEAR(preProduction[2], c.preProduction, cents) << "at economic prices";
    EXPECT_NEAR(table_row(economicTable, {550})[0], c.loanOutflows, cents);
    EXPECT_NEAR(table_row(economicTable, {548})[0], c.loanInflows, cents);
    // The net present value at market prices is the sum of the net flows.
    double sum = 0.0;
    const int years = static_cast<int>(net.size()) - 2;  // the total and the present value last
    for (int k = 0; k < years; ++k) sum += net[static_cast<std::size_t>(k)];
    EXPECT_NEAR(table_row(economicTable, {438})[0], sum, cents);
  }
}

}  // namespace
