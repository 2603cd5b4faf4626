// The difference tables of result group 20: a result table of this project
// beside the same table of a compared project and their difference. Every
// run lays them out (three headings, three copies of the source's rows:
// this project's values, then zeros); the results window fills copies 2
// and 3 on demand with compute_difference_table.
//
//   96 / 97 from 51 / 54 (without the sub-rows of row 386)
//   94 / 95 from 67 / 68
//   98 / 99 from 57 / 58
//   e + m and e + partnerCount + m from the partner tables, m = 1 ..
//   partnerCount, e = tableMarkD + 4 x productCount + 84
#pragma once

#include <cstdint>

// Table 96 from 51, or 97 from 54.
void prepare_difference_tables_96_97(int table, int sourceTable, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                                     int yearly, int slot);
// Table 94 from 67, or 95 from 68.
void prepare_difference_tables_94_95(int table, int sourceTable, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                                     int yearly, int slot);
// Table 98 from 57, or 99 from 58.
void prepare_difference_tables_98_99(int table, int sourceTable, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                                     int yearly, int slot);
// A partner's difference table from that partner's table.
void prepare_difference_tables_numbered(int table, int sourceTable, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                                        int yearly, int slot);

// The first number of the partner difference tables less one (e above).
int partner_difference_base(int slot);

// Fills difference table t of `slot` against source table s of the
// compared slot: copy 2 the compared values, copy 3 the difference
// (compared less this project) with its indicator rows recomputed on the
// difference flow, heading 2 named after the compared slot. yearly: t is a
// per-year table; comparedYearly: the compared source lies in the per-year
// value file. Opens and closes the stores itself (none is left open); a
// t that is no difference table does nothing.
void compute_difference_table(int t, int s, int yearly, int comparedYearly, int slot, int comparedSlot);
