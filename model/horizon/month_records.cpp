/*
 * Keeps the strip's month records in step with the horizon. load_month_records lays a stored
 * period table out over the months, while rebuild_month_records dates the months again from the
 * phase starts and adds the ends that must exist. Both treat construction and detail months as
 * separate runs, so no period spans the two phases.
 */
#include "model/horizon/month_records.h"

namespace {

void next_month(int& month, int& year) {
  if (++month > 12) {
    month = 1;
    ++year;
  }
}

void mark_dirty_if(MonthRecord& r, bool changed) {
  if (changed) r.dirty = 1;
}

// Every run of months that ends at a period end gets its length.
void recompute_period_lengths(MonthRecord* records, int count) {
  int runStart = 0;
  for (int i = 0; i < count; ++i) {
    // The last month closes a run even without an end flag. With six months and ends at indexes 2
    // and 5, both runs get length 3.
    if (!records[i].periodEnd && i != count - 1) continue;
    // A phase has at most 120 months, so the length fits the byte.
    const auto length = static_cast<std::uint8_t>(i - runStart + 1);
    for (int j = runStart; j <= i; ++j) {
      mark_dirty_if(records[j], records[j].periodMonths != length);
      records[j].periodMonths = length;
    }
    runStart = i + 1;
  }
}

// One phase: count months from the first month of first, within capacity.
void build_phase(MonthRecord* records, int count, int capacity, PackedDate first, int closingMonth) {
  int month = first.month;
  int year = first.year;
  for (int i = 0; i < count; ++i) {
    MonthRecord& r = records[i];
    bool changed = r.month != month || r.year != year;
    r.month = static_cast<std::uint8_t>(month);
    r.year = year;
    const bool last = i == count - 1;
    // Ends are only added here, never removed, which is why a division set by the user survives. A
    // phase of 14 months from February with closing month 12 gets ends at index 10 (December) and
    // 13 (March), giving lengths 11 and 3.
    if ((month == closingMonth || last) && !r.periodEnd) {
      r.periodEnd = 1;
      changed = true;
    }
    // The last month is marked even when nothing in it changed, so rebuilding a phase that has
    // months always leaves a record to redraw.
    mark_dirty_if(r, changed || last);
    next_month(month, year);
  }
  for (int i = count; i < capacity; ++i) reset_month_record(records[i]);
  recompute_period_lengths(records, count);
}

// Marks the months of consecutive periods of the given lengths, from first.
int load_phase(MonthRecord* records, int capacity, PackedDate first, const PeriodEntry* periods, int periodCount) {
  int month = first.month;
  int year = first.year;
  int i = 0;
  for (int k = 0; k < periodCount && i < capacity; ++k) {
    const int length = periods[k].months;
    // A period of length 0 takes no month. One that runs past the capacity is cut: its months keep
    // the full length, but none of them gets the end flag.
    for (int m = 0; m < length && i < capacity; ++m, ++i) {
      MonthRecord& r = records[i];
      r.month = static_cast<std::uint8_t>(month);
      r.year = year;
      r.periodMonths = static_cast<std::uint8_t>(length);
      r.dirty = 1;
      r.periodEnd = m == length - 1 ? 1 : 0;
      next_month(month, year);
    }
  }
  for (int j = i; j < capacity; ++j) reset_month_record(records[j]);
  return i;
}

}  // namespace

void reset_month_record(MonthRecord& record) {
  record.periodEnd = 0;
  record.dirty = 1;
  record.year = 0;
  record.month = 0;
  record.periodMonths = 0;
}

void rebuild_month_records(HorizonWorkRecord& work) {
  if (!work.entered()) {
    for (MonthRecord& r : work.months) reset_month_record(r);
    return;
  }
  const int f = work.closingMonth();
  build_phase(&work.constructionMonth(0), work.constructionMonthCount(), maxConstructionMonths,
              work.horizon.constructionStart, f);
  build_phase(&work.detailMonth(0), work.detailMonthCount(), maxDetailMonths, work.horizon.productionStart, f);
}

void load_month_records(HorizonWorkRecord& work) {
  const int c = work.constructionPeriods();
  const int detail = work.horizon.leadingProductionPeriods;
  const int held = static_cast<int>(work.periods.size());
  // Entry 0 is the opening point, so c construction periods need c + 1 entries. A shorter table
  // gives what it has: with c = 6 and 5 entries, 4 periods are read.
  const int constructionHeld = c + 1 <= held ? c : (held > 1 ? held - 1 : 0);
  const PeriodEntry* table = work.periods.empty() ? nullptr : work.periods.data();
  load_phase(&work.constructionMonth(0), maxConstructionMonths, work.horizon.constructionStart,
             table ? table + 1 : nullptr, table ? constructionHeld : 0);
  int detailHeld = 0;
  // Detail periods start at entry c + 1. With c = 4, 3 detail periods and 7 entries, only entries
  // 5 and 6 exist, so 7 - 4 - 1 = 2 are read.
  if (table && c + 1 < held) detailHeld = c + 1 + detail <= held ? detail : held - c - 1;
  load_phase(&work.detailMonth(0), maxDetailMonths, work.horizon.productionStart, table ? table + c + 1 : nullptr,
             detailHeld);
}
