// The calculation array of an input item: reals indexed [row][quantity]
// [currency column], element (r, q, c) at r x (Q x 3) + q x 3 + c, held in
// the item's calcArray (empty = none). Rows are periods, quantities depend on
// the item kind, and the three columns are local (0), foreign (1) and total
// (2). The array of an item with children is the element-wise sum of its
// children's arrays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

struct ProjectSlot;

inline constexpr int calcColumnCount = 3;  // the CurrencyColumn values

// The shape of one kind's arrays: rows x quantities x 3.
struct CalcDims {
  int rows = 0;
  int quantities = 0;

  std::size_t size() const {
    return rows > 0 && quantities > 0 ? static_cast<std::size_t>(rows) * static_cast<std::size_t>(quantities) * 3 : 0;
  }
  std::size_t index(int row, int quantity, int column) const {
    return (static_cast<std::size_t>(row) * static_cast<std::size_t>(quantities) + static_cast<std::size_t>(quantity)) *
               3 +
           static_cast<std::size_t>(column);
  }
};

// Reads and writes one array of a known shape. Every index is checked at
// both ends: an element outside the shape or the array reads 0 and takes
// no write, so that an input no check foresaw never reaches memory beyond
// the array.
class CalcArrayRef {
 public:
  CalcArrayRef(std::vector<double>& cells, CalcDims dims) : cells_(cells), dims_(dims) {}

  double& at(int row, int quantity, int column) {
    if (!inside(row, quantity, column)) {
      discard_ = 0.0;
      return discard_;
    }
    return cells_[dims_.index(row, quantity, column)];
  }
  double at(int row, int quantity, int column) const {
    return inside(row, quantity, column) ? cells_[dims_.index(row, quantity, column)] : 0.0;
  }
  bool inside(int row, int quantity, int column) const {
    return row >= 0 && row < dims_.rows && quantity >= 0 && quantity < dims_.quantities && column >= 0 &&
           column < calcColumnCount && dims_.index(row, quantity, column) < cells_.size();
  }
  // Books an amount into the total column and the given column (0 or 1).
  void book(int row, int quantity, int column, double amount) {
    at(row, quantity, columnTotal) += amount;
    if (column != columnTotal) at(row, quantity, column) += amount;
  }
  const CalcDims& dims() const { return dims_; }

 private:
  std::vector<double>& cells_;
  CalcDims dims_;
  double discard_ = 0.0;  // what a write outside the array goes to
};

// Element (row, quantity, column) of an item's array; 0 when the item has
// none or the element lies outside it. Inline: the table builders read
// their rows cell by cell through it.
inline double calc_cell(const InputItem* item, const CalcDims& dims, int row, int quantity, int column) {
  if (item == nullptr || row < 0 || row >= dims.rows || quantity < 0 || quantity >= dims.quantities || column < 0 ||
      column >= calcColumnCount) {
    return 0.0;
  }
  const std::size_t i = dims.index(row, quantity, column);
  return i < item->calcArray.size() ? item->calcArray[i] : 0.0;
}

// Makes the item's array a zeroed one of the given shape. An array the item
// still holds from its last computation of the run, or the all-zero one it
// released then, is cleared in place rather than made anew, and only in the
// part that computation wrote: items are computed again and again in a run
// (for each product's shares, each costing pass), always in their kind's
// one shape. Records the shape in the slot's arrayDims. The written part
// becomes the whole array; a computation that knows better narrows it.
void reset_calc_array(InputItem& item, const CalcDims& dims, ProjectSlot& slot);

// Narrows the item's written part to the rows [firstRow, endRow) of its
// shape (none when endRow <= firstRow). Every element outside must be +0.
void set_written_rows(InputItem& item, const CalcDims& dims, int firstRow, int endRow);

// Adds src element-wise into dst (both of one shape; a shorter src adds
// only what it has).
void add_calc_array(std::vector<double>& dst, const std::vector<double>& src);

// Adds the child's array into the item's (both of one shape, the item's
// freshly reset) over the child's written part only, and widens the item's
// written part to cover it. Bit for bit the sum over every element: the
// child's other elements are +0, and an element of a sum begun at +0 is
// never -0, so adding +0 leaves it as it is.
void add_child_calc_array(InputItem& item, const InputItem& child);

// Starts a sum of children: the item's written part becomes empty, to be
// widened by add_child_calc_array. The item's array must be all +0.
void begin_child_sum(InputItem& item);

// true when every element is exactly 0.
bool calc_array_is_zero(const std::vector<double>& cells);

// The common end of every item computation: an array whose every element is
// exactly 0 is released (the item then has none; the engine keeps it for
// the item's next computation) and the result is null; otherwise the result
// is the item's array. Only the written part is tested.
std::vector<double>* finish_calc_array(InputItem& item);

// Releases the item's array and its kept all-zero one.
void release_calc_arrays(InputItem& item);
