/*
 * Searches for the percentage by which the prices of listed items must move until an indicator
 * reaches its target, by scaling the prices in the slot's own data, recalculating the project and
 * reading the result back. Scaling and PriceSnapshot walk the leaves and prices through the same
 * two templates, which is what lets a snapshot find each price again by position alone. The
 * entries live as a linked list in the slot and as a vector while they are edited or searched.
 * Since each entry is searched on top of those before it, a change to one makes the values of the
 * later ones stale, and the edit functions clear them.
 */
#include "results/switching.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/calc_run.h"
#include "framework/message_box_window.h"
#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"

namespace {

double read_indicator_cell(int slot, int key, int cell) {
  const ProjectData& d = slots[slot].data;
  const int table = d.image.horizon.yearlyTables ? 58 : 57;
  std::int32_t keys[1] = {key};
  std::int16_t subKeys[1] = {3};
  RowNode node{};
  std::vector<double> row;
  std::int16_t width = 0;
  open_work_files(slot);
  int found = fetch_table_row(table, keys, subKeys, 0, &node, &row, &width);
  close_work_files();
  // A missing row or cell reads as 0.0, which the caller can't tell from an indicator that is
  // really zero.
  if (!found || cell < 0 || cell >= static_cast<int>(row.size())) return 0.0;
  return row[static_cast<std::size_t>(cell)];
}

// Entry 0 of investment and cost data takes part only when stbEnabled is 1; otherwise the walk
// starts at entry 1.
int first_moved_entry(int slot) { return slots[slot].data.image.stbEnabled == 1 ? 0 : 1; }

template <class F>
void for_each_leaf(InputItem* item, F f) {
  // Only what lies below the given item is visited, not its own siblings; an item without children
  // counts as its own leaf.
  if (!item) return;
  if (item->firstChild) {
    for (InputItem* c = item->firstChild; c; c = c->nextSibling) for_each_leaf(c, f);
    return;
  }
  f(item);
}

// Every (unit price, amount) pair a leaf's prices move, in a fixed order.
template <class F>
void for_each_price(InputItem* leaf, int slot, F f) {
  if (!leaf->data) return;
  const ProjectData& d = slots[slot].data;
  const std::size_t s = static_cast<std::size_t>(first_moved_entry(slot));
  // Investment and cost entries run up to and including periodCount, while sales entries start at
  // 0 and stop before productionPeriods. The size checks keep short lists in range.
  const std::size_t last = static_cast<std::size_t>(d.periodCount());
  if (leaf->kind == kindInvestment) {
    if (auto* b = dynamic_cast<InvestmentData*>(leaf->data.get()))
      for (std::size_t e = s; e <= last && e < b->entries.size(); ++e)
        f(b->entries[e].quantity, b->entries[e].unitPrice, b->entries[e].amount);
  } else if (leaf->kind == kindProductionCosts) {
    if (auto* b = dynamic_cast<CostData*>(leaf->data.get())) {
      for (std::size_t e = s; e <= last && e < b->entries.size(); ++e)
        f(b->entries[e].extraQuantity, b->entries[e].unitPrice, b->entries[e].extraAmount);
      // The block's own price comes after its entries. This place in the order matters to
      // snapshots, which store values without labels.
      if (b->image.productNumber != -1) f(b->image.quantity, b->image.unitPrice, b->image.amount);
    }
  } else if (leaf->kind == kindSales) {
    std::vector<SalesEntry>* entries = nullptr;
    if (auto* b = dynamic_cast<SalesData*>(leaf->data.get())) entries = &b->entries;
    if (auto* b = dynamic_cast<SalesProgrammeData*>(leaf->data.get())) entries = &b->entries;
    if (entries)
      for (std::size_t e = 0; e < static_cast<std::size_t>(d.productionPeriods()) && e < entries->size(); ++e)
        f((*entries)[e].quantity, (*entries)[e].unitPrice, (*entries)[e].amount);
  }
}

void clear_values_from(std::vector<SwitchingEntry>* entries, std::size_t from) {
  for (std::size_t i = from; i < entries->size(); ++i) {
    SwitchingEntry& e = (*entries)[i];
    // A zero marks a value not yet computed, so the next search calculates these steps again.
    const std::size_t n = static_cast<std::size_t>(std::abs(e.steps));
    e.valuesA.assign(n, 0.0);
    e.valuesB.assign(n, 0.0);
    e.stepsDoneA = e.stepsDoneB = 0;
  }
}

}  // namespace

double fetch_irr_indicator(int slot) { return read_indicator_cell(slot, 441, 0); }
double fetch_npv_indicator(int slot) { return read_indicator_cell(slot, 442, slots[slot].data.yearCount() + 1); }

// The result tells whether there was anything to move. It is false for a null item, for leaves
// without data and where all prices and separately entered amounts are zero.
bool scale_item_prices(InputItem* item, double factor, int slot) {
  bool any = false;
  for_each_leaf(item, [&](InputItem* leaf) {
    for_each_price(leaf, slot, [&](double& quantity, double& price, double& amount) {
      // An amount entered without quantity and price moves by the factor
      // itself; recomputing it from them would wipe it.
      const bool linked = quantity * price == amount;
      // With factor 1.1, quantity 10, price 5 and amount 50 become price 5.5 and amount 55, while
      // an amount of 200 with no quantity or price becomes 220. The link has to be tested before
      // the price changes.
      price *= factor;
      amount = linked ? quantity * price : amount * factor;
      if (price != 0.0 || (!linked && amount != 0.0)) any = true;
    });
  });
  return any;
}

void PriceSnapshot::keep(InputItem* item, int slot) {
  for_each_leaf(item, [&](InputItem* leaf) {
    // The first keep wins: a leaf reached again through another entry or a branch above it is not
    // overwritten with prices already moved.
    if (kept_.count(leaf)) return;
    std::vector<double>& kept = kept_[leaf];
    for_each_price(leaf, slot, [&](double&, double& price, double& amount) {
      kept.push_back(price);
      kept.push_back(amount);
    });
  });
}

void PriceSnapshot::restore(InputItem* item, int slot) const {
  for_each_leaf(item, [&](InputItem* leaf) {
    auto it = kept_.find(leaf);
    if (it == kept_.end()) return;
    std::size_t i = 0;
    for_each_price(leaf, slot, [&](double&, double& price, double& amount) {
      // Values lie in pairs, price at i and amount at i + 1. The walk must meet the same places as
      // when they were kept; places beyond the kept pairs are left alone.
      if (i + 1 >= it->second.size()) return;
      std::memcpy(&price, &it->second[i], sizeof price);
      std::memcpy(&amount, &it->second[i + 1], sizeof amount);
      i += 2;
    });
  });
}

void PriceSnapshot::restore(int slot) const {
  // A kept key is a leaf, so the walk visits just that item. The leaves must still exist, as the
  // map holds bare pointers.
  for (const auto& [leaf, kept] : kept_) restore(leaf, slot);
}

std::vector<SwitchingEntry> copy_switching_list(int slot) {
  std::vector<SwitchingEntry> copy;
  for (SwitchingEntry* e = slots[slot].data.sensListHead; e; e = e->next) {
    copy.push_back(*e);
    // The copied links point into the slot's list and would dangle once that is freed.
    copy.back().next = copy.back().prev = nullptr;
  }
  return copy;
}

void free_switching_list(int slot) {
  ProjectData& d = slots[slot].data;
  for (SwitchingEntry* e = d.sensListHead; e;) {
    SwitchingEntry* next = e->next;
    delete e;
    e = next;
  }
  d.sensListHead = d.sensListTail = nullptr;
}

// The old list is freed first; the new nodes belong to the slot until they are freed or removed.
void store_switching_list(std::vector<SwitchingEntry> entries, int slot) {
  free_switching_list(slot);
  ProjectData& d = slots[slot].data;
  for (SwitchingEntry& e : entries) {
    auto* node = new SwitchingEntry(std::move(e));
    node->next = nullptr;
    node->prev = d.sensListTail;
    if (d.sensListTail)
      d.sensListTail->next = node;
    else
      d.sensListHead = node;
    d.sensListTail = node;
  }
}

void remove_switching_entries(InputItem* item, int slot) {
  ProjectData& d = slots[slot].data;
  for (SwitchingEntry* e = d.sensListHead; e;) {
    SwitchingEntry* next = e->next;
    // An entry at either end has no neighbour there, so the list's head or tail takes over the
    // link instead.
    if (e->item == item) {
      (e->prev ? e->prev->next : d.sensListHead) = e->next;
      (e->next ? e->next->prev : d.sensListTail) = e->prev;
      delete e;
    }
    e = next;
  }
}

void insert_switching_entry(std::vector<SwitchingEntry>* entries, int position, InputItem* item) {
  // A position outside the list is moved to the nearest end: 9 in a list of three appends.
  position = std::clamp(position, 0, static_cast<int>(entries->size()));
  SwitchingEntry e;
  e.item = item;
  entries->insert(entries->begin() + position, std::move(e));
  clear_values_from(entries, static_cast<std::size_t>(position) + 1);
}

void delete_switching_entries(std::vector<SwitchingEntry>* entries, const std::vector<int>& positions) {
  std::vector<int> sorted = positions;
  // Erasing from the highest position down keeps the lower ones valid. Each position may be given
  // only once, as a repeat would hit the entry that moved up into the gap.
  std::sort(sorted.rbegin(), sorted.rend());
  // Starting at the old size means that nothing is cleared when no position was valid.
  int first = static_cast<int>(entries->size());
  for (int p : sorted) {
    if (p < 0 || p >= static_cast<int>(entries->size())) continue;
    entries->erase(entries->begin() + p);
    first = std::min(first, p);
  }
  clear_values_from(entries, static_cast<std::size_t>(first));
}

bool apply_typed_steps(std::vector<SwitchingEntry>* entries, const std::vector<bool>& selected, int firstRow, int n) {
  if (n < -99 || n > 99) return false;
  bool first = true;
  for (int r = std::max(firstRow, 0); r < static_cast<int>(entries->size()); ++r) {
    SwitchingEntry& e = (*entries)[static_cast<std::size_t>(r)];
    const bool isSelected = r < static_cast<int>(selected.size()) && selected[static_cast<std::size_t>(r)];
    const std::size_t size = static_cast<std::size_t>(std::abs(n));
    if (isSelected) {
      const int old = e.steps;
      // Only the first selected entry can keep its values, since nothing before it changed and
      // step k still means the same price. Going from 5 to 3 steps keeps values 1 to 3; from 3 to
      // 5 it adds two zeros to compute. A change of sign or a zero starts afresh.
      if (first && old != 0 && n != 0 && (old > 0) == (n > 0)) {
        e.valuesA.resize(size, 0.0);
        e.valuesB.resize(size, 0.0);
        if (std::abs(n) < std::abs(old)) e.stepsDoneA = e.stepsDoneB = static_cast<std::int16_t>(n);
      } else {
        e.valuesA.assign(size, 0.0);
        e.valuesB.assign(size, 0.0);
        e.stepsDoneA = e.stepsDoneB = 0;
      }
      e.steps = static_cast<std::int16_t>(n);
      first = false;
    } else if (!first) {
      e.stepsDoneA = e.stepsDoneB = 0;
      std::fill(e.valuesA.begin(), e.valuesA.end(), 0.0);
      std::fill(e.valuesB.begin(), e.valuesB.end(), 0.0);
    }
  }
  return true;
}

SwitchingServices default_switching_services() {
  SwitchingServices s;
  s.calculate = [](int slot, int mode) {
    // The mode is global, so it is set for this one run and put back to 0 whether or not the run
    // succeeds.
    calcMode = static_cast<std::int16_t>(mode);
    bool ok = run_project_calculation(slot);
    calcMode = 0;
    return ok;
  };
  s.indicator = [](int slot, int targetKind) {
    return targetKind == targetA ? fetch_irr_indicator(slot) : fetch_npv_indicator(slot);
  };
  s.askOkCancel = [](int message, const char* argument) { return ask_ok_cancel(message, argument); };
  s.showError = [](int message, const char* argument) { show_error_box(message, argument); };
  s.redraw = [](int) {};
  return s;
}

bool run_switching_search(SwitchingSearch* search, int slot, const SwitchingServices& services) {
  std::vector<SwitchingEntry>& entries = *search->entries;
  const int target = search->targetKind;
  // 1. Entries that work against the direction of the search.
  const bool raising = search->targetValue > search->baseValue;
  bool against = false;
  for (const SwitchingEntry& e : entries) {
    if (!e.item || e.steps == 0) continue;
    // Dearer costs pull the indicator down and dearer sales push it up. For a target below the
    // base value, sales with +5 steps work against the search and costs with +5 do not.
    const bool cost = e.item->kind == kindInvestment || e.item->kind == kindProductionCosts;
    const bool up = e.steps > 0;
    if (cost ? up == raising : up != raising) against = true;
  }
  if (against) {
    const int message = target == targetA ? (raising ? 29 : 30) : (raising ? 31 : 32);
    if (services.askOkCancel(message, nullptr) != 0) return false;
  }
  // 2. The number of calculations.
  int count = 1;
  for (SwitchingEntry& e : entries) count += std::abs(e.steps) - std::abs(e.stepsDone(target));
  const std::string countText = std::to_string(count);
  if (services.askOkCancel(28, countText.c_str()) != 0) return false;
  // 3. A new search.
  search->changed = 1;
  // Only state and steps done are reset. The values stay, so steps computed earlier are not run
  // again.
  for (SwitchingEntry& e : entries) {
    e.state = 0;
    e.stepsDone(target) = 0;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) services.redraw(static_cast<int>(i));
  // 4. The entries in order, each on top of the last step of those before.
  // The prices of each moved leaf are kept before its first step and put
  // back exactly afterwards: undoing a step by dividing would let them drift.
  PriceSnapshot original;
  double last = 0.0;
  bool goOn = true, failed = false;
  for (std::size_t i = 0; i < entries.size() && goOn && !failed; ++i) {
    SwitchingEntry& e = entries[i];
    if (e.steps != 0 && e.item) {
      e.state = 1;
      services.redraw(static_cast<int>(i));
      const int sign = e.steps > 0 ? 1 : -1;
      const int n = std::abs(e.steps);
      std::vector<double>& values = e.values(target);
      values.resize(static_cast<std::size_t>(n), 0.0);
      original.keep(e.item, slot);
      // The two snapshots differ when an item is listed twice: for the second entry, this one
      // holds the prices as the first left them, while original still has the untouched ones.
      PriceSnapshot before;  // this entry's item as the entries before it left it
      before.keep(e.item, slot);
      for (int k = 1; k <= n && goOn; ++k) {
        e.stepsDone(target) = static_cast<std::int16_t>(k * sign);
        // Each step starts again from the entry's starting prices, so step 3 is a factor of 1.03
        // and not three factors in a row; step -4 is 0.96.
        if (k > 1) before.restore(e.item, slot);
        const double factor = 1.0 + static_cast<double>(k * sign) / 100.0;
        const bool ok = scale_item_prices(e.item, factor, slot);
        // Nothing can move here, so the indicator stays where the previous entry left it: all
        // steps get that value without a calculation and the search goes on to the next entry.
        if (!ok) {
          std::fill(values.begin(), values.end(), last);
          e.stepsDone(target) = e.steps;
          services.redraw(static_cast<int>(i));
          break;
        }
        double& value = values[static_cast<std::size_t>(k - 1)];
        if (value == 0.0) {
          ++search->stepRuns;
          if (!services.calculate(slot, calcSwitchingStep)) {
            // A run that could not write its tables ends the search; its
            // value is not kept.
            failed = true;
            e.stepsDone(target) = static_cast<std::int16_t>((k - 1) * sign);
            break;
          }
          // Reads what the calculation has just stored, so it must come after a successful run.
          value = services.indicator(slot, target);
        }
        last = value;
        services.redraw(static_cast<int>(i));
        // With base 10 and target 12, a value of 11.8 goes on and 12.1 stops. The entry's steps
        // done then stay at the step that reached the target, and later entries remain not
        // searched.
        goOn = search->targetValue >= search->baseValue ? value < search->targetValue : value > search->targetValue;
      }
    }
    e.state = 2;
    services.redraw(static_cast<int>(i));
  }
  // 5. Every moved price back as it was.
  original.restore(slot);
  // 6. The closing calculation leaves the store with the project's own results.
  search->restoreRow = 1;
  services.redraw(-1);
  ++search->closingRuns;
  services.calculate(slot, calcSilent);
  search->restoreRow = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) services.redraw(static_cast<int>(i));
  // Shown only after prices and results are dealt with. The return value is still true, as the
  // search did run.
  if (failed) services.showError(messageGivenText, text_by_number(1260 + warningWriteFailed, 0));
  return true;
}
