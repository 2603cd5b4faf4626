// The headings of the columns of result tables whose columns are not
// periods or years: the results window shows them and varnok-tables heads
// its printed cells with them, so both read them here.
#pragma once

#include <string>

#include "model/store/table_records.h"

// The heading of column `column` (counted from 1) of a table of value-file
// type 4 to 6 (per product, the cost centres' reference year, the fixed
// columns of the economic tables), in the interface's language (output 0)
// or the report's (1); lines of a heading are joined by '\n'. Empty for
// tables of other types and for columns that have no heading.
std::string fixed_column_heading(const TableRecord& table, int column, int output, int slot);

// The cell of a value row that column `column` (from 1) of the table shows,
// as its column group says; -1 for a column no group holds.
int column_value_index(const TableRecord& table, int column);
