// The working copy of a project's planning horizon: what the planning-horizon
// window edits until it stores, and what the month strip divides. The header
// holds the entered values and the counts in the slot's own layout
// (`leadingProductionPeriods` are the production periods formed from the
// detail months, `productionMonths` the detail months); beside it the period
// table built from them, one record per month of the strip and the change
// messages of a refit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/dates/packed_date.h"
#include "model/project_data.h"
#include "model/text/messages.h"

inline constexpr int maxConstructionMonths = 120;
inline constexpr int maxDetailMonths = 24;
inline constexpr int maxProductionYears = 50;
inline constexpr int monthRecordCount = maxConstructionMonths + maxDetailMonths;
// 120 construction months, 24 detail months and 50 production years need
// 196 entries with the opening point and the year after the horizon.
inline constexpr int workPeriodCapacity = 200;
// The longest a change message may be, in bytes of the code page.
inline constexpr std::size_t maxChangeMessageLength = 199;

// The messages the horizon's checks and store show are the program's
// (model/text/messages.h).

// One month of the strip.
struct MonthRecord {
  int periodEnd = 0;  // 1 when the month ends a planning period
  int dirty = 1;      // 1 when its cell must be drawn again
  int year = 0;
  std::uint8_t month = 0;         // 1..12, 0 for a record beyond its phase
  std::uint8_t periodMonths = 0;  // length of the period the month belongs to
};

struct HorizonWorkRecord {
  HorizonHeader horizon{};
  // Entries 0..periodCount + 1 once a horizon is entered.
  std::vector<PeriodEntry> periods;
  // 120 construction months, then 24 detail months, in one run.
  std::array<MonthRecord, monthRecordCount> months{};
  int endMarkColumn = 0;  // strip column carrying the end mark, 0 = none
  // The change messages of the last refit, message r at index r - 1.
  std::vector<std::string> changeMessages;

  // The closing month of the accounting year (1..12).
  int closingMonth() const { return horizon.horizonStart.month; }
  // A horizon counts as entered once the construction start has a month.
  bool entered() const { return horizon.constructionStart.month != 0; }
  // The months of the construction phase (n) and the detail months (d), held
  // to the records the strip has.
  int constructionMonthCount() const;
  int detailMonthCount() const;
  MonthRecord& constructionMonth(int i) { return months[static_cast<std::size_t>(i)]; }
  const MonthRecord& constructionMonth(int i) const { return months[static_cast<std::size_t>(i)]; }
  MonthRecord& detailMonth(int j) { return months[static_cast<std::size_t>(maxConstructionMonths + j)]; }
  const MonthRecord& detailMonth(int j) const { return months[static_cast<std::size_t>(maxConstructionMonths + j)]; }
  int periodCount() const { return horizon.periodCount; }
  int constructionPeriods() const { return horizon.constructionPeriods; }
  int productionPeriods() const { return horizon.productionPeriods; }
  int productionYears() const { return horizon.productionYears & 0xff; }
  // Entry k of the period table; an empty entry outside it.
  PeriodEntry period(int k) const;
};
