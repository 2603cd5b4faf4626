// The consolidated cost tables 23 to 32 and the cost tables allocated to products.
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

struct InputItem;

// Writes consolidated table k (23 to 32) from the block of cost tables that starts at firstTable.
void write_consolidated_cost_table(int firstTable, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                                   int consolidatedTable, int slot);
// Writes the cost table allocated to product p from its per-product cost table; nothing when that table cannot be read.
// Computes the product's share arrays first.
void write_allocated_cost_table(int table, int sourceTable, int product, std::int32_t* nodeCounter,
                                std::int32_t* rowCounter, int slot);
// The same on share arrays already computed for product p (common: the tree
// compute_product_share_arrays returned), as the costing pass does once for
// all of a product's tables.
void write_allocated_cost_table(int table, int sourceTable, int product, InputItem* common,
                                std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
