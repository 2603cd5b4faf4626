/*
 * Checks the calendar rules for packed dates: their byte layout, month lengths, validity,
 * comparison and moving by months, and the payment months derived from a frequency code. Most
 * tests run over a table of inputs with results worked out by hand, so a new case is usually one
 * more row. The calendar treats years divisible by 4 as leap years, centuries included, and the
 * expected dates depend on that.
 */
#include "model/dates/date_arithmetic.h"

#include <gtest/gtest.h>

#include "model/dates/payment_months.h"

namespace {

// make does not refuse impossible dates, so the tables can hold values such as 31.4.2001 for
// is_valid_date to reject.
PackedDate date(int day, int month, int year) { return PackedDate::make(day, month, year); }

// The year takes the two high bytes, so for years from 0 on the integer form sorts by date. The
// byte checks hold on a little-endian machine: 2007 is 7 x 256 + 215, stored as 215 and then 7.
TEST(PackedDateLayout, FieldsLieDayMonthYearLowHigh) {
  const PackedDate d = date(5, 3, 2007);
  // Integer form: year x 65536 + month x 256 + day.
  EXPECT_EQ(d.value(), 2007 * 65536 + 3 * 256 + 5);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&d);
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(bytes[1], 3);
  EXPECT_EQ(bytes[2], 2007 & 0xff);
  EXPECT_EQ(bytes[3], 2007 >> 8);
}

struct MonthLength {
  int month;
  int year;
  int days;
};

// Calendar without a century rule: every year divisible by 4 is a leap year.
const MonthLength monthLengths[] = {
    {2, 2100, 29}, {2, 2200, 29}, {2, 2000, 29}, {2, 0, 29},    {2, 2001, 28},  {2, 1900, 29},
    {1, 2001, 31}, {4, 2001, 30}, {6, 2001, 30}, {9, 2001, 30}, {11, 2001, 30}, {12, 2001, 31},
    {7, 2001, 31}, {8, 2001, 31}, {0, 2001, 0},  {13, 2001, 0},
};

// Months 0 and 13 expect 0 days, so a month out of range gives a length that no day can fit.
TEST(DaysInMonth, FollowsTheCalendarRule) {
  for (const MonthLength& c : monthLengths) {
    EXPECT_EQ(days_in_month(c.month, c.year), c.days) << "month " << c.month << " year " << c.year;
  }
}

// Mode 0 accepts the first day of a month, mode 1 a day that exists in the month, and mode 2 the
// last day. Mode 3 is unknown and refuses even 1.1.2001. Year 0 is accepted, while -1 and 2201 are
// refused.
struct ValidityCase {
  PackedDate d;
  int mode;
  int valid;
};

const ValidityCase validityCases[] = {
    {date(1, 3, 2001), 0, 1},  {date(2, 3, 2001), 0, 0},  {date(31, 3, 2001), 1, 1}, {date(31, 4, 2001), 1, 0},
    {date(0, 4, 2001), 1, 0},  {date(29, 2, 2100), 1, 1}, {date(29, 2, 2101), 1, 0}, {date(30, 4, 2001), 2, 1},
    {date(29, 4, 2001), 2, 0}, {date(1, 0, 2001), 1, 0},  {date(1, 13, 2001), 1, 0}, {date(1, 1, 2201), 1, 0},
    {date(1, 1, -1), 1, 0},    {date(1, 1, 0), 1, 1},     {date(1, 1, 2001), 3, 0},
};

TEST(IsValidDate, ChecksTheModes) {
  for (const ValidityCase& c : validityCases) {
    EXPECT_EQ(is_valid_date(c.d, c.mode), c.valid)
        << c.d.day << "." << int(c.d.month) << "." << c.d.year << " mode " << c.mode;
  }
}

TEST(CompareDates, OrdersBySortKeyAndComparesFields) {
  const PackedDate a = date(31, 1, 2001);
  const PackedDate b = date(1, 2, 2001);
  // The earlier date has the larger day, 31 against 1, so the month must weigh more than the day.
  EXPECT_EQ(compare_dates('<', a, b), 1);
  EXPECT_EQ(compare_dates('>', a, b), 0);
  EXPECT_EQ(compare_dates('>', b, a), 1);
  EXPECT_EQ(compare_dates('=', a, a), 1);
  // Two dates that differ only in the day are not equal.
  EXPECT_EQ(compare_dates('=', date(1, 2, 2001), date(2, 2, 2001)), 0);
  // '!' is not an operator here: the dates differ, yet the answer is 0.
  EXPECT_EQ(compare_dates('!', a, b), 0);
  EXPECT_EQ(compare_dates('<', date(31, 12, 2000), date(1, 1, 2001)), 1);
  EXPECT_EQ(dates_equal(a, a), 1);
  EXPECT_EQ(dates_equal(a, b), 0);
}

// N divided by 12 gives the year, and the remainder plus 1 the month. For 15.3.2001 plus one
// month, N = 24012 + 3 + 1 - 1 = 24015, which is 2001 remainder 3, so April. The day is dropped:
// the result is the first of the month, or its last day with the end flag.
struct AddCase {
  PackedDate from;
  int years;
  int months;
  int endFlag;
  int yearEndFlag;
  int closingMonth;
  PackedDate expected;
};

// Hand computation from the month count N = 12 x year + month + 12 x years + months - 1 (- 1 with end).
const AddCase addCases[] = {
    {date(15, 3, 2001), 0, 1, 0, 0, 12, date(1, 4, 2001)},
    {date(1, 1, 2000), 0, 12, 1, 0, 12, date(31, 12, 2000)},
    {date(31, 1, 2000), 0, 1, 0, 0, 12, date(1, 2, 2000)},
    {date(1, 1, 2000), 0, 0, 1, 0, 12, date(31, 12, 1999)},  // the last day of the month before
    {date(1, 3, 2000), 1, 0, 1, 1, 6, date(30, 6, 2000)},
    {date(1, 7, 2000), 1, 0, 1, 1, 6, date(30, 6, 2001)},
    {date(1, 3, 2000), 0, 0, 1, 0, 12, date(29, 2, 2000)},
    {date(1, 3, 2100), 0, 0, 1, 0, 12, date(29, 2, 2100)},
    {date(10, 5, 2001), -1, -2, 0, 0, 12, date(1, 3, 2000)},
    {date(1, 1, 2001), 2, 0, 1, 1, 12, date(31, 12, 2002)},  // end of the second accounting year
    {date(1, 4, 2001), 2, 0, 1, 1, 3, date(31, 3, 2003)},
    {date(1, 3, 2001), 1, 0, 1, 1, 3, date(31, 3, 2001)},  // March 2001 closes the first year
};

// The year-end flag moves the result back to the latest closing month not after it. 1.3.2000 plus
// one year with the end flag reaches February 2001, and with closing month 6 that falls back to
// 30.6.2000. 1.7.2000 reaches June 2001, the closing month itself, and stays there.
TEST(AddMonthsToDate, MovesByMonthsWithEndAndYearEndFlags) {
  for (const AddCase& c : addCases) {
    const PackedDate got =
        add_months_with_closing_month(c.from, c.years, c.months, c.endFlag, c.yearEndFlag, c.closingMonth);
    EXPECT_EQ(got, c.expected) << c.from.day << "." << int(c.from.month) << "." << c.from.year << " + " << c.years
                               << "y " << c.months << "m flags " << c.endFlag << c.yearEndFlag << " gave "
                               << int(got.day) << "." << int(got.month) << "." << got.year;
  }
}

TEST(AddMonthsToDate, DateWithoutMonthComesBackUnchanged) {
  const PackedDate none = PackedDate::make(7, 0, 2001);
  EXPECT_EQ(add_months_with_closing_month(none, 1, 1, 1, 1, 12), none);
  EXPECT_EQ(add_months_to_date(none, 1, 1, 1, 1, 0), none);
}

// Codes outside 0 to 3, here 7 and -1, count as monthly, so the step is not 0 for them either.
TEST(MonthsPerPeriod, MapsFrequencyCodes) {
  EXPECT_EQ(months_per_period(0), 12);
  EXPECT_EQ(months_per_period(1), 6);
  EXPECT_EQ(months_per_period(2), 3);
  EXPECT_EQ(months_per_period(3), 1);
  EXPECT_EQ(months_per_period(7), 1);
  EXPECT_EQ(months_per_period(-1), 1);
}

struct PaymentCase {
  int code;
  int firstMonth;
  const char* months;  // twelve flags, January first
};

// Hand computation: first month, then every months_per_period months round the year.
const PaymentCase paymentCases[] = {
    {2, 2, "010010010010"},   // Feb, May, Aug, Nov
    {1, 12, "000001000001"},  // Dec and June
    {0, 4, "000100000000"},   // the first month alone
    {3, 9, "111111111111"},   // monthly
    {2, 12, "001001001001"},
};

TEST(IsPaymentMonth, FollowsTheSchedule) {
  for (const PaymentCase& c : paymentCases) {
    for (int m = 1; m <= 12; ++m) {
      // The flags start at index 0 for January, and subtracting '0' turns the character into 0 or
      // 1. The schedule wraps round the year: code 2 with first month 12 also pays in March, June
      // and September.
      EXPECT_EQ(is_payment_month(date(15, m, 2003), c.code, c.firstMonth), c.months[m - 1] - '0')
          << "code " << c.code << " first " << c.firstMonth << " month " << m;
    }
  }
}

}  // namespace
