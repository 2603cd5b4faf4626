// The loan table editor's input: a typed value or a combo choice written
// into the selected loans, and the clipboard's cut, share and paste. Every
// path changes the dependent terms through the model's loan rules and
// names a loan whose dates moved with notices 19 and 20.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "editors/editor_assignments.h"
#include "editors/win_loho_parts.h"
#include "framework/loan_entry_rules.h"
#include "framework/paste_refusals.h"
#include "framework/text_numbers.h"
#include "model/clipboard_text.h"
#include "model/data_blocks/block_defaults.h"
#include "model/data_blocks/depreciation_terms.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/hundredths.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"

namespace loan_editor {

namespace {

// Turns one typed text, one list choice or a block of clipboard cells into changes of the loans in
// the table's rows. apply_text parses the text once, walks the block's rows and treats each loan
// by the block's page; take_block and paste_block walk cells instead and call cut_cell, share_cell
// or paste_cell. What a pasted fee or depreciation term may be comes from cell_rule. Rules that
// move dates fill a LoanDateCorrections, which show_corrections reports after the change.
// Depreciation terms are edited on a copy and written back whole. The grid is redrawn once, after
// the last loan.
constexpr int anyDay = 1;
constexpr double feeLimit = 100.0;

// What the input line holds: nothing, a date or a number.
struct Typed {
  bool empty = false;
  bool isDate = false;
  bool isNumber = false;
  PackedDate date;
  double value = 0.0;
};

// Tries blank first, then date, then number. A valid date returns early, so isDate and isNumber
// are never both set. A text that is none of these leaves all three flags false, and the callers
// then enter nothing.
Typed read_typed(const std::string& text) {
  Typed t;
  if (text.find_first_not_of(' ') == std::string::npos) {
    t.empty = true;
    return t;
  }
  const PackedDate d = parse_date(text.c_str());
  if (!d.isNone() && is_valid_date(d, anyDay)) {
    t.isDate = true;
    t.date = d;
    return t;
  }
  std::string copy = text;
  t.isNumber = parse_number_text(copy, &t.value, 0) != 0;
  return t;
}

void redraw(TableEditorState& s) { Tkit_ListRedraw(editor_value_grid(s, s.page)); }

// The limits come from the loan's own terms, so the rule has to be asked anew for each loan.
EntryRule entry_date_rule(const LoanData& loan, int page, int slot) {
  const LoanDateSpan span = table_entry_date_span(loan, list_of_page(page), slot);
  return date_rule(span.earliest, span.latest);
}

void after_terms(TableEditorState& s, int r, const LoanDateCorrections& c) { show_corrections(s, r, c); }

// A date or value typed into a dated list's cell of one loan.
void apply_dated(TableEditorState& s, LoanData& loan, int page, int column, const Typed& t) {
  const DatedCell cell = dated_cell(page, column);
  if (cell.entry < 0) return;
  DatedAmount& e = dated_list(loan, page)[static_cast<std::size_t>(cell.entry)];
  // One typed value can run over date and amount cells alike, so each cell takes only its own
  // kind. A number typed across a whole pair fills the amount and leaves the date; a date does the
  // reverse.
  if (cell.date) {
    // Blank text clears a date but leaves an amount as it was, since a blank is not a number. A
    // date outside the loan's span keeps the old one.
    if (t.empty)
      e.date = PackedDate{};
    else if (t.isDate && table_entry_date_allowed(loan, list_of_page(page), t.date, s.slot))
      e.date = t.date;
  } else if (t.isNumber) {
    e.amount = t.value;
  }
}

// Hands the change to the loan rule of the column and lets the rule fill c with what it moved. A
// break leads to the notices at the end and a return leaves without them, so a case may break only
// after its rule has taken the change.
void apply_conditions(TableEditorState& s, int r, LoanData& loan, int column, const std::string& text, int choice) {
  LoanDateCorrections c;
  switch (column) {
    case typeColumn:
      if (choice < 0) return;
      table_repayment_type(loan, choice, &c, s.slot);
      break;
    case frequencyColumn:
      if (choice < 0) return;
      table_repayment_frequency(loan, choice, &c, s.slot);
      break;
    case startMonthColumn:
      // The month can be chosen only for a loan without a schedule. The list counts from 0 and the
      // record from 1, so choice 2 stores month 3.
      if (choice >= 0 && repayment_type(loan.image) == typeNoSchedule)
        loan.image.startMonth = static_cast<std::uint8_t>(choice + 1);
      return;
    case firstRepayColumn: {
      const PackedDate d = parse_date(text.c_str());
      // The date it has already changes nothing.
      if (d == loan.image.firstRepayDate) return;
      if (!table_first_repayment(loan, d, &c, s.slot)) {
        editor_refuse_entry(s, column, r, first_repayment_rule(s.slot));
        return;
      }
      break;
    }
    case countColumn: {
      const int n = parse_integer(text.c_str());
      // Retyping the present count stops here, before the rule could refuse it or recompute dates.
      if (n == loan.image.repaymentCount) return;
      if (!table_repayment_count(loan, n, &c, s.slot)) {
        editor_refuse_entry(s, column, r, repayment_count_rule(loan));
        return;
      }
      break;
    }
    default: return;
  }
  after_terms(s, r, c);
}

void apply_assignment(TableEditorState& s, LoanData& loan, int column, long value) {
  switch (assignment_column(s, column)) {
    case AssignmentColumn::currencyColumn: loan.image.header.currencyColumn = static_cast<std::int16_t>(value); break;
    case AssignmentColumn::costCentre: {
      InputItem* centre = assignments::chosen_centre(s, value);
      if (!centre) return;
      // The new centre must be in place before the key is tested, because allocation_key_allowed
      // compares the key with the products of the loan's centre. More than two columns means that
      // centres and keys are both shown; a key that no longer fits gives way to the default key.
      loan.costCentreItem = centre;
      if (assignment_columns(s) > 2 &&
          !allocation_key_allowed(loan.image.header.allocationKeyNumber, loan, false, s.slot))
        loan.image.header.allocationKeyNumber = settings.defaultKeyNumber;
      break;
    }
    case AssignmentColumn::allocationKey:
      if (allocation_key_allowed(static_cast<int>(value), loan, false, s.slot))
        loan.image.header.allocationKeyNumber = static_cast<std::uint8_t>(value);
      break;
    case AssignmentColumn::none: break;
  }
}

void apply_depreciation(TableEditorState& s, LoanData& loan, int page, int column, const Typed& t, int choice) {
  // The terms are worked out on a copy, so an early return leaves the loan's depreciation
  // untouched.
  DepreciationParams d = depreciation_of(loan, page);
  if (column == methodColumn && choice >= 0) {
    choose_depreciation_method(d, choice);
  } else if (column == startColumn && choice >= 0) {
    // The choice is a position in the list of possible starts, so the list is built again for this
    // loan. With several loans selected the same position can mean different dates, and a position
    // beyond the end changes nothing.
    const std::vector<PackedDate> starts = depreciation_starts(loan, page, nullptr, s.slot);
    if (choice >= static_cast<int>(starts.size())) return;
    d.start = starts[static_cast<std::size_t>(choice)];
  } else if (column == rateColumn && t.isNumber && t.value >= 0.0) {
    enter_depreciation_rate(d, t.value);
  } else if (column == lifeColumn && t.isNumber && t.value >= 0.0) {
    enter_depreciation_life(d, t.value);
  } else {
    return;
  }
  depreciation_of(loan, page) = d;
}

void apply_fee(LoanData& loan, int column, const Typed& t, int choice) {
  LoanDataImage& l = loan.image;
  if (column == feeColumnColumn) {
    // A loan with currency number 0 stores 0 here, whatever was chosen.
    if (choice >= 0) l.feeColumn = static_cast<std::uint8_t>(l.header.currency == 0 ? 0 : choice);
    return;
  }
  // A fee outside 0 to 100 is dropped: 100 is stored, while 100.5 and -1 leave the loan unchanged.
  if (!t.isNumber || t.value < 0.0 || t.value > feeLimit) return;
  switch (column) {
    case 1: l.commissionPercent = t.value; break;
    case 2: l.agencyPercent = t.value; break;
    case 3: l.guaranteePercent = t.value; break;
    case 4: l.otherFeePercent = t.value; break;
    default: break;
  }
}

// The frame hands over the chosen entry's value: cost centres and keys
// store theirs, the other lists count their entries from 0.
long choice_value(TableEditorState&, int choice) { return choice < 0 ? -1 : choice; }

}  // namespace

// Picks the rule by page and column and narrows it by the row's loan where the limits depend on
// its terms. A row without a loan gets the general rule of the cell instead.
EntryRule cell_rule(const TableEditorState& s, int page, int column, int r) {
  LoanData* loan = loan_of(s, r);
  const DatedCell cell = dated_cell(page, column);
  switch (page) {
    case conditionsPage:
      if (column == firstRepayColumn) return first_repayment_rule(s.slot);
      if (column == countColumn) return loan ? repayment_count_rule(*loan) : count_rule(1.0);
      return number_rule();
    case drawingsPage:
      if (cell.entry < 0) return number_rule();
      return cell.date && loan ? entry_date_rule(*loan, page, s.slot) : cell.date ? date_rule() : amount_rule();
    case interestPage:
      if (column == shareColumn) return percentage_rule();
      if (cell.entry < 0) return number_rule();
      return cell.date && loan ? entry_date_rule(*loan, page, s.slot)
             : cell.date       ? date_rule()
                               : percentage_rule(0.0, std::nullopt);
    case feesPage: return column < feeColumnColumn ? percentage_rule(0.0, feeLimit) : number_rule();
    case interestDepreciationPage:
    case feeDepreciationPage:
      if (column == rateColumn) return percentage_rule(0.0, std::nullopt);
      return column == lifeColumn ? life_rule() : number_rule();
    default: return number_rule();
  }
}

// A choice belongs to the block's first column alone, whereas a typed value can go into each
// column from firstColumn to lastColumn on the pages with dated pairs, fees or depreciation terms.
// A negative choice means that no list entry was chosen.
void apply_text(TableEditorState& s, const ApplyBlock& block, const std::string& text, int choice) {
  const int page = block.page;
  if (page == disbursedPage) return;
  const Typed typed = read_typed(text);
  const long value = choice_value(s, choice);
  const int focus = block.firstColumn;
  // A capitalisation month chosen for several loans: the list was the focus row's.
  if (page == interestPage && focus == capitaliseColumn && block.rows.size() > 1 && choice >= 0)
    show_notice_box(messageLoanDateForAll, "");
  // Holds at most one date, the last day of the chosen month: February 2024 becomes 29 February
  // 2024. If the entry's text is no month it stays empty, and the loans keep what they have.
  std::vector<PackedDate> months;
  if (page == interestPage && focus == capitaliseColumn) {
    VgmWidget* combo = Vgm_Child(s.window, s.member->children.inputCombo);
    // The month is read from the entry's text and not kept as a position, so each selected loan is
    // offered the same month even if its own list would differ.
    const PackedDate m = parse_month_year(Tkit_ComboItemText(combo, choice).c_str());
    if (!m.isNone()) months.push_back(PackedDate::make(days_in_month(m.month, m.year), m.month, m.year));
  }
  for (int r : block.rows) {
    LoanData* loan = loan_of(s, r);
    if (!loan) continue;
    switch (page) {
      case assignmentPage:
        if (value >= 0) apply_assignment(s, *loan, focus, value);
        break;
      case conditionsPage: apply_conditions(s, r, *loan, focus, text, static_cast<int>(value)); break;
      case drawingsPage:
        for (int c = block.firstColumn; c <= block.lastColumn; ++c) apply_dated(s, *loan, page, c, typed);
        break;
      case interestPage:
        // The first column decides for the whole block. Starting at the share or the month changes
        // only that column; starting elsewhere sends the value to the dated pairs.
        if (focus == shareColumn) {
          if (typed.isNumber) table_capitalised_percent(*loan, typed.value, s.slot);
        } else if (focus == capitaliseColumn) {
          if (!months.empty()) table_capitalise_until(*loan, months.front(), s.slot);
        } else {
          for (int c = block.firstColumn; c <= block.lastColumn; ++c) apply_dated(s, *loan, page, c, typed);
        }
        break;
      case feesPage:
        // Without a choice the loop passes -1, so a number typed across the whole row fills the
        // fees and leaves the local or foreign setting alone.
        if (choice >= 0)
          apply_fee(*loan, focus, typed, static_cast<int>(value));
        else
          for (int c = block.firstColumn; c <= block.lastColumn; ++c) apply_fee(*loan, c, typed, -1);
        break;
      default:
        if (choice >= 0)
          apply_depreciation(s, *loan, page, focus, typed, static_cast<int>(value));
        else
          for (int c = std::max(block.firstColumn, static_cast<int>(rateColumn)); c <= block.lastColumn; ++c)
            apply_depreciation(s, *loan, page, c, typed, -1);
        break;
    }
  }
  redraw(s);
}

// ---- the clipboard -----------------------------------------------------------------------

namespace {

// The block's cells of one row, by column.
bool block_starts_at(const std::vector<BlockCell>& cells, int row, int column) {
  // The first cell found for the row decides, so the answer is right only if a row's cells are
  // listed from left to right. A row with no cell in the block gives false.
  for (const BlockCell& b : cells) {
    if (b.row == row) return b.column == column;
  }
  return false;
}

bool block_reaches(const std::vector<BlockCell>& cells, int row, int column) {
  for (const BlockCell& b : cells) {
    if (b.row == row && b.column == column) return true;
  }
  return false;
}

// Sets the present flag along with the text, because paste_block passes over cells whose flag is
// off.
void set_share(BlockCell& cell, double part) {
  cell.clipText = editor_number_text(part, CellUse::clipboard);
  cell.present = true;
}

// Puts one cell back to its empty or default state and writes no clipboard text. The whole block
// is passed along because rate and life belong together, and clearing one depends on whether the
// other is in the row's block too.
void cut_cell(TableEditorState& s, LoanData& loan, const std::vector<BlockCell>& cells, const BlockCell& cell) {
  const int page = s.page, c = cell.column;
  LoanDataImage& l = loan.image;
  LoanDateCorrections corrections;
  switch (page) {
    case assignmentPage: {
      LoanData fresh;
      // The fresh loan serves only to learn which cost centre a new loan of this kind gets; the
      // other two columns take their defaults from the settings.
      init_loan_data(fresh, l.secondKind, s.slot);
      switch (assignment_column(s, c)) {
        case AssignmentColumn::currencyColumn: l.header.currencyColumn = settings.defaultColumn; break;
        case AssignmentColumn::costCentre: loan.costCentreItem = fresh.costCentreItem; break;
        case AssignmentColumn::allocationKey: l.header.allocationKeyNumber = settings.defaultKeyNumber; break;
        case AssignmentColumn::none: break;
      }
      return;
    }
    case conditionsPage:
      // A column not named here, such as the first repayment date, leaves through the last branch
      // unchanged and without a notice.
      if (c == typeColumn)
        table_repayment_type(loan, settings.defaultRepaymentType, &corrections, s.slot);
      else if (c == frequencyColumn)
        table_repayment_frequency(loan, 0, &corrections, s.slot);
      else if (c == startMonthColumn && repayment_type(l) == typeNoSchedule)
        l.startMonth = static_cast<std::uint8_t>(slots[s.slot].data.horizon().horizonStart.month);
      else if (c == countColumn && repayment_type(l) != typeNoSchedule)
        table_repayment_count(loan, 1, &corrections, s.slot);
      else
        return;
      show_corrections(s, cell.row, corrections);
      return;
    case drawingsPage:
    case interestPage: {
      if (page == interestPage && c == shareColumn) {
        // The old share must be read before it is overwritten. If the default is 0, the
        // capitalisation end goes back to the end of construction. If the share changes from 0 to
        // another value, the end is fitted anew; between two shares other than 0 it stays.
        const bool wasZero = l.capitalisedShare == 0;
        l.capitalisedShare = double_to_hundredths(settings.defaultCapitalisedShare);
        if (l.capitalisedShare == 0)
          l.capitaliseUntil = slots[s.slot].data.horizon().constructionEnd;
        else if (wasZero)
          refit_capitalisation(loan, s.slot);
        return;
      }
      if (page == interestPage && c == capitaliseColumn) {
        if (l.capitalisedShare != 0) refit_capitalisation(loan, s.slot);
        return;
      }
      const DatedCell d = dated_cell(page, c);
      if (d.entry < 0) return;
      DatedAmount& e = dated_list(loan, page)[static_cast<std::size_t>(d.entry)];
      // Only the cut half of the pair is cleared: cutting a date alone leaves its amount standing,
      // and the other way round.
      if (d.date)
        e.date = PackedDate{};
      else
        e.amount = 0.0;
      return;
    }
    case feesPage:
      switch (c) {
        case 1: l.commissionPercent = 0.0; break;
        case 2: l.agencyPercent = 0.0; break;
        case 3: l.guaranteePercent = 0.0; break;
        case 4: l.otherFeePercent = 0.0; break;
        case feeColumnColumn: l.feeColumn = 0; break;
        default: break;
      }
      return;
    case interestDepreciationPage:
    case feeDepreciationPage: {
      DepreciationParams d = depreciation_of(loan, page);
      if (c == methodColumn) {
        d.method = settings.defaultDepreciationMethod;
        // The rate is derived again under the new method, except when the rate is cut too, since
        // that cell's own turn sets rate and life to 0.
        if (!block_reaches(cells, cell.row, rateColumn)) rate_follows_life(d);
      } else if (c == startColumn) {
        d.start = slots[s.slot].data.horizon().productionStart;
      } else if (c == rateColumn) {
        // Rate and life describe the same term, so clearing only one would leave the two in
        // disagreement.
        d.rate = 0.0;
        d.life = 0.0;
      } else if (c == lifeColumn && block_starts_at(cells, cell.row, lifeColumn)) {
        // Reached only if the row's block begins at the life. In a block that begins at the rate,
        // the rate's cell has cleared both already.
        d.rate = 0.0;
        d.life = 0.0;
      }
      depreciation_of(loan, page) = d;
      return;
    }
    default: return;
  }
}

// Moves the fraction f of a cell's value to the clipboard and leaves the rest in the loan. Values
// worked out from others, such as totals, the length and the drawings by period, give their share
// to the clipboard but are not reduced.
void share_cell(TableEditorState& s, LoanData& loan, const std::vector<BlockCell>& cells, BlockCell& cell, double f) {
  const int page = s.page, c = cell.column;
  LoanDataImage& l = loan.image;
  int nonZero = 0;
  switch (page) {
    case conditionsPage:
      if (repayment_type(l) == typeNoSchedule) return;
      if (c == countColumn) {
        // The count kept is truncated, never below one; the clipboard takes the rest.
        const int kept = std::max(1, static_cast<int>(l.repaymentCount - f * l.repaymentCount));
        // With 10 repayments and f = 0.25, 7.5 is cut to 7 kept and 3 go to the clipboard, so the
        // two still add up to 10. A single repayment is kept and the clipboard gets 0.
        cell.clipText = std::to_string(std::max(l.repaymentCount - kept, 0));
        cell.present = true;
        LoanDateCorrections corrections;
        if (kept != l.repaymentCount && table_repayment_count(loan, kept, &corrections, s.slot))
          show_corrections(s, cell.row, corrections);
      } else if (c == lengthColumn) {
        // Years and months become one figure: 2 years and 6 months at f = 0.5 give 1.25.
        set_share(cell, f * (l.lengthYears + l.lengthMonths / 12.0));
      }
      return;
    case drawingsPage:
    case interestPage: {
      if (page == drawingsPage && c == totalColumn) {
        // The total is read back from the cell's own text, so it covers the same entries as the
        // number on the screen.
        std::string text = value_text(s, cell.row, c, page, CellUse::clipboard, &nonZero);
        double v = 0.0;
        if (editor_clip_number(text, &v)) set_share(cell, f * v);
        return;
      }
      const DatedCell d = dated_cell(page, c);
      if (d.entry < 0 || d.date) return;
      DatedAmount& e = dated_list(loan, page)[static_cast<std::size_t>(d.entry)];
      if (!loan_entry_in_use(e) && e.amount == 0.0) return;
      // The part is worked out once so that both sides use the same figure: 200 at f = 0.25 gives
      // 50 to the clipboard and leaves 150.
      const double part = f * e.amount;
      set_share(cell, part);
      e.amount -= part;
      return;
    }
    case disbursedPage: {
      // With a lead column, column 2 is element 0 of periodDrawings; without one it is element 1.
      // The total likewise begins at element 0 or at element 1.
      const int lead = slots[s.slot].data.image.stbEnabled == 1 ? 1 : 0;
      double v = 0.0;
      if (c == totalColumn) {
        for (int p = 1 - lead; p < static_cast<int>(loan.periodDrawings.size()); ++p)
          v += loan.periodDrawings[static_cast<std::size_t>(p)];
      } else {
        const int p = c - 1 - lead;
        if (p < 0 || p >= static_cast<int>(loan.periodDrawings.size())) return;
        v = loan.periodDrawings[static_cast<std::size_t>(p)];
      }
      set_share(cell, f * v);
      return;
    }
    case feesPage: {
      double* fee = c == 1   ? &l.commissionPercent
                    : c == 2 ? &l.agencyPercent
                    : c == 3 ? &l.guaranteePercent
                    : c == 4 ? &l.otherFeePercent
                             : nullptr;
      if (!fee) return;
      const double part = f * *fee;
      set_share(cell, part);
      *fee -= part;
      return;
    }
    case interestDepreciationPage:
    case feeDepreciationPage: {
      DepreciationParams d = depreciation_of(loan, page);
      if (c == rateColumn) {
        // At f = 0.25 a rate of 10 gives 2.5 and keeps 7.5, and the life is then derived from the
        // 7.5.
        const double part = f * d.rate;
        set_share(cell, part);
        d.rate -= part;
        life_follows_rate(d);
      } else if (c == lifeColumn && block_starts_at(cells, cell.row, lifeColumn)) {
        // The life gives a share only if the row's block begins with it. If the rate came first,
        // its turn has already refitted the life, and another share would change the terms a
        // second time.
        const double part = f * d.life;
        set_share(cell, part);
        d.life -= part;
        rate_follows_life(d);
      } else if (c == salvageColumn) {
        // The salvage value gives 0 to the clipboard and stays whole in the loan.
        set_share(cell, 0.0);
      }
      depreciation_of(loan, page) = d;
      return;
    }
    default: return;
  }
}

// Compares the cell with count consecutive texts and hands back the offset of the first equal one,
// so index 0 stands for the text numbered first. The comparison is exact, and without a match
// index keeps its value.
bool matches_text(const std::string& cell, int first, int count, int* index) {
  for (int i = 0; i < count; ++i) {
    if (cell == text_by_number(first + i, 0)) {
      *index = i;
      return true;
    }
  }
  return false;
}

// A fee, depreciation term or repayment count the cell does not take
// leaves the loan as it was and is counted for the paste's message.
void paste_cell(TableEditorState& s, LoanData& loan, const BlockCell& cell, double factor, PasteRefusals& refusals) {
  const int page = s.page, c = cell.column;
  const std::string& text = cell.clipText;
  LoanDataImage& l = loan.image;
  double v = 0.0;
  const bool isNumber = editor_clip_number(text, &v);
  // The factor is applied before a rule is asked, so the limits hold for the value to be stored:
  // 60 pasted with factor 2 is tested as 120 against a fee's limit of 100.
  v *= factor;
  int choice = -1;
  LoanDateCorrections corrections;
  // A text that is no number, where the cell takes one, is told as well.
  auto number = [&] {
    if (!isNumber && !paste_cell_blank(text))
      editor_paste_refuse(s, refusals, text, c, cell.row, cell_rule(s, page, c, cell.row));
    return isNumber;
  };
  // The lambda above only asks for a number, while this one also holds it to a rule. Both pass
  // over a blank cell in silence, and v may be stored only after one of them has returned true.
  auto takes = [&](const EntryRule& rule) {
    if (isNumber) return editor_paste_takes(s, refusals, c, cell.row, v, rule);
    if (!paste_cell_blank(text)) editor_paste_refuse(s, refusals, text, c, cell.row, rule);
    return false;
  };
  switch (page) {
    case assignmentPage:
      // Only the currency column takes a pasted text; a cost centre or key in the clipboard leaves
      // the loan as it is.
      if (assignment_column(s, c) == AssignmentColumn::currencyColumn &&
          matches_text(text, text_number::local, 2, &choice))
        l.header.currencyColumn = static_cast<std::int16_t>(choice);
      return;
    case conditionsPage:
      // A choice pasted back where it stands changes nothing.
      if (c == typeColumn && matches_text(text, text_number::firstRepaymentType, repaymentTypeCount, &choice)) {
        if (choice == repayment_type(l)) return;
        table_repayment_type(loan, choice, &corrections, s.slot);
      } else if (c == frequencyColumn && matches_text(text, text_number::firstPaymentFrequency, 4, &choice)) {
        if (choice == l.repaymentFrequency) return;
        table_repayment_frequency(loan, choice, &corrections, s.slot);
      } else if (c == startMonthColumn && repayment_type(l) == typeNoSchedule) {
        // The text must equal what start_month_text writes, such as 31.1. for January.
        for (int m = 1; m <= 12; ++m) {
          if (text == start_month_text(m)) l.startMonth = static_cast<std::uint8_t>(m);
        }
        return;
      } else if (c == firstRepayColumn) {
        const PackedDate d = parse_date(text.c_str());
        if (d.isNone() || !table_first_repayment(loan, d, &corrections, s.slot)) return;
      } else if (c == countColumn && repayment_type(l) != typeNoSchedule) {
        // The upper limit is taken from the loan itself. The model's rule may still refuse a count
        // within it, and then no notice about moved dates follows.
        if (!takes(count_rule(1.0, table_most_repayments(loan)))) return;
        if (!table_repayment_count(loan, static_cast<int>(v), &corrections, s.slot)) return;
      } else {
        return;
      }
      show_corrections(s, cell.row, corrections);
      return;
    case drawingsPage:
    case interestPage: {
      if (page == interestPage && c == shareColumn) {
        if (number()) table_capitalised_percent(loan, v, s.slot);
        return;
      }
      if (page == interestPage && c == capitaliseColumn) {
        const PackedDate m = parse_month_year(text.c_str());
        if (!m.isNone())
          table_capitalise_until(loan, PackedDate::make(days_in_month(m.month, m.year), m.month, m.year), s.slot);
        return;
      }
      const DatedCell d = dated_cell(page, c);
      if (d.entry < 0) return;
      DatedAmount& e = dated_list(loan, page)[static_cast<std::size_t>(d.entry)];
      if (d.date) {
        const PackedDate date = parse_date(text.c_str());
        // The order matters: an empty cell clears the date, whereas an unreadable text or a date
        // outside the span leaves the old one.
        if (text.empty())
          e.date = PackedDate{};
        else if (!date.isNone() && table_entry_date_allowed(loan, list_of_page(page), date, s.slot))
          e.date = date;
      } else if (number()) {
        e.amount = v;
      }
      return;
    }
    case feesPage:
      if (c == feeColumnColumn) {
        if (l.header.currency != 0 && matches_text(text, text_number::local, 2, &choice))
          l.feeColumn = static_cast<std::uint8_t>(choice);
        return;
      }
      if (!takes(cell_rule(s, page, c, cell.row))) return;
      if (c == 1) l.commissionPercent = v;
      if (c == 2) l.agencyPercent = v;
      if (c == 3) l.guaranteePercent = v;
      if (c == 4) l.otherFeePercent = v;
      return;
    case interestDepreciationPage:
    case feeDepreciationPage: {
      DepreciationParams d = depreciation_of(loan, page);
      if (c == methodColumn &&
          matches_text(text, text_number::firstDepreciationMethod, depreciationMethodCount, &choice)) {
        if (choice != d.method) choose_depreciation_method(d, choice);
      } else if (c == startColumn) {
        const PackedDate m = parse_month_year(text.c_str());
        const ProjectData& data = slots[s.slot].data;
        // The month must be one in which a period after construction begins, and the start becomes
        // that period's own start date. With 4 construction periods the search begins at period 5.
        // If two periods begin in the same month the later one is taken, and a text that is no
        // month skips the loop.
        for (int p = data.constructionPeriods() + 1; !m.isNone() && p <= data.periodCount(); ++p) {
          const PackedDate start = data.periods[static_cast<std::size_t>(p)].start;
          if (start.month == m.month && start.year == m.year) d.start = start;
        }
      } else if (c == rateColumn && takes(cell_rule(s, page, c, cell.row))) {
        // The pasted value leads and its partner is derived from it, so if a row brings both rate
        // and life, the cell handled last decides.
        d.rate = v;
        life_follows_rate(d);
      } else if (c == lifeColumn && takes(cell_rule(s, page, c, cell.row))) {
        d.life = v;
        rate_follows_life(d);
      }
      depreciation_of(loan, page) = d;
      return;
    }
    default: return;
  }
}

}  // namespace

// Cells are worked in the order given and each change is in the loan before the next cell is
// looked at, which the handling of rate and life relies on. The factor plays no part in a cut.
void take_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, bool cut) {
  for (BlockCell& cell : cells) {
    LoanData* loan = loan_of(s, cell.row);
    if (!loan || cell.column < 1) continue;
    if (cut)
      cut_cell(s, *loan, cells, cell);
    else
      share_cell(s, *loan, cells, cell, factor);
  }
  redraw(s);
}

// Only cells marked present are written, so gaps in the clipboard leave the loans' values alone.
// One refusals object goes through all cells and gathers what the whole block could not place.
void paste_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, PasteRefusals& refusals) {
  for (BlockCell& cell : cells) {
    LoanData* loan = loan_of(s, cell.row);
    if (!loan || !cell.present || cell.column < 1) continue;
    paste_cell(s, *loan, cell, factor, refusals);
  }
  redraw(s);
}

}  // namespace loan_editor
