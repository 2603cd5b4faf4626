#include "engine/items/loan_item.h"

#include <utility>

#include "engine/items/loan_conversion.h"
#include "engine/items/loan_schedule.h"
#include "model/data_blocks/loan_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"

CalcDims loan_dims(int slot) { return CalcDims{slots[slot].data.periodCount() + 2, loanQuantityCount}; }

const LoanData* loan_data_of(const InputItem* item) {
  if (item == nullptr || item->data == nullptr || item->data->type() != ItemDataType::Loan) return nullptr;
  return static_cast<const LoanData*>(item->data.get());
}

std::vector<double>* compute_loan_item(InputItem* item, int product, int slot) {
  if (item == nullptr) return nullptr;
  ProjectSlot& s = slots[slot];
  const int n = s.data.periodCount();
  const CalcDims dims = loan_dims(slot);
  const LoanData* loan = item->firstChild == nullptr ? loan_data_of(item) : nullptr;
  const bool scheduled = loan != nullptr && !loan->drawings.empty() && static_cast<int>(s.data.periods.size()) >= n + 2;
  // A scheduled loan's array is made anew below: clearing the old one first
  // would be lost work.
  if (!scheduled) reset_calc_array(*item, dims, s);
  if (item->firstChild != nullptr) {
    // A group has no terms of its own: it is the sum of its loans.
    for (InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) {
      const std::vector<double>* cells = compute_loan_item(child, product, slot);
      if (cells != nullptr) add_calc_array(item->calcArray, *cells);
    }
  } else if (scheduled) {
    LoanArray array(n);
    compute_loan_schedule(*loan, s.data.periods.data(), n, array);
    convert_loan_array(*loan, *item, product, array, slot);
    item->calcArray = std::move(array.cells());
  }
  s.arrayDims = {static_cast<std::int16_t>(dims.rows), static_cast<std::int16_t>(dims.quantities),
                 static_cast<std::int16_t>(calcColumnCount)};
  return finish_calc_array(*item);
}
