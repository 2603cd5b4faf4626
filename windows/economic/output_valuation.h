// What the output valuation window and its printed form share: the working
// record of an economic output item and the recalculation of its value.
#pragma once

#include "model/records/econ_item_record.h"
#include "windows/economic/output_reference.h"

struct InputItem;

// The working copy: the record first, so that the calculator reaches it
// through the item's workCopy.
struct OutputWork {
  EconItemRecord record{};
  OutputReference reference;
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

// The sales item's record (or the defaults) with the reference data.
OutputWork load_output_work(const InputItem& economicItem, int slot);
// Units of the first currency per unit of the currency.
double currency_rate_ratio(int currency, int slot);
// The economic value, traded share, factor and hand mark after a cause.
void recalc_output_value(EconItemRecord& r, int cause, int slot);
