// Investment item data (item kind 9): header, depreciation and one entry per
// planning period 0..P.
#pragma once

#include <vector>

#include "model/data_blocks/item_data.h"

#pragma pack(push, 2)

struct InvestmentEntry {
  double quantity;
  double unitPrice;
  double amount;
  double residualValue;  // -1.0 = not set
  std::uint8_t residualCurrency;
  std::uint8_t reserved33;
  std::int16_t residualForeign;  // 1 = residual value to the foreign column
  std::int16_t disposalPeriod;   // P + 1 = none within the horizon
  std::int16_t retireWhenDepreciated;
};
static_assert(sizeof(InvestmentEntry) == 40);

struct InvestmentDataImage {
  ItemDataHeader header;
  DepreciationParams depreciation;
  std::uint32_t entries;  // file offset of the entries
};
static_assert(sizeof(InvestmentDataImage) == 56);

#pragma pack(pop)

class InvestmentData : public ItemDataOf<InvestmentData, InvestmentDataImage, ItemDataType::Investment> {
 public:
  std::vector<InvestmentEntry> entries;  // P + 1
};

void init_investment_data(InvestmentData& block, int slot);
void init_investment_period(InvestmentEntry& entry, int periodCount);
