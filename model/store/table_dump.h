// The table store as text, for people and tests: every table with its rows,
// one line each, and the comparison of two such texts.
//
//   table 1 title 556 file 0 width 8 rows 8  # Investment: per period, total column
//     #       before    2020  2021  ...  after  Construction total  Production total
//     1121 d       0  100000     0  ...      0              100000                 0  # Land
//     1122 z  # Site preparation and development
//   table 7 title 311 file 0 width 8 rows 1  # Loans: per period, local column
//     #                  before    2020   2021  ...  After the horizon   Total  not shown
//     3/0 h  # Bank loan
//       3/0>312 d             0  100000      0  ...                  0  100000          0  # Drawings
//
// A table line gives the table number and its record's title text number,
// value-file type, row width and top-level row count. A row line gives the
// row's key path from the top (key, or key/subKey when the sub-key is not 3,
// levels joined by '>'), its status and, when it has a value row, all cells
// of that row, right-aligned in the columns of the table. Text after '#' is
// for the reader and the comparison ignores it: the titles of tables and
// rows, and under each table line that has values a line that names every
// cell (periods and years by their last day when the slot still holds its
// horizon, the entries before and after the horizon, the sums the table's
// column groups name, the headings of the tables of fixed columns, and the
// role of each cell that no column shows).
#pragma once

#include <string>

// The open store's tables as text; titles come from the slot's texts.
std::string dump_open_tables(int slot);
// Opens the slot's store, dumps it and closes it again.
std::string dump_table_store(int slot);

// Compares two dumps. Every table line and row line of `expected` must be in
// `actual` with equal fields and cells equal within tolerance x max(1,
// |expected|); a table line may leave fields out. With `complete` set, rows
// and tables of `actual` that `expected` does not list are differences too.
// Returns the number of differences; report (when given) gets one line each.
int compare_table_dumps(const std::string& expected, const std::string& actual, double tolerance, bool complete,
                        std::string* report);
