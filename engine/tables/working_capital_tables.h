// The working-capital tables 45 to 50.
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes one working-capital table (value file 0, or 1 when yearly).
void write_working_capital_table(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int column,
                                 int slot);
