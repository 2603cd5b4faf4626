/*
 * Date arithmetic for a loan schedule, built on a month index and on month ends. The constructor
 * of the payment calendar fixes the payment months once, and its two lookups then step forwards or
 * backwards from a given date without changing it. The free functions measure part periods and map
 * a date to a row of the loan array.
 */
#include "engine/items/loan_calendar.h"

#include "engine/period_maps.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/payment_months.h"
#include "model/dates/period_lookup.h"

namespace {

int month_key(const PackedDate& d) { return d.year * 12 + d.month; }

// Rounds towards minus infinity, where plain division would truncate towards zero: -1 by 12 gives
// -1, so a negative month index still yields a month from 1 to 12.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// A month outside 1..12 (a damaged date) is folded into the year so that
// every date the schedule forms is a real month end.
int fold_month(int month) { return ((month - 1) % 12 + 12) % 12 + 1; }

}  // namespace

void add_days_to_date(PackedDate& date, int days) {
  int day = date.day + days;
  int month = date.month;
  int year = date.year;
  if (day < 1) {
    month -= 1;
    if (month < 1) {
      month = 12;
      year -= 1;
    }
    day = days_in_month(month, year);
  } else if (day > days_in_month(month, year)) {
    day = 1;
    month += 1;
    if (month > 12) {
      month = 1;
      year += 1;
    }
  }
  date = PackedDate::make(day, month, year);
}

PackedDate month_end_of(PackedDate date) { return month_end_after(date, 0); }

PackedDate month_end_after(PackedDate date, int months) {
  // Months count from 0 here, so December stays in its own year; the day of the date plays no
  // part.
  const int index = date.year * 12 + (date.month - 1) + months;
  const int year = floor_div(index, 12);
  const int month = index - year * 12 + 1;
  return PackedDate::make(days_in_month(month, year), month, year);
}

int date_before(const PackedDate& a, const PackedDate& b) { return compare_dates('<', a, b); }

bool month_after(const PackedDate& a, const PackedDate& b) { return month_key(a) > month_key(b); }

// A distance of 1 year, 6 months and 15 days gives 1 + 0.5 + 0.041667 = 1.541667.
double part_period_years(PackedDate a, PackedDate b) {
  PackedDate d;
  date_difference(a, b, &d);
  return d.year + d.month / 12.0 + d.day / 360.0;
}

int part_period_days(PackedDate a, PackedDate b) {
  PackedDate d;
  date_difference(a, b, &d);
  return 360 * d.year + 30 * d.month + d.day;
}

int loan_row_of_date(const PackedDate& date, const PeriodEntry* periods, int periodCount) {
  if (periods == nullptr || periodCount < 1) return 0;
  const int row = find_period_clamped(date, periods, periodCount);
  // The table is read at index periodCount, so it must hold periodCount + 1 entries.
  if (row == periodCount && month_key(date) > month_key(periods[periodCount].end)) {
    return periodCount + 1;
  }
  return row;
}

PaymentCalendar::PaymentCalendar(std::int16_t frequency, PackedDate firstRepayDate) {
  monthsBetween_ = months_per_period(frequency);
  count_ = 12 / monthsBetween_;
  const int first = fold_month(firstRepayDate.month);
  // The first payment month of the year: the first repayment month reduced by
  // whole periods (a remainder of 0 is the period's last month).
  int start = first % monthsBetween_;
  // With three months between payments, a first repayment in August gives 8 % 3 = 2 and the months
  // 2, 5, 8, 11; June gives 0, hence 3, 6, 9, 12.
  if (start == 0) start = monthsBetween_;
  for (int i = 0; i < count_; ++i) months_[i] = start + i * monthsBetween_;
}

PackedDate PaymentCalendar::nextOnOrAfter(PackedDate x) const {
  const int month = fold_month(x.month);
  // Each block of monthsBetween_ months holds exactly one payment month, so only this entry or the
  // one after it can be the answer.
  int i = (month - 1) / monthsBetween_;
  if (i >= count_) i = count_ - 1;
  const int entry = months_[i];
  // The calendar counts February with 28 days, whatever the year.
  const int entryDay = entry == 2 ? 28 : days_in_month(entry, 1);
  if (entry < month || (entry == month && entryDay < x.day)) ++i;
  int year = x.year;
  // With payment months 2, 5, 8, 11, a date in December passes entry 11 and wraps to February of
  // the next year.
  if (i == count_) {
    i = 0;
    ++year;
  }
  return PackedDate::make(days_in_month(months_[i], year), months_[i], year);
}

// Expects d in a payment month, since the period is subtracted without consulting the table.
PackedDate PaymentCalendar::paymentBefore(PackedDate d) const {
  const int month = fold_month(d.month);
  if (month > monthsBetween_) {
    const int m = month - monthsBetween_;
    return PackedDate::make(days_in_month(m, d.year), m, d.year);
  }
  const int m = months_[count_ - 1];
  return PackedDate::make(days_in_month(m, d.year - 1), m, d.year - 1);
}
