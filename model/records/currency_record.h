// A currency of a project: name, code, exchange rates and inflation.
#pragma once

#include <cstdint>
#include <vector>

#pragma pack(push, 2)

struct CurrencyRecordImage {
  char name[31];                   // at most 30 characters
  char code[7];                    // at most 6 characters
  double rateA;                    // units of this currency in the rate statement
  double rateB;                    // their value in the first currency; factor = rateB / rateA
  std::int16_t constantInflation;  // 1 one rate for all years, 0 one per accounting year
  std::uint32_t inflationRates;    // file offset of the rates
  std::int16_t useCount;
};
static_assert(sizeof(CurrencyRecordImage) == 62);

#pragma pack(pop)

inline constexpr int maxCurrencies = 20;

struct CurrencyRecord {
  CurrencyRecordImage image;
  // Rates in %: one when constantInflation is non-zero, else yearCount.
  std::vector<double> inflationRates;
};

struct ProjectData;

// defaultFlag 1 takes name and code from the settings record, 0 leaves them empty.
void init_currency_record(CurrencyRecord& record, int defaultFlag);
// The 20 currencies of a new project: record 0 with the defaults, count 1.
void make_currency_table(ProjectData& data);
