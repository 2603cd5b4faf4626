// The numbered texts (resources/languages/) that more than one window, table
// editor or printed page shows, each named once by what it says; a text
// that one file alone shows stays that file's own constant.
#pragma once

#include <algorithm>

#include "model/data_blocks/item_data.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace text_number {

// An item's name and the currency of its values.
inline constexpr int itemLabel = 146;              // "Item:"
inline constexpr int currencyLabel = 105;          // "Currency:"
inline constexpr int local = 110;                  // "Local": a column, a partner, a currency
inline constexpr int foreign = 111;                // "Foreign"
inline constexpr int localOrForeignHeading = 527;  // "Local/foreign"
inline constexpr int columnLabel = 599;            // "Column:"
inline constexpr int escalationLabel = 581;        // "Escalation:"
inline constexpr int percentPerYear = 582;         // "% p.a."
inline constexpr int perYear = 579;                // "p.a."
inline constexpr int currencyHeading = 905;        // "Currency"
inline constexpr int currencyColumnHeading = 906;  // "Currency column"
inline constexpr int escalationHeading = 916;      // "Escalation (%)"

// The products an item belongs to.
inline constexpr int productLabel = 611;        // "Product:"
inline constexpr int allProducts = 624;         // "All products"
inline constexpr int basisLabel = 761;          // "Basis:"
inline constexpr int productShareLabel = 1078;  // "Share of the product:"

// Cost centres and allocation keys.
inline constexpr int costCentreButton = 591;     // "Cost centre..."
inline constexpr int allocationKeyButton = 592;  // "Allocation key..."
inline constexpr int costCentreLabel = 762;      // "Cost centre:"
inline constexpr int allocationKeyLabel = 772;   // "Allocation key:"
inline constexpr int costCentreHeading = 918;    // "Cost centre"
inline constexpr int keyHeading = 773;           // "Key"

// Column headings of lists and grids; an amounts grid runs quantity, unit
// price, amount in this order.
inline constexpr int nameHeading = 152;       // "Name"
inline constexpr int listNameHeading = 487;   // "Name": the partner list's, the first of the product list's
inline constexpr int shareHeading = 153;      // "Share (%)"
inline constexpr int quantityHeading = 587;   // "Quantity"
inline constexpr int unitPriceHeading = 588;  // "Unit price"
inline constexpr int amountHeading = 589;     // "Amount"
inline constexpr int disbursedHeading = 687;  // "Disbursed"
inline constexpr int economicCosts = 1826;    // "Cost": what an economic user item's values are
inline constexpr int economicBenefits = 1827;  // "Benefit"
inline constexpr int periodHeading = 802;     // "Period"
inline constexpr int beforeStart = 590;       // "Before the start": the period before the horizon

// A read-only view shows the data as entered or with its changes.
inline constexpr int dataAsEntered = 1209;    // "Data"
inline constexpr int dataWithChanges = 1210;  // "Data with changes"

// Depreciation and loans; a first text is followed by the others of its list.
inline constexpr int firstDepreciationMethod = 113;  // "Straight line on cost", then three more
inline constexpr int assetStays = 118;               // "The asset stays"
inline constexpr int assetRetired = 119;             // "The asset is retired"
inline constexpr int firstPaymentFrequency = 464;    // "12 months", then shorter ones
inline constexpr int firstRepaymentType = 1242;      // "Equal principal repayments", then the others
inline constexpr int interestDepreciation = 1371;    // "Interest depreciation"
inline constexpr int feeDepreciation = 1372;         // "Fee depreciation"

// The text that names a depreciation method wherever one is shown or
// printed; a method outside the list (a damaged file) shows as the nearest
// of the list, as the method cells select it.
constexpr int depreciation_method_text(int method) {
  return firstDepreciationMethod + std::clamp(method, 0, depreciationMethodCount - 1);
}

// What an economic user item's values are, wherever they are headed or
// labelled (its window, its view, the table editor, their printed pages):
// costs under the two cost branches, benefits under the two benefit
// branches, as the calculation counts them. "Disbursed", the loans' word,
// said nothing of either.
inline int economic_values_text(const InputItem* item) {
  for (const InputItem* a = item; a; a = a->parent) {
    if (a->rootType == rootEconOtherDirectBenefits || a->rootType == rootEconIndirectBenefits) return economicBenefits;
    if (a->rootType == rootEconOtherDirectCosts || a->rootType == rootEconIndirectCosts) return economicCosts;
  }
  return economicCosts;
}

// The sales programme: its two pages; the further revenue grid's headings
// run indirect tax, other revenue in percent, other revenue as an amount.
inline constexpr int salesProgrammeTitle = 630;  // "Sales programme - "
inline constexpr int salesPage = 631;            // "Sales"
inline constexpr int furtherRevenuePage = 632;   // "Further revenue"
inline constexpr int indirectTaxHeading = 633;   // "Indirect tax (%)"

// Equity: paid in, then paid back, fixed return, return rate.
inline constexpr int paidInHeading = 662;  // "Paid in"

// The distribution of the profit.
inline constexpr int retained = 701;                  // "Retained"
inline constexpr int availableForDistribution = 702;  // "Available for distribution"
inline constexpr int fixedClaims = 703;               // "Fixed claims"
inline constexpr int residualForSharing = 704;        // "Residual for sharing"
inline constexpr int firstColumn = 705;               // "First column"
inline constexpr int afterHorizon = 706;              // "After the horizon"

// Taxes.
inline constexpr int fixedAmountHeading = 713;  // "Fixed amount"
inline constexpr int taxRateHeading = 714;      // "Rate (%)"
inline constexpr int taxYearsTitle = 718;       // "Tax years"

// The product list's factor column: its heading over its note.
inline constexpr int factorHeading = 492;  // "Factor"
inline constexpr int perUnitNote = 493;    // "(per unit)"

// Units of an amount: "Units of", then tens, hundreds, thousands of...
inline constexpr int firstUnitScale = 506;  // "Units of"

// Net working capital: its pages from stocks on (then receivables, cash in
// hand, liabilities), its grid's headings from days on (then turnover), and
// the cash-in-hand days' suffix from the local currency on (then foreign).
inline constexpr int stocksPage = 641;         // "Stocks"
inline constexpr int daysHeading = 645;        // "Days"
inline constexpr int localCurrencySuffix = 647;  // " (local currency)"

// Discounting.
inline constexpr int discountedToLabel = 564;  // "Discounted to:"
inline constexpr int notSet = 573;             // "not set"

// The economic valuation's price modes.
inline constexpr int factorOnFinancialValue = 808;  // "Factor on the financial value"
inline constexpr int shadowPrice = 809;             // "Shadow price"

// Answers a list cell gives.
inline constexpr int yesAnswer = 892;  // "yes"
inline constexpr int noAnswer = 893;   // "no"

// A dialog's button that puts its values back to the defaults.
inline constexpr int defaultButton = 69;  // "Default"

// The warnings of the last calculation: the heading, then warning i as text
// firstCalculationWarning + i.
inline constexpr int warningsHeading = 935;  // "Warnings of the last calculation"
inline constexpr int firstCalculationWarning = 1260;

}  // namespace text_number
