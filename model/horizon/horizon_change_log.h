// The change messages of a horizon refit and the list that shows them: one
// message per merged period with differing settings and per moved loan date,
// each naming the item (and for production-cost and sales items below a
// product their product's branch), the new period where there is one, and
// what happened. Row 0 of the list is its heading.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/horizon/horizon_refit.h"

// What a change message says (text 469 + m).
enum HorizonChange {
  changeDisposalSettings = 1,  // investment periods met with different disposal settings
  changeCostShares = 2,        // production-cost shares without weights to average
  changeSupplement = 3,        // sales periods met with different supplements
  changeOtherRevenue = 4,      // sales periods met with different other revenue
  changeFirstRepayment = 5,    // a loan's first repayment moved
  changeRateChanges = 6,       // a loan's interest changes moved
  changeCapitalisation = 7,    // the end of a loan's capitalised interest moved
  changeWriteOffStart = 8,     // a loan's write-off start moved
};
inline constexpr int changeTextBase = 469;
inline constexpr int changeListHeadingText = 478;

// Appends message m for the item, tied to new period k (k = 0: no period).
// The message is cut to 199 bytes.
void log_horizon_change(HorizonRefit& refit, const InputItem* item, int m, int k);

// The text of list row r: the heading for row 0, message r for 1..count, an
// empty text otherwise.
std::string change_list_row_text(const HorizonWorkRecord& work, int r);
// The rows a copy of the list's selection takes: every row from the first
// to the last selected one, so that the size measured for the clipboard and
// the text copied into it are always of the same rows.
struct ChangeListBlock {
  int firstRow = -1;
  int lastRow = -1;
  bool empty() const { return firstRow < 0; }
};
ChangeListBlock change_list_block(const std::vector<int>& selectedRows);
// The length of what copy_change_rows writes for the block.
std::size_t measure_change_rows(const HorizonWorkRecord& work, ChangeListBlock block);
// The rows' texts, tabs and line feeds in them made blanks, one line each.
std::string copy_change_rows(const HorizonWorkRecord& work, ChangeListBlock block);
