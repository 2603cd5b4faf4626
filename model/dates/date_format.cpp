#include <cstdio>

#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/text/texts.h"
#include "toolkit/core/locale.h"

namespace {

// The locale's date separator: at most two characters, "/" when empty.
std::string date_separator(const LocaleItems& items) {
  std::string separator = items.dateSeparator.substr(0, 2);
  if (separator.empty() || separator[0] == '\0') separator = "/";
  return separator;
}

int width_of(int leadingZero) { return leadingZero != 0 ? 2 : 1; }

}  // namespace

void format_month_year(PackedDate date, std::string& text) {
  const LocaleItems items = locale_items();
  if (items.dateOrder < 0 || items.dateOrder > 2) return;
  if (date.month == 0) {
    text.clear();
    return;
  }
  const std::string sep = date_separator(items);
  const int monthWidth = width_of(items.monthLeadingZero);
  char buffer[64];
  if (items.dateOrder == 2) {
    std::snprintf(buffer, sizeof buffer, "%02d%s%0*d", date.year, sep.c_str(), monthWidth, date.month);
  } else {
    std::snprintf(buffer, sizeof buffer, "%0*d%s%02d", monthWidth, date.month, sep.c_str(), date.year);
  }
  text = buffer;
}

void format_date(PackedDate date, std::string& text) {
  const LocaleItems items = locale_items();
  if (items.dateOrder < 0 || items.dateOrder > 2) return;
  if (date.month == 0) {
    text.clear();
    return;
  }
  const std::string sep = date_separator(items);
  const int monthWidth = width_of(items.monthLeadingZero);
  const int dayWidth = width_of(items.dayLeadingZero);
  char buffer[64];
  switch (items.dateOrder) {
    case 0:
      std::snprintf(buffer, sizeof buffer, "%0*d%s%0*d%s%02d", monthWidth, date.month, sep.c_str(),
                    dayWidth, date.day, sep.c_str(), date.year);
      break;
    case 1:
      std::snprintf(buffer, sizeof buffer, "%0*d%s%0*d%s%02d", dayWidth, date.day, sep.c_str(),
                    monthWidth, date.month, sep.c_str(), date.year);
      break;
    default:
      std::snprintf(buffer, sizeof buffer, "%02d%s%0*d%s%0*d", date.year, sep.c_str(), monthWidth,
                    date.month, sep.c_str(), dayWidth, date.day);
      break;
  }
  text = buffer;
}

void format_month_end(PackedDate date, std::string& text) {
  const LocaleItems items = locale_items();
  if (items.dateOrder < 0 || items.dateOrder > 2) return;
  if (date.month == 0) {
    text.clear();
    return;
  }
  const std::string sep = date_separator(items);
  const int monthWidth = width_of(items.monthLeadingZero);
  const int dayWidth = width_of(items.dayLeadingZero);
  const int lastDay = days_in_month(date.month, date.year);
  char buffer[64];
  if (items.dateOrder == 1) {
    std::snprintf(buffer, sizeof buffer, "%0*d%s%0*d", dayWidth, lastDay, sep.c_str(), monthWidth,
                  date.month);
  } else {
    std::snprintf(buffer, sizeof buffer, "%0*d%s%0*d", monthWidth, date.month, sep.c_str(), dayWidth,
                  lastDay);
  }
  text = buffer;
}

std::string& format_month_year_hint(std::string& text, int bracketFlag, int languageFlag) {
  const LocaleItems items = locale_items();
  if (items.dateOrder < 0 || items.dateOrder > 2) return text;
  const std::string sep = date_separator(items);
  const std::string month = text_by_number(887, languageFlag);
  const std::string year = text_by_number(888, languageFlag);
  std::string hint = items.dateOrder == 2 ? year + sep + month : month + sep + year;
  text = bracketFlag ? "(" + hint + ")" : hint;
  return text;
}

std::string& format_date_hint(std::string& text, int bracketFlag, int languageFlag) {
  const LocaleItems items = locale_items();
  if (items.dateOrder < 0 || items.dateOrder > 2) return text;
  const std::string sep = date_separator(items);
  const std::string day = text_by_number(886, languageFlag);
  const std::string month = text_by_number(887, languageFlag);
  const std::string year = text_by_number(888, languageFlag);
  std::string hint;
  switch (items.dateOrder) {
    case 0:
      hint = month + sep + day + sep + year;
      break;
    case 1:
      hint = day + sep + month + sep + year;
      break;
    default:
      hint = year + sep + month + sep + day;
      break;
  }
  text = bracketFlag ? "(" + hint + ")" : hint;
  return text;
}
