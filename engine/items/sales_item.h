// The sales item: per production period the quantity sold, the revenue in
// the accounting currency, the two revenue percentages, a further amount,
// the finished-stock quantity the sales require and the economic value.
#pragma once

#include <vector>

#include "engine/items/calc_array.h"

struct InputItem;

// Quantities of a sales array (rows = production periods 0 .. P - 1; row P
// stays 0).
enum SalesQuantity : int {
  salesQuantity = 0,       // quantity sold (physical, not converted)
  salesRevenue = 1,        // factor x amount
  salesRevenueA = 2,       // revenue x percentage A / 100
  salesRevenueB = 3,       // revenue x percentage B / 100
  salesFurtherAmount = 4,  // factor x further amount
  salesStockQuantity = 5,  // finished stock: quantity x coverage days / (months x 30)
  salesEconomicValue = 6,  // column 0 economic value, column 1 conversion premium
  // The revenue (and its percentage A) of the entries sold by quantity: an
  // amount-only entry's revenue has no quantity, so the unit price leaves
  // it out.
  salesPricedRevenue = 7,
  salesPricedRevenueA = 8,
  // The revenue the coverage days hold: revenue x days / (months x 30),
  // the amount-only counterpart of quantity 5.
  salesCoveredRevenue = 9,
};
inline constexpr int salesQuantityCount = 10;

// The shape of every sales array of the slot: productionPeriods + 1 rows.
CalcDims sales_dims(int slot);

// Computes the item's array (a parent sums its children, quantities
// included). Returns the item's array, or null when every element is 0.
// Needs the slot's period maps (periodYear) of the run.
std::vector<double>* compute_sales_item(InputItem* item, int slot);
