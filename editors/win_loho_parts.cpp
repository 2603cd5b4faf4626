// What the loan editor's files share (win_loho_parts.h): the cells' texts
// of every page, the assignment and dated columns, the allocation keys a
// loan may take and the notices of a recomputation. Its own file, so that
// the editor, its input rules and its printed table all call it and none
// calls back into another.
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

// The two depreciation pages are named for what they depreciate.
constexpr int conditionHeadings[] = {1374, 1117, 1118, 1119, 1120, 1121, 1122, 1123};
// Text numbers in column order. heading() reads them at column - 1, so a column that is moved or
// added needs its number moved or added here.
constexpr int feeHeadings[] = {1124, 1125, 1126, 1127, 1128};
constexpr int depreciationHeadings[] = {601, 919, 920, 570, 921};
constexpr int textDate = 1129;
constexpr int textShare = 1373;
constexpr int textCapitaliseUntil = 1131;
constexpr int textRate = 920;
// The frame refuses typing into a cell that shows it.
constexpr const char* notApplicable = noValueMark;
// February has 28 days here because start_month_text is given no year.
constexpr int daysOfMonths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};



std::string date_text(PackedDate d) {
  std::string text;
  if (!d.isNone()) format_date(d, text);
  return text;
}


std::string with_date_hint(int number, int output) {
  std::string hint;
  format_date_hint(hint, 1, output);
  return std::string(text_by_number(number, output)) + " " + hint;
}

// Leaves the text empty for a column the page does not use, column 0 included. The cases end in
// break and not in return, so that the title is wrapped in one place at the end.
std::string heading(const TableEditorState& s, int column, int page, int output) {
  std::string text;
  switch (page) {
    case assignmentPage:
      switch (assignment_column(s, column)) {
        case AssignmentColumn::currencyColumn: text = text_by_number(text_number::currencyColumnHeading, output); break;
        case AssignmentColumn::costCentre: text = text_by_number(text_number::costCentreHeading, output); break;
        case AssignmentColumn::allocationKey: text = text_by_number(text_number::keyHeading, output); break;
        case AssignmentColumn::none: break;
      }
      break;
    case conditionsPage:
      // These three columns hold full dates, so their headings carry the date form as a hint.
      if (column == repayStartColumn || column == firstRepayColumn || column == lastRepayColumn)
        text = with_date_hint(conditionHeadings[column - 1], output);
      else if (column >= 1 && column <= conditionsColumns)
        text = text_by_number(conditionHeadings[column - 1], output);
      break;
    case drawingsPage:
    case interestPage: {
      if (page == drawingsPage && column == totalColumn) {
        text = text_by_number(text_number::amountHeading, output);
        break;
      }
      if (page == interestPage && column == shareColumn) {
        text = text_by_number(textShare, output);
        break;
      }
      if (page == interestPage && column == capitaliseColumn) {
        text = text_by_number(textCapitaliseUntil, output);
        break;
      }
      // The fixed columns are dealt with above, so only the pairs are left. The date half is
      // headed alike on both pages; the other half is an amount on one and a rate on the other.
      const DatedCell cell = dated_cell(page, column);
      if (cell.entry >= 0)
        text = text_by_number(cell.date              ? textDate
                              : page == drawingsPage ? text_number::disbursedHeading
                                                     : textRate,
                              output);
      break;
    }
    case disbursedPage: {
      const ProjectData& data = slots[s.slot].data;
      // With a lead column, column 2 is the time before the start and period 1 stands in column 3;
      // without one, period 1 stands in column 2. Column - 1 - lead gives the period in both
      // cases.
      const int lead = lead_column(s);
      if (column == totalColumn)
        text = text_by_number(text_number::amountHeading, output);
      else if (lead && column == 2)
        text = text_by_number(text_number::beforeStart, output);
      else if (column >= 2 && column - 1 - lead <= data.periodCount())
        format_month_year(data.periods[static_cast<std::size_t>(column - 1 - lead)].start, text);
      break;
    }
    case feesPage:
      if (column >= 1 && column <= termColumns) text = text_by_number(feeHeadings[column - 1], output);
      break;
    default:
      if (column >= 1 && column <= termColumns) text = text_by_number(depreciationHeadings[column - 1], output);
      break;
  }
  wrap_title(text, 10, 20);
  return text;
}

// A number with two decimals in every use (the capitalised share).
std::string two_decimals(double value, CellUse use) {
  char plain[48];
  std::snprintf(plain, sizeof plain, "%.2f", value);
  std::string text = plain;
  format_number_text(text, use == CellUse::clipboard ? 1 : 0);
  return text;
}

// The flag is taken from the value before it is formatted, so it does not depend on how the text
// is rounded.
std::string number(double value, CellUse use, int* nonZero) {
  *nonZero = value != 0.0;
  return editor_number_text(value, use);
}

std::string assignment_text(const TableEditorState& s, LoanData& loan, int column, int output) {
  switch (assignment_column(s, column)) {
    case AssignmentColumn::currencyColumn:
      return text_by_number(loan.image.header.currencyColumn ? text_number::foreign : text_number::local, output);
    case AssignmentColumn::costCentre:
      return loan.costCentreItem ? item_name(loan.costCentreItem->nameNumber, loan.costCentreItem->listKind, output, s.slot)
                                 : std::string();
    case AssignmentColumn::allocationKey:
      return allocation_key_name(loan.image.header.allocationKeyNumber, output, s.slot);
    case AssignmentColumn::none: break;
  }
  return {};
}

std::string conditions_text(LoanData& loan, int column, CellUse use, int* nonZero) {
  const LoanDataImage& l = loan.image;
  const int output = use == CellUse::print ? 1 : 0;
  // This check comes before the switch because the dates and the count in the record would
  // otherwise be shown for a loan that has no schedule.
  if (repayment_type(l) == typeNoSchedule && column >= repayStartColumn) return notApplicable;
  switch (column) {
    case typeColumn: return text_by_number(text_number::firstRepaymentType + repayment_type(l), output);
    case frequencyColumn: return text_by_number(text_number::firstPaymentFrequency + l.repaymentFrequency, output);
    case startMonthColumn: return start_month_text(l.startMonth);
    case repayStartColumn: return date_text(l.repayStartDate);
    case firstRepayColumn: return date_text(l.firstRepayDate);
    // For the count the flag means other than 1, which is also the count that a cut leaves behind.
    case countColumn:
      *nonZero = l.repaymentCount != 1;
      return std::to_string(l.repaymentCount);
    case lengthColumn: {
      std::string text = number(l.lengthYears + l.lengthMonths / 12.0, use, nonZero);
      return text;
    }
    case lastRepayColumn: return date_text(l.lastRepayDate);
    default: return {};
  }
}

std::string dated_text(LoanData& loan, int page, int column, CellUse use, int* nonZero) {
  const DatedCell cell = dated_cell(page, column);
  if (cell.entry < 0) return {};
  const DatedAmount& e = dated_list(loan, page)[static_cast<std::size_t>(cell.entry)];
  // An unused entry with amount 0 is blank in both cells. An unused one that has an amount still
  // shows it, so it does not drop out of sight.
  if (!loan_entry_in_use(e) && e.amount == 0.0) return {};
  return cell.date ? date_text(e.date) : number(e.amount, use, nonZero);
}

std::string page_text(const TableEditorState& s, LoanData& loan, int column, int page, CellUse use, int* nonZero) {
  const int output = use == CellUse::print ? 1 : 0;
  switch (page) {
    case assignmentPage: return assignment_text(s, loan, column, output);
    case conditionsPage: return conditions_text(loan, column, use, nonZero);
    case drawingsPage: {
      if (column != totalColumn) return dated_text(loan, page, column, use, nonZero);
      double sum = 0.0;
      // The total leaves out entries not in use, although their amounts are shown: drawings of 100
      // and 50, the second not in use, give 100.
      for (const DatedAmount& e : loan.drawings) {
        if (loan_entry_in_use(e)) sum += e.amount;
      }
      return number(sum, use, nonZero);
    }
    case disbursedPage: {
      const int lead = lead_column(s);
      const int count = slots[s.slot].data.periodCount();
      if (column == totalColumn) {
        double sum = 0.0;
        // Element 0, the time before the start, counts only with a lead column. The second bound
        // covers a loan whose periodDrawings is shorter than the project's periods.
        for (int p = 1 - lead; p <= count && p < static_cast<int>(loan.periodDrawings.size()); ++p)
          sum += loan.periodDrawings[static_cast<std::size_t>(p)];
        return number(sum, use, nonZero);
      }
      const int p = column - 1 - lead;
      if (p < 0 || p >= static_cast<int>(loan.periodDrawings.size())) return {};
      return number(loan.periodDrawings[static_cast<std::size_t>(p)], use, nonZero);
    }
    case interestPage:
      if (column == shareColumn) {
        const double percent = hundredths_to_double(loan.image.capitalisedShare);
        *nonZero = percent != 0.0;
        return two_decimals(percent, use);
      }
      // Without a capitalised share the end month has no effect, so the mark stands here in place
      // of the stored date.
      if (column == capitaliseColumn)
        return loan.image.capitalisedShare == 0 ? std::string(notApplicable) : month_text(loan.image.capitaliseUntil);
      return dated_text(loan, page, column, use, nonZero);
    case feesPage: {
      const LoanDataImage& l = loan.image;
      switch (column) {
        case 1: return number(l.commissionPercent, use, nonZero);
        case 2: return number(l.agencyPercent, use, nonZero);
        case 3: return number(l.guaranteePercent, use, nonZero);
        case 4: return number(l.otherFeePercent, use, nonZero);
        case feeColumnColumn: return text_by_number(l.feeColumn ? text_number::foreign : text_number::local, output);
        default: return {};
      }
    }
    default: {
      const DepreciationParams d = depreciation_of(loan, page);
      switch (column) {
        case methodColumn: return text_by_number(text_number::depreciation_method_text(d.method), output);
        case startColumn: return month_text(d.start);
        case rateColumn:
          // This method has no single yearly rate to show, so the cell carries the mark.
          return d.method == methodYearsDigits ? std::string(notApplicable) : number(d.rate, use, nonZero);
        case lifeColumn: return number(d.life, use, nonZero);
        case salvageColumn: return number(d.salvage, use, nonZero);
        default: return {};
      }
    }
  }
}

}  // namespace

// ---- what the editor's files share ---------------------------------------------------------

bool has_keys(const TableEditorState& s) {
  // With a single product there is nothing to divide, so the key column stays away even if keys
  // are switched on.
  const ProjectData& data = slots[s.slot].data;
  return data.image.allocationKeysEnabled && data.productCount() > 1;
}

std::string month_text(PackedDate d) {
  std::string text;
  if (!d.isNone()) format_month_year(d, text);
  return text;
}

// The columns shift with the project's settings: the key is column 3 with cost centres and column
// 2 without them. Callers therefore ask here and do not compare column numbers themselves.
AssignmentColumn assignment_column(const TableEditorState& s, int column) {
  const bool centres = slots[s.slot].data.image.costCentresEnabled != 0;
  if (column == 1) return AssignmentColumn::currencyColumn;
  if (column == 2 && centres) return AssignmentColumn::costCentre;
  if (column == (centres ? 3 : 2) && has_keys(s)) return AssignmentColumn::allocationKey;
  return AssignmentColumn::none;
}

// Must count the same columns that assignment_column hands out, from 1 up to 3. apply_assignment
// reads a count above 2 as centres and keys together.
int assignment_columns(const TableEditorState& s) {
  return 1 + (slots[s.slot].data.image.costCentresEnabled ? 1 : 0) + (has_keys(s) ? 1 : 0);
}

// Gives null for a row that holds no loan, so callers must test the result before using it.
LoanData* loan_of(const TableEditorState& s, int r) { return dynamic_cast<LoanData*>(s.copyOf(r)); }

// Maps a column to an entry and its half of the pair. The pairs begin at column 2 for drawings and
// at column 3 for interest. Column 5 of the drawings gives (5 - 2) / 2 = entry 1 with remainder 1,
// the amount; on the interest page (5 - 3) / 2 = entry 1 with remainder 0, the date. Other pages,
// the columns before the pairs and columns past the last entry return an untouched cell, which
// callers recognise by a negative entry.
DatedCell dated_cell(int page, int column) {
  DatedCell cell;
  const int first = page == drawingsPage ? 2 : 3;
  const int room = page == drawingsPage ? maxLoanDrawings : maxLoanRateChanges;
  if ((page != drawingsPage && page != interestPage) || column < first) return cell;
  const int k = (column - first) / 2;
  if (k >= room) return cell;
  cell.entry = k;
  cell.date = (column - first) % 2 == 0;
  return cell;
}

// Returns the loan's own list, so a change made through it reaches the loan at once. A page other
// than the drawings gets the rate changes.
std::vector<DatedAmount>& dated_list(LoanData& loan, int page) { return page == drawingsPage ? loan.drawings : loan.rateChanges; }

// Answers for the half that is missing: true for the date cell if an amount stands without a date,
// and for the amount cell if the entry is in use with amount 0. A pair with both halves empty is
// not incomplete.
bool incomplete_pair(LoanData& loan, int page, int column) {
  const DatedCell cell = dated_cell(page, column);
  if (cell.entry < 0) return false;
  const std::vector<DatedAmount>& list = dated_list(loan, page);
  if (cell.entry >= static_cast<int>(list.size())) return false;
  const DatedAmount& e = list[static_cast<std::size_t>(cell.entry)];
  const bool dated = loan_entry_in_use(e);
  return cell.date ? !dated && e.amount != 0.0 : dated && e.amount == 0.0;
}

DatedList list_of_page(int page) { return page == drawingsPage ? DatedList::drawings : DatedList::rates; }

// Returns a reference into the loan's record, which lets the editing functions copy the terms and
// assign them back through the same call.
DepreciationParams& depreciation_of(LoanData& loan, int page) {
  return page == feeDepreciationPage ? loan.image.feeDepreciation : loan.image.interestDepreciation;
}

std::string value_text(const TableEditorState& s, int r, int column, int page, CellUse use, int* nonZero) {
  *nonZero = 0;
  if (column < 0 || column > s.lastColumn[page]) return {};
  // Headings exist without a loan, so row 0 is answered before the row's loan is looked up.
  if (r == 0) return heading(s, column, page, use == CellUse::print ? 1 : 0);
  LoanData* loan = loan_of(s, r);
  if (!loan || column == 0) return {};
  return page_text(s, *loan, column, page, use, nonZero);
}

// Gives the last day and the month, such as 30.4. for month 4. A month outside 1 to 12 gives an
// empty text and does not reach the table of days.
std::string start_month_text(int month) {
  if (month < 1 || month > 12) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%d.%d.", daysOfMonths[month - 1], month);
  return text;
}

bool allocation_key_defined(int key, int slot) {
  const ProjectData& data = slots[slot].data;
  // A built-in key needs only a number from 0 up. A further key must be in the project's list and
  // hold shares; its number is the index into allocationKeys as it stands, with no offset for the
  // built-in ones.
  if (key < builtInKeyCount) return key >= 0;
  return key < static_cast<int>(data.allocationKeys.size()) && data.allocationKeys[static_cast<std::size_t>(key)].hasShares();
}

bool allocation_key_allowed(int key, const LoanData& loan, bool all, int slot) {
  const ProjectData& data = slots[slot].data;
  if (!allocation_key_defined(key, slot)) return false;
  if (key < builtInKeyCount || all) return true;
  const AllocationKey& k = data.allocationKeys[static_cast<std::size_t>(key)];
  const auto* centre = loan.costCentreItem ? dynamic_cast<const CostCentreData*>(loan.costCentreItem->data.get()) : nullptr;
  for (int p = 0; p < data.productCount(); ++p) {
    // A key fits only if its products are exactly those of the cost centre: for centre flags 1, 0,
    // 1 a key with 1, 1, 1 fails at the second product. Without cost centres, or for a loan that
    // has none, each product counts as served, so the key must cover them all. Flags missing at
    // the end of a key's list count as 0.
    const int serves = data.image.costCentresEnabled && centre ? (centre->image.productFlags[p] != 0 ? 1 : 0) : 1;
    const int keyFlag = p < static_cast<int>(k.productFlags.size()) && k.productFlags[static_cast<std::size_t>(p)] ? 1 : 0;
    if (serves != keyFlag) return false;
  }
  return true;
}

// Both notices can appear, one after the other, and none does if nothing moved. The row must be
// that of the changed loan, because the name shown is taken from it.
void show_corrections(const TableEditorState& s, int r, const LoanDateCorrections& c) {
  const std::string name = editor_row_name(s, r, 0);
  if (c.datesMoved) show_notice_box(messageLoanDatesCorrected, name.c_str());
  if (c.ratesMoved) show_notice_box(messageRateDatesMoved, name.c_str());
}

// apply_depreciation uses a choice as an index into this list, so entries offered to the user must
// keep its order. A null selected is allowed if the current position is not wanted.
std::vector<PackedDate> depreciation_starts(LoanData& loan, int page, int* selected, int slot) {
  const DepreciationStarts starts = snap_depreciation_start(
      loan, page == feeDepreciationPage ? DepreciationKind::fees : DepreciationKind::interest, false, slot);
  if (selected) *selected = starts.selected;
  return starts.candidates;
}

// Starts at row 1 because row 0 holds the headings. The grid is redrawn once, after the last
// loan's list is in order.
void normalise_lists(TableEditorState& s, DatedList list) {
  for (int r = 1; r < s.rowCount(); ++r) {
    if (LoanData* loan = loan_of(s, r)) normalise_loan_list(*loan, list, s.slot);
  }
  Tkit_ListRedraw(editor_value_grid(s, s.page));
}

}  // namespace loan_editor
