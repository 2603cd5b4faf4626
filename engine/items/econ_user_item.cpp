/*
 * Fills an economic user item's array by walking its tree depth first: a group adds up its
 * children's arrays, while a leaf multiplies its stored values by a currency factor chosen by
 * accounting year. Each visited item is reset first and keeps its own array, so computing a group
 * also refreshes everything below it.
 */
#include "engine/items/econ_user_item.h"

#include <algorithm>

#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/tree/input_item.h"

namespace {

// The type test has to come before the cast, since static_cast checks nothing at run time. A leaf
// with another kind of block yields null here and keeps its reset array.
const EconUserData* econ_user_data_of(const InputItem* item) {
  if (item == nullptr || item->data == nullptr || item->data->type() != ItemDataType::EconUser) return nullptr;
  return static_cast<const EconUserData*>(item->data.get());
}

}  // namespace

CalcDims econ_user_dims(int slot) { return CalcDims{slots[slot].data.periodCount(), 1}; }

std::vector<double>* compute_econ_user_item(InputItem* item, int slot) {
  if (item == nullptr) return nullptr;
  ProjectSlot& s = slots[slot];
  const CalcDims dims = econ_user_dims(slot);
  reset_calc_array(*item, dims, s);
  if (item->firstChild != nullptr) {
    for (InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) {
      const std::vector<double>* cells = compute_econ_user_item(child, slot);
      if (cells != nullptr) add_calc_array(item->calcArray, *cells);
    }
  } else if (const EconUserData* block = econ_user_data_of(item); block != nullptr && !block->values.empty()) {
    const ItemDataHeader& header = block->image.header;
    const int column = header.currencyColumn != 0 ? columnForeign : columnLocal;
    CalcArrayRef a(item->calcArray, dims);
    // A block made for a shorter horizon gives values only where it has them.
    const int rows = std::min(dims.rows, static_cast<int>(block->values.size()));
    const YearFactors factors = escalated_currency_factors(header.currency, header.escalationRate, slot);
    for (int r = 0; r < rows; ++r) {
      // Row 0 is planning period 1, so the year is looked up at r + 1; a period outside the year
      // table gets year 0.
      const int year = r + 1 < s.periodYearCount() ? s.periodYear[static_cast<std::size_t>(r) + 1] : 0;
      const double factor = factors(year);
      a.book(r, 0, column, factor * block->values[static_cast<std::size_t>(r)]);
    }
  }
  s.arrayDims = {static_cast<std::int16_t>(dims.rows), static_cast<std::int16_t>(dims.quantities),
                 static_cast<std::int16_t>(calcColumnCount)};
  return &item->calcArray;
}
