// The brick plant typed from nothing: File > New, every window of the
// sample filled by keys and clicks on the real program under X, calculated
// and saved. Every table of the saved file is the shipped sample's
// (examples/brick_plant.Q30), as varnok-tables prints them. The bytes are
// not compared: the sample's generator pads texts and fills fields that no
// window shows in its own way (see typed_sample_walk.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "typed_cost_and_loan.h"
#include "typed_project.h"
#include "typed_sample_walk.h"

using namespace walk;

namespace {

// ---- the windows' places (their layouts in resources/modules) ----------------

// The identification's More options button; the further options' Inflation
// box and OK.
constexpr int moreOptionsX = 485, moreOptionsY = 346;
constexpr int inflationBoxX = 25, inflationBoxY = 78;
constexpr int furtherOkX = 350, furtherOkY = 304;
// The products window: the first product's name (the list stretches with
// the window) and the Accept button below it.
constexpr int firstProductX = 146, firstProductY = 62;
constexpr int productAcceptX = 640, productAcceptY = 681;
// The currencies window: New, the entry's name, Accept.
constexpr int currencyNewX = 490, currencyNewY = 210;
constexpr int currencyNameX = 285, currencyNameY = 252;
constexpr int currencyAcceptX = 600, currencyAcceptY = 244;
// The discounting window: the total capital's rate.
constexpr int totalRateX = 320, totalRateY = 170;

// The investment window.
constexpr int investCurrencyX = 185, investCurrencyY = 78;
constexpr int investForeignX = 186, investForeignY = 149;
constexpr int methodX = 555, methodY = 78;
constexpr int escalationX = 170, escalationY = 112;
constexpr int rateX = 515, rateY = 142;
constexpr int lifeX = 515, lifeY = 172;
// Its grid's Amount column: the first construction period's row, rows 22
// apart, the production periods below a rule of 3.
constexpr int amountX = 431, firstAmountY = 334, rowHeight = 22, ruleHeight = 3;

// The working-capital window's pages.
constexpr int receivablesTabX = 120, fixedTabX = 219, liabilitiesTabX = 309, nwcTabY = 58;

// The equity window.
constexpr int equityCurrencyX = 220, equityCurrencyY = 62;
constexpr int equityForeignX = 310, equityForeignY = 89;
constexpr int firstPaidInX = 190, firstPaidInY = 183;

// The taxes window's Tax years button; the dialog's loss years and OK.
constexpr int taxYearsX = 610, taxYearsY = 129;
constexpr int lossYearsX = 215, lossYearsY = 56, taxYearsOkX = 250, taxYearsOkY = 134;

// ---- the windows, as the user fills them ------------------------------------------

struct Investment {
  std::string escalation;
  int method;
  std::string life;
  std::string rate;  // typed after the life on the declining balance; "" keeps the one the life sets
  bool foreign;
  std::vector<std::pair<int, std::string>> amounts;  // construction period from 1, amount
};

void fill_investment(const TypedProject& p, const Investment& item) {
  if (item.foreign) {
    p.choose(investCurrencyX, investCurrencyY, secondCurrency);
    p.click(investForeignX, investForeignY);
  }
  p.choose(methodX, methodY, item.method);
  p.enter(escalationX, escalationY, item.escalation);
  p.enter(lifeX, lifeY, item.life);
  if (!item.rate.empty()) p.enter(rateX, rateY, item.rate);
  for (const auto& [period, amount] : item.amounts) {
    const int constructionPeriods = 2;
    p.click(amountX, firstAmountY + (period - 1) * rowHeight + (period > constructionPeriods ? ruleHeight : 0));
    p.cell_value(amount);
  }
}

class TypedBrickPlant : public TypedSampleWalk {};

TEST_F(TypedBrickPlant, EveryWindowTypedFromFileNewGivesTheShippedTables) {
  ASSERT_NO_FATAL_FAILURE(start_new_project());
  const TypedProject& p = hands;

  // ---- the identification, with inflation among the further options ----
  p.press("Down Return");
  p.type("Brick plant");
  p.press("Tab");
  p.type("A brick plant of 40 million bricks a year, built in 2027 and 2028");
  p.press("Return");
  p.type("with imported kilns, financed by two partners, a local bank loan");
  p.press("Return");
  p.type("and a supplier credit in euros.");
  p.press("Tab");
  p.type("A single-product plant");
  p.click(moreOptionsX, moreOptionsY);
  {
    const std::string options = p.dialog("^Further options$");
    ASSERT_FALSE(options.empty());
    p.click_in(options, inflationBoxX, inflationBoxY);
    keep_picture("further-options");
    p.click_in(options, furtherOkX, furtherOkY);
    ASSERT_TRUE(wait_until_gone("^Further options$"));
    p.back_to_main();
  }
  keep_picture("identification");

  // ---- the planning horizon: two construction years from January 2027 ----
  p.store_and_open("Down");
  p.type("01/2027");
  p.press("Tab");
  p.type("2");
  p.press("Tab");
  keep_picture("horizon");

  // ---- the product ----
  p.store_and_open("Down");
  p.click(firstProductX, firstProductY, 2);
  p.press("ctrl+a");
  p.type("Bricks (thousand)");
  p.press("Tab Tab Tab");
  p.type("40000");
  p.click(productAcceptX, productAcceptY);
  keep_picture("products");

  // ---- the euro beside the local currency ----
  p.store_and_open("Down");
  p.click(currencyNewX, currencyNewY);
  p.enter(currencyNameX, currencyNameY, "Euro");
  p.type("EUR");
  p.press("Tab");
  p.type("1");
  p.press("Tab");
  p.type("4");
  p.click(currencyAcceptX, currencyAcceptY);
  keep_picture("currencies");

  // ---- inflation: 4 % a year on the local currency, 2 % on the euro ----
  const int horizonYears = 12;
  p.store_and_open("Down");
  p.fill_down(times(horizonYears, "4"));
  p.press("Right");
  for (int i = 0; i < horizonYears; ++i) p.press("Up");
  p.fill_down(times(horizonYears, "2"));
  keep_picture("inflation");

  // ---- discounting at 10 % ----
  p.store_and_open("Down");
  p.click(totalRateX, totalRateY);
  p.type("10");
  p.press("Return");
  keep_picture("discounting");

  // ---- the investment: its branch opens on the land ----
  p.store_and_open("Down Right Right ctrl+Home");
  const std::vector<Investment> investment = {
      {"4", straightLineOnCost, "0", "", false, {{1, "150000"}}},                            // land
      {"4", straightLineOnCost, "20", "", false, {{1, "80000"}}},                            // site
      {"4", straightLineOnCost, "25", "", false, {{1, "600000"}, {2, "450000"}}},            // buildings
      {"2", decliningThenStraight, "10", "20", true, {{1, "300000"}, {2, "500000"}}},        // kilns
      {"2", straightLineOnCost, "5", "", true, {{2, "60000"}}},                              // know-how
      {"4", decliningThenStraight, "8", "25", false, {{2, "90000"}}},                        // auxiliary
      {"4", straightLineOnCost, "5", "", false, {{2, "70000"}}},                             // pre-production
  };
  for (std::size_t i = 0; i < investment.size(); ++i) {
    if (i > 0) p.store_and_open("Down");
    fill_investment(p, investment[i]);
  }
  keep_picture("investment");

  // ---- the production costs of the bricks ----
  p.store_and_open("Left ctrl+Down Right Right ctrl+Home Right Right ctrl+Home");
  fill_cost(p, "22", "", false);                                         // raw materials
  p.store_and_open("Down Down");
  fill_cost(p, "3.5", "", false);                                        // auxiliary materials
  p.store_and_open("Down");
  fill_cost(p, "11", "", false);                                         // energy
  p.store_and_open("Down Right Right ctrl+Home");
  fill_cost(p, "", "240000", false);                                     // production workers
  p.store_and_open("Down");
  fill_cost(p, "", "60000", true);                                       // specialists
  p.store_and_open("Down");
  fill_cost(p, "", "35000", false);                                      // repair
  p.store_and_open("Down");
  fill_cost(p, "", "12000", true);                                       // spare parts
  p.store_and_open("Down Down Right Right ctrl+Home");
  fill_cost(p, "", "90000", false);                                      // administrative staff
  p.store_and_open("Down Down");
  fill_cost(p, "", "15000", false);                                      // insurance
  p.store_and_open("Down Down");
  fill_cost(p, "4", "", false);                                          // sales and distribution
  keep_picture("production-cost");

  // ---- the sales: a ramp to 38 000 at 95 ----
  const int productionYears = 10;
  p.store_and_open("Left Left ctrl+Down Right Right ctrl+Home");
  std::vector<std::string> quantities = {"22800", "32300"};
  for (int i = 2; i < productionYears; ++i) quantities.push_back("38000");
  p.fill_down(quantities);
  p.press("Right");
  for (int i = 0; i < productionYears; ++i) p.press("Up");
  p.fill_down(times(productionYears, "95"));
  keep_picture("sales");

  // ---- the working capital's days ----
  // Each page starts on its first cell that holds a value, past the
  // product's heading.
  p.store_and_open("Left ctrl+Down");
  p.fill_down({"30", "90", "30", "15"});
  p.click(receivablesTabX, nwcTabY);
  p.fill_down({"15"});
  p.click(fixedTabX, nwcTabY);
  p.fill_down({"45", "30", "10", "100"});
  p.click(liabilitiesTabX, nwcTabY);
  p.fill_down({"30", "30", "30"});
  p.press("Down");  // the labour's heading
  p.fill_down({"0", "0", "30", "60"});
  p.press("Down");  // the administration's heading
  p.fill_down({"0", "0", "30"});
  keep_picture("working-capital");

  // ---- the two founders' equity, one of them in euros ----
  p.press("ctrl+Return ctrl+Down Right Right ctrl+Home Right Right ctrl+Home");
  p.add_sub_items({"Founder A", "Investor B"});
  p.press("Right Right ctrl+Home Return");
  p.fill_down({"1100000", "1500000"});
  p.store_and_open("Down");
  p.choose(equityCurrencyX, equityCurrencyY, secondCurrency);
  p.click(equityForeignX, equityForeignY);
  p.click(firstPaidInX, firstPaidInY);
  p.fill_down({"150000", "100000"});
  keep_picture("equity");

  // ---- the bank loan and the supplier credit ----
  p.press("ctrl+Return Left Left ctrl+Down");
  p.add_sub_items({"Bank loan", "Supplier credit"});
  p.press("Right Right ctrl+Home Return");
  ASSERT_NO_FATAL_FAILURE(fill_loan(p, {false, annuity, "12/31/2029", "8",
                                        {{"07/01/2027", "600000"}, {"03/01/2028", "500000"}},
                                        {{"07/01/2027", "9"}},
                                        "100", "0.5", "1", ""}));
  keep_picture("bank-loan");
  p.store_and_open("Down");
  ASSERT_NO_FATAL_FAILURE(fill_loan(p, {true, equalInstalments, "12/31/2029", "5",
                                        {{"04/01/2028", "200000"}},
                                        {{"04/01/2028", "6"}, {"01/01/2031", "6.5"}},
                                        "", "", "", "1"}));
  keep_picture("supplier-credit");

  // ---- the income tax: 30 %, losses carried over five years ----
  p.store_and_open("Left Left ctrl+Down Right Right ctrl+Home");
  p.press("Right");
  p.fill_down(times(productionYears, "30"));
  p.click(taxYearsX, taxYearsY);
  {
    const std::string years = p.dialog("^Tax years$");
    ASSERT_FALSE(years.empty());
    p.enter_in(years, lossYearsX, lossYearsY, "5");
    p.click_in(years, taxYearsOkX, taxYearsOkY);
    ASSERT_TRUE(wait_until_gone("^Tax years$"));
    p.back_to_main();
  }
  keep_picture("taxes");
  p.press("ctrl+Return");

  ASSERT_NO_FATAL_FAILURE(calculate_save_and_quit("brick_plant.Q30"));
  expect_tables_of_the_sample("brick_plant.Q30");
}

}  // namespace
