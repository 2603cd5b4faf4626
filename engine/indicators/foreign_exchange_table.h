// Table 72: the foreign-exchange flow table.
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes table 72 (value file 1); adds into economic array 7.
void write_table_72(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
