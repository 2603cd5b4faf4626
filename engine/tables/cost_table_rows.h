// Reading the rows of a cost table written earlier in the run: its record,
// its top-level chain with each row's node and values, and the children of
// a row; what the consolidated, allocated and rewritten cost tables walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tables/cost_tables.h"
#include "model/store/table_records.h"

// A row's cells as its table read them: a view into the table, valid while
// the table lives (each read of a table would otherwise make a vector per
// row, most of the reading's cost).
class CostCells {
 public:
  CostCells() = default;
  CostCells(const double* cells, std::size_t count) : cells_(cells), count_(count) {}
  const double* data() const { return cells_; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const double& operator[](std::size_t i) const { return cells_[i]; }
  const double* begin() const { return cells_; }
  const double* end() const { return cells_ + count_; }
  // A copy to compute with.
  std::vector<double> row() const { return std::vector<double>(begin(), end()); }

 private:
  const double* cells_ = nullptr;
  std::size_t count_ = 0;
};

// a[i] += b[i] over the cells both have, as add_cost_row does; here the
// compiler sees the loop and runs it on several cells at once.
inline void add_cost_cells(std::vector<double>& a, const CostCells& b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  double* to = a.data();
  const double* from = b.data();
  for (std::size_t i = 0; i < n; ++i) to[i] += from[i];
}
inline void add_cost_cells(std::vector<double>& a, const std::vector<double>& b) {
  add_cost_cells(a, CostCells(b.data(), b.size()));
}

struct CostSourceRow;

// The children of a row: a view into the rows its table holds.
class CostSourceRows {
 public:
  CostSourceRows() = default;
  CostSourceRows(const CostSourceRow* rows, std::size_t count) : rows_(rows), count_(count) {}
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const CostSourceRow& operator[](std::size_t i) const;
  const CostSourceRow* begin() const { return rows_; }
  const CostSourceRow* end() const;

 private:
  const CostSourceRow* rows_ = nullptr;
  std::size_t count_ = 0;
};

struct CostSourceRow {
  std::int32_t number = 0;
  RowNode node{};
  CostCells values;  // rowWidth cells; zeros for 'z' rows or a failed read
  CostSourceRows children;

  bool titled(std::int32_t key) const { return node.subKey == 3 && node.key == key; }
  bool shareRow() const { return titled(300) || titled(301) || titled(354); }
};

inline const CostSourceRow& CostSourceRows::operator[](std::size_t i) const { return rows_[i]; }
inline const CostSourceRow* CostSourceRows::end() const { return rows_ + count_; }

// A table read back: its rows' cells and children lie in the table itself,
// so it can be moved but not copied.
struct CostSourceTable {
  bool found = false;
  TableRecord record{};
  std::vector<CostSourceRow> rows;

  CostSourceTable() = default;
  // Hands its buffers back for the next read.
  ~CostSourceTable();
  CostSourceTable(const CostSourceTable&) = delete;
  CostSourceTable& operator=(const CostSourceTable&) = delete;
  CostSourceTable(CostSourceTable&&) = default;
  CostSourceTable& operator=(CostSourceTable&&) = default;

  // Index of the first top-level titled row with the key; -1 when none.
  int find(std::int32_t key, int from = 0) const;
  // The cells of top-level row i, or zeros of the record's width when there
  // is no such row.
  CostCells cells(int i) const;

 private:
  friend CostSourceTable read_cost_source(int table, bool skipFirst);
  std::vector<CostSourceRow> below_;  // every row under a top-level row
  std::unique_ptr<double[]> cells_;   // every row's cells, then a row of zeros
  std::size_t cellCount_ = 0;
  std::size_t cellRoom_ = 0;  // cells the buffer holds
};

// The table's record and top-level rows with their children (a failed node
// read ends the chain there). skipFirst drops the first top-level row.
CostSourceTable read_cost_source(int table, bool skipFirst = false);

// The first of the top-level rows the record of `table` counts that is
// titled `key`, with its node and number but no cells or children; false
// when there is none. What read_cost_source(table).find(key) finds, without
// reading the table.
bool find_cost_source_row(int table, std::int32_t key, CostSourceRow* row);

// Reads a row's values into a buffer of the record's width (zeros for 'z'
// rows and failed reads).
std::vector<double> cost_row_values(const RowNode& node, const TableRecord& record);

// The time frame of a cost table written earlier, from its record.
CostFrame cost_frame_of(const TableRecord& record, int slot);

// One row of a consolidated cost table: its node (links still to be set),
// its values and the children of row 351. ownRow marks table a's own last
// item, which keeps its value row.
struct ConsolidatedRow {
  RowNode node{};
  std::vector<double> values;
  std::vector<ConsolidatedRow> children;
  bool ownRow = false;
};
struct ConsolidatedRows {
  bool found = false;
  TableRecord record{};
  std::vector<ConsolidatedRow> rows;
};
// The rows of the consolidated table of the block from table a: a's chain
// with each row summed over a and its product tables by position.
ConsolidatedRows consolidate_cost_rows(int firstTable, int slot);

// The parts of a source cost table that the allocated table follows
// (indices into its top-level rows, -1 for a row it lacks).
// Consecutive row indices: first, first + 1, ...
struct RowRange {
  int first = 0;
  int count = 0;
  std::size_t size() const { return static_cast<std::size_t>(count); }
  int operator[](std::size_t i) const { return first + static_cast<int>(i); }
};
struct SourceLayout {
  int capacity = -1;            // row 347
  RowRange items[3];            // item rows of blocks 1 to 3
  int marks[3] = {-1, -1, -1};  // 348, 349, 350
  int financial = -1;           // 351
  int block3 = -1;              // 352
  int last = -1;                // the last item
  int total = -1;               // 353
  int unitCosts = -1;           // 582
  int ratio = -1;               // the last row (ratio row)
};
SourceLayout layout_of(const CostSourceTable& b);
