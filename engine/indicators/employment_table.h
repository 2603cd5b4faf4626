// Table 74: the employment table. Three amounts of the reference production
// year (economic arrays 18, 19, 14, 15) or of the two entered groups of the
// economic settings, set against the investment.
#pragma once

#include <cstdint>

// Writes table 74 (value file 6).
void write_table_74(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
