// The dairy typed from nothing: File > New, every window of the sample
// filled by keys and clicks on the real program under X, calculated and
// saved. Every table of the saved file is the shipped sample's
// (examples/dairy.Q30), as varnok-tables prints them. The dairy takes the
// windows the other samples leave alone: the derived product and its
// factors, the month strip of quarters and half-years, the cost centres
// and a key of the user's over the common costs, the costs common to all
// products as amounts per period, the derived product's sales programme
// (over what its opening derives), subsidies, loans repaid half-yearly
// or without a schedule, tax brackets with a fixed tax, the tax allowances
// and the depreciation of other assets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "typed_cost_and_loan.h"
#include "typed_project.h"
#include "typed_sample_walk.h"

using namespace walk;

namespace {

// ---- the windows' places (their layouts in resources/modules) ----------------

// The identification: the derived product and More options; the further
// options' cost centres, allocation keys and OK.
constexpr int derivedX = 30, derivedY = 350;
constexpr int moreOptionsX = 485, moreOptionsY = 346;
constexpr int costCentresBoxX = 25, costCentresBoxY = 22, keysBoxX = 25, keysBoxY = 50;
constexpr int furtherOkX = 350, furtherOkY = 304;

// The planning horizon: the construction months, the production years and
// detail months; the month strip's columns (26 wide), the quarter and
// half-year buttons, the count and Apply.
constexpr int constructionMonthsX = 145, constructionMonthsY = 142;
constexpr int productionYearsX = 480, productionYearsY = 112, detailMonthsX = 480, detailMonthsY = 142;
constexpr int stripLeft = 20, stripColumnWidth = 26, stripY = 412;
constexpr int halfYearX = 50, halfYearY = 299, quarterX = 50, quarterY = 323;
constexpr int divisionCountX = 460, divisionCountY = 276, applyDivisionX = 345, applyDivisionY = 309;

// The products window (the list stretches with the window): a product's
// row (22 apart), the entry's name, New and Accept.
constexpr int productX = 146, firstProductY = 62, productRowHeight = 22;
constexpr int productNameX = 230, productNameY = 693;
constexpr int productNewX = 530, productNewY = 647;
constexpr int productAcceptX = 640, productAcceptY = 681;
// The currencies window: New, the entry's name, Accept.
constexpr int currencyNewX = 490, currencyNewY = 210;
constexpr int currencyNameX = 285, currencyNameY = 252;
constexpr int currencyAcceptX = 600, currencyAcceptY = 244;
// The discounting window: the total capital's rate.
constexpr int totalRateX = 320, totalRateY = 170;

// The investment window; its grid's Amount column, construction periods
// 22 apart; its cost centre button, which keeps to the bottom of the
// window the main window's area stretches.
constexpr int investCurrencyX = 185, investCurrencyY = 78;
constexpr int investForeignX = 186, investForeignY = 149;
constexpr int methodX = 555, methodY = 78;
constexpr int rateX = 515, rateY = 142;
constexpr int lifeX = 515, lifeY = 172;
constexpr int amountX = 431, firstAmountY = 334, rowHeight = 22;
constexpr int investCentreX = 100, investCentreY = 866;

// A production cost's cost centre button; the common costs' grid of
// amounts (the form is not shown for them).
constexpr int costCentreX = 420, costCentreY = 94;
constexpr int commonAmountX = 336, commonAmountY = 318;

// The cost centre picker: the centre, the keys button, OK. The allocation
// keys dialog: the key list's rows (22 apart), New, Save, Assign, OK and
// the share grid of the key being edited (a product a row).
constexpr int centreBoxX = 300, centreBoxY = 56;
constexpr int keysButtonX = 100, keysButtonY = 170, pickerOkX = 310, pickerOkY = 170;
constexpr int keyRowX = 100, firstKeyRowY = 95, keyRowHeight = 22;
constexpr int keyNewX = 70, keySaveX = 460, keyButtonsY = 264;
constexpr int keyAssignX = 580, keyAssignY = 300, keysOkX = 550, keysOkY = 532;
constexpr int shareX = 600, firstShareY = 415, shareRowHeight = 22;

// The sales window: the first quantity and the further revenue's tab; the
// derived product's programme: its share and unit price columns.
constexpr int firstSalesCellX = 219, firstSalesCellY = 233;
constexpr int furtherRevenueTabX = 127, furtherRevenueTabY = 182;
constexpr int shareColumnX = 320, priceColumnX = 560, firstProgrammeRowY = 219;

// The working-capital window's pages.
constexpr int salesDaysTabX = 120, fixedTabX = 219, liabilitiesTabX = 309, nwcTabY = 58;

// The equity and subsidies windows: the amount column, periods 22 apart.
constexpr int equityColumnX = 190, subsidyColumnX = 220, firstPeriodY = 183;

// The taxes window: the grid's fixed amount and bracket columns (110
// apart), Brackets and Tax years; the brackets dialog's Add, limit,
// Accept and OK; the years dialog's tax-holiday years, loss years and OK.
constexpr int taxColumnX = 185, taxColumnWidth = 110, firstTaxRowY = 201;
constexpr int bracketsX = 445, bracketsY = 129, taxYearsX = 610, taxYearsY = 129;
constexpr int bracketAddX = 57, bracketAddY = 104, limitX = 220, limitY = 60;
constexpr int bracketAcceptX = 360, bracketAcceptY = 104, bracketsOkX = 250, bracketsOkY = 304;
constexpr int holidayYearsX = 215, holidayYearsY = 22, lossYearsX = 215, lossYearsY = 56;
constexpr int taxYearsOkX = 250, taxYearsOkY = 134;
// The tax allowances' first and the depreciation adjustments' second
// column.
constexpr int allowanceX = 230, adjustmentX = 340, firstYearRowY = 185;

// The horizon: six quarters of construction, three half-years of detail,
// then seven accounting years.
constexpr int constructionPeriods = 6, productionPeriods = 10, productionYears = 9;
constexpr int detailPeriods = 3;
constexpr int firstProductionMonth = 19;  // of the strip: July 2028
// The user's allocation key, after the six built-in ones.
constexpr int userKeyRow = 7;
constexpr int productionServices = 1;  // of the centre picker's list

// ---- the windows, as the user fills them ------------------------------------------

// A cell clicked, the value typed and taken.
void cell(const TypedProject& p, int x, int y, const std::string& value) {
  p.click(x, y);
  p.cell_value(value);
}

// A yearly amount over the production periods: half of it in each
// half-year of the detail months, then all of it in each year.
std::vector<std::string> per_period(const std::string& half, const std::string& whole) {
  std::vector<std::string> values = times(detailPeriods, half);
  for (int i = detailPeriods; i < productionPeriods; ++i) values.push_back(whole);
  return values;
}

// A column of a grid filled from its first row down.
void column(const TypedProject& p, int x, int y, const std::vector<std::string>& values) {
  p.click(x, y);
  p.fill_down(values);
}

void in_dialog(const TypedProject& p, const std::string& title, const std::function<void(const std::string&)>& fill) {
  const std::string dialog = p.dialog(title);
  ASSERT_FALSE(dialog.empty()) << title;
  fill(dialog);
  ASSERT_TRUE(wait_until_gone(title)) << title;
}

struct Investment {
  bool foreign;
  int method;
  std::string life;
  std::string rate;                                  // "" keeps the one the life sets
  std::vector<std::pair<int, std::string>> amounts;  // construction period from 1, amount
};

void fill_investment(const TypedProject& p, const Investment& item) {
  if (item.foreign) {
    p.choose(investCurrencyX, investCurrencyY, secondCurrency);
    p.click(investForeignX, investForeignY);
  }
  p.choose(methodX, methodY, item.method);
  p.enter(lifeX, lifeY, item.life);
  if (!item.rate.empty()) p.enter(rateX, rateY, item.rate);
  for (const auto& [period, amount] : item.amounts) cell(p, amountX, firstAmountY + (period - 1) * rowHeight, amount);
}

// The cost centre picker of the open window: the centre of that place in
// its list.
void charge_to_centre(const TypedProject& p, int x, int y, int centre) {
  p.click(x, y);
  in_dialog(p, "^Cost centre$", [&](const std::string& picker) {
    p.choose_in(picker, centreBoxX, centreBoxY, centre);
    p.click_in(picker, pickerOkX, pickerOkY);
  });
  p.back_to_main();
}

// A common cost spread by the user's key: made with its shares the first
// time, chosen from the list after that; then the amounts per period.
void fill_common_cost(const TypedProject& p, const std::vector<std::string>* newKeyShares,
                      const std::vector<std::string>& amounts) {
  p.click(costCentreX, costCentreY);
  in_dialog(p, "^Cost centre$", [&](const std::string& picker) {
    p.click_in(picker, keysButtonX, keysButtonY);
    in_dialog(p, "^Allocation keys$", [&](const std::string& keys) {
      if (newKeyShares) {
        p.click_in(keys, keyNewX, keyButtonsY);
        for (std::size_t i = 0; i < newKeyShares->size(); ++i) {
          p.click_in(keys, shareX, firstShareY + static_cast<int>(i) * shareRowHeight);
          walk::type_text(keys, (*newKeyShares)[i]);
          walk::keys(keys, "Return");
        }
        p.click_in(keys, keySaveX, keyButtonsY);
      } else {
        p.click_in(keys, keyRowX, firstKeyRowY + (userKeyRow - 1) * keyRowHeight);
      }
      p.click_in(keys, keyAssignX, keyAssignY);
      p.click_in(keys, keysOkX, keysOkY);
    });
    p.click_in(picker, pickerOkX, pickerOkY);
  });
  p.back_to_main();
  column(p, commonAmountX, commonAmountY, amounts);
}

// The sales of a product: the quantities and, beside them, one price; the
// indirect tax on the further revenue's page.
void fill_sales(const TypedProject& p, const std::vector<std::string>& quantities, const std::string& price,
                const std::string& indirectTax) {
  column(p, firstSalesCellX, firstSalesCellY, quantities);
  p.press("Right");
  for (std::size_t i = 0; i < quantities.size(); ++i) p.press("Up");
  p.fill_down(times(static_cast<int>(quantities.size()), price));
  p.click(furtherRevenueTabX, furtherRevenueTabY);
  column(p, firstSalesCellX, firstSalesCellY, times(static_cast<int>(quantities.size()), indirectTax));
}

// The strip divided from a month on into periods of the length that
// button gives, count times.
void divide(const TypedProject& p, int month, int lengthX, int lengthY, const std::string& count) {
  p.click(stripLeft + (month - 1) * stripColumnWidth + stripColumnWidth / 2, stripY);
  p.click(lengthX, lengthY);
  p.enter(divisionCountX, divisionCountY, count);
  p.click(applyDivisionX, applyDivisionY);
}

// A product's name, capacity and derivation factor in the product panel,
// the list's row clicked or New pressed first.
void product(const TypedProject& p, const std::string& name, const std::string& capacity,
             const std::string& factor) {
  p.press("ctrl+a");
  p.type(name);
  if (!capacity.empty()) {
    p.press("Tab Tab Tab");
    p.type(capacity);
    p.press("Tab");
    p.type(factor);
  }
  p.click(productAcceptX, productAcceptY);
}

class TypedDairy : public TypedSampleWalk {};

TEST_F(TypedDairy, EveryWindowTypedFromFileNewGivesTheShippedTables) {
  ASSERT_NO_FATAL_FAILURE(start_new_project());
  const TypedProject& p = hands;

  // ---- the identification: a derived last product, cost centres and
  // allocation keys ----
  p.press("Down Return");
  p.type("Dairy");
  p.press("Tab");
  p.type("A dairy making milk and cheese; whey drinks are made from what");
  p.press("Return");
  p.type("the other two leave. Costs are kept by cost centre and the common");
  p.press("Return");
  p.type("costs spread over the products by allocation keys.");
  p.press("Tab");
  p.type("A multi-product plant");
  p.click(derivedX, derivedY);
  p.click(moreOptionsX, moreOptionsY);
  ASSERT_NO_FATAL_FAILURE(in_dialog(p, "^Further options$", [&](const std::string& options) {
    p.click_in(options, costCentresBoxX, costCentresBoxY);
    p.click_in(options, keysBoxX, keysBoxY);
    keep_picture("dairy-further-options");
    p.click_in(options, furtherOkX, furtherOkY);
  }));
  p.back_to_main();
  keep_picture("dairy-identification");

  // ---- the planning horizon: eighteen months of construction from
  // January 2027 in quarters, nine production years of which the first
  // eighteen months in half-years ----
  p.store_and_open("Down");
  p.type("01/2027");
  p.press("Tab");
  p.type("1");
  p.press("Tab");
  p.enter(constructionMonthsX, constructionMonthsY, "6");
  p.enter(productionYearsX, productionYearsY, std::to_string(productionYears));
  p.enter(detailMonthsX, detailMonthsY, "18");
  divide(p, 1, quarterX, quarterY, std::to_string(constructionPeriods));
  divide(p, firstProductionMonth, halfYearX, halfYearY, std::to_string(detailPeriods));
  keep_picture("dairy-horizon");

  // ---- the products: milk and cheese, the whey drinks derived from them ----
  p.store_and_open("Down");
  p.click(productX, firstProductY, 2);
  product(p, "Milk (t)", "12000", "0.05");
  p.click(productNewX, productNewY);
  product(p, "Cheese (t)", "1500", "0.8");
  // The derived product's entry opens on its period, not on its name.
  p.click(productX, firstProductY + 2 * productRowHeight, 2);
  p.click(productNameX, productNameY);
  product(p, "Whey drinks (t)", "", "");
  keep_picture("dairy-products");

  // ---- the US dollar at 3.5 local units ----
  p.store_and_open("Down");
  p.click(currencyNewX, currencyNewY);
  p.enter(currencyNameX, currencyNameY, "US dollar");
  p.type("USD");
  p.press("Tab");
  p.type("1");
  p.press("Tab");
  p.type("3.5");
  p.click(currencyAcceptX, currencyAcceptY);

  // ---- discounting at 12 %, past the cost centres ----
  p.store_and_open("ctrl+Down ctrl+Down");
  cell(p, totalRateX, totalRateY, "12");

  // ---- the investment: the buildings charged to the production
  // services, the machines in dollars on the declining balance, the
  // derived product's start-up expenses ----
  p.store_and_open("ctrl+Down Right Right ctrl+Home");
  fill_investment(p, {false, straightLineOnCost, "0", "", {{1, "90000"}}});  // land
  p.store_and_open("Down Down");
  fill_investment(p, {false, straightLineOnCost, "30", "", {{2, "300000"}, {4, "350000"}}});  // buildings
  ASSERT_NO_FATAL_FAILURE(charge_to_centre(p, investCentreX, investCentreY, productionServices));
  keep_picture("dairy-buildings");
  p.store_and_open("Down");
  fill_investment(p, {true, decliningThenStraight, "12", "15", {{4, "250000"}, {5, "400000"}}});  // machines
  p.store_and_open("Down Down");
  fill_investment(p, {false, straightLineOnCost, "8", "", {{6, "80000"}}});  // auxiliary equipment
  p.store_and_open("Down Right Right ctrl+Home");
  fill_investment(p, {false, straightLineOnCost, "4", "", {{6, "15000"}}});  // start-up of the whey drinks
  keep_picture("dairy-start-up");

  // ---- the costs common to all products, spread 50/40/10 by a key of
  // the user's: energy, administrative staff, office ----
  p.store_and_open("Left Left ctrl+Down Right Right ctrl+Home Right Right ctrl+Home Down Down Down");
  const std::vector<std::string> shares = {"50", "40", "10"};
  ASSERT_NO_FATAL_FAILURE(fill_common_cost(p, &shares, per_period("30000", "60000")));
  keep_picture("dairy-common-energy");
  p.store_and_open("ctrl+Down ctrl+Down ctrl+Down ctrl+Down ctrl+Down Right Right ctrl+Home");
  ASSERT_NO_FATAL_FAILURE(fill_common_cost(p, nullptr, per_period("22500", "45000")));
  p.store_and_open("Down");
  ASSERT_NO_FATAL_FAILURE(fill_common_cost(p, nullptr, per_period("4000", "8000")));

  // ---- the milk: raw milk, packing in dollars, workers, sales costs ----
  p.store_and_open("Left Left ctrl+Down Right Right ctrl+Home");
  fill_cost(p, "240", "", false);
  p.store_and_open("Down");
  fill_cost(p, "30", "", true);
  p.store_and_open("ctrl+Down ctrl+Down ctrl+Down Right Right ctrl+Home");
  fill_cost(p, "", "70000", false);
  p.store_and_open("Left ctrl+Down ctrl+Down ctrl+Down ctrl+Down ctrl+Down");
  fill_cost(p, "12", "", false);
  keep_picture("dairy-milk-costs");

  // ---- the cheese: milk bought in, the cheese makers, overheads ----
  p.store_and_open("Left ctrl+Down Right Right ctrl+Home");
  fill_cost(p, "1900", "", false);
  p.store_and_open("ctrl+Down ctrl+Down ctrl+Down ctrl+Down Right Right ctrl+Home");
  fill_cost(p, "", "55000", false);
  p.store_and_open("Left ctrl+Down ctrl+Down ctrl+Down");
  fill_cost(p, "", "20000", false);

  // ---- the whey drinks: consumables and workers ----
  p.store_and_open("Left ctrl+Down Right Right ctrl+Home ctrl+Down ctrl+Down");
  fill_cost(p, "25", "", false);
  p.store_and_open("ctrl+Down ctrl+Down Right Right ctrl+Home");
  fill_cost(p, "", "15000", false);

  // ---- the sales of milk and cheese: ramps to 11 000 t at 420 and
  // 1 400 t at 3 200, an indirect tax of 8 % on both ----
  p.store_and_open("Left Left Left ctrl+Down Right Right ctrl+Home");
  fill_sales(p, {"3300", "4675", "5500", "11000", "11000", "11000", "11000", "11000", "11000", "11000"}, "420", "8");
  p.store_and_open("Down");
  fill_sales(p, {"420", "595", "700", "1400", "1400", "1400", "1400", "1400", "1400", "1400"}, "3200", "8");
  keep_picture("dairy-cheese-sales");

  // ---- the whey drinks sell 90 % of what is available at 600: opening
  // their programme derives what is available ----
  p.store_and_open("Down");
  column(p, shareColumnX, firstProgrammeRowY, times(productionPeriods, "90"));
  column(p, priceColumnX, firstProgrammeRowY, times(productionPeriods, "600"));
  keep_picture("dairy-whey-programme");

  // ---- the working capital's days ----
  // Each page starts on its first cell that holds a value.
  p.store_and_open("Left ctrl+Down");
  p.fill_down({"5", "30", "20", "10"});  // the milk: raw milk, packing, its two stocks
  p.press("Down");                       // the cheese's heading
  p.fill_down({"5", "20", "10"});
  p.click(salesDaysTabX, nwcTabY);
  p.fill_down({"3", "45"});
  p.click(fixedTabX, nwcTabY);
  p.fill_down({"30", "30"});
  p.click(liabilitiesTabX, nwcTabY);
  p.fill_down({"30"});  // the common energy
  p.press("Down");      // the administration's heading
  p.fill_down({"0", "30"});
  p.press("Down");  // the milk's heading
  p.fill_down({"15", "30"});
  p.press("Down");  // the labour's heading
  p.fill_down({"0", "30"});
  p.press("Down");  // the cheese's heading
  p.fill_down({"15"});
  p.press("Down");  // the labour's heading
  p.fill_down({"0", "30"});
  p.press("Down");  // the whey drinks' heading
  p.fill_down({"30"});
  p.press("Down");  // the labour's heading
  p.fill_down({"0"});
  keep_picture("dairy-working-capital");

  // ---- equity in three instalments, an investment grant and two other
  // subsidies ----
  p.store_and_open("ctrl+Down Right Right ctrl+Home Right Right ctrl+Home");
  cell(p, equityColumnX, firstPeriodY, "400000");
  cell(p, equityColumnX, firstPeriodY + 2 * rowHeight, "900000");
  cell(p, equityColumnX, firstPeriodY + 4 * rowHeight, "1000000");
  p.store_and_open("Down Right Right ctrl+Home");
  cell(p, subsidyColumnX, firstPeriodY + 3 * rowHeight, "200000");
  p.store_and_open("Down");
  cell(p, subsidyColumnX, firstPeriodY + 7 * rowHeight, "20000");
  cell(p, subsidyColumnX, firstPeriodY + 9 * rowHeight, "20000");
  keep_picture("dairy-subsidies");

  // ---- the development bank loan: a half-yearly annuity of twelve
  // instalments from June 2029, an agency fee and a commitment commission ----
  p.press("ctrl+Return Left Left ctrl+Down");
  p.add_sub_items({"Development bank loan"});
  p.press("Right Right ctrl+Home Return");
  ASSERT_NO_FATAL_FAILURE(fill_loan(p, {.foreign = false,
                                        .type = annuity,
                                        .firstRepayment = "06/30/2029",
                                        .count = "12",
                                        .drawings = {{"04/01/2027", "350000"}, {"01/01/2028", "250000"}},
                                        .rates = {{"04/01/2027", "8"}},
                                        .commission = "0.25",
                                        .agency = "0.5",
                                        .every = everySixMonths}));
  keep_picture("dairy-bank-loan");

  // ---- the short-term credit in dollars, the second loan root itself ----
  p.store_and_open("Left ctrl+Down");
  ASSERT_NO_FATAL_FAILURE(fill_loan(p, {.foreign = true,
                                        .type = noSchedule,
                                        .firstRepayment = "09/30/2029",
                                        .count = "8",
                                        .drawings = {{"07/01/2028", "60000"}},
                                        .rates = {{"07/01/2028", "7"}},
                                        .every = everyThreeMonths}));
  keep_picture("dairy-short-term-credit");

  // ---- the income tax: nothing up to 50 000, 20 % to 250 000, 35 %
  // above, a fixed 2 500 a year; one tax-free year, losses carried over
  // four years ----
  p.store_and_open("Left ctrl+Down Right Right ctrl+Home");
  p.click(bracketsX, bracketsY);
  ASSERT_NO_FATAL_FAILURE(in_dialog(p, "^Tax brackets$", [&](const std::string& brackets) {
    for (const char* limit : {"50000", "250000"}) {
      p.click_in(brackets, bracketAddX, bracketAddY);
      p.enter_in(brackets, limitX, limitY, limit);
      p.click_in(brackets, bracketAcceptX, bracketAcceptY);
    }
    p.click_in(brackets, bracketsOkX, bracketsOkY);
  }));
  p.back_to_main();
  const int fixedColumn = 1, middleBracket = 3, topBracket = 4;
  column(p, taxColumnX + (fixedColumn - 1) * taxColumnWidth, firstTaxRowY, times(productionYears, "2500"));
  column(p, taxColumnX + (middleBracket - 1) * taxColumnWidth, firstTaxRowY, times(productionYears, "20"));
  column(p, taxColumnX + (topBracket - 1) * taxColumnWidth, firstTaxRowY, times(productionYears, "35"));
  p.click(taxYearsX, taxYearsY);
  ASSERT_NO_FATAL_FAILURE(in_dialog(p, "^Tax years$", [&](const std::string& years) {
    p.enter_in(years, holidayYearsX, holidayYearsY, "1");
    p.enter_in(years, lossYearsX, lossYearsY, "4");
    p.click_in(years, taxYearsOkX, taxYearsOkY);
  }));
  p.back_to_main();
  keep_picture("dairy-income-tax");

  // ---- 4 000 of tax allowances and 1 500 of depreciation of other
  // assets a year ----
  p.store_and_open("Down");
  column(p, allowanceX, firstYearRowY, times(productionYears, "4000"));
  p.store_and_open("Down");
  column(p, adjustmentX, firstYearRowY, times(productionYears, "1500"));
  keep_picture("dairy-depreciation-adjustments");
  p.press("ctrl+Return");

  ASSERT_NO_FATAL_FAILURE(calculate_save_and_quit("dairy.Q30"));
  expect_tables_of_the_sample("dairy.Q30");
}

}  // namespace
