// The loan window's working copy and the rules that tie a loan's dates
// together: the repayment start, first and last repayment, the payment months
// of the capitalisation, the start of the depreciation, and the dated lists
// with their per-period sums. None of it needs a display, so the rules are
// tested on their own and the window only shows what they leave.
#pragma once

#include <memory>
#include <vector>

#include "model/data_blocks/loan_data.h"
#include "model/tree/item_data_state.h"

// The working copy: the loan's block and what the window keeps beside it.
struct LoanWork {
  LoanData loan;
  double capitalisedPercent = 0.0;  // as shown; capitalisedShare follows it
  int capitalisationIndex = 0;      // entry of the capitalisation list matching capitaliseUntil
  int listRows = 0;                 // data rows of the per-period list
  int rowOffset = 0;                // 1 when the list starts with period 0
  int currentPage = 0;
  int editedDrawing = 0;  // 1-based entry in the edit panel
  int editedRate = 0;
  std::uint32_t savedLinkedItemRef = 0;
  int savedEconomicLinkable = 0;
  DepreciationParams depreciationEdit{};
  int depreciationKind = 0;  // 0 interest, 1 fees
  int capitalisationUnset = 1;
  PackedDate openRepayStart;
  PackedDate baselineCapitaliseUntil;
  // The last valid date and value the edit panels showed: Accept takes
  // these, never a refused text still standing in a field.
  PackedDate shownDrawingDate;
  PackedDate shownRateDate;
  double shownDrawingAmount = 0.0;
  double shownRate = 0.0;
};

enum class DatedList { drawings, rates };
enum class DepreciationKind { interest = 0, fees = 1 };

// What a recomputation of the dates corrected, for the window's notices.
struct LoanDateCorrections {
  bool datesMoved = false;     // first repayment or start moved (notice 19)
  bool ratesMoved = false;     // rate dates pulled back to the start (notice 20)
  bool monthFollowed = false;  // the repayment month now follows the first repayment
  int oldListRows = 0;
};

// The months the payments fall in follow `startMonth`; a stored month outside
// 1..12 (an unchecked byte of a file) counts as the month of the first
// repayment, as the loan schedule reads it.
int loan_payment_month(const LoanDataImage& loan);
bool is_loan_payment_month(const LoanDataImage& loan, PackedDate date);

// Builds the working copy from the committed block (none for a new loan).
void init_loan_work(LoanWork& work, const LoanData* committed, int secondRoot, int defaultPercentHundredths,
                    int slot);

void update_repayment_start(LoanDataImage& loan, int slot);
LoanDateCorrections recompute_loan_dates(LoanWork& work, int slot);

// The payment months between the construction start and the first repayment
// (or the last period for a loan without schedule), as first days of months.
struct CapitalisationChoice {
  std::vector<PackedDate> months;  // each the date the list shows
  bool usable = false;
};
// keepIndex: the entry to keep selected, or -1.
CapitalisationChoice fill_capitalisation_dates(LoanWork& work, int keepIndex, int slot);
// The capitalisation list's entry chosen: interest capitalised to that month's end.
void choose_capitalisation_month(LoanWork& work, PackedDate month, int slot);
// A typed percentage; false (nothing changed) for a text that is no number
// or lies outside 0..100.
bool enter_capitalised_percent(LoanWork& work, const char* text, int slot);

// The possible depreciation starts and the one that matches the stored
// start. moveStart: the stored start moves onto the latest candidate not
// after it (as without a list to choose from).
struct DepreciationStarts {
  std::vector<PackedDate> candidates;
  int selected = 0;
};
DepreciationStarts snap_depreciation_start(LoanData& loan, DepreciationKind kind, bool moveStart, int slot);

// The conditions page.
bool enter_first_repayment(LoanWork& work, PackedDate typed, LoanDateCorrections* corrections, int slot);
// A count is refused below 1 and when its last repayment would fall after
// the dates' last year.
bool enter_repayment_count(LoanWork& work, int count, LoanDateCorrections* corrections, int slot);
// The most repayments whose last one falls within the dates' range.
int most_repayments(const LoanDataImage& loan);
void choose_repayment_type(LoanWork& work, int type, LoanDateCorrections* corrections, int slot);
void choose_repayment_frequency(LoanWork& work, int frequency, LoanDateCorrections* corrections, int slot);
void choose_repayment_month(LoanWork& work, int month, LoanDateCorrections* corrections, int slot);

// The dated lists.
std::vector<DatedAmount>& dated_entries(LoanWork& work, DatedList list);
int dated_room(DatedList list);
bool dated_entry_date_allowed(const LoanWork& work, DatedList list, PackedDate date, int slot);
// The date of a new entry: from the selected per-period row (or -1 for none).
PackedDate new_entry_date(const LoanWork& work, DatedList list, int selectedLoanRow, int slot);
// Takes entry `edited` (1-based; count + 1 for a new one) with the given
// date and value into the list, keeping it sorted and the period sums right.
// The result is the entry's 0-based place after sorting.
int accept_dated_entry(LoanWork& work, DatedList list, int edited, PackedDate date, double value, int slot);
void delete_dated_entry(LoanWork& work, DatedList list, int index, int slot);
// The period sums rebuilt from the drawings.
void rebuild_period_drawings(LoanWork& work, int slot);
// The period a row of the per-period list shows; the total of its rows.
int period_of_loan_row(const LoanWork& work, int row);
double loan_rows_total(const LoanWork& work);

// Change test and commit. baseline: what counts as unchanged for an item
// without data (the block the window opened with).
bool loan_is_default(const LoanData& loan, int slot);
bool loan_data_differs(const LoanWork& work, const LoanData* committed, int slot);
// The working copy into the committed block: none when it holds the
// defaults. Returns the item's new dataState (new without data).
ItemDataState store_loan_work(const LoanWork& work, std::unique_ptr<ItemData>& committed, int slot);
