// Reading the rows of a cost table written earlier in the run: its record,
// its top-level chain with each row's node and values, and the children of
// a row; what the consolidated, allocated and rewritten cost tables walk.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/tables/cost_tables.h"
#include "model/store/table_records.h"

struct CostSourceRow {
  std::int32_t number = 0;
  RowNode node{};
  std::vector<double> values;  // rowWidth cells; zeros for 'z' rows or a failed read
  std::vector<CostSourceRow> children;

  bool titled(std::int32_t key) const { return node.subKey == 3 && node.key == key; }
  bool shareRow() const { return titled(300) || titled(301) || titled(354); }
};

struct CostSourceTable {
  bool found = false;
  TableRecord record{};
  std::vector<CostSourceRow> rows;

  // Index of the first top-level titled row with the key; -1 when none.
  int find(std::int32_t key, int from = 0) const;
};

// The table's record and top-level rows with their children (a failed node
// read ends the chain there). skipFirst drops the first top-level row.
CostSourceTable read_cost_source(int table, bool skipFirst = false);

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
struct SourceLayout {
  int capacity = -1;            // row 347
  std::vector<int> items[3];    // item rows of blocks 1 to 3
  int marks[3] = {-1, -1, -1};  // 348, 349, 350
  int financial = -1;           // 351
  int block3 = -1;              // 352
  int last = -1;                // the last item
  int total = -1;               // 353
  int unitCosts = -1;           // 582
  int ratio = -1;               // the last row (ratio row)
};
SourceLayout layout_of(const CostSourceTable& b);
