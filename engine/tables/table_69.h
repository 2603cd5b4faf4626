// Table 69 (title text 416).
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes table 69; may raise warnings 9 and 10.
void write_table_69(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
