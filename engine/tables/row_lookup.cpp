#include "engine/tables/row_lookup.h"

#include "model/store/work_files.h"

namespace {

// The top-level row of the table with sub-key 3 and the key: its number, or
// 0. record gets the table record.
std::uint32_t find_titled_row(int table, std::int32_t key, TableRecord* record, RowNode* node) {
  if (table <= 0 || !read_table_record(static_cast<std::uint32_t>(table), record)) return 0;
  // A chain cannot be longer than the node file; a damaged one that loops
  // ends there.
  std::uint32_t stepsLeft = count_row_nodes();
  for (std::int32_t n = record->rootNode; n > 0 && stepsLeft-- > 0; n = node->nextSibling) {
    if (!read_row_node(static_cast<std::uint32_t>(n), node)) return 0;
    if (node->subKey == 3 && node->key == key) return static_cast<std::uint32_t>(n);
  }
  return 0;
}

}  // namespace

void read_table_row(double* row, int table, int count, std::int32_t key) {
  for (int i = 0; i < count; ++i) row[i] = 0.0;
  TableRecord record;
  RowNode node;
  if (find_titled_row(table, key, &record, &node) == 0 || node.status == 'z') return;
  if (!read_value_row(record.valueFileType, static_cast<std::int16_t>(count), row, node.valueRow)) {
    for (int i = 0; i < count; ++i) row[i] = 0.0;
  }
}

int find_table_row(int table, RowNode* node, std::uint32_t* nodeNumber, std::int32_t key) {
  TableRecord record;
  std::uint32_t n = find_titled_row(table, key, &record, node);
  if (n == 0) return 0;
  *nodeNumber = n;
  return 1;
}
