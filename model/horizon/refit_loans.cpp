// The refit of a loan: its dates move with their phase, drawings and rate
// changes after the new horizon go, and the repayment plan is brought back
// into line with the payment months, the drawings and the new horizon.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "model/data_blocks/loan_data.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/payment_months.h"
#include "model/horizon/horizon_change_log.h"
#include "model/horizon/refit_kinds.h"
#include "model/tree/input_item.h"
#include "model/tree/item_keys.h"

namespace {

// Enough months to reach any payment month from any month.
constexpr int monthsInYear = 12;

int month_number(const PackedDate& d) { return d.year * 12 + d.month; }

// The last day of the month that lies months after date's month.
PackedDate month_end_after(PackedDate date, int months) {
  const int n = month_number(date) - 1 + months;
  const int year = n < 0 ? 0 : n / 12;
  const int month = n < 0 ? 1 : n % 12 + 1;
  return PackedDate::make(days_in_month(month, year), month, year);
}

// The end of the first month, from date's own on, that is a payment month.
PackedDate forward_to_payment_month(PackedDate date, const LoanDataImage& r) {
  PackedDate d = month_end_after(date, 0);
  // A schedule without a valid first month has no payment months to seek.
  if (r.startMonth < 1 || r.startMonth > monthsInYear) return d;
  for (int i = 0; i < monthsInYear && !is_payment_month(d, r.repaymentFrequency, r.startMonth); ++i) {
    d = month_end_after(d, 1);
  }
  return d;
}

bool before(const PackedDate& a, const PackedDate& b) { return compare_dates('<', a, b) == 1; }
bool after(const PackedDate& a, const PackedDate& b) { return compare_dates('>', a, b) == 1; }

// A date of either phase moved with its phase: construction dates by their
// distance from the construction start, held inside the new construction
// phase; later dates by their distance from the production start. day 0
// makes the result the last day of its month.
PackedDate move_with_phase(PackedDate date, int day, const HorizonRefit& refit) {
  if (date.isNone()) return date;
  const HorizonHeader& old = refit.data.horizon();
  const HorizonHeader& now = refit.work.horizon;
  PackedDate moved;
  if (before(date, old.productionStart)) {
    moved = offset_date(now.constructionStart, month_offset(date, old.constructionStart),
                        OffsetPlacement::constructionPhase, day == 0 ? date.day : day, refit.work);
  } else {
    const int n = std::max(0, month_number(now.productionStart) - 1 + month_offset(date, old.productionStart));
    moved = PackedDate::make(1, n % 12 + 1, n / 12);
    const int last = days_in_month(moved.month, moved.year);
    moved.day = static_cast<std::int8_t>(day == 0 || day > last ? last : day);
  }
  if (day == 0) moved.day = static_cast<std::int8_t>(days_in_month(moved.month, moved.year));
  return moved;
}

// Drawings and rate changes after the new horizon go; the rest move with
// their phase, keeping their day.
void move_dated_list(std::vector<DatedAmount>& list, const HorizonRefit& refit) {
  std::vector<DatedAmount> kept;
  for (DatedAmount entry : list) {
    entry.date = move_with_phase(entry.date, entry.date.day, refit);
    if (period_of_new_date(entry.date, 0, refit.work) >= 0) kept.push_back(entry);
  }
  list = std::move(kept);
}

void set_repayment_period_start(LoanDataImage& r) {
  r.repayStartDate = repayment_type(r) == typeAnnuity
                         ? month_end_after(r.firstRepayDate, -months_per_period(r.repaymentFrequency))
                         : r.firstRepayDate;
}

PackedDate latest_drawing(const LoanData& loan) {
  PackedDate latest = loan.drawings.front().date;
  for (const DatedAmount& d : loan.drawings) {
    if (after(d.date, latest)) latest = d.date;
  }
  return latest;
}

// The first repayment after the last drawing and inside the horizon, and
// the rate changes inside the repayment periods (messages 5 and 6).
void refit_repayment_start(const InputItem* item, LoanData& loan, HorizonRefit& refit) {
  LoanDataImage& r = loan.image;
  const int step = months_per_period(r.repaymentFrequency);
  bool moved = false;
  set_repayment_period_start(r);
  const PackedDate lastDrawing = loan.drawings.empty() ? r.repayStartDate : latest_drawing(loan);
  if (after(lastDrawing, r.repayStartDate)) {
    PackedDate d = repayment_type(r) == typeAnnuity ? month_end_after(lastDrawing, step) : lastDrawing;
    d = forward_to_payment_month(d, r);
    if (!dates_equal(d, r.firstRepayDate)) {
      r.firstRepayDate = d;
      moved = true;
    }
    set_repayment_period_start(r);
  }
  const PackedDate horizonEnd = refit.work.horizon.horizonEnd;
  if (after(r.repayStartDate, horizonEnd)) {
    r.repayStartDate = horizonEnd;
    r.firstRepayDate = repayment_type(r) == typeAnnuity ? month_end_after(horizonEnd, step) : horizonEnd;
    r.startMonth = static_cast<std::uint8_t>(r.firstRepayDate.month);
    moved = true;
  }
  if (moved) log_horizon_change(refit, item, changeFirstRepayment, 0);
  if (repayment_type(r) != typeAnnuity) return;
  bool ratesMoved = false;
  for (auto it = loan.rateChanges.rbegin(); it != loan.rateChanges.rend() && after(it->date, r.repayStartDate); ++it) {
    it->date = r.repayStartDate;
    ratesMoved = true;
  }
  if (ratesMoved) log_horizon_change(refit, item, changeRateChanges, 0);
}

// The end of the capitalised interest on a payment date of the construction
// phase (message 7).
void refit_capitalisation_end(const InputItem* item, LoanDataImage& r, HorizonRefit& refit) {
  const HorizonHeader& now = refit.work.horizon;
  if (r.capitalisedShare == 0) {
    r.capitaliseUntil = now.constructionEnd;
    return;
  }
  const int step = months_per_period(r.repaymentFrequency);
  const PackedDate limit =
      repayment_type(r) == typeNoSchedule ? refit.work.period(refit.work.periodCount()).start : r.firstRepayDate;
  const PackedDate first = forward_to_payment_month(now.constructionStart, r);
  PackedDate chosen = first;
  for (PackedDate d = first; before(d, limit); d = month_end_after(d, step)) {
    if (!after(d, r.capitaliseUntil)) chosen = d;
  }
  if (!dates_equal(chosen, r.capitaliseUntil)) {
    r.capitaliseUntil = chosen;
    log_horizon_change(refit, item, changeCapitalisation, 0);
  }
}

// The write-off of the capitalised interest starts with a period, not
// before production nor before the capitalisation ends (message 8).
void refit_write_off_start(const InputItem* item, LoanDataImage& r, HorizonRefit& refit) {
  const HorizonHeader& now = refit.work.horizon;
  PackedDate earliest = now.productionStart;
  if (r.capitalisedShare != 0) {
    PackedDate afterCapitalisation = month_end_after(r.capitaliseUntil, 1);
    afterCapitalisation.day = 1;
    if (after(afterCapitalisation, earliest)) earliest = afterCapitalisation;
  }
  PackedDate& start = r.interestDepreciation.start;
  PackedDate chosen = earliest;
  const int count = refit.work.periodCount();
  for (int k = period_of_new_date(earliest, 1, refit.work) + 1; k <= count; ++k) {
    const PackedDate periodStart = refit.work.period(k).start;
    if (!after(periodStart, start)) chosen = periodStart;
  }
  if (!dates_equal(chosen, start)) {
    start = chosen;
    log_horizon_change(refit, item, changeWriteOffStart, 0);
  }
}

void refit_loan_dates(const InputItem* item, LoanData& loan, HorizonRefit& refit) {
  LoanDataImage& r = loan.image;
  if (repayment_type(r) != typeNoSchedule) refit_repayment_start(item, loan, refit);
  const int step = months_per_period(r.repaymentFrequency);
  const int months = r.repaymentCount * step;
  r.lastRepayDate = r.repaymentCount == 0 ? r.firstRepayDate : month_end_after(r.firstRepayDate, months - step);
  r.lengthYears = static_cast<std::int16_t>(months / 12);
  r.lengthMonths = static_cast<std::uint8_t>(months % 12);
  refit_capitalisation_end(item, r, refit);
  refit_write_off_start(item, r, refit);
}

// The image without its three list references, which differ by where the
// lists lie in a file, not by what the loan holds.
LoanDataImage without_lists(const LoanDataImage& image) {
  LoanDataImage copy;
  std::memcpy(&copy, &image, sizeof copy);
  copy.periodDrawings = 0;
  copy.drawings = 0;
  copy.rateChanges = 0;
  return copy;
}

bool holds_default_terms(const InputItem* item, const LoanData& loan, int slot) {
  LoanData defaults;
  init_loan_data(defaults, item->key[0] == financingSecondLoanKey ? 1 : 0, slot);
  const LoanDataImage a = without_lists(loan.image);
  const LoanDataImage b = without_lists(defaults.image);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void refit_loan_item(InputItem* item, LoanData& loan, HorizonRefit& refit) {
  LoanDataImage& r = loan.image;
  const HorizonHeader& old = refit.data.horizon();
  const HorizonHeader& now = refit.work.horizon;
  r.feeDepreciation.start = refit.work.period(map_old_date_to_period(r.feeDepreciation.start, 1, 1, refit)).start;
  r.interestDepreciation.start =
      offset_date(now.productionStart, month_offset(r.interestDepreciation.start, old.productionStart),
                  OffsetPlacement::yearAfterHorizon, 1, refit.work);
  if (!r.firstRepayDate.isNone()) {
    const PackedDate moved = month_end_after(now.productionStart, month_offset(r.firstRepayDate, old.productionStart));
    r.firstRepayDate = forward_to_payment_month(moved, r);
  }
  r.capitaliseUntil = move_with_phase(r.capitaliseUntil, 0, refit);

  move_dated_list(loan.drawings, refit);
  loan.periodDrawings.assign(static_cast<std::size_t>(refit.work.periodCount()) + 1, 0.0);
  for (const DatedAmount& d : loan.drawings) {
    loan.periodDrawings[static_cast<std::size_t>(period_of_new_date(d.date, 0, refit.work))] += d.amount;
  }
  r.drawingCount = static_cast<std::int16_t>(loan.drawings.size());
  move_dated_list(loan.rateChanges, refit);
  r.rateChangeCount = static_cast<std::uint8_t>(loan.rateChanges.size());

  refit_loan_dates(item, loan, refit);
  if (holds_default_terms(item, loan, refit.slot)) reset_item_to_new(item, refit);
}
