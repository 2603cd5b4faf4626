#include "engine/tables/cost_table_rows.h"

#include <algorithm>

#include "model/project_slot.h"
#include "model/store/work_files.h"

namespace {

// A row as the walk of a table's chains meets it: each row's children are
// met before its next sibling. The links are indices into the walk.
struct MetRow {
  std::int32_t number = 0;
  RowNode node;          // read in place: not cleared first
  int firstChild = -1;   // the first row of its children's chain
  int nextSibling = -1;  // the next row of its own chain

  // The node of the first child when the node has children, else 0.
  std::int32_t childChain() const { return node.childCount > 0 && node.firstChild > 0 ? node.firstChild : 0; }
};

// Walks the chain from node `first` and the chains below it, appending each
// row met; returns the index of the chain's first row (-1 for none). A
// failed node read ends a chain there; stepsLeft bounds the whole walk.
int walk_chain(std::int32_t first, std::uint32_t& stepsLeft, std::vector<MetRow>& met) {
  int head = -1;
  int last = -1;
  for (std::int32_t n = first; n > 0 && stepsLeft > 0; --stepsLeft) {
    // The node is read straight into its place in the walk.
    const int at = static_cast<int>(met.size());
    MetRow& row = met.emplace_back();
    row.number = n;
    if (read_row_node(static_cast<std::uint32_t>(n), &row.node) != 1) {
      met.pop_back();
      break;
    }
    if (last < 0) {
      head = at;
    } else {
      met[static_cast<std::size_t>(last)].nextSibling = at;
    }
    last = at;
    const std::int32_t firstChild = row.childChain();
    n = row.node.nextSibling;
    // The walk may move as it grows: `row` is not used past here.
    if (firstChild > 0) {
      const int children = walk_chain(firstChild, stepsLeft, met);
      met[static_cast<std::size_t>(at)].firstChild = children;
    }
  }
  return head;
}

// Adds a row met to a list of the table, made in its place.
CostSourceRow& add_source_row(std::vector<CostSourceRow>& list, const MetRow& met) {
  CostSourceRow& row = list.emplace_back();
  row.number = met.number;
  row.node = met.node;
  return row;
}

// Reads a row's rowWidth cells into `cells`: zeros for 'z' and 'h' rows and
// when the value row cannot be read.
void read_row_cells(const RowNode& node, const TableRecord& record, double* cells) {
  if (record.rowWidth <= 0) return;
  if (node.status == 'z' || node.status == 'h' || node.valueRow == 0 ||
      read_value_row(record.valueFileType, record.rowWidth, cells, node.valueRow) != 1) {
    std::fill(cells, cells + record.rowWidth, 0.0);
  }
}

// The buffers of tables no longer used, for the next reads: a costing pass
// reads a few hundred tables of much the same size, and making their
// buffers anew each time is a good part of the reading.
struct SpareBuffers {
  std::vector<CostSourceRow> rows;
  std::vector<CostSourceRow> below;
  std::unique_ptr<double[]> cells;
  std::size_t cellRoom = 0;
};
constexpr std::size_t maxSpares = 8;
std::vector<SpareBuffers> spares;

}  // namespace

CostSourceTable::~CostSourceTable() {
  if (cells_ == nullptr || spares.size() >= maxSpares) return;
  SpareBuffers& spare = spares.emplace_back();
  rows.clear();
  below_.clear();
  spare.rows = std::move(rows);
  spare.below = std::move(below_);
  spare.cells = std::move(cells_);
  spare.cellRoom = cellRoom_;
}

int CostSourceTable::find(std::int32_t key, int from) const {
  for (int i = std::max(from, 0); i < static_cast<int>(rows.size()); ++i) {
    if (rows[static_cast<std::size_t>(i)].titled(key)) return i;
  }
  return -1;
}

CostCells CostSourceTable::cells(int i) const {
  if (i >= 0 && i < static_cast<int>(rows.size())) return rows[static_cast<std::size_t>(i)].values;
  const std::size_t width = static_cast<std::size_t>(std::max<int>(record.rowWidth, 0));
  return cells_ != nullptr && cellCount_ >= width ? CostCells(cells_.get() + (cellCount_ - width), width) : CostCells();
}

std::vector<double> cost_row_values(const RowNode& node, const TableRecord& record) {
  std::vector<double> values(static_cast<std::size_t>(std::max<int>(record.rowWidth, 0)), 0.0);
  if (!values.empty()) read_row_cells(node, record, values.data());
  return values;
}

CostSourceTable read_cost_source(int table, bool skipFirst) {
  CostSourceTable t;
  if (table <= 0 || read_table_record(static_cast<std::uint32_t>(table), &t.record) != 1) return t;
  t.found = true;
  if (!spares.empty()) {
    SpareBuffers& spare = spares.back();
    t.rows = std::move(spare.rows);
    t.below_ = std::move(spare.below);
    t.cells_ = std::move(spare.cells);
    t.cellRoom_ = spare.cellRoom;
    spares.pop_back();
  }
  // The walk, kept from one read to the next (no read is nested in another).
  static std::vector<MetRow> met;
  static std::vector<int> origin;  // the walk's index of each row below the top
  met.clear();
  origin.clear();
  // A chain cannot be longer than the node file: a damaged one that loops ends there.
  std::uint32_t stepsLeft = count_row_nodes();
  const int head = walk_chain(t.record.rootNode, stepsLeft, met);

  // Only the rows the record counts belong to the table, and of a row's
  // children only as many as its node counts.
  static std::vector<int> top;  // the walk's index of each top-level row
  top.clear();
  const int rowCount = std::max<int>(t.record.rowCount, 0);
  for (int i = head; i >= 0 && static_cast<int>(top.size()) < rowCount;
       i = met[static_cast<std::size_t>(i)].nextSibling) {
    top.push_back(i);
  }
  const std::size_t from = skipFirst && !top.empty() ? 1 : 0;
  t.rows.reserve(top.size() - from);
  for (std::size_t k = from; k < top.size(); ++k) add_source_row(t.rows, met[static_cast<std::size_t>(top[k])]);
  // Each row's children side by side below the top, breadth first; the
  // room for every row met is taken at once, so the views stay put.
  t.below_.reserve(met.size());
  auto attach = [&](CostSourceRow& row, int at) {
    const std::size_t begin = t.below_.size();
    int child = met[static_cast<std::size_t>(at)].firstChild;
    for (int k = 0; child >= 0 && k < row.node.childCount; ++k) {
      add_source_row(t.below_, met[static_cast<std::size_t>(child)]);
      origin.push_back(child);
      child = met[static_cast<std::size_t>(child)].nextSibling;
    }
    row.children = CostSourceRows(t.below_.data() + begin, t.below_.size() - begin);
  };
  for (std::size_t k = from; k < top.size(); ++k) attach(t.rows[k - from], top[k]);
  for (std::size_t k = 0; k < t.below_.size(); ++k) attach(t.below_[k], origin[k]);

  // The cells of every row, then one row of zeros for rows a table lacks.
  const std::size_t width = static_cast<std::size_t>(std::max<int>(t.record.rowWidth, 0));
  t.cellCount_ = (t.rows.size() + t.below_.size() + 1) * width;
  if (t.cells_ == nullptr || t.cellRoom_ < t.cellCount_) {
    t.cells_ = std::make_unique_for_overwrite<double[]>(t.cellCount_);
    t.cellRoom_ = t.cellCount_;
  }
  double* cells = t.cells_.get();
  for (std::vector<CostSourceRow>* list : {&t.rows, &t.below_}) {
    for (CostSourceRow& row : *list) {
      read_row_cells(row.node, t.record, cells);
      row.values = CostCells(cells, width);
      cells += width;
    }
  }
  std::fill(cells, cells + width, 0.0);
  return t;
}

bool find_cost_source_row(int table, std::int32_t key, CostSourceRow* row) {
  TableRecord record;
  if (table <= 0 || read_table_record(static_cast<std::uint32_t>(table), &record) != 1) return false;
  std::uint32_t stepsLeft = count_row_nodes();
  int rowsLeft = std::max<int>(record.rowCount, 0);
  for (std::int32_t n = record.rootNode; n > 0 && stepsLeft > 0 && rowsLeft > 0; --stepsLeft, --rowsLeft) {
    if (read_row_node(static_cast<std::uint32_t>(n), &row->node) != 1) return false;
    row->number = n;
    if (row->titled(key)) return true;
    n = row->node.nextSibling;
  }
  return false;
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
    l.items[k] = {from, std::max(end - from, 0)};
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
