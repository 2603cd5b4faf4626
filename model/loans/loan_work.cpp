/*
 * Keeps a loan's working copy consistent while its fields are edited. The functions for the
 * repayment conditions change one field and hand over to recompute_loan_dates, which settles the
 * repayment start, the last repayment, the list length, the capitalisation months and the interest
 * depreciation start in that order. Drawings and rate changes go through accept_dated_entry and
 * delete_dated_entry, which keep the lists, their counts and the sums per period in step.
 * init_loan_work has to run first, since it sets the row offset and copies the committed block;
 * store_loan_work writes the result back. The slot argument picks the project whose horizon and
 * periods are read.
 */
#include "model/loans/loan_work.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "model/dates/date_arithmetic.h"
#include "model/dates/payment_months.h"
#include "model/dates/period_lookup.h"
#include "model/project_slot.h"
#include "model/text/hundredths.h"
#include "model/text/number_text.h"

namespace {

constexpr int monthEnd = 1;
constexpr int notAligned = 0;
constexpr int lastDayOfMonth = 2;
// The last year a loan's dates may reach.
constexpr int lastDateYear = 2200;

const ProjectData& project(int slot) { return slots[slot].data; }
const HorizonHeader& horizon(int slot) { return project(slot).horizon(); }

bool before(PackedDate a, PackedDate b) { return compare_dates('<', a, b) != 0; }
bool after(PackedDate a, PackedDate b) { return compare_dates('>', a, b) != 0; }

int interval_months(const LoanDataImage& loan) { return months_per_period(loan.repaymentFrequency); }

// The last day of the month `months` months after the date's month.
PackedDate month_end_after(PackedDate date, int months, int slot) {
  return add_months_to_date(date, 0, months + 1, monthEnd, notAligned, slot);
}

// Moves a date to the end of the next month until it lies in a payment month.
PackedDate on_payment_month(const LoanDataImage& loan, PackedDate date, int slot) {
  // A date already in a payment month comes back unchanged, even when it is not a month end.
  // Twelve steps pass through each calendar month once, so the guard ends the loop even if no
  // month matches.
  for (int guard = 0; guard < 12 && !is_loan_payment_month(loan, date); ++guard) date = month_end_after(date, 1, slot);
  return date;
}

// The lists themselves live in the vectors beside the image, so these fields say nothing about the
// loan's content and must not make two images differ.
void zero_pointers(LoanDataImage& image) {
  image.periodDrawings = 0;
  image.drawings = 0;
  image.rateChanges = 0;
}

bool same_entries(const std::vector<DatedAmount>& a, const std::vector<DatedAmount>& b) {
  if (a.size() != b.size()) return false;
  // The test for an empty list keeps memcmp from being handed a null data pointer. The comparison
  // goes by position, so the same entries in another order count as different.
  return a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(DatedAmount)) == 0;
}

// Takes both images by value, so clearing the pointer fields does not touch the callers' blocks.
bool same_image(LoanDataImage a, LoanDataImage b) {
  zero_pointers(a);
  zero_pointers(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

int loan_payment_month(const LoanDataImage& loan) {
  if (loan.startMonth >= 1 && loan.startMonth <= 12) return loan.startMonth;
  const int month = loan.firstRepayDate.month;
  // With no usable month in either field the payments count from December, so the result lies in
  // 1..12 whatever the image holds.
  return month >= 1 && month <= 12 ? month : 12;
}

bool is_loan_payment_month(const LoanDataImage& loan, PackedDate date) {
  return is_payment_month(date, loan.repaymentFrequency, loan_payment_month(loan)) != 0;
}

void init_loan_work(LoanWork& work, const LoanData* committed, int secondRoot, int defaultPercentHundredths,
                    int slot) {
  // The defaults come first so that a new loan is complete; a committed block is then laid over
  // them. Its lists are copied, so editing leaves the committed block alone until store_loan_work.
  init_loan_data(work.loan, secondRoot, slot);
  work.capitalisationUnset = 1;
  work.capitalisedPercent = hundredths_to_double(static_cast<std::int16_t>(defaultPercentHundredths));
  if (committed) {
    work.loan.image = committed->image;
    work.loan.costCentreItem = committed->costCentreItem;
    work.capitalisedPercent = hundredths_to_double(work.loan.image.capitalisedShare);
    work.loan.drawings = committed->drawings;
    work.loan.rateChanges = committed->rateChanges;
    // The sums depend on the slot's periods as well as on the drawings, so they are rebuilt here
    // instead of copied.
    rebuild_period_drawings(work, slot);
  }
  work.rowOffset = project(slot).image.stbEnabled == 1 ? 1 : 0;
  // One row per period up to the repayment start: a start in period 5 gives 5 rows, or 6 when
  // period 0 has a row of its own.
  work.listRows = work.rowOffset + period_of_date_clamped(work.loan.image.repayStartDate, slot);
}

void update_repayment_start(LoanDataImage& loan, int slot) {
  if (repayment_type(loan) == typeEqualInstalments) {
    loan.repayStartDate = loan.firstRepayDate;
  } else if (repayment_type(loan) == typeAnnuity) {
    // This is month_end_after with minus one interval. With an interval of 6 months and a first
    // repayment in June 2030, the start becomes 31 December 2029. Types other than the two handled
    // here keep their stored start.
    loan.repayStartDate = add_months_to_date(loan.firstRepayDate, 0, 1 - interval_months(loan), monthEnd, notAligned, slot);
  }
}

// Each step reads dates that the one before has settled: the first repayment is pushed behind the
// last drawing, then cut back at the horizon end, then late rate changes are pulled in, and the
// derived fields follow. Both dated lists must be sorted by date on entry.
LoanDateCorrections recompute_loan_dates(LoanWork& work, int slot) {
  LoanDateCorrections c;
  // Taken before listRows is set again, so the caller can compare the two lengths.
  c.oldListRows = work.listRows;
  LoanDataImage& loan = work.loan.image;
  const HorizonHeader& h = horizon(slot);
  const int m = interval_months(loan);
  if (repayment_type(loan) == typeNoSchedule) {
    work.listRows = work.rowOffset + project(slot).periodCount();
  } else {
    update_repayment_start(loan, slot);
    // The list is sorted, so its last entry is the latest drawing.
    PackedDate d = work.loan.drawings.empty() ? PackedDate{} : work.loan.drawings.back().date;
    if (after(d, loan.repayStartDate)) {
      // An annuity starts one interval before its first repayment, so the drawing's date is moved
      // on by that interval. With a last drawing on 15 March and an interval of 6 months the
      // candidate is 30 September, which puts the start on 31 March, behind the drawing.
      if (repayment_type(loan) == typeAnnuity) d = month_end_after(d, m, slot);
      d = on_payment_month(loan, d, slot);
      // The candidate can equal the present date; then nothing has moved and no correction is
      // reported.
      if (!(d == loan.firstRepayDate)) {
        loan.firstRepayDate = d;
        c.datesMoved = true;
      }
    }
    // The first repayment may have moved above, and the horizon test below needs the start that
    // belongs to it.
    update_repayment_start(loan, slot);
    if (after(loan.repayStartDate, h.horizonEnd)) {
      loan.repayStartDate = h.horizonEnd;
      loan.firstRepayDate =
          repayment_type(loan) == typeAnnuity ? month_end_after(h.horizonEnd, m, slot) : h.horizonEnd;
      c.datesMoved = true;
      // Provisional: the end of the function keeps it only if the month really differs from
      // startMonth.
      c.monthFollowed = true;
    }
    if (repayment_type(loan) == typeAnnuity) {
      for (auto it = work.loan.rateChanges.rbegin(); it != work.loan.rateChanges.rend(); ++it) {
        // Going from the latest entry backwards, the first one not after the start ends the
        // search, as the earlier ones cannot be late either. The moved entries all take the same
        // date, so the list stays sorted.
        if (!after(it->date, loan.repayStartDate)) break;
        it->date = loan.repayStartDate;
        c.ratesMoved = true;
      }
    }
    work.listRows = work.rowOffset + period_of_date_clamped(loan.repayStartDate, slot);
  }
  const int n = loan.repaymentCount < 1 ? 0 : loan.repaymentCount;
  // n repayments span n - 1 intervals: 4 repayments 6 months apart from June 2030 end 18 months
  // later, in December 2031.
  loan.lastRepayDate = n == 0 ? loan.firstRepayDate : month_end_after(loan.firstRepayDate, (n - 1) * m, slot);
  // The length counts n full intervals, one more than lies between first and last repayment: 5
  // repayments 3 months apart give 15 months, stored as 1 year and 3 months.
  loan.lengthYears = static_cast<std::int16_t>(n * m / 12);
  loan.lengthMonths = static_cast<std::uint8_t>(n * m % 12);
  if (c.monthFollowed && loan.firstRepayDate.month != loan.startMonth) {
    loan.startMonth = static_cast<std::uint8_t>(loan.firstRepayDate.month);
  } else {
    c.monthFollowed = false;
  }
  // Has to come before the depreciation start is snapped, because it can change capitaliseUntil
  // and capitalisedShare, which that step reads.
  fill_capitalisation_dates(work, -1, slot);
  snap_depreciation_start(work.loan, DepreciationKind::interest, true, slot);
  return c;
}

// Lists payment months from the construction start in steps of one repayment interval, stopping
// before the limit. The first entry is the construction start itself when that lies in a payment
// month; later ones are month ends. Besides building the list it can reset the loan's
// capitalisation fields.
CapitalisationChoice fill_capitalisation_dates(LoanWork& work, int keepIndex, int slot) {
  CapitalisationChoice choice;
  LoanDataImage& loan = work.loan.image;
  const HorizonHeader& h = horizon(slot);
  const ProjectData& data = project(slot);
  work.capitalisationIndex = 0;
  PackedDate d = on_payment_month(loan, h.constructionStart, slot);
  const PackedDate limit = repayment_type(loan) == typeNoSchedule
                               ? data.periods[static_cast<std::size_t>(data.periodCount())].start
                               : loan.firstRepayDate;
  const int m = interval_months(loan);
  while (before(d, limit)) {
    // The size before the push is the index of the entry about to be added, so the last entry not
    // after capitaliseUntil wins. With 31 March, 30 June and 30 September and capitaliseUntil on
    // 30 June, the index ends at 1. If no entry qualifies it stays 0.
    if (!after(d, loan.capitaliseUntil)) work.capitalisationIndex = static_cast<int>(choice.months.size());
    choice.months.push_back(d);
    d = month_end_after(d, m, slot);
  }
  if (keepIndex >= 0) work.capitalisationIndex = keepIndex;
  // Without months to choose from or without a share, capitaliseUntil falls back to the
  // construction end. The share itself is cleared only when there are no months; with a zero share
  // the months are still returned, but usable stays false.
  if (choice.months.empty() || loan.capitalisedShare == 0) {
    loan.capitaliseUntil = h.constructionEnd;
    if (choice.months.empty()) {
      loan.capitalisedShare = 0;
      work.capitalisedPercent = 0.0;
    }
    return choice;
  }
  choice.usable = true;
  return choice;
}

void choose_capitalisation_month(LoanWork& work, PackedDate month, int slot) {
  if (month.isNone()) return;
  LoanDataImage& loan = work.loan.image;
  loan.capitaliseUntil = PackedDate::make(days_in_month(month.month, month.year), month.month, month.year);
  // The first choice also becomes the baseline that loan_data_differs uses for a loan without a
  // committed block, so making it does not by itself count as a change there.
  if (work.capitalisationUnset == 1) {
    work.capitalisationUnset = 0;
    work.baselineCapitaliseUntil = loan.capitaliseUntil;
  }
  snap_depreciation_start(work.loan, DepreciationKind::interest, true, slot);
}

bool enter_capitalised_percent(LoanWork& work, const char* text, int slot) {
  std::string plain = text ? text : "";
  double v = 0.0;
  // Refusal comes before the first write, so a rejected text leaves the working copy as it was. A
  // null text is treated as an empty one.
  if (!parse_number_text(plain, &v, 0) || v < 0.0 || v > 100.0) return false;
  work.capitalisedPercent = v;
  work.loan.image.capitalisedShare = double_to_hundredths(v);
  // With nothing capitalised the production start is the earliest candidate in
  // snap_depreciation_start, so the snap below leaves this date in place.
  if (work.loan.image.capitalisedShare == 0) work.loan.image.interestDepreciation.start = horizon(slot).productionStart;
  fill_capitalisation_dates(work, -1, slot);
  snap_depreciation_start(work.loan, DepreciationKind::interest, true, slot);
  return true;
}

DepreciationStarts snap_depreciation_start(LoanData& loan, DepreciationKind kind, bool moveStart, int slot) {
  DepreciationStarts starts;
  LoanDataImage& image = loan.image;
  const HorizonHeader& h = horizon(slot);
  const ProjectData& data = project(slot);
  // A reference into the image, so the assignment at the end changes the loan itself.
  PackedDate& target = kind == DepreciationKind::fees ? image.feeDepreciation.start : image.interestDepreciation.start;
  PackedDate e = h.productionStart;
  if (kind == DepreciationKind::interest && image.capitalisedShare != 0) {
    const PackedDate next = add_months_to_date(image.capitaliseUntil, 0, 1, 0, notAligned, slot);
    // Interest depreciation cannot begin while interest is still being capitalised, so a later end
    // of capitalisation pushes the earliest candidate beyond the production start.
    if (!next.isNone() && after(next, e)) e = next;
  }
  starts.candidates.push_back(e);
  for (int p = period_of_date_clamped(e, slot) + 1; p <= data.periodCount(); ++p) {
    starts.candidates.push_back(data.periods[static_cast<std::size_t>(p)].start);
  }
  int c = 0;
  PackedDate last = e;
  for (const PackedDate& candidate : starts.candidates) {
    // Candidates ascend, so counting stops at the first one after the stored start. With period
    // starts in January 2030, 2031 and 2032 and a stored start in May 2031, c ends at 2, entry 1
    // is selected and the start can move to January 2031.
    if (after(candidate, target)) break;
    ++c;
    last = candidate;
  }
  // A stored start before all candidates leaves c at 0; entry 0 is then selected and a move takes
  // the start forward to the earliest candidate.
  starts.selected = c > 0 ? c - 1 : 0;
  if (moveStart) target = last;
  return starts;
}

namespace {

void recompute_into(LoanWork& work, LoanDateCorrections* corrections, int slot) {
  const LoanDateCorrections c = recompute_loan_dates(work, slot);
  if (corrections) *corrections = c;
}

}  // namespace

bool enter_first_repayment(LoanWork& work, PackedDate typed, LoanDateCorrections* corrections, int slot) {
  const ProjectData& data = project(slot);
  LoanDataImage& loan = work.loan.image;
  // Reads the entry after the last planning period, so the period table must hold at least
  // periodCount() + 2 entries.
  const PackedDate latest = data.periods[static_cast<std::size_t>(data.periodCount()) + 1].end;
  // Retyping the present date also returns false, so false means that nothing changed, not
  // necessarily that the date was invalid.
  if (!is_valid_date(typed, lastDayOfMonth) || !after(typed, data.horizon().constructionEnd) ||
      after(typed, latest) || typed == loan.firstRepayDate) {
    return false;
  }
  loan.firstRepayDate = typed;
  // The month follows the typed date, which makes that date a payment month before the
  // recomputation checks it.
  loan.startMonth = static_cast<std::uint8_t>(typed.month);
  recompute_into(work, corrections, slot);
  return true;
}

int most_repayments(const LoanDataImage& loan) {
  // Months counted from year 0: the last repayment's must lie in the dates' range.
  const long first = static_cast<long>(loan.firstRepayDate.year) * 12 + loan.firstRepayDate.month - 1;
  // Whole intervals that fit between the first repayment and December of the last year. From June
  // 2190 with an interval of 12 months, 126 months remain, room is 10, and 11 repayments fit, the
  // last in June 2200.
  const long room = (static_cast<long>(lastDateYear) * 12 + 11 - first) / months_per_period(loan.repaymentFrequency);
  return static_cast<int>(std::max(room + 1, 1L));
}

bool enter_repayment_count(LoanWork& work, int count, LoanDateCorrections* corrections, int slot) {
  if (count < 1 || count > most_repayments(work.loan.image)) return false;
  // An unchanged count is accepted without a recomputation, so corrections keeps whatever the
  // caller put in it.
  if (count == work.loan.image.repaymentCount) return true;
  work.loan.image.repaymentCount = static_cast<std::int16_t>(count);
  recompute_into(work, corrections, slot);
  return true;
}

void choose_repayment_type(LoanWork& work, int type, LoanDateCorrections* corrections, int slot) {
  // Choosing the type without a schedule again still runs the recomputation; repeating another
  // type does nothing.
  if (type == repayment_type(work.loan.image) && type != typeNoSchedule) return;
  work.loan.image.repaymentType = static_cast<std::int16_t>(type);
  recompute_into(work, corrections, slot);
}

void choose_repayment_frequency(LoanWork& work, int frequency, LoanDateCorrections* corrections, int slot) {
  if (frequency == work.loan.image.repaymentFrequency) return;
  work.loan.image.repaymentFrequency = static_cast<std::int16_t>(frequency);
  recompute_into(work, corrections, slot);
}

void choose_repayment_month(LoanWork& work, int month, LoanDateCorrections* corrections, int slot) {
  LoanDataImage& loan = work.loan.image;
  if (month < 1 || month > 12 || month == loan.startMonth) return;
  loan.startMonth = static_cast<std::uint8_t>(month);
  // Tested with the new startMonth already stored. A first repayment that still lies in a payment
  // month keeps its date.
  if (!is_loan_payment_month(loan, loan.firstRepayDate)) {
    const int year = loan.firstRepayDate.year;
    // Otherwise it goes to the end of the chosen month in the same year and on by whole intervals
    // until production has started. From June 2030 with month 9, an interval of 6 and production
    // from January 2031, it passes 30 September 2030 and ends on 31 March 2031.
    PackedDate d = PackedDate::make(days_in_month(month, year), month, year);
    const PackedDate production = horizon(slot).productionStart;
    const int m = interval_months(loan);
    while (before(d, production)) d = month_end_after(d, m, slot);
    loan.firstRepayDate = d;
  }
  recompute_into(work, corrections, slot);
}

std::vector<DatedAmount>& dated_entries(LoanWork& work, DatedList list) {
  return list == DatedList::drawings ? work.loan.drawings : work.loan.rateChanges;
}

int dated_room(DatedList list) { return list == DatedList::drawings ? maxLoanDrawings : maxLoanRateChanges; }

namespace {

// Whether a date lies after the repayment start where the list forbids it.
bool beyond_start(const LoanWork& work, DatedList list, PackedDate date, bool forDefault) {
  const LoanDataImage& loan = work.loan.image;
  // Drawings are bounded by the start for each type with a schedule, rate changes for annuities
  // alone, the same split that recompute_loan_dates applies.
  const bool limited = list == DatedList::drawings ? repayment_type(loan) != typeNoSchedule
                                                   : repayment_type(loan) == typeAnnuity;
  (void)forDefault;
  return limited && after(date, loan.repayStartDate);
}

bool outside_horizon(const LoanWork&, PackedDate date, int slot) {
  const HorizonHeader& h = horizon(slot);
  if (after(date, h.horizonEnd)) return true;
  // Dates before the construction start are accepted when stbEnabled is 1, the case in which the
  // list also shows period 0.
  return project(slot).image.stbEnabled != 1 && before(date, h.constructionStart);
}

}  // namespace

bool dated_entry_date_allowed(const LoanWork& work, DatedList list, PackedDate date, int slot) {
  if (!is_valid_date(date, 1)) return false;
  return !beyond_start(work, list, date, false) && !outside_horizon(work, date, slot);
}

PackedDate new_entry_date(const LoanWork& work, DatedList list, int selectedLoanRow, int slot) {
  const HorizonHeader& h = horizon(slot);
  const LoanDataImage& loan = work.loan.image;
  if (selectedLoanRow >= 1) {
    const PackedDate start = project(slot).periods[static_cast<std::size_t>(period_of_loan_row(work, selectedLoanRow))].start;
    if (beyond_start(work, list, start, true) || outside_horizon(work, start, slot)) return h.constructionStart;
    return start;
  }
  // Here the construction start would already lie after the repayment start, so the repayment
  // start is offered instead.
  if (before(loan.repayStartDate, h.constructionStart) && repayment_type(loan) != typeNoSchedule) {
    return loan.repayStartDate;
  }
  return h.constructionStart;
}

int accept_dated_entry(LoanWork& work, DatedList list, int edited, PackedDate date, double value, int slot) {
  std::vector<DatedAmount>& entries = dated_entries(work, list);
  const bool drawings = list == DatedList::drawings;
  int k = edited - 1;
  // The place one past the end stands for a new entry; anything beyond it, or below 1, is refused
  // with -1.
  if (k < 0 || k > static_cast<int>(entries.size())) return -1;
  if (k == static_cast<int>(entries.size())) {
    if (k >= dated_room(list)) return -1;
    entries.push_back(DatedAmount{0.0, date});
  } else if (drawings) {
    // The old amount leaves its old period before date and amount are overwritten. Changing 500 in
    // period 3 to 800 in period 4 takes 500 from the first sum and adds 800 to the second.
    work.loan.periodDrawings[static_cast<std::size_t>(period_of_date_clamped(entries[k].date, slot))] -= entries[k].amount;
  }
  entries[k].date = date;
  entries[k].amount = value;
  if (drawings) work.loan.periodDrawings[static_cast<std::size_t>(period_of_date_clamped(date, slot))] += value;
  // Equal dates stay in the order they were accepted in.
  while (k > 0 && before(entries[k].date, entries[k - 1].date)) {
    std::swap(entries[k], entries[k - 1]);
    --k;
  }
  // The other entries are in order already, so the changed one has to travel in one direction at
  // most, and k follows it to its final place.
  while (k + 1 < static_cast<int>(entries.size()) && after(entries[k].date, entries[k + 1].date)) {
    std::swap(entries[k], entries[k + 1]);
    ++k;
  }
  if (drawings) work.loan.image.drawingCount = static_cast<std::int16_t>(entries.size());
  else work.loan.image.rateChangeCount = static_cast<std::uint8_t>(entries.size());
  return k;
}

void delete_dated_entry(LoanWork& work, DatedList list, int index, int slot) {
  std::vector<DatedAmount>& entries = dated_entries(work, list);
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  if (list == DatedList::drawings) {
    // Has to happen before the erase, while the entry's date and amount can still be read.
    work.loan.periodDrawings[static_cast<std::size_t>(period_of_date_clamped(entries[index].date, slot))] -=
        entries[index].amount;
  }
  entries.erase(entries.begin() + index);
  if (list == DatedList::drawings) work.loan.image.drawingCount = static_cast<std::int16_t>(entries.size());
  else work.loan.image.rateChangeCount = static_cast<std::uint8_t>(entries.size());
}

void rebuild_period_drawings(LoanWork& work, int slot) {
  // One element more than there are periods, so a period number, including 0, is used directly as
  // the index.
  work.loan.periodDrawings.assign(static_cast<std::size_t>(project(slot).periodCount() + 1), 0.0);
  for (const DatedAmount& d : work.loan.drawings) {
    work.loan.periodDrawings[static_cast<std::size_t>(period_of_date_clamped(d.date, slot))] += d.amount;
  }
  work.loan.image.drawingCount = static_cast<std::int16_t>(work.loan.drawings.size());
  work.loan.image.rateChangeCount = static_cast<std::uint8_t>(work.loan.rateChanges.size());
}

int period_of_loan_row(const LoanWork& work, int row) { return row - work.rowOffset; }

double loan_rows_total(const LoanWork& work) {
  double total = 0.0;
  // With an offset of 1 and 6 rows this runs over periods 0 to 5, without an offset and with 5
  // rows over 1 to 5. Rows that have no sum add nothing.
  for (int p = 1 - work.rowOffset; p <= work.listRows - work.rowOffset; ++p) {
    if (p >= 0 && p < static_cast<int>(work.loan.periodDrawings.size())) total += work.loan.periodDrawings[p];
  }
  return total;
}

// Compares with a freshly initialised loan of the same secondKind. List entries show through the
// counts in the image, which is why those must be current.
bool loan_is_default(const LoanData& loan, int slot) {
  LoanData fresh;
  init_loan_data(fresh, loan.image.secondKind, slot);
  return same_image(fresh.image, loan.image);
}

bool loan_data_differs(const LoanWork& work, const LoanData* committed, int slot) {
  // Declared outside the branch because committed may point to it until the comparison at the end.
  LoanData fresh;
  if (!committed) {
    init_loan_data(fresh, work.loan.image.secondKind, slot);
    // For these two dates the working copy's own reference values replace the defaults, so a loan
    // that still matches them is not reported as changed.
    fresh.image.capitaliseUntil = work.baselineCapitaliseUntil;
    fresh.image.repayStartDate = work.openRepayStart;
    committed = &fresh;
  }
  return !same_image(work.loan.image, committed->image) || !same_entries(work.loan.drawings, committed->drawings) ||
         !same_entries(work.loan.rateChanges, committed->rateChanges) ||
         work.loan.costCentreItem != committed->costCentreItem;
}

ItemDataState store_loan_work(const LoanWork& work, std::unique_ptr<ItemData>& committed, int slot) {
  // A loan equal to the defaults is stored as no block at all, and any earlier block is released.
  if (loan_is_default(work.loan, slot)) {
    committed.reset();
    return itemNew;
  }
  // A copy, so the working copy stays usable; ownership of the new block passes to committed,
  // which releases the block it held.
  auto block = std::make_unique<LoanData>(work.loan);
  // The counts the file writes follow the lists as edited.
  block->image.drawingCount = static_cast<std::int16_t>(block->drawings.size());
  block->image.rateChangeCount = static_cast<std::uint8_t>(block->rateChanges.size());
  if (block->drawings.empty()) block->periodDrawings.clear();
  committed = std::move(block);
  return itemComplete;
}
