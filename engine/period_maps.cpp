#include "engine/period_maps.h"

#include <utility>

#include "model/dates/date_arithmetic.h"
#include "model/project_slot.h"

void build_period_maps(int slot) {
  ProjectSlot& s = slots[slot];
  free_period_maps(slot);
  const ProjectData& data = s.data;
  const int n = data.periodCount();
  const int closingMonth = data.horizon().horizonStart.month;
  s.periodColumn.resize(static_cast<std::size_t>(n) + 2);
  s.periodYear.resize(static_cast<std::size_t>(n) + 2);
  for (int i = 0; i <= n + 1; ++i) s.periodColumn[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
  s.periodYear[0] = 0;
  std::int16_t year = 1;
  for (int i = 1; i <= n; ++i) {
    s.periodYear[static_cast<std::size_t>(i)] = year;
    // A period table shorter than the horizon (a damaged project) ends the
    // counting of years; the remaining periods stay in the last year.
    const auto at = static_cast<std::size_t>(i);
    if (at < data.periods.size() && data.periods[at].end.month == closingMonth) ++year;
  }
  // The row after the horizon always has a year of its own, also when the
  // last period ends inside an accounting year: that partial year is a year
  // of the horizon and keeps its column.
  s.periodYear[static_cast<std::size_t>(n) + 1] =
      n > 0 ? static_cast<std::int16_t>(s.periodYear[static_cast<std::size_t>(n)] + 1) : year;
}

void free_period_maps(int slot) {
  ProjectSlot& s = slots[slot];
  s.periodColumn = {};
  s.periodYear = {};
}

int period_year_count(int slot) {
  const ProjectSlot& s = slots[slot];
  return s.periodYear.empty() ? 0 : s.periodYear.back() - 1;
}

namespace {

int month_index(const PackedDate& date) { return date.year * 12 + date.month; }

}  // namespace

std::int16_t period_of_date(const PackedDate& date, int slot) {
  const ProjectData& data = slots[slot].data;
  const int n = data.periodCount();
  const auto& periods = data.periods;
  const int wanted = month_index(date);
  if (periods.size() < 2 || wanted < month_index(periods[1].start)) return 0;
  for (int i = 1; i <= n && static_cast<std::size_t>(i) < periods.size(); ++i) {
    const PeriodEntry& p = periods[static_cast<std::size_t>(i)];
    if (month_index(p.start) <= wanted && month_index(p.end) >= wanted) return static_cast<std::int16_t>(i);
  }
  return static_cast<std::int16_t>(n + 1);
}

namespace {

bool on_or_after(const PackedDate& a, const PackedDate& b) {
  if (a.year != b.year) return a.year > b.year;
  if (a.month != b.month) return a.month > b.month;
  return a.day >= b.day;
}

bool is_month_end(const PackedDate& d) { return d.day == days_in_month(d.month, d.year); }

}  // namespace

int date_difference(const PackedDate& first, const PackedDate& second, PackedDate* out) {
  int result = 1;
  PackedDate early = first;
  PackedDate late = second;
  if (on_or_after(first, second)) {
    std::swap(early, late);
    result = 0;
  }
  int years = late.year - early.year;
  int months = late.month - early.month;
  int days;
  if (is_month_end(early)) {
    if (is_month_end(late)) {
      days = 0;
    } else {
      days = late.day;
      months -= 1;
    }
  } else {
    days = late.day - early.day;
    if (days < 0) {
      days += days_in_month(early.month, early.year);
      months -= 1;
    }
  }
  if (months < 0) {
    months += 12;
    years -= 1;
  }
  *out = PackedDate::make(days, months, years);
  return result;
}
