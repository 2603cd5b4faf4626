/*
 * Sums a loan's drawings per planning period straight from a project's period table, leaving out
 * amounts dated after the last period's end.
 */
#include "model/loans/period_drawings.h"

#include "model/dates/date_arithmetic.h"
#include "model/dates/period_lookup.h"
#include "model/project_data.h"

int drawing_period_of(const ProjectData& data, PackedDate date) {
  const int count = data.periodCount();
  const PeriodEntry& last = data.periods[static_cast<std::size_t>(count)];
  // Tested before the lookup, because a clamped result could not tell a date past the end from one
  // inside the last period.
  if (compare_dates('>', date, last.end)) return count + 1;
  return find_period_clamped(date, data.periods.data(), count);
}

void sum_period_drawings(LoanData& loan, const ProjectData& data) {
  loan.periodDrawings.assign(static_cast<std::size_t>(data.periodCount()) + 1, 0.0);
  for (const DatedAmount& d : loan.drawings) {
    const int p = drawing_period_of(data, d.date);
    if (p >= 0 && p <= data.periodCount()) loan.periodDrawings[static_cast<std::size_t>(p)] += d.amount;
  }
  loan.image.drawingCount = static_cast<std::int16_t>(loan.drawings.size());
  loan.image.rateChangeCount = static_cast<std::uint8_t>(loan.rateChanges.size());
}
