// The investment item: its calculation array of (periodCount + 2) planning
// periods x 9 quantities x 3 currency columns, with the investment amount,
// depreciation, disposals with residual value, gain and loss, inflation
// revaluation and the economic value of each entry.
#pragma once

#include <vector>

#include "engine/items/calc_array.h"

struct InputItem;

// Quantities of an investment array (rows = planning periods 0 .. n + 1).
enum InvestmentQuantity : int {
  investAmount = 0,                // investment amount of the period's entry
  investDepreciation = 1,          // depreciation posted in the period, times the allocation share
  investResidualValue = 2,         // residual value realised in the disposal period
  investGain = 3,                  // residual value above the book value (whole item only)
  investLoss = 4,                  // book value above the residual value, positive
  investDisposedAmount = 5,        // amount of the assets disposed of (with revaluation)
  investDisposedDepreciation = 6,  // depreciation accumulated on them, times the share
  investRevaluation = 7,           // inflation revaluation of the book value (total column)
  investEconomicValue = 8,         // column 0 economic value, column 1 conversion premium
};
inline constexpr int investmentQuantityCount = 9;

// The shape of every investment array of the slot.
CalcDims investment_dims(int slot);

// Computes the item's array for product p (0 = the whole item; 1 ..
// productCount = the product's share of the depreciation, without gains,
// losses and the economic part). An item with children sums its children,
// except the root item of root type 2, which has its own call. Returns the
// item's array, or null when every element is 0 (the item then has none).
// Needs the slot's period maps (periodYear) of the run.
std::vector<double>* compute_investment_item(InputItem* item, int product, int slot);

// Between these two calls (one calculation run) a leaf computed for one
// product after another keeps its array and rewrites only the shared
// depreciation; bit for bit the same array.
void begin_investment_reuse();
void end_investment_reuse();
