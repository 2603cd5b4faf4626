/*
 * Provides the steps from which summary tables are put together, and helpers that read and combine
 * rows of tables written earlier. A table is begun with a fixed number of top-level rows, whose
 * node numbers are reserved at once; then its rows are put, and finishing it writes the record.
 * SummaryTable carries the state between these calls: the record, the count of rows written so far
 * and the caller's node and value-row counters. Child rows take their numbers from the range their
 * parent reserved, so the parent node must be prepared first.
 */
#include "engine/tables/summary_table.h"

#include <algorithm>
#include <cstring>

#include "engine/tables/product_tables.h"
#include "engine/tables/time_table.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"

double cell_at(const Cells& row, int i) {
  return i >= 0 && i < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(i)] : 0.0;
}

// The result has the length of a. A longer b is cut and a shorter one filled up with zeros: with 8
// cells in a and 5 in b, the last three are combined with 0.
Cells combine(const Cells& a, const Cells& b, char how) {
  Cells out(a.size(), 0.0);
  Cells other = b;
  other.resize(a.size(), 0.0);
  row_operate(a.data(), other.data(), out.data(), static_cast<int>(a.size()), how);
  return out;
}

// Every level of the path is searched with sub-key 3, the one that the rows made here carry.
bool fetch_path(int table, std::initializer_list<std::int32_t> keys, Cells* row, RowNode* node) {
  const std::vector<std::int32_t> k(keys);
  return fetch_path_keyed(table, k, std::vector<std::int16_t>(k.size(), 3), row, node);
}

bool fetch_path_keyed(int table, const std::vector<std::int32_t>& k, const std::vector<std::int16_t>& sub, Cells* row,
                      RowNode* node) {
  if (k.empty() || sub.size() != k.size()) return false;
  RowNode found{};
  std::int16_t width = 0;
  Cells cells;
  // The function takes the index of the last path level and not the number of levels, hence the
  // size less 1.
  const bool ok =
      fetch_table_row(table, k.data(), sub.data(), static_cast<int>(k.size()) - 1, &found, &cells, &width) != 0;
  if (row) *row = ok ? std::move(cells) : Cells{};
  if (node) *node = ok ? found : RowNode{};
  return ok;
}

// A failed fetch leaves the row empty, and the resize turns that into zeros, so a caller cannot
// tell a missing row from a zero one.
Cells fetch_cells(int table, std::initializer_list<std::int32_t> keys, int width) {
  Cells row;
  fetch_path(table, keys, &row);
  row.resize(static_cast<std::size_t>(std::max(width, 0)), 0.0);
  return row;
}

// Cell i takes source cell i + 1, up to and including cell `last`. A source of 5, 7, 9 with width
// 4 and last = 1 gives 7, 9, 0, 0.
Cells shifted_left(const Cells& source, int width, int last) {
  Cells row(static_cast<std::size_t>(std::max(width, 0)), 0.0);
  for (int i = 0; i <= last && i < width; ++i) row[static_cast<std::size_t>(i)] = cell_at(source, i + 1);
  return row;
}

int production_span_width(int yearly, int slot) { return std::max(product_table_width(yearly, slot), 0); }

// The result is 0 when the period map does not reach the first production period.
int first_production_year(int slot) {
  const ProjectSlot& s = slots[slot];
  const int i = s.data.constructionPeriods() + 1;
  return i >= 0 && i < s.periodYearCount() ? s.periodYear[static_cast<std::size_t>(i)] : 0;
}

SummaryTable begin_summary_table(int table, std::int32_t titleKey, int rowCount, int columns, int width,
                                 std::int16_t fileType, std::int32_t heading, int firstIndex, int unit,
                                 std::int32_t* nodeCounter, std::int32_t* rowCounter) {
  SummaryTable t;
  t.table = table;
  t.width = width;
  t.fileType = fileType;
  t.nodeCounter = nodeCounter;
  t.rowCounter = rowCounter;
  t.record = make_table_record();
  t.record.titleKey = titleKey;
  // The root number must be taken before the counter moves past the reserved block, since t.top()
  // and the node count build on it.
  t.record.rootNode = *nodeCounter;
  t.record.rowCount = static_cast<std::int16_t>(rowCount);
  *nodeCounter += rowCount;
  t.record.columnCount = static_cast<std::int16_t>(columns);
  t.record.rowWidth = static_cast<std::int16_t>(width);
  std::memset(static_cast<void*>(t.record.columnGroups), 0, sizeof t.record.columnGroups);
  set_column_group(t.record.columnGroups[0], 1, columns, heading, firstIndex, unit);
  t.record.currencyColumn = 2;
  t.record.valueFileType = fileType;
  return t;
}

RowNode summary_node(SummaryTable& t, std::int32_t key, std::uint8_t style, std::int16_t blockEnd, int children) {
  RowNode node{};
  init_row_node(&node, t.nodeCounter, children, 3, key);
  node.level = 2;
  node.style = style;
  node.blockEnd = blockEnd;
  return node;
}

namespace {

// The chain ends at the row count given when the table was begun. If fewer rows are put, the last
// one written still points to a node that was not written.
std::int32_t write_at(SummaryTable& t, int index, RowNode& node) {
  const std::int32_t number = t.top(index);
  node.nextSibling = index + 1 < t.record.rowCount ? number + 1 : 0;
  write_row_node(static_cast<std::uint32_t>(number), node);
  return number;
}

std::int32_t write_next(SummaryTable& t, RowNode& node) { return write_at(t, t.written++, node); }

}  // namespace

// This does not advance the count of written rows, so a later put_row may take the same position.
std::int32_t put_row_at(SummaryTable& t, int index, RowNode& node, double* values) {
  store_node_row(&node, values, t.width, t.rowCounter, t.fileType);
  return write_at(t, index, node);
}

std::int32_t put_row(SummaryTable& t, RowNode& node, double* values) {
  store_node_row(&node, values, t.width, t.rowCounter, t.fileType);
  return write_next(t, node);
}

std::int32_t put_row(SummaryTable& t, std::int32_t key, Cells values, std::uint8_t style, std::int16_t blockEnd) {
  values.resize(static_cast<std::size_t>(t.width), 0.0);
  RowNode node = summary_node(t, key, style, blockEnd);
  return put_row(t, node, values.data());
}

// The node refers to the value row of the source, so no values are stored twice. The source must
// therefore use the same value file and width as this table.
std::int32_t put_shared_row(SummaryTable& t, std::int32_t key, const RowNode* source, std::uint8_t style,
                            std::int16_t blockEnd) {
  RowNode node = summary_node(t, key, style, blockEnd);
  if (source) {
    node.status = source->status;
    node.valueRow = source->valueRow;
  }
  return write_next(t, node);
}

std::int32_t put_empty_row(SummaryTable& t, std::int32_t key, char status, std::uint8_t style, std::int16_t blockEnd) {
  RowNode node = summary_node(t, key, style, blockEnd);
  node.status = status;
  node.valueRow = 0;
  return write_next(t, node);
}

// The returned node holds the child's own reserved range, so it can serve as the parent of a
// further level.
RowNode put_child_row(SummaryTable& t, const RowNode& parent, int i, std::int32_t key, double* values, int depth,
                      int children) {
  RowNode node{};
  init_row_node(&node, t.nodeCounter, children, 3, key);
  node.level = 3;
  node.depth = static_cast<std::uint8_t>(depth);
  store_node_row(&node, values, t.width, t.rowCounter, t.fileType);
  const std::int32_t number = parent.firstChild + i;
  node.nextSibling = i + 1 < parent.childCount ? number + 1 : 0;
  write_row_node(static_cast<std::uint32_t>(number), node);
  return node;
}

namespace {

void store_indicator(SummaryTable& t, RowNode& node, double value) {
  // At least one cell is created, so that writing the value to cell 0 stays within the row even at
  // width 0.
  Cells row(static_cast<std::size_t>(std::max(t.width, 1)), 0.0);
  row[0] = value;
  node.rowMark = 1;
  store_node_row(&node, row.data(), t.width, t.rowCounter, t.fileType);
  // This must follow the store call, which sets the status by its zero test; set earlier, the mark
  // would be lost.
  node.status = 'r';
}

}  // namespace

std::int32_t put_indicator_row(SummaryTable& t, RowNode& node, double value) {
  store_indicator(t, node, value);
  return write_next(t, node);
}

void put_indicator_child(SummaryTable& t, const RowNode& parent, int i, std::int32_t key, double value) {
  RowNode node{};
  init_row_node(&node, t.nodeCounter, 0, 3, key);
  node.level = 3;
  node.depth = 1;
  store_indicator(t, node, value);
  const std::int32_t number = parent.firstChild + i;
  node.nextSibling = i + 1 < parent.childCount ? number + 1 : 0;
  write_row_node(static_cast<std::uint32_t>(number), node);
}

void finish_summary_table(SummaryTable& t) {
  // The count takes in every number drawn since the table was begun, children included. Another
  // table on the same counter must therefore not be started before this one is finished.
  t.record.nodeCount = static_cast<std::int16_t>(*t.nodeCounter - t.record.rootNode);
  write_table_record(static_cast<std::uint32_t>(t.table), t.record);
}
