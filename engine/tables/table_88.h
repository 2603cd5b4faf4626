// The per-product cost tables and table 88 (title text 562).
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes the table of product p and stores its 17 summary figures into productSummary.
void write_product_tables_88(int table, int yearly, int product, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
// Writes table 88 (value file 4) from productSummary.
void write_table_88(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
