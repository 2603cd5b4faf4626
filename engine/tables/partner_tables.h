// The joint-venture partner tables (title text 452).
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes one table per partner from firstTable on; reports its own progress around each.
void write_partner_tables(int firstTable, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot);
