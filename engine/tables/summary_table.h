// The frame of the tables whose rows are written once, in order, from rows
// of tables written earlier in the run: the break-even, ratio, per-product
// and economic tables. Top-level rows take consecutive node numbers; a row
// may share the stored values of a source row instead of storing its own.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/store/table_records.h"

using Cells = std::vector<double>;

// Cell i of a row, 0 outside it.
double cell_at(const Cells& row, int i);

// a op b cell by cell (row_operate) over the length of a.
Cells combine(const Cells& a, const Cells& b, char how);

// The row of `table` named by the key path (sub-key 3 on every level) at the
// source table's full width; false (row empty, node cleared) when missing.
bool fetch_path(int table, std::initializer_list<std::int32_t> keys, Cells* row, RowNode* node = nullptr);

// The same row resized to `width` cells (zeros where it is missing or short).
Cells fetch_cells(int table, std::initializer_list<std::int32_t> keys, int width);

// A cost-table row (period j in cell j) taken one cell to the left into a
// row of `width` cells: cell i gets cell i + 1 for i = 0 .. last.
Cells shifted_left(const Cells& source, int width, int last);

// The production years of the run (periodYear of the last period less that
// of the first production period, plus 1), or the production periods
// without yearly tables.
int production_span_width(int yearly, int slot);

// The accounting year of the first production period (periodYear of
// constructionPeriods + 1), 0 without maps.
int first_production_year(int slot);

struct SummaryTable {
  int table = 0;
  int width = 0;  // cells per value row
  std::int16_t fileType = 0;
  std::int32_t* nodeCounter = nullptr;
  std::int32_t* rowCounter = nullptr;
  TableRecord record{};
  int written = 0;  // top-level rows written so far

  std::int32_t top(int i) const { return record.rootNode + i; }
};

// A fetch by key path with the sub-keys given level by level.
bool fetch_path_keyed(int table, const std::vector<std::int32_t>& keys, const std::vector<std::int16_t>& subKeys,
                      Cells* row, RowNode* node = nullptr);

// Starts a table: the record with one column group (columns 1 .. columns),
// rowCount top-level node numbers reserved.
SummaryTable begin_summary_table(int table, std::int32_t titleKey, int rowCount, int columns, int width,
                                 std::int16_t fileType, std::int32_t heading, int firstIndex, int unit,
                                 std::int32_t* nodeCounter, std::int32_t* rowCounter);

// A top-level node for the next row: key, style and rule lines, `children`
// node numbers reserved.
RowNode summary_node(SummaryTable& t, std::int32_t key, std::uint8_t style = 0, std::int16_t blockEnd = 0,
                     int children = 0);

// Writes top-level row `index` with its values (zero test); the last of
// rowCount gets nextSibling 0. For tables that store a row after the rows
// it sums.
std::int32_t put_row_at(SummaryTable& t, int index, RowNode& node, double* values);

// Writes the next top-level row with its values (zero test, flushed in
// place); the last row of rowCount gets nextSibling 0. Returns its number.
std::int32_t put_row(SummaryTable& t, RowNode& node, double* values);
std::int32_t put_row(SummaryTable& t, std::int32_t key, Cells values, std::uint8_t style = 0,
                     std::int16_t blockEnd = 0);
// The next top-level row sharing the status and value row of `source`; 'z'
// without values when the source was not found (null).
std::int32_t put_shared_row(SummaryTable& t, std::int32_t key, const RowNode* source, std::uint8_t style = 0,
                            std::int16_t blockEnd = 0);
// The next top-level row with status 'z' (a heading: 'h').
std::int32_t put_empty_row(SummaryTable& t, std::int32_t key, char status, std::uint8_t style = 0,
                           std::int16_t blockEnd = 0);
// A child row i of `parent` (numbers from parent.firstChild), level 3, at
// depth 1 unless given, stored with the zero test.
RowNode put_child_row(SummaryTable& t, const RowNode& parent, int i, std::int32_t key, double* values, int depth = 1,
                      int children = 0);

// The next top-level row as an indicator row: only cell 0 (value) is shown
// (rowMark 1), stored with the zero test, then status 'r'.
std::int32_t put_indicator_row(SummaryTable& t, RowNode& node, double value);
// The same as child i of `parent`.
void put_indicator_child(SummaryTable& t, const RowNode& parent, int i, std::int32_t key, double value);

// Writes the record with nodeCount = the node numbers taken.
void finish_summary_table(SummaryTable& t);
