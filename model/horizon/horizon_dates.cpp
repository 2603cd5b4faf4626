/*
 * Computes the dates of the working copy that follow from the entered values and keeps the
 * reference year in range. The construction start leads to the construction end, that to the
 * production start, and that to the horizon end, so derive_horizon_dates must have run before
 * reference_year_ends is used. The count functions limit the phase lengths to what the month
 * records can hold.
 */
#include "model/horizon/horizon_dates.h"

#include "model/dates/date_arithmetic.h"

int HorizonWorkRecord::constructionMonthCount() const {
  const int n = 12 * horizon.constructionYears + horizon.constructionMonths;
  return n < 0 ? 0 : n > maxConstructionMonths ? maxConstructionMonths : n;
}

int HorizonWorkRecord::detailMonthCount() const {
  const int d = horizon.productionMonths;
  return d < 0 ? 0 : d > maxDetailMonths ? maxDetailMonths : d;
}

// Returns a copy, so changing it does not change the table; an index outside the table gives an
// empty entry.
PeriodEntry HorizonWorkRecord::period(int k) const {
  if (k < 0 || k >= static_cast<int>(periods.size())) return PeriodEntry{};
  return periods[static_cast<std::size_t>(k)];
}

PackedDate shift_horizon_date(PackedDate date, int years, int months, int endFlag, int alignFlag,
                              const HorizonWorkRecord& work) {
  return add_months_with_closing_month(date, years, months, endFlag, alignFlag, work.closingMonth());
}

// With a start in March 2025, 18 construction months and a December close, construction ends on 31
// August 2026 and production starts on 1 September. Three production years would reach August 2029
// and are moved back to 31 December 2028, so the first accounting year is a short one.
void derive_horizon_dates(HorizonWorkRecord& work) {
  HorizonHeader& h = work.horizon;
  if (!work.entered()) {
    h.constructionEnd = PackedDate{};
    h.productionStart = PackedDate{};
    h.horizonEnd = PackedDate{};
    h.productionMonths = 0;
    return;
  }
  h.constructionEnd = shift_horizon_date(h.constructionStart, h.constructionYears, h.constructionMonths, 1, 0, work);
  h.productionStart = shift_horizon_date(h.constructionEnd, 0, 1, 0, 0, work);
  h.horizonEnd = shift_horizon_date(h.productionStart, work.productionYears(), 0, 1, 1, work);
  const PackedDate detailEnd = shift_horizon_date(h.productionStart, 0, h.productionMonths, 1, 0, work);
  if (compare_dates('>', detailEnd, h.horizonEnd)) {
    // Both end months count, hence the + 1: September to December 2026 gives 4 detail months.
    const int months =
        (h.horizonEnd.year * 12 + h.horizonEnd.month) - (h.productionStart.year * 12 + h.productionStart.month) + 1;
    h.productionMonths = static_cast<std::int16_t>(months < 0 ? 0 : months);
  }
}

void normalise_horizon_start(HorizonWorkRecord& work) {
  HorizonHeader& h = work.horizon;
  if (!work.entered()) return;
  h.horizonStart.year = h.constructionStart.year;
  // The year has to be set first, because February's length depends on it. The month stays, since
  // it carries the closing month.
  h.horizonStart.day = static_cast<std::int8_t>(days_in_month(h.horizonStart.month, h.horizonStart.year));
}

std::vector<PackedDate> reference_year_ends(const HorizonWorkRecord& work) {
  std::vector<PackedDate> ends;
  if (!work.entered()) return ends;
  for (int i = 1; i <= work.productionYears(); ++i) {
    // For the last i this is the same call that gives horizonEnd.
    ends.push_back(shift_horizon_date(work.horizon.productionStart, i, 0, 1, 1, work));
  }
  return ends;
}

void clamp_reference_year(HorizonWorkRecord& work) {
  HorizonHeader& h = work.horizon;
  if (!work.entered()) {
    h.referenceYearIndex = 0;
    return;
  }
  if (h.referenceYearIndex >= work.productionYears()) {
    // The index counts from 0: with 5 production years an index of 7 becomes 4.
    h.referenceYearIndex = static_cast<std::int16_t>(work.productionYears() - 1);
  }
  if (h.referenceYearIndex < 0) h.referenceYearIndex = 0;
}
