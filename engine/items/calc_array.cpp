#include "engine/items/calc_array.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "model/project_slot.h"
#include "model/tree/input_item.h"

void reset_calc_array(InputItem& item, const CalcDims& dims, ProjectSlot& slot) {
  slot.arrayDims = {static_cast<std::int16_t>(dims.rows), static_cast<std::int16_t>(dims.quantities),
                    static_cast<std::int16_t>(calcColumnCount)};
  item.calcArray.assign(dims.size(), 0.0);
}

void add_calc_array(std::vector<double>& dst, const std::vector<double>& src) {
  const std::size_t n = std::min(dst.size(), src.size());
  for (std::size_t i = 0; i < n; ++i) dst[i] += src[i];
}

bool calc_array_is_zero(const std::vector<double>& cells) {
  // Blocks of cells tested at once, without a branch per cell: a cell is 0
  // (or -0) when its bits without the sign are all 0. NaN is not 0.
  constexpr std::size_t block = 32;
  const double* v = cells.data();
  const std::size_t n = cells.size();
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

std::vector<double>* finish_calc_array(InputItem& item) {
  if (item.calcArray.empty() || calc_array_is_zero(item.calcArray)) {
    std::vector<double>().swap(item.calcArray);
    return nullptr;
  }
  return &item.calcArray;
}
