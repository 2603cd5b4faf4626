// The loan table editor ("win_loho", "Win1"): every loan of the financing
// branch in the editors' frame, one row per loan, eight notebook pages that
// refill one value grid: the assignment, the conditions, the drawings by
// date and per period, the interest with its rate changes, the two
// depreciations and the fees. The rules the cells follow are in
// win_loho_input.cpp and in the model's loan rules.
#include <cstdio>
#include <memory>
#include <string>

#include "editors/editor_assignments.h"
#include "editors/editor_modules.h"
#include "editors/editor_period_columns.h"
#include "editors/editor_print_table.h"
#include "editors/table_editor_recipe.h"
#include "editors/win_loho_parts.h"
#include "framework/grid_helpers.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_loho.h"
#include "model/data_blocks/block_defaults.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/settings_record.h"
#include "model/text/hundredths.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"

namespace loan_editor {

namespace {

using namespace layout::win_loho::Win1;

constexpr int textTitle = 901;
// One text number per page, in page order. A page added without a title here would get text number
// 0, since missing initialisers are zero.
constexpr int pageTitles[pageCount] = {895, 671, 672, 841, 673, 1371, 674, 1372};
// One column of its own and a pair for each possible drawing; a limit of 10 drawings would give 21
// columns. The interest page below is built the same way with two columns of its own.
constexpr int drawingsColumns = 1 + 2 * maxLoanDrawings;
constexpr int interestColumns = 2 + 2 * maxLoanRateChanges;

// ---- the member ----------------------------------------------------------------------

bool left_out(const InputItem* item, int) { return item->key[0] != 0 && item->key[0] != 2 && item->key[0] != 3; }

int rows_of_leaf(const InputItem*) { return 1; }

// The caller takes over ownership of the returned copy. Leaf data that is absent or not a loan
// reaches make_loan_table_copy as a null pointer, and leaves with key 3 are marked by the flag 1.
ItemData* make_work_copy(const InputItem* leaf, int slot) {
  auto copy = std::make_unique<LoanData>();
  make_loan_table_copy(*copy, dynamic_cast<const LoanData*>(leaf->data.get()), leaf->key[0] == 3 ? 1 : 0, slot);
  return copy.release();
}

void decorate(TableEditorState& s) {
  ProjectData& data = slots[s.slot].data;
  // The key column lists the keys: a project without them gets the built-in ones.
  if (has_keys(s) && data.allocationKeys.empty()) make_allocation_keys(data, s.slot);
}

// The disbursed page is the only one whose width depends on the project's number of periods; the
// assignment page asks assignment_columns, and the pages not named here share termColumns.
int last_column(const TableEditorState& s, int page) {
  switch (page) {
    case assignmentPage: return assignment_columns(s);
    case conditionsPage: return conditionsColumns;
    case drawingsPage: return drawingsColumns;
    case disbursedPage: return 1 + lead_column(s) + slots[s.slot].data.periodCount();
    case interestPage: return interestColumns;
    default: return termColumns;
  }
}

std::string member_value_text(const TableEditorState& s, int r, int column, int page, CellUse use, int* nonZero) {
  return value_text(s, r, column, page, use, nonZero);
}

// Has to agree with fill_combo: a column named here needs a branch there that fills its list. On
// the conditions page the start month is the branch left over after type and frequency.
bool uses_combo(const TableEditorState&, int page, int column) {
  switch (page) {
    case assignmentPage: return true;
    case conditionsPage: return column == typeColumn || column == frequencyColumn || column == startMonthColumn;
    case interestPage: return column == capitaliseColumn;
    case interestDepreciationPage:
    case feeDepreciationPage: return column == methodColumn || column == startColumn;
    case feesPage: return column == feeColumnColumn;
    default: return false;
  }
}

// The texts must have consecutive numbers in the order of the stored values, since entry i carries
// i as its data and callers select by the stored value itself.
void add_texts(VgmWidget* combo, int first, int count) {
  for (int i = 0; i < count; ++i) Tkit_ComboAddItem(combo, text_by_number(first + i, 0), i);
}

// The allocation keys a loan may take; with several loans at once every
// defined key, the default one chosen. Returns the entry to select.
int fill_key_combo(TableEditorState& s, VgmWidget* combo, const LoanData* loan, bool several) {
  const ProjectData& data = slots[s.slot].data;
  // Without a loan the list is filled as for several loans.
  const bool all = several || !loan;
  const int wanted = all ? settings.defaultKeyNumber : loan->image.header.allocationKeyNumber;
  int chosen = -1, fallback = 0;
  for (int key = 0; key < static_cast<int>(data.allocationKeys.size()); ++key) {
    if (all ? !allocation_key_defined(key, s.slot) : !allocation_key_allowed(key, *loan, false, s.slot)) continue;
    // Skipped keys make the position in the list differ from the key's number: if keys 0, 2 and 5
    // are offered, key 5 sits at position 2. The position is therefore what is remembered for the
    // selection.
    const int at = Tkit_ComboAddItem(combo, allocation_key_name(key, interfaceTexts, s.slot).c_str(), key);
    if (key == wanted) chosen = at;
    if (key == settings.defaultKeyNumber) fallback = at;
  }
  // A key the loan may no longer take shows the default.
  return chosen >= 0 ? chosen : fallback;
}

// Fills the input line's list for one cell and returns the entry to select. The box is enabled
// first, because the start month and capitalisation branches may disable it and that state must
// not carry over to the next cell.
int fill_combo(TableEditorState& s, VgmWidget* combo, int page, int column, int row, int firstRow, int lastRow) {
  LoanData* loan = loan_of(s, row);
  Vgm_Enable(combo, 1);
  switch (page) {
    case assignmentPage:
      switch (assignment_column(s, column)) {
        case AssignmentColumn::currencyColumn:
          add_texts(combo, text_number::local, 2);
          return loan && loan->image.header.currencyColumn ? 1 : 0;
        case AssignmentColumn::costCentre:
          // A loan serves no product of its own: every centre is offered.
          return assignments::fill_centre_combo(s, combo, -1, loan ? loan->costCentreItem : nullptr);
        case AssignmentColumn::allocationKey: {
          // Several loans count only if the range spans more than one row and its first row is
          // really selected in this column.
          const bool several = firstRow != lastRow && Tkit_ListIsSelected(editor_value_grid(s, page), column, firstRow);
          return fill_key_combo(s, combo, loan, several);
        }
        case AssignmentColumn::none: return 0;
      }
      return 0;
    case conditionsPage:
      if (column == typeColumn) {
        add_texts(combo, text_number::firstRepaymentType, repaymentTypeCount);
        return loan ? repayment_type(loan->image) : 0;
      }
      if (column == frequencyColumn) {
        add_texts(combo, text_number::firstPaymentFrequency, 4);
        return loan ? loan->image.repaymentFrequency : 0;
      }
      // Entries count from 0 while months are stored from 1: start month 4 selects entry 3, and a
      // stored 0 is raised to entry 0. The choice is open only to loans without a schedule,
      // matching what dimmed shows.
      for (int m = 1; m <= 12; ++m) Tkit_ComboAddItem(combo, start_month_text(m).c_str(), m - 1);
      Vgm_Enable(combo, loan && repayment_type(loan->image) == typeNoSchedule ? 1 : 0);
      return loan ? std::max(loan->image.startMonth - 1, 0) : 0;
    case interestPage: {
      // With no capitalised share there is no end month to choose, so the box is disabled and left
      // empty, and -1 selects nothing.
      if (!loan || loan->image.capitalisedShare == 0) {
        Vgm_Enable(combo, 0);
        return -1;
      }
      const std::vector<PackedDate> months = capitalisation_candidates(*loan, s.slot);
      int chosen = 0;
      for (std::size_t i = 0; i < months.size(); ++i) {
        Tkit_ComboAddItem(combo, month_text(months[i]).c_str(), static_cast<long>(i));
        // The loop does not stop at a match, so the last month that is not after the stored date
        // wins; if there is none, the first entry stands.
        if (compare_dates('>', months[i], loan->image.capitaliseUntil) == 0) chosen = static_cast<int>(i);
      }
      return chosen;
    }
    case feesPage: add_texts(combo, text_number::local, 2); return loan && loan->image.feeColumn ? 1 : 0;
    // Serves both depreciation pages; the page number passed on decides whether the interest's or
    // the fees' terms are read.
    default: {
      if (column == methodColumn) {
        add_texts(combo, text_number::firstDepreciationMethod, depreciationMethodCount);
        return loan ? depreciation_of(*loan, page).method : 0;
      }
      if (!loan) return 0;
      int selected = 0;
      const std::vector<PackedDate> starts = depreciation_starts(*loan, page, &selected, s.slot);
      for (std::size_t i = 0; i < starts.size(); ++i) Tkit_ComboAddItem(combo, month_text(starts[i]).c_str(), static_cast<long>(i));
      return selected;
    }
  }
}

bool dimmed(const TableEditorState& s, int r, int column, int page) {
  LoanData* loan = loan_of(s, r);
  if (!loan) return false;
  const LoanDataImage& l = loan->image;
  switch (page) {
    case conditionsPage:
      // A loan without a schedule has everything from the repayment start onwards dimmed and keeps
      // its start month open. For the other types it is the start month that is dimmed, along with
      // the three repayment columns named below.
      if (repayment_type(l) == typeNoSchedule) return column >= repayStartColumn;
      return column == startMonthColumn || column == repayStartColumn || column == lengthColumn || column == lastRepayColumn;
    case drawingsPage: return column == totalColumn;
    case disbursedPage: return true;
    case interestPage: return column == capitaliseColumn && l.capitalisedShare == 0;
    case interestDepreciationPage:
    case feeDepreciationPage:
      return column == salvageColumn ||
             (column == rateColumn && depreciation_of(*loan, page).method == methodYearsDigits);
    // A loan in currency 0 is held to the local fee column by currency_chosen, so there is no
    // choice to show.
    case feesPage: return column == feeColumnColumn && l.header.currency == 0;
    default: return false;
  }
}

// A row without a loan copy counts as empty, whereas data_changed reports it as unchanged and
// commit_data leaves its item alone.
bool is_empty(const TableEditorState& s, int r) {
  const LoanData* loan = loan_of(s, r);
  return !loan || loan_table_copy_is_default(*loan, s.slot);
}

bool data_changed(const TableEditorState& s, int r) {
  const InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  const LoanData* loan = loan_of(s, r);
  return loan && loan_table_copy_differs(*loan, dynamic_cast<const LoanData*>(item->data.get()), s.slot);
}

void commit_data(TableEditorState& s, int r) {
  InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  const LoanData* loan = loan_of(s, r);
  if (!loan) return;
  // The item holds this flag outside its loan data, so it is set here beside the commit, reduced
  // to 0 or 1.
  item->economicLinkable = loan->image.header.currencyColumn != 0 ? 1 : 0;
  item->dataState = commit_loan_table_copy(*loan, item->data, s.slot);
}

// Drawings and rate changes are lists that can be left untidy while being typed; they are
// normalised only on leaving their page, so that rows do not shift under the user's input.
void page_left(TableEditorState& s, int page) {
  if (page == drawingsPage) normalise_lists(s, DatedList::drawings);
  if (page == interestPage) normalise_lists(s, DatedList::rates);
}

// The page still open at saving has not been left, so its list is normalised here before the
// copies are committed.
void before_save(TableEditorState& s) { page_left(s, s.page); }

// A loan paid in local currency has its fees in the local column too.
void currency_chosen(TableEditorState& s, int r) {
  LoanData* loan = loan_of(s, r);
  if (!loan || loan->image.header.currency != 0 || loan->image.feeColumn == 0) return;
  loan->image.feeColumn = 0;
  // On other pages the fee column is not on view, so only the value changes.
  if (s.page == feesPage) editor_redraw_value(s, r, feeColumnColumn);
}

// Marks a cell whose partner in a pair is not filled in, as incomplete_pair judges it for the
// page.
bool warned(const TableEditorState& s, int r, int column, int page) {
  LoanData* loan = loan_of(s, r);
  return loan && incomplete_pair(*loan, page, column);
}

// Fees are percentages with three decimals (0.125 %): a fee pasted into
// the input line keeps its third, every other value two.
constexpr int feeDecimals = 3;
constexpr int valueDecimals = 2;
int copy_decimals(int page) { return page == feesPage ? feeDecimals : valueDecimals; }

// Connects the shared table editor to the functions above. The designated initialisers have to
// keep the order in which EditorMember declares its fields, and the object must stay at namespace
// scope, because the templates below take it as an argument. All pages share one grid, so
// sharedGridPages equals pageCount.
const EditorMember loanMember = {
    .kind = WindowKind::loanEditor,
    .groupEntry = groupLoans,
    .rootType = rootFinancing,
    .periodPages = 1,
    .children = {CancelIBut, PocketIBut, OkIBut, Inputline, InputCBox, OkBut, CancelBut, NBook, LoansLBox, LoansLBox2,
                 LoansLBox2},
    .titleText = textTitle,
    .pageTitles = pageTitles,
    .refuses = nullptr,
    .leftOut = left_out,
    .rowsOfLeaf = rows_of_leaf,
    .makeWorkCopy = make_work_copy,
    .decorate = decorate,
    .lastColumn = last_column,
    .valueText = member_value_text,
    .parameterUsesCombo = nullptr,
    .apply = nullptr,
    .isEmpty = is_empty,
    .dataChanged = data_changed,
    .commitData = commit_data,
    .takeBlock = take_block,
    .pasteBlock = paste_block,
    .sharedGridPages = pageCount,
    .dimmed = dimmed,
    .usesCombo = uses_combo,
    .fillCombo = fill_combo,
    .applyText = apply_text,
    .pageLeft = page_left,
    .beforeSave = before_save,
    .makePrintRows = make_print_rows,
    .printCellText = print_cell_text,
    .warned = warned,
    .currencyChosen = currency_chosen,
    .copyDecimals = copy_decimals,
    .cellRule = cell_rule,
};

const WindowRecipe loanRecipe = table_editor_recipe<loanMember>("win_loho");

}  // namespace

}  // namespace loan_editor

// A const object at namespace scope is private to its source file by default; extern makes this
// one visible to the rest of the program.
extern const WindowModule loanEditor = table_editor_module<loan_editor::loanMember, loan_editor::loanRecipe>();
