// The economic user items of the economic analysis: one value per planning
// period, escalated and converted into the accounting currency.
#pragma once

#include <vector>

#include "engine/items/calc_array.h"

struct InputItem;

// The shape of every economic user-item array: row r is planning period
// r + 1 (periodCount rows), one quantity.
CalcDims econ_user_dims(int slot);

// Computes the item's array (a group sums its children). The array stays at
// the item even when it is all zero; null only for no item.
std::vector<double>* compute_econ_user_item(InputItem* item, int slot);
