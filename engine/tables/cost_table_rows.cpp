#include "engine/tables/cost_table_rows.h"

#include <algorithm>

#include "model/project_slot.h"
#include "model/store/work_files.h"

namespace {

std::vector<CostSourceRow> read_chain(std::int32_t first, const TableRecord& record, std::uint32_t& stepsLeft,
                                      int expected) {
  std::vector<CostSourceRow> rows;
  // The rows the record or the parent counts, so that the chain is not moved while it grows.
  rows.reserve(static_cast<std::size_t>(std::clamp(expected, 0, 4096)));
  for (std::int32_t n = first; n > 0 && stepsLeft > 0; --stepsLeft) {
    CostSourceRow row;
    row.number = n;
    if (read_row_node(static_cast<std::uint32_t>(n), &row.node) != 1) break;
    row.values = cost_row_values(row.node, record);
    if (row.node.childCount > 0 && row.node.firstChild > 0) {
      row.children = read_chain(row.node.firstChild, record, stepsLeft, row.node.childCount);
      if (row.children.size() > static_cast<std::size_t>(row.node.childCount)) {
        row.children.resize(static_cast<std::size_t>(row.node.childCount));
      }
    }
    n = row.node.nextSibling;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

int CostSourceTable::find(std::int32_t key, int from) const {
  for (int i = std::max(from, 0); i < static_cast<int>(rows.size()); ++i) {
    if (rows[static_cast<std::size_t>(i)].titled(key)) return i;
  }
  return -1;
}

std::vector<double> cost_row_values(const RowNode& node, const TableRecord& record) {
  std::vector<double> values(static_cast<std::size_t>(std::max<int>(record.rowWidth, 0)), 0.0);
  if (node.status == 'z' || node.status == 'h' || node.valueRow == 0 || values.empty()) return values;
  if (read_value_row(record.valueFileType, record.rowWidth, values.data(), node.valueRow) != 1) {
    std::fill(values.begin(), values.end(), 0.0);
  }
  return values;
}

CostSourceTable read_cost_source(int table, bool skipFirst) {
  CostSourceTable t;
  if (table <= 0 || read_table_record(static_cast<std::uint32_t>(table), &t.record) != 1) return t;
  t.found = true;
  // A chain cannot be longer than the node file: a damaged one that loops ends there.
  std::uint32_t stepsLeft = count_row_nodes();
  t.rows = read_chain(t.record.rootNode, t.record, stepsLeft, t.record.rowCount);
  // Only the rows the record counts belong to the table.
  if (t.rows.size() > static_cast<std::size_t>(std::max<int>(t.record.rowCount, 0))) {
    t.rows.resize(static_cast<std::size_t>(std::max<int>(t.record.rowCount, 0)));
  }
  if (skipFirst && !t.rows.empty()) t.rows.erase(t.rows.begin());
  return t;
}

CostFrame cost_frame_of(const TableRecord& record, int slot) {
  CostFrame f = cost_frame(record.valueFileType == valuesPerProductionYear ? 1 : 0, slot);
  f.n = std::max(record.rowWidth - 4, 0);
  return f;
}

SourceLayout layout_of(const CostSourceTable& b) {
  SourceLayout l;
  l.capacity = b.find(costRowCapacityUse);
  const std::int32_t keys[3] = {costRowBlock1, costRowBlock2, costRowDepreciation};
  int from = l.capacity + 1;
  for (int k = 0; k < 3; ++k) {
    l.marks[k] = b.find(keys[k], from);
    const int end = l.marks[k] >= 0 ? l.marks[k] : from;
    for (int i = from; i < end; ++i) l.items[k].push_back(i);
    if (l.marks[k] >= 0) from = l.marks[k] + 1;
  }
  l.financial = b.find(costRowFinancialCharges, from);
  l.block3 = b.find(costRowBlock3, from);
  l.total = b.find(costRowTotal, from);
  if (l.block3 >= 0 && l.total > l.block3 + 1) l.last = l.block3 + 1;
  l.unitCosts = b.find(costRowUnitCosts, from);
  if (!b.rows.empty() && static_cast<int>(b.rows.size()) - 1 > l.total && l.total >= 0) {
    l.ratio = static_cast<int>(b.rows.size()) - 1;
  }
  return l;
}
