// The values of the working-capital rows: coverage requirements from cost
// rows, the stocks and payables of the cost items, and the opening amounts
// before the first production period.
#pragma once

#include <cstdint>
#include <vector>

struct InputItem;

// Where the rows of one working-capital table go.
struct CapitalShape {
  int n = 0;               // periods or years
  int span = 0;            // perPeriod or perYear
  int column = 2;          // currency column
  std::vector<int> cells;  // time_cell_map
  int width() const { return n + 4; }
};

CapitalShape capital_shape(int span, int column, int slot);

// The requirement that `days` of coverage make of a production-phase row v
// (cell k = production period k, vCount cells): each column gets days / 30
// times the month-weighted average of its periods' values; the column of
// the first period after the horizon gets only that period. Cell n + 2 gets
// the turnover 360 / days when a cell was filled. out: n + 4 cells, cleared.
void requirement_from_coverage_days(const double* v, int vCount, double days, const CapitalShape& shape, double* out,
                                    int slot);

// Stocks of a cost item (stock value per period, year-end stock per year)
// and its turnover; zeros without an array.
void current_asset_values(const InputItem* item, double* out, const CapitalShape& shape, int slot);

// Payables of a cost item: per period as they stand, per year the
// construction periods summed and the production periods averaged by their
// months; the turnover unless the item has children.
void current_liability_values(const InputItem* item, double* out, const CapitalShape& shape, int slot);

// The first planning period that `days` of coverage do not reach, counting
// 30 days a month from period 1 (periodCount + 1 when they reach all).
int coverage_limit_period(double days, int slot);

// Adds amount x the factor of currency 0 for each cell's year into the
// cells before the cell of planning period `limit`; `escalated` chooses
// the escalated factor (else the inflated one).
void add_opening_amount(double* out, double amount, int limit, bool escalated, const CapitalShape& shape, int slot);

// The year (from 1) that a cell of the table belongs to.
int year_of_cell(int cell, const CapitalShape& shape, int slot);

// The production-cost table of product p (1 .. productCount) in a currency
// column: the per-product tables counted from tableMarkA (shared) or the
// allocated ones from tableMarkB.
int product_cost_table(int p, int column, bool shared, int slot);
