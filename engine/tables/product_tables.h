// Production and sales per product (tables 101 on) and their totals (tables
// 33 to 38). A product table shows, per production period or production
// year, the stock rows (total column only), the quantity sold, the unit
// prices, the sales revenue and the total revenue, and the column's share of
// it. The stock rule adjusts the product's sales array in place, so every
// later reader sees the adjusted sales.
#pragma once

#include <cstdint>

// Writes the table of product p (value file 2 per period, 3 per year) in
// currency column `column` (2 total, 0 local, 1 foreign).
void write_product_tables(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int column,
                          int product, int slot);
// Writes one totals table over the product tables baseTable + 1 ..
// baseTable + productCount.
void write_product_total_tables(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int column,
                                int baseTable, int slot);
// Reads rows 341, 342, 343 and 344 of a product table into rows of n + 4
// cells (zeros for whatever cannot be read).
void read_product_rows(double* row341, double* row342, double* row343, double* row344, int table, int n);

// The width n of the product tables: production periods, or the production
// years that the production periods span.
int product_table_width(int yearly, int slot);
