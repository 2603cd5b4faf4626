// Tables 17 to 22: the items of the second investment list (the tree of root
// type 2) per planning period (17, 18, 19) or accounting year (20, 21, 22) in
// the total, local and foreign column, with the loans' financing costs
// (capitalised interest; interest and fees of the construction phase) and
// the total.
#pragma once

#include <cstdint>

// Writes one of tables 17 to 22 (column 2 total, 0 local, 1 foreign). The
// node counter and the row counter of the value file are advanced. Reads the
// per-period loan table of the same column (11, 12 or 13).
void write_second_list_tables(int table, int yearly, int column, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                              int slot);

// Fills count cells (periodCount + 4) with the loans' financing costs from
// the sum block of a per-period loan table: the capitalised interest in
// every cell, the interest and the fees in cells 0 .. constructionPeriods.
// Zeros for whatever cannot be read.
void read_loan_charges_row(double* row, int loanTable, int count, int slot);
