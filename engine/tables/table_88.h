// The per-product cost tables and table 88 (title text 562): each
// product's sales against the four subtotals of its allocated cost table,
// and the same figures of the reference year for all products side by side.
#pragma once

#include <cstdint>

// Writes the table of product p and stores its 17 summary figures into productSummary.
void write_product_tables_88(int table, int yearly, int product, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                             int slot);
// Writes table 88 (value file 4) from productSummary.
void write_table_88(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
