// The second costing pass over the cost tables: rows rewritten from the recomputed arrays; the base copies keep the first pass.
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Rewrites the item rows of a cost table.
void update_cost_table(int table, int product, std::int32_t* rowCounter, int slot);
// Rewrites the consolidated table from the block that starts at firstTable.
void update_consolidated_cost_table(int firstTable, std::int32_t* rowCounter, int consolidatedTable, int slot);
// Rewrites an allocated cost table from its source table.
void update_allocated_cost_table(int table, int sourceTable, int product, std::int32_t* rowCounter, int slot);
