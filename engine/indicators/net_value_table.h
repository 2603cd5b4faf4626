// Table 73: the net value and distribution table.
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes table 73 (value file 1).
void write_table_73(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
