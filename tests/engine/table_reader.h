// Reads a table of the open table store back as a tree of rows, for tests
// that check what a builder wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/store/table_records.h"
#include "model/store/work_files.h"

struct ReadRow {
  std::int32_t number = 0;
  RowNode node{};
  std::vector<double> cells;  // rowWidth cells; zeros unless the row holds values
  std::vector<ReadRow> children;

  const ReadRow* child(std::int32_t key) const {
    for (const ReadRow& c : children) {
      if (c.node.key == key) return &c;
    }
    return nullptr;
  }
};

struct ReadTable {
  bool found = false;
  TableRecord record{};
  std::vector<ReadRow> rows;

  // The first top-level row with the key, or null.
  const ReadRow* top(std::int32_t key) const {
    for (const ReadRow& r : rows) {
      if (r.node.key == key) return &r;
    }
    return nullptr;
  }
};

namespace table_reader_detail {

inline std::vector<ReadRow> read_chain(std::int32_t first, int count, const TableRecord& record) {
  std::vector<ReadRow> rows;
  std::int32_t n = first;
  for (int i = 0; i < count && n != 0; ++i) {
    ReadRow row;
    row.number = n;
    if (read_row_node(static_cast<std::uint32_t>(n), &row.node) == 0) break;
    row.cells.assign(static_cast<std::size_t>(record.rowWidth), 0.0);
    if (row.node.status != 'z' && row.node.status != 'h' && row.node.valueRow != 0) {
      read_value_row(record.valueFileType, record.rowWidth, row.cells.data(), row.node.valueRow);
    }
    if (row.node.childCount > 0) row.children = read_chain(row.node.firstChild, row.node.childCount, record);
    n = row.node.nextSibling;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace table_reader_detail

inline ReadTable read_table(int table) {
  ReadTable t;
  if (read_table_record(static_cast<std::uint32_t>(table), &t.record) == 0) return t;
  t.found = true;
  t.rows = table_reader_detail::read_chain(t.record.rootNode, t.record.rowCount, t.record);
  return t;
}
