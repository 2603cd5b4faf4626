// What the tables of amounts per planning period or per accounting year that
// show the construction-phase and production-phase sums first (tables 1 to 6
// and 17 to 22) share: their width, their column groups and their plain
// top-level rows.
#pragma once

#include <cstdint>
#include <vector>

struct ProjectSlot;
struct RowNode;
struct TableRecord;

// The width n of a time table: the planning periods, or with `yearly` every
// accounting year the horizon touches, a partial last year included, as the
// run's period maps count them (periodYear[periodCount]; yearCount without
// maps). Every per-year table takes this width, so that all rows of the
// per-year value file have n + 4 cells; array row periodCount + 1 (after the
// horizon) falls into cell n + 1.
int phase_table_width(const ProjectSlot& s, int yearly);

// The column groups: the two phase sums (cells n + 2 and n + 3) in columns 1
// and 2, then the construction periods and the production periods (or the
// accounting years), and with opening balances (s = 1) cell 0 in column 3.
// c is the number of construction periods; sumKind the column kind of the
// phase sums and the opening balances.
void set_phase_column_groups(TableRecord& record, int n, int c, int s, int yearly, int sumKind);

// Writes node `number`: a top-level row without children of title key
// `key`, its value row stored with the zero test (the vector is flushed in
// place). With `stored` the node as written is also given back.
void write_top_row(std::int32_t number, std::int32_t key, std::vector<double>& row, std::uint8_t style,
                   std::int16_t blockEnd, std::int32_t nextSibling, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                   std::int16_t fileType, RowNode* stored = nullptr);
