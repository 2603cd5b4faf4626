// Financing of the cash deficits of the total cash-flow table (51 or 54):
// deficits before production are financed for good (row 456), deficits
// during production by a credit that later surpluses repay (row 457). Both
// rows are added to the sources-of-finance tables of the same span, whose
// totals and percentage rows are corrected; warnings 7, 8 and 11.
#pragma once

#include <vector>

struct TimeTable;

struct CashDeficits {
  std::vector<double> construction;  // C: financed amounts, total in cell n + 2
  std::vector<double> production;    // D: drawings positive, repayments negative, total in cell n + 2
  bool any = false;                  // a balance fell below zero
};

// The financing of a cumulative balance (n + 4 cells, changed as a working
// copy) whose production starts at cell f.
CashDeficits compute_cash_deficits(std::vector<double>& balance, int n, int f);

// The whole step: computes, amends tables 39 and 40 (42 and 43), points row
// 301 of table 41 (44) at the new percentage row and sets the warnings.
// balanceCopy holds cells 1 .. n + 1 of row 408, sum386 the running sum of
// row 386. Node numbers taken for the added rows are counted in
// t.foreignNodes.
void finance_cash_deficits(TimeTable& t, std::vector<double> balance, const std::vector<double>& balanceCopy,
                           const std::vector<double>& sum386, int slot);
