// The income tax of the result statement (table 65): tax rows with yearly
// rates above lower limits, tax-free first years, a fixed yearly amount and
// losses carried forward over a number of years.
#pragma once

#include <vector>

class TaxData;

// The running rows of the statement, one cell per production year and the
// cell after the horizon (cell Y).
struct IncomeTaxRows {
  std::vector<double>& result;  // the taxable result; left as taxed
  std::vector<double>& profit;  // the result before tax; left after tax
  std::vector<double>& offset;  // the losses offset per year
  std::vector<double>& tax;     // the tax per year
};

// The lower limit of tax row i, in the tax item's currency at base-year
// prices.
double tax_row_limit(const TaxData& block, int i);

// Computes the tax of years 0 .. years - 1 (accounting years first ..);
// `openingLoss` is offset first against the first years.
void compute_income_tax(const TaxData& block, double openingLoss, int years, int first, IncomeTaxRows rows, int slot);
