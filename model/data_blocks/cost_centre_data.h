// Cost-centre data (item kind 5 with a non-zero first key byte): the products
// the cost centre serves and, during a calculation run, its share sets.
#pragma once

#include <vector>

#include "model/data_blocks/item_data.h"

#pragma pack(push, 2)

struct CostCentreDataImage {
  std::int16_t productFlags[20];
  std::uint32_t shareSets;  // always 0 in a file
};
static_assert(sizeof(CostCentreDataImage) == 44);

#pragma pack(pop)

class CostCentreData : public ItemDataOf<CostCentreData, CostCentreDataImage, ItemDataType::CostCentre> {
 public:
  // The flags come from set_product_flags; there are no share sets yet.
  CostCentreData() { image.shareSets = 0; }

  // Share sets of one calculation run (one per allocation key, P x n reals
  // each); empty outside a run.
  std::vector<std::vector<double>> shareSets;
};

// 1 for every product index below productCount, else 0.
void set_product_flags(std::int16_t flags[20], int slot);
