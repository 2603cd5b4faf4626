// The sources-of-finance tables 39 to 44.
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes one of tables 39 to 44; the table record is written last.
void write_finance_tables(int table, int yearly, int column, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                          int slot);
