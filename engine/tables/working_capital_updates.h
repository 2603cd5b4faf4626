// The second pass over the working-capital tables 45 to 50: once the cost
// tables hold the final production costs, the finished-stock row 151 and
// the sales-stock row 367 are computed with their product rows, the total
// rows 363, 364 and 362 and the change row 366 follow, and the total tables
// fill the share rows of the local and foreign parts.
#pragma once

#include <cstdint>
#include <vector>

// Rewrites the rows of one working-capital table in place.
void update_working_capital_table(int table, std::int32_t* rowCounter, int slot);

// Computes row `node` (151 in mode 2, 367 in mode 3) of a table with n
// columns and its product rows, writes them back and leaves the row's n + 4
// cells in out. cells: time_cell_map of the table. dlt and base: the shared
// costs' basis and amounts of several products without allocation keys, or
// null.
void recompute_working_capital_row(std::int32_t node, std::int32_t* rowCounter, int n, int yearly,
                                   const std::vector<int>& cells, std::int16_t fileType, double* out, int column,
                                   const std::vector<double>* dlt, const std::vector<double>* base, int mode, int slot);
