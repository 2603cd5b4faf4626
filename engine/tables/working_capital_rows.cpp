/*
 * Turns cost rows and the value arrays of cost items into the cells of one working-capital table.
 * capital_shape fixes the layout first, and the row functions use its cell map to find the column
 * of a planning period, whether columns are periods or years. A row has n + 4 cells, with the
 * turnover in cell n + 2, past the amounts. The requirement and value functions clear their output
 * while add_opening_amount adds to it, so opening amounts have to come after them.
 */
#include "engine/tables/working_capital_rows.h"

#include <algorithm>

#include "engine/items/calc_array.h"
#include "engine/tables/time_table.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/tree/input_item.h"

namespace {

// The cost arrays: periods 0 .. periodCount + 1, eight quantities.
constexpr int costQuantities = 8;
constexpr int costStockValue = 3;
constexpr int costPayables = 4;
constexpr int costYearEndStock = 5;

// Two rows more than periodCount: periods run from 0 to periodCount, and row periodCount + 1 holds
// the turnovers that the asset and liability functions read.
CalcDims cost_dims(int slot) { return CalcDims{slots[slot].data.periodCount() + 2, costQuantities}; }

int months_of(int period, int slot) {
  const ProjectData& data = slots[slot].data;
  return period >= 0 && period < static_cast<int>(data.periods.size())
             ? data.periods[static_cast<std::size_t>(period)].months
             : 0;
}

// Sums values by column, closing a column's month-weighted average when the
// next period lies in another column.
class MonthAverage {
 public:
  MonthAverage(double* out, int n) : out_(out), n_(n) {}
  // Periods have to come in column order: a column met again after another one would get a second
  // average added to the first.
  void add(int column, double value, int months) {
    if (column != open_) close();
    open_ = column;
    sum_ += value;
    months_ += months;
  }
  void close() {
    // A negative column has no cell, and zero months would divide by zero, so both are dropped.
    // Column n + 1 is let through for the period after the horizon.
    if (open_ >= 0 && open_ <= n_ + 1 && sum_ != 0.0 && months_ != 0) {
      out_[open_] += sum_ / months_;
      closed_ = true;
    }
    sum_ = 0.0;
    months_ = 0;
  }
  bool closed() const { return closed_; }

 private:
  double* out_;
  int n_;
  int open_ = -1;
  double sum_ = 0.0;
  int months_ = 0;
  bool closed_ = false;
};

}  // namespace

CapitalShape capital_shape(int span, int column, int slot) {
  CapitalShape shape;
  shape.span = span;
  shape.column = column;
  shape.n = time_table_width(span, slot);
  shape.cells = time_cell_map(span, slot);
  return shape;
}

void requirement_from_coverage_days(const double* v, int vCount, double days, const CapitalShape& shape, double* out,
                                    int slot) {
  std::fill(out, out + shape.width(), 0.0);
  const ProjectData& data = slots[slot].data;
  const int c = data.constructionPeriods();
  MonthAverage average(out, shape.n);
  for (int i = 0; i <= data.productionPeriods(); ++i) {
    const int j = c + i + 1;
    if (j >= static_cast<int>(shape.cells.size())) break;
    const double value = i + 1 < vCount ? v[i + 1] : 0.0;
    // The period after the horizon always counts twelve months.
    const int months = j > data.periodCount() ? 12 : months_of(j, slot);
    // The value is a period total, so dividing by the months makes it monthly. With 45 days, a
    // cost of 1200 and 12 months this adds 45 * 1200 / 30 = 1800, and close gives 1800 / 12 = 150.
    average.add(shape.cells[static_cast<std::size_t>(j)], days * value / 30.0, months);
  }
  average.close();
  if (average.closed() && days != 0.0) out[shape.n + 2] = 360.0 / days;
}

void current_asset_values(const InputItem* item, double* out, const CapitalShape& shape, int slot) {
  std::fill(out, out + shape.width(), 0.0);
  if (item == nullptr || item->calcArray.empty()) return;
  const CalcDims dims = cost_dims(slot);
  const int periods = slots[slot].data.periodCount();
  out[shape.n + 2] = calc_cell(item, dims, periods + 1, costStockValue, shape.column);
  if (shape.span == perPeriod) {
    for (int i = 0; i <= std::min(shape.n, periods); ++i)
      out[i] = calc_cell(item, dims, i, costStockValue, shape.column);
    return;
  }
  for (int i = 0; i <= periods; ++i) {
    const int cell = shape.cells[static_cast<std::size_t>(i)];
    // Plain assignment lets the last period of a year overwrite the earlier ones, which suits a
    // stock at year end.
    if (cell >= 0) out[cell] = calc_cell(item, dims, i, costYearEndStock, shape.column);
  }
}

void current_liability_values(const InputItem* item, double* out, const CapitalShape& shape, int slot) {
  std::fill(out, out + shape.width(), 0.0);
  if (item == nullptr || item->calcArray.empty()) return;
  const CalcDims dims = cost_dims(slot);
  const ProjectData& data = slots[slot].data;
  const int periods = data.periodCount();
  if (item->firstChild == nullptr) out[shape.n + 2] = calc_cell(item, dims, periods + 1, costPayables, shape.column);
  // The payables of period i (i <= periods, inside the shape): calc_cell
  // without its checks of the shape, read cell by cell through the rows.
  const std::vector<double>& cells = item->calcArray;
  const bool inShape = shape.column >= 0 && shape.column < calcColumnCount && periods < dims.rows;
  auto payables_of = [&](int i) {
    const std::size_t at = dims.index(i, costPayables, shape.column);
    return inShape && i >= 0 && at < cells.size() ? cells[at] : 0.0;
  };
  if (shape.span == perPeriod) {
    for (int i = 0; i <= std::min(shape.n, periods); ++i) out[i] = payables_of(i);
    return;
  }
  const int c = data.constructionPeriods();
  for (int i = 0; i <= c && i <= periods; ++i) {
    const int cell = shape.cells[static_cast<std::size_t>(i)];
    if (cell >= 0) out[cell] += payables_of(i);
  }
  MonthAverage average(out, shape.n);
  for (int i = c + 1; i <= periods; ++i) {
    const double payables = payables_of(i);
    const int months = months_of(i, slot);
    // Payables are a level, not a period total, so they are weighted before the division: 100 for
    // 6 months and 200 for 6 months give (600 + 1200) / 12 = 150.
    average.add(shape.cells[static_cast<std::size_t>(i)], payables * months, months);
  }
  average.close();
}

int coverage_limit_period(double days, int slot) {
  const int periods = slots[slot].data.periodCount();
  for (int i = 1; i <= periods; ++i) {
    // With 400 days and periods of 12 months, 40 are left after period 1 and period 2 takes them
    // below zero, so the result is 2. Exactly 360 days also give 2, as zero still counts as
    // reached.
    days -= 30.0 * months_of(i, slot);
    if (days < 0.0) return i;
  }
  return periods + 1;
}

int year_of_cell(int cell, const CapitalShape& shape, int slot) {
  if (shape.span == perYear) return cell;
  const std::vector<std::int16_t>& years = slots[slot].periodYear;
  if (cell >= 0 && cell < static_cast<int>(years.size())) return years[static_cast<std::size_t>(cell)];
  return cell;
}

void add_opening_amount(double* out, double amount, int limit, bool escalated, const CapitalShape& shape, int slot) {
  if (amount == 0.0 || limit < 0 || limit >= static_cast<int>(shape.cells.size())) return;
  const int end = std::min(shape.cells[static_cast<std::size_t>(limit)], shape.n + 1);
  for (int cell = 0; cell < end; ++cell) {
    const auto year = static_cast<std::int16_t>(year_of_cell(cell, shape, slot));
    const double f =
        escalated ? escalated_currency_factor(0, 0.0, year, slot) : inflated_currency_factor(0, year, slot);
    out[cell] += amount * f;
  }
}

int product_cost_table(int p, int column, bool shared, int slot) {
  const ProjectSlot& s = slots[slot];
  const int n = s.data.productCount();
  // With three products, product 2 in the local column is tableMarkA + 1 * 4 + 2 or tableMarkB + 1
  // * 3 + 1. A shared block has one table more, and its offset 0 belongs to no product.
  const int block = column == columnLocal ? 1 : column == columnForeign ? 2 : 0;
  if (shared) return s.tableMarkA + block * (n + 1) + p;
  return s.tableMarkB + block * n + p - 1;
}
