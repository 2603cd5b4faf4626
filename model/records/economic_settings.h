// The economic-analysis settings of a project (414 bytes).
#pragma once

#include <cstdint>

#pragma pack(push, 2)

struct CurrencyFactor {
  double factor;  // conversion factor, 1.0
  double rate;    // rate B of the currency with the same index
};
static_assert(sizeof(CurrencyFactor) == 16);

struct EconomicSettings {
  std::int16_t valuationMode;
  std::uint8_t reportCurrency;
  std::uint8_t reportUnit;
  double economicRate;  // the slot's discountRate when made
  CurrencyFactor currencyFactors[20];
  std::uint8_t employmentCurrency;
  std::uint8_t reserved333;
  double employmentAmounts[10];
};
static_assert(sizeof(EconomicSettings) == 414);

#pragma pack(pop)

void init_econ_settings(EconomicSettings& record, int slot);
