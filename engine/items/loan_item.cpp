/*
 * Turns a loan's terms into its item's calculation array. A leaf goes through schedule and
 * currency conversion to a whole-loan array, which share_loan_array then adapts to the product; a
 * group adds up its children's arrays. Between begin_loan_reuse and end_loan_reuse the whole-loan
 * arrays stay in a map shared by the calls, so computing further products of the same loan skips
 * the first two steps.
 */
#include "engine/items/loan_item.h"

#include <cassert>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "engine/items/loan_conversion.h"
#include "engine/items/loan_schedule.h"
#include "model/data_blocks/loan_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"

namespace {

// The whole loans' converted arrays of the run, by item: the same for every
// product's share and every computation of the run.
bool reuseInRun = false;
std::unordered_map<const InputItem*, std::vector<double>> wholeLoans;

LoanArray compute_whole_loan(const LoanData& loan, int slot) {
  const ProjectSlot& s = slots[slot];
  const int n = s.data.periodCount();
  LoanArray array(n);
  compute_loan_schedule(loan, s.data.periods.data(), n, array);
  convert_whole_loan_array(loan, array, slot);
  return array;
}

// The key is the item alone, not the slot or the terms: during a run both must stay as they were
// at the first computation, or a hit returns outdated figures.
LoanArray whole_loan(const InputItem* item, const LoanData& loan, int slot) {
  if (!reuseInRun) return compute_whole_loan(loan, slot);
  const auto at = wholeLoans.find(item);
  if (at == wholeLoans.end()) {
    LoanArray array = compute_whole_loan(loan, slot);
    // Kept before a product's share is applied, so the next product again starts from the whole
    // loan.
    wholeLoans.emplace(item, array.cells());
    return array;
  }
  LoanArray array(slots[slot].data.periodCount(), at->second);
  assert(std::memcmp(array.cells().data(), compute_whole_loan(loan, slot).cells().data(),
                     array.cells().size() * sizeof(double)) == 0);
  return array;
}

}  // namespace

void begin_loan_reuse() {
  wholeLoans.clear();
  reuseInRun = true;
}

void end_loan_reuse() {
  reuseInRun = false;
  // Emptied here too, as an item deleted later could leave its address to a new one.
  wholeLoans.clear();
}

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
  // The schedule reads period entries up to n + 1, so 10 periods need 12 entries; a leaf that
  // falls short goes on with its reset array.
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
    LoanArray array = whole_loan(item, *loan, slot);
    share_loan_array(*loan, *item, product, array, slot);
    item->calcArray = std::move(array.cells());
  }
  s.arrayDims = {static_cast<std::int16_t>(dims.rows), static_cast<std::int16_t>(dims.quantities),
                 static_cast<std::int16_t>(calcColumnCount)};
  return finish_calc_array(*item);
}
