// Table 74: the employment table.
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes table 74 (value file 6).
void write_table_74(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
