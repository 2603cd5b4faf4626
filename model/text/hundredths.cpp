#include "model/text/hundredths.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

double hundredths_to_double(std::int16_t n) {
  const int q = n / 100;
  return q + (n - 100 * q) / 100.0;
}

std::int16_t double_to_hundredths(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 327.68) return INT16_MAX;
  if (x <= -327.69) return INT16_MIN;
  // The product x x 100 in binary can lie just below the whole number the
  // user typed (0.29 x 100 is 28.999...); the shortest decimal text that
  // reads back as x holds the digits that were meant, so the truncation
  // works on those.
  char digits[64];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, x, std::chars_format::fixed);
  if (error != std::errc()) return static_cast<std::int16_t>(std::trunc(x * 100.0));
  const std::string_view text(digits, static_cast<std::size_t>(end - digits));
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  long whole = 0;
  for (; i < text.size() && text[i] != '.'; ++i) whole = whole * 10 + (text[i] - '0');
  int fraction = 0;
  int taken = 0;
  if (i < text.size() && text[i] == '.') ++i;
  for (; i < text.size() && taken < 2; ++i, ++taken) fraction = fraction * 10 + (text[i] - '0');
  for (; taken < 2; ++taken) fraction *= 10;
  long result = whole * 100 + fraction;
  if (negative) result = -result;
  if (result > INT16_MAX) result = INT16_MAX;
  if (result < INT16_MIN) result = INT16_MIN;
  return static_cast<std::int16_t>(result);
}
