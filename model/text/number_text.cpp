#include "model/text/number_text.h"

#include <algorithm>
#include <cstring>

#include "model/settings_record.h"
#include "toolkit/core/core.h"
#include "toolkit/core/locale.h"

namespace {

struct Separators {
  char decimal = '.';
  char thousands = '\0';  // '\0': none
  bool grouping = false;
};

// First character of a separator text of up to four characters.
char first_of(const char* text, std::size_t room) { return room > 0 && text[0] != '\0' ? text[0] : '\0'; }

// A missing decimal separator would cut the number at its decimal point;
// the plain '.' keeps the value.
char decimal_or_point(char c) { return c != '\0' ? c : '.'; }

char settings_decimal() {
  return decimal_or_point(first_of(settings.decimalSeparator, sizeof settings.decimalSeparator));
}

Separators choose_separators(int useLocale) {
  Separators s;
  if (useLocale) {
    const LocaleItems items = locale_items();
    s.decimal = decimal_or_point(items.decimalSeparator.empty() ? '\0' : items.decimalSeparator[0]);
    s.thousands = items.thousandSeparator.empty() ? '\0' : items.thousandSeparator[0];
    s.grouping = s.thousands != '\0';
  } else {
    s.decimal = settings_decimal();
    s.thousands = first_of(settings.thousandsSeparator, sizeof settings.thousandsSeparator);
    s.grouping = settings.groupThousands != 0;
  }
  return s;
}

// The user's form of a plain number text, built from the right.
std::string grouped_form(const std::string& plain, const Separators& s, bool grouping) {
  const bool negative = !plain.empty() && plain[0] == '-';
  const std::size_t begin = negative ? 1 : 0;
  bool decimalsAhead = plain.find('.', begin) != std::string::npos;
  std::string reversed;
  int count = 0;
  for (std::size_t i = plain.size(); i-- > begin;) {
    const char c = plain[i];
    if (decimalsAhead) {
      if (c == '.') {
        reversed += s.decimal;
        decimalsAhead = false;
      } else {
        reversed += c;
      }
      continue;
    }
    reversed += c;
    ++count;
    if (count == 3 && grouping && s.thousands != '\0' && i > begin) {
      reversed += s.thousands;
      count = 0;
    }
  }
  if (negative) reversed += '-';
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}

// The plain digits with their first '.' replaced by a decimal separator.
std::string ungrouped_form(const std::string& plain, char decimal) {
  std::string text = plain;
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text[point] = decimal;
  return text;
}

// Rebuilds a typed number in the plain form. A '.' where it cannot stand
// becomes 'Q', a character no number holds, so that the conversion fails.
std::string plain_form(const std::string& typed, const Separators& s) {
  const bool hasSign = typed.find('-') != std::string::npos;
  // With a sign in the text the first character is taken as the sign.
  const std::size_t begin = hasSign ? 1 : 0;
  bool inDecimals = typed.size() > begin && typed.find(s.decimal, begin) != std::string::npos;
  std::string reversed;
  int count = 0;
  for (std::size_t i = typed.size(); i-- > begin;) {
    const char c = typed[i];
    if (inDecimals) {
      if (c == s.decimal) {
        reversed += '.';
        inDecimals = false;
      } else {
        reversed += c == '.' ? 'Q' : c;
      }
      continue;
    }
    if (count == 3) {
      // A group position: the thousands separator is dropped here only.
      if (s.thousands != '\0' && c == s.thousands) {
        count = 0;
        continue;
      }
      count = 1;
    } else {
      ++count;
    }
    reversed += c == '.' ? 'Q' : c;
  }
  if (hasSign) reversed += '-';
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}

// A number that prints as zero shows no sign: -0.004 at two decimals, or
// a quantity of -5 at a price of 0, read "-0.00".
std::string unsigned_zero(const std::string& plain) {
  if (plain.empty() || plain[0] != '-') return plain;
  const bool zero = plain.find_first_not_of("0.", 1) == std::string::npos && plain.size() > 1;
  return zero ? plain.substr(1) : plain;
}

}  // namespace

void format_number_text(std::string& text, int useLocale, int fieldMaxLength) {
  const std::string plain = unsigned_zero(text);
  const Separators s = choose_separators(useLocale);
  std::string result = grouped_form(plain, s, s.grouping);
  if (fieldMaxLength > 0 && result.size() > static_cast<std::size_t>(fieldMaxLength)) {
    // The field takes the settings' decimal separator even in locale mode.
    result = ungrouped_form(plain, settings_decimal());
  }
  text = result;
}

void format_number_text(char* text, std::size_t size, int useLocale, int fieldMaxLength) {
  if (text == nullptr || size == 0) return;
  const std::string plain = unsigned_zero(std::string(text, strnlen(text, size - 1)));
  std::string result = plain;
  format_number_text(result, useLocale, fieldMaxLength);
  if (result.size() > size - 1) {
    result = ungrouped_form(plain, choose_separators(useLocale).decimal);
  }
  const std::size_t length = std::min(result.size(), size - 1);
  std::memcpy(text, result.data(), length);
  text[length] = '\0';
}

int parse_number_text(std::string& text, double* value, int useLocale) {
  if (text.find_first_of("Ee") != std::string::npos) return 0;
  const Separators s = choose_separators(useLocale);
  text = plain_form(text, s);
  double parsed = 0.0;
  if (!Core_StrToDouble(text.c_str(), &parsed)) return 0;
  if (value != nullptr) *value = parsed;
  return 1;
}

int parse_number_text(char* text, double* value, int useLocale) {
  if (text == nullptr) return 0;
  std::string working = text;
  const int result = parse_number_text(working, value, useLocale);
  // The plain form is never longer than the typed text.
  std::memcpy(text, working.c_str(), working.size() + 1);
  return result;
}

int parse_whole_number(const std::string& text, long* value) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  const std::size_t last = text.find_last_not_of(' ');
  std::size_t i = first;
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  if (i > last) return 0;
  // Beyond nine digits a count is no count any window takes.
  constexpr std::size_t maxDigits = 9;
  if (last - i + 1 > maxDigits) return 0;
  long n = 0;
  for (; i <= last; ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    n = n * 10 + (text[i] - '0');
  }
  if (value != nullptr) *value = negative ? -n : n;
  return 1;
}
