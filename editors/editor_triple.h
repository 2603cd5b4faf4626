// How the table editors lay the linked quantity, price and amount of a
// period over rows: an item's rows 1, 2 and 3 (the row types) hold the
// three, one period a column. The rule itself lives with the triple in
// the model; this maps the editors' taken rows and block cells onto it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editors/table_editor.h"
#include "model/data_blocks/linked_triple.h"

// The row type of each of the three (1-based, as EditorRow::rowType).
inline constexpr int tripleFirstRowType = 1;
inline constexpr int tripleLastRowType = 3;

bool is_triple_row(int rowType);

// A value typed by the item's first row the block takes (rowType; first:
// the item's first row): it covers that row and the rows of the three the
// block takes below it.
TripleSpan typed_span(const ApplyBlock& block, int first, int rowType);
// The same by which of the item's rows are taken (marked(rowType)).
TripleSpan typed_span(int rowType, const std::function<bool(int rowType)>& marked);

// Why a number typed over the block is refused: it covers an item's three
// linked rows together (EditorMember::linkedTriple), which take only 0 or
// 1; the reason names the three rows. Empty when the block takes it.
std::string typed_triple_refusal(const TableEditorState& s, const ApplyBlock& block, double v);

// The item's rows of the three inside a block of rows firstBlockRow..
// lastBlockRow (first: the item's first row; the block meets the three).
TripleSpan block_span(int first, int firstBlockRow, int lastBlockRow);

// A copied share of a block, item by item and column by column: the share
// of an item's span goes out once, at its first cell, and each cell of the
// span gets its number. take() returns the cell's number, or none where the
// cell was not the span's and the span's share is not yet known.
class TripleShareWalk {
 public:
  TripleShareWalk(const std::vector<BlockCell>& cells, double factor);
  // The triple t of the item at first, column; rowType the cell's row.
  std::optional<double> take(CostTriple& t, int first, int column, int rowType);

 private:
  int firstBlockRow_ = 0;
  int lastBlockRow_ = 0;
  double factor_ = 0.0;
  std::map<std::pair<int, int>, std::pair<TripleSpan, std::vector<double>>> taken_;
};

// The block's cell at row, column (null: not in the block), and its
// clipboard number (none: no cell, no text or no number).
const BlockCell* block_cell_at(const std::vector<BlockCell>& cells, int row, int column);
std::optional<double> block_number_at(const std::vector<BlockCell>& cells, int row, int column);

// The item's three rows pasted at one column: span and the numbers read.
struct TriplePaste {
  TripleSpan span;
  PastedTriple in;
};
// The paste of the block's rows of the item at first (rowType: the block's
// first row of the item), column c; none where the cell above belongs to
// the block too (the item's paste started there).
std::optional<TriplePaste> triple_paste_at(const std::vector<BlockCell>& cells, int first, int rowType, int column);
