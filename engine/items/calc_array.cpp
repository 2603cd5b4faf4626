#include "engine/items/calc_array.h"

#include <algorithm>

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
  return std::all_of(cells.begin(), cells.end(), [](double v) { return v == 0.0; });
}

std::vector<double>* finish_calc_array(InputItem& item) {
  if (item.calcArray.empty() || calc_array_is_zero(item.calcArray)) {
    std::vector<double>().swap(item.calcArray);
    return nullptr;
  }
  return &item.calcArray;
}
