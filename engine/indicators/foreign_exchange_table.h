// Table 72: the foreign-exchange flow table of the economic analysis, per
// accounting year with its total and present value: the inflows and
// outflows in the foreign currency column, their difference, and the
// economic adjustments. Written only with economic settings.
#pragma once

#include <cstdint>
#include <vector>

// Writes table 72 (value file 1); adds into economic array 7.
void write_table_72(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);

// The loan charges of the two loan roots in the foreign column by year,
// into a row of n + 4 cells (cleared first).
void sum_foreign_loan_charges_by_year(std::vector<double>& row, int slot);
