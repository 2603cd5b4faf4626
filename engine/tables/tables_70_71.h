// Tables 70 and 71 and their per-product variants (title text 459).
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes table 70 or 71 (value file 2 or 3).
void write_tables_70_71(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot);
// Writes the variant of product p.
void write_product_tables_70_71(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int product, int slot);
