/*
 * Works out single rows of n + 4 cells, with amounts per period or per year, for the total, local
 * or foreign column. Each fill function clears its row, then gathers amounts from the calculation
 * arrays of the input items or from rows of stored tables. Where periods have to be placed,
 * time_cell_map gives the column of each one; periods that share a column add up, which is how
 * yearly sums arise. Rows read from other tables count as zeros when missing, so those tables have
 * to be filled beforehand.
 */
#include "engine/tables/year_vectors.h"

#include <algorithm>
#include <initializer_list>

#include "engine/items/calc_array.h"
#include "engine/items/financing_item.h"
#include "engine/items/investment_item.h"
#include "engine/items/loan_array.h"
#include "engine/items/loan_item.h"
#include "engine/tables/row_lookup.h"
#include "engine/tables/time_table.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/store/table_rows.h"
#include "model/tree/input_item.h"

namespace {

// Any column other than local and foreign gets the total value.
int by_column(int column, int local, int foreign, int total) {
  return column == columnLocal ? local : column == columnForeign ? foreign : total;
}

void clear(double* v, int n) { std::fill(v, v + n + 4, 0.0); }

// Adds quantities of the arrays of root types over periods first .. last
// into their cells, with sign.
void add_quantities(double* v, const std::vector<int>& cells, const CalcDims& dims,
                    std::initializer_list<int> rootTypes, std::initializer_list<int> quantities, int first, int last,
                    int column, double sign, int slot) {
  const ProjectData& data = slots[slot].data;
  for (int type : rootTypes) {
    const InputItem* root = data.itemRoot(type);
    // An item root that is missing or has no calculated array adds nothing.
    if (root == nullptr || root->calcArray.empty()) continue;
    // Callers may ask for the period after the last one; the loop stops at the end of the map if
    // that is shorter.
    for (int i = std::max(first, 0); i <= last && i < static_cast<int>(cells.size()); ++i) {
      const int cell = cells[static_cast<std::size_t>(i)];
      if (cell < 0) continue;
      for (int q : quantities) v[cell] += sign * calc_cell(root, dims, i, q, column);
    }
  }
}

// A row of another table read whole into a fresh vector of `width` cells.
std::vector<double> table_row(int table, int width, std::int32_t key) {
  // The result has the requested width even if the row is missing, so callers can index up to n +
  // 3 without a check after asking for n + 4 cells.
  std::vector<double> row(static_cast<std::size_t>(std::max(width, 0)), 0.0);
  if (!row.empty()) read_table_row(row.data(), table, width, key);
  return row;
}

// Adds the cells of a production-period row: row cell i - offset into the
// cell of period i, for the production periods and the period after.
void add_production_row(double* v, const std::vector<int>& cells, const std::vector<double>& row, int offset,
                        double sign, int slot) {
  const ProjectData& data = slots[slot].data;
  const int m = data.constructionPeriods();
  // The offset is the period that cell 0 of the row stands for. With two construction periods,
  // period 3 is the first of production: cost rows pass offset 2 and give its cell 1, product rows
  // pass 3 and give cell 0. The map is indexed unchecked, so it must reach the period after the
  // last.
  for (int i = m + 1; i <= data.periodCount() + 1; ++i) {
    const int at = i - offset;
    const int cell = cells[static_cast<std::size_t>(i)];
    if (cell < 0 || at < 0 || at >= static_cast<int>(row.size())) continue;
    v[cell] += sign * row[static_cast<std::size_t>(at)];
  }
}

// Row 330 under 580 of the sources of finance (n + 4 cells; zeros when
// missing).
std::vector<double> liability_change_row(int n, int span, int column) {
  // Two keys make a path: row 330 is looked for below row 580, and the 1 in the fetch is the index
  // of the last key.
  const std::int32_t keys[2] = {580, 330};
  const std::int16_t subKeys[2] = {3, 3};
  RowNode node{};
  std::vector<double> row;
  std::int16_t width = 0;
  if (!fetch_table_row(finance_table_of(span, column), keys, subKeys, 1, &node, &row, &width)) row.clear();
  // The resize pads with zeros or cuts, so liability_moves can index the row without a check.
  row.resize(static_cast<std::size_t>(n) + 4, 0.0);
  return row;
}

// The rises (sign 1) or the falls (sign -1, as amounts) of the current
// liabilities, cells 0 .. n + 1. The total column adds up each currency
// column's own: netting one currency's fall against the other's rise would
// leave the inflows and outflows of the total short of local + foreign.
std::vector<double> liability_moves(int n, int span, int column, double sign) {
  std::vector<double> out(static_cast<std::size_t>(n) + 4, 0.0);
  const std::vector<int> columns =
      column == columnTotal ? std::vector<int>{columnLocal, columnForeign} : std::vector<int>{column};
  for (int c : columns) {
    const std::vector<double> change = liability_change_row(n, span, c);
    for (std::size_t i = 0; i <= static_cast<std::size_t>(n) + 1; ++i) {
      // With a local change of 50 and a foreign one of -20 in the same column, the total gets a
      // rise of 50 and a fall of 20, not a net rise of 30.
      if (sign * change[i] > 0.0) out[i] += sign * change[i];
    }
  }
  return out;
}

// The item among the first child's children of the cost tree that holds
// the financial charges (class 50), or null.
const InputItem* financial_charge_item(int slot) {
  const InputItem* root = slots[slot].data.itemRoot(rootProductionCosts);
  if (root == nullptr || root->firstChild == nullptr) return nullptr;
  for (const InputItem* item = root->firstChild->firstChild; item != nullptr; item = item->nextSibling) {
    if (item->classCode == rootTypeNotLinkable) return item;
  }
  return nullptr;
}

// Series value k, 0 past the end of a short or missing series.
double series_at(const std::vector<double>& series, int k) {
  return k >= 0 && k < static_cast<int>(series.size()) ? series[static_cast<std::size_t>(k)] : 0.0;
}

// The residual values and revaluation that the horizon's end leaves, less
// the tax item: shared by the terminal and the residual rows.
void add_residual_items(double* v, const std::vector<int>& cells, int column, int slot) {
  const int periods = slots[slot].data.periodCount();
  // Residual values go to the column of the period they stand in, whereas the loan amount is taken
  // for the period after the last alone.
  add_quantities(v, cells, investment_dims(slot), {rootInvestment, rootPreProduction}, {investResidualValue}, 0,
                 periods + 1, column, 1.0, slot);
  add_quantities(v, cells, loan_dims(slot), {rootLoansA, rootLoansB}, {loanDepreciation}, periods + 1, periods + 1,
                 column, 1.0, slot);
  const int last = cells[static_cast<std::size_t>(periods) + 1];
  // The tax item is one sum over the production years, so it is taken off in a single column, the
  // one after the horizon.
  if (last >= 0) v[last] -= sum_tax_item_in_currency(column, slot);
}

}  // namespace

// The arguments stand in the order local, foreign, total, although the total table has the lowest
// number of its three. The same holds for the two functions below.
int finance_table_of(int span, int column) {
  return span == perYear ? by_column(column, 43, 44, 42) : by_column(column, 40, 41, 39);
}

int working_capital_table_of(int span, int column) {
  return span == perYear ? by_column(column, 49, 50, 48) : by_column(column, 46, 47, 45);
}

// These are the per-period cost tables; fill_loan_charge_row picks 28 to 30 itself for a yearly
// row.
int cost_table_of(int column) { return by_column(column, 24, 25, 23); }

void fill_equity_in_row(double* v, const PeriodMap& map, int n, int, int column, int slot) {
  clear(v, n);
  // Equity stops at the last period, while the loan rows also take in the period after it.
  add_quantities(v, time_cell_map(map, n, slot), financing_dims(slot), {rootEquity, rootSubsidies},
                 {financingPaidIn, financingReturnPaidIn}, 0, slots[slot].data.periodCount(), column, 1.0, slot);
}

void fill_equity_out_row(double* v, const PeriodMap& map, int n, int, int column, int slot) {
  clear(v, n);
  add_quantities(v, time_cell_map(map, n, slot), financing_dims(slot), {rootEquity, rootSubsidies},
                 {financingPaidBack, financingReturnPaidBack}, 0, slots[slot].data.periodCount(), column, 1.0, slot);
}

void fill_loan_in_row(double* v, const PeriodMap& map, int n, int, int column, int slot) {
  // Capitalised interest counts as an inflow here and as a charge in fill_loan_charge_row, so the
  // two offset each other across the rows.
  clear(v, n);
  add_quantities(v, time_cell_map(map, n, slot), loan_dims(slot), {rootLoansA}, {loanDrawings, loanCapitalisedInterest},
                 0, slots[slot].data.periodCount() + 1, column, 1.0, slot);
}

void fill_second_loan_in_row(double* v, const PeriodMap& map, int n, int span, int column, int slot) {
  clear(v, n);
  add_quantities(v, time_cell_map(map, n, slot), loan_dims(slot), {rootLoansB}, {loanDrawings, loanCapitalisedInterest},
                 0, slots[slot].data.periodCount() + 1, column, 1.0, slot);
  // The rises come from the stored finance table of the same span, so that table must be filled
  // before this row.
  const std::vector<double> rises = liability_moves(n, span, column, 1.0);
  for (int c = 0; c <= n + 1; ++c) v[c] += rises[static_cast<std::size_t>(c)];
}

void fill_loan_out_row(double* v, const PeriodMap& map, int n, int span, int column, int slot) {
  clear(v, n);
  add_quantities(v, time_cell_map(map, n, slot), loan_dims(slot), {rootLoansA, rootLoansB}, {loanPrincipalRepaid}, 0,
                 slots[slot].data.periodCount() + 1, column, 1.0, slot);
  // Falls arrive as positive amounts, so they add to the repayments, which are positive here as
  // well.
  const std::vector<double> falls = liability_moves(n, span, column, -1.0);
  for (int c = 0; c <= n + 1; ++c) v[c] += falls[static_cast<std::size_t>(c)];
}

void fill_loan_charge_row(double* v, const PeriodMap& map, int n, int span, int column, double* less, int slot) {
  clear(v, n);
  const std::vector<int> cells = time_cell_map(map, n, slot);
  const ProjectData& data = slots[slot].data;
  add_quantities(v, cells, loan_dims(slot), {rootLoansA, rootLoansB},
                 {loanCapitalisedInterest, loanInterestCharged, loanAgencyFee, loanCommitmentCommission, loanOtherFee,
                  loanGuaranteeFee},
                 0, data.periodCount() + 1, column, 1.0, slot);
  // This has to come before the charges of the cost tree are added below, so that less is reduced
  // by the loan charges alone. It happens even when no such item exists.
  row_operate(less, v, less, n + 4, '-');
  const InputItem* item = financial_charge_item(slot);
  if (item == nullptr) return;
  const int table = span == perYear ? by_column(column, 29, 30, 28) : cost_table_of(column);
  // The item's row is found below row 351 by its name number.
  const std::int32_t keys[2] = {351, item->nameNumber};
  const std::int16_t subKeys[2] = {3, 3};
  RowNode node{};
  std::vector<double> row;
  std::int16_t width = 0;
  if (!fetch_table_row(table, keys, subKeys, 1, &node, &row, &width)) return;
  const int first = cells[static_cast<std::size_t>(data.constructionPeriods()) + 1];
  if (first < 0) return;
  // Cell 1 of the cost row belongs to the first production column: if that is column 3, cell 1
  // goes to 3 and cell 2 to 4. Leaving the loop beyond n + 3 keeps the writes inside v.
  for (int k = 1; k <= width && k < static_cast<int>(row.size()); ++k) {
    const int cell = first + k - 1;
    if (cell > n + 3) break;
    v[cell] += row[static_cast<std::size_t>(k)];
  }
}

void fill_investment_row(double* v, const PeriodMap& map, int n, int, int column, int member, int slot) {
  clear(v, n);
  // Member 0 selects the investment tree; any other value selects pre-production.
  const int type = member == 0 ? rootInvestment : rootPreProduction;
  add_quantities(v, time_cell_map(map, n, slot), investment_dims(slot), {type}, {investAmount}, 0,
                 slots[slot].data.periodCount() + 1, column, 1.0, slot);
}

void fill_product_sum_row(double* v, const PeriodMap& map, int n, int, int column, int slot) {
  clear(v, n);
  const ProjectData& data = slots[slot].data;
  // With fewer than two products there is nothing to sum, so the single product's own table is
  // read instead of the sum tables 33 to 35.
  const int table = data.productCount() < 2 ? by_column(column, 102, 103, 101) : by_column(column, 34, 35, 33);
  const std::vector<double> row = table_row(table, data.productionPeriods() + 4, 345);
  add_production_row(v, time_cell_map(map, n, slot), row, data.constructionPeriods() + 1, 1.0, slot);
}

void fill_cost_table_row(double* v, const PeriodMap& map, int n, int, int column, int slot) {
  clear(v, n);
  const ProjectData& data = slots[slot].data;
  // The costs paid in cash: all costs less depreciation and financial
  // charges (which row 351 of the cash flow pays), every cost block included.
  const std::vector<int> cells = time_cell_map(map, n, slot);
  const int width = data.productionPeriods() + 4;
  const int m = data.constructionPeriods();
  // Costs of 200 in row 352, with 30 in row 350 and 20 in row 351, leave 150 paid in cash. The
  // per-period cost tables serve a yearly row too, because the map adds the periods of a year into
  // one column.
  add_production_row(v, cells, table_row(cost_table_of(column), width, 352), m, 1.0, slot);
  add_production_row(v, cells, table_row(cost_table_of(column), width, 350), m, -1.0, slot);
  add_production_row(v, cells, table_row(cost_table_of(column), width, 351), m, -1.0, slot);
}

void fill_cost_difference_row(double* v, const PeriodMap& map, int n, int, int column, int slot) {
  clear(v, n);
  const ProjectData& data = slots[slot].data;
  const std::vector<int> cells = time_cell_map(map, n, slot);
  const int width = data.productionPeriods() + 4;
  // Leaves the part of the costs that row 353 holds beyond row 352.
  add_production_row(v, cells, table_row(cost_table_of(column), width, 353), data.constructionPeriods(), 1.0, slot);
  add_production_row(v, cells, table_row(cost_table_of(column), width, 352), data.constructionPeriods(), -1.0, slot);
}

void fill_working_capital_change_row(double* v, const PeriodMap&, int n, int span, int column, int) {
  clear(v, n);
  const std::vector<double> row = table_row(working_capital_table_of(span, column), n + 4, 364);
  // The first column takes the whole amount and the others the change from the column before: 100,
  // 130, 120 give 100, 30, -10. Cell n + 1 stays 0, because fill_terminal_inflow_row shows the
  // release after the horizon.
  v[0] = row[0];
  for (int i = 1; i <= n; ++i) v[i] = row[static_cast<std::size_t>(i)] - row[static_cast<std::size_t>(i) - 1];
}

void fill_yearly_source_row(double* v, const PeriodMap& map, int n, int span, int column, int member, int slot) {
  clear(v, n);
  // The foreign row stays zero; the local and the total column get the same amounts.
  if (column == columnForeign) return;
  const ProjectSlot& s = slots[slot];
  const ProjectData& data = s.data;
  const std::int32_t keys[1] = {member == 0 ? 369 : 385};
  const std::int16_t subKeys[1] = {3};
  RowNode node{};
  std::vector<double> row;
  std::int16_t width = 0;
  if (!fetch_table_row(65, keys, subKeys, 0, &node, &row, &width)) return;
  const int m = data.constructionPeriods();
  const int periods = data.periodCount();
  // Gives -1 for a period outside the list, which ends the function below if production has no
  // first year.
  auto year = [&s](int i) {
    return i >= 0 && i < static_cast<int>(s.periodYear.size())
               ? static_cast<int>(s.periodYear[static_cast<std::size_t>(i)])
               : -1;
  };
  auto source = [&row](int at) {
    return at >= 0 && at < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(at)] : 0.0;
  };
  const int first = year(m + 1);
  if (first < 0) return;
  if (span == perYear) {
    // Here the column is the year itself, and the source row starts with the first production
    // year: if that is year 3, year 5 reads cell 2.
    for (int d = first; d <= year(periods) && d <= n + 3; ++d) v[d] = source(d - first);
    return;
  }
  // In a per-period row the whole amount of a year goes to the period that ends in this month, and
  // the year's other periods stay 0. If the month is 12, a half-year ending in month 6 gets
  // nothing and one ending in month 12 gets it all.
  const int closing = data.horizon().horizonStart.month;
  // Here d serves as both period and cell; the map just limits how far it may run.
  for (int d = m + 1; d <= periods && d <= n + 3 && d < static_cast<int>(map.size()); ++d) {
    if (d >= static_cast<int>(data.periods.size()) || data.periods[static_cast<std::size_t>(d)].end.month != closing) {
      continue;
    }
    v[d] = source(year(d) - first);
  }
}

void fill_terminal_inflow_row(double* v, const PeriodMap& map, int n, int span, int column, int slot) {
  clear(v, n);
  const std::vector<double> row = table_row(working_capital_table_of(span, column), n + 4, 364);
  // The release of working capital after the horizon, as an inflow: a stand of 120 that falls to 0
  // gives 120.
  v[n + 1] = row[static_cast<std::size_t>(n)] - row[static_cast<std::size_t>(n) + 1];
  add_residual_items(v, time_cell_map(map, n, slot), column, slot);
}

double sum_tax_item_in_currency(int column, int slot) {
  const ProjectSlot& s = slots[slot];
  const InputItem* item = s.data.itemRoot(rootOtherDepreciation);
  // An item without data, or with data of another type, gives null and so a sum of 0.
  const auto* block = item != nullptr ? dynamic_cast<const YearPairData*>(item->data.get()) : nullptr;
  if (block == nullptr) return 0.0;
  const int m = s.data.constructionPeriods();
  // Year 1 stands in when the period list does not reach production.
  const int y0 = m + 1 < static_cast<int>(s.periodYear.size()) ? s.periodYear[static_cast<std::size_t>(m) + 1] : 1;
  double sum = 0.0;
  for (int i = 0; i < s.data.productionYears(); ++i) {
    const double f = inflated_currency_factor(block->image.header.currency, static_cast<std::int16_t>(y0 + i), slot);
    // The second row counts for the foreign column, the first for the local one, and the total
    // takes both. With a factor of 1.1, 100 in the first row and 40 in the second add 110 to
    // local, 44 to foreign and 154 to the total.
    if (column != columnLocal) sum += f * series_at(block->secondRow, i);
    if (column != columnForeign) sum += f * series_at(block->firstRow, i);
  }
  return sum;
}

void fill_residual_value_row(double* v, const PeriodMap& map, int n, int span, int column, int slot) {
  clear(v, n);
  const std::vector<double> row = table_row(working_capital_table_of(span, column), n + 4, 366);
  // Row 366 holds changes, so a release is negative there and turns positive here: -120 becomes
  // 120. This cell is set before add_residual_items runs, which adds to it.
  v[n + 1] = -row[static_cast<std::size_t>(n) + 1];
  v[n + 2] = row[static_cast<std::size_t>(n) + 2];
  v[n + 3] = row[static_cast<std::size_t>(n) + 3];
  add_residual_items(v, time_cell_map(map, n, slot), column, slot);
}

void fill_working_capital_row(double* v, const PeriodMap&, int n, int span, int column, int) {
  clear(v, n);
  const std::vector<double> row = table_row(working_capital_table_of(span, column), n + 4, 366);
  std::copy(row.begin(), row.end(), v);
  // The change after the horizon is cleared because fill_residual_value_row shows it with the
  // opposite sign; kept here as well, it would appear in both rows.
  v[n + 1] = 0.0;
}
