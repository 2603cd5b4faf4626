// Tables 86 (title text 470) and 87 (title text 474), the ratio tables:
// debt service and working capital per accounting year, investment and
// working capital against the sales per production year.
//
// The debt service is that of the long-term loans (block 331 of the loan
// total table), as table 69 reads it.
#pragma once

#include <cstdint>

// Writes table 86 (value file 1 when yearlyTables, else 0).
void write_table_86(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
// Writes table 87 (value file 3 when yearlyTables, else 2).
void write_table_87(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
