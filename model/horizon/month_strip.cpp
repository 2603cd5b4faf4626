/*
 * Turns strip columns into month records and edits the period ends on them. phase_of finds the
 * phase and index behind a column, the division operations change ends through set_period_end, and
 * rebuild_after_division then renews records, period table and reference year. Changed records
 * carry a dirty flag until refresh_month_strip reports and clears it. The remaining functions work
 * out what the buttons and cells show.
 */
#include "model/horizon/month_strip.h"

#include "model/horizon/horizon_dates.h"
#include "model/horizon/horizon_fields.h"
#include "model/horizon/month_records.h"
#include "model/horizon/period_table.h"

namespace {

// The records of the column's phase: the first record, its count and the
// index of the column's record within it.
struct PhaseView {
  MonthRecord* records = nullptr;
  int count = 0;
  int index = -1;
};

// Column 0 and columns beyond the strip give a view with null records, which callers must test
// before using the index. With 24 construction and 12 detail months, column 30 is detail index 30
// - 24 - 1 = 5.
PhaseView phase_of(HorizonWorkRecord& work, int column) {
  const int n = work.constructionMonthCount();
  const int t = strip_column_count(work);
  if (column < 1 || column > t) return PhaseView{};
  if (column <= n) return PhaseView{&work.constructionMonth(0), n, column - 1};
  return PhaseView{&work.detailMonth(0), work.detailMonthCount(), column - n - 1};
}

void set_period_end(MonthRecord& r, int value) {
  // The comparison must come before the assignment, otherwise no change would ever be noticed.
  if (r.periodEnd != value) r.dirty = 1;
  r.periodEnd = value;
}

void rebuild_after_division(HorizonWorkRecord& work) {
  // The order matters: the rebuild forces the required ends and renews the lengths, and the period
  // table is then read off those records.
  rebuild_month_records(work);
  build_period_table(work);
  clamp_reference_year(work);
}

// The standard ends of one phase: the closing month and the last month.
void reset_phase(MonthRecord* records, int count, int closingMonth) {
  // Unlike the rebuild, this also clears ends that stand elsewhere, so a division set by the user
  // disappears.
  for (int i = 0; i < count; ++i) set_period_end(records[i], records[i].month == closingMonth || i == count - 1);
}

// Indexed by DivisionChoice, so the order must follow that enum from divisionYears to
// divisionMonths.
constexpr int choiceLengths[] = {12, 6, 3, 1};

}  // namespace

int strip_column_count(const HorizonWorkRecord& work) {
  return work.entered() ? work.constructionMonthCount() + work.detailMonthCount() : 0;
}

MonthRecord* strip_record(HorizonWorkRecord& work, int column) {
  const PhaseView phase = phase_of(work, column);
  return phase.records ? phase.records + phase.index : nullptr;
}

const MonthRecord* strip_record(const HorizonWorkRecord& work, int column) {
  // The cast only reuses the column lookup, which changes nothing in the record; the result is
  // const again for the caller.
  return strip_record(const_cast<HorizonWorkRecord&>(work), column);
}

int strip_column_is_detail(const HorizonWorkRecord& work, int column) {
  return column > work.constructionMonthCount() && column <= strip_column_count(work) ? 1 : 0;
}

int division_length(int choice, const char* otherText) {
  if (choice >= divisionYears && choice <= divisionMonths) return choiceLengths[choice];
  int length = 0;
  // Text that is not a whole number, and a number of zero or less, both end in 0.
  if (choice == divisionOther && read_whole_integer(otherText, &length) && length > 0) return length;
  return 0;
}

void apply_period_division(HorizonWorkRecord& work, int column, int length, int count) {
  const PhaseView phase = phase_of(work, column);
  if (!phase.records) return;
  // Closing the month before makes a period start at the column. At index 0 the phase start
  // already does that.
  if (phase.index > 0) set_period_end(phase.records[phase.index - 1], 1);
  // The division ends with its phase: it never marks a month of the other
  // phase nor one beyond the strip.
  int k = 1;
  // k counts the months within the current period. Length 3, count 2 from index 4 clears 4 and 5,
  // ends at 6, clears 7 and 8, ends at 9 and stops. A length of 0 never equals k, and a negative
  // count never reaches 0, so both run to the end of the phase.
  for (int i = phase.index; i < phase.count && count != 0; ++i, ++k) {
    if (k == length) {
      set_period_end(phase.records[i], 1);
      // The loop's own ++k brings this to 1 for the next month.
      k = 0;
      --count;
    } else {
      set_period_end(phase.records[i], 0);
    }
  }
  rebuild_after_division(work);
}

void remove_period_end(HorizonWorkRecord& work, int column) {
  const PhaseView phase = phase_of(work, column);
  if (!phase.records) return;
  for (int i = phase.index; i < phase.count; ++i) {
    if (phase.records[i].periodEnd) {
      // Only the first end goes. If it stood at the closing month or the phase's last month, the
      // rebuild below sets it again.
      set_period_end(phase.records[i], 0);
      break;
    }
  }
  rebuild_after_division(work);
}

void reset_period_division(HorizonWorkRecord& work) {
  if (work.entered()) {
    reset_phase(&work.constructionMonth(0), work.constructionMonthCount(), work.closingMonth());
    reset_phase(&work.detailMonth(0), work.detailMonthCount(), work.closingMonth());
  }
  rebuild_after_division(work);
}

DivisionButtons update_division_buttons(const HorizonWorkRecord& work, int column) {
  DivisionButtons buttons;
  const int t = strip_column_count(work);
  const int c = column >= 1 && column <= t ? column : 0;
  buttons.apply = c > 0;
  buttons.reset = work.entered();
  const PhaseView phase = phase_of(const_cast<HorizonWorkRecord&>(work), c);
  // For column 0 the index is -1, and the test on records keeps the loop from using it.
  for (int i = phase.index; phase.records && i < phase.count; ++i) {
    if (!phase.records[i].periodEnd) continue;
    // The first end from the column on decides. One at the closing month or the phase's last month
    // would be forced back by the rebuild, so it does not count as removable.
    buttons.removeEnd = phase.records[i].month != work.closingMonth() && i != phase.count - 1;
    break;
  }
  return buttons;
}

StripRefresh refresh_month_strip(HorizonWorkRecord& work, int selectedColumn, int firstVisible, int lastVisible) {
  StripRefresh refresh;
  const int t = strip_column_count(work);
  if (work.entered()) {
    if (selectedColumn > t) refresh.cursorColumn = 1;
    if (firstVisible > 1 && lastVisible > t) refresh.cursorColumn = 1;
    // The old mark column has to be read before endMarkColumn is overwritten below.
    if (work.endMarkColumn != 0 && work.endMarkColumn != t) refresh.removeMarkColumn = work.endMarkColumn;
    refresh.setMarkColumn = t;
    work.endMarkColumn = t;
  } else {
    for (MonthRecord& r : work.months) reset_month_record(r);
    refresh.removeMarkColumn = work.endMarkColumn;
    work.endMarkColumn = 0;
  }
  for (MonthRecord& r : work.months) {
    if (r.dirty) refresh.redraw = true;
    // Clearing uses the flags up: a second call without further changes reports no redraw while a
    // horizon is entered. Without one, the reset above marks every record dirty again, so each
    // call reports a redraw.
    r.dirty = 0;
  }
  return refresh;
}

MonthCell month_cell(const HorizonWorkRecord& work, int column) {
  MonthCell cell;
  const MonthRecord* r = strip_record(work, column);
  if (!r) return cell;
  const int t = strip_column_count(work);
  const int n = work.constructionMonthCount();
  cell.shown = true;
  cell.month = r->month;
  cell.showsYear = column == 1 || r->month == 1;
  cell.yearOfCentury = r->year % 100;
  cell.periodMonths = r->periodMonths;
  cell.endsPeriod = r->periodEnd != 0;
  // Without construction months n is 0, which no column equals, so no cell ends the construction
  // phase.
  cell.endsConstruction = column == n;
  cell.yearLine = column == 1 || r->month == 1 || (r->month == 12 && column != t) || column == n;
  return cell;
}

const char* period_length_colour(int months) {
  switch (months) {
    case 12: return "Color3";
    case 6: return "Color4";
    case 3: return "Color5";
    case 1: return "Color7";
    default: return "Color8";
  }
}
