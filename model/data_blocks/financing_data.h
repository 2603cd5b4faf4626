// Equity and subsidy data (item kinds 13 key 1 and 14): one entry per
// planning period 0..P.
#pragma once

#include <vector>

#include "model/data_blocks/item_data.h"

#pragma pack(push, 2)

struct FinancingEntry {
  double paidIn;
  double paidBack;
  double fixedReturn;
  double returnRate;  // % on the balance
};
static_assert(sizeof(FinancingEntry) == 32);

struct FinancingDataImage {
  ItemDataHeader header;
  float returnRate;       // % applied to the return
  std::uint32_t entries;  // file offset of the entries
};
static_assert(sizeof(FinancingDataImage) == 30);

#pragma pack(pop)

class FinancingData : public ItemDataOf<FinancingData, FinancingDataImage, ItemDataType::Financing> {
 public:
  std::vector<FinancingEntry> entries;  // P + 1
};

void init_financing_data(FinancingData& block, int slot);
void init_financing_period(FinancingEntry& entry);

// The running balance of an equity item: paid in minus paid back, period by
// period from period 0, never below zero. Sums of decimal amounts leave
// rounding dust (1 000.30 in, 600.10 and 400.20 back leave -5.7e-14), so
// only a shortfall beyond a billionth of the largest amount counts.
bool equity_balance_ok(const std::vector<FinancingEntry>& entries);
