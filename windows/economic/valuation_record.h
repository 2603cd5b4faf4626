// What the valuation windows of outputs and inputs and their printed forms
// share: the working record of an economically valued item and the
// recalculation of its value.
#pragma once

#include "model/records/econ_item_record.h"
#include "windows/economic/valuation_reference.h"

struct InputItem;

// The working copy: the record first, so that the calculator reaches it
// through the item's workCopy.
struct ValuationWork {
  EconItemRecord record{};
  ValuationReference reference;
  bool notTraded = false;
  int itemCurrency = 0;
};

// The causes of a recalculation of the economic value.
enum OutputRecalc : int {
  recalcShow = 0,
  recalcFactorTyped = 1,
  recalcValueTyped = 2,
  recalcAdditivePrice = 3,
  recalcSubtractivePrice = 4,
  recalcTypedValue = 5,
  recalcFinancialValue = 6,
};

inline constexpr int modeAdditiveTyped = 0;
inline constexpr int modeAdditive = 1;
inline constexpr int modeSubtractiveTraded = 2;
inline constexpr int modeSubtractive = 3;
inline constexpr int modeFactor = 4;
// The texts of the price modes 0..3.
inline constexpr int valuationModeTexts[] = {826, 812, 810, 811};

// Shares, percents and the traded part are in percent of the whole.
inline constexpr double fullShare = 100.0;
// The valuation's values and percents show two decimals.
inline constexpr int valuationDecimals = 2;

// The linked item's record (or the defaults) with the reference data: of
// the sales item (outputs; the percent of its first priced entry comes
// with it) or of the investment or production-cost item (inputs).
ValuationWork load_valuation_work(const InputItem& economicItem, bool isInput, int slot);
// The economic value, traded share, factor and hand mark after a cause. An
// input valued from its financial value adds no percent to it.
void recalc_valuation(EconItemRecord& r, int cause, bool isInput, int slot);
// 100 x (1 - a/100)(1 - b/100)(1 - c/100) of the three reductions.
double remaining_percent(const EconItemRecord& r);
