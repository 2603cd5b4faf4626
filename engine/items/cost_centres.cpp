/*
 * Builds the per-period amounts of a cost-centre tree in two recursive passes. The first hands out
 * zeroed arrays and share sets, which cost items then fill with direct bookings. The second works
 * from the leaves upwards, so a parent adds child sums that are already complete. It must come
 * after the bookings, since it copies the direct amounts as they stand.
 */
#include "engine/items/cost_centres.h"

#include "model/data_blocks/cost_centre_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"

namespace {

// The type test is what makes the cast valid; callers take null to mean the item has no share
// sets.
CostCentreData* cost_centre_data_of(InputItem* item) {
  if (item == nullptr || item->data == nullptr || item->data->type() != ItemDataType::CostCentre) return nullptr;
  return static_cast<CostCentreData*>(item->data.get());
}

void add_into(std::vector<double>& dst, const std::vector<double>& src) {
  const std::size_t n = dst.size() < src.size() ? dst.size() : src.size();
  for (std::size_t i = 0; i < n; ++i) dst[i] += src[i];
}

}  // namespace

void prepare_cost_centre_arrays(InputItem* item, int slot) {
  if (item == nullptr) return;
  const ProjectData& data = slots[slot].data;
  const int periods = data.productionPeriods();
  const int products = data.productCount();
  // Swapping with an empty vector drops the old storage as well as its contents.
  std::vector<double>().swap(item->calcArray);
  item->calcArray.assign(static_cast<std::size_t>(periods) * costCentreQuantityCount * 3, 0.0);
  if (products > 1) {
    if (CostCentreData* block = cost_centre_data_of(item); block != nullptr) {
      block->shareSets.assign(costCentreShareSetCount, std::vector<double>());
      for (int set = 0; set < costCentreShareSetCount - 1; ++set) {
        block->shareSets[static_cast<std::size_t>(set)].assign(static_cast<std::size_t>(periods) * products, 0.0);
      }
      block->shareSets[costCentreShareSetCount - 1].assign(static_cast<std::size_t>(products), 0.0);
    }
  }
  for (InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) {
    prepare_cost_centre_arrays(child, slot);
  }
}

std::vector<double>* roll_up_cost_centres(InputItem* item, int shareFlag, int slot) {
  if (item == nullptr) return nullptr;
  const int periods = slots[slot].data.productionPeriods();
  std::vector<double>& cells = item->calcArray;
  // An item that missed the preparation (added to the tree during the run)
  // gets its zeroed array here rather than being read past its end.
  if (cells.size() < static_cast<std::size_t>(periods) * costCentreQuantityCount * 3) {
    cells.resize(static_cast<std::size_t>(periods) * costCentreQuantityCount * 3, 0.0);
  }
  for (int t = 0; t < periods; ++t) {
    for (int c = 0; c < 3; ++c) {
      // Overwriting restarts the sums from the direct amounts, so repeating the pass does not
      // count children twice.
      for (int q = 0; q < 3; ++q) cells[cost_centre_index(t, q + 3, c)] = cells[cost_centre_index(t, q, c)];
    }
  }
  CostCentreData* block = cost_centre_data_of(item);
  for (InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) {
    const std::vector<double>* childCells = roll_up_cost_centres(child, shareFlag, slot);
    if (childCells != nullptr) {
      for (int t = 0; t < periods; ++t) {
        for (int c = 0; c < 3; ++c) {
          for (int q = 3; q < costCentreQuantityCount; ++q) {
            // With 10 booked here, 5 on a child and 2 on a grandchild, the child returns 7 and
            // this cell becomes 17.
            cells[cost_centre_index(t, q, c)] += (*childCells)[cost_centre_index(t, q, c)];
          }
        }
      }
    }
    // Only a child's own share sets are added: a child without them adds
    // nothing, even when a cost centre below it has some.
    const CostCentreData* childBlock = cost_centre_data_of(child);
    // Unlike the amounts, the sets are summed in place: a second pass with the flag set would add
    // the children again unless the sets were prepared anew. The last set, one share per product,
    // is left out.
    if (shareFlag != 0 && block != nullptr && !block->shareSets.empty() && childBlock != nullptr &&
        !childBlock->shareSets.empty()) {
      for (int set = 0; set < costCentreShareSetCount - 1; ++set) {
        add_into(block->shareSets[static_cast<std::size_t>(set)], childBlock->shareSets[static_cast<std::size_t>(set)]);
      }
    }
  }
  return &cells;
}
