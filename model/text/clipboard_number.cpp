#include "model/text/clipboard_number.h"

#include <cctype>

#include "model/clipboard_text.h"
#include "model/settings_record.h"
#include "model/text/number_text.h"
#include "toolkit/core/core.h"
#include "toolkit/core/locale.h"

namespace {

constexpr std::size_t groupDigits = 3;

char first_or_point(const std::string& separator) { return separator.empty() ? '.' : separator[0]; }
char first_or_none(const std::string& separator) { return separator.empty() ? '\0' : separator[0]; }

// A number with an exponent is no number the program reads, typed or
// pasted ("1e6" as well as "1e308").
bool has_exponent(const std::string& text) { return text.find_first_of("eE") != std::string::npos; }

bool digits(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

constexpr char noBreakSpace = '\xA0';  // in the code page

// The characters other programs group thousands by: a blank, a no-break
// space, an apostrophe, the program's and the locale's thousands
// separators, and a point or a comma where it is not the decimal
// separator. A letter or a dash between digits groups nothing: "1e308"
// is no 1308 nor "12-345" 12345.
bool is_grouping(char c, char decimal) {
  if (c == decimal || c == '\0') return false;
  if (c == ' ' || c == noBreakSpace || c == '\'' || c == '.' || c == ',') return true;
  return c == settings.thousandsSeparator[0] || c == first_or_none(locale_items().thousandSeparator);
}

// The number when its whole part is grouped in threes by one of the
// grouping characters.
bool read_grouped(std::string text, char decimal, double* value) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  text = text.substr(start);
  std::string plain;
  if (text[0] == '-' || text[0] == '+') {
    plain += text[0];
    text = text.substr(1);
  }
  const std::size_t point = text.find(decimal);
  const std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  if (point != std::string::npos && !digits(fraction)) return false;
  const std::size_t first = whole.find_first_not_of("0123456789");
  if (first == std::string::npos || first == 0 || first > groupDigits) return false;
  const char separator = whole[first];
  if (!is_grouping(separator, decimal)) return false;
  plain += whole.substr(0, first);
  for (std::size_t at = first; at < whole.size(); at += groupDigits + 1) {
    const std::string group = whole.substr(at + 1, groupDigits);
    if (whole[at] != separator || group.size() != groupDigits || !digits(group)) return false;
    plain += group;
  }
  if (!fraction.empty()) plain += "." + fraction;
  return Core_StrToDouble(plain.c_str(), value) != 0;
}

}  // namespace

bool parse_clipboard_number(const std::string& text, double* value) {
  if (has_exponent(text)) return false;
  std::string asCopied = text, asShown = text;
  if (parse_number_text(asCopied, value, localeSeparators) || parse_number_text(asShown, value, programSeparators))
    return true;
  const char programDecimal = settings.decimalSeparator[0] ? settings.decimalSeparator[0] : '.';
  return read_grouped(text, programDecimal, value) ||
         read_grouped(text, first_or_point(locale_items().decimalSeparator), value);
}

bool parse_pasted_number(const std::string& cell, double* value) {
  return !paste_cell_cut(cell) && parse_clipboard_number(cell, value);
}
