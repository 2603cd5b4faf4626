// Allocation keys: how an investment or production-cost item is spread over
// the products. Keys 0 to 4 are computed per product and production period
// (0 to 3 from the products' production costs, 4 from their revenue), key 5
// splits equally, keys 6 to 49 are the user's fixed shares. With cost
// centres the same shares live in each cost centre's share sets instead.
// Every share is a percentage.
#pragma once

#include <vector>

struct InputItem;

// The share set of the key holding one share per product (key 5 and the
// user keys); sets 0 to 4 hold one share per product and production period.
inline constexpr int equalSplitKey = 5;
inline constexpr int firstUserKey = 6;

// Before each costing (without cost centres): makes the key table when the
// slot has none, gives keys 0 to 4 zeroed arrays of productionPeriods x
// productCount shares (product-major) and key 5 one share of 100 /
// productCount per product.
void prepare_allocation_keys(int slot);

// After the cost tables: turns the amounts accumulated in keys 0 to 3 into
// percentages per period and derives key 4 from the products' revenue (row
// 345 of tables 101 ..); a period whose amounts sum to 0 gives every product
// 100 / productCount. With cost centres the cost-centre tree is normalised.
void compute_allocation_keys(int slot);

// The cost-centre normalisation of item, then of its first child and its
// next sibling, recursively. revenueRows: one row per product (row 345).
void normalise_allocation_tree(InputItem* item, const std::vector<std::vector<double>>& revenueRows, int periodCount,
                               int slot);

// Address of the share of product p (1-based) in production period t under
// key k: element (p - 1) x productionPeriods + t for k <= 4, p - 1 for k > 4.
// Null when the key or the element does not exist.
double* allocation_share_cell(int key, int product, int period, int slot);

// Address of element (p - 1) x productionPeriods + t of share set s of a
// cost-centre item (set 5: element p - 1). Null when the item, its data
// block or the share set is missing, or the element lies outside it.
double* tree_share_cell(InputItem* item, int set, int product, int period, int slot);

// The cells of one product's shares under a key (or share set) of keys 0 to
// 4, found once for every production period: cell(t) is the address that
// allocation_share_cell (tree_share_cell) gives for period t.
struct PeriodShareCells {
  double* first = nullptr;  // the cell of period 0
  int count = 0;            // the periods 0 .. count - 1 have a cell

  double* cell(int t) const { return t >= 0 && t < count ? first + t : nullptr; }
};
PeriodShareCells allocation_share_cells(int key, int product, int slot);
PeriodShareCells tree_share_cells(InputItem* item, int set, int product, int slot);

// The productionPeriods percentages by which an item's depreciation or costs
// go to product p: 100 everywhere for p = 0, without allocation keys or with
// fewer than two products; else by the item's allocation key, from the key
// table or, with cost centres, from the share sets of its cost centre.
std::vector<double> item_allocation_shares(const InputItem& item, int product, int slot);
