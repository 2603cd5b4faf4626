// Table 65 (title text 370).
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes table 65 per production year or period as yearlyTables says.
void write_table_65(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
