/*
 * Turns dates, and the hints that show how to type them, into text in the order and with the
 * separator of the locale. The public functions only choose a layout or a flag; two helpers build
 * the parts and hand them to in_date_order, which joins them. Each helper reads the locale once
 * per call, so order, separator and leading zeros come from the same reading. An unknown date
 * order ends both helpers before the caller's text is touched.
 */
#include <cstdio>

#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/text/texts.h"
#include "toolkit/core/locale.h"

namespace {

// The locale's date separator: at most two characters, "/" when empty.
std::string date_separator(const LocaleItems& items) {
  std::string separator = items.dateSeparator.substr(0, 2);
  // A separator that starts with a terminator counts as empty too, so no null character gets into
  // the text.
  if (separator.empty() || separator[0] == '\0') separator = "/";
  return separator;
}

int width_of(int leadingZero) { return leadingZero != 0 ? 2 : 1; }

bool known_date_order(const LocaleItems& items) { return items.dateOrder >= 0 && items.dateOrder <= 2; }

std::string padded(int value, int width) {
  char buffer[16];
  // The width is a minimum and cuts nothing off: 5 gives "5" at width 1 and "05" at width 2, while
  // 2007 stays "2007" at width 2.
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

// The parts of a date joined by the locale's separator in its order
// (0 month-day-year, 1 day-month-year, 2 year-month-day); a null part is
// left out with its separator.
std::string in_date_order(const LocaleItems& items, const std::string* day, const std::string* month,
                          const std::string* year) {
  const std::string* const orders[3][3] = {{month, day, year}, {day, month, year}, {year, month, day}};
  // The index is not checked here, so callers must have passed known_date_order first.
  const auto& parts = orders[items.dateOrder];
  const std::string sep = date_separator(items);
  std::string out;
  bool first = true;
  for (const std::string* part : parts) {
    if (part == nullptr) continue;
    // The separator goes before every part but the first one written, so a left-out part leaves no
    // stray separator at either end. Order 1 without a day gives month, separator, year.
    if (!first) out += sep;
    out += *part;
    first = false;
  }
  return out;
}

enum class DateLayout { dayMonthYear, monthYear, monthEnd };

void format_in_locale_order(PackedDate date, DateLayout layout, std::string& text) {
  const LocaleItems items = locale_items();
  // This test precedes the one for an empty date: with an unknown order even a date without month
  // does not clear the text.
  if (!known_date_order(items)) return;
  if (date.month == 0) {
    text.clear();
    return;
  }
  const bool withDay = layout != DateLayout::monthYear;
  const bool withYear = layout != DateLayout::monthEnd;
  std::string day;
  if (withDay) {
    // For a month end the date's own day is ignored; any date in February 2008 shows 29.
    const int dayOfMonth = layout == DateLayout::monthEnd ? days_in_month(date.month, date.year) : date.day;
    day = padded(dayOfMonth, width_of(items.dayLeadingZero));
  }
  const std::string month = padded(date.month, width_of(items.monthLeadingZero));
  // The year has two digits at least.
  const std::string year = padded(date.year, 2);
  text = in_date_order(items, withDay ? &day : nullptr, &month, withYear ? &year : nullptr);
}

// The hint made of the words for the parts (texts 886 day, 887 month,
// 888 year); the day only when withDay is set.
std::string& format_hint(std::string& text, int bracketFlag, int languageFlag, bool withDay) {
  const LocaleItems items = locale_items();
  if (!known_date_order(items)) return text;
  const std::string day = withDay ? text_by_number(886, languageFlag) : std::string();
  const std::string month = text_by_number(887, languageFlag);
  const std::string year = text_by_number(888, languageFlag);
  const std::string hint = in_date_order(items, withDay ? &day : nullptr, &month, &year);
  text = bracketFlag ? "(" + hint + ")" : hint;
  // Hands back the caller's own string, so the call can be used directly as an argument.
  return text;
}

}  // namespace

void format_month_year(PackedDate date, std::string& text) {
  format_in_locale_order(date, DateLayout::monthYear, text);
}

void format_date(PackedDate date, std::string& text) { format_in_locale_order(date, DateLayout::dayMonthYear, text); }

void format_month_end(PackedDate date, std::string& text) { format_in_locale_order(date, DateLayout::monthEnd, text); }

std::string& format_month_year_hint(std::string& text, int bracketFlag, int languageFlag) {
  return format_hint(text, bracketFlag, languageFlag, false);
}

std::string& format_date_hint(std::string& text, int bracketFlag, int languageFlag) {
  return format_hint(text, bracketFlag, languageFlag, true);
}
