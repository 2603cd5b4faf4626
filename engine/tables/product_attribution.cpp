/*
 * Adds the production costs, depreciation, loan charges and yearly tax item that belong to a
 * single product into a production-phase row, and sums the other costs of one accounting year by
 * group. The row functions for costs, investments and loans walk the leaves of an item tree, keep
 * those whose cost centre has exactly one product flag set, and map each production period to a
 * cell. The tax item is tested as a whole instead, without a walk. The row functions add to what
 * the row already holds, so several can be applied to the same row in turn.
 */
#include "engine/tables/product_attribution.h"

#include <functional>

#include "engine/items/calc_array.h"
#include "engine/items/cost_item.h"
#include "engine/items/investment_item.h"
#include "engine/items/loan_array.h"
#include "engine/items/loan_item.h"
#include "engine/tables/summary_table.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

// An item without children counts as its own leaf. Siblings of the starting item are not visited,
// so the caller chooses the subtree by the item it passes.
void for_each_leaf(const InputItem* item, const std::function<void(const InputItem*)>& visit) {
  if (item == nullptr) return;
  if (item->firstChild == nullptr) {
    visit(item);
    return;
  }
  for (const InputItem* child = item->firstChild; child; child = child->nextSibling) for_each_leaf(child, visit);
}

const std::vector<std::int16_t>& span_map(int yearly, int slot) {
  return yearly != 0 ? slots[slot].periodYear : slots[slot].periodColumn;
}

// The -1 for an index outside the map lets callers skip short maps with a plain sign test.
int map_at(const std::vector<std::int16_t>& map, int i) {
  return i >= 0 && i < static_cast<int>(map.size()) ? map[static_cast<std::size_t>(i)] : -1;
}

// Adds quantities of the item's array, period by period, into the row.
void add_periods(std::vector<double>& row, const InputItem* item, const CalcDims& dims,
                 std::initializer_list<int> quantities, int yearly, int slot) {
  const ProjectData& data = slots[slot].data;
  const auto& map = span_map(yearly, slot);
  const int m = data.constructionPeriods();
  // Cells count from the first production period's map entry. With m = 2 and map entries 2026,
  // 2026, 2027 for periods 3 to 5, the cells are 0, 0 and 1, so both periods of 2026 add up in one
  // cell.
  const int base = map_at(map, m + 1);
  const int width = static_cast<int>(row.size());
  for (int i = m + 1; i <= data.periodCount(); ++i) {
    const int at = map_at(map, i);
    const int cell = at - base;
    if (at < 0 || base < 0 || cell < 0 || cell >= width) continue;
    for (int q : quantities) row[static_cast<std::size_t>(cell)] += calc_cell(item, dims, i, q, columnTotal);
  }
}

void sum_roots(std::vector<double>& row, std::initializer_list<int> roots, const CalcDims& dims,
               std::initializer_list<int> quantities, int product, int yearly, int slot) {
  for (int type : roots) {
    for_each_leaf(slots[slot].data.itemRoot(type), [&](const InputItem* item) {
      if (attributed_to_product(item, product, slot)) add_periods(row, item, dims, quantities, yearly, slot);
    });
  }
}

// The child of row 484 of table 89 that a common cost item counts in:
// 392, 393 or 394 by the class's group, except that management fees (54),
// although of group G2 in the product tables, count in row 485 with the
// classes of no group.
constexpr int restOfCommonCosts = 3;

// The result is used directly as an index into the array of four sums, so it has to stay within 0
// to 3.
int common_cost_row_group(int code) {
  const int group = cost_class_group(code);
  if (group == costGroupNone || code == costClassManagementFees) return restOfCommonCosts;
  return group;
}

}  // namespace

// A result of -1 means no usable cost centre, while 0 means a cost centre without any product
// flag. Flags past the 20th are not counted even when there are more products.
int cost_centre_product_count(const InputItem* item, int slot) {
  if (item == nullptr || item->data == nullptr || item->data->costCentreItem == nullptr) return -1;
  const auto* centre = dynamic_cast<const CostCentreData*>(item->data->costCentreItem->data.get());
  if (centre == nullptr) return -1;
  const int n = std::min(slots[slot].data.productCount(), 20);
  int set = 0;
  for (int k = 0; k < n; ++k) set += centre->image.productFlags[k] != 0 ? 1 : 0;
  return set;
}

bool attributed_to_product(const InputItem* item, int product, int slot) {
  // A count of 1 also proves that the item, its data and its cost centre exist, which is why the
  // cast below has no null test. With flags 0, 1, 0 product 2 is accepted; with 1, 1, 0 no product
  // is.
  if (product < 1 || product > 20 || cost_centre_product_count(item, slot) != 1) return false;
  const auto* centre = dynamic_cast<const CostCentreData*>(item->data->costCentreItem->data.get());
  return product <= slots[slot].data.productCount() && centre->image.productFlags[product - 1] != 0;
}

void sum_product_cost_items(std::vector<double>& row, int product, int yearly, int slot) {
  const InputItem* root = slots[slot].data.itemRoot(rootProductionCosts);
  const CalcDims dims = cost_dims(slot);
  // The walk starts at the root's first child, so it covers that child's subtree and not the
  // child's siblings.
  for_each_leaf(root ? root->firstChild : nullptr, [&](const InputItem* item) {
    if (attributed_to_product(item, product, slot)) add_periods(row, item, dims, {costTotal}, yearly, slot);
  });
}

void sum_product_depreciation(std::vector<double>& row, int product, int yearly, int slot) {
  sum_roots(row, {rootInvestment}, investment_dims(slot), {1}, product, yearly, slot);
}

void sum_product_loan_amounts(std::vector<double>& row, int product, int yearly, int slot) {
  sum_roots(row, {rootLoansA, rootLoansB}, loan_dims(slot), {loanDepreciation}, product, yearly, slot);
}

void sum_product_loan_charges(std::vector<double>& row, int product, int yearly, int slot) {
  sum_roots(row, {rootLoansA, rootLoansB}, loan_dims(slot),
            {loanInterestCharged, loanAgencyFee, loanCommitmentCommission, loanOtherFee, loanGuaranteeFee}, product,
            yearly, slot);
}

void sum_product_tax_item(std::vector<double>& row, int product, int yearly, int slot) {
  const ProjectSlot& s = slots[slot];
  const InputItem* item = s.data.itemRoot(rootOtherDepreciation);
  if (!attributed_to_product(item, product, slot)) return;
  const auto* block = dynamic_cast<const YearPairData*>(item->data.get());
  if (block == nullptr) return;
  const int y0 = first_production_year(slot);
  const int width = static_cast<int>(row.size());
  // k counts years from the first production year. Both series share one currency and therefore
  // the same factor of that year; a year beyond either series adds 0.
  auto amount = [&](int k) {
    const double f = inflated_currency_factor(block->image.header.currency, static_cast<std::int16_t>(y0 + k), slot);
    return f * cell_at(block->firstRow, k) + f * cell_at(block->secondRow, k);
  };
  if (yearly != 0) {
    for (int j = 0; j < production_span_width(1, slot) && j < width; ++j) row[static_cast<std::size_t>(j)] += amount(j);
    return;
  }
  const int m = s.data.constructionPeriods();
  const int closing = s.data.horizon().horizonStart.month;
  for (int i = m + 1; i <= s.data.periodCount(); ++i) {
    const int cell = i - m - 1;
    if (i >= static_cast<int>(s.data.periods.size()) || cell >= width) break;
    // The yearly amount goes only into periods ending in the closing month. With month 12 and
    // half-year periods ending in months 6 and 12, the second one takes the whole amount and the
    // year is not counted twice.
    if (s.data.periods[static_cast<std::size_t>(i)].end.month != closing) continue;
    row[static_cast<std::size_t>(cell)] += amount(map_at(s.periodYear, i) - y0);
  }
}

std::array<double, 4> sum_common_cost_items(const InputItem* item, int count, int slot) {
  const ProjectSlot& s = slots[slot];
  std::array<double, 4> sums{};
  const bool centres = s.data.image.costCentresEnabled != 0;
  const int year = first_production_year(slot) + s.data.horizon().referenceYearIndex;
  const CalcDims dims = cost_dims(slot);
  for_each_leaf(item, [&](const InputItem* leaf) {
    // An item without a cost centre yields -1, so it stays among the common costs for any count
    // from 0 up.
    if (centres && cost_centre_product_count(leaf, slot) == count) return;
    if (leaf->calcArray.empty()) return;
    const int g = common_cost_row_group(leaf->classCode);
    // The loop runs over the whole horizon and not just the production periods, so a construction
    // period that lies in the reference year contributes too.
    for (int i = 0; i <= s.data.periodCount() + 1; ++i) {
      if (map_at(s.periodYear, i) == year)
        sums[static_cast<std::size_t>(g)] += calc_cell(leaf, dims, i, costTotal, columnTotal);
    }
  });
  return sums;
}
