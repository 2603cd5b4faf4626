// The frame shared by the tables whose columns are the planning periods or
// the accounting years of the horizon (time tables): their width, the map
// from planning periods to cells, the table record with its column groups,
// the writing of rows with and without values, and the amending of rows of
// tables written earlier in the run.
//
// A row of a time table has n + 4 cells: cell 0 before the horizon, 1 .. n
// the periods or years, n + 1 after the horizon, n + 2 and n + 3 not shown
// in the time columns (totals, turnover).
#pragma once

#include <cstdint>
#include <vector>

#include "model/store/table_records.h"
#include "model/tree/root_types.h"

// The columns n of a time table: the planning periods, or every accounting
// year that the horizon touches (a last year the horizon ends inside
// included). Without the run's period maps the horizon's yearCount.
int time_table_width(int span, int slot);

// The cell of planning period i = 0 .. periodCount + 1 in a row of a time
// table, for every i: period 0 in cell 0, the period after the horizon in
// cell n + 1, the others in their period's or year's cell. A map entry that
// lies outside 0 .. n + 1 (a damaged period table) gives -1: nothing is
// added for that period, so no routine writes outside its row.
std::vector<int> time_cell_map(int span, int slot);

// The same from a given map (periodColumn or periodYear) and n; entries
// past the end of the map count as missing.
std::vector<int> time_cell_map(const std::vector<std::int16_t>& map, int n, int slot);

// Makes a group in use (marks 3): columns first .. last, the heading text,
// the cell its first column shows and how its columns are labelled.
void set_column_group(ColumnGroup& group, int first, int last, std::int32_t heading, int firstIndex, int unit);

// The five column groups of a time table with n columns, m construction
// periods and the opening column o (0 or 1): per period the column after the
// horizon, the construction periods, the production periods and the opening
// column; per year the column after the horizon, the years and the opening
// column.
void set_time_column_groups(TableRecord& record, int span, int n, int m, int o);

// One time table while its builder writes it.
struct TimeTable {
  int table = 0;
  int span = perPeriod;
  int column = columnTotal;
  int n = 0;
  int width = 0;              // n + 4
  int openingColumn = 0;      // 1 when cell 0 is shown as a column
  std::int16_t fileType = 0;  // valuesPerPeriod or valuesPerYear
  std::vector<int> cells;     // time_cell_map of the table's span
  std::int32_t* nodeCounter = nullptr;
  std::int32_t* rowCounter = nullptr;
  std::int32_t foreignNodes = 0;  // node numbers given to rows of other tables
  TableRecord record{};

  // Node number of top-level row i (from 0).
  std::int32_t top(int i) const { return record.rootNode + i; }
  // A zeroed working row of the table's width.
  std::vector<double> zero_row() const { return std::vector<double>(static_cast<std::size_t>(width), 0.0); }
};

// Starts a time table: the record with title, the top-level rows reserved
// from the node counter (rootNode = counter on entry), the column count and
// groups. withOpening says whether the builder honours stbEnabled for the
// opening column.
TimeTable begin_time_table(int table, std::int32_t titleKey, int rowCount, int span, int column, bool withOpening,
                           std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);

// Sets nodeCount (leaving out the node numbers of rows added to other
// tables) and writes the record: the last write of a table.
void finish_time_table(TimeTable& t);

// A row node as a builder starts it: key and sub-key, level 2 at depth 0 or
// level 3 below, `children` node numbers reserved from the node counter.
RowNode start_row_node(TimeTable& t, std::int32_t key, int depth, int children, std::int16_t subKey = 3);

// Stores the row's values with the zero test (cells within 1e-6 become
// exactly 0 in `row` itself), sets nextSibling and writes the node under
// its number.
void write_row(TimeTable& t, std::int32_t number, RowNode& node, double* row, std::int32_t nextSibling);

// Writes a row without values (status 'z', no value row).
void write_heading_row(std::int32_t number, RowNode& node, std::int32_t nextSibling);

// Gives a heading row written earlier the values it heads: reads the node
// back, stores the row and writes the node again; a heading that cannot be
// read stays without values.
void store_heading_total(TimeTable& t, std::int32_t number, double* row);

// Writes a row back into the table it belongs to: over its value row when
// it has one, else stored with the zero test and its node rewritten.
void write_row_back(std::int32_t number, RowNode& node, double* row, int width, std::int16_t fileType,
                    std::int32_t* rowCounter);

// Reads the values of node `number` of a table with the given record:
// 1 with the node and `width` cells (zeros without a value row), else 0.
int read_node_values(const TableRecord& record, std::int32_t number, RowNode* node, std::vector<double>* row);

// Amends an existing row of an earlier table: its values op (row_operate)
// `with` over all its cells, written back. 0 when the table or the node
// cannot be read.
int amend_table_row(int table, std::int32_t number, const double* with, char op, std::int32_t* rowCounter);

// Adds `node` as the last child of row `parent` of an earlier table: the
// node takes the next node number, the parent's child count and the
// table's nodeCount grow by one. Returns the node's number, or 0 when the
// parent or the table cannot be read. The caller stores the node's values
// before (status and valueRow travel with it).
std::int32_t add_child_to_table(int table, std::int32_t parent, RowNode node, std::int32_t* nodeCounter);

// The number of the child of row `parent` with the key (sub-key 3 unless
// given), or 0.
std::int32_t find_child_row(std::int32_t parent, std::int32_t key, RowNode* node, std::int16_t subKey = 3);
