// The dates of a planning horizon: shifting a date by whole months within
// the accounting years of the working copy, the dates that follow from the
// entered values, and the ends of the production years that the reference
// year is chosen from.
#pragma once

#include <vector>

#include "model/horizon/horizon_work.h"

// The date's month moved by years and months: without endFlag the first day
// of the month that many months later, with it the last day of the last
// month of a span of that many months that begins with the date's month.
// alignFlag then moves the result back to the last day of the working
// copy's closing month. The date's own day is ignored; a date without a
// month comes back unchanged.
PackedDate shift_horizon_date(PackedDate date, int years, int months, int endFlag, int alignFlag,
                              const HorizonWorkRecord& work);

// Construction end, production start and horizon end from the entered
// values; detail months that would reach past the horizon end are cut to it.
// Without a construction start all four dates and the detail months are 0.
void derive_horizon_dates(HorizonWorkRecord& work);

// horizonStart as it is stored: the last day of the closing month in the
// year of the construction start.
void normalise_horizon_start(HorizonWorkRecord& work);

// The end of each production year 1..productionYears, the choices of the
// reference year; none without a horizon.
std::vector<PackedDate> reference_year_ends(const HorizonWorkRecord& work);
// Keeps the reference year among the choices: the last production year when
// it lies beyond them, the first without a horizon.
void clamp_reference_year(HorizonWorkRecord& work);
