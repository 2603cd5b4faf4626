/*
 * Computes the arrays of financing items, with groups summing their children recursively and
 * leaves booking their entries. A leaf first decides which set of quantities holds its flows, then
 * books all flows and balances, and only afterwards derives returns from those balances. Rows are
 * planning periods starting at 0, so entry i belongs to row i.
 */
#include "engine/items/financing_item.h"

#include <algorithm>

#include "model/data_blocks/financing_data.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

const FinancingData* financing_data_of(const InputItem* item) {
  if (item == nullptr || item->data == nullptr || item->data->type() != ItemDataType::Financing) return nullptr;
  return static_cast<const FinancingData*>(item->data.get());
}

void compute_leaf(const FinancingData& block, CalcArrayRef a, int slot) {
  const ProjectData& data = slots[slot].data;
  const int n = data.periodCount();
  const int cp = data.constructionPeriods();
  const int column = block.image.header.currencyColumn != 0 ? columnForeign : columnLocal;
  // One factor serves every period, since flows are converted without regard to the year.
  const double factor = currency_factor(block.image.header.currency, slot);
  const std::vector<FinancingEntry>& entries = block.entries;
  // Entries beyond the horizon (a block made for a longer horizon) are not read.
  const int last = std::min(n, static_cast<int>(entries.size()) - 1);
  // Without entries last is -1, the range is empty and hasReturn stays false. A return beyond the
  // horizon doesn't count either.
  const bool hasReturn = std::any_of(entries.begin(), entries.begin() + (last + 1), [](const FinancingEntry& e) {
    return e.fixedReturn != 0.0 || e.returnRate != 0.0;
  });
  const int paidInQ = hasReturn ? financingReturnPaidIn : financingPaidIn;
  const int paidBackQ = hasReturn ? financingReturnPaidBack : financingPaidBack;
  const int balanceQ = hasReturn ? financingReturnBalance : financingBalance;
  for (int i = 0; i <= last; ++i) {
    const FinancingEntry& e = entries[static_cast<std::size_t>(i)];
    const double in = factor * e.paidIn;
    const double back = factor * e.paidBack;
    a.book(i, paidInQ, column, in);
    a.book(i, paidBackQ, column, back);
    // Each net flow is carried into its own row and every later one, which builds the running
    // balance. With n = 3, 100 paid in at period 0 and 40 paid back at period 2 give 100, 100, 60,
    // 60.
    for (int k = i; k <= n; ++k) a.book(k, balanceQ, column, in - back);
  }
  if (!hasReturn) return;
  const double blockRate = block.image.returnRate;
  // Returns begin with the first production period, cp + 1. This needs its own loop after the
  // flows, because a balance is complete only once all entries up to its period are booked.
  for (int i = cp + 1; i <= last; ++i) {
    const FinancingEntry& e = entries[static_cast<std::size_t>(i)];
    // The return is charged only on what is actually held.
    const double balance = std::max(a.at(i, financingReturnBalance, columnTotal), 0.0);
    // The balance is already converted, so only the fixed return takes the factor. A balance of
    // 200 at 5 % plus a fixed return of 3 at factor 1 gives 13; a block rate of 20 then charges
    // 2.6.
    const double v = balance * e.returnRate / 100.0 + factor * e.fixedReturn;
    a.book(i, financingReturn, column, v);
    a.book(i, financingReturnCharge, column, blockRate * v / 100.0);
  }
}

}  // namespace

CalcDims financing_dims(int slot) { return CalcDims{slots[slot].data.periodCount() + 1, financingQuantityCount}; }

std::vector<double>* compute_financing_item(InputItem* item, int slot) {
  if (item == nullptr) return nullptr;
  ProjectSlot& s = slots[slot];
  const CalcDims dims = financing_dims(slot);
  reset_calc_array(*item, dims, s);
  if (item->firstChild != nullptr) {
    for (InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) {
      // The subsidies root hangs among the equity root's children; it is
      // computed by its own call and closes the equity items.
      if (child->rootType == rootSubsidies) break;
      const std::vector<double>* cells = compute_financing_item(child, slot);
      // A null result means the child's array was all zero, so skipping it leaves the sum
      // unchanged.
      if (cells != nullptr) add_calc_array(item->calcArray, *cells);
    }
  } else if (const FinancingData* block = financing_data_of(item); block != nullptr) {
    compute_leaf(*block, CalcArrayRef(item->calcArray, dims), slot);
  }
  s.arrayDims = {static_cast<std::int16_t>(dims.rows), static_cast<std::int16_t>(dims.quantities),
                 static_cast<std::int16_t>(calcColumnCount)};
  return finish_calc_array(*item);
}
