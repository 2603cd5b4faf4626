// The per-product tables and table 89 (title text 480).
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes the table of product p and stores its 20 summary figures into productSummary.
void write_product_tables_89(int table, int yearly, int product, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
// Writes table 89 (value file 4) from productSummary.
void write_table_89(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
