#pragma once
// The root types 1..27 of the input tree: an item whose root-type byte is t
// becomes the slot's root item of that type (`ProjectData::itemRoots`). The
// names follow the standard template's items.
enum RootType : int {
  rootInvestment = 1,                // 9: investment, tables 1 to 6
  rootPreProduction = 2,             // 9/8: pre-production capital expenditures
  rootProductionCosts = 3,           // 10
  rootWorkingCapital = 4,            // 12
  rootFinancing = 5,                 // 13
  rootIncomeTax = 6,                 // 15/1
  rootTaxAllowances = 7,             // 15/2
  rootOtherDepreciation = 8,         // 15/3: depreciation of other assets
  rootSales = 9,                     // 11
  rootProductOpening = 10,           // 16: opening values per product
  rootEconomic = 11,                 // 17
  rootEconOtherDirectCosts = 12,     // 17/5/1
  rootEconOtherDirectBenefits = 13,  // 17/5/3
  rootEconIndirectBenefits = 14,     // 17/5/4
  rootEconIndirectCosts = 15,        // 17/5/2
  rootRemainingEquity = 16,          // 13/1/21
  rootEquity = 17,                   // 13/1: equity and subsidies
  rootSubsidies = 18,                // 13/1/22
  rootLoansA = 19,                   // 13/2: long-term loans
  rootLoansB = 20,                   // 13/3: short-term loans
  rootCostCentres = 21,              // 5
  rootCostCentreFirst = 22,          // 5/1: also the default cost centre of new blocks
  rootCostCentreLast = 27,           // 5/6
};

// The three currency columns of calculation arrays and table builders.
enum CurrencyColumn : int {
  columnLocal = 0,
  columnForeign = 1,
  columnTotal = 2,
};

// Whether a table is written per planning period or per accounting year.
enum TableSpan : int {
  perPeriod = 0,
  perYear = 1,
};
