// The two forms of a production-cost line and the values derived from it.
//
// Unit form (form 1): quantity and price per unit of the product, amount =
// quantity x price per unit, fixedAmount a fixed cost per year on top.
// Share form (form 0): amount is the whole cost of a year at capacity (the
// product's capacity is a year's), split into a variable and a fixed
// percentage. The calculation charges a period the variable part of its
// production and the fixed part of its months. The production-cost window, its
// view, its printed page, the product window and the table editor all apply
// these rules, so they live here, without a display.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/linked_triple.h"

inline constexpr std::int16_t costShareForm = 0;
inline constexpr std::int16_t costUnitForm = 1;
// The fixed part of a cost line is a year's: a period takes months / 12 of it.
inline constexpr int costLineMonths = 12;

// Unit form -> share form; nothing when already in share form. perUnit:
// amount and quantity are per unit of the product and scale with capacity.
void convert_cost_to_share_form(CostDataImage& record, bool perUnit, double capacity);
// Share form -> unit form; nothing when already in unit form.
void convert_cost_to_unit_form(CostDataImage& record, bool perUnit, double capacity);
// The same with the capacity of the slot's product (1-based; none: 0).
double product_capacity(int product, int slot);
void convert_cost_to_share_form(CostDataImage& record, bool perUnit, int product, int slot);
void convert_cost_to_unit_form(CostDataImage& record, bool perUnit, int product, int slot);

// Linked values (the fields of packed records are read and written whole,
// never bound to references).
CostTriple triple_of(const CostDataImage& record);
CostTriple triple_of(const CostEntry& entry);
void put_triple(CostDataImage& record, const CostTriple& t);
void put_triple(CostEntry& entry, const CostTriple& t);
// A share typed: accepted within 0..100, the other share becomes the rest;
// false (outside) leaves both shares as they were.
struct CostShares {
  double variable = 100.0;
  double fixed = 0.0;
};
bool with_variable_share(CostShares& shares, double v);
bool with_fixed_share(CostShares& shares, double v);

// Cost of one planning period as the calculation charges it (before
// escalation). production: the product's calculated production in the
// period; inSales: the period lies within the product's dates; a, b:
// quantity and price factors (1 in the window); months: the period's, which
// take their share of the yearly fixed part.
struct PeriodCostInput {
  double production = 0.0;
  bool inSales = false;
  double capacity = 0.0;
  double quantityFactor = 1.0;
  double priceFactor = 1.0;
  int months = costLineMonths;
};
double period_cost(const CostDataImage& record, const CostEntry& entry, const PeriodCostInput& in);
// The same for entry e of an item of the slot's product (1-based), with
// the product's row and dates; factors a and b.
double period_cost_of_entry(const CostData& record, int entry, int product, int slot, double a = 1.0,
                            double b = 1.0);

// The chart's six points: quantity 0 and Q, fixed F and F, total F and T.
// A product sold by amounts alone has no quantities, so the calculation
// counts the costs that follow them (per unit, or the variable share) as 0:
// its total cost is the fixed cost.
using CostChartPoints = std::array<double, 6>;
CostChartPoints cost_chart_points(const CostDataImage& record, double capacity,
                                  const std::vector<double>& productionRow, int productionPeriods,
                                  bool soldByAmountsAlone, double a = 1.0, double b = 1.0);
struct CostChartAxes {
  double valueReference = 0.0;
  double valueLimit = 0.0;
  double quantityReference = 0.0;
  double quantityLimit = 0.0;
};
CostChartAxes cost_chart_axes(const CostChartPoints& points);

// Emptiness: the header values and the entries shown (from firstEntry, 0
// with stbEnabled else 1, to periodCount) all exactly 0.
struct CostEmptiness {
  bool empty = false;
  bool entriesZero = false;
};
CostEmptiness is_cost_record_empty(const CostDataImage& record, const std::vector<CostEntry>& entries,
                                   int firstEntry, int periodCount);
CostEmptiness is_cost_record_empty(const CostData& record, int slot);

// One capacity rescale of a store: the question is asked once, at the first
// share-form record, and a no stops every later rescale.
struct CostRescale {
  std::function<bool()> askYes;  // message 47; none: yes
  bool ask = true;
  bool allowed = true;
};
// Rescales a share-form record from oldCapacity to newCapacity. A record of
// a product without capacity is never rescaled (the old capacity divides).
void rescale_cost_record(CostDataImage& record, double oldCapacity, double newCapacity, CostRescale& state);
