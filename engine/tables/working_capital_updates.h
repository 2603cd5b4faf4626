// The second pass over the working-capital tables 45 to 50.
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Rewrites the coverage rows of one working-capital table in place.
void update_working_capital_table(int table, std::int32_t* rowCounter, int slot);
