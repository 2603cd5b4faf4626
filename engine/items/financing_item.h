// Equity and subsidy items, the financing sources other than loans: per
// planning period 0 .. periodCount what was paid in and paid back, the
// balance, and for items with a return the return of each production period.
#pragma once

#include <vector>

#include "engine/items/calc_array.h"

struct InputItem;

// Quantities of a financing array. Items without any return keep their
// flows in 0 to 2; one return value anywhere moves them to 4 to 6.
enum FinancingQuantity : int {
  financingPaidIn = 0,
  financingPaidBack = 1,
  financingBalance = 2,  // running sum of paid in - paid back
  financingReturn = 3,   // return of the period (production periods only)
  financingReturnPaidIn = 4,
  financingReturnPaidBack = 5,
  financingReturnBalance = 6,
  financingReturnCharge = 7,  // return x the block's rate / 100
};
inline constexpr int financingQuantityCount = 8;

// The shape of every financing array of the slot: periodCount + 1 rows.
CalcDims financing_dims(int slot);

// Computes the item's array. An item with children sums them, ending the
// walk at the root item of root type 18 (which has its own call); a leaf
// without a data block has none. Returns the item's array, or null when
// every element is 0 (the item then has none).
std::vector<double>* compute_financing_item(InputItem* item, int slot);
