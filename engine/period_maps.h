// The period maps of a calculation run and the two date services on
// planning periods that the run and its table builders share.
#pragma once

#include <cstdint>

#include "model/dates/packed_date.h"

// Builds the slot's period maps (freeing old ones first):
//   periodColumn[i] = i for i = 0 .. periodCount + 1 (the cell of period i in
//   a per-period row);
//   periodYear[0] = 0, periodYear[i] = the accounting year (from 1) that
//   holds period i, periodYear[periodCount + 1] = the year after the last
//   period's year. The year goes up after every period that ends in the
//   closing month of the accounting year (the month of horizonStart).
// Every accounting year the horizon touches counts, a partial last one
// included: per-year rows have cells 1 .. Y for the years, cell Y + 1 for
// what lies after the horizon, Y = period_year_count = periodYear[periodCount].
void build_period_maps(int slot);
void free_period_maps(int slot);
// Years the period maps span: periodYear[periodCount + 1] - 1 (0 without
// maps); the width n of every per-year row (n + 4 cells).
int period_year_count(int slot);

// The planning period of a date, by year and month only: 0 before the start
// month of period 1, periodCount + 1 after the last period.
std::int16_t period_of_date(const PackedDate& date, int slot);

// The distance between two dates in years, months and days, written into
// out's year, month and day fields. Result 1 when first lies before second;
// else 0 (the dates are exchanged; equal dates give 0 and a zero distance).
// The day count keeps month ends together: from the last day of a month to
// the last day of another is whole months.
int date_difference(const PackedDate& first, const PackedDate& second, PackedDate* out);
