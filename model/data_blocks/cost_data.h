// Production-cost item data (item kind 10): header, the cost line of a
// product (or of the costs common to all products, product -1) and one entry
// per planning period 0..P.
#pragma once

#include <vector>

#include "model/data_blocks/item_data.h"

#pragma pack(push, 2)

struct CostEntry {
  double extraQuantity;
  double unitPrice;  // 0 = not set
  double extraAmount;
  double variablePercent;
  double fixedPercent;
};
static_assert(sizeof(CostEntry) == 40);

struct CostDataImage {
  ItemDataHeader header;
  std::int8_t productNumber;  // 1..n, or -1 (255 as a byte) for common costs
  std::uint8_t reserved23;
  double quantity;
  double unitPrice;
  double amount;
  double variablePercent;
  double fixedPercent;
  double fixedAmount;
  std::int16_t form;      // 0 share form, 1 unit form
  std::uint32_t entries;  // file offset of the entries
  float stockCoverage;    // days
  float paymentCoverage;  // days
};
static_assert(sizeof(CostDataImage) == 86);

#pragma pack(pop)

class CostData : public ItemDataOf<CostData, CostDataImage, ItemDataType::Cost> {
 public:
  std::vector<CostEntry> entries;  // P + 1
};

// product: 1..n, or -1 for costs common to all products.
void init_cost_data(CostData& block, int product, int slot);
// construction: non-zero for the entries 0..C (fixed % 100 there).
void init_cost_period(CostEntry& entry, int product, int construction);
