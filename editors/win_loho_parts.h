// What the loan table editor's files share: its pages and columns, the
// working copy of a row, the cell texts and the rules every input path
// (typing, the combo, the clipboard) runs through.
#pragma once

#include <string>
#include <vector>

#include "editors/table_editor.h"
#include "model/loans/loan_table_rules.h"

struct InputItem;

namespace loan_editor {

enum Page : int {
  assignmentPage = 0,
  conditionsPage = 1,
  drawingsPage = 2,
  disbursedPage = 3,
  interestPage = 4,
  interestDepreciationPage = 5,
  feesPage = 6,
  feeDepreciationPage = 7,
  pageCount = 8,
};

// The conditions page's columns.
enum ConditionColumn : int {
  typeColumn = 1,
  frequencyColumn = 2,
  startMonthColumn = 3,
  repayStartColumn = 4,
  firstRepayColumn = 5,
  countColumn = 6,
  lengthColumn = 7,
  lastRepayColumn = 8,
};

// The interest page's fixed columns; the depreciation pages' columns; the
// fee-currency column of the fee page.
inline constexpr int shareColumn = 1;
inline constexpr int capitaliseColumn = 2;
enum DepreciationColumn : int { methodColumn = 1, startColumn = 2, rateColumn = 3, lifeColumn = 4, salvageColumn = 5 };
inline constexpr int feeColumnColumn = 5;
inline constexpr int totalColumn = 1;

// Page 0's columns: the currency column, then the cost centre and the key
// where the project has them.
enum class AssignmentColumn { currencyColumn, costCentre, allocationKey, none };
AssignmentColumn assignment_column(const TableEditorState& s, int column);
int assignment_columns(const TableEditorState& s);

LoanData* loan_of(const TableEditorState& s, int r);
// The project has allocation keys to offer (its cost centres take them).
bool has_keys(const TableEditorState& s);
// A month as its cells show it.
std::string month_text(PackedDate d);
// The conditions page's and the depreciation pages' columns.
inline constexpr int conditionsColumns = 8;
inline constexpr int termColumns = 5;
// A dated list's column: its entry and whether it is the date column.
struct DatedCell {
  int entry = -1;
  bool date = false;
};
DatedCell dated_cell(int page, int column);
std::vector<DatedAmount>& dated_list(LoanData& loan, int page);
// A drawing or rate change half given: a date without a value (its value
// cell) or a value without a date (its date cell).
bool incomplete_pair(LoanData& loan, int page, int column);
DatedList list_of_page(int page);
DepreciationParams& depreciation_of(LoanData& loan, int page);

std::string value_text(const TableEditorState& s, int r, int column, int page, CellUse use, int* nonZero);
std::string start_month_text(int month);
// Keys 0 to 5, and the user keys that have their shares.
bool allocation_key_defined(int key, int slot);
bool allocation_key_allowed(int key, const LoanData& loan, bool all, int slot);

// The notices of a recomputation, named by the loan.
void show_corrections(const TableEditorState& s, int r, const LoanDateCorrections& c);
// The starts a depreciation may take (production start or after the
// capitalisation), and the one that fits the stored start.
std::vector<PackedDate> depreciation_starts(LoanData& loan, int page, int* selected, int slot);

// Drawings or rate changes of every loan put in date order.
void normalise_lists(TableEditorState& s, DatedList list);

// What a typed value must be: dates within their spans, a count of
// repayments, percentages, lives and amounts of 0 or more.
EntryRule cell_rule(const TableEditorState& s, int page, int column, int r);
void apply_text(TableEditorState& s, const ApplyBlock& block, const std::string& text, int choice);
void take_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, bool cut);
void paste_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, PasteRefusals& refusals);
void make_print_rows(const TableEditorState& s, EditorPrintTable& table);
std::string print_cell_text(const TableEditorState& s, const EditorPrintTable& table, int line, int column);

}  // namespace loan_editor
