#include "model/horizon/period_table.h"

#include "model/dates/date_arithmetic.h"
#include "model/horizon/horizon_dates.h"
#include "model/tree/input_item.h"

namespace {

int month_number(const PackedDate& d) { return d.year * 12 + d.month; }

// Appends the periods of one phase: a period starts at the phase's first
// month and after every month that ends one; its length runs to the next
// start (the month records give the same length once rebuilt).
int append_phase(HorizonWorkRecord& work, const MonthRecord* records, int count, PackedDate first) {
  if (count <= 0) return 0;
  int added = 0;
  int start = 0;
  for (int i = 0; i < count; ++i) {
    if (i != count - 1 && !records[i].periodEnd) continue;
    if (static_cast<int>(work.periods.size()) >= workPeriodCapacity - 1) break;
    PeriodEntry e;
    e.start = shift_horizon_date(first, 0, start, 0, 0, work);
    e.months = static_cast<std::uint8_t>(i - start + 1);
    e.end = shift_horizon_date(e.start, 0, e.months, 1, 0, work);
    work.periods.push_back(e);
    ++added;
    start = i + 1;
  }
  return added;
}

PeriodEntry accounting_year_after(const PackedDate& lastEnd, const HorizonWorkRecord& work) {
  PeriodEntry e;
  e.start = shift_horizon_date(lastEnd, 0, 1, 0, 0, work);
  e.end = shift_horizon_date(e.start, 1, 0, 1, 1, work);
  e.months = static_cast<std::uint8_t>(month_number(e.end) - month_number(e.start) + 1);
  return e;
}

}  // namespace

void build_period_table(HorizonWorkRecord& work) {
  HorizonHeader& h = work.horizon;
  h.yearlyTables = 0;
  if (!work.entered()) {
    h.constructionPeriods = 0;
    h.productionPeriods = 0;
    h.leadingProductionPeriods = 0;
    h.periodCount = 0;
    h.yearCount = 0;
    return;
  }
  work.periods.clear();
  PeriodEntry opening;
  opening.start = opening.end = shift_horizon_date(h.constructionStart, 0, 0, 1, 0, work);
  opening.months = 0;
  work.periods.push_back(opening);

  const int construction =
      append_phase(work, &work.constructionMonth(0), work.constructionMonthCount(), h.constructionStart);
  const int detail = append_phase(work, &work.detailMonth(0), work.detailMonthCount(), h.productionStart);
  int yearly = 0;
  // Yearly periods until the horizon end; the count is held to the table's
  // room so that a damaged horizon can never run on.
  while (compare_dates('<', work.periods.back().end, h.horizonEnd) &&
         static_cast<int>(work.periods.size()) < workPeriodCapacity - 1) {
    work.periods.push_back(accounting_year_after(work.periods.back().end, work));
    ++yearly;
  }
  PeriodEntry after = accounting_year_after(work.periods.back().end, work);
  after.months = 12;
  work.periods.push_back(after);

  const int count = construction + detail + yearly;
  for (int k = 1; k <= count; ++k) {
    if (work.periods[static_cast<std::size_t>(k)].end.month != work.closingMonth()) h.yearlyTables = 1;
  }
  h.constructionPeriods = static_cast<std::uint8_t>(construction);
  h.leadingProductionPeriods = static_cast<std::uint8_t>(detail);
  h.productionPeriods = static_cast<std::uint8_t>(detail + yearly);
  h.periodCount = static_cast<std::uint8_t>(count);
  const int years =
      h.horizonEnd.year - h.constructionStart.year + 1 - (work.closingMonth() < h.constructionStart.month ? 1 : 0);
  h.yearCount = static_cast<std::uint8_t>(years < 0 ? 0 : years);
}

int period_table_changed(const HorizonWorkRecord& work, const ProjectData& committed) {
  if (committed.periods.empty()) return 0;
  const HorizonHeader& now = work.horizon;
  const HorizonHeader& was = committed.horizon();
  if (now.constructionPeriods != was.constructionPeriods || now.productionPeriods != was.productionPeriods ||
      now.leadingProductionPeriods != was.leadingProductionPeriods) {
    return 1;
  }
  const int entries = work.periodCount() + 2;
  if (static_cast<int>(work.periods.size()) < entries || static_cast<int>(committed.periods.size()) < entries) {
    return 1;
  }
  for (int k = 0; k < entries; ++k) {
    const PeriodEntry& a = work.periods[static_cast<std::size_t>(k)];
    const PeriodEntry& b = committed.periods[static_cast<std::size_t>(k)];
    if (!dates_equal(a.start, b.start) || !dates_equal(a.end, b.end)) return 1;
  }
  return 0;
}

int horizon_modified(HorizonWorkRecord& work, const InputItem& item, const ProjectData& committed, int commitAll) {
  if (!work.entered()) return commitAll ? item.dataState : 0;
  normalise_horizon_start(work);
  build_period_table(work);
  // A new item is stored on OK; Cancel asks about it only when the horizon
  // typed is the project's first. Over a stored horizon (a file whose item
  // is still marked new) Cancel asks only about what differs.
  if (item.dataState != itemComplete && (commitAll || committed.periods.empty())) return 1;
  if (period_table_changed(work, committed)) return 1;
  const HorizonHeader& was = committed.horizon();
  return work.horizon.referenceYearIndex != was.referenceYearIndex ||
                 work.horizon.productionMonths != was.productionMonths
             ? 1
             : 0;
}
