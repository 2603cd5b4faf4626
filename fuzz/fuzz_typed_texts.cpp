// Texts the user types or pastes: dates, numbers and clipboard cells. Each
// reader works in place or into a bounded buffer, whatever the text holds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/clipboard_text.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/text/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* z = text.c_str();  // cut at the first zero byte, as a field gives it

  const PackedDate d = parse_date(z);
  if (d.month != 0 && !is_valid_date(d, 1)) __builtin_trap();
  const PackedDate m = parse_month_year(z);
  if (m.month != 0 && !is_valid_date(m, 0)) __builtin_trap();
  parse_integer(z);

  std::string number = z;
  const std::size_t before = number.size();
  double value = 0.0;
  parse_number_text(number, &value, 0);
  if (number.size() > before) __builtin_trap();
  char field[100];
  std::strncpy(field, z, sizeof field - 1);
  field[sizeof field - 1] = '\0';
  format_number_text(field, sizeof field, 0);

  char cell[16];
  for (int line = 0; line < 3; ++line) {
    for (int column = 0; column < 3; ++column) {
      if (get_clipboard_cell(z, line, column, cell, sizeof cell) && std::strlen(cell) >= sizeof cell) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
