// Tables 86 (title text 470) and 87 (title text 474).
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes table 86 (value file 1 when yearlyTables, else 0).
void write_table_86(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
// Writes table 87 (value file 3 when yearlyTables, else 2).
void write_table_87(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
