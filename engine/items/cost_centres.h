// The cost-centre arrays of a calculation run: per production period what is
// booked directly on a cost centre (total, variable and fixed cost) and the
// same summed over the cost centre and all cost centres below it; and the
// share sets of the allocation keys that each cost centre carries when the
// project has several products.
#pragma once

#include <cstddef>
#include <vector>

struct InputItem;

// Quantities of a cost-centre array (productionPeriods rows x 6 x 3; row t
// is production period t, element (t, q, c) at t x 18 + q x 3 + c).
enum CostCentreQuantity : int {
  costCentreTotal = 0,      // total cost booked directly
  costCentreVariable = 1,   // variable production cost booked directly
  costCentreFixed = 2,      // fixed cost booked directly
  costCentreTreeTotal = 3,  // 0 of the cost centre and of all below it
  costCentreTreeVariable = 4,
  costCentreTreeFixed = 5,
};
inline constexpr int costCentreQuantityCount = 6;
// Share sets per cost centre: 0 to 4 per product and production period
// (element (p - 1) x productionPeriods + t), 5 one share per product.
inline constexpr int costCentreShareSetCount = 6;

inline std::size_t cost_centre_index(int period, int quantity, int column) {
  return static_cast<std::size_t>((period * costCentreQuantityCount + quantity) * 3 + column);
}

// Gives the item and every item below it a zeroed array and, with more than
// one product, zeroed share sets (items with a data block only).
void prepare_cost_centre_arrays(InputItem* item, int slot);

// Fills quantities 3 to 5 of the item and every item below it: the direct
// amounts of the cost centre plus those of all cost centres below it. With
// shareFlag 1 the share sets 0 to 4 of each cost centre also take the sum of
// its children's sets. Returns the item's array (null for no item).
std::vector<double>* roll_up_cost_centres(InputItem* item, int shareFlag, int slot);
