/*
 * Formats numbers and dates, leaving separators and order to the model's formatters.
 */
#include "results/cell_format.h"

#include <cstdio>

#include "model/dates/date_text.h"
#include "model/text/number_text.h"

std::string number_text(double value, int decimals, int useLocale) {
  char buffer[400];
  // Decimals outside 0 to 15 become 2, so at most 326 characters reach the buffer.
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals < 0 || decimals > 15 ? 2 : decimals, value);
  std::string t = buffer;
  format_number_text(t, useLocale);
  return t;
}

std::string month_year_text(PackedDate date) {
  std::string t;
  format_month_year(date, t);
  return t;
}
