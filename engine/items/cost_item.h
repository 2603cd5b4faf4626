// The production-cost item.
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>
#include <vector>

struct InputItem;

// Computes the item's array (product 0: all products); the driver ignores the result.
std::vector<double>* compute_cost_item(InputItem* item, int product, int collect, int sales, int slot);
