// compute_loan_item: the schedule followed by the conversion into the
// accounting currency, the depreciation of the construction interest and
// the fees with their revaluation, a product's share, the cost centre and
// the economic flows.
#include <gtest/gtest.h>

#include <string>

#include "engine/items/cost_centres.h"
#include "engine/items/loan_item.h"
#include "loan_project_fixture.h"
#include "model/project_slot.h"
#include "model/tree/root_types.h"

namespace {

constexpr int kSlot = 0;

// The horizon of every case: construction 2001, production 2002 to 2004
// (rows 0 before, 1 to 4, 5 after the horizon).
double cell(const InputItem* item, int row, int q, int c) {
  return calc_cell(item, CalcDims{6, loanQuantityCount}, row, q, c);
}

// Inflation of 10 % a year on currency 0, with revaluation.
void revalue_at_ten_percent(TestProject& project) {
  ProjectData& data = slots[project.slot()].data;
  data.image.inflationEnabled = 1;
  data.image.inflationOptionB = 1;
  project.set_constant_inflation(0, 10.0);
}

// A loan alone under the first loan root, computed.
InputItem* compute_one_loan(TestProject& project, std::unique_ptr<LoanData> block) {
  InputItem* root = project.add_root(kindFinancing, rootLoansA, 331);
  InputItem* loan = project.add_loan(root, 1, std::move(block));
  compute_loan_item(root, 0, project.slot());
  return loan;
}

// The fixture's construction loan (100 of interest capitalised in 2001),
// its interest depreciated by the straight line over two years from the
// start of production.
std::unique_ptr<LoanData> construction_loan() {
  auto loan = TestProject::make_construction_loan();
  loan->image.interestDepreciation.life = 2.0;
  loan->image.interestDepreciation.start = date_of(1, 1, 2002);
  return loan;
}

TEST(LoanItem, ConstructionInterestIsDepreciatedFromItsStart) {
  TestProject project(kSlot);
  InputItem* root = project.add_root(kindFinancing, rootLoansA, 331);
  InputItem* loan = project.add_loan(root, 1, construction_loan());
  ASSERT_NE(compute_loan_item(root, 0, kSlot), nullptr);
  // hand computation: base 100 (capitalised in the construction year), 50 a year
  for (int c : {0, 2}) {
    SCOPED_TRACE("column " + std::to_string(c));
    EXPECT_NEAR(cell(loan, 1, loanCapitalisedInterest, c), 100.0, 1e-9);
    EXPECT_NEAR(cell(loan, 2, loanInterestCharged, c), 110.0, 1e-9);
    EXPECT_NEAR(cell(loan, 3, loanInterestCharged, c), 55.0, 1e-9);
    EXPECT_NEAR(cell(loan, 2, loanDepreciation, c), 50.0, 1e-9);
    EXPECT_NEAR(cell(loan, 3, loanDepreciation, c), 50.0, 1e-9);
    EXPECT_NEAR(cell(loan, 4, loanDepreciation, c), 0.0, 1e-9);
    EXPECT_NEAR(cell(loan, 5, loanDepreciation, c), 0.0, 1e-9);
    EXPECT_NEAR(cell(loan, 2, loanPrincipalRepaid, c), 550.0, 1e-9);
  }
  for (int r = 0; r <= 5; ++r) EXPECT_EQ(cell(loan, r, loanRevaluation, columnTotal), 0.0);
  EXPECT_EQ(cell(loan, 2, loanEconomicFlows, columnLocal), 0.0);  // not in the economic analysis
  // The root is the sum of its loans.
  EXPECT_NEAR(cell(root, 2, loanDepreciation, columnTotal), 50.0, 1e-9);
  EXPECT_EQ(slots[kSlot].arrayDims[1], loanQuantityCount);
}

TEST(LoanItem, RevaluationByInflation) {
  TestProject project(kSlot);
  revalue_at_ten_percent(project);
  InputItem* loan = compute_one_loan(project, construction_loan());
  // hand computation: 2002 opens year 2: the base 100 is revalued by 10
  // (q11), the depreciation of 2002 becomes 50 x 1.1 = 55, the base left is
  // 55; 2003 revalues it by 5.5 and depreciates 50 x 1.21 = 60.5.
  EXPECT_NEAR(cell(loan, 2, loanRevaluation, columnTotal), 10.0, 1e-9);
  EXPECT_NEAR(cell(loan, 3, loanRevaluation, columnTotal), 5.5, 1e-9);
  EXPECT_NEAR(cell(loan, 4, loanRevaluation, columnTotal), 0.0, 1e-9);
  EXPECT_NEAR(cell(loan, 2, loanDepreciation, columnTotal), 55.0, 1e-9);
  EXPECT_NEAR(cell(loan, 3, loanDepreciation, columnTotal), 60.5, 1e-9);
  EXPECT_EQ(cell(loan, 2, loanRevaluation, columnLocal), 0.0);  // the total column only
}

TEST(LoanItem, ForeignLoanIsConverted) {
  struct Case {
    std::string source;
    int accountingCurrency;
    int unitExponent;
    double factor;
  };
  const Case cases[] = {
      {"currency 1 is worth 2 of currency 0, results in currency 0", 0, 0, 2.0},
      {"results in currency 1 itself", 1, 0, 1.0},
      {"results in thousands of currency 0", 0, 3, 0.002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    TestProject project(kSlot);
    project.set_currency_ratio(1, 2.0);
    slots[kSlot].data.image.accountingCurrency = static_cast<std::uint8_t>(c.accountingCurrency);
    slots[kSlot].data.image.unitExponent = static_cast<std::uint8_t>(c.unitExponent);
    auto block = construction_loan();
    block->image.header.currency = 1;
    block->image.header.currencyColumn = 1;
    InputItem* root = project.add_root(kindFinancing, rootLoansA, 331);
    InputItem* loan = project.add_loan(root, 1, std::move(block));
    compute_loan_item(root, 0, kSlot);
    EXPECT_NEAR(cell(loan, 1, loanDrawings, columnForeign), 1000.0 * c.factor, 1e-9);
    EXPECT_NEAR(cell(loan, 1, loanDrawings, columnTotal), 1000.0 * c.factor, 1e-9);
    EXPECT_EQ(cell(loan, 1, loanDrawings, columnLocal), 0.0);
    EXPECT_NEAR(cell(loan, 2, loanDepreciation, columnForeign), 50.0 * c.factor, 1e-9);
  }
}

TEST(LoanItem, StartInsideConstructionRevaluesEachPointOnce) {
  // Yearly 2001 to 2004, construction 2001 and 2002, 10 % constant
  // inflation of currency 0. 1000 drawn on 1 January 2001 at 10 %: 2001's
  // interest is capitalised (100), 2002's charged (110); depreciation by the
  // straight line over 2 years from 1 January 2002, inside construction.
  TestProject project(kSlot, HorizonShape{1, 2001, 12, 2, 2, 12});
  revalue_at_ten_percent(project);
  auto block = construction_loan();
  block->image.firstRepayDate = date_of(31, 12, 2003);
  InputItem* loan = compute_one_loan(project, std::move(block));
  // Hand computation: 2002 revalues the base of 100 by 10 and adds the 110
  // charged: 220, depreciated from 2003 at 110 a year. 2003 revalues the 220
  // by 22 and posts 110 x 1.1 = 121; 2004 revalues the 121 left by 12.1 and
  // posts 110 x 1.21 = 133.1. Revalued 44.1 = depreciated 254.1 - 210.
  const double revaluation[] = {0, 0, 10, 22, 12.1, 0};
  const double depreciation[] = {0, 0, 0, 121, 133.1, 0};
  for (int r = 0; r <= 5; ++r) {
    EXPECT_NEAR(cell(loan, r, loanRevaluation, columnTotal), revaluation[r], 1e-9) << "row " << r;
    EXPECT_NEAR(cell(loan, r, loanDepreciation, columnTotal), depreciation[r], 1e-9) << "row " << r;
  }
}

TEST(LoanItem, AnUnknownMethodNeitherDepreciatesNorRevalues) {
  // Method 7 gives the capitalised 100 no depreciation and no book value, so
  // no revaluation follows it either: nothing would ever carry the amounts.
  TestProject project(kSlot);
  revalue_at_ten_percent(project);
  auto block = construction_loan();
  block->image.interestDepreciation.method = 7;
  InputItem* loan = compute_one_loan(project, std::move(block));
  for (int r = 0; r <= 5; ++r) {
    EXPECT_EQ(cell(loan, r, loanRevaluation, columnTotal), 0.0) << "row " << r;
    EXPECT_EQ(cell(loan, r, loanDepreciation, columnTotal), 0.0) << "row " << r;
  }
}

TEST(LoanItem, CurrencyZerosRateRatioCountsOnce) {
  // Currency 0 at rateA 1 and rateB 2 is the accounting currency: 1000 drawn
  // in it are 1000 of the results, and the 100 of interest capitalised in
  // 2001 is depreciated at 50 a year.
  TestProject project(kSlot);
  project.set_currency_ratio(0, 2.0);
  InputItem* loan = compute_one_loan(project, construction_loan());
  EXPECT_NEAR(cell(loan, 1, loanDrawings, columnTotal), 1000.0, 1e-9);
  EXPECT_NEAR(cell(loan, 1, loanDrawings, columnLocal), 1000.0, 1e-9);
  EXPECT_NEAR(cell(loan, 2, loanDepreciation, columnTotal), 50.0, 1e-9);
}

TEST(LoanItem, FeesAreDepreciatedInTheFeeColumn) {
  TestProject project(kSlot);
  auto block = construction_loan();
  block->image.agencyPercent = 1.0;
  block->image.feeColumn = 1;
  block->image.feeDepreciation.life = 1.0;
  block->image.feeDepreciation.start = date_of(1, 1, 2002);
  InputItem* loan = compute_one_loan(project, std::move(block));
  // hand computation: agency fee 1 % of 1000 drawn and of 100 capitalised = 11,
  // all in the construction year, depreciated in one year
  EXPECT_NEAR(cell(loan, 1, loanAgencyFee, columnForeign), 11.0, 1e-9);
  EXPECT_NEAR(cell(loan, 2, loanDepreciation, columnForeign), 11.0, 1e-9);
  EXPECT_NEAR(cell(loan, 2, loanDepreciation, columnLocal), 50.0, 1e-9);
  EXPECT_NEAR(cell(loan, 2, loanDepreciation, columnTotal), 61.0, 1e-9);
}

TEST(LoanItem, ProductShareScalesOnlyChargesOfProduction) {
  TestProject project(kSlot);
  ProjectData& data = slots[kSlot].data;
  data.image.allocationKeysEnabled = 1;
  data.image.productCount = 2;
  data.allocationKeys.resize(50);
  data.allocationKeys[6].shares = {40.0, 60.0};
  InputItem* root = project.add_root(kindFinancing, rootLoansA, 331);
  InputItem* loan = project.add_loan(root, 1, construction_loan());
  compute_loan_item(root, 1, kSlot);
  // hand computation: 40 % of the production periods' interest and depreciation
  EXPECT_NEAR(cell(loan, 2, loanInterestCharged, columnTotal), 0.4 * 110.0, 1e-9);
  EXPECT_NEAR(cell(loan, 2, loanDepreciation, columnTotal), 0.4 * 50.0, 1e-9);
  EXPECT_NEAR(cell(loan, 2, loanPrincipalRepaid, columnTotal), 550.0, 1e-9);
  EXPECT_NEAR(cell(loan, 2, loanBalance, columnTotal), 550.0, 1e-9);
  EXPECT_NEAR(cell(loan, 1, loanCapitalisedInterest, columnTotal), 100.0, 1e-9);
  EXPECT_NEAR(cell(loan, 1, loanDrawings, columnTotal), 1000.0, 1e-9);
}

TEST(LoanItem, ChargesAreBookedOnTheCostCentre) {
  TestProject project(kSlot);
  slots[kSlot].data.image.costCentresEnabled = 1;
  InputItem* centres = project.add_root(kindCostCentres, rootCostCentres, 400);
  prepare_cost_centre_arrays(centres, kSlot);
  auto block = construction_loan();
  block->costCentreItem = centres;
  InputItem* root = project.add_root(kindFinancing, rootLoansA, 331);
  project.add_loan(root, 1, std::move(block));
  compute_loan_item(root, 0, kSlot);
  // hand computation: 2002 interest 110 + depreciation 50; 2003 55 + 50
  const std::vector<double>& cc = centres->calcArray;
  for (int q : {costCentreTotal, costCentreFixed}) {
    EXPECT_NEAR(cc[cost_centre_index(0, q, 2)], 160.0, 1e-9);
    EXPECT_NEAR(cc[cost_centre_index(0, q, 0)], 160.0, 1e-9);
    EXPECT_NEAR(cc[cost_centre_index(1, q, 2)], 105.0, 1e-9);
    EXPECT_NEAR(cc[cost_centre_index(2, q, 2)], 0.0, 1e-9);
  }
  EXPECT_EQ(cc[cost_centre_index(0, costCentreVariable, 2)], 0.0);
  EXPECT_EQ(cc[cost_centre_index(0, costCentreFixed, 1)], 0.0);
}

TEST(LoanItem, EconomicFlowsOfALinkedLoan) {
  TestProject project(kSlot);
  InputItem* root = project.add_root(kindFinancing, rootLoansA, 331);
  InputItem* loan = project.add_loan(root, 1, construction_loan());
  loan->linkedItemRef = 1;
  compute_loan_item(root, 0, kSlot);
  // hand computation: inflow = drawings + capitalised interest; outflow =
  // repayment + capitalised and charged interest + fees
  EXPECT_NEAR(cell(loan, 1, loanEconomicFlows, columnLocal), 1100.0, 1e-9);
  EXPECT_NEAR(cell(loan, 1, loanEconomicFlows, columnForeign), 100.0, 1e-9);
  EXPECT_NEAR(cell(loan, 2, loanEconomicFlows, columnForeign), 550.0 + 110.0, 1e-9);
  EXPECT_EQ(cell(loan, 2, loanEconomicFlows, columnTotal), 0.0);
}

TEST(LoanItem, ItemsWithoutSchedule) {
  TestProject project(kSlot);
  InputItem* root = project.add_root(kindFinancing, rootLoansA, 331);
  InputItem* noBlock = project.add_item(root, kindFinancing, 1);
  InputItem* noDrawings = project.add_loan(root, 2, TestProject::make_loan());
  auto badCurrency = construction_loan();
  badCurrency->image.header.currency = 7;  // not in the currency table
  InputItem* unknown = project.add_loan(root, 3, std::move(badCurrency));
  EXPECT_EQ(compute_loan_item(root, 0, kSlot), nullptr);
  EXPECT_TRUE(noBlock->calcArray.empty());
  EXPECT_TRUE(noDrawings->calcArray.empty());
  EXPECT_TRUE(unknown->calcArray.empty());
  EXPECT_EQ(compute_loan_item(nullptr, 0, kSlot), nullptr);
}

}  // namespace
