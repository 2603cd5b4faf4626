// Dates of a loan schedule: the payment calendar of a repayment frequency,
// payment dates (always the last day of a month), part periods counted on a
// 30/360 basis, and the planning-period row of a date.
#pragma once

#include <cstdint>

#include "model/dates/packed_date.h"

// Adds -1 or +1 day to a date in place (only these two offsets occur): day 0
// becomes the last day of the month before, a day past the month's end day 1
// of the next month.
void add_days_to_date(PackedDate& date, int days);

// The last day of the date's month (February 29 in a year divisible by 4).
PackedDate month_end_of(PackedDate date);
// The last day of the month that lies `months` months after the date's month.
PackedDate month_end_after(PackedDate date, int months);

// 1 when a lies strictly before b (day, month and year compared), else 0.
int date_before(const PackedDate& a, const PackedDate& b);
// Year and month of a after those of b.
bool month_after(const PackedDate& a, const PackedDate& b);

// The length in years of the part period from a to b: y + m / 12 + d / 360
// of their distance (a full month from one month end to another).
double part_period_years(PackedDate a, PackedDate b);
// The same distance as 360 y + 30 m + d days.
int part_period_days(PackedDate a, PackedDate b);

// The row of a loan array a date falls into: 0 before the first planning
// period, the period whose months hold the date's month, periodCount + 1
// after the last period. Only year and month count.
int loan_row_of_date(const PackedDate& date, const PeriodEntry* periods, int periodCount);

// The payment months of a year for a repayment frequency, derived from the
// month of the first repayment date.
class PaymentCalendar {
 public:
  PaymentCalendar(std::int16_t frequency, PackedDate firstRepayDate);

  // Months between two payment dates (12, 6, 3 or 1).
  int monthsBetween() const { return monthsBetween_; }
  // The first payment date on or after x.
  PackedDate nextOnOrAfter(PackedDate x) const;
  // The payment date before a payment date d: d's month minus the period in
  // the same year, else the last payment month of the year before.
  PackedDate paymentBefore(PackedDate d) const;

 private:
  int monthsBetween_ = 12;
  int count_ = 1;
  int months_[12] = {};
};
