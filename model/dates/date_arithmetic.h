// Arithmetic on packed dates. The calendar has no century rule: every year
// divisible by 4 is a leap year (2100, 2200 and year 0 too).
#pragma once

#include "model/dates/packed_date.h"

// 1 when a stands in the relation op ('<', '>' or '=') to b, else 0. '<' and
// '>' order by year x 372 + month x 31 + day; '=' compares the three fields.
// Any other operator gives 0.
int compare_dates(char op, const PackedDate& a, const PackedDate& b);
// 1 when day, month and year are equal.
int dates_equal(const PackedDate& a, const PackedDate& b);
// Days of a month; 0 for a month outside 1..12.
int days_in_month(int month, int year);
// Mode 0: the first of a month; 1: any day; 2: the last day of a month. The
// month must lie in 1..12 and the year in 0..2200. Other modes give 0.
int is_valid_date(PackedDate date, int mode);

// The date's month moved by years and months. Without endFlag the first day of
// that month; with it the last day of the month before. With yearEndFlag the
// result becomes the last day of the accounting year (ending with the slot's
// closing month, the month of horizonStart) that holds the new month. The
// date's own day is never used; a date without month comes back unchanged.
PackedDate add_months_to_date(PackedDate date, int years, int months, int endFlag, int yearEndFlag, int slot);
// The same with the closing month of the accounting year given.
PackedDate add_months_with_closing_month(PackedDate date, int years, int months, int endFlag, int yearEndFlag,
                                         int closingMonth);
