/*
 * Finds the planning period of a date by comparing months only, first on a bare table and then for
 * a slot, whose table size is checked before the search.
 */
#include "model/dates/period_lookup.h"

#include "model/project_slot.h"

namespace {

// Gives consecutive months consecutive numbers, also across a year: December 2007 is 24096,
// January 2008 is 24097.
int month_key(const PackedDate& d) { return d.year * 12 + d.month; }

}  // namespace

std::int16_t find_period_clamped(const PackedDate& date, const PeriodEntry* periods, int periodCount) {
  if (periods == nullptr || periodCount < 1) return 0;
  const int key = month_key(date);
  if (key < month_key(periods[1].start)) return 0;
  for (int p = 1; p <= periodCount; ++p) {
    if (month_key(periods[p].start) <= key && month_key(periods[p].end) >= key) {
      return static_cast<std::int16_t>(p);
    }
  }
  return static_cast<std::int16_t>(periodCount);
}

std::int16_t period_of_date_clamped(const PackedDate& date, int slot) {
  if (slot < 0 || slot >= slotCount) return 0;
  const ProjectData& data = slots[slot].data;
  // Only entries the table holds are read.
  const int held = static_cast<int>(data.periods.size()) - 1;
  // An empty table makes held -1, and the lookup then returns 0 without reading an entry.
  const int count = data.periodCount() < held ? data.periodCount() : held;
  return find_period_clamped(date, data.periods.data(), count);
}
