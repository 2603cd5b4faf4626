// Reading the rows of a cost table written earlier in the run: its record,
// its top-level chain with each row's node and values, and the children of
// a row; what the consolidated, allocated and rewritten cost tables walk.
#pragma once

#include <cstdint>
#include <vector>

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
