// The loan table editor's rules on its working copies. A working copy is a
// loan block whose lists always have room for every drawing and rate change
// (maxLoanDrawings, maxLoanRateChanges): an entry is in use while its date
// is set, entries may stand in any order while typed, and the lists are put
// in date order when their page is left, before a commit and before
// printing. The date rules are the loan window's (loan_work.h): the editor
// hands them the entries in use and takes their results back.
#pragma once

#include <memory>
#include <vector>

#include "model/data_blocks/loan_data.h"
#include "model/loans/loan_work.h"

struct ProjectData;

bool loan_entry_in_use(const DatedAmount& entry);

// The working copy of a loan: the defaults, then its committed block.
void make_loan_table_copy(LoanData& copy, const LoanData* committed, int secondRoot, int slot);

// The dependent terms after a change of type, frequency, first repayment or
// count: repayment start, first and last repayment, length, capitalisation
// date and the interest depreciation's start.
LoanDateCorrections recompute_loan_terms(LoanData& copy, int slot);

// The conditions. Each returns false (nothing changed) for a refused value.
bool table_first_repayment(LoanData& copy, PackedDate date, LoanDateCorrections* corrections, int slot);
// A count is refused when its last repayment would fall after the dates'
// last year.
bool table_repayment_count(LoanData& copy, int count, LoanDateCorrections* corrections, int slot);
void table_repayment_type(LoanData& copy, int type, LoanDateCorrections* corrections, int slot);
void table_repayment_frequency(LoanData& copy, int frequency, LoanDateCorrections* corrections, int slot);

// The capitalised share in percent, 0 to 100 (anything else is refused:
// the block keeps hundredths in 16 bits).
bool table_capitalised_percent(LoanData& copy, double percent, int slot);
// The months up to which interest may be capitalised (each a month end).
std::vector<PackedDate> capitalisation_candidates(const LoanData& copy, int slot);
// A month chosen from the candidates (its last day); false for any other.
bool table_capitalise_until(LoanData& copy, PackedDate monthEnd, int slot);
// The capitalisation date snapped to a candidate, and the interest
// depreciation start after it.
void refit_capitalisation(LoanData& copy, int slot);

// A typed date of a drawing or a rate change.
bool table_entry_date_allowed(const LoanData& copy, DatedList list, PackedDate date, int slot);

// What a typed date or count may be, for the message that refuses another:
// the first and last day a drawing's or a rate change's date may fall on,
// and a first repayment's (the last day of a month); a bound that is none
// does not apply.
struct LoanDateSpan {
  PackedDate earliest{};
  PackedDate latest{};
};
LoanDateSpan table_entry_date_span(const LoanData& copy, DatedList list, int slot);
LoanDateSpan table_first_repayment_span(int slot);
// The most repayments whose last one falls within the dates' range.
int table_most_repayments(const LoanData& copy);

// Dated entries first in date order, then undated ones with a value, then
// empty ones; the drawings' period sums follow. The result is one past the
// last dated entry.
int normalise_loan_list(LoanData& copy, DatedList list, int slot);
// The entries of a list in use, in order, as a committed block holds them.
std::vector<DatedAmount> loan_entries_in_use(const std::vector<DatedAmount>& entries);

// The drawings summed per planning period (dates before the first period
// in period 0, later ones in the last period).
void sum_loan_period_drawings(LoanData& loan, int slot);

bool loan_table_copy_differs(const LoanData& copy, const LoanData* committed, int slot);
// The working copy into the committed block (none when it holds the
// defaults); the item's new dataState.
ItemDataState commit_loan_table_copy(const LoanData& copy, std::unique_ptr<ItemData>& committed, int slot);
// The working copy holds the defaults only (the loan has no data).
bool loan_table_copy_is_default(const LoanData& copy, int slot);
