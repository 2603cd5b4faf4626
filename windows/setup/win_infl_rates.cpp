/*
 * Rates are unpacked from the project's currency records into a full year-by-currency table and
 * packed back after editing. The change check unpacks the records afresh and compares that table
 * with the edited one, so it depends on the same unpacking that filled the window. Storing chooses
 * the short or long form for each currency by itself, then completes the item and makes sure the
 * next set-up item exists.
 */
#include "windows/setup/win_infl_rates.h"

#include "framework/item_store.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"

InflationWorkBlock make_inflation_work(int slot) {
  const ProjectData& data = slots[slot].data;
  InflationWorkBlock work;
  work.currencyCount = data.image.currencyCount;
  work.yearCount = data.yearCount();
  work.rates.assign(static_cast<std::size_t>(work.currencyCount) * static_cast<std::size_t>(work.yearCount), 0.0);
  for (int c = 0; c < work.currencyCount && c < static_cast<int>(data.currencies.size()); ++c) {
    const CurrencyRecord& record = data.currencies[static_cast<std::size_t>(c)];
    const auto& stored = record.inflationRates;
    for (int y = 0; y < work.yearCount; ++y) {
      // A constant record reads element 0 for every year, so a stored 2.5 over 3 years becomes
      // 2.5, 2.5, 2.5. A yearly series shorter than the horizon gives 0.0 for the missing years.
      const std::size_t i = record.image.constantInflation != 0 ? 0 : static_cast<std::size_t>(y);
      work.rate(y, c) = i < stored.size() ? stored[i] : 0.0;
    }
  }
  return work;
}

// Neighbouring years are compared exactly, without tolerance. With one year or none there is
// nothing to compare and the answer is true.
bool inflation_is_constant(const InflationWorkBlock& work, int currency) {
  for (int y = 1; y < work.yearCount; ++y) {
    if (work.rate(y, currency) != work.rate(y - 1, currency)) return false;
  }
  return true;
}

bool inflation_modified(const InflationWorkBlock& work, const InputItem* item, int commitAll, int slot) {
  // An item not yet complete counts as modified even with untouched rates, so that a commit of
  // everything stores it.
  if (commitAll != 0 && item != nullptr && item->dataState != itemComplete) return true;
  // The rates year by year as the window shows them: a stored series of
  // equal rates and one constant rate are the same inflation.
  return make_inflation_work(slot).rates != work.rates;
}

void store_inflation(const InflationWorkBlock& work, InputItem* item, int keepResults, int slot) {
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  for (int c = 0; c < work.currencyCount && c < static_cast<int>(data.currencies.size()); ++c) {
    CurrencyRecord& record = data.currencies[static_cast<std::size_t>(c)];
    const bool constant = inflation_is_constant(work, c);
    record.image.constantInflation = constant ? 1 : 0;
    record.inflationRates.assign(static_cast<std::size_t>(constant ? 1 : work.yearCount), 0.0);
    // With no years the series counts as constant and has one element. The second condition then
    // stops the read from the empty table and leaves 0.0.
    for (std::size_t y = 0; y < record.inflationRates.size() && static_cast<int>(y) < work.yearCount; ++y) {
      record.inflationRates[y] = work.rate(static_cast<int>(y), c);
    }
  }
  if (item) item->dataState = itemComplete;
  const int next = data.image.jvEnabled == 1 ? kindPartners : kindDiscounting;
  // The check for an existing item keeps a repeated store from creating the branch twice.
  if (!item_exists(next, nullptr, slot)) create_item_branch(next, 0, slot);
  finish_item_store(slot, keepResults);
}
