// Table 73: the net value and distribution table of the economic analysis:
// a net value per accounting year after the payments abroad, split into
// four parts with their shares, and five ratios of present values. Written
// only with economic settings.
#pragma once

#include <cstdint>
#include <vector>

// Writes table 73 (value file 1).
void write_table_73(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);

enum WorkingCapitalForm { workingCapitalInflow = 0, workingCapitalOutflow = 1 };

// The change of the current assets (row 363 of table 45, 48 when yearly,
// with its child 151) by year into a row of n + 4 cells: the falls as
// inflows (with the residual values of the investment and the loans'
// remaining amounts), the rises as outflows.
void working_capital_change_row(std::vector<double>& row, int form, int slot);

// The loan charges of the two loan roots in the local column by year.
void sum_local_loan_charges_by_year(std::vector<double>& row, int slot);
