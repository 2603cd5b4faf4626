// Tables 57 and 58: the financial cash flow and return (title text 414).
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes table 57 or 58; may raise warnings 1, 2 and 3.
void write_tables_57_58(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot);
