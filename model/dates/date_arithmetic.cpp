/*
 * Compares, checks and shifts packed dates without any library calendar. Shifting turns a date
 * into a running count of months, moves that count and splits it again, with days_in_month
 * supplying the day wherever a month end is wanted. The slot is consulted only for the closing
 * month of a year-end result.
 */
#include "model/dates/date_arithmetic.h"

#include "model/project_slot.h"

namespace {

// 372 is 12 x 31, so valid dates never collide: 31 December ends at 372 + 31 = 403 above its
// year's base, and the next 1 January stands at 404.
int sort_key(const PackedDate& d) { return d.year * 372 + d.month * 31 + d.day; }

}  // namespace

int compare_dates(char op, const PackedDate& a, const PackedDate& b) {
  switch (op) {
    case '<': return sort_key(a) < sort_key(b) ? 1 : 0;
    case '>': return sort_key(a) > sort_key(b) ? 1 : 0;
    case '=': return dates_equal(a, b);
    default: return 0;
  }
}

int dates_equal(const PackedDate& a, const PackedDate& b) {
  return a.day == b.day && a.month == b.month && a.year == b.year ? 1 : 0;
}

int days_in_month(int month, int year) {
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return 31;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return year % 4 == 0 ? 29 : 28;
    default: return 0;
  }
}

int is_valid_date(PackedDate date, int mode) {
  // The month is tested first because days_in_month gives 0 for month 0, and a date with day 0
  // would then pass as a month end in mode 2.
  if (date.month < 1 || date.month > 12 || date.year < 0 || date.year > 2200) return 0;
  const int last = days_in_month(date.month, date.year);
  switch (mode) {
    case 0: return date.day == 1 ? 1 : 0;
    case 1: return date.day >= 1 && date.day <= last ? 1 : 0;
    case 2: return date.day == last ? 1 : 0;
    default: return 0;
  }
}

PackedDate add_months_with_closing_month(PackedDate date, int years, int months, int endFlag, int yearEndFlag,
                                         int closingMonth) {
  if (date.month == 0) return date;
  // Months are counted from zero so that / and % split them cleanly. March 2007 plus 11 months is
  // 24084 + 3 + 11 - 1 = 24097, which gives year 2008, remainder 1, hence February; with endFlag
  // it is 24096, hence 31 January 2008.
  int n = 12 * date.year + date.month + 12 * years + months - 1;
  if (endFlag) --n;
  // Integer division truncating towards zero, as the stored dates were made.
  int year = n / 12;
  int month = n % 12 + 1;
  int day = endFlag ? days_in_month(month, year) : 1;
  if (yearEndFlag) {
    if (month < closingMonth) --year;
    month = closingMonth;
    day = days_in_month(month, year);
  }
  return PackedDate::make(day, month, year);
}

PackedDate add_months_to_date(PackedDate date, int years, int months, int endFlag, int yearEndFlag, int slot) {
  if (date.month == 0) return date;
  // 12 also remains the closing month when the slot number is out of range.
  int closingMonth = 12;
  if (yearEndFlag && slot >= 0 && slot < slotCount) closingMonth = slots[slot].data.horizon().horizonStart.month;
  return add_months_with_closing_month(date, years, months, endFlag, yearEndFlag, closingMonth);
}
