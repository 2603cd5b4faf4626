/*
 * Keeps the percentages by which amounts are divided among products, in the project's key table
 * and in the share sets of the cost centres. prepare_allocation_keys clears the key table, and
 * compute_allocation_keys later turns the accumulated amounts into percentages and derives the
 * revenue shares, either in the table or throughout the cost centre tree. The cell functions give
 * direct access to one share or one product's run of periods, and item_allocation_shares picks the
 * right source for an item. Clearing must come before accumulating, and shares read before the
 * computation are still raw amounts.
 */
#include "engine/items/allocation_keys.h"

#include <algorithm>
#include <cstdint>

#include "model/data_blocks/cost_centre_data.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

constexpr int computedKeyCount = 5;  // keys 0 to 4
constexpr int shareSetCount = 6;     // sets 0 to 4 per period, set 5 per product
constexpr std::int32_t totalRevenueRow = 345;

// The count is held between 0 and maxProducts, so the loops below can use it as an array bound.
int product_count(const ProjectData& data) {
  const int n = data.productCount();
  return n < 0 ? 0 : (n > maxProducts ? maxProducts : n);
}

// Four products get 25 each; with no product the whole 100 is returned, which avoids a division by
// zero.
double equal_share(int products) { return products > 0 ? 100.0 / products : 100.0; }

CostCentreData* cost_centre_data(InputItem* item) {
  // The type test guards the cast below: an item without data or with data of another type gives
  // null, and callers skip it.
  if (item == nullptr || !item->data || item->data->type() != ItemDataType::CostCentre) return nullptr;
  return static_cast<CostCentreData*>(item->data.get());
}

// Row 345 (total revenue) of product tables 101 .. 100 + productCount in
// the total currency column, productionPeriods cells each; a table or row
// that cannot be read gives zeros.
std::vector<std::vector<double>> fetch_revenue_rows(int products, int periods) {
  std::vector<std::vector<double>> rows(static_cast<std::size_t>(products),
                                        std::vector<double>(static_cast<std::size_t>(periods), 0.0));
  for (int p = 1; p <= products; ++p) {
    const std::int32_t keys[1] = {totalRevenueRow};
    const std::int16_t subKeys[1] = {3};
    RowNode node{};
    std::vector<double> cells;
    std::int16_t width = 0;
    if (fetch_table_row(100 + p, keys, subKeys, 0, &node, &cells, &width) != 1) continue;
    std::vector<double>& row = rows[static_cast<std::size_t>(p - 1)];
    // Cells beyond the wanted periods are dropped, and a shorter row leaves its remaining periods
    // at zero.
    for (int t = 0; t < periods && t < static_cast<int>(cells.size()); ++t) {
      row[static_cast<std::size_t>(t)] = cells[static_cast<std::size_t>(t)];
    }
  }
  return rows;
}

// Keys 0 to 3: the accumulated amounts of each period as percentages.
void normalise_computed_key(AllocationKey& key, int products, int periods) {
  // A key that is too small for the products and periods is left untouched, since the loops below
  // index it without further checks.
  if (key.shares.size() < static_cast<std::size_t>(products) * static_cast<std::size_t>(periods)) return;
  for (int t = 0; t < periods; ++t) {
    double sum = 0.0;
    for (int p = 0; p < products; ++p) sum += key.shares[static_cast<std::size_t>(p * periods + t)];
    for (int p = 0; p < products; ++p) {
      double& share = key.shares[static_cast<std::size_t>(p * periods + t)];
      // Amounts of 30 and 90 in a period sum to 120 and become 25 and 75. A period without amounts
      // is split equally, so its shares still add up to 100.
      share = sum != 0.0 ? 100.0 / sum * share : equal_share(products);
    }
  }
}

// Key 4: each product's share of the total revenue of a period.
void derive_revenue_key(AllocationKey& key, const std::vector<std::vector<double>>& rows, int products, int periods) {
  // Unlike keys 0 to 3 this key is rebuilt from the revenue alone, so its earlier size and
  // contents do not matter.
  key.shares.assign(static_cast<std::size_t>(products) * static_cast<std::size_t>(periods), 0.0);
  for (int t = 0; t < periods; ++t) {
    double total = 0.0;
    for (int p = 0; p < products; ++p) total += rows[static_cast<std::size_t>(p)][static_cast<std::size_t>(t)];
    for (int p = 0; p < products; ++p) {
      const double revenue = rows[static_cast<std::size_t>(p)][static_cast<std::size_t>(t)];
      key.shares[static_cast<std::size_t>(p * periods + t)] =
          total != 0.0 ? revenue / total * 100.0 : equal_share(products);
    }
  }
}

// The share sets of one cost centre.
void normalise_cost_centre(CostCentreData& cc, const std::vector<std::vector<double>>& rows, int periods,
                           int products) {
  // The sizes of sets 0 to 5 are checked before the first write, so a cost centre with incomplete
  // sets stays wholly as it was.
  if (cc.shareSets.size() < shareSetCount) return;
  const std::size_t perSet = static_cast<std::size_t>(products) * static_cast<std::size_t>(periods);
  for (int s = 0; s < computedKeyCount; ++s) {
    if (cc.shareSets[static_cast<std::size_t>(s)].size() < perSet) return;
  }
  std::vector<double>& set5 = cc.shareSets[equalSplitKey];
  if (set5.size() < static_cast<std::size_t>(products)) return;

  int served = 0;
  for (int p = 0; p < products; ++p) served += cc.image.productFlags[p] != 0 ? 1 : 0;
  const auto flagged = [&](int p) { return cc.image.productFlags[p] != 0; };
  if (served > 0) {
    for (int p = 0; p < products; ++p) {
      // Two flagged products out of five get 50 each. The cells of products that are not flagged
      // are not written here.
      if (flagged(p)) set5[static_cast<std::size_t>(p)] = 100.0 / served;
    }
  }

  for (int s = 0; s < 4; ++s) {
    std::vector<double>& set = cc.shareSets[static_cast<std::size_t>(s)];
    for (int t = 0; t < periods; ++t) {
      double sum = 0.0;
      for (int p = 0; p < products; ++p) sum += set[static_cast<std::size_t>(p * periods + t)];
      for (int p = 0; p < products; ++p) {
        double& cell = set[static_cast<std::size_t>(p * periods + t)];
        if (sum != 0.0) {
          cell = cell / (sum / 100.0);
        } else if (served > 0 && flagged(p)) {
          cell = 100.0 / served;
        }
      }
    }
  }

  std::vector<double>& set4 = cc.shareSets[4];
  for (int p = 0; p < products; ++p) {
    // Products the cost centre does not serve are cleared first, because the loop below skips them
    // and would leave shares from an earlier run.
    if (flagged(p)) continue;
    for (int t = 0; t < periods; ++t) set4[static_cast<std::size_t>(p * periods + t)] = 0.0;
  }
  for (int t = 0; t < periods; ++t) {
    double sum = 0.0;
    for (int p = 0; p < products; ++p) {
      // The total covers the flagged products alone, so their shares add up to 100. Revenues of
      // 200, 300 and 500 with the second not flagged give 28.57, 0 and 71.43.
      if (flagged(p)) sum += rows[static_cast<std::size_t>(p)][static_cast<std::size_t>(t)];
    }
    for (int p = 0; p < products; ++p) {
      if (!flagged(p)) continue;
      double& cell = set4[static_cast<std::size_t>(p * periods + t)];
      if (sum != 0.0) {
        cell = rows[static_cast<std::size_t>(p)][static_cast<std::size_t>(t)] * 100.0 / sum;
      } else if (served > 0) {
        cell = 100.0 / served;
      }
    }
  }
}

}  // namespace

void prepare_allocation_keys(int slot) {
  ProjectData& data = slots[slot].data;
  if (data.allocationKeys.empty()) {
    // Six keys are the five computed ones plus the equal split.
    data.image.allocationKeyCount = 6;
    make_allocation_keys(data, slot);
  }
  const int products = product_count(data);
  const int periods = data.productionPeriods();
  for (int k = 0; k < computedKeyCount && k < static_cast<int>(data.allocationKeys.size()); ++k) {
    // Swapping in a fresh vector sets the size for the current products and periods, zeroes the
    // amounts and frees the old storage. Pointers obtained earlier from the cell functions are
    // invalid afterwards.
    std::vector<double>(static_cast<std::size_t>(periods) * static_cast<std::size_t>(products), 0.0)
        .swap(data.allocationKeys[static_cast<std::size_t>(k)].shares);
  }
  if (data.allocationKeys.size() > equalSplitKey) {
    // The equal split has one cell per product and no periods, and it is final at once;
    // compute_allocation_keys does not touch it.
    std::vector<double>(static_cast<std::size_t>(products), equal_share(products))
        .swap(data.allocationKeys[equalSplitKey].shares);
  }
}

void compute_allocation_keys(int slot) {
  ProjectData& data = slots[slot].data;
  const int products = product_count(data);
  const int periods = data.productionPeriods();
  const std::vector<std::vector<double>> rows = fetch_revenue_rows(products, periods);
  if (data.image.costCentresEnabled != 0) {
    // With cost centres enabled the percentages are made in the tree, and the keys of the project
    // table are left as accumulated.
    normalise_allocation_tree(data.itemRoot(rootCostCentreFirst), rows, periods, slot);
    return;
  }
  // The five keys must exist, because they are indexed directly below.
  if (data.allocationKeys.size() < computedKeyCount) return;
  for (int k = 0; k < 4; ++k) {
    normalise_computed_key(data.allocationKeys[static_cast<std::size_t>(k)], products, periods);
  }
  derive_revenue_key(data.allocationKeys[4], rows, products, periods);
}

void normalise_allocation_tree(InputItem* item, const std::vector<std::vector<double>>& revenueRows, int periodCount,
                               int slot) {
  const int products = product_count(slots[slot].data);
  // These checks let normalise_cost_centre index the revenue by product and period without
  // testing; if one row is too short, nothing in the tree is changed.
  if (revenueRows.size() < static_cast<std::size_t>(products)) return;
  for (const std::vector<double>& row : revenueRows) {
    if (row.size() < static_cast<std::size_t>(periodCount)) return;
  }
  // Siblings in a loop, children by recursion: the order of a walk that
  // recurses into the first child and then into the next sibling.
  for (InputItem* x = item; x != nullptr; x = x->nextSibling) {
    if (CostCentreData* cc = cost_centre_data(x)) normalise_cost_centre(*cc, revenueRows, periodCount, products);
    if (x->firstChild != nullptr) normalise_allocation_tree(x->firstChild, revenueRows, periodCount, slot);
  }
}

double* allocation_share_cell(int key, int product, int period, int slot) {
  ProjectData& data = slots[slot].data;
  // Products count from 1 while keys and periods count from 0, so product 0 has no cell.
  if (key < 0 || key >= static_cast<int>(data.allocationKeys.size()) || product < 1) return nullptr;
  std::vector<double>& shares = data.allocationKeys[static_cast<std::size_t>(key)].shares;
  long index = product - 1;
  if (key < computedKeyCount) {
    if (period < 0 || period >= data.productionPeriods()) return nullptr;
    // The periods of one product lie together: with 10 periods, product 3 and period 4 give 2 * 10
    // + 4 = 24. For the equal split the period is ignored and the index is product - 1.
    index = static_cast<long>(product - 1) * data.productionPeriods() + period;
  }
  return index < static_cast<long>(shares.size()) ? &shares[static_cast<std::size_t>(index)] : nullptr;
}

double* tree_share_cell(InputItem* item, int set, int product, int period, int slot) {
  CostCentreData* cc = cost_centre_data(item);
  if (cc == nullptr || set < 0 || set >= static_cast<int>(cc->shareSets.size()) || product < 1) return nullptr;
  const int periods = slots[slot].data.productionPeriods();
  std::vector<double>& shares = cc->shareSets[static_cast<std::size_t>(set)];
  long index = product - 1;
  if (set < computedKeyCount) {
    // Sets 0 to 4 need a valid period, while for set 5 any period leads to the same cell.
    if (period < 0 || period >= periods) return nullptr;
    index = static_cast<long>(product - 1) * periods + period;
  }
  return index < static_cast<long>(shares.size()) ? &shares[static_cast<std::size_t>(index)] : nullptr;
}

namespace {

// The period cells of product p in a set of productionPeriods x products shares.
PeriodShareCells period_cells(std::vector<double>& shares, int product, int periods) {
  PeriodShareCells cells;
  if (product < 1 || periods <= 0) return cells;
  const long first = static_cast<long>(product - 1) * periods;
  const long available = static_cast<long>(shares.size()) - first;
  if (available <= 0) return cells;
  cells.first = shares.data() + first;
  // The count is cut to what the vector holds: with 25 cells and 10 periods, product 3 starts at
  // 20 and gets 5 cells. A start beyond the end returns the empty result above.
  cells.count = static_cast<int>(std::min<long>(periods, available));
  return cells;
}

}  // namespace

PeriodShareCells allocation_share_cells(int key, int product, int slot) {
  ProjectData& data = slots[slot].data;
  // The equal split is refused here because it has no run of periods; it is read through
  // allocation_share_cell instead.
  if (key < 0 || key >= computedKeyCount || key >= static_cast<int>(data.allocationKeys.size())) return {};
  return period_cells(data.allocationKeys[static_cast<std::size_t>(key)].shares, product, data.productionPeriods());
}

PeriodShareCells tree_share_cells(InputItem* item, int set, int product, int slot) {
  CostCentreData* cc = cost_centre_data(item);
  if (cc == nullptr || set < 0 || set >= computedKeyCount || set >= static_cast<int>(cc->shareSets.size())) return {};
  return period_cells(cc->shareSets[static_cast<std::size_t>(set)], product, slots[slot].data.productionPeriods());
}

std::vector<double> item_allocation_shares(const InputItem& item, int product, int slot) {
  const ProjectData& data = slots[slot].data;
  const int periods = data.productionPeriods() > 0 ? data.productionPeriods() : 0;
  // The result starts at 100 per period, so the early returns below charge the full amount to the
  // product.
  std::vector<double> shares(static_cast<std::size_t>(periods), 100.0);
  const int products = product_count(data);
  // Nothing is divided when keys are switched off, for product 0, or with fewer than two products.
  if (data.image.allocationKeysEnabled == 0 || product == 0 || products < 2) return shares;
  const ItemDataHeader* header = item.data ? item.data->header() : nullptr;
  if (header == nullptr) return shares;
  const int key = header->allocationKeyNumber;

  // A key number above the equal split is not a share set of the cost centre and falls through to
  // the key table.
  if (data.image.costCentresEnabled != 0 && key <= equalSplitKey) {
    // From the item's cost centre; 100 when it has no data or no share sets.
    InputItem* centre = item.data->costCentreItem;
    CostCentreData* cc = cost_centre_data(centre);
    if (cc == nullptr || cc->shareSets.empty()) return shares;
    if (key < computedKeyCount) {
      const PeriodShareCells cells = tree_share_cells(centre, key, product, slot);
      for (int t = 0; t < periods; ++t) {
        const double* cell = cells.cell(t);
        // A cell missing from the cost centre counts as 100, whereas the key table below falls
        // back to the equal share.
        shares[static_cast<std::size_t>(t)] = cell != nullptr ? *cell : 100.0;
      }
      return shares;
    }
    // The equal split holds one cell per product, so the same share is repeated for each period.
    for (int t = 0; t < periods; ++t) {
      const double* cell = tree_share_cell(centre, key, product, t, slot);
      shares[static_cast<std::size_t>(t)] = cell != nullptr ? *cell : 100.0;
    }
    return shares;
  }

  // From the key table. A key or share the table does not hold (a damaged
  // project) splits equally.
  if (key >= 0 && key < computedKeyCount) {
    const PeriodShareCells cells = allocation_share_cells(key, product, slot);
    for (int t = 0; t < periods; ++t) {
      const double* cell = cells.cell(t);
      shares[static_cast<std::size_t>(t)] = cell != nullptr ? *cell : equal_share(products);
    }
    return shares;
  }
  // Here remain the equal split, repeated over the periods, and key numbers outside the table, for
  // which the cell is null: with four products such a key gives 25 in each period.
  for (int t = 0; t < periods; ++t) {
    const double* cell = allocation_share_cell(key, product, t, slot);
    shares[static_cast<std::size_t>(t)] = cell != nullptr ? *cell : equal_share(products);
  }
  return shares;
}
