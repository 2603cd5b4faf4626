// Working rows of time tables built from the item arrays and from rows of
// tables written earlier in the run (year vectors). Every routine fills
// n + 4 cells of `v` (first set to 0): the amounts of planning period i go
// into cell map[i], with period 0 in cell 0 and the period after the horizon
// in cell n + 1 (time_cell_map). Given periodColumn they make a per-period
// row, given periodYear they sum each accounting year's periods. A missing
// root item, array, table or row adds nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "model/tree/root_types.h"

using PeriodMap = std::vector<std::int16_t>;

// Table numbers by span and currency column.
int finance_table_of(int span, int column);          // 40, 41, 39 / 43, 44, 42
int working_capital_table_of(int span, int column);  // 46, 47, 45 / 49, 50, 48
// The cost tables per production period (23 total, 24 local, 25 foreign).
int cost_table_of(int column);

// Paid in (quantities 0 and 4) of the equity and subsidy roots.
void fill_equity_in_row(double* v, const PeriodMap& map, int n, int span, int column, int slot);
// Paid back (quantities 1 and 5) of the equity and subsidy roots.
void fill_equity_out_row(double* v, const PeriodMap& map, int n, int span, int column, int slot);
// Drawn and capitalised of the first loan root.
void fill_loan_in_row(double* v, const PeriodMap& map, int n, int span, int column, int slot);
// The same of the second loan root, plus the increases of the current
// liabilities (positive cells of row 330 under 580 of the sources of
// finance).
void fill_second_loan_in_row(double* v, const PeriodMap& map, int n, int span, int column, int slot);
// Repaid of both loan roots, plus the decreases of the current liabilities.
void fill_loan_out_row(double* v, const PeriodMap& map, int n, int span, int column, int slot);
// Interest, fees and capitalised interest of both loan roots, subtracted
// from `less` (all n + 4 cells); then the production-cost item of class 50
// (financial charges) from the cost tables is added to v.
void fill_loan_charge_row(double* v, const PeriodMap& map, int n, int span, int column, double* less, int slot);
// Investment (quantity 0) of the first (member 0) or second (member 1)
// investment root.
void fill_investment_row(double* v, const PeriodMap& map, int n, int span, int column, int member, int slot);
// Row 345 (sales) of the product table or the all-products table.
void fill_product_sum_row(double* v, const PeriodMap& map, int n, int span, int column, int slot);
// Row 349 of the cost table.
void fill_cost_table_row(double* v, const PeriodMap& map, int n, int span, int column, int slot);
// Row 353 less row 352 of the cost table.
void fill_cost_difference_row(double* v, const PeriodMap& map, int n, int span, int column, int slot);
// The change of row 364 of the working-capital table (cell 0 its own).
void fill_working_capital_change_row(double* v, const PeriodMap& map, int n, int span, int column, int slot);
// Row 369 (member 0) or 385 (member 1) of table 65 in the cells of the
// years (per period: of the periods that close a year); nothing in the
// foreign column.
void fill_yearly_source_row(double* v, const PeriodMap& map, int n, int span, int column, int member, int slot);
// What the project leaves after the horizon in cell n + 1: the working
// capital given back, the residual values, the loans' revaluation, less
// the tax item.
void fill_terminal_inflow_row(double* v, const PeriodMap& map, int n, int span, int column, int slot);
// The two yearly rows of the item of root type 8 in the accounting
// currency, summed over the production years.
double sum_tax_item_in_currency(int column, int slot);
// Row 366 of the working-capital table negated in cell n + 1 only (cells
// n + 2 and n + 3 kept), plus the residual values and revaluation, less the
// tax item.
void fill_residual_value_row(double* v, const PeriodMap& map, int n, int span, int column, int slot);
// Row 366 of the working-capital table with cell n + 1 cleared.
void fill_working_capital_row(double* v, const PeriodMap& map, int n, int span, int column, int slot);
