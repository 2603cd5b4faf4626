// The economic-valuation record of an investment, production-cost or sales
// item (its economicData), 218 bytes. The engine reads it by the offsets
// noted at the fields.
#pragma once

#include <cstdint>

struct InputItem;

#pragma pack(push, 2)

struct EconItemRecord {
  double economicValue;           // 0: economic unit value
  double financialValue;          // 8: financial unit value, converted
  double conversionFactor;        // 16: value at 0 / value at 8; kept while the value at 8 is 0
  double foreignShare;            // 24: %
  double unitValueMode3A;         // 32
  double unitValueMode3B;         // 40
  double unitValueModes23;        // 48
  double unitValueModes01;        // 56
  double unitValueMode4;          // 64
  double splitPercent;            // 72: % split off
  double valuesE[3];              // 80, 88, 96
  double percentage;              // 104: 100.0
  double calculatorRows[12];      // 112: four rows of three values
  std::int16_t followsFinancial;  // 208: value at 0 follows value at 8 in mode 4
  std::int16_t recompute;         // 210: recompute the value at 0
  std::int16_t flag212;           // 212
  std::uint8_t unitCurrency;      // 214: currency of the unit values
  std::uint8_t reserved215;
  std::int16_t valuationMode;  // 216: 0..4
};
static_assert(sizeof(EconItemRecord) == 218);

#pragma pack(pop)

// Makes or refreshes the item's economic record after its data changed.
void update_econ_item_record(InputItem* item, int slot);
// The record of a new item: the defaults, currency and mode as given.
void init_econ_item_record(EconItemRecord& record, int currency, int mode);
// The factor after the economic value changed: the economic value over the
// financial one. An item without a financial unit value (amounts only) is
// valued by its factor alone: the factor stays as typed or stored, and its
// economic unit value is 0.
void settle_conversion_factor(EconItemRecord& record);
