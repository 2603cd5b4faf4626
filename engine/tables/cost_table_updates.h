// The second costing pass over the cost tables: rows rewritten in place from
// the recomputed arrays; the base copies keep the first pass.
#pragma once

#include <cstdint>
#include <vector>

struct CostFrame;
struct InputItem;

// Rewrites the item rows of a cost table (product 0: the only product).
void update_cost_table(int table, int product, std::int32_t* rowCounter, int slot);
// Rewrites the consolidated table from the block that starts at firstTable.
void update_consolidated_cost_table(int firstTable, std::int32_t* rowCounter, int consolidatedTable, int slot);
// Rewrites an allocated cost table from its source table, computing the
// product's share arrays (the common costs following sales) first.
void update_allocated_cost_table(int table, int sourceTable, int product, std::int32_t* rowCounter, int slot);
// The same on share arrays already computed for product p (common: the tree
// compute_product_share_arrays returned).
void update_allocated_cost_table(int table, int sourceTable, int product, InputItem* common,
                                 std::int32_t* rowCounter, int slot);

// Rewrites the row of an item at node `number` and its sub-items' rows below
// it; w gets the item's values (reloaded from the store with reload set).
// Without store the row is only computed. false when the node cannot be read.
bool rewrite_cost_item_row(InputItem* item, std::int32_t number, std::int32_t* rowCounter, int column,
                           const CostFrame& frame, std::vector<double>& w, int variantA, int variantB, int reload,
                           int store);
