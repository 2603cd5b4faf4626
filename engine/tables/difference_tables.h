// The difference tables of result group 20, laid out from their source tables.
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Table 96 from 51, or 97 from 54.
void prepare_difference_tables_96_97(int table, int sourceTable, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot);
// Table 94 from 67, or 95 from 68.
void prepare_difference_tables_94_95(int table, int sourceTable, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot);
// Table 98 from 57, or 99 from 58.
void prepare_difference_tables_98_99(int table, int sourceTable, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot);
// A partner's difference table from that partner's table.
void prepare_difference_tables_numbered(int table, int sourceTable, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot);

// Fills difference table t of this slot against the compared slot: source
// table s of the compared project's store as the second block, this
// project's minus it as the third. yearly: t is a per-year table; otherYearly:
// the compared project keeps s among its per-year tables. Other t: nothing.
void compute_difference_table(int t, int s, int yearly, int otherYearly, int slot, int otherSlot);
