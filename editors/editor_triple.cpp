/*
 * Maps rows of the table editors onto the three linked fields, numbered 0 to 2, and works out
 * which of them a typed value, a copied share or a paste covers. Spans are runs of neighbouring
 * rows within one item, found from the taken rows or from the block's cells. The arithmetic is
 * left to the model's triple functions. Only TripleShareWalk keeps state between calls, and it
 * relies on cells being visited from top to bottom.
 */
#include "editors/editor_triple.h"

#include <algorithm>

#include "framework/typed_block_notes.h"

namespace {

int field_of(int rowType) { return rowType - tripleFirstRowType; }

}  // namespace

const BlockCell* block_cell_at(const std::vector<BlockCell>& cells, int row, int column) {
  for (const BlockCell& c : cells) {
    if (c.row == row && c.column == column) return &c;
  }
  return nullptr;
}

// None also covers a cell that is in the block but not present, or whose text is no number.
std::optional<double> block_number_at(const std::vector<BlockCell>& cells, int row, int column) {
  const BlockCell* c = block_cell_at(cells, row, column);
  double v = 0.0;
  if (c && c->present && editor_clip_number(c->clipText, &v)) return v;
  return std::nullopt;
}

bool is_triple_row(int rowType) { return rowType >= tripleFirstRowType && rowType <= tripleLastRowType; }

// Stops at the first row not taken: with rows 1 and 3 marked, a value typed at row 1 covers row 1
// alone.
TripleSpan typed_span(int rowType, const std::function<bool(int rowType)>& marked) {
  int last = rowType;
  while (last < tripleLastRowType && marked(last + 1)) ++last;
  return {field_of(rowType), field_of(last)};
}

TripleSpan typed_span(const ApplyBlock& block, int first, int rowType) {
  return typed_span(rowType, [&](int t) { return block.takes(first + t - 1); });
}

std::string typed_triple_refusal(const TableEditorState& s, const ApplyBlock& block, double v) {
  if (!s.member->linkedTriple) return {};
  for (const int r : block.rows) {
    const int rowType = s.rows[static_cast<std::size_t>(r)].rowType;
    if (!is_triple_row(rowType) || !s.member->linkedTriple(s, block, r)) continue;
    // Back to the item's first row: row 12 of type 3 gives 10.
    const int first = r - (rowType - tripleFirstRowType);
    if (span_takes(typed_span(block, first, rowType), v, AllThreeTyped::zeroOrOne)) continue;
    auto name = [&](int field) { return editor_cell_name(s, block.firstColumn, first + field); };
    return triple_block_refusal(v, AllThreeTyped::zeroOrOne, name(tripleQuantity), name(triplePrice),
                                name(tripleAmount));
  }
  return {};
}

// Clips the block to the three rows. With first 10 and a block of rows 11 to 20, the types are 2
// to 3 and the span is {1, 2}.
TripleSpan block_span(int first, int firstBlockRow, int lastBlockRow) {
  const int from = std::max(firstBlockRow - first + 1, tripleFirstRowType);
  const int to = std::min(lastBlockRow - first + 1, tripleLastRowType);
  return {field_of(from), field_of(std::max(from, to))};
}

TripleShareWalk::TripleShareWalk(const std::vector<BlockCell>& cells, double factor) : factor_(factor) {
  if (cells.empty()) return;
  // Takes the cells to be in row order, so the first and last give the block's extent.
  firstBlockRow_ = cells.front().row;
  lastBlockRow_ = cells.back().row;
}

std::optional<double> TripleShareWalk::take(CostTriple& t, int first, int column, int rowType) {
  const int field = field_of(rowType);
  const auto key = std::make_pair(first, column);
  const TripleSpan span = block_span(first, firstBlockRow_, lastBlockRow_);
  // The span's first cell computes the whole share and replaces t by the rest; later cells only
  // read the stored numbers and leave t alone.
  if (field == span.first) {
    TripleShare share = share_over(t, span, factor_);
    t = share.rest;
    taken_[key] = {span, share.cells};
  }
  const auto it = taken_.find(key);
  if (it == taken_.end()) return std::nullopt;
  const int index = field - it->second.first.first;
  if (index < 0 || index >= static_cast<int>(it->second.second.size())) return std::nullopt;
  return it->second.second[static_cast<std::size_t>(index)];
}

std::optional<TriplePaste> triple_paste_at(const std::vector<BlockCell>& cells, int first, int rowType, int column) {
  const int row = first + rowType - 1;
  if (rowType > tripleFirstRowType && block_cell_at(cells, row - 1, column)) return std::nullopt;
  // Row first + last is the row of type last + 1, so this looks one row ahead.
  int last = rowType;
  while (last < tripleLastRowType && block_cell_at(cells, first + last, column)) ++last;
  auto read = [&](int t) {
    return t >= rowType && t <= last ? block_number_at(cells, first + t - 1, column) : std::nullopt;
  };
  return TriplePaste{{field_of(rowType), field_of(last)}, {read(1), read(2), read(3)}};
}
