#include "engine/items/calc_array.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "model/project_slot.h"
#include "model/tree/input_item.h"

namespace {

// The item's written part, clamped to its array.
struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
};
Span written_span(const InputItem& item) {
  const std::size_t size = item.calcArray.size();
  const std::size_t end = std::min(item.calcWrittenEnd, size);
  return {std::min(item.calcWrittenBegin, end), end};
}

void clear_written(InputItem& item) {
  const Span w = written_span(item);
  std::fill(item.calcArray.begin() + static_cast<std::ptrdiff_t>(w.begin),
            item.calcArray.begin() + static_cast<std::ptrdiff_t>(w.end), 0.0);
}

bool cells_are_zero(const double* v, std::size_t n) {
  // Blocks of cells tested at once, without a branch per cell: a cell is 0
  // (or -0) when its bits without the sign are all 0. NaN is not 0.
  constexpr std::size_t block = 32;
  std::size_t i = 0;
  for (; i + block <= n; i += block) {
    std::uint64_t any = 0;
    for (std::size_t k = 0; k < block; ++k) {
      std::uint64_t bits;
      std::memcpy(&bits, v + i + k, sizeof bits);
      any |= bits << 1;
    }
    if (any != 0) return false;
  }
  for (; i < n; ++i) {
    if (v[i] != 0.0) return false;
  }
  return true;
}

// true when every element outside the written part is +0 (bit for bit):
// what clearing and summing only the written part relies on.
[[maybe_unused]] bool plus_zero_outside_written(const InputItem& item) {
  const Span w = written_span(item);
  const std::size_t size = item.calcArray.size();
  for (std::size_t i = 0; i < size; ++i) {
    if (i == w.begin) i = w.end;
    if (i >= size) break;
    std::uint64_t bits;
    std::memcpy(&bits, item.calcArray.data() + i, sizeof bits);
    if (bits != 0) return false;
  }
  return true;
}

// An array the item gets next, from whatever writer, is known nothing of
// until a computation narrows its written part.
void mark_written_everywhere(InputItem& item) {
  item.calcWrittenBegin = 0;
  item.calcWrittenEnd = static_cast<std::size_t>(-1);
}

}  // namespace

void reset_calc_array(InputItem& item, const CalcDims& dims, ProjectSlot& slot) {
  slot.arrayDims = {static_cast<std::int16_t>(dims.rows), static_cast<std::int16_t>(dims.quantities),
                    static_cast<std::int16_t>(calcColumnCount)};
  const std::size_t size = dims.size();
  if (item.calcArray.size() == size && size > 0) {
    clear_written(item);
  } else if (item.calcArray.empty() && item.calcSpare.size() == size && size > 0) {
    item.calcArray.swap(item.calcSpare);
  } else {
    item.calcArray.assign(size, 0.0);
  }
  mark_written_everywhere(item);
}

void set_written_rows(InputItem& item, const CalcDims& dims, int firstRow, int endRow) {
  if (endRow <= firstRow) {
    item.calcWrittenBegin = item.calcWrittenEnd = 0;
    return;
  }
  item.calcWrittenBegin = dims.index(std::max(firstRow, 0), 0, 0);
  item.calcWrittenEnd = dims.index(std::max(endRow, 0), 0, 0);
}

void add_calc_array(std::vector<double>& dst, const std::vector<double>& src) {
  const std::size_t n = std::min(dst.size(), src.size());
  for (std::size_t i = 0; i < n; ++i) dst[i] += src[i];
}

void begin_child_sum(InputItem& item) { item.calcWrittenBegin = item.calcWrittenEnd = 0; }

void add_child_calc_array(InputItem& item, const InputItem& child) {
  const Span w = written_span(child);
  const std::size_t end = std::min(w.end, item.calcArray.size());
  if (w.begin >= end) return;
  double* dst = item.calcArray.data();
  const double* src = child.calcArray.data();
  for (std::size_t i = w.begin; i < end; ++i) dst[i] += src[i];
  if (item.calcWrittenEnd <= item.calcWrittenBegin) {
    item.calcWrittenBegin = w.begin;
    item.calcWrittenEnd = end;
  } else {
    item.calcWrittenBegin = std::min(item.calcWrittenBegin, w.begin);
    item.calcWrittenEnd = std::max(item.calcWrittenEnd, end);
  }
}

bool calc_array_is_zero(const std::vector<double>& cells) { return cells_are_zero(cells.data(), cells.size()); }

std::vector<double>* finish_calc_array(InputItem& item) {
  if (item.calcArray.empty()) return nullptr;
  assert(plus_zero_outside_written(item));
  const Span w = written_span(item);
  if (!cells_are_zero(item.calcArray.data() + w.begin, w.end - w.begin)) return &item.calcArray;
  // Kept all +0 (the written part may hold -0) for the next computation.
  clear_written(item);
  item.calcSpare.swap(item.calcArray);
  std::vector<double>().swap(item.calcArray);
  mark_written_everywhere(item);
  return nullptr;
}

void release_calc_arrays(InputItem& item) {
  std::vector<double>().swap(item.calcArray);
  std::vector<double>().swap(item.calcSpare);
  mark_written_everywhere(item);
}
