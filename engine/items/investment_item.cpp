#include "engine/items/investment_item.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "engine/items/allocation_keys.h"
#include "engine/items/depreciation.h"
#include "engine/items/economic_values.h"
#include "model/data_blocks/investment_data.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

// Economic arrays that the investment items feed (one real per accounting year).
enum EconomicArray : int {
  econForeignValue = 0,
  econValue = 1,
  econWeightedValue = 2,
  econMode1Value = 4,
  econMode3Value = 6,
  econSplitValue = 7,
};

int period_year(const ProjectSlot& s, int e) {
  return e >= 0 && e < static_cast<int>(s.periodYear.size()) ? s.periodYear[static_cast<std::size_t>(e)] : 0;
}

// Inflation rate of currency 0 in accounting year `year` (1-based), in %.
double inflation_rate_of_year(const ProjectData& data, int year) {
  if (data.currencies.empty()) return 0.0;
  const CurrencyRecord& c = data.currencies[0];
  if (c.inflationRates.empty()) return 0.0;
  const std::size_t i = c.image.constantInflation != 0 ? 0 : static_cast<std::size_t>(year - 1);
  return i < c.inflationRates.size() ? c.inflationRates[i] : 0.0;
}

// The escalated factors of a leaf's currency and rate, by year.
struct LeafFactors {
  YearFactors factor;
  YearFactors ratio;
};

// What a depreciated entry posts for each product: its depreciation by
// production period (with revaluation, before the share) and its disposal row.
struct EntryDepreciation {
  std::vector<double> amounts;
  int disposal = 0;
};

// The depreciation of an entry times the product's shares, by period, and
// its sum as the depreciation disposed of.
void post_depreciation(const EntryDepreciation& e, int column, const std::vector<double>& shares, CalcArrayRef& a,
                       int slot) {
  const ProjectData& data = slots[slot].data;
  const int c = data.constructionPeriods();
  const int productionPeriods = data.productionPeriods();
  double disposedDepreciation = 0.0;
  for (int t = 0; t < productionPeriods; ++t) {
    const double share = t < static_cast<int>(shares.size()) ? shares[static_cast<std::size_t>(t)] : 100.0;
    const double posted = e.amounts[static_cast<std::size_t>(t)] * share / 100.0;
    a.book(c + 1 + t, investDepreciation, column, posted);
    disposedDepreciation += posted;
  }
  a.book(e.disposal, investDisposedDepreciation, column, disposedDepreciation);
}

// One entry of a leaf: its amount, economic value, depreciation, disposal,
// revaluation and residual value. A depreciated entry's depreciation goes
// into posted when not null.
void compute_entry(InputItem& item, const InvestmentData& block, int e, int product, const EconomicParams& ep,
                   const std::vector<double>& shares, const DepreciationCalendar& cal, const LeafFactors& factors,
                   CalcArrayRef& a, int slot, std::vector<EntryDepreciation>* posted) {
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  const int n = data.periodCount();
  const int c = data.constructionPeriods();
  const int productionPeriods = data.productionPeriods();
  const InvestmentEntry& entry = block.entries[static_cast<std::size_t>(e)];
  const ItemDataHeader& header = block.image.header;
  const double escalation = header.escalationRate;
  const int column = header.currencyColumn != 0 ? columnForeign : columnLocal;
  const int year = period_year(s, e);
  const auto y = static_cast<std::int16_t>(year);

  const double amount = entry.amount;
  const double accounting = factors.factor(y) * amount;
  double v = factors.ratio(y) * amount;
  a.book(e, investAmount, column, v);

  if (data.image.economicEnabled != 0 && product == 0 && !data.economicArrays.empty()) {
    double w = v;
    if (!item.economicData) {
      add_economic(data, econValue, year, accounting);
      add_economic(data, econWeightedValue, year, accounting);
      if (column == columnForeign) add_economic(data, econForeignValue, year, accounting);
    } else {
      const EconItemRecord& rec = *item.economicData;
      const double u = (100.0 - rec.splitPercent) * accounting / 100.0;
      add_economic(data, econValue, year, u);
      if (column == columnForeign) add_economic(data, econForeignValue, year, u);
      add_economic(data, econWeightedValue, year, u * rec.percentage / 100.0);
      if (rec.valuationMode == 1 || rec.valuationMode == 3) {
        add_economic(data, rec.valuationMode == 1 ? econMode1Value : econMode3Value, year,
                     unit_valuation(rec, entry.quantity, escalation, y, slot));
      }
      add_economic(data, econSplitValue, year, accounting * rec.splitPercent / 100.0);
      w = v * rec.conversionFactor;
    }
    a.at(e, investEconomicValue, columnLocal) += w;
    a.at(e, investEconomicValue, columnForeign) += conversion_premium(w, ep, data);
  }

  // Only a positive amount is an asset that is depreciated and disposed of.
  if (v <= 0.0) return;

  const DepreciationParams params = block.image.depreciation;
  double book = 0.0;
  int last = e;
  std::vector<double> d = depreciate_by_method(v, e, entry.disposalPeriod, params, book, last, cal);

  // The disposal period: the entry's own, else after the last posting when
  // the asset retires once depreciated, else after the horizon.
  int disposal = entry.disposalPeriod;
  if (disposal == n + 1) {
    const bool depreciates = params.rate != 0.0 || params.life != 0.0;
    disposal = entry.retireWhenDepreciated != 0 && depreciates ? last + 1 : n + 1;
  }
  disposal = std::clamp(disposal, 0, n + 1);

  if (data.image.inflationOptionB != 0 && data.image.inflationEnabled != 0) {
    const int closing = data.horizon().horizonStart.month;
    const int opening = closing % 12 + 1;
    double f = 1.0;
    double w = v;
    for (int j = e + 1; j <= disposal && j <= n; ++j) {
      const int yj = period_year(s, j);
      const bool opensYear =
          j < static_cast<int>(data.periods.size()) && data.periods[static_cast<std::size_t>(j)].start.month == opening;
      if (yj > 1 && yj != data.yearCount() + 1 && opensYear) {
        const double r = inflation_rate_of_year(data, yj);
        a.at(j, investRevaluation, columnTotal) += w * r / 100.0;
        v += w * r / 100.0;
        w *= 1.0 + r / 100.0;
        book *= 1.0 + r / 100.0;
        f *= 1.0 + r / 100.0;
      }
      const int t = j - c - 1;
      if (t >= 0 && t < productionPeriods && d[static_cast<std::size_t>(t)] != 0.0) {
        d[static_cast<std::size_t>(t)] *= f;
        w -= d[static_cast<std::size_t>(t)];
      }
    }
  }

  EntryDepreciation depreciation{std::move(d), disposal};
  post_depreciation(depreciation, column, shares, a, slot);
  a.book(disposal, investDisposedAmount, column, v);
  if (posted != nullptr) posted->push_back(std::move(depreciation));

  const double residual = entry.residualValue;
  const double realised =
      residual == -1.0
          ? book
          : inflated_rate_ratio(entry.residualCurrency, static_cast<std::int16_t>(period_year(s, disposal)), slot) *
                residual;
  const int residualColumn = entry.residualForeign != 0 ? columnForeign : columnLocal;
  a.book(disposal, investResidualValue, residualColumn, realised);
  if (product == 0) {
    const double gain = realised - book;
    if (gain >= 0.0) {
      a.book(disposal, investGain, residualColumn, gain);
    } else {
      a.book(disposal, investLoss, residualColumn, -gain);
    }
  }
}

// Adds the converted depreciation of each production period into the total
// and fixed cost of the item's cost centre.
void add_to_cost_centre(InputItem* centre, const CalcArrayRef& a, const ProjectData& data) {
  const int c = data.constructionPeriods();
  const int periods = data.productionPeriods();
  const CalcDims centreDims{periods, 6};
  if (centre == nullptr || centre->calcArray.size() < centreDims.size()) return;
  CalcArrayRef cc(centre->calcArray, centreDims);
  for (int t = 0; t < periods; ++t) {
    for (int col = 0; col < calcColumnCount; ++col) {
      const double posted = a.at(c + 1 + t, investDepreciation, col);
      cc.at(t, 0, col) += posted;
      cc.at(t, 2, col) += posted;
    }
  }
}

// The depreciation of each leaf computed for a product in the run: every
// other product's array of the leaf differs from it only in the shared
// depreciation (and what is disposed of of it).
struct ProductComputation {
  int product = 0;  // the product the leaf's array holds
  std::vector<EntryDepreciation> entries;
};
bool reuseInRun = false;
std::unordered_map<const InputItem*, ProductComputation> productComputations;

// Rewrites the shared cells of a leaf's array, computed for another product,
// for this product's shares, as compute_investment_item leaves them: summed
// from +0 entry by entry, then times the accounting factor.
void reshare_leaf(const ProductComputation& done, int column, const std::vector<double>& shares, CalcArrayRef& a,
                  int slot) {
  const ProjectData& data = slots[slot].data;
  const int c = data.constructionPeriods();
  std::vector<int> rows;
  for (int t = 0; t < data.productionPeriods(); ++t) rows.push_back(c + 1 + t);
  std::vector<int> disposals;
  for (const EntryDepreciation& e : done.entries) {
    if (std::find(disposals.begin(), disposals.end(), e.disposal) == disposals.end()) disposals.push_back(e.disposal);
  }
  auto each_cell = [&](auto&& f) {
    for (int r : rows) {
      for (int col = 0; col < calcColumnCount; ++col) f(a.at(r, investDepreciation, col));
    }
    for (int r : disposals) {
      for (int col = 0; col < calcColumnCount; ++col) f(a.at(r, investDisposedDepreciation, col));
    }
  };
  each_cell([](double& cell) { cell = 0.0; });
  for (const EntryDepreciation& e : done.entries) post_depreciation(e, column, shares, a, slot);
  const double f = rate_terms_factor(slot);
  each_cell([f](double& cell) { cell *= f; });
}

// The debug build computes a reused leaf afresh and checks that the array
// it kept is bit for bit the same (a product's computation feeds nothing).
[[maybe_unused]] bool same_as_fresh(InputItem& item, int product, const CalcDims& dims, int slot) {
  std::vector<double> kept;
  kept.swap(item.calcArray);
  item.calcArray.assign(dims.size(), 0.0);
  const auto& block = static_cast<const InvestmentData&>(*item.data);
  const EconomicParams ep = economic_params(item, slots[slot].data);
  const std::vector<double> shares = item_allocation_shares(item, product, slot);
  const DepreciationCalendar cal = make_depreciation_calendar(slot);
  CalcArrayRef a(item.calcArray, dims);
  const ItemDataHeader& header = block.image.header;
  const LeafFactors factors{escalated_currency_factors(header.currency, header.escalationRate, slot),
                            escalated_rate_ratios(header.currency, header.escalationRate, slot)};
  const int n = slots[slot].data.periodCount();
  for (int e = 0; e <= n && e < static_cast<int>(block.entries.size()); ++e) {
    compute_entry(item, block, e, product, ep, shares, cal, factors, a, slot, nullptr);
  }
  const double f = rate_terms_factor(slot);
  for (double& cell : item.calcArray) cell *= f;
  const bool same = std::memcmp(kept.data(), item.calcArray.data(), kept.size() * sizeof(double)) == 0;
  kept.swap(item.calcArray);
  return same;
}

// A leaf computed for another product in the run, its array still held:
// only the shared depreciation is rewritten. false when it must be computed.
bool reuse_for_product(InputItem& item, int product, const CalcDims& dims, int slot) {
  if (!reuseInRun || item.calcArray.size() != dims.size()) return false;
  const auto at = productComputations.find(&item);
  if (at == productComputations.end() || at->second.product <= 0) return false;
  if (!item.data || item.data->type() != ItemDataType::Investment) return false;
  const auto& block = static_cast<const InvestmentData&>(*item.data);
  ProjectSlot& s = slots[slot];
  const int column = block.image.header.currencyColumn != 0 ? columnForeign : columnLocal;
  const std::vector<double> shares = item_allocation_shares(item, product, slot);
  CalcArrayRef a(item.calcArray, dims);
  reshare_leaf(at->second, column, shares, a, slot);
  at->second.product = product;
  s.arrayDims = {static_cast<std::int16_t>(dims.rows), static_cast<std::int16_t>(dims.quantities),
                 static_cast<std::int16_t>(calcColumnCount)};
  assert(same_as_fresh(item, product, dims, slot));
  InputItem* centre = s.data.image.costCentresEnabled != 0 ? item.data->costCentreItem : nullptr;
  add_to_cost_centre(centre, a, s.data);
  return true;
}

}  // namespace

void begin_investment_reuse() {
  productComputations.clear();
  reuseInRun = true;
}

void end_investment_reuse() {
  reuseInRun = false;
  productComputations.clear();
}

CalcDims investment_dims(int slot) { return CalcDims{slots[slot].data.periodCount() + 2, investmentQuantityCount}; }

std::vector<double>* compute_investment_item(InputItem* item, int product, int slot) {
  if (item == nullptr) return nullptr;
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  const EconomicParams ep = economic_params(*item, data);
  const CalcDims dims = investment_dims(slot);
  if (item->firstChild == nullptr && product > 0 && reuse_for_product(*item, product, dims, slot)) {
    return finish_calc_array(*item);
  }
  reset_calc_array(*item, dims, s);

  if (item->firstChild != nullptr) {
    const InputItem* secondRoot = data.itemRoot(rootPreProduction);
    for (InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) {
      if (child == secondRoot) continue;
      if (std::vector<double>* childArray = compute_investment_item(child, product, slot)) {
        add_calc_array(item->calcArray, *childArray);
      }
    }
    s.arrayDims = {static_cast<std::int16_t>(dims.rows), static_cast<std::int16_t>(dims.quantities), 3};
    return finish_calc_array(*item);
  }

  if (!item->data || item->data->type() != ItemDataType::Investment) return finish_calc_array(*item);
  const auto& block = static_cast<const InvestmentData&>(*item->data);
  if (block.entries.empty()) return finish_calc_array(*item);

  const std::vector<double> shares = item_allocation_shares(*item, product, slot);
  InputItem* centre = data.image.costCentresEnabled != 0 ? item->data->costCentreItem : nullptr;
  const DepreciationCalendar cal = make_depreciation_calendar(slot);
  CalcArrayRef a(item->calcArray, dims);
  const int n = data.periodCount();
  const ItemDataHeader& header = block.image.header;
  const LeafFactors factors{escalated_currency_factors(header.currency, header.escalationRate, slot),
                            escalated_rate_ratios(header.currency, header.escalationRate, slot)};
  ProductComputation* done = nullptr;
  if (reuseInRun && product > 0) {
    done = &productComputations[item];
    done->entries.clear();
    done->product = product;
  } else if (reuseInRun) {
    productComputations.erase(item);
  }
  for (int e = 0; e <= n && e < static_cast<int>(block.entries.size()); ++e) {
    compute_entry(*item, block, e, product, ep, shares, cal, factors, a, slot,
                  done != nullptr ? &done->entries : nullptr);
  }

  // Into the accounting currency and unit. The amounts are in rate terms,
  // which already hold currency 0's rate ratio (and currency 0's inflation
  // against itself is 1), so the factor is the same in every row.
  const double f = rate_terms_factor(slot);
  for (double& cell : item->calcArray) cell *= f;
  add_to_cost_centre(centre, a, data);
  return finish_calc_array(*item);
}
