// The production-cost item: per planning period its total, variable and
// fixed costs, the stock and payables they require, the year-end stock and
// the economic values. On the way it feeds the allocation-key bases, the
// cost-centre arrays, the run's cost buffers and the economic arrays.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/items/calc_array.h"

struct InputItem;

// Quantities of a cost array (rows = planning periods 0 .. n, row n + 1 the
// turnover numbers of quantities 3 and 4).
enum CostQuantity : int {
  costTotal = 0,         // total cost, times the allocation share
  costVariable = 1,      // variable cost, times the share
  costFixed = 2,         // fixed cost, times the share
  costStock = 3,         // stock value of the period (turnover 360 / stock days in row n + 1)
  costPayables = 4,      // payables of the period (turnover 360 / payment days in row n + 1)
  costYearEndStock = 5,  // stock at the end of an accounting year (and in period 0)
  costEconomic = 6,      // column 0 economic value, column 1 conversion premium, at production period t
  costEconomicB = 7,     // the same for classes 53 and 54
};
inline constexpr int costQuantityCount = 8;

// Class codes that structure the cost tree.
inline constexpr int costClassStock = 48;      // the one class that carries a stock
inline constexpr int costClassBlock2 = 49;     // opens block 2 of a cost table
inline constexpr int costClassFinancial = 50;  // the financial charges
inline constexpr int costClassBlock3 = 51;     // opens block 3
inline constexpr int costClassManagementFees = 54;

// The groups of the production-cost classes: G1 40, 46, 48; G2 41 to 44,
// 47, 54; G3 53. A group's variable and fixed parts go into calcBuffers g
// and g + 3 and into the child rows 392, 393 and 394 of the product tables;
// every other class into none. Table 89's common costs count class 54 with
// the classes of no group (common_cost_row_group in product_attribution).
enum CostClassGroup : int { costGroupNone = -1, costGroup1 = 0, costGroup2 = 1, costGroup3 = 2 };
int cost_class_group(int cls);

// The shape of every cost array of the slot: (periodCount + 2) x 8 x 3.
CalcDims cost_dims(int slot);

// Computes the item's array (product 0: the whole item; 1 .. productCount:
// its costs times the product's allocation shares). collect: feed the
// allocation-key bases. sales: a product's costs follow its sales quantity
// instead of its production, and with product 0 the cost buffers and the
// economic values are fed. Returns the item's array, or null when every
// element is 0 (the item then has none).
std::vector<double>* compute_cost_item(InputItem* item, int product, int collect, int sales, int slot);

// compute_cost_item(item, 0, 0, 1) for its array and the cost buffers of a
// product summary, at the end of a run: an item whose array the run keeps
// feeds the buffers alone, not the cost centres and economic arrays, which
// no step reads any more.
std::vector<double>* compute_cost_item_for_buffers(InputItem* item, int slot);

// Feeds the allocation-key bases, the cost centres, the cost buffers and
// the economic arrays as compute_cost_item with the same arguments does,
// for a pass that reads none of the items' arrays: within a run, an item
// whose periods in that sales mode are known keeps its array as it is.
void feed_cost_item_stores(InputItem* item, int product, int collect, int sales, int slot);

// Between these two calls (one calculation run) an item computed again with
// the same product, sales mode and inputs keeps its array and only feeds
// the side stores again, and a cost leaf computed for another product's
// shares rewrites only its shared costs; bit for bit the same arrays. Only
// the cost computations may change the items' arrays in between.
void begin_cost_item_reuse();
void end_cost_item_reuse();
