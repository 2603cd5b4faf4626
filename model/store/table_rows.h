// Rows of the table store: finding a row by its key path, storing a computed
// row for its node, and the element-wise row operator that builders use to
// combine rows.
//
// A key path names a row level by level from the top: keys[L] and
// subKeys[L] are the key and sub-key of the row at level L (3 as sub-key for
// rows titled by a text number, the name-list kind for item rows). Level 0 is
// a top-level row.
#pragma once

#include <cstdint>
#include <vector>

#include "model/store/table_records.h"

// Cells within this distance of zero are stored as 0.0; a row of them only
// is a zero row ('z', no value row).
constexpr double zeroRowThreshold = 1e-6;

// The cells of the row of table `table` named by the key path down to
// `level`. The row vector is emptied first and then, once the table record
// is read, holds the table's rowWidth cells (zeros unless values are read);
// width gets rowWidth - 4 for the time-table files (types 0 to 3), else
// rowWidth. node holds the last node read. Returns 1 when the row was found
// (its cells, or zeros for rows without readable values), 0 when the table,
// a node or the value row could not be read or the row is not there.
// Only rows of status 'd' and 'i' give values.
int fetch_table_row(int table, const std::int32_t* keys, const std::int16_t* subKeys, int level, RowNode* node,
                    std::vector<double>* row, std::int16_t* width);
// The same from the row's base copy (baseStatus, baseValueRow).
int fetch_base_table_row(int table, const std::int32_t* keys, const std::int16_t* subKeys, int level, RowNode* node,
                         std::vector<double>* row, std::int16_t* width);
// The same without the status test: every row with a value row gives it.
int fetch_table_row_any(int table, const std::int32_t* keys, const std::int16_t* subKeys, int level, RowNode* node,
                        std::vector<double>* row, std::int16_t* width);

// Copies status and valueRow into the base fields and writes node n.
void save_row_node_as_base(std::uint32_t n, RowNode* node);

// 1 when every cell lies within 1e-6 of zero, else 0; cells within 1e-6 (and
// cells that are not a number) are set to 0.0 either way.
int flush_zero_row(double* row, int count);

// Stores the row for the node: a zero row becomes status 'z' with no value
// row; any other becomes 'd', takes the next number of the row counter and is
// appended to the value file of the given type. The row is flushed in place.
void store_node_row(RowNode* node, double* row, int count, std::int32_t* rowCounter, std::int16_t type);
// Stores the row without the zero test; the status is the caller's.
void store_node_row_always(RowNode* node, const double* row, int count, std::int32_t* rowCounter, std::int16_t type);

// out[i] = a[i] op b[i] for i = 0 .. count - 1:
//   '+' '-' '*'   the arithmetic
//   'p'           a x b / 100
//   '/'           a / b, 0 when b is 0 (or not a number)
//   '%'           a / b x 100, 0 when b is 0 (or not a number)
//   '<'           out[0] = 0, then a[i] / b[i - 1] (0 when that is 0)
//   't'           copy of a
// Any other operator leaves out alone. out may be a or b, except b for '<'.
void row_operate(const double* a, const double* b, double* out, int count, char op);

// Starts a row node: a top-level row with status 'z' and no values, the given
// key; with children, their node numbers are reserved as one block from the
// node counter. baseStatus, baseValueRow and the reserved byte keep what
// they held.
void init_row_node(RowNode* node, std::int32_t* nodeCounter, int children, std::int16_t subKey, std::int32_t key);
