// What the tables of the economic analysis share: the economic arrays read
// by accounting year, the list of dates the yearly cells are discounted by,
// and the finishing of a yearly row (reporting currency, total, present
// value).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/dates/packed_date.h"

struct EconomicSettings;

// Cell `index` of economic array k; 0 outside the arrays (a reference year
// past the horizon, an array the run did not size).
double economic_cell(int array, long index, int slot);

// Economic array k over cells 0 .. count - 1 (zeros past its end).
std::vector<double> economic_row(int array, int count, int slot);

// The slot's economic settings, or null.
const EconomicSettings* economic_settings(int slot);

// The yearly rate of the economic present values (economicRate), 0 without
// settings.
double economic_rate(int slot);

// One date per cell of a yearly row of n years (the dating table of the
// per-year return tables): every year the horizon touches has its entry,
// a last year the horizon ends inside included.
std::vector<PeriodEntry> accounting_year_list(int n, int slot);

// The number of accounting years of the yearly economic rows.
int economic_year_count(int slot);

// Adds amount into cell periodYear[i] of a row of n + 4 cells (nothing
// outside cells 0 .. n + 1).
void add_by_year(std::vector<double>& row, int period, double amount, int slot);

// Present value of cells 0 .. n + 1 at the economic rate to the slot's
// discount date.
double economic_present_value(const std::vector<double>& row, const std::vector<PeriodEntry>& years, int slot);

// Converts cells 0 .. n + 1 into the reporting currency, then cell n + 2 =
// their sum and cell n + 3 = their present value.
void finish_economic_row(std::vector<double>& row, const std::vector<PeriodEntry>& years, int slot);

// Cell n + 2 and n + 3 without the conversion.
void total_economic_row(std::vector<double>& row, const std::vector<PeriodEntry>& years, int slot);

struct SummaryTable;

// The yearly rows of one economic table: n years, their dates and the
// rows of n + 4 cells its builder works with.
struct EconomicYears {
  explicit EconomicYears(int slot);
  int slot;
  int n;
  std::vector<PeriodEntry> years;

  std::vector<double> zero() const;
  // Economic array k over the yearly cells 0 .. n + 1.
  std::vector<double> array(int k) const;
  // The row finished: reporting currency, total and present value.
  std::vector<double> finished(std::vector<double> row) const;
};

// The economic tax rate of the income-tax item (root type 6) in percent:
// the first (which 0) or the second (which 1) of the two rates of its
// block. false when the item or its block is missing.
bool economic_tax_rate(int which, double* rate, int slot);

// Adds into economic array k, cell i (nothing outside the arrays).
void add_to_economic_array(int array, int cell, double amount, int slot);

// The loan charges by year (quantities 3 to 8: capitalised interest,
// interest and the four fees) of the two loan roots in one currency column,
// into a cleared row of n + 4 cells.
void sum_loan_charges_by_year(std::vector<double>& row, int column, int slot);

// What the loans taken into the economic analysis add to the financing
// costs of the pre-production expenditure (row 308 of tables 17 to 19):
// their capitalised interest, and the interest and fees of the construction
// phase, by year in one currency column, into a cleared row of n + 4 cells.
// Their own economic flows count these already.
void sum_linked_loan_construction_charges_by_year(std::vector<double>& row, int column, int slot);

// The arrays of the economic user items of the given root types by year
// (period r + 1 from array row r) in one column, added into the row.
void add_user_items_by_year(std::vector<double>& row, std::initializer_list<int> rootTypes, int column, int slot);

// Starts a per-year table of the economic analysis (value file 1): n + 4
// cells, the years after the present value and the total, the year after
// the horizon last, cell 0 shown with opening balances.
SummaryTable begin_economic_year_table(int table, std::int32_t titleKey, int rowCount, int n, std::int32_t* nodeCounter,
                                       std::int32_t* rowCounter, int slot);
