// Tables 67 and 68 (title text 447).
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes table 67 or 68; may raise warnings 4, 5 and 6.
void write_tables_67_68(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot);
