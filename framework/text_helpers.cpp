/*
 * Prepares titles, numbers, percentages and dates as display text. The versions that fill a char
 * buffer call their std::string counterparts and copy the result, so each rule exists once.
 * format_percent builds on format_decimal, which leaves separators and the field's length to
 * format_number_text.
 */
#include "framework/text_helpers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/dates/date_text.h"
#include "model/text/languages.h"
#include "model/text/number_text.h"
#include "toolkit/gui/tkit_edit.h"

std::string strip_mnemonic(const char* text) {
  std::string s = text ? text : "";
  std::size_t group = s.find("(&");
  // Removes a whole "(&X)" group: "Save (&S)" has it at 5, and 5 + 4 fits the 9 characters,
  // leaving "Save " with its blank.
  if (group != std::string::npos && group + 4 <= s.size()) s.erase(group, 4);
  std::size_t amp = s.find('&');
  if (amp != std::string::npos) s.erase(amp, 1);
  return s;
}

void strip_mnemonic(const char* text, char* out) {
  if (!out) return;
  std::string s = strip_mnemonic(text);
  // The result is never longer than the input, so a buffer the size of the input with its
  // terminator is enough.
  std::memcpy(out, s.c_str(), s.size() + 1);
}

std::string on_one_line(std::string text) {
  for (char& c : text) {
    // Each character is replaced singly, so a CR LF pair becomes two blanks and the length stays.
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

void wrap_title(std::string& text, int minLength, int percent) {
  const int length = static_cast<int>(text.size());
  if (length < minLength) return;
  // With percent 30 and 40 characters the limit is 12, so only blanks at 13 to 26 qualify as the
  // break.
  const int limit = percent * length / 100;
  const int middle = length / 2;
  int best = -1;
  int depth = 0;
  for (int i = 0; i < length; ++i) {
    char c = text[static_cast<std::size_t>(i)];
    // Blanks inside parentheses are no break points; a stray closing one is ignored, and an
    // unclosed one rules out the rest.
    if (c == '(')
      ++depth;
    else if (c == ')' && depth > 0)
      --depth;
    if (c != ' ' || depth > 0) continue;
    int fromEnd = std::min(i, length - 1 - i);
    if (fromEnd <= limit) continue;
    // The strict comparison keeps the earlier of two equally near blanks: with middle 20, 18 wins
    // over 22.
    if (best < 0 || std::abs(i - middle) < std::abs(best - middle)) best = i;
  }
  if (best >= 0) text[static_cast<std::size_t>(best)] = '\n';
}

void wrap_title(char* text, int minLength, int percent) {
  if (!text) return;
  std::string s = text;
  wrap_title(s, minLength, percent);
  // Wrapping swaps one character for another, so the length is unchanged and the buffer's own
  // terminator still ends the text.
  std::memcpy(text, s.c_str(), s.size());
}

std::string format_decimal(double value, int decimals, int localeSeparators, const VgmWidget* field) {
  // The largest double needs 309 digits; with sign, point and 15 decimals that is 326 characters.
  char plain[400];
  constexpr int mostDecimals = 15;
  constexpr int defaultDecimals = 2;
  std::snprintf(plain, sizeof plain, "%.*f", decimals < 0 || decimals > mostDecimals ? defaultDecimals : decimals,
                value);
  std::string number = plain;
  format_number_text(number, localeSeparators, field ? Tkit_EditMaxLength(field) : 0);
  return number;
}

std::string format_percent(double value, int decimals, int before, int localeSeparators, const VgmWidget* field) {
  const std::string number = format_decimal(value, decimals, localeSeparators, field);
  return before ? "%" + number : number + "%";
}

char* format_percent(double value, int decimals, int before, char* out, std::size_t size, int localeSeparators,
                     const VgmWidget* field) {
  if (!out || size == 0) return out;
  std::string s = format_percent(value, decimals, before, localeSeparators, field);
  // Cuts to leave room for the terminator: "12.50%" in a buffer of 5 becomes "12.5".
  std::size_t n = std::min(s.size(), size - 1);
  std::memcpy(out, s.data(), n);
  out[n] = '\0';
  return out;
}

std::string format_month_year_text(PackedDate date) {
  std::string text;
  format_month_year(date, text);
  return text;
}

std::string join_title_description(const char* title, const char* description) {
  std::string t = title ? title : "";
  std::string d = description ? description : "";
  // Null and empty differ: a null title gives the description alone, an empty one still gets the
  // dash.
  if (!title) return d;
  if (!description) return t;
  return interfaceRtl ? d + " - " + t : t + " - " + d;
}
int editDecimals = 6;

