// Table 69: the balance sheet per accounting year (title text 416), with
// the comparison of its opening totals (warnings 9 and 10); it rewrites row
// 554 of table 65 as the result after tax in percent of the net worth.
#pragma once

#include <cstdint>

// Cell 0 of the net-worth row 432 of the last table 69 written; tables 67
// and 68 take it as the opening equity.
extern double& openingEquity;

// Writes table 69; may raise warnings 9 and 10.
void write_table_69(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
