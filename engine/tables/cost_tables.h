// The production-cost tables of result group 22, per product and for all products.
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes one cost table; product 0 (the only one), 1..productCount, or 255 for all products.
void write_cost_table(int table, int yearly, int column, int product, std::int32_t* nodeCounter, std::int32_t* rowCounter, int variantA, int variantB, int slot);
