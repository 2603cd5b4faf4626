#include "model/data_blocks/cost_forms.h"

#include <algorithm>
#include <cmath>

#include "model/data_blocks/block_defaults.h"
#include "model/dates/period_lookup.h"

namespace {

double round4(double v) { return std::floor(v * 10000.0 + 0.5) / 10000.0; }

// A unit form's quantity and price brought to the share form's total (its
// amount), where their product is not that total.
CostTriple fitted_to_total(CostTriple t, double total, bool perUnit, double capacity) {
  t.amount = total;
  // A total of 0 clears the price to a plain 0, whatever the quantity's
  // sign (an amount of 0 typed over a negative quantity gives -0).
  if (total == 0.0) return {t.quantity, 0.0, total};
  // Not per unit, the total is an amount typed over a quantity of at least 1.
  if (!perUnit) return with_amount({t.quantity == 0.0 ? 1.0 : t.quantity, t.price, t.amount}, total);
  // Per unit the price is a unit's and stays, the quantity follows (not the
  // typed-amount rule, which keeps a quantity and moves the price).
  if (t.price != 0.0) return {total / t.price, t.price, total};
  if (t.quantity == 0.0) return {1.0, total, total};
  return {capacity * t.quantity, t.price, total};
}

}  // namespace

double product_capacity(int product, int slot) {
  const ProjectData& data = block_defaults::project(slot);
  if (product < 1 || product > static_cast<int>(data.products.size())) return 0.0;
  return data.products[static_cast<std::size_t>(product - 1)].image.capacity;
}

void convert_cost_to_share_form(CostDataImage& r, bool perUnit, double capacity) {
  if (r.form == costShareForm) return;
  r.form = costShareForm;
  // Without a capacity there is no unit to scale by: the values stand as
  // they are (never an infinity or NaN).
  if (!(capacity > 0.0)) perUnit = false;
  const double variable = perUnit ? capacity * r.amount : r.amount;
  const double total = variable + r.fixedAmount;
  r.variablePercent = total == 0.0 ? 100.0 : variable * 100.0 / total;
  r.fixedPercent = 100.0 - r.variablePercent;
  r.amount = total;
  if (r.quantity * r.unitPrice != total) put_triple(r, fitted_to_total(triple_of(r), total, perUnit, capacity));
  r.fixedAmount = 0.0;
}

void convert_cost_to_unit_form(CostDataImage& r, bool perUnit, double capacity) {
  if (r.form != costShareForm) return;
  r.form = costUnitForm;
  // Without a capacity there is no unit to share the variable part over:
  // converted as without the per-unit flag (never an infinity or NaN).
  double quantity = r.quantity;
  if (perUnit && capacity > 0.0) quantity = r.quantity * r.variablePercent / 100.0 / capacity;
  r.fixedAmount = r.amount * r.fixedPercent / 100.0;
  put_triple(r, with_quantity(triple_of(r), quantity));
  r.variablePercent = 100.0;
  r.fixedPercent = 0.0;
}

void convert_cost_to_share_form(CostDataImage& record, bool perUnit, int product, int slot) {
  convert_cost_to_share_form(record, perUnit, product_capacity(product, slot));
}

void convert_cost_to_unit_form(CostDataImage& record, bool perUnit, int product, int slot) {
  convert_cost_to_unit_form(record, perUnit, product_capacity(product, slot));
}

CostTriple triple_of(const CostDataImage& r) { return {r.quantity, r.unitPrice, r.amount}; }
CostTriple triple_of(const CostEntry& e) { return {e.extraQuantity, e.unitPrice, e.extraAmount}; }

void put_triple(CostDataImage& r, const CostTriple& t) {
  r.quantity = t.quantity;
  r.unitPrice = t.price;
  r.amount = t.amount;
}

void put_triple(CostEntry& e, const CostTriple& t) {
  e.extraQuantity = t.quantity;
  e.unitPrice = t.price;
  e.extraAmount = t.amount;
}

bool with_variable_share(CostShares& s, double v) {
  if (!(v >= 0.0 && v <= 100.0)) return false;
  s.variable = v;
  s.fixed = 100.0 - v;
  return true;
}

bool with_fixed_share(CostShares& s, double v) {
  if (!(v >= 0.0 && v <= 100.0)) return false;
  s.fixed = v;
  s.variable = 100.0 - v;
  return true;
}

double period_cost(const CostDataImage& r, const CostEntry& e, const PeriodCostInput& in) {
  const double ab = in.quantityFactor * in.priceFactor;
  double variable = 0.0;
  double fixed = 0.0;
  if (r.form == costUnitForm) {
    variable = r.amount * ab * in.production;
    fixed = r.fixedAmount * ab;
  } else {
    // A capacity set to 0 after the record was made leaves nothing to
    // share the variable part over: it is left out rather than divided by 0.
    if (in.capacity > 0.0) variable = r.amount * ab * r.variablePercent / 100.0 * in.production / in.capacity;
    fixed = r.amount * ab * r.fixedPercent / 100.0;
  }
  double cost = e.extraAmount * ab + variable;
  if (in.inSales) cost += fixed * in.months / costLineMonths;
  return cost;
}

double period_cost_of_entry(const CostData& record, int entry, int product, int slot, double a, double b) {
  const ProjectData& data = block_defaults::project(slot);
  const int c = data.constructionPeriods();
  if (entry <= c || entry > data.periodCount() || entry >= static_cast<int>(record.entries.size())) return 0.0;
  if (product < 1 || product > static_cast<int>(data.products.size())) return 0.0;
  PeriodCostInput in;
  in.quantityFactor = a;
  in.priceFactor = b;
  const ProductRecordImage& p = data.products[static_cast<std::size_t>(product - 1)].image;
  in.capacity = p.capacity;
  if (slot >= 0 && slot < slotCount) {
    const std::vector<double>& row = slots[slot].productRows[static_cast<std::size_t>(product)];
    const auto index = static_cast<std::size_t>(entry - c - 1);
    if (index < row.size()) in.production = row[index];
  }
  if (entry < static_cast<int>(data.periods.size())) {
    in.months = data.periods[static_cast<std::size_t>(entry)].months;
    const int period = period_of_date_clamped(data.periods[static_cast<std::size_t>(entry)].start, slot);
    in.inSales = period >= period_of_date_clamped(p.startDate, slot) &&
                 period <= period_of_date_clamped(p.endDate, slot);
  }
  return period_cost(record.image, record.entries[static_cast<std::size_t>(entry)], in);
}

CostChartPoints cost_chart_points(const CostDataImage& r, double capacity, const std::vector<double>& row,
                                  int productionPeriods, bool soldByAmountsAlone, double a, double b) {
  const double ab = a * b;
  double q = 0.0;
  double fixed = 0.0;
  double total = 0.0;
  if (r.form == costUnitForm) {
    fixed = r.fixedAmount * ab;
    q = capacity;
    if (q == 0.0) {
      const int n = std::min(productionPeriods, static_cast<int>(row.size()));
      for (int i = 0; i < n; ++i) q = std::max(q, row[static_cast<std::size_t>(i)]);
      if (q == 0.0) q = 1.0;
    }
    total = q * r.amount * ab + fixed;
  } else {
    fixed = r.amount * ab * r.fixedPercent / 100.0;
    total = r.amount * ab;
    q = capacity;
  }
  if (soldByAmountsAlone) total = fixed;
  return {0.0, q, fixed, fixed, fixed, total};
}

CostChartAxes cost_chart_axes(const CostChartPoints& p) {
  CostChartAxes axes;
  const double total = p[5];
  if (total == 0.0) {
    axes.valueReference = 1.0;
    axes.valueLimit = 2.0;
  } else if (total < 1.0) {
    axes.valueReference = total;
    axes.valueLimit = 2.0 * round4(total);
  } else {
    axes.valueReference = total;
    axes.valueLimit = 2.0 * total;
  }
  axes.quantityReference = p[1];
  axes.quantityLimit = 2.0 * p[1];
  return axes;
}

CostEmptiness is_cost_record_empty(const CostDataImage& r, const std::vector<CostEntry>& entries, int firstEntry,
                                   int periodCount) {
  CostEmptiness result;
  result.entriesZero = true;
  for (int i = std::max(firstEntry, 0); i <= periodCount && i < static_cast<int>(entries.size()); ++i) {
    const CostEntry& e = entries[static_cast<std::size_t>(i)];
    if (e.extraQuantity != 0.0 || e.unitPrice != 0.0 || e.extraAmount != 0.0) {
      result.entriesZero = false;
      break;
    }
  }
  result.empty = result.entriesZero && r.quantity == 0.0 && r.unitPrice == 0.0 && r.amount == 0.0 &&
                 r.fixedAmount == 0.0;
  return result;
}

CostEmptiness is_cost_record_empty(const CostData& record, int slot) {
  const ProjectData& data = block_defaults::project(slot);
  return is_cost_record_empty(record.image, record.entries, data.image.stbEnabled == 1 ? 0 : 1, data.periodCount());
}

void rescale_cost_record(CostDataImage& r, double oldCapacity, double newCapacity, CostRescale& state) {
  if (r.form != costShareForm) return;
  if (state.ask) {
    state.ask = false;
    state.allowed = state.askYes ? state.askYes() : true;
  }
  if (!state.allowed) return;
  // The old capacity divides: a product without one has nothing to rescale.
  if (!(oldCapacity > 0.0)) return;
  const double variable = r.amount * r.variablePercent / 100.0 * newCapacity / oldCapacity;
  const double fixed = r.amount * r.fixedPercent / 100.0;
  r.amount = variable + fixed;
  if (r.amount == 0.0) {
    r.variablePercent = 100.0;
    r.fixedPercent = 0.0;
  } else {
    r.variablePercent = variable / r.amount * 100.0;
    r.fixedPercent = fixed / r.amount * 100.0;
  }
  if (r.unitPrice != 0.0) r.quantity = r.amount / r.unitPrice;
  r.fixedAmount = 0.0;
}
