#pragma once
// First key bytes of the items below the financing, tax and economic
// branches, and the second key bytes with a meaning of their own: which
// window an item opens and which block it holds depend on them.

// Financing (kind 13), first key byte.
inline constexpr int financingEquityKey = 1;  // equity and subsidies
inline constexpr int financingLoanKey = 2;
inline constexpr int financingSecondLoanKey = 3;
inline constexpr int financingDistributionKey = 4;
inline constexpr int firstSubsidyKey = 22;  // second key byte: from here on below equity, the subsidies

// Taxes (kind 15), first key byte.
inline constexpr int taxIncomeKey = 1;
inline constexpr int taxAllowancesKey = 2;
inline constexpr int taxAdjustmentsKey = 3;  // depreciation of other assets

// Economic analysis (kind 17), first key byte.
inline constexpr int economicSettingsKey = 1;
inline constexpr int economicOutputsKey = 2;
inline constexpr int economicInputsKey = 3;
inline constexpr int economicLinkedLoansKey = 4;
inline constexpr int economicUserItemsKey = 5;
// Second key bytes below them.
inline constexpr int economicTaxesKey = 3;       // below the inputs: the taxes, no counterparts
inline constexpr int lastEconomicUserItem = 4;   // below the user items: 1..4 the four groups,
inline constexpr int economicEmploymentKey = 5;  // then the employment
