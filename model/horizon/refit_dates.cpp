// The dates of the refit: where a date of the old horizon lies in the new
// one.
#include "model/dates/date_arithmetic.h"
#include "model/horizon/horizon_refit.h"

namespace {

int month_number(const PackedDate& d) { return d.year * 12 + d.month; }

// The first day of the month that lies offset months after base's month.
PackedDate month_after(PackedDate base, int offset) {
  // Counting months from zero keeps December in its own year. November 2024 plus 3 gives 24301,
  // which is month 2 of 2025.
  const int n = month_number(base) - 1 + offset;
  if (n < 0) return PackedDate::make(1, 1, 0);
  return PackedDate::make(1, n % 12 + 1, n / 12);
}

PackedDate with_day(PackedDate date, int day) {
  const int last = days_in_month(date.month, date.year);
  date.day = static_cast<std::int8_t>(day < 1 ? 1 : day > last ? last : day);
  return date;
}

}  // namespace

// Compares whole months, so the day of date has no effect. Returns 0 before the first period or
// without a usable table; a month that no period holds gives the last period with clampAfter, else
// -1.
int period_of_new_date(PackedDate date, int clampAfter, const HorizonWorkRecord& work) {
  const int count = work.periodCount();
  if (count < 1 || static_cast<int>(work.periods.size()) <= count) return 0;
  const int key = month_number(date);
  if (key < month_number(work.periods[1].start)) return 0;
  for (int k = 1; k <= count; ++k) {
    const PeriodEntry& e = work.periods[static_cast<std::size_t>(k)];
    if (key >= month_number(e.start) && key <= month_number(e.end)) return k;
  }
  return clampAfter ? count : -1;
}

int month_offset(PackedDate a, PackedDate b) { return month_number(a) - month_number(b); }

PackedDate offset_date(PackedDate base, int offset, OffsetPlacement placement, int day, const HorizonWorkRecord& work) {
  PackedDate result = month_after(base, offset);
  switch (placement) {
    case OffsetPlacement::periodStart:
    case OffsetPlacement::periodEnd: {
      const PeriodEntry e = work.period(period_of_new_date(result, 1, work));
      return placement == OffsetPlacement::periodStart ? e.start : e.end;
    }
    case OffsetPlacement::constructionPhase: {
      result = with_day(result, day);
      const HorizonHeader& h = work.horizon;
      // A date that reaches the production start is pulled back to the construction end, or to the
      // production start itself when there are no construction periods.
      if (!compare_dates('<', result, h.productionStart)) {
        return work.constructionPeriods() > 0 ? h.constructionEnd : h.productionStart;
      }
      return result;
    }
    case OffsetPlacement::yearAfterHorizon: {
      result = with_day(result, day);
      const PackedDate limit = work.period(work.periodCount() + 1).end;
      if (limit.month != 0 && compare_dates('>', result, limit)) {
        // Takes the latest year that keeps the month within the limit: with a limit of 30 June
        // 2031, 15 September 2033 becomes 15 September 2030. The day is then fitted again, since
        // 29 February may not exist in the new year.
        result.year = static_cast<std::int16_t>(limit.month < result.month ? limit.year - 1 : limit.year);
        result = with_day(result, day);
      }
      return result;
    }
  }
  return result;
}

// A date keeps its distance in months from the start of its own phase, so construction and
// production move independently. Month 4 after the old production start becomes month 4 after the
// new one.
int map_old_date_to_period(PackedDate date, int toLastConstruction, int clampAfter, const HorizonRefit& refit) {
  const HorizonHeader& old = refit.data.horizon();
  const HorizonHeader& now = refit.work.horizon;
  if (compare_dates('<', date, old.constructionStart)) return 0;
  if (compare_dates('<', date, old.productionStart)) {
    const PackedDate month = month_after(now.constructionStart, month_offset(date, old.constructionStart));
    const int k = period_of_new_date(month, 1, refit.work);
    const int construction = refit.work.constructionPeriods();
    // The new construction phase is too short for this date; it must not slip into production
    // unnoticed.
    if (k > construction) {
      if (!toLastConstruction) return -1;
      return construction > 0 ? construction : 1;
    }
    return k;
  }
  // A date past the old horizon stays past the new one, whatever clampAfter says.
  if (compare_dates('>', date, old.horizonEnd)) return refit.work.periodCount() + 1;
  const PackedDate month = month_after(now.productionStart, month_offset(date, old.productionStart));
  return period_of_new_date(month, clampAfter, refit.work);
}

int map_old_period_end(int oldPeriod, const HorizonRefit& refit) {
  const int oldCount = refit.data.periodCount();
  const int newCount = refit.work.periodCount();
  if (oldPeriod > oldCount) return newCount + 1;
  // Without an old table entry there is no date to map, so the number itself is kept, capped at
  // the new count.
  if (oldPeriod < 1 || oldPeriod >= static_cast<int>(refit.data.periods.size())) {
    return oldPeriod > newCount ? newCount : oldPeriod;
  }
  const PackedDate end = refit.data.periods[static_cast<std::size_t>(oldPeriod)].end;
  // A disposal at the end of a period that now lies after the horizon
  // happens after it.
  const int k = map_old_date_to_period(end, 1, 0, refit);
  // Construction dates are held to that phase by the call above, so -1 here means the end lies
  // beyond the new periods.
  return k < 0 ? newCount + 1 : k;
}
