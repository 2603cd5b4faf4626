// The table store as text, for people and tests: every table with its rows,
// one line each, and the comparison of two such texts.
//
//   table 5 title 320 file 0 width 14 rows 2  # <title text>
//     320 d 0 100 200 0 ...                    # <row title>
//       320>330 z                              # <row title>
//     1234/5 d 1 2 3 ...                       # <item name>
//
// A table line gives the table number and its record's title text number,
// value-file type, row width and top-level row count. A row line gives the
// row's key path from the top (key, or key/subKey when the sub-key is not 3,
// levels joined by '>'), its status and, when it has a value row, all cells
// of that row. Text after '#' is a title for the reader; the comparison
// ignores it.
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
