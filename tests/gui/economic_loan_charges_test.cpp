// A loan's interest of the construction phase counts once in the economic
// return: a loan taken into the economic analysis (Edit > Add economic
// counterparts) pays it in its own flows, so the pre-production
// expenditure of table 90 no longer holds it; a loan left out of the
// analysis has it there. So in every shape a loan is typed in: on a loan
// root's own line, on a sub-item or in a group below it, long- or
// short-term, drawn at the start of construction or later, its interest
// capitalised or paid, its fees in local currency. The net flow at market
// prices (row 564 of table 58) and table 90 are held against hand figures.
// A loan typed on the "Long-term loans" line itself had its interest
// counted twice: the charges taken out of row 306 were looked for below
// the root only.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "framework/item_edits.h"
#include "model/data_blocks/loan_data.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/item_data_state.h"
#include "model/tree/root_types.h"
#include "results_fixture.h"
#include "tools/samples/sample_items.h"
#include "tools/samples/sample_setup.h"

namespace {

constexpr int slot = 1;
constexpr int yearlyReturnTable = 58;
constexpr int economicTable = 90;
constexpr std::int16_t totalColumn = 3;  // the sub-key of a row of all currencies
constexpr double cents = 0.005;
// Cells of a row of table 90: present values at market prices, at
// economic prices and the conversion premium.
constexpr std::size_t marketCell = 0, economicCell = 2, premiumCell = 4;
constexpr std::size_t widestRow = 16;  // no row read here has more cells

// Where the loan stands in the tree, and its terms.
struct LoanShape {
  int root;          // 2 "Long-term loans", 3 "Short-term loans"
  bool inGroup;      // in a group of loans below the root
  bool onRootLine;   // typed on the root's own line, without sub-items
  int drawnMonth;    // 1 January or a later quarter of 2028
  bool capitalised;  // the construction interest capitalised whole
  bool localFees;    // an agency fee of 1 % paid in local currency
};

LoanShape shape;

// A plant built in 2028 in quarters (so the return table is the yearly
// table 58) and producing for five years: land of 4,000,000 bought in the
// first quarter, paid by 1,800,000 of equity and a dollar loan of
// 1,250,000 (2,500,000 at 2 to the dollar) drawn in 2028 at 8 %, repaid in
// five yearly instalments from the end of 2029. The economic analysis
// discounts at 0 %, so a present value is the sum of the years; it takes
// the conversion premium on the local part where the loan pays a fee in
// local currency, else on the foreign part.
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
  InputItem* loan = nullptr;
  if (shape.onRootLine) {
    loan = samples::item_of(kindFinancing, {shape.root}, slot);
  } else if (!shape.inGroup) {
    loan = samples::add_user_item(kindFinancing, {shape.root, 21}, "Dollar loan", slot);
  } else {
    samples::add_user_item(kindFinancing, {shape.root, 21}, "Bank loans", slot);
    loan = samples::add_user_item(kindFinancing, {shape.root, 21, 21}, "Dollar loan", slot);
  }
  const PackedDate drawn = samples::day(1, shape.drawnMonth, 2028);
  samples::give_loan(loan, slot, shape.root == 3 ? 1 : 0,
                     {1,
                      {{1250000.0, drawn}},
                      {{8.0, drawn}},
                      0,
                      0,
                      5,
                      samples::day(31, 12, 2029),
                      samples::day(31, 12, 2033),
                      shape.capitalised ? 10000 : 0,
                      samples::day(31, 12, 2028),
                      shape.localFees ? 1.0 : 0.0,
                      0.0,
                      0.0});
  if (shape.localFees) static_cast<LoanData*>(loan->data.get())->image.feeColumn = 0;
  if (EconomicSettings* e = d.economicSettings.get()) {
    e->economicRate = 0.0;
    e->valuationMode = shape.localFees ? 1 : 0;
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

// The loan item of the shape in the project read back.
InputItem* loan_of(const LoanShape& l, int slot) {
  if (l.onRootLine) return samples::input(kindFinancing, {l.root}, slot);
  if (!l.inGroup) return samples::input(kindFinancing, {l.root, 21}, slot);
  return samples::input(kindFinancing, {l.root, 21, 21}, slot);
}

TEST_F(EconomicLoanCharges, TheConstructionInterestCountsOnceInEveryShapeLinkedOrNot) {
  // By hand: 2028 pays the land (4,000,000) and the year's interest: 8 %
  // of 2,500,000 = 200,000 from 1 January, 100,000 from 1 July; the
  // loan's drawing of 2,500,000 comes in only when the loan is in the
  // analysis. Over its life the loan pays the 2,500,000 back with interest
  // of 200,000 (or 100,000) in 2028, 200,000 in 2029, then 160,000,
  // 120,000, 80,000 and 40,000 on the falling balance: 800,000 (700,000).
  // Capitalised, 2028's 200,000 is drawn as well (in and out in 2028) and
  // repaid with the 2,500,000: 2,700,000 in five instalments of 540,000,
  // interest 216,000, 172,800, 129,600, 86,400 and 43,200 = 648,000. The
  // agency fee of 1 % of the drawing is 25,000 in 2028.
  // Linked, row 306 of table 90 holds none of it (market, economic and
  // premium cells): the loan's own flows pay it. Not linked, row 306 holds
  // the charges of row 308.
  struct Case {
    const char* what;
    LoanShape loan;
    bool linked;
    double net2028;        // row 564, 2028
    double preProduction;  // row 306 of table 90: market and economic value
    double loanOutflows;   // row 550
    double loanInflows;    // row 548
  };
  const LoanShape subItem{2, false, false, 1, false, false};
  const LoanShape rootLine{2, false, true, 1, false, false};
  const LoanShape inGroup{2, true, false, 1, false, false};
  const LoanShape shortTermRoot{3, false, true, 1, false, false};
  const LoanShape shortTermSubItem{3, false, false, 1, false, false};
  const LoanShape rootLineDrawnInJuly{2, false, true, 7, false, false};
  const LoanShape groupDrawnInJuly{2, true, false, 7, false, false};
  const LoanShape rootLineCapitalised{2, false, true, 1, true, false};
  const LoanShape rootLineLocalFees{2, false, true, 1, false, true};
  const double land = 4000000.0, drawing = 2500000.0;
  const Case cases[] = {
      {"sub-item, linked", subItem, true, -land - 200000.0 + drawing, 0.0, drawing + 800000.0, drawing},
      {"sub-item, not linked", subItem, false, -land - 200000.0, 200000.0, 0.0, 0.0},
      {"on the root line, linked", rootLine, true, -land - 200000.0 + drawing, 0.0, drawing + 800000.0, drawing},
      {"on the root line, not linked", rootLine, false, -land - 200000.0, 200000.0, 0.0, 0.0},
      {"in a group, linked", inGroup, true, -land - 200000.0 + drawing, 0.0, drawing + 800000.0, drawing},
      {"in a group, not linked", inGroup, false, -land - 200000.0, 200000.0, 0.0, 0.0},
      {"on the short-term root line, linked", shortTermRoot, true, -land - 200000.0 + drawing, 0.0, drawing + 800000.0,
       drawing},
      {"short-term sub-item, linked", shortTermSubItem, true, -land - 200000.0 + drawing, 0.0, drawing + 800000.0,
       drawing},
      {"on the root line, drawn in July, linked", rootLineDrawnInJuly, true, -land - 100000.0 + drawing, 0.0,
       drawing + 700000.0, drawing},
      {"in a group, drawn in July, linked", groupDrawnInJuly, true, -land - 100000.0 + drawing, 0.0, drawing + 700000.0,
       drawing},
      {"on the root line, drawn in July, not linked", rootLineDrawnInJuly, false, -land - 100000.0, 100000.0, 0.0, 0.0},
      {"on the root line, capitalised, linked", rootLineCapitalised, true, -land + drawing, 0.0,
       200000.0 + 2700000.0 + 648000.0, drawing + 200000.0},
      {"on the root line, capitalised, not linked", rootLineCapitalised, false, -land - 200000.0, 200000.0, 0.0, 0.0},
      {"on the root line, local fees, linked", rootLineLocalFees, true, -land - 225000.0 + drawing, 0.0,
       drawing + 800000.0 + 25000.0, drawing},
      {"on the root line, local fees, not linked", rootLineLocalFees, false, -land - 225000.0, 225000.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shape = c.loan;
    ASSERT_NO_FATAL_FAILURE(load_built_project(build_plant_with_dollar_loan, "PLANT.Q30", slot));
    InputItem* loan = loan_of(c.loan, slot);
    ASSERT_NE(loan, nullptr);
    ASSERT_NE(loan->data, nullptr);
    ASSERT_EQ(loan->firstChild, nullptr);
    if (c.linked) {
      // What Edit > Add economic counterparts does on the project's line.
      mark_loans_for_economic_analysis(slots[slot].data.itemRoot(c.loan.root == 3 ? rootLoansB : rootLoansA), slot);
      ASSERT_EQ(loan->linkedItemRef, 1u);
    }
    calculate(slot);

    const std::vector<double> net = table_row(yearlyReturnTable, {564});
    ASSERT_GT(net.size(), 1u);
    EXPECT_NEAR(net[1], c.net2028, cents);

    const std::vector<double> preProduction = table_row(economicTable, {402, 306});
    EXPECT_NEAR(preProduction[marketCell], c.preProduction, cents) << "at market prices";
    EXPECT_NEAR(preProduction[economicCell], c.preProduction, cents) << "at economic prices";
    if (c.linked) EXPECT_NEAR(preProduction[premiumCell], 0.0, cents) << "the conversion premium";
    EXPECT_NEAR(table_row(economicTable, {550})[marketCell], c.loanOutflows, cents);
    EXPECT_NEAR(table_row(economicTable, {548})[marketCell], c.loanInflows, cents);
    // The net present value at market prices is the sum of the net flows.
    double sum = 0.0;
    const int years = static_cast<int>(net.size()) - 2;  // the total and the present value last
    for (int k = 0; k < years; ++k) sum += net[static_cast<std::size_t>(k)];
    EXPECT_NEAR(table_row(economicTable, {438})[marketCell], sum, cents);
  }
}

}  // namespace
