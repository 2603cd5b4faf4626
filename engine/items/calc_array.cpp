#include "engine/items/calc_array.h"

#include <algorithm>

#include "model/project_slot.h"
#include "model/tree/input_item.h"

double calc_cell(const InputItem* item, const CalcDims& dims, int row, int quantity, int column) {
  if (item == nullptr || row < 0 || row >= dims.rows || quantity < 0 || quantity >= dims.quantities || column < 0 ||
      column >= calcColumnCount) {
    return 0.0;
  }
  const std::size_t i = dims.index(row, quantity, column);
  return i < item->calcArray.size() ? item->calcArray[i] : 0.0;
}

void reset_calc_array(InputItem& item, const CalcDims& dims, ProjectSlot& slot) {
  slot.arrayDims = {static_cast<std::int16_t>(dims.rows), static_cast<std::int16_t>(dims.quantities),
                    static_cast<std::int16_t>(calcColumnCount)};
  std::vector<double>().swap(item.calcArray);
  item.calcArray.assign(dims.size(), 0.0);
}

void add_calc_array(std::vector<double>& dst, const std::vector<double>& src) {
  const std::size_t n = std::min(dst.size(), src.size());
  for (std::size_t i = 0; i < n; ++i) dst[i] += src[i];
}

bool calc_array_is_zero(const std::vector<double>& cells) {
  return std::all_of(cells.begin(), cells.end(), [](double v) { return v == 0.0; });
}

std::vector<double>* finish_calc_array(InputItem& item) {
  if (item.calcArray.empty() || calc_array_is_zero(item.calcArray)) {
    std::vector<double>().swap(item.calcArray);
    return nullptr;
  }
  return &item.calcArray;
}
