// Tables 51 to 56: the cash-flow table (title text 395).
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes one of tables 51 to 56 and fills the slot's distributionResults; may raise warnings 7, 8 and 11.
void write_tables_51_56(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int column, int slot);
