// Table 90: the economic indicator table.
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes table 90 (value file 6) and appends four rows to the source table 57 or 58.
void write_table_90(int table, std::int32_t* nodeCounter, std::int32_t* fixedRows, int sourceTable, std::int32_t* timeRows, int slot);
