// The fish cannery typed from nothing: File > New, every window of the
// sample filled by keys and clicks on the real program under X, the
// economic analysis among them (the settings, the valuations of outputs and
// inputs, the tax rate, the user items and the employment), calculated and
// saved. Every table of the saved file is the shipped sample's
// (examples/fish_cannery.Q30), as varnok-tables prints them.
//
// The outline's Right opens a closed branch and, on an open one, moves to
// its middle child; Home (with Ctrl) goes to the first sibling. The key
// sequences below reach the same line whether the branch was open or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "typed_cost_and_loan.h"
#include "typed_project.h"
#include "typed_sample_walk.h"

using namespace walk;

namespace {

// ---- the windows' places (their layouts in resources/modules) ----------------

// The identification: the joint venture, the economic analysis, More
// options; the further options' Inflation box and OK.
constexpr int jointVentureX = 30, jointVentureY = 324;
constexpr int economicX = 420, economicY = 292;
constexpr int moreOptionsX = 485, moreOptionsY = 346;
constexpr int inflationBoxX = 25, inflationBoxY = 78;
constexpr int furtherOkX = 350, furtherOkY = 304;
// The products window: the first product's name, New and Accept.
constexpr int firstProductX = 146, firstProductY = 62;
constexpr int productNewX = 530, productNewY = 647;
constexpr int productAcceptX = 640, productAcceptY = 681;
// The currencies window: New, the entry's name, Accept.
constexpr int currencyNewX = 490, currencyNewY = 210;
constexpr int currencyNameX = 285, currencyNameY = 252;
constexpr int currencyAcceptX = 600, currencyAcceptY = 244;
// The partners window: a row of the list (22 apart), Edit, New, Accept,
// the entry's name and its Foreign button.
constexpr int partnerRowX = 200, firstPartnerY = 198, partnerRowHeight = 22;
constexpr int partnerNewX = 60, partnerEditX = 280, partnerAcceptX = 390, partnerButtonsY = 142;
constexpr int partnerNameX = 300, partnerNameY = 72, partnerForeignX = 300, partnerForeignY = 99;
// The discounting window: the rate column's first row, the modified rate
// of return's tab and its finance rate.
constexpr int rateColumnX = 320, totalRowY = 170;
constexpr int modifiedTabX = 219, modifiedTabY = 117;
constexpr int financeRateX = 490;

// The investment window.
constexpr int investCurrencyX = 185, investCurrencyY = 78;
constexpr int investForeignX = 186, investForeignY = 149;
constexpr int methodX = 555, methodY = 78;
constexpr int lifeX = 515, lifeY = 172;
constexpr int quantityColumnX = 190, unitPriceColumnX = 310, amountColumnX = 431, firstPeriodY = 334;

// The common costs' grid of amounts.
constexpr int commonAmountX = 336, commonAmountY = 318;

// The sales window: its currency, its Foreign button, the first quantity
// and the further revenue's tab.
constexpr int salesCurrencyX = 170, salesCurrencyY = 100;
constexpr int salesForeignX = 546, salesForeignY = 111;
constexpr int firstSalesCellX = 219, firstSalesCellY = 233;
constexpr int furtherRevenueTabX = 127, furtherRevenueTabY = 182;

// The working-capital window's pages.
constexpr int receivablesTabX = 120, fixedTabX = 219, liabilitiesTabX = 309, nwcTabY = 58;

// The equity window.
constexpr int equityCurrencyX = 220, equityCurrencyY = 62;
constexpr int equityForeignX = 310, equityForeignY = 89;
constexpr int firstPaidInX = 190, firstPaidInY = 183;

// The distribution window: the first year's column, the retained share's
// row and the partners' rows (22 apart).
constexpr int firstYearX = 395;
constexpr int retainedY = 108, firstShareY = 196, shareRowHeight = 22;

// The taxes window's Tax years button; the dialog's tax-holiday years,
// loss years and OK.
constexpr int taxYearsX = 610, taxYearsY = 129;
constexpr int holidayYearsX = 215, holidayYearsY = 22, lossYearsX = 215, lossYearsY = 56;
constexpr int taxYearsOkX = 250, taxYearsOkY = 134;

// The economic windows: the settings' conversion factor and discount rate;
// a valuation's border price and conversion factor (an output's, an
// input's); the economic tax rates' income tax rate and OK; the employment
// grid's construction and production columns and its rows.
constexpr int standardFactorX = 300, standardFactorY = 212, economicRateX = 300, economicRateY = 300;
constexpr int borderPriceX = 260, borderPriceY = 302;
constexpr int outputFactorX = 300, outputFactorY = 401;
constexpr int inputFactorX = 300, inputFactorY = 483;
constexpr int incomeTaxRateX = 250, incomeTaxRateY = 26, taxRatesOkX = 290, taxRatesOkY = 106;
constexpr int constructionX = 306, productionX = 455;
constexpr int skilledY = 204, unskilledY = 226, managementY = 248;
constexpr int foreignSkilledY = 292, foreignUnskilledY = 314;

constexpr int horizonYears = 11, productionYears = 10;

// A cell clicked, the value typed and taken.
void cell(const TypedProject& p, int x, int y, const std::string& value) {
  p.click(x, y);
  p.cell_value(value);
}

// ---- the windows, as the user fills them ------------------------------------------

struct Investment {
  bool foreign;
  std::string life;
  std::string quantity;  // "" types the amount alone
  std::string price;     // the unit price, or the amount
};

void fill_investment(const TypedProject& p, const Investment& item) {
  if (item.foreign) {
    p.choose(investCurrencyX, investCurrencyY, secondCurrency);
    p.click(investForeignX, investForeignY);
  }
  p.choose(methodX, methodY, straightLineOnCost);
  p.enter(lifeX, lifeY, item.life);
  if (item.quantity.empty()) {
    cell(p, amountColumnX, firstPeriodY, item.price);
    return;
  }
  cell(p, quantityColumnX, firstPeriodY, item.quantity);
  cell(p, unitPriceColumnX, firstPeriodY, item.price);
}

// The sales of a product: the quantities and, beside them, one price.
void fill_sales(const TypedProject& p, const std::vector<std::string>& quantities, const std::string& price) {
  p.click(firstSalesCellX, firstSalesCellY);
  p.fill_down(quantities);
  p.press("Right");
  for (std::size_t i = 0; i < quantities.size(); ++i) p.press("Up");
  p.fill_down(times(static_cast<int>(quantities.size()), price));
}

// A row of the distribution: the share typed into each cell from the
// first production year to the right.
void share_row(const TypedProject& p, int y, int cells, const std::string& share) {
  p.click(firstYearX, y);
  for (int i = 0; i < cells; ++i) {
    p.cell_value(share);
    p.press("Right");
  }
}

class TypedFishCannery : public TypedSampleWalk {};

TEST_F(TypedFishCannery, EveryWindowTypedFromFileNewGivesTheShippedTables) {
  ASSERT_NO_FATAL_FAILURE(start_new_project());
  const TypedProject& p = hands;

  // ---- the identification: a joint venture with the economic analysis,
  // inflation among the further options ----
  p.press("Down Return");
  p.type("Fish cannery");
  p.press("Tab");
  p.type("A fish cannery owned by a local company, a foreign partner and a");
  p.press("Return");
  p.type("development fund, each with its own discount rate, judged also by");
  p.press("Return");
  p.type("its value to the economy at shadow prices.");
  p.press("Tab");
  p.type("A joint venture with the economic analysis");
  p.click(jointVentureX, jointVentureY);
  p.click(economicX, economicY);
  p.click(moreOptionsX, moreOptionsY);
  {
    const std::string options = p.dialog("^Further options$");
    ASSERT_FALSE(options.empty());
    p.click_in(options, inflationBoxX, inflationBoxY);
    p.click_in(options, furtherOkX, furtherOkY);
    ASSERT_TRUE(wait_until_gone("^Further options$"));
    p.back_to_main();
  }
  keep_picture("fish-identification");

  // ---- the planning horizon: one construction year from January 2027 ----
  p.store_and_open("Down");
  p.type("01/2027");
  p.press("Tab");
  p.type("1");
  p.press("Tab");

  // ---- the two products ----
  p.store_and_open("Down");
  p.click(firstProductX, firstProductY, 2);
  p.press("ctrl+a");
  p.type("Canned tuna (t)");
  p.press("Tab Tab Tab");
  p.type("3000");
  p.click(productAcceptX, productAcceptY);
  p.click(productNewX, productNewY);
  p.press("ctrl+a");
  p.type("Fish meal (t)");
  p.press("Tab Tab Tab");
  p.type("800");
  p.click(productAcceptX, productAcceptY);
  keep_picture("fish-products");

  // ---- the euro at 5 local units ----
  p.store_and_open("Down");
  p.click(currencyNewX, currencyNewY);
  p.enter(currencyNameX, currencyNameY, "Euro");
  p.type("EUR");
  p.press("Tab");
  p.type("1");
  p.press("Tab");
  p.type("5");
  p.click(currencyAcceptX, currencyAcceptY);

  // ---- inflation: 2 % a year on the euro, none on the local currency ----
  p.store_and_open("Down");
  p.press("Right");
  p.fill_down(times(horizonYears, "2"));

  // ---- the partners: the two the option made renamed, a third added ----
  p.store_and_open("Down");
  p.click(partnerRowX, firstPartnerY);
  p.click(partnerEditX, partnerButtonsY);
  p.enter(partnerNameX, partnerNameY, "Local company");
  p.click(partnerAcceptX, partnerButtonsY);
  p.click(partnerRowX, firstPartnerY + partnerRowHeight);
  p.click(partnerEditX, partnerButtonsY);
  p.enter(partnerNameX, partnerNameY, "Foreign partner");
  p.click(partnerForeignX, partnerForeignY);
  p.click(partnerAcceptX, partnerButtonsY);
  p.click(partnerNewX, partnerButtonsY);
  p.enter(partnerNameX, partnerNameY, "Development fund");
  p.click(partnerAcceptX, partnerButtonsY);
  keep_picture("fish-partners");

  // ---- discounting: 9 % on the total capital, each partner's own rate;
  // the modified rate of return reinvests at 6 % and finances at 8 % ----
  p.store_and_open("Down");
  p.click(rateColumnX, totalRowY);
  p.type("9");
  p.press("Return Down Down");
  p.fill_down({"11", "8", "6"});
  p.click(modifiedTabX, modifiedTabY);
  cell(p, rateColumnX, totalRowY, "6");
  cell(p, financeRateX, totalRowY, "8");
  keep_picture("fish-discounting");

  // ---- the investment, each lot in the construction year; the land, the
  // buildings and the lines taken into the economic analysis ----
  p.store_and_open("Down Right Right ctrl+Home");
  fill_investment(p, {false, "0", "1", "600000"});  // land
  p.press("ctrl+Return");
  p.add_economic_counterparts();
  p.press("Down Down Return");
  fill_investment(p, {false, "25", "1", "6000000"});  // buildings
  p.press("ctrl+Return");
  p.add_economic_counterparts();
  p.press("Down Return");
  fill_investment(p, {true, "10", "1", "3000000"});  // the imported canning lines
  p.press("ctrl+Return");
  p.add_economic_counterparts();
  p.press("Down Down Down Return");
  fill_investment(p, {false, "5", "", "500000"});  // pre-production expenditures
  keep_picture("fish-investment");

  // ---- the production costs: the energy common to both products ----
  p.store_and_open("Left ctrl+Down Right Right ctrl+Home Right Right ctrl+Home Down Down Down");
  p.click(commonAmountX, commonAmountY);
  p.fill_down(times(productionYears, "600000"));
  keep_picture("fish-common-costs");

  // ---- the canned tuna: raw tuna (valued economically) and packing in
  // euros, the workers, the foreign specialists, the royalties ----
  p.store_and_open("Left ctrl+Down Right Right ctrl+Home");
  fill_cost(p, "1750", "", true);
  p.press("ctrl+Return");
  p.add_economic_counterparts();
  p.press("Down Return");
  fill_cost(p, "150", "", true);
  p.store_and_open("Down Down Down Right Right ctrl+Home");
  fill_cost(p, "", "2400000", false);
  p.store_and_open("Down");
  fill_cost(p, "", "90000", true);
  p.store_and_open("Left ctrl+End");
  fill_cost(p, "40", "", true);
  keep_picture("fish-tuna-costs");

  // ---- the fish meal: energy and workers ----
  p.store_and_open("Left ctrl+Down Right Right ctrl+Home Down Down Down");
  fill_cost(p, "60", "", false);
  p.store_and_open("Down Right Right ctrl+Home");
  fill_cost(p, "", "30000", false);

  // ---- the sales: ramps to 2 800 t of tuna in euros and 750 t of fish
  // meal with a 5 % supplement; both valued economically ----
  p.store_and_open("Left Left Left ctrl+Down Right Right ctrl+Home");
  p.choose(salesCurrencyX, salesCurrencyY, secondCurrency);
  p.click(salesForeignX, salesForeignY);
  std::vector<std::string> tuna = {"1680", "2380"};
  for (int i = 2; i < productionYears; ++i) tuna.push_back("2800");
  fill_sales(p, tuna, "2600");
  p.press("ctrl+Return");
  p.add_economic_counterparts();
  p.press("Down Return");
  std::vector<std::string> meal = {"450", "637.5"};
  for (int i = 2; i < productionYears; ++i) meal.push_back("750");
  fill_sales(p, meal, "700");
  p.click(furtherRevenueTabX, furtherRevenueTabY);
  p.click(firstSalesCellX, firstSalesCellY);
  p.fill_down(times(productionYears, "5"));
  p.press("ctrl+Return");
  p.add_economic_counterparts();
  keep_picture("fish-sales");

  // ---- the working capital's days ----
  // Each page starts on its first cell that holds a value, past the
  // common costs and the tuna's heading.
  p.press("Left ctrl+Down Return");
  p.fill_down({"10", "60"});
  p.click(receivablesTabX, nwcTabY);
  p.fill_down({"30", "20"});
  p.click(fixedTabX, nwcTabY);
  p.fill_down({"60", "30"});
  p.click(liabilitiesTabX, nwcTabY);
  p.fill_down({"30"});
  p.press("Down");  // the tuna's heading
  p.fill_down({"30", "60"});
  p.press("Down");  // the labour's heading
  p.fill_down({"0", "0", "0"});
  p.press("Down");  // the fish meal's heading
  p.fill_down({"30"});
  p.press("Down");  // the labour's heading
  p.fill_down({"0"});
  keep_picture("fish-working-capital");

  // ---- the partners' equity, the foreign partner's in euros ----
  p.store_and_open("ctrl+Down Right Right ctrl+Home Right Right ctrl+Home");
  cell(p, firstPaidInX, firstPaidInY, "3000000");
  p.store_and_open("Down");
  p.choose(equityCurrencyX, equityCurrencyY, secondCurrency);
  p.click(equityForeignX, equityForeignY);
  cell(p, firstPaidInX, firstPaidInY, "1400000");
  p.store_and_open("Down");
  cell(p, firstPaidInX, firstPaidInY, "1500000");

  // ---- the export credit, taken into the economic analysis ----
  p.press("ctrl+Return Left ctrl+Down");
  p.add_sub_items({"Export credit"});
  p.press("Right Right ctrl+Home Return");
  // 2.6 million euros drawn in March 2027 at 5.5 %, six equal yearly
  // instalments from the end of 2029, agency and guarantee fees of 0.5 %.
  const Loan exportCredit = {.foreign = true,
                             .type = equalInstalments,
                             .firstRepayment = "12/31/2029",
                             .count = "6",
                             .drawings = {{"03/01/2027", "2600000"}},
                             .rates = {{"03/01/2027", "5.5"}},
                             .agency = "0.5",
                             .guarantee = "0.5"};
  ASSERT_NO_FATAL_FAILURE(fill_loan(p, exportCredit));
  keep_picture("fish-export-credit");
  p.press("ctrl+Return");
  p.add_economic_counterparts();

  // ---- the distribution: 40 % retained, the rest shared 45 : 40 : 15,
  // after the horizon too ----
  p.press("Left ctrl+Down ctrl+Down Return");
  share_row(p, retainedY, productionYears, "40");
  const char* shares[] = {"45", "40", "15"};
  for (int i = 0; i < 3; ++i) share_row(p, firstShareY + i * shareRowHeight, productionYears + 1, shares[i]);
  keep_picture("fish-distribution");

  // ---- the income tax: 25 %, two tax-holiday years, losses carried over
  // three years ----
  p.store_and_open("Left ctrl+Down Right Right ctrl+Home");
  p.press("Right");
  p.fill_down(times(productionYears, "25"));
  p.click(taxYearsX, taxYearsY);
  {
    const std::string years = p.dialog("^Tax years$");
    ASSERT_FALSE(years.empty());
    p.enter_in(years, holidayYearsX, holidayYearsY, "2");
    p.enter_in(years, lossYearsX, lossYearsY, "3");
    p.click_in(years, taxYearsOkX, taxYearsOkY);
    ASSERT_TRUE(wait_until_gone("^Tax years$"));
    p.back_to_main();
  }

  // ---- the economic settings: a standard conversion factor of 1.2 and
  // an economic discount rate of 7 % ----
  p.store_and_open("Left ctrl+Down Right Right ctrl+Home");
  p.enter(standardFactorX, standardFactorY, "1.2");
  p.enter(economicRateX, economicRateY, "7");
  keep_picture("fish-economic-settings");

  // ---- the outputs: the tuna at its border price, the fish meal above
  // its price ----
  p.store_and_open("Down Right Right");
  p.enter(borderPriceX, borderPriceY, "2800");
  keep_picture("fish-output-valuation");
  p.store_and_open("Down");
  p.enter(outputFactorX, outputFactorY, "1.1");

  // ---- the inputs: the land and the buildings below their prices, the
  // raw tuna at 0.9 of its price ----
  p.store_and_open("Left ctrl+Down Right Right ctrl+Home Right Right ctrl+Home");
  p.enter(inputFactorX, inputFactorY, "0.6");
  keep_picture("fish-input-valuation");
  p.store_and_open("Down");
  p.enter(inputFactorX, inputFactorY, "0.85");
  p.store_and_open("Left ctrl+Down Right Right Right Right");
  p.enter(inputFactorX, inputFactorY, "0.9");

  // ---- the income tax counts as a transfer ----
  p.press("ctrl+Return Left Left ctrl+Down Return");
  {
    const std::string rates = p.dialog("^Economic tax rates$");
    ASSERT_FALSE(rates.empty());
    p.enter_in(rates, incomeTaxRateX, incomeTaxRateY, "25");
    p.click_in(rates, taxRatesOkX, taxRatesOkY);
    ASSERT_TRUE(wait_until_gone("^Economic tax rates$"));
    p.back_to_main();
  }

  // ---- the economic user items, a yearly amount in every production year ----
  p.press("Left ctrl+Down ctrl+Down Right Right ctrl+Home Return");
  const char* perYear[] = {"15000", "8000", "22000", "30000"};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) p.store_and_open("Down");
    p.press("Down");  // past the construction year
    p.fill_down(times(productionYears, perYear[i]));
  }

  // ---- the employment ----
  p.store_and_open("Down");
  cell(p, constructionX, skilledY, "120");
  cell(p, constructionX, unskilledY, "35");
  cell(p, productionX, skilledY, "12");
  cell(p, productionX, unskilledY, "8");
  cell(p, productionX, managementY, "4200");
  cell(p, constructionX, foreignSkilledY, "9800");
  cell(p, constructionX, foreignUnskilledY, "15000");
  cell(p, productionX, foreignSkilledY, "24000");
  keep_picture("fish-employment");
  p.press("ctrl+Return");

  ASSERT_NO_FATAL_FAILURE(calculate_save_and_quit("fish_cannery.Q30"));
  expect_tables_of_the_sample("fish_cannery.Q30");
}

}  // namespace
