// Tables 70 and 71, the break-even analysis per production period and per
// production year, and their variants for each product (title text 459):
// sales against variable and fixed costs, contribution margin, break-even
// sales and coverage of the fixed costs.
#pragma once

#include <cstdint>

// Writes table 70 or 71 (value file 2 or 3).
void write_tables_70_71(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot);
// Writes the variant of product p.
void write_product_tables_70_71(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int product,
                                int slot);
