/*
 * Builds the working copy of a valuation from the linked item's record and its reference data, and
 * recalculates its economic value after a change. The field recompute ends as 0 after a typed
 * factor or value, and as 1 when the value was derived from a price, from unitValueMode4 or from
 * the financial value.
 */
#include "windows/economic/valuation_record.h"

#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/tree/input_item.h"

ValuationWork load_valuation_work(const InputItem& economicItem, bool isInput, int slot) {
  ValuationWork w;
  const InputItem* linked = economicItem.linkedItem;
  if (!linked) return w;
  const ItemDataHeader* header = linked->data ? linked->data->header() : nullptr;
  w.notTraded = !header || header->currencyColumn == 0;
  w.itemCurrency = header ? header->currency : 0;
  if (linked->economicData) {
    w.record = *linked->economicData;
  } else {
    const int tradedMode = isInput ? modeAdditiveTyped : modeSubtractiveTraded;
    init_econ_item_record(w.record, w.itemCurrency, w.notTraded ? modeFactor : tradedMode);
  }
  if (isInput) {
    w.reference = input_reference(*linked, slot);
  } else {
    w.reference = output_reference(*linked, slot);
    // An output's percent is taken from the sales entries at each load and replaces the one in the
    // stored record.
    w.record.splitPercent = w.reference.itemPercent;
  }
  return w;
}

void recalc_valuation(EconItemRecord& r, int cause, bool isInput, int slot) {
  switch (cause) {
    case recalcFactorTyped:
      r.economicValue = r.conversionFactor * r.financialValue;
      r.recompute = 0;
      break;
    case recalcValueTyped: r.recompute = 0; break;
    case recalcAdditivePrice:
    case recalcSubtractivePrice:
      r.economicValue = currency_rate_ratio(r.unitCurrency, slot) *
                        (cause == recalcAdditivePrice ? r.unitValueModes01 : r.unitValueModes23);
      r.foreignShare = fullShare;
      r.recompute = 1;
      r.flag212 = 1;
      break;
    case recalcTypedValue:
      r.economicValue = r.unitValueMode4;
      r.foreignShare = 0.0;
      r.recompute = 1;
      break;
    case recalcFinancialValue:
      // For a financial value of 200 and a splitPercent of 10, an output gives 220 and an input
      // 200.
      r.economicValue = (isInput ? 1.0 : 1.0 + r.splitPercent / fullShare) * r.financialValue;
      r.foreignShare = 0.0;
      r.recompute = 1;
      break;
    default: break;
  }
  // A typed factor stands as typed; every other cause gives the factor of
  // its value, or, for an item with amounts only, keeps it.
  if (cause >= recalcValueTyped) settle_conversion_factor(r);
}

// Without reductions the three factors multiply to 1000000, which 0.0001 brings back to 100;
// reductions of 10, 20 and 0 give 90 x 80 x 100 x 0.0001 = 72.
double remaining_percent(const EconItemRecord& r) {
  constexpr double perMillion = 0.0001;
  return perMillion * (100.0 - r.valuesE[0]) * (100.0 - r.valuesE[1]) * (100.0 - r.valuesE[2]);
}
