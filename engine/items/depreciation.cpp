#include "engine/items/depreciation.h"

#include <algorithm>
#include <cmath>

namespace {

// A posting that leaves less than this of the depreciable amount ends the
// method with the exact rest, so rounding never leaves a cent behind.
constexpr double kRestTolerance = 0.00001;

// Lives beyond this many years are treated as this many: no horizon reaches
// that far, and the years' digits need the life as a count.
constexpr double kLongestLife = 10000.0;

int month_index(const PackedDate& d) { return d.year * 12 + d.month - 1; }

// The end bound E: postings are made in periods j < E. A disposal within the
// horizon ends them after the disposal period; a disposal period read from a
// file beyond n + 1 counts as n + 1.
int end_bound(int disposalPeriod, const DepreciationCalendar& cal) {
  int e = disposalPeriod <= cal.periodCount ? disposalPeriod + 1 : disposalPeriod;
  // A horizon whose counts disagree never posts past the result vector.
  const int last = std::min(cal.periodCount, cal.constructionPeriods + cal.productionPeriods);
  return std::min(e, last + 1);
}

bool usable(double x) { return std::isfinite(x); }

}  // namespace

int DepreciationCalendar::months_of(int j) const {
  if (j < 0 || j >= static_cast<int>(periods.size())) return 0;
  return periods[static_cast<std::size_t>(j)].months;
}

bool DepreciationCalendar::closes_year(int j) const {
  if (j < 0 || j >= static_cast<int>(periods.size())) return false;
  return periods[static_cast<std::size_t>(j)].end.month == closingMonth;
}

int DepreciationCalendar::period_of_date(const PackedDate& date) const {
  const int m = month_index(date);
  const int last = std::min(periodCount, static_cast<int>(periods.size()) - 1);
  if (last < 1 || m < month_index(periods[1].start)) return 0;
  for (int i = 1; i <= last; ++i) {
    const PeriodEntry& p = periods[static_cast<std::size_t>(i)];
    if (month_index(p.start) <= m && month_index(p.end) >= m) return i;
  }
  return periodCount + 1;
}

DepreciationCalendar make_depreciation_calendar(int constructionPeriods, const std::vector<int>& months, int firstMonth,
                                                int firstYear, int closingMonth) {
  DepreciationCalendar cal;
  cal.constructionPeriods = constructionPeriods;
  cal.periodCount = static_cast<int>(months.size());
  cal.productionPeriods = cal.periodCount - constructionPeriods;
  cal.closingMonth = closingMonth;
  auto last_day = [](int month, int year) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && year % 4 == 0 ? 29 : lengths[month - 1];
  };
  // m counts months from year 0: index = year * 12 + month - 1.
  int m = firstYear * 12 + firstMonth - 1;
  auto date_of = [&](int index, bool end) {
    const int month = index % 12 + 1;
    const int year = index / 12;
    return PackedDate::make(end ? last_day(month, year) : 1, month, year);
  };
  PeriodEntry before;
  before.start = before.end = date_of(m - 1, true);
  cal.periods.push_back(before);
  std::vector<int> all = months;
  all.push_back(12);
  for (int len : all) {
    PeriodEntry p;
    p.start = date_of(m, false);
    p.end = date_of(m + len - 1, true);
    p.months = static_cast<std::uint8_t>(len);
    cal.periods.push_back(p);
    m += len;
  }
  return cal;
}

DepreciationStart depreciation_start(const DepreciationParams& params, double cost, int entryPeriod,
                                     const DepreciationCalendar& cal) {
  DepreciationStart st;
  st.amounts.assign(static_cast<std::size_t>(std::max(cal.productionPeriods, 0)), 0.0);
  const double salvagePercent = params.salvage;
  st.salvage = usable(salvagePercent) ? cost * salvagePercent / 100.0 : 0.0;
  const PackedDate startDate = params.start;
  int s = cal.period_of_date(startDate);
  if (s != 0 && s <= entryPeriod) s = entryPeriod + 1;
  // A year closing inside the construction phase would post before the first
  // production period, where D has no element: start with production instead.
  if (s != 0 && s <= cal.constructionPeriods) {
    for (int j = s; j <= cal.constructionPeriods; ++j) {
      if (cal.closes_year(j)) {
        s = cal.constructionPeriods + 1;
        break;
      }
    }
  }
  st.startPeriod = s;
  return st;
}

namespace {

// One run of a method: its arguments and what every method sets up first
// (B = cost, L = e, the end bound E, the zeroed D, the salvage S and the
// start period s).
struct MethodRun {
  double cost;
  int entryPeriod;
  int disposalPeriod;
  const DepreciationParams& params;
  const DepreciationCalendar& cal;
  double& bookValue;
  int& lastPeriod;
  DepreciationStart st;
  int end;
};

using MethodBody = void (*)(MethodRun&);

// Sets up the run and calls the method's postings unless s = 0.
std::vector<double> run_method(MethodBody body, double cost, int entryPeriod, int disposalPeriod,
                               const DepreciationParams& params, double& bookValue, int& lastPeriod,
                               const DepreciationCalendar& cal) {
  lastPeriod = entryPeriod;
  bookValue = cost;
  MethodRun r{cost,
              entryPeriod,
              disposalPeriod,
              params,
              cal,
              bookValue,
              lastPeriod,
              depreciation_start(params, cost, entryPeriod, cal),
              end_bound(disposalPeriod, cal)};
  if (r.st.startPeriod != 0) body(r);
  return std::move(r.st.amounts);
}

void post_straight_line(MethodRun& r) {
  const DepreciationParams& p = r.params;
  const DepreciationCalendar& cal = r.cal;
  std::vector<double>& d = r.st.amounts;
  // A life or rate of zero or below posts nothing, as in the other methods
  // (a negative one would post negative depreciation).
  double annual = 0.0;
  if (usable(p.life) && p.life > 0.0) {
    annual = 1.0 / p.life;
  } else if (!(p.life < 0.0) && usable(p.rate) && p.rate > 0.0 && p.method != methodDeclining) {
    annual = p.rate / 100.0;
  } else {
    return;
  }
  const double base = p.method == methodStraightOnCost ? r.cost : r.cost - r.st.salvage;
  double remaining = r.cost - r.st.salvage;
  // Nothing left above the salvage value: no posting, and the last period
  // stays where it was (a disposal follows the last real posting).
  if (remaining <= 0.0) return;

  const int c = cal.constructionPeriods;
  int months = 0;
  for (int j = r.st.startPeriod; j < r.end; ++j) {
    months += cal.months_of(j);
    if (!cal.closes_year(j)) continue;
    const int k = j - c - 1;
    r.lastPeriod = j;
    const double amount = months * base * annual / 12.0;
    if (remaining <= amount + kRestTolerance) {
      d[static_cast<std::size_t>(k)] = remaining;
      r.bookValue -= remaining;
      break;
    }
    d[static_cast<std::size_t>(k)] = amount;
    r.bookValue -= amount;
    remaining -= amount;
    months = 0;
  }
}

void post_declining(MethodRun& r) {
  const DepreciationParams& params = r.params;
  const DepreciationCalendar& cal = r.cal;
  std::vector<double>& d = r.st.amounts;
  const double life = params.life;
  if (!usable(life) || life <= 0.0) return;
  const double rate = usable(params.rate) ? static_cast<double>(params.rate) : 0.0;
  const double salvage = r.st.salvage;

  double remainingLife = std::min(life, kLongestLife);
  double value = r.cost;
  const int c = cal.constructionPeriods;
  int months = 0;
  for (int j = r.st.startPeriod; j < r.end; ++j) {
    months += cal.months_of(j);
    if (!cal.closes_year(j)) continue;
    const int k = j - c - 1;
    const double f = months / 12.0;
    const double amount = value * rate / 100.0 * f;
    if (value - salvage <= amount + kRestTolerance) {
      // The salvage value is reached: the straight line has nothing left,
      // and the asset's last posting is this one.
      r.lastPeriod = j;
      d[static_cast<std::size_t>(k)] = value - salvage;
      r.bookValue = salvage;
      return;
    }
    // Declining no longer above the straight line over the remaining life.
    if (remainingLife <= 0.0 || amount <= (value - salvage) / remainingLife * f) break;
    r.lastPeriod = j;
    d[static_cast<std::size_t>(k)] = amount;
    r.bookValue -= amount;
    value -= amount;
    remainingLife -= f;
    months = 0;
  }

  // The rest by the straight line over the remaining life, starting after the
  // last declining posting.
  DepreciationParams rest = params;
  rest.method = methodStraightLessSalvage;
  if (remainingLife > 0.0) {
    rest.life = remainingLife;
    rest.rate = 100.0 / remainingLife;
  } else {
    rest.life = 0.0;
    rest.rate = 0.0;
  }
  if (value > 0.0) {
    rest.salvage = salvage / value * 100.0;
  } else {
    value = 0.0;
    rest.salvage = 0.0;
  }
  const int lastDeclining = r.lastPeriod;
  std::vector<double> tail =
      depreciate_straight_line(value, lastDeclining, r.disposalPeriod, rest, r.bookValue, r.lastPeriod, cal);
  // The production periods after the last declining posting (all of them
  // when that posting, or the entry, lies in the construction phase).
  for (int t = std::max(lastDeclining - c, 0); t < cal.productionPeriods; ++t) {
    d[static_cast<std::size_t>(t)] = tail[static_cast<std::size_t>(t)];
  }
}

void post_years_digits(MethodRun& r) {
  const DepreciationCalendar& cal = r.cal;
  std::vector<double>& d = r.st.amounts;
  const double lifeParam = r.params.life;
  if (!usable(lifeParam) || lifeParam <= 0.0) return;
  const double life = std::min(lifeParam, kLongestLife);
  const double cost = r.cost;
  const double salvage = r.st.salvage;

  // life = whole + fraction with 0 < fraction <= 1.
  int whole = static_cast<int>(std::floor(life));
  const int yearCount = static_cast<int>(std::ceil(life));  // N
  double fraction = life - whole;
  if (fraction == 0.0) {
    whole -= 1;
    fraction = 1.0;
  }
  const double digitSum = whole * (whole + 1) / 2.0;

  // Year amounts; each posting consumes at most one new year amount, so the
  // amounts beyond the horizon are never needed.
  const int kept = std::min(yearCount, cal.periodCount + 3);
  std::vector<double> year(static_cast<std::size_t>(kept), 0.0);
  if (whole < 1) {
    year[0] = cost - salvage;
  } else {
    year[0] = (cost - salvage) * (life / ((2.0 * fraction + whole) * (whole + 1) / 2.0)) * fraction;
  }
  const double rest = cost - year[0] - salvage;
  for (int i = 1; i < kept; ++i) year[static_cast<std::size_t>(i)] = (whole - i + 1) / digitSum * rest;

  // The first accounting year: the months from the start to its close.
  int first = -1;
  int months = 0;
  for (int j = r.st.startPeriod; j <= cal.periodCount + 1; ++j) {
    months += cal.months_of(j);
    if (cal.closes_year(j)) {
      first = j;
      break;
    }
  }
  if (first < 0) return;
  double f = months / 12.0;

  const int c = cal.constructionPeriods;
  int i = 0;
  int j = first;
  while (i < yearCount && j < r.end) {
    while (j < r.end && !cal.closes_year(j)) ++j;
    if (j >= r.end) break;
    const std::size_t k = static_cast<std::size_t>(j - c - 1);
    if (i == 0) {
      if (fraction <= f) {
        d[k] += year[0];
        i = 1;
        if (fraction == f) {
          f = 1.0;
        } else {
          f -= fraction;
          if (yearCount > 1) {
            d[k] += f * year[1];
            year[1] *= 1.0 - f;
          }
        }
      } else {
        d[k] += f * year[0] / fraction;
        year[0] -= d[k];
        fraction -= f;
        f = 1.0;
      }
    } else {
      d[k] += year[static_cast<std::size_t>(i)];
      i += 1;
      if (f != 1.0 && i < yearCount) {
        d[k] += f * year[static_cast<std::size_t>(i)];
        year[static_cast<std::size_t>(i)] *= 1.0 - f;
      }
    }
    r.bookValue -= d[k];
    r.lastPeriod = j;
    j += 1;
  }
}

}  // namespace

std::vector<double> depreciate_straight_line(double cost, int entryPeriod, int disposalPeriod,
                                             const DepreciationParams& params, double& bookValue, int& lastPeriod,
                                             const DepreciationCalendar& cal) {
  return run_method(post_straight_line, cost, entryPeriod, disposalPeriod, params, bookValue, lastPeriod, cal);
}

std::vector<double> depreciate_declining(double cost, int entryPeriod, int disposalPeriod,
                                         const DepreciationParams& params, double& bookValue, int& lastPeriod,
                                         const DepreciationCalendar& cal) {
  return run_method(post_declining, cost, entryPeriod, disposalPeriod, params, bookValue, lastPeriod, cal);
}

std::vector<double> depreciate_years_digits(double cost, int entryPeriod, int disposalPeriod,
                                            const DepreciationParams& params, double& bookValue, int& lastPeriod,
                                            const DepreciationCalendar& cal) {
  return run_method(post_years_digits, cost, entryPeriod, disposalPeriod, params, bookValue, lastPeriod, cal);
}

std::vector<double> depreciate_by_method(double cost, int entryPeriod, int disposalPeriod,
                                         const DepreciationParams& params, double& bookValue, int& lastPeriod,
                                         const DepreciationCalendar& cal) {
  switch (params.method) {
    case methodStraightOnCost:
    case methodStraightLessSalvage:
      return depreciate_straight_line(cost, entryPeriod, disposalPeriod, params, bookValue, lastPeriod, cal);
    case methodDeclining:
      return depreciate_declining(cost, entryPeriod, disposalPeriod, params, bookValue, lastPeriod, cal);
    case methodYearsDigits:
      return depreciate_years_digits(cost, entryPeriod, disposalPeriod, params, bookValue, lastPeriod, cal);
    default:
      bookValue = cost;
      lastPeriod = entryPeriod;
      return std::vector<double>(static_cast<std::size_t>(std::max(cal.productionPeriods, 0)), 0.0);
  }
}
