/*
 * Turns what is typed or chosen in the horizon window into changes of the working copy. The checks
 * come before the first write, so an early return leaves the record untouched: an empty
 * HorizonEntry means nothing to do, refused() carries a message. When a phase changes its length,
 * the period end on its old last month is dropped first, and the dependent dates and tables are
 * then recomputed.
 */
#include "model/horizon/horizon_fields.h"

#include <cctype>
#include <climits>

#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/horizon/horizon_dates.h"
#include "model/horizon/month_records.h"
#include "model/horizon/period_table.h"

namespace {

constexpr int maxYear = 2200;

// The cast matters: isspace is undefined for negative values, which a plain char above 127 can
// have.
const char* skip_blanks(const char* p) {
  while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
  return p;
}

HorizonEntry refused(int message) { return HorizonEntry{false, message}; }
HorizonEntry taken() { return HorizonEntry{true, 0}; }

// Removes the end that the month-record rebuild forced on the old last
// month of a phase, so that a longer phase does not keep it.
void drop_forced_last_end(MonthRecord& record) {
  record.periodEnd = 0;
  record.dirty = 1;
}

// Takes the month count as a parameter so that a new value can be tested before it is stored.
PackedDate detail_end(const HorizonWorkRecord& work, int detailMonths) {
  return shift_horizon_date(work.horizon.productionStart, 0, detailMonths, 1, 0, work);
}

}  // namespace

bool read_whole_integer(const char* text, int* value) {
  if (text == nullptr) return false;
  const char* p = skip_blanks(text);
  // A cleared field therefore counts as 0, which the construction fields accept and the production
  // years refuse.
  if (*p == '\0') {
    *value = 0;
    return true;
  }
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (*p < '0' || *p > '9') return false;
  long long magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    // Growth stops once the value passes INT_MAX, so long long cannot overflow, but the digits are
    // still consumed for the check of the trailing text. "99999999999" stops at 9999999999 and is
    // then limited to INT_MAX, so it fails as out of range, not as unreadable.
    if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (*p - '0');
  }
  if (*skip_blanks(p) != '\0') return false;
  if (magnitude > INT_MAX) magnitude = INT_MAX;
  *value = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

// The dates come first because deriving them can shorten the detail months, and the later steps
// must see the final length.
void recompute_horizon(HorizonWorkRecord& work) {
  derive_horizon_dates(work);
  rebuild_month_records(work);
  build_period_table(work);
  clamp_reference_year(work);
}

// Suits a change of the production years: neither phase changes its length, and
// enter_production_years has already refused a horizon too short for the detail months.
void recompute_horizon_keeping_months(HorizonWorkRecord& work) {
  derive_horizon_dates(work);
  build_period_table(work);
  clamp_reference_year(work);
}

HorizonEntry enter_construction_start(HorizonWorkRecord& work, const char* text) {
  if (text == nullptr) return HorizonEntry{};
  PackedDate date = parse_month_year(text);
  if (date.isNone()) {
    // A year alone: the construction starts with the first month of that
    // accounting year's successor, January after a December close.
    int year = 0;
    const char* p = skip_blanks(text);
    // The test for an empty text is needed because read_whole_integer would accept it as year 0.
    if (*p == '\0' || !read_whole_integer(p, &year) || year < 0 || year > maxYear) return HorizonEntry{};
    // After a June close, 6 % 12 + 1 gives July of the typed year.
    date = PackedDate::make(1, work.closingMonth() % 12 + 1, year);
  }
  if (dates_equal(date, work.horizon.constructionStart)) return HorizonEntry{};
  work.horizon.constructionStart = date;
  recompute_horizon(work);
  return taken();
}

HorizonEntry enter_construction_years(HorizonWorkRecord& work, const char* text) {
  int years = 0;
  if (!read_whole_integer(text, &years)) return HorizonEntry{};
  // Years can be as large as INT_MAX here, so the product needs long long. 10 years with 0 further
  // months make 120 and pass; with 1 month they make 121 and are refused.
  if (years < 0 || 12LL * years + work.horizon.constructionMonths > maxConstructionMonths) {
    return refused(messageConstructionTooLong);
  }
  if (years == work.horizon.constructionYears) return HorizonEntry{};
  // The count must be taken before the new years are stored, or n - 1 would no longer be the old
  // last month.
  const int n = work.constructionMonthCount();
  if (n > 0) drop_forced_last_end(work.constructionMonth(n - 1));
  work.horizon.constructionYears = static_cast<std::uint8_t>(years);
  recompute_horizon(work);
  return taken();
}

HorizonEntry enter_construction_months(HorizonWorkRecord& work, const char* text) {
  int months = 0;
  if (!read_whole_integer(text, &months)) return HorizonEntry{};
  if (months < 0 || months > 11) return refused(messageConstructionMonths);
  if (12 * work.horizon.constructionYears + months > maxConstructionMonths) {
    return refused(messageConstructionTooLong);
  }
  if (months == work.horizon.constructionMonths) return HorizonEntry{};
  const int n = work.constructionMonthCount();
  if (n > 0) drop_forced_last_end(work.constructionMonth(n - 1));
  work.horizon.constructionMonths = static_cast<std::uint8_t>(months);
  recompute_horizon(work);
  return taken();
}

HorizonEntry enter_production_years(HorizonWorkRecord& work, const char* text) {
  int years = 0;
  if (!read_whole_integer(text, &years)) return HorizonEntry{};
  if (years < 1 || years > maxProductionYears) return refused(messageProductionYears);
  if (work.entered()) {
    // Tests the end the new value would give: production from September 2026 with a December close
    // and 1 year ends in December 2026, so 4 detail months fit and 5 do not.
    const PackedDate end = shift_horizon_date(work.horizon.productionStart, years, 0, 1, 1, work);
    if (compare_dates('>', detail_end(work, work.horizon.productionMonths), end)) {
      return refused(messageProductionYears);
    }
  }
  if (years == work.productionYears()) return HorizonEntry{};
  work.horizon.productionYears = static_cast<std::int16_t>(years);
  recompute_horizon_keeping_months(work);
  return taken();
}

HorizonEntry enter_detail_months(HorizonWorkRecord& work, const char* text) {
  int months = 0;
  if (!read_whole_integer(text, &months)) return HorizonEntry{};
  if (months < 0 || months > maxDetailMonths) return refused(messageDetailMonths);
  if (work.entered() && compare_dates('>', detail_end(work, months), work.horizon.horizonEnd)) {
    return refused(messageDetailMonths);
  }
  if (months == work.horizon.productionMonths) return HorizonEntry{};
  const int d = work.detailMonthCount();
  if (d > 0) drop_forced_last_end(work.detailMonth(d - 1));
  work.horizon.productionMonths = static_cast<std::int16_t>(months);
  // The dates are not derived again: none of them depends on the detail months, and the fit was
  // checked above. Without a construction start, deriving would also set the value just stored
  // back to 0.
  rebuild_month_records(work);
  build_period_table(work);
  clamp_reference_year(work);
  return taken();
}

HorizonEntry choose_closing_month(HorizonWorkRecord& work, int month) {
  if (month < 1 || month > 12 || month == work.closingMonth()) return HorizonEntry{};
  if (work.entered()) {
    // The ends the old closing month forced would cut the new accounting
    // years in the wrong place.
    const int old = work.closingMonth();
    for (MonthRecord& r : work.months) {
      // Clears the end in every record of that calendar month, in both phases, whether it was
      // forced or not.
      if (r.month == old) drop_forced_last_end(r);
    }
  }
  work.horizon.horizonStart.month = static_cast<std::int8_t>(month);
  // Without a construction start only the month is stored; it takes effect when a start is
  // entered.
  if (work.entered()) recompute_horizon(work);
  return taken();
}

// An index out of range is ignored without a message. No date or period depends on the choice
// here, so nothing is recomputed.
HorizonEntry choose_reference_year(HorizonWorkRecord& work, int index) {
  if (index < 0 || index >= work.productionYears() || index == work.horizon.referenceYearIndex) return HorizonEntry{};
  work.horizon.referenceYearIndex = static_cast<std::int16_t>(index);
  return taken();
}
