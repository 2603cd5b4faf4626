// The per-product contribution-margin tables and table 89 (title text 480):
// each product's sales, its variable and fixed costs by item-code group,
// the margins and, with cost centres, the further costs attributed to it;
// table 89 shows the same figures of the reference year for all products
// side by side, then the costs no single product carries and the result.
#pragma once

#include <cstdint>

// Writes the table of product p and stores its 20 summary figures into productSummary.
void write_product_tables_89(int table, int yearly, int product, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                             int slot);
// Writes table 89 (value file 4) from productSummary.
void write_table_89(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
