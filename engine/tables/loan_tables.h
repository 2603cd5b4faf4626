// The loan tables 7 to 16: per planning period or accounting year the
// drawings, repayments, balance, balance difference, capitalised interest,
// interest and fees. Tables 7 to 10 list the single loans of one currency
// column (7 local and 8 foreign per period, 9 and 10 per year) with their
// total; tables 11 to 16 show the two loan roots and their sum (11, 12, 13
// per period in the total, local and foreign column, 14, 15, 16 per year).
// Both read the loans' arrays as the loan computation left them.
#pragma once

#include <cstdint>
#include <vector>

#include "model/store/table_records.h"

struct InputItem;

// Text numbers of the rows of a loan block, in their order in the table.
enum LoanRowKey : std::int32_t {
  loanRowDrawings = 312,
  loanRowRepaid = 313,
  loanRowBalance = 314,
  loanRowBalanceDifference = 453,
  loanRowCapitalised = 315,
  loanRowInterest = 316,
  loanRowFees = 317,
  loanRowCommission = 321,
  loanRowAgencyFee = 318,
  loanRowGuaranteeFee = 319,
  loanRowOtherFee = 320,
};
inline constexpr std::int32_t loanTableTitle = 311;
inline constexpr std::int32_t loanTotalHeading = 322;
inline constexpr std::int32_t loanRootHeadingA = 331;
inline constexpr std::int32_t loanRootHeadingB = 332;

// Tables 7 and 8, and 9 and 10 with yearly tables.
void write_loan_group_tables(std::int32_t* nodeCounter, std::int32_t* periodRows, std::int32_t* yearRows, int slot);
// Tables 11 to 13, and 14 to 16 with yearly tables.
void write_loan_total_tables(std::int32_t* nodeCounter, std::int32_t* periodRows, std::int32_t* yearRows, int slot);

// Appends every leaf below the item, depth first in sibling order, that has
// a data block or is not one of the two loan roots.
void collect_loan_items(InputItem* item, std::vector<InputItem*>& list, int slot);

// One table of 7 to 10: a block per loan and, for none or several loans, the
// total block of their sums.
void write_loan_group_table(int table, const std::vector<InputItem*>& loans, int yearly, int column,
                            std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
// One table of 11 to 16: the two roots' blocks and the block of their sum
// (sum empty = no loan array at all).
void write_loan_total_table(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int column,
                            const std::vector<double>& sum, int slot);

// Adds cells 0 .. n + 1 into cell n + 2.
void add_row_total(double* row, int n);

// The column groups of a loan table (also those of the sources-of-finance
// tables) for n periods or years, cp construction periods and s = 1 when
// the opening values are shown.
void set_loan_column_groups(TableRecord& record, int yearly, int n, int cp, int s);
