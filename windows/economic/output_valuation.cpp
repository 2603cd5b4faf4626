/*
 * Sets up the working record of an economic output item and recalculates its value.
 * load_output_work fills the record from the linked sales item; recalc_output_value then changes
 * it in place. Value and factor are tied by economicValue = conversionFactor * financialValue, and
 * the cause decides which of them follows the other.
 */
#include "windows/economic/output_valuation.h"

#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"

OutputWork load_output_work(const InputItem& economicItem, int slot) {
  OutputWork w;
  const InputItem* sales = economicItem.linkedItem;
  if (!sales) return w;
  const ItemDataHeader* header = sales->data ? sales->data->header() : nullptr;
  w.notTraded = !header || header->currencyColumn == 0;
  w.itemCurrency = header ? header->currency : 0;
  if (sales->economicData) {
    w.record = *sales->economicData;
  } else {
    init_econ_item_record(w.record, w.itemCurrency, w.notTraded ? modeFactor : modeSubtractiveTraded);
  }
  w.reference = output_reference(*sales, slot);
  // Replaces the percent of a stored record, so it follows the sales item's entry on each load.
  w.record.splitPercent = w.reference.itemPercent;
  return w;
}

double currency_rate_ratio(int currency, int slot) {
  const auto& currencies = slots[slot].data.currencies;
  if (currency < 0 || currency >= static_cast<int>(currencies.size())) return 1.0;
  const CurrencyRecordImage& c = currencies[static_cast<std::size_t>(currency)].image;
  // rateA 4 and rateB 2 give 0.5; a zero rateA gives 0 instead of a division by zero.
  return c.rateA != 0.0 ? c.rateB / c.rateA : 0.0;
}

void recalc_output_value(EconItemRecord& r, int cause, int slot) {
  constexpr double fullShare = 100.0;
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
      // A splitPercent of 20 on a financial value of 50 gives 60, and the factor below becomes
      // 1.2.
      r.economicValue = (1.0 + r.splitPercent / fullShare) * r.financialValue;
      r.foreignShare = 0.0;
      r.recompute = 1;
      break;
    default: break;
  }
  // A typed factor (cause 1) is kept; from cause 2 on the factor is derived from the value.
  if (cause >= recalcValueTyped && r.financialValue != 0.0) r.conversionFactor = r.economicValue / r.financialValue;
  if (r.financialValue == 0.0) r.conversionFactor = 0.0;
}
