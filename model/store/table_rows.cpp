// Finding, storing and combining rows of the table store.
#include "model/store/table_rows.h"

#include <cmath>
#include <cstring>

#include "model/store/work_files.h"

namespace {

// Finds rows of the table store by walking its node links, and prepares, combines and stores rows
// of cells. The three public fetches share one walk and differ only in which status and value row
// they take from the node found. On the storing side init_row_node sets up a node, row_operate
// fills the cells and a store function appends them, noting their row number in the node. The
// store functions change the node in memory only: the caller still has to write it, while
// save_row_node_as_base writes it itself.
enum class FetchKind { current, base, any };

// Follows siblings until key and sub-key both match, then goes down to the first child for the
// next level. The first match on a level is final: when its children lack the next key the result
// is 0, even if a later sibling has the same key.
int fetch_row(FetchKind kind, int table, const std::int32_t* keys, const std::int16_t* subKeys, int level,
              RowNode* node, std::vector<double>* row, std::int16_t* width) {
  row->clear();
  *width = 0;
  TableRecord record;
  if (table <= 0 || !read_table_record(static_cast<std::uint32_t>(table), &record)) return 0;
  if (record.rowWidth <= 0 || level < 0) return 0;
  // The row keeps all its cells while width leaves four out: with rowWidth 16 and type 0, row has
  // 16 cells and width is 12.
  const std::int16_t type = record.valueFileType;
  *width = type < 4 ? static_cast<std::int16_t>(record.rowWidth - 4) : record.rowWidth;
  row->assign(static_cast<std::size_t>(record.rowWidth), 0.0);

  // A chain can only be as long as the node file; a damaged file whose
  // links form a loop ends the walk there.
  std::uint32_t stepsLeft = count_row_nodes();
  int l = 0;
  std::int32_t n = record.rootNode;
  while (n != 0) {
    // Each node visited costs one step. A negative link is refused before the cast below would
    // turn it into a huge record number.
    if (stepsLeft-- == 0 || n < 0) return 0;
    if (!read_row_node(static_cast<std::uint32_t>(n), node)) return 0;
    if (node->key != keys[l] || node->subKey != subKeys[l]) {
      n = node->nextSibling;
      continue;
    }
    if (l < level) {
      ++l;
      n = node->firstChild;
      continue;
    }
    char status = kind == FetchKind::base ? node->baseStatus : node->status;
    std::int32_t valueRow = kind == FetchKind::base ? node->baseValueRow : node->valueRow;
    bool hasValues = kind == FetchKind::any || status == 'd' || status == 'i';
    // A row without values still counts as found; its cells are the zeros assigned above.
    if (!hasValues || valueRow == 0) return 1;
    if (read_value_row(type, record.rowWidth, row->data(), valueRow)) return 1;
    row->assign(row->size(), 0.0);
    return 0;
  }
  return 0;
}

}  // namespace

int fetch_table_row(int table, const std::int32_t* keys, const std::int16_t* subKeys, int level, RowNode* node,
                    std::vector<double>* row, std::int16_t* width) {
  return fetch_row(FetchKind::current, table, keys, subKeys, level, node, row, width);
}

int fetch_base_table_row(int table, const std::int32_t* keys, const std::int16_t* subKeys, int level, RowNode* node,
                         std::vector<double>* row, std::int16_t* width) {
  return fetch_row(FetchKind::base, table, keys, subKeys, level, node, row, width);
}

int fetch_table_row_any(int table, const std::int32_t* keys, const std::int16_t* subKeys, int level, RowNode* node,
                        std::vector<double>* row, std::int16_t* width) {
  return fetch_row(FetchKind::any, table, keys, subKeys, level, node, row, width);
}

// The whole record is written, so node must hold every field of node n, not just the status and
// value row.
void save_row_node_as_base(std::uint32_t n, RowNode* node) {
  node->baseStatus = node->status;
  node->baseValueRow = node->valueRow;
  write_row_node(n, *node);
}

namespace {

// Two cells at a time, without a branch per cell: the compiler does not
// find this form itself, and the rows are short and mix zeros and values.
using CellPair = double __attribute__((vector_size(16)));
using CellPairBits = long long __attribute__((vector_size(16)));

}  // namespace

int flush_zero_row(double* row, int count) {
  // A cell that is not a number is not greater than the threshold either,
  // so it is cleared like a tiny one; a cleared cell is +0.0 (all bits 0)
  // and a kept one is not zero, so the row is zero when no bit is left.
  const CellPair threshold = {zeroRowThreshold, zeroRowThreshold};
  CellPairBits left = {0, 0};
  int i = 0;
  for (; i + 2 <= count; i += 2) {
    CellPair cells;
    // Copying through memcpy lets the row start at any double, without the 16-byte alignment a
    // CellPair has.
    std::memcpy(&cells, row + i, sizeof cells);
    const CellPair size = cells < 0 ? -cells : cells;
    // The comparison gives all ones or all zeros per cell, so the AND keeps a cell's bits or
    // clears them: {5e-7, -2.0} becomes {0.0, -2.0}.
    const CellPairBits kept = reinterpret_cast<CellPairBits>(cells) & (size > threshold);
    std::memcpy(row + i, &kept, sizeof kept);
    left |= kept;
  }
  std::uint64_t tail = 0;
  // An odd count leaves one cell: of 5, cells 0 to 3 go in pairs and cell 4 here.
  for (; i < count; ++i) {
    const double cell = std::fabs(row[i]) > zeroRowThreshold ? row[i] : 0.0;
    row[i] = cell;
    std::uint64_t bits;
    std::memcpy(&bits, &cell, sizeof bits);
    tail |= bits;
  }
  return (left[0] | left[1] | static_cast<long long>(tail)) == 0 ? 1 : 0;
}

void store_node_row(RowNode* node, double* row, int count, std::int32_t* rowCounter, std::int16_t type) {
  if (flush_zero_row(row, count)) {
    node->status = 'z';
    node->valueRow = 0;
    return;
  }
  node->status = 'd';
  // The number taken must be the place the append gives the row, so the counter has to run from 1
  // in step with the value file, and count has to equal the table's rowWidth, from which readers
  // compute the offset.
  node->valueRow = (*rowCounter)++;
  append_value_row(type, static_cast<std::int16_t>(count), row);
}

// Tiny cells are stored as they are. Unless the caller sets status 'd' or 'i', only
// fetch_table_row_any gives these values back.
void store_node_row_always(RowNode* node, const double* row, int count, std::int32_t* rowCounter, std::int16_t type) {
  node->valueRow = (*rowCounter)++;
  append_value_row(type, static_cast<std::int16_t>(count), row);
}

void row_operate(const double* a, const double* b, double* out, int count, char op) {
  // NaN compares unequal to 0.0, so it needs its own test.
  auto divisorOk = [](double d) { return d != 0.0 && !std::isnan(d); };
  switch (op) {
    case '+':
      for (int i = 0; i < count; ++i) out[i] = a[i] + b[i];
      break;
    case '-':
      for (int i = 0; i < count; ++i) out[i] = a[i] - b[i];
      break;
    case '*':
      for (int i = 0; i < count; ++i) out[i] = a[i] * b[i];
      break;
    case 'p':
      for (int i = 0; i < count; ++i) out[i] = a[i] * b[i] / 100.0;
      break;
    case '/':
      for (int i = 0; i < count; ++i) out[i] = divisorOk(b[i]) ? a[i] / b[i] : 0.0;
      break;
    case '%':
      for (int i = 0; i < count; ++i) out[i] = divisorOk(b[i]) ? a[i] / b[i] * 100.0 : 0.0;
      break;
    // Compares each cell with the one before: with a and b both {10, 12, 18}, out is {0, 1.2,
    // 1.5}. Writing into b would destroy b[i - 1] before it is read.
    case '<':
      if (count < 1) break;
      out[0] = 0.0;
      for (int i = 1; i < count; ++i) out[i] = divisorOk(b[i - 1]) ? a[i] / b[i - 1] : 0.0;
      break;
    case 't':
      for (int i = 0; i < count; ++i) out[i] = a[i];
      break;
    default: break;
  }
}

// Deeper rows need their level and depth set after this call, and nextSibling too, since fetches
// follow that link and not the node numbers.
void init_row_node(RowNode* node, std::int32_t* nodeCounter, int children, std::int16_t subKey, std::int32_t key) {
  node->level = 2;
  node->style = 0;
  node->depth = 0;
  std::memset(node->code, 0, sizeof node->code);
  node->status = 'z';
  node->valueRow = 0;
  node->nextSibling = 0;
  node->blockEnd = 0;
  node->rowMark = 0;
  node->expandFlag = 0;
  node->key = key;
  node->subKey = subKey;
  node->childCount = static_cast<std::int16_t>(children);
  if (children != 0) {
    // With the counter at 7 and 3 children, nodes 7 to 9 are reserved and the counter moves to 10.
    node->firstChild = *nodeCounter;
    *nodeCounter += children;
  } else {
    node->firstChild = 0;
  }
}
