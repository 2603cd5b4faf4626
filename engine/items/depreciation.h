// The four depreciation methods: straight line on the cost (method 0), on the
// cost less the salvage value (1), declining balance with a switch to the
// straight line (2) and sum of the years' digits (3).
//
// Depreciation is posted once per accounting year, in the planning period
// that closes the year, and covers the months since the previous posting or
// since the depreciation start. The methods know nothing of items or trees:
// they read the planning horizon from a DepreciationCalendar, so investment
// entries and the capitalised interest and fees of loans use them alike.
#pragma once

#include <vector>

#include "model/data_blocks/item_data.h"
#include "model/dates/packed_date.h"

// What the methods need of a project's planning horizon.
struct DepreciationCalendar {
  int constructionPeriods = 0;  // C
  int productionPeriods = 0;    // P
  int periodCount = 0;          // n = C + P
  int closingMonth = 12;        // month of horizonStart: the accounting year ends with it
  // Entries 0 .. n + 1 of the period table: 0 the day before the horizon,
  // 1 .. n the planning periods, n + 1 the 12-month period after the horizon.
  std::vector<PeriodEntry> periods;

  // Months of planning period j (0 outside the table).
  int months_of(int j) const;
  // 1 when planning period j ends in the closing month of the accounting year.
  bool closes_year(int j) const;
  // Planning period of a date by year and month: 0 before the first period,
  // n + 1 after the last.
  int period_of_date(const PackedDate& date) const;
};

// The calendar of project slot `slot` (0..4).
DepreciationCalendar make_depreciation_calendar(int slot);

// A calendar built from the months of each planning period (periods 1..n)
// and the closing month, the first period starting in firstMonth/firstYear.
// The period after the horizon is 12 months long.
DepreciationCalendar make_depreciation_calendar(int constructionPeriods, const std::vector<int>& months, int firstMonth,
                                                int firstYear, int closingMonth);

struct DepreciationStart {
  std::vector<double> amounts;  // productionPeriods zeros
  double salvage = 0.0;         // S = cost x salvage % / 100
  int startPeriod = 0;          // s; 0 = the start lies before the horizon: no depreciation
};

// The zeroed result vector, the salvage value and the first period that may
// receive a posting. The start is never before the period after the entry's
// period e. A start in the construction phase whose accounting year closes
// before production begins would post outside the production periods; such a
// start is moved to the first production period (C + 1), so depreciation
// begins with production and the whole cost less salvage is still posted.
DepreciationStart depreciation_start(const DepreciationParams& params, double cost, int entryPeriod,
                                     const DepreciationCalendar& calendar);

// Each method returns D, the amounts posted per production period t
// (planning period C + 1 + t), sets bookValue to the cost less every posting
// and lastPeriod to the period of the last posting (the entry period when
// nothing is posted). Postings stop after the disposal period r when r lies
// within the horizon; r = n + 1 lets them run to the end of the horizon.
std::vector<double> depreciate_straight_line(double cost, int entryPeriod, int disposalPeriod,
                                             const DepreciationParams& params, double& bookValue, int& lastPeriod,
                                             const DepreciationCalendar& calendar);
std::vector<double> depreciate_declining(double cost, int entryPeriod, int disposalPeriod,
                                         const DepreciationParams& params, double& bookValue, int& lastPeriod,
                                         const DepreciationCalendar& calendar);
std::vector<double> depreciate_years_digits(double cost, int entryPeriod, int disposalPeriod,
                                            const DepreciationParams& params, double& bookValue, int& lastPeriod,
                                            const DepreciationCalendar& calendar);

// The method that params.method names: 0 and 1 straight line, 2 declining
// balance, 3 sum of the years' digits. Any other method depreciates nothing:
// D all zero, bookValue = cost, lastPeriod = entryPeriod.
std::vector<double> depreciate_by_method(double cost, int entryPeriod, int disposalPeriod,
                                         const DepreciationParams& params, double& bookValue, int& lastPeriod,
                                         const DepreciationCalendar& calendar);
