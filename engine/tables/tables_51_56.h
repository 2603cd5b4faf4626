// Tables 51 to 56: the cash flow (title text 395), per planning period (51
// to 53) and per accounting year (54 to 56) in the total, local and foreign
// columns. The total tables run first: they share out row 386 and scale the
// claims of the item arrays (distribution_rows.h) and finance the cash
// deficits (cash_deficits.h); the column tables then point rows 409 to 412
// of their total table at their own rows 407 and 408.
#pragma once

#include <cstdint>

// Writes one of tables 51 to 56 and fills the slot's distributionResults; may raise warnings 7, 8 and 11.
void write_tables_51_56(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int column,
                        int slot);
