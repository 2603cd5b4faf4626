/*
 * Fills the production-cost and loan windows by clicking fixed places and typing through the
 * TypedProject it is given, keeping no state of its own. The window must already be open and in
 * front, because nothing here opens or stores it; the tests do that between calls. The loan goes
 * tab by tab, with small helpers shifting places from a page's corner to the window's, entering
 * dated lists and answering the depreciation dialogs. An empty text leaves its optional field
 * untouched.
 */
#include "typed_cost_and_loan.h"

#include <gtest/gtest.h>

#include "desktop.h"

namespace walk {

namespace {

// The production-cost window.
constexpr int costCurrencyX = 185, costCurrencyY = 104;
constexpr int costForeignX = 186, costForeignY = 175;
constexpr int perUnitX = 40, perUnitY = 273;
constexpr int quantityX = 175, quantityY = 312;
constexpr int unitPriceX = 175, unitPriceY = 342;
constexpr int fixedX = 440, fixedY = 372;

// The loan window: its basis, its pages' tabs, and the places on a page
// from the page's own corner.
constexpr int loanCurrencyX = 190, loanCurrencyY = 74;
constexpr int loanForeignX = 310, loanForeignY = 85;
constexpr int conditionsTabX = 50, disbursementsTabX = 156, interestTabX = 250, feesTabX = 312, loanTabY = 123;
constexpr int pageLeft = 11, pageTop = 136;
constexpr int typeX = 320, typeY = 22, everyX = 320, everyY = 54;
constexpr int firstRepayX = 295, firstRepayY = 122, countX = 230, countY = 154;
constexpr int entryNewX = 60, entryAcceptX = 390, entryButtonsY = 121;
constexpr int entryDateX = 205, entryDateY = 46, entryValueX = 205, entryValueY = 78;
constexpr int capitalisedX = 260, capitalisedY = 274, untilX = 260, untilY = 304;
constexpr int interestDepreciationX = 385, interestDepreciationY = 275;
constexpr int commissionX = 245, commissionY = 26, agencyX = 245, agencyY = 58, guaranteeX = 245, guaranteeY = 90;
constexpr int feesForeignX = 40, feesForeignY = 205;
constexpr int feeDepreciationX = 385, feeDepreciationY = 159;
// The depreciation dialog: its method, its life, OK.
constexpr int deprMethodX = 305, deprMethodY = 56, deprLifeX = 245, deprLifeY = 154, deprOkX = 270, deprOkY = 246;

// Entries of the loan's combo boxes.
constexpr int secondYearEnd = 1;

// The three page helpers add the page's corner to a place on it: the type box at 320, 22 is
// reached at 331, 158 of the window. Pages share this corner, so the right tab must be clicked
// first.
void page_click(const TypedProject& p, int x, int y) { p.click(pageLeft + x, pageTop + y); }
void page_enter(const TypedProject& p, int x, int y, const std::string& text) {
  p.enter(pageLeft + x, pageTop + y, text);
}
void page_choose(const TypedProject& p, int x, int y, int index) { p.choose(pageLeft + x, pageTop + y, index); }

// Serves both the drawings and the interest rates, whose pages have these controls at the same
// places. Each pair needs its own New before and Accept after; an empty list clicks nothing.
void dated_entries(const TypedProject& p, const std::vector<std::pair<std::string, std::string>>& entries) {
  for (const auto& [date, value] : entries) {
    page_click(p, entryNewX, entryButtonsY);
    page_enter(p, entryDateX, entryDateY, date);
    page_enter(p, entryValueX, entryValueY, value);
    page_click(p, entryAcceptX, entryButtonsY);
  }
}

// The depreciation dialog: straight line on the cost over five years.
void depreciate_over_five_years(const TypedProject& p, const std::string& title) {
  const std::string dialog = p.dialog(title);
  // A fatal failure returns from this helper alone; the tests wrap fill_loan in
  // ASSERT_NO_FATAL_FAILURE to end on it.
  ASSERT_FALSE(dialog.empty()) << title;
  p.choose_in(dialog, deprMethodX, deprMethodY, straightLineOnCost);
  p.enter_in(dialog, deprLifeX, deprLifeY, "5");
  p.click_in(dialog, deprOkX, deprOkY);
  // The title is a pattern that serves both to find the dialog and to see it gone, before the keys
  // go back to the main window.
  EXPECT_TRUE(wait_until_gone(title));
  p.back_to_main();
}

}  // namespace

// Parentheses pick the count constructor: 3 and "95" give three texts "95". Zero gives an empty
// column; n must not be negative.
std::vector<std::string> times(int n, const std::string& value) { return std::vector<std::string>(n, value); }

void fill_cost(const TypedProject& p, const std::string& unitCost, const std::string& fixed, bool foreign) {
  if (foreign) {
    p.choose(costCurrencyX, costCurrencyY, secondCurrency);
    p.click(costForeignX, costForeignY);
  }
  p.click(perUnitX, perUnitY);
  // One unit of input per unit of product, so a unit cost of 22 is also the cost per product. It
  // is entered even when just a fixed amount follows.
  p.enter(quantityX, quantityY, "1");
  if (!unitCost.empty()) p.enter(unitPriceX, unitPriceY, unitCost);
  if (!fixed.empty()) p.enter(fixedX, fixedY, fixed);
}

void fill_loan(const TypedProject& p, const Loan& loan) {
  if (loan.foreign) {
    p.choose(loanCurrencyX, loanCurrencyY, secondCurrency);
    p.click(loanForeignX, loanForeignY);
  }
  p.click(conditionsTabX, loanTabY);
  // The schedule's fields take typing only under a type with a schedule
  // (a short-term loan opens without one): a loan without a schedule has
  // them typed under equal instalments and takes its own type last.
  const bool scheduled = loan.type != noSchedule;
  page_choose(p, typeX, typeY, scheduled ? loan.type : equalInstalments);
  page_choose(p, everyX, everyY, loan.every);
  page_enter(p, firstRepayX, firstRepayY, loan.firstRepayment);
  page_enter(p, countX, countY, loan.count);
  if (!scheduled) page_choose(p, typeX, typeY, loan.type);
  p.click(disbursementsTabX, loanTabY);
  dated_entries(p, loan.drawings);
  p.click(interestTabX, loanTabY);
  dated_entries(p, loan.rates);
  if (!loan.capitalised.empty()) {
    page_enter(p, capitalisedX, capitalisedY, loan.capitalised);
    page_choose(p, untilX, untilY, secondYearEnd);
  }
  page_click(p, interestDepreciationX, interestDepreciationY);
  depreciate_over_five_years(p, "^Interest depreciation$");
  p.click(feesTabX, loanTabY);
  if (!loan.commission.empty()) page_enter(p, commissionX, commissionY, loan.commission);
  if (!loan.agency.empty()) page_enter(p, agencyX, agencyY, loan.agency);
  if (!loan.guarantee.empty()) page_enter(p, guaranteeX, guaranteeY, loan.guarantee);
  // The fees page has a currency choice of its own, apart from the one clicked at the top of the
  // window.
  if (loan.foreign) page_click(p, feesForeignX, feesForeignY);
  page_click(p, feeDepreciationX, feeDepreciationY);
  depreciate_over_five_years(p, "^Fee depreciation$");
}

}  // namespace walk
