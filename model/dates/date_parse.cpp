#include <cctype>
#include <climits>

#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "toolkit/core/locale.h"

// The scanners read the text in place and copy nothing, so a run of
// separator characters of any length is read safely.
namespace {

// "%d": blanks, an optional sign and at least one digit. Values beyond the
// range of int are held at its ends (they fail every range test anyway).
bool scan_integer(const char*& p, int* value) {
  const char* q = p;
  while (*q != '\0' && std::isspace(static_cast<unsigned char>(*q))) ++q;
  bool negative = false;
  if (*q == '+' || *q == '-') {
    negative = *q == '-';
    ++q;
  }
  if (*q < '0' || *q > '9') return false;
  long long magnitude = 0;
  for (; *q >= '0' && *q <= '9'; ++q) {
    if (magnitude <= static_cast<long long>(INT_MAX) + 1) magnitude = magnitude * 10 + (*q - '0');
  }
  long long v = negative ? -magnitude : magnitude;
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  *value = static_cast<int>(v);
  p = q;
  return true;
}

// "%[^0-9]": one or more characters that are not digits.
bool scan_separator_run(const char*& p) {
  const char* q = p;
  while (*q != '\0' && (*q < '0' || *q > '9')) ++q;
  if (q == p) return false;
  p = q;
  return true;
}

int locale_date_order() { return locale_items().dateOrder; }

}  // namespace

PackedDate parse_month_year(const char* text) {
  const int order = locale_date_order();
  if (text == nullptr || order < 0 || order > 2) return PackedDate{};
  const char* p = text;
  int first = 0, second = 0;
  if (!scan_integer(p, &first) || !scan_separator_run(p) || !scan_integer(p, &second)) return PackedDate{};
  const int month = order == 2 ? second : first;
  const int year = order == 2 ? first : second;
  if (month < 1 || month > 12 || year < 0 || year > 2200) return PackedDate{};
  return PackedDate::make(1, month, year);
}

PackedDate parse_date(const char* text) {
  const int order = locale_date_order();
  if (text == nullptr || order < 0 || order > 2) return PackedDate{};
  const char* p = text;
  int a = 0, b = 0, c = 0;
  if (!scan_integer(p, &a) || !scan_separator_run(p) || !scan_integer(p, &b) || !scan_separator_run(p) ||
      !scan_integer(p, &c)) {
    return PackedDate{};
  }
  int day = 0, month = 0, year = 0;
  switch (order) {
    case 0: month = a, day = b, year = c; break;
    case 1: day = a, month = b, year = c; break;
    default: year = a, month = b, day = c; break;
  }
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 0 || year > 2200) return PackedDate{};
  const PackedDate date = PackedDate::make(day, month, year);
  if (!is_valid_date(date, 1)) return PackedDate{};
  return date;
}

int parse_integer(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  int value = 0;
  return scan_integer(p, &value) ? value : 0;
}
