// Row lookups by title key: the common way a builder reads a titled row of
// a table written earlier in the same run, or finds its node to rewrite it.
// Both search only the top level of the table, for the first row with
// sub-key 3 and the given key (the text number of the row title).
#pragma once

#include <cstdint>

#include "model/store/table_records.h"

// Fills count reals of row with the values of that row; zeros when the
// table, the row or its values cannot be read or the row is 'z'. count must
// be the table's rowWidth, since the value row is addressed with it.
void read_table_row(double* row, int table, int count, std::int32_t key);

// 1 with the row's node in node and its number in nodeNumber; 0 when there
// is no such row or a read fails.
int find_table_row(int table, RowNode* node, std::uint32_t* nodeNumber, std::int32_t key);
