// The joint-venture partner tables (title text 452): per partner what it
// receives (its part of row 386 of table 51 or 54, the equity paid back to
// it and its share of the final cash) against the equity it pays in, with
// the rows of the return on equity at the partner's own discounting data.
#pragma once

#include <cstdint>

// Writes one table per partner from firstTable on; reports its own progress around each.
void write_partner_tables(int firstTable, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot);

// Writes partner m's table (m from 0).
void write_partner_table(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int partner,
                         int slot);
