#include "engine/items/cost_item.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <unordered_map>

#include "engine/items/allocation_keys.h"
#include "engine/items/cost_centres.h"
#include "engine/items/economic_values.h"
#include "engine/tables/row_lookup.h"
#include "model/data_blocks/cost_data.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/tree/input_item.h"

namespace {

constexpr std::int32_t rowProduction = 335;
constexpr std::int32_t rowQuantitySold = 337;

// Economic arrays that the cost items feed (one real per accounting year).
enum EconomicArray : int {
  econMode1Value = 4,
  econMode3Value = 6,
  econSplitValue = 7,
  econMaterials = 8,
  econMaterialsForeignNet = 9,
  econMaterialsForeign = 10,
  econLocalCosts = 11,
  econForeignCosts = 12,
  econForeignTotal = 13,
  econCosts = 14,
  econLabour = 15,
  econLabourLocal = 16,
  econLabourForeign = 17,
  econQuantity = 18,
  econLabourQuantity = 19,
};

// The allocation-key bases a class feeds (count, then the keys).
struct ClassKeys {
  int count;
  int keys[3];
};

ClassKeys class_keys(int cls) {
  switch (cls) {
    case 40:
    case 48: return {3, {0, 1, 2}};
    case 46: return {2, {0, 2, 0}};
    case 41:
    case 43:
    case 44: return {3, {0, 1, 3}};
    case 42:
    case 47:
    case 54: return {2, {0, 3, 0}};
    case 45: return {2, {0, 1, 0}};
    default: return {1, {0, 0, 0}};
  }
}


// One computed period of a leaf, unshared (kept for every leaf through a
// run, so without the total, which is the sum of its parts).
struct Period {
  int j = 0;
  int t = 0;
  double variable = 0.0;
  double fixed = 0.0;
  double qty = 0.0;

  double tot() const { return variable + fixed; }
};

struct ItemContext {
  InputItem* item = nullptr;
  const CostData* block = nullptr;
  int cls = 0;
  int column = 0;
  int product = 0;  // the item's product, 0 for a general item
  int p = 0;        // the product computed for
  int collect = 0;
  int sales = 0;
  bool feeds = true;  // false: the side stores and economic arrays are left alone
  EconomicParams ep;
};

// Feeds the allocation-key bases, the cost centre and the cost buffers with
// a leaf's computed periods, in order. Each cell takes one amount of each
// period at most, so the three stores may be fed one after the other.
// buffersOnly: the cost buffers alone.
void feed_side_stores(const ItemContext& x, const std::vector<Period>& periods, int slot, bool buffersOnly) {
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  InputItem* centre = x.block->costCentreItem;
  const bool centres = data.image.costCentresEnabled != 0;

  if (!buffersOnly && x.collect != 0 && data.productCount() > 1 && x.product > 0 &&
      (centres || data.image.allocationKeysEnabled != 0)) {
    const ClassKeys keys = class_keys(x.cls);
    for (int i = 0; i < keys.count; ++i) {
      const int k = keys.keys[i];
      const PeriodShareCells cells =
          centres ? tree_share_cells(centre, k, x.product, slot) : allocation_share_cells(k, x.product, slot);
      for (const Period& d : periods) {
        if (double* cell = cells.cell(d.t)) *cell += d.tot();
      }
    }
  }

  if (!buffersOnly && x.p == 0 && centres && centre != nullptr) {
    std::vector<double>& cells = centre->calcArray;
    const int production = data.productionPeriods();
    const int lastColumn = std::max(static_cast<int>(columnTotal), x.column);
    for (const Period& d : periods) {
      if (d.t >= production) continue;
      const double amounts[3] = {d.tot(), d.variable, d.fixed};  // costCentreTotal .. costCentreFixed
      if (d.t >= 0 && cost_centre_index(d.t, costCentreFixed, lastColumn) < cells.size()) {
        // The period's cells all lie in the array.
        double* row = cells.data() + cost_centre_index(d.t, costCentreTotal, 0);
        for (int q = 0; q < 3; ++q) {
          row[q * 3 + columnTotal] += amounts[q];
          row[q * 3 + x.column] += amounts[q];
        }
        continue;
      }
      for (int q = 0; q < 3; ++q) {
        for (int col : {static_cast<int>(columnTotal), x.column}) {
          const std::size_t at = cost_centre_index(d.t, costCentreTotal + q, col);
          if (at < cells.size()) cells[at] += amounts[q];
        }
      }
    }
  }

  if (x.p == 0 && x.sales != 0) {
    const int b = cost_class_group(x.cls);
    if (b < 0) return;
    std::vector<double>& variable = s.calcBuffers[static_cast<std::size_t>(b)];
    std::vector<double>& fixed = s.calcBuffers[static_cast<std::size_t>(b + 3)];
    for (const Period& d : periods) {
      const auto j = static_cast<std::size_t>(d.j);
      if (j < variable.size() && j < fixed.size()) {
        variable[j] += d.variable;
        fixed[j] += d.fixed;
      }
    }
  }
}

// true when feed_economic writes the item's economic rows (those of the
// production periods).
bool feeds_economic_rows(const ItemContext& x, const ProjectData& data) {
  return data.image.economicEnabled != 0 && x.p == 0 && x.sales != 0 && x.cls != costClassFinancial;
}

// What a cost item of class cls adds to the economic arrays each period:
// the array and which amount of the period.
enum class FeedAmount { total, totalTimesR, totalTimesRAndShare, quantity };
struct EconomicFeed {
  int array;
  FeedAmount amount;
};

// At most the five arrays of labour costs and the two of quantities; held
// in place, as the items with a valuation look them up every period.
struct EconomicFeeds {
  std::array<EconomicFeed, 7> list{};
  std::size_t count = 0;
  void push_back(const EconomicFeed& f) { list[count++] = f; }
  const EconomicFeed* begin() const { return list.data(); }
  const EconomicFeed* end() const { return list.data() + count; }
};

EconomicFeeds economic_feeds(const ItemContext& x) {
  using enum FeedAmount;
  const bool foreign = x.column == columnForeign;
  EconomicFeeds feeds;
  switch (x.cls) {
    case 40:
    case 46:
    case 48:
      if (foreign) feeds.push_back({econMaterialsForeign, total});
      feeds.push_back({econMaterials, totalTimesRAndShare});
      if (foreign) feeds.push_back({econMaterialsForeignNet, totalTimesR});
      break;
    case 41:
    case 42:
    case 43:
    case 47:
    case 54:
      if (foreign) feeds.push_back({econForeignTotal, total});
      feeds.push_back({econCosts, total});
      feeds.push_back({foreign ? econForeignCosts : econLocalCosts, totalTimesR});
      break;
    case 44:
      if (foreign) feeds.push_back({econForeignTotal, total});
      feeds.push_back({econCosts, total});
      feeds.push_back({econLabour, total});
      feeds.push_back({foreign ? econForeignCosts : econLocalCosts, totalTimesR});
      feeds.push_back({foreign ? econLabourForeign : econLabourLocal, totalTimesR});
      break;
    default: break;
  }
  if (x.cls == 42 || x.cls == 43 || x.cls == 54 || x.cls == 44) feeds.push_back({econQuantity, quantity});
  if (x.cls == 44) feeds.push_back({econLabourQuantity, quantity});
  return feeds;
}

// The period's amount a feed adds: r is the part left after the split,
// share the valuation's percentage (1 without a valuation).
double feed_amount(const EconomicFeed& f, const Period& d, double r, double share) {
  switch (f.amount) {
    case FeedAmount::total: return d.tot();
    case FeedAmount::totalTimesR: return d.tot() * r;
    case FeedAmount::totalTimesRAndShare: return d.tot() * r * share;
    case FeedAmount::quantity: break;
  }
  return d.qty;
}

// The economic value and premium of the period in the item's array.
void put_economic_values(const ItemContext& x, const Period& d, CalcArrayRef& a, int slot) {
  ProjectData& data = slots[slot].data;
  if (!feeds_economic_rows(x, data) || d.t < 0 || d.t >= a.dims().rows) return;
  const EconItemRecord* rec = x.item->economicData.get();
  const double ev = rec != nullptr ? d.tot() * rec->conversionFactor : d.tot();
  const int q = x.cls == 53 || x.cls == 54 ? costEconomicB : costEconomic;
  a.at(d.t, q, columnLocal) += ev;
  a.at(d.t, q, columnForeign) += conversion_premium(ev, x.ep, data);
}

// The period's amounts in the economic arrays.
void feed_economic(const ItemContext& x, const Period& d, int slot) {
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  if (data.image.economicEnabled == 0 || x.p != 0 || x.sales == 0) return;
  const int y = d.j < static_cast<int>(s.periodYear.size()) ? s.periodYear[static_cast<std::size_t>(d.j)] : 0;
  const EconItemRecord* rec = x.item->economicData.get();
  double ef = 1.0;
  if (rec != nullptr) {
    ef = escalated_currency_factor(rec->unitCurrency, x.block->image.header.escalationRate,
                                   static_cast<std::int16_t>(y), slot);
  }
  double r = 1.0;
  if (rec != nullptr) {
    if (rec->valuationMode == 1) {
      add_economic(data, econMode1Value, y, rec->unitValueModes01 * rec->unitValueMode3B / 100.0 * d.qty * ef);
    } else if (rec->valuationMode == 3) {
      add_economic(data, econMode3Value, y, rec->unitValueModes23 * rec->unitValueMode3A / 100.0 * d.qty * ef);
    }
    add_economic(data, econSplitValue, y, d.tot() * rec->splitPercent / 100.0);
    r = (100.0 - rec->splitPercent) / 100.0;
  }
  const double share = rec != nullptr ? rec->percentage / 100.0 : 1.0;
  for (const EconomicFeed& f : economic_feeds(x)) add_economic(data, f.array, y, feed_amount(f, d, r, share));
}

// The periods of the product's costs: [first, last], 1-based production periods.
struct Window {
  int first = 0;
  int last = -1;
};

Window product_window(const ProjectData& data, int product, const std::vector<double>& quantities, int sales) {
  const ProductRecord& pr = data.products[static_cast<std::size_t>(product - 1)];
  const int productFirst = pr.image.firstPeriod;
  const int productLast = pr.image.lastPeriod;
  const int periods = data.productionPeriods();
  Window w{productFirst, productLast};
  if (sales != 0) {
    int first = 0;
    int last = 0;
    for (int t = 0; t < periods && t < static_cast<int>(quantities.size()); ++t) {
      if (quantities[static_cast<std::size_t>(t)] == 0.0) continue;
      if (first == 0) first = t + 1;
      last = t + 1;
    }
    if (first == 0) first = productFirst;
    w.first = std::min(first, productFirst);
    w.last = std::max(last, productLast);
  }
  if (data.image.lastProductDerived == 1 && product == data.productCount()) {
    w.first = 1;
    w.last = periods;
  }
  return w;
}

bool closes_year(const ProjectData& data, int j) {
  if (j == 0) return true;
  if (j < 0 || j >= static_cast<int>(data.periods.size())) return false;
  return data.periods[static_cast<std::size_t>(j)].end.month == data.horizon().horizonStart.month;
}

// The economic arrays fed with a leaf's computed periods as feed_economic
// feeds them, one array after the other: an item without a valuation of its
// own adds to each array at most once a period, so each year of an array
// takes its amounts in the order of the periods either way.
void feed_economic(const ItemContext& x, const std::vector<Period>& periods, int slot) {
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  if (data.image.economicEnabled == 0 || x.p != 0 || x.sales == 0) return;
  if (x.item->economicData) {
    for (const Period& d : periods) feed_economic(x, d, slot);
    return;
  }
  const EconomicFeeds feeds = economic_feeds(x);
  // feed_economic's factors without a valuation record.
  const double r = 1.0;
  const double share = 1.0;
  const std::vector<std::int16_t>& years = s.periodYear;
  for (const EconomicFeed& f : feeds) {
    if (f.array >= static_cast<int>(data.economicArrays.size())) continue;
    std::vector<double>& values = data.economicArrays[static_cast<std::size_t>(f.array)];
    for (const Period& d : periods) {
      const int y = d.j < static_cast<int>(years.size()) ? years[static_cast<std::size_t>(d.j)] : 0;
      if (y < 0 || y >= static_cast<int>(values.size())) continue;
      values[static_cast<std::size_t>(y)] += feed_amount(f, d, r, share);
    }
  }
}

// The side stores and economic arrays fed with a leaf's computed periods
// (the cost buffers alone with buffersOnly); the item's array is left as it is.
void feed_again(const ItemContext& x, const std::vector<Period>& fed, int slot, bool buffersOnly = false) {
  feed_side_stores(x, fed, slot, buffersOnly);
  if (!buffersOnly) feed_economic(x, fed, slot);
}

// What a leaf's computation reads besides its data block and what stays
// the same through a run (periods, currencies, products): the quantities of
// its product from the store and its allocation shares for the product
// computed for.
struct LeafInputs {
  std::vector<double> quantities;  // empty for a general item
  std::vector<double> shares;
};

// Also settles x.product.
LeafInputs leaf_inputs(ItemContext& x, int slot) {
  const ProjectData& data = slots[slot].data;
  const int periods = data.productionPeriods();
  // A product number outside the products counts as a general cost.
  const int pn = x.block->image.productNumber;
  x.product = pn >= 1 && pn <= data.productCount() && pn <= static_cast<int>(data.products.size()) ? pn : 0;
  LeafInputs in;
  if (x.product > 0) {
    in.quantities.assign(static_cast<std::size_t>(periods) + 4, 0.0);
    read_table_row(in.quantities.data(), 100 + x.product, periods + 4,
                   x.sales != 0 ? rowQuantitySold : rowProduction);
  }
  in.shares = item_allocation_shares(*x.item, x.p, slot);
  return in;
}

void set_cell(const ItemContext& x, CalcArrayRef& a, int row, int q, double v) {
  a.at(row, q, columnTotal) = v;
  if (x.column != columnTotal) a.at(row, q, x.column) = v;
}

// The period's total, variable and fixed costs times the product's share.
void put_shared_costs(const ItemContext& x, CalcArrayRef& a, const Period& d, const std::vector<double>& shares) {
  const double share =
      d.t >= 0 && d.t < static_cast<int>(shares.size()) ? shares[static_cast<std::size_t>(d.t)] : 100.0;
  double variable = d.variable;
  double fixed = d.fixed;
  double tot = d.tot();
  variable *= share / 100.0;
  fixed *= share / 100.0;
  tot *= share / 100.0;
  set_cell(x, a, d.j, costTotal, tot);
  set_cell(x, a, d.j, costVariable, variable);
  set_cell(x, a, d.j, costFixed, fixed);
}

// Computes the leaf's array (reset before) and returns the first row it may
// have written; it writes no row before it, and the rows after it up to the
// turnover row n + 1. fed (when not null) receives every period whose costs
// it computed, unshared, in order.
int compute_leaf(const ItemContext& x, const LeafInputs& in, CalcArrayRef& a, int slot, std::vector<Period>* fed) {
  std::vector<Period> own;
  std::vector<Period>& periods = fed != nullptr ? *fed : own;
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  const CostDataImage& image = x.block->image;
  const int n = data.periodCount();
  const int construction = data.constructionPeriods();
  const bool optionC = data.image.costOptionC != 0;
  const int currency = image.header.currency;
  const double escalation = image.header.escalationRate;
  const double stockDays = x.cls == costClassStock ? image.stockCoverage : 0.0;
  const double paymentDays = image.paymentCoverage;
  const std::vector<CostEntry>& entries = x.block->entries;
  const YearFactors factors = escalated_currency_factors(currency, escalation, slot);

  const std::vector<double>& quantities = in.quantities;
  Window window;
  if (x.product > 0) window = product_window(data, x.product, quantities, x.sales);
  const double capacity = x.product > 0 ? data.products[static_cast<std::size_t>(x.product - 1)].image.capacity : 0.0;

  const bool unitForm = image.form == 1;
  const double variableBase = unitForm ? image.amount : image.amount * image.variablePercent / 100.0;
  const double fixedBase = unitForm ? image.fixedAmount : image.amount - variableBase;

  auto set = [&](int row, int q, double v) { set_cell(x, a, row, q, v); };
  if (image.stockCoverage != 0.0f) set(n + 1, costStock, 360.0 / image.stockCoverage);
  if (paymentDays != 0.0) set(n + 1, costPayables, 360.0 / paymentDays);

  double stock = 0.0;       // K
  // With costOptionC the stock is kept in quantities; what amount-only
  // entries (quantity and unit price 0) hold is kept by amount beside it,
  // by the coverage days, as without the option.
  double amountStock = 0.0;
  double yearStock = 0.0;   // Y
  double price = 0.0;       // pr
  double stockPrice = 0.0;  // sp
  double use = 0.0;         // U
  double cost = 0.0;        // T
  double months = 0.0;      // M
  // The first period the loop writes: its rows and the production-period
  // rows of the economic values (t, before j) follow it.
  int firstPeriod = -1;
  for (int j = 0; j <= n; ++j) {
    const int m = j < static_cast<int>(data.periods.size()) ? data.periods[static_cast<std::size_t>(j)].months : 0;
    const int t = j - construction - 1;
    auto year_of = [&](int e) {
      return static_cast<std::int16_t>(
          e >= 0 && e < static_cast<int>(s.periodYear.size()) ? s.periodYear[static_cast<std::size_t>(e)] : 0);
    };
    const double g = factors(year_of(j));
    // The previous period's factor only matters for the carry from it.
    const double gp = j > 0 ? factors(year_of(j - 1)) : 0.0;
    const double carry = gp != 0.0 ? g / gp : 0.0;
    const CostEntry* entry = j < static_cast<int>(entries.size()) ? &entries[static_cast<std::size_t>(j)] : nullptr;
    const bool closes = closes_year(data, j);

    const bool outside = x.product > 0 ? (t < window.first - 1 || t > window.last - 1) : t < 0;
    if (outside && x.cls == costClassStock) {
      if (firstPeriod < 0) firstPeriod = j;
      double value = 0.0;
      if (!optionC) {
        value = entry != nullptr ? g * entry->extraAmount : 0.0;
        if (j > 0) value += a.at(j - 1, costStock, columnTotal) * carry;
        stock = yearStock = value;
        set(j, costStock, value);
      } else if (entry != nullptr) {
        amountStock *= carry;
        if (entry->extraQuantity == 0.0 && entry->unitPrice == 0.0) amountStock += g * entry->extraAmount;
        if (entry->extraQuantity == 0.0 && j > 0) {
          stockPrice = entry->unitPrice == 0.0 ? stockPrice * carry : g * entry->unitPrice;
          set(j, costStock, stock * stockPrice + amountStock);
        } else if (entry->extraQuantity != 0.0) {
          stock += entry->extraQuantity;
          stockPrice = g * entry->unitPrice;
          set(j, costStock, stock * stockPrice + amountStock);
        } else if (amountStock != 0.0) {
          set(j, costStock, amountStock);
        }
      }
      if (closes) set(j, costYearEndStock, a.at(j, costStock, columnTotal));
      continue;
    }
    if (outside && t < 0) continue;
    if (firstPeriod < 0) firstPeriod = j;

    if (!optionC && j > 0) {
      stock *= carry;
      yearStock *= carry;
    }
    if (optionC && j > 0) amountStock *= carry;
    const double cov = m != 0 ? stockDays / m / 30.0 : 0.0;
    const double covB = m != 0 ? paymentDays / m / 30.0 : 0.0;

    double xq = 1.0;
    if (x.product > 0) {
      xq = t >= 0 && t < static_cast<int>(quantities.size()) ? quantities[static_cast<std::size_t>(t)] : 0.0;
      if (!unitForm) xq = capacity != 0.0 ? xq / capacity : 0.0;
    }
    double variable = 0.0;
    double fixed = 0.0;
    if (x.product > 0 && !outside) {
      variable = variableBase * xq;
      fixed = m * fixedBase / 12.0;
    }
    double qty = 0.0;
    if (image.amount != 0.0) {
      qty = (variable + fixed) * image.quantity / image.amount;
      price = g * image.unitPrice;
    }
    if (entry != nullptr) {
      variable += entry->extraAmount * entry->variablePercent / 100.0;
      fixed += entry->extraAmount * entry->fixedPercent / 100.0;
      qty += entry->extraQuantity;
      if (entry->unitPrice != 0.0) price = g * entry->unitPrice;
    }
    variable *= g;
    fixed *= g;
    double tot = variable + fixed;
    const double unitCost = qty == 0.0 ? price : tot / qty;
    const double u = optionC ? qty : tot;
    // A period that uses no quantity but an amount.
    const bool amountOnly = optionC && qty == 0.0 && tot != 0.0;

    use += u;
    cost += tot;
    months += m;
    yearStock -= u;
    stock -= u;
    if (optionC) amountStock -= tot;

    if (closes) {
      const double req = months != 0.0 ? stockDays * use / months / 30.0 : 0.0;
      if (!optionC) {
        if (yearStock <= req) {
          set(j, costYearEndStock, req);
          yearStock = req;
        } else {
          set(j, costYearEndStock, yearStock);
        }
      } else if (use == 0.0 && cost != 0.0) {
        // A year that used no quantity but an amount: its coverage days.
        set(j, costYearEndStock, months != 0.0 ? image.stockCoverage * cost / months / 30.0 : 0.0);
      } else if (req <= yearStock) {
        set(j, costYearEndStock, use == 0.0 ? yearStock * price : yearStock * cost / use);
      } else {
        set(j, costYearEndStock, months != 0.0 ? image.stockCoverage * cost / months / 30.0 : 0.0);
        yearStock = req;
      }
      use = cost = months = 0.0;
    }

    const double need = tot * cov;
    // Stock and payables by amount: the stock the coverage days need,
    // bought (and owed for the payment days) where the stock held falls
    // short of it.
    auto stock_by_amount = [&](double& held) {
      if (held < need) {
        set(j, costStock, need);
        set(j, costPayables, (need - held) * covB);
        held = need;
      } else {
        set(j, costStock, held);
        set(j, costPayables, 0.0);
      }
    };
    if (!optionC) {
      stock_by_amount(stock);
    } else if (amountOnly) {
      stock_by_amount(amountStock);
    } else {
      const double nq = qty * cov;
      if (stock < nq) {
        set(j, costStock, need);
        set(j, costPayables, (nq - stock) * unitCost * covB);
        stock = nq;
      } else {
        set(j, costStock, stock * unitCost);
        set(j, costPayables, 0.0);
      }
      // The stock by amount goes on from the value held.
      amountStock = a.at(j, costStock, columnTotal);
    }

    const Period d{j, t, variable, fixed, qty};
    periods.push_back(d);
    put_economic_values(x, d, a, slot);
    put_shared_costs(x, a, d, in.shares);
  }
  // The stores fed take nothing from the array: fed once the periods are known.
  if (x.feeds) feed_again(x, periods, slot);
  if (firstPeriod < 0) return n + 1;
  return feeds_economic_rows(x, data) ? std::max(firstPeriod - construction - 1, 0) : firstPeriod;
}

}  // namespace

int cost_class_group(int cls) {
  switch (cls) {
    case 40:
    case 46:
    case costClassStock: return costGroup1;
    case 41:
    case 42:
    case 43:
    case 44:
    case 47:
    case costClassManagementFees: return costGroup2;
    case 53: return costGroup3;
    default: return costGroupNone;
  }
}

CalcDims cost_dims(int slot) { return CalcDims{slots[slot].data.periodCount() + 2, costQuantityCount}; }

namespace {

// The computed periods of a leaf in one sales mode: what feeding the side
// stores needs, whichever product the array was computed for.
struct FedPeriods {
  bool valid = false;
  std::vector<double> quantities;  // the inputs they were computed from
  std::vector<Period> periods;     // unshared, in order
};

// An item's computations in the run. Within a run an item is computed
// again and again, mostly as it was before: each costing pass, the
// cost-centre pass and the product summaries compute the whole tree, and
// the common costs are computed once for each product's shares. A
// computation with the same product, sales mode and inputs as the one its
// array holds leaves the array as it is and only feeds the side stores
// again, from the periods recorded; one for another product's shares, with
// the same sales mode and quantities, rewrites only the shared costs.
struct LastComputation {
  // What the item's array holds.
  int product = 0;
  int sales = 0;
  std::vector<double> shares;  // a cost leaf's
  FedPeriods modes[2];         // a cost leaf's, per sales mode
};

bool reuseInRun = false;
// A computation for the cost buffers alone: a kept array feeds nothing else.
bool buffersOnlyReplay = false;
std::unordered_map<const InputItem*, LastComputation> lastComputations;

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// true when the leaf's array for product p holds economic values (which
// only the whole item's computation with sales writes).
bool writes_economic_rows(const ItemContext& x, int p, const ProjectData& data) {
  ItemContext y = x;
  y.p = p;
  return feeds_economic_rows(y, data);
}

void note_dims(ProjectSlot& s, const CalcDims& dims) {
  s.arrayDims = {static_cast<std::int16_t>(dims.rows), static_cast<std::int16_t>(dims.quantities),
                 static_cast<std::int16_t>(calcColumnCount)};
}

// The debug build computes a reused leaf afresh (feeding nothing) and
// checks that the array it kept is bit for bit the same.
[[maybe_unused]] bool same_as_fresh(const ItemContext& kept, const LeafInputs& in, const InputItem& item, int slot) {
  ItemContext x = kept;
  x.feeds = false;
  const CalcDims dims = cost_dims(slot);
  std::vector<double> cells(dims.size(), 0.0);
  CalcArrayRef a(cells, dims);
  compute_leaf(x, in, a, slot, nullptr);
  if (item.calcArray.empty()) return std::all_of(cells.begin(), cells.end(), [](double v) { return v == 0.0; });
  return same_bits(cells, item.calcArray);
}

struct Outcome {
  std::vector<double>* array = nullptr;
  bool unchanged = false;  // the item's array holds what it held before
};

std::vector<double>* current_array(InputItem& item) { return item.calcArray.empty() ? nullptr : &item.calcArray; }

LastComputation* last_computation(const InputItem* item, bool& fresh) {
  fresh = true;
  if (!reuseInRun) return nullptr;
  auto [at, added] = lastComputations.try_emplace(item);
  fresh = added;
  return &at->second;
}

bool is_cost_leaf(const InputItem* item) {
  return item->firstChild == nullptr && item->data && item->data->type() == ItemDataType::Cost;
}

ItemContext leaf_context(InputItem* item, int product, int collect, int sales, int slot) {
  ItemContext x;
  x.item = item;
  x.block = static_cast<const CostData*>(item->data.get());
  x.cls = item->classCode;
  x.column = x.block->image.header.currencyColumn != 0 ? columnForeign : columnLocal;
  x.p = product;
  x.collect = collect;
  x.sales = sales;
  x.ep = economic_params(*item, slots[slot].data);
  return x;
}

Outcome compute_cost_leaf(InputItem* item, int product, int collect, int sales, int slot) {
  ProjectSlot& s = slots[slot];
  const CalcDims dims = cost_dims(slot);
  bool fresh = true;
  LastComputation* last = last_computation(item, fresh);

  if (!is_cost_leaf(item)) {
    // Always none: nothing changes from one computation to the next.
    if (!fresh) {
      note_dims(s, dims);
      return {current_array(*item), true};
    }
    reset_calc_array(*item, dims, s);
    set_written_rows(*item, dims, 0, 0);
    return {finish_calc_array(*item), false};
  }
  ItemContext x = leaf_context(item, product, collect, sales, slot);
  LeafInputs in = leaf_inputs(x, slot);

  if (!fresh && last->sales == sales) {
    const FedPeriods& fed = last->modes[sales != 0 ? 1 : 0];
    if (fed.valid && same_bits(fed.quantities, in.quantities)) {
      if (last->product == product && same_bits(last->shares, in.shares)) {
        feed_again(x, fed.periods, slot, buffersOnlyReplay);
        note_dims(s, dims);
        assert(same_as_fresh(x, in, *item, slot));
        return {current_array(*item), true};
      }
      if (!item->calcArray.empty() && !writes_economic_rows(x, last->product, s.data) &&
          !writes_economic_rows(x, product, s.data)) {
        // The same costs, another product's shares of them.
        CalcArrayRef a(item->calcArray, dims);
        for (const Period& d : fed.periods) put_shared_costs(x, a, d, in.shares);
        feed_again(x, fed.periods, slot, buffersOnlyReplay);
        note_dims(s, dims);
        assert(same_as_fresh(x, in, *item, slot));
        last->product = product;
        last->shares.assign(in.shares.begin(), in.shares.end());
        return {finish_calc_array(*item), false};
      }
    }
  }

  reset_calc_array(*item, dims, s);
  CalcArrayRef a(item->calcArray, dims);
  FedPeriods* fed = last != nullptr ? &last->modes[sales != 0 ? 1 : 0] : nullptr;
  if (fed != nullptr) {
    // Kept in place from one computation to the next: the records of the
    // run are made once, between the items' arrays.
    fed->periods.clear();
    fed->periods.reserve(static_cast<std::size_t>(s.data.periodCount()) + 1);
  }
  const int firstRow = compute_leaf(x, in, a, slot, fed != nullptr ? &fed->periods : nullptr);
  set_written_rows(*item, dims, firstRow, s.data.periodCount() + 2);
  if (last != nullptr) {
    fed->valid = true;
    fed->quantities.assign(in.quantities.begin(), in.quantities.end());
    last->product = product;
    last->sales = sales;
    last->shares.assign(in.shares.begin(), in.shares.end());
  }
  return {finish_calc_array(*item), false};
}

Outcome compute_cost_tree(InputItem* item, int product, int collect, int sales, int slot) {
  if (item->firstChild == nullptr) return compute_cost_leaf(item, product, collect, sales, slot);
  ProjectSlot& s = slots[slot];
  const CalcDims dims = cost_dims(slot);
  const int n = s.data.periodCount();
  // The children first: a branch whose children all hold what they held
  // at its last computation, with the same product and sales mode, holds
  // their sum already.
  bool childrenUnchanged = true;
  for (InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) {
    childrenUnchanged = compute_cost_tree(child, product, collect, sales, slot).unchanged && childrenUnchanged;
  }
  bool fresh = true;
  LastComputation* last = last_computation(item, fresh);
  if (!fresh && childrenUnchanged && last->product == product && last->sales == sales) {
    note_dims(s, dims);
    return {current_array(*item), true};
  }

  reset_calc_array(*item, dims, s);
  begin_child_sum(*item);
  for (InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) {
    if (!child->calcArray.empty()) add_child_calc_array(*item, *child);
  }
  note_dims(s, dims);
  // Turnover numbers are not additive.
  CalcArrayRef a(item->calcArray, dims);
  for (int col = 0; col < calcColumnCount; ++col) {
    a.at(n + 1, costStock, col) = 0.0;
    a.at(n + 1, costPayables, col) = 0.0;
  }
  if (last != nullptr) {
    last->product = product;
    last->sales = sales;
  }
  return {finish_calc_array(*item), false};
}

// The feeding of compute_cost_tree without its arrays where the periods of
// the sales mode are known; false when some array below changed.
bool feed_cost_tree(InputItem* item, int product, int collect, int sales, int slot) {
  if (item->firstChild != nullptr) {
    bool unchanged = true;
    for (InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) {
      unchanged = feed_cost_tree(child, product, collect, sales, slot) && unchanged;
    }
    // Its sum no longer matches its children: computed anew next time.
    if (!unchanged) lastComputations.erase(item);
    return unchanged;
  }
  if (!is_cost_leaf(item)) return true;
  const auto at = lastComputations.find(item);
  if (at != lastComputations.end()) {
    ItemContext x = leaf_context(item, product, collect, sales, slot);
    const LeafInputs in = leaf_inputs(x, slot);
    const FedPeriods& fed = at->second.modes[sales != 0 ? 1 : 0];
    if (fed.valid && same_bits(fed.quantities, in.quantities)) {
      feed_again(x, fed.periods, slot);
      return true;
    }
  }
  compute_cost_leaf(item, product, collect, sales, slot);
  return false;
}

}  // namespace

std::vector<double>* compute_cost_item(InputItem* item, int product, int collect, int sales, int slot) {
  if (item == nullptr) return nullptr;
  return compute_cost_tree(item, product, collect, sales, slot).array;
}

std::vector<double>* compute_cost_item_for_buffers(InputItem* item, int slot) {
  buffersOnlyReplay = true;
  std::vector<double>* array = compute_cost_item(item, 0, 0, 1, slot);
  buffersOnlyReplay = false;
  return array;
}

void feed_cost_item_stores(InputItem* item, int product, int collect, int sales, int slot) {
  if (item == nullptr) return;
  if (!reuseInRun) {
    compute_cost_item(item, product, collect, sales, slot);
    return;
  }
  feed_cost_tree(item, product, collect, sales, slot);
}

void begin_cost_item_reuse() {
  lastComputations.clear();
  reuseInRun = true;
}

void end_cost_item_reuse() {
  reuseInRun = false;
  lastComputations.clear();
}
