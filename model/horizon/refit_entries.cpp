// The refit of the items kept per planning period: investment, production
// costs, sales, equity and subsidies, and the economic user items.
#include <algorithm>

#include "model/data_blocks/cost_forms.h"
#include "model/data_blocks/data_blocks.h"
#include "model/data_blocks/linked_triple.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/period_lookup.h"
#include "model/horizon/horizon_change_log.h"
#include "model/horizon/horizon_dates.h"
#include "model/horizon/refit_kinds.h"
#include "model/tree/input_item.h"

namespace {

// The new entry of each old entry 0..old periodCount (entry 0, the leading
// column, stays entry 0); -1 where the old period falls outside the new
// horizon.
std::vector<int> carry_targets(std::size_t oldEntries, const HorizonRefit& refit) {
  const int oldCount = std::min<int>(refit.data.periodCount(), static_cast<int>(refit.data.periods.size()) - 1);
  const int newCount = refit.work.periodCount();
  std::vector<int> targets(oldEntries, -1);
  for (std::size_t i = 0; i < oldEntries; ++i) {
    if (i == 0) {
      targets[i] = 0;
      continue;
    }
    if (static_cast<int>(i) > oldCount) break;
    const int k = map_old_date_to_period(refit.data.periods[i].start, 1, 0, refit);
    targets[i] = k >= 0 && k <= newCount ? k : -1;
  }
  return targets;
}

int last_target(const std::vector<int>& targets) {
  int last = -1;
  for (std::size_t i = 1; i < targets.size(); ++i) last = std::max(last, targets[i]);
  return last;
}

// A longer horizon leaves the entries after the last one an old entry
// reached empty; they take that entry's values, as a typed row continues.
// Entries that old entries reached keep what they carried.
template <class Entry>
void fill_after_last(std::vector<Entry>& entries, int last) {
  if (last < 0) return;
  for (std::size_t k = static_cast<std::size_t>(last) + 1; k < entries.size(); ++k) {
    entries[k] = entries[static_cast<std::size_t>(last)];
  }
}

// The old entry of a disposal period: after the horizon it stays after the
// horizon; within it, it goes to the new period that holds the old period's
// end, so that merged or shifted periods keep the disposal at the same date.
std::int16_t refit_disposal_period(int period, const HorizonRefit& refit) {
  if (period >= refit.data.periodCount() + 1) return static_cast<std::int16_t>(refit.work.periodCount() + 1);
  return static_cast<std::int16_t>(map_old_period_end(period, refit));
}

bool same_disposal(const InvestmentEntry& a, const InvestmentEntry& b) {
  return a.residualCurrency == b.residualCurrency && a.residualValue == b.residualValue &&
         a.residualForeign == b.residualForeign && a.disposalPeriod == b.disposalPeriod &&
         a.retireWhenDepreciated == b.retireWhenDepreciated;
}

// Two periods' values that meet in one: quantities and amounts add, and the
// price follows the amount as typed; with no quantity left the price stays
// (the typed rule would give a quantity from it).
CostTriple merged(CostTriple into, const CostTriple& add) {
  into.quantity += add.quantity;
  into.amount += add.amount;
  return into.quantity != 0.0 ? with_amount(into, into.amount) : into;
}

template <class Entry>
void add_into(Entry& e, const Entry& o) {
  put_triple(e, merged(triple_of(e), triple_of(o)));
}

// The new index (0..Q-1) of each old production period; -1 for a period
// that falls into the new construction phase or after the new horizon.
std::vector<int> production_targets(std::size_t oldEntries, const HorizonRefit& refit) {
  const int oldConstruction = refit.data.constructionPeriods();
  const int newConstruction = refit.work.constructionPeriods();
  const int newProduction = refit.work.productionPeriods();
  std::vector<int> targets(oldEntries, -1);
  for (std::size_t i = 0; i < oldEntries; ++i) {
    const std::size_t period = static_cast<std::size_t>(oldConstruction) + 1 + i;
    if (period >= refit.data.periods.size() || static_cast<int>(period) > refit.data.periodCount()) break;
    const int k = map_old_date_to_period(refit.data.periods[period].start, 0, 0, refit);
    const int index = k - newConstruction - 1;
    targets[i] = index >= 0 && index < newProduction ? index : -1;
  }
  return targets;
}

int last_index(const std::vector<int>& targets) {
  int last = -1;
  for (int t : targets) last = std::max(last, t);
  return last;
}

bool sales_entry_empty(const SalesEntry& e) {
  return e.quantity == 0.0 && e.unitPrice == 0.0 && e.amount == 0.0 && e.furtherAmount == 0.0;
}

// The sales entries of either form, with the messages of periods that meet
// with different percentages. shares, when given, are the share entries of
// the derived product.
std::vector<SalesEntry> carry_sales_entries(const InputItem* item, const std::vector<SalesEntry>& old,
                                            const std::vector<ShareEntry>* oldShares, std::vector<ShareEntry>* shares,
                                            HorizonRefit& refit) {
  const int newConstruction = refit.work.constructionPeriods();
  const std::size_t count = static_cast<std::size_t>(refit.work.productionPeriods());
  std::vector<SalesEntry> entries(count);
  for (SalesEntry& e : entries) init_sales_period(e, 0);
  if (shares) {
    shares->assign(count, ShareEntry{});
    for (ShareEntry& s : *shares) {
      init_share_entry(s);
      s.share = 0.0;
    }
  }
  std::vector<bool> reached(count, false);
  std::vector<double> stockBefore(count, 0.0);
  const std::vector<int> targets = production_targets(old.size(), refit);
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (targets[i] < 0) continue;
    const std::size_t k = static_cast<std::size_t>(targets[i]);
    SalesEntry& e = entries[k];
    const SalesEntry& o = old[i];
    const int period = newConstruction + 1 + static_cast<int>(k);
    if (!reached[k]) {
      e.revenuePercentA = o.revenuePercentA;
      e.revenuePercentB = o.revenuePercentB;
      if (shares) {
        double stock = 0.0;
        for (std::size_t j = 0; j < k; ++j) stock += (*shares)[j].available - entries[j].quantity;
        stockBefore[k] = stock;
      }
    } else {
      if (o.revenuePercentA != e.revenuePercentA) log_horizon_change(refit, item, changeSupplement, period);
      if (o.revenuePercentB != e.revenuePercentB) log_horizon_change(refit, item, changeOtherRevenue, period);
    }
    reached[k] = true;
    add_into(e, o);
    e.furtherAmount += o.furtherAmount;
    if (shares && oldShares && i < oldShares->size()) {
      ShareEntry& s = (*shares)[k];
      s.available += (*oldShares)[i].available;
      const double divisor = stockBefore[k] + s.available;
      s.share = divisor != 0.0 ? e.quantity / divisor * 100.0 : 0.0;
    }
  }
  const int last = last_index(targets);
  fill_after_last(entries, last);
  if (shares) fill_after_last(*shares, last);
  return entries;
}

}  // namespace

void refit_investment_item(InputItem* item, InvestmentData& block, HorizonRefit& refit) {
  PackedDate& start = block.image.depreciation.start;
  start = refit.work.period(map_old_date_to_period(start, 1, 1, refit)).start;
  if (block.entries.empty()) {
    reset_item_to_new(item, refit);
    return;
  }
  const int newCount = refit.work.periodCount();
  InvestmentEntry fresh;
  init_investment_period(fresh, newCount);
  std::vector<InvestmentEntry> entries(static_cast<std::size_t>(newCount) + 1, fresh);
  std::vector<bool> reached(entries.size(), false);
  const std::vector<int> targets = carry_targets(block.entries.size(), refit);
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    if (targets[i] < 0) continue;
    const std::size_t k = static_cast<std::size_t>(targets[i]);
    InvestmentEntry o = block.entries[i];
    o.disposalPeriod = refit_disposal_period(o.disposalPeriod, refit);
    InvestmentEntry& e = entries[k];
    if (!reached[k]) {
      e = o;
      reached[k] = true;
      continue;
    }
    add_into(e, o);
    if (!same_disposal(e, o)) log_horizon_change(refit, item, changeDisposalSettings, static_cast<int>(k));
  }
  const bool allFresh = std::all_of(entries.begin(), entries.end(), [&](const InvestmentEntry& e) {
    return e.quantity == fresh.quantity && e.unitPrice == fresh.unitPrice && e.amount == fresh.amount;
  });
  if (allFresh) {
    reset_item_to_new(item, refit);
    return;
  }
  block.entries = std::move(entries);
}

void refit_cost_item(InputItem* item, CostData& block, HorizonRefit& refit) {
  CostDataImage& c = block.image;
  if (!block.entries.empty()) {
    const int product = c.productNumber;
    const int newCount = refit.work.periodCount();
    const int newConstruction = refit.work.constructionPeriods();
    std::vector<CostEntry> entries(static_cast<std::size_t>(newCount) + 1);
    for (int k = 0; k <= newCount; ++k) {
      init_cost_period(entries[static_cast<std::size_t>(k)], product, k <= newConstruction ? 1 : 0);
    }
    // The shares of merged periods are averaged by amount, or by quantity
    // under the project's quantity option. An amount typed alone has no
    // quantity to weigh: beside it both weigh by amount, or its share would
    // be lost while its amount is kept.
    const bool quantityOption = refit.data.image.costOptionC != 0;
    const auto amount_only = [](const CostEntry& x) { return x.extraQuantity == 0.0 && x.extraAmount != 0.0; };
    const std::vector<int> targets = carry_targets(block.entries.size(), refit);
    for (std::size_t i = 0; i < block.entries.size(); ++i) {
      if (targets[i] < 0) continue;
      const int k = targets[i];
      CostEntry& e = entries[static_cast<std::size_t>(k)];
      const CostEntry& o = block.entries[i];
      const bool byQuantity = quantityOption && !amount_only(e) && !amount_only(o);
      const double w = byQuantity ? e.extraQuantity : e.extraAmount;
      const double v = byQuantity ? o.extraQuantity : o.extraAmount;
      if (w == 0.0 && v == 0.0) {
        e.variablePercent = o.variablePercent;
      } else if (w + v == 0.0) {
        e.variablePercent = k > newConstruction && product != -1 ? 100.0 : 0.0;
        log_horizon_change(refit, item, changeCostShares, k);
      } else {
        e.variablePercent = (v * o.variablePercent + w * e.variablePercent) / (w + v);
      }
      e.fixedPercent = 100.0 - e.variablePercent;
      add_into(e, o);
    }
    fill_after_last(entries, last_target(targets));
    const bool allZero = std::all_of(entries.begin(), entries.end(), [](const CostEntry& e) {
      return e.extraQuantity == 0.0 && e.unitPrice == 0.0 && e.extraAmount == 0.0;
    });
    if (allZero) {
      block.entries.clear();
    } else {
      block.entries = std::move(entries);
    }
  }
  if (block.entries.empty() && c.quantity == 0.0 && c.unitPrice == 0.0 && c.amount == 0.0 && c.fixedAmount == 0.0) {
    reset_item_to_new(item, refit);
  }
}

void refit_sales_item(InputItem* item, SalesData& block, HorizonRefit& refit) {
  if (!block.entries.empty()) {
    block.entries = carry_sales_entries(item, block.entries, nullptr, nullptr, refit);
  }
  if (block.entries.empty() || std::all_of(block.entries.begin(), block.entries.end(), sales_entry_empty)) {
    reset_item_to_new(item, refit);
  }
}

void refit_sales_programme_item(InputItem* item, SalesProgrammeData& block, HorizonRefit& refit) {
  if (block.entries.empty()) return;
  std::vector<ShareEntry> shares;
  block.entries = carry_sales_entries(item, block.entries, &block.shareEntries, &shares, refit);
  block.shareEntries = std::move(shares);
}

void refit_financing_item(InputItem* item, FinancingData& block, bool subsidy, HorizonRefit& refit) {
  if (block.entries.empty()) {
    reset_item_to_new(item, refit);
    return;
  }
  const int newCount = refit.work.periodCount();
  std::vector<FinancingEntry> entries(static_cast<std::size_t>(newCount) + 1);
  for (FinancingEntry& e : entries) init_financing_period(e);
  const std::vector<int> targets = carry_targets(block.entries.size(), refit);
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    if (targets[i] < 0) continue;
    FinancingEntry& e = entries[static_cast<std::size_t>(targets[i])];
    e.paidIn += block.entries[i].paidIn;
    if (!subsidy) e.paidBack += block.entries[i].paidBack;
  }
  if (!subsidy) {
    // The year-end values belong to the period that ends each production
    // year, in the old horizon and in the new one.
    const ProjectData& old = refit.data;
    const int oldCount = std::min<int>(old.periodCount(), static_cast<int>(old.periods.size()) - 1);
    for (int y = 1; y <= refit.work.productionYears(); ++y) {
      const PackedDate oldEnd =
          add_months_with_closing_month(old.horizon().productionStart, y, 0, 1, 1, old.horizon().horizonStart.month);
      const int from = find_period_clamped(oldEnd, old.periods.data(), oldCount);
      if (from <= 0 || from >= static_cast<int>(block.entries.size())) continue;
      const PackedDate newEnd = shift_horizon_date(refit.work.horizon.productionStart, y, 0, 1, 1, refit.work);
      const int to = find_period_clamped(newEnd, refit.work.periods.data(), newCount);
      FinancingEntry& e = entries[static_cast<std::size_t>(to)];
      e.fixedReturn = block.entries[static_cast<std::size_t>(from)].fixedReturn;
      e.returnRate = block.entries[static_cast<std::size_t>(from)].returnRate;
    }
  }
  const bool allZero = std::all_of(entries.begin(), entries.end(), [&](const FinancingEntry& e) {
    if (subsidy) return e.paidIn == 0.0;
    return e.paidIn == 0.0 && e.paidBack == 0.0 && e.fixedReturn == 0.0 && e.returnRate == 0.0;
  });
  if (allZero) {
    reset_item_to_new(item, refit);
    return;
  }
  block.entries = std::move(entries);
}

void refit_econ_user_item(InputItem* item, EconUserData& block, HorizonRefit& refit) {
  if (block.values.empty()) return;
  const int newCount = refit.work.periodCount();
  const int oldCount = std::min<int>(refit.data.periodCount(), static_cast<int>(refit.data.periods.size()) - 1);
  std::vector<double> values(static_cast<std::size_t>(newCount), 0.0);
  for (int i = 1; i <= oldCount && i <= static_cast<int>(block.values.size()); ++i) {
    const int k = map_old_date_to_period(refit.data.periods[static_cast<std::size_t>(i)].start, 1, 0, refit);
    if (k > 0 && k <= newCount)
      values[static_cast<std::size_t>(k - 1)] += block.values[static_cast<std::size_t>(i - 1)];
  }
  if (std::all_of(values.begin(), values.end(), [](double v) { return v == 0.0; })) {
    reset_item_to_new(item, refit);
    return;
  }
  block.values = std::move(values);
}
