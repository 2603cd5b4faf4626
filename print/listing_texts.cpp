/*
 * Builds the short texts of printed listings without keeping state: each call returns a new
 * string. Numbers are written by snprintf and then reshaped by format_number_text, and percentages
 * build on that result. The interface flag picks language code 0 instead of 1, while outputRtl
 * decides on which side a percent sign or padding goes.
 */
#include "print/listing_texts.h"

#include <algorithm>
#include <cstdio>

#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/text/label_text.h"
#include "model/text/languages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"

namespace {

constexpr int fromOutput = 1;
constexpr int fromInterface = 0;

}  // namespace

bool listing_right_to_left() { return outputRtl != 0; }

std::string listing_number(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  format_number_text(text, 0);
  return text;
}

std::string listing_percent(double value) {
  const std::string number = listing_number(value);
  return listing_right_to_left() ? "% " + number : number + " %";
}

std::string listing_text(int n, bool interface) { return text_by_number(n, interface ? fromInterface : fromOutput); }

std::string listing_heading(int n, bool interface) {
  std::string text = listing_text(n, interface);
  set_label_colon(text, 0, interface ? fromInterface : fromOutput);
  return text;
}

std::string listing_item_name(int nameNumber, int listKind, int slot, bool interface) {
  return item_name(nameNumber, listKind, interface ? fromInterface : fromOutput, slot);
}

// For k of 1 or less the label is the start date's own month. Otherwise it is the month after the
// one add_months_to_date returns: an end in month 12 gives 12 % 12 + 1 = 1 and the next year, an
// end in month 3 gives month 4 of the same year.
std::string listing_year_label(PackedDate start, int k, int slot) {
  PackedDate date = start;
  if (k > 1) {
    const PackedDate end = add_months_to_date(start, k - 1, 0, 1, 1, slot);
    const int month = end.month % 12 + 1;
    date = PackedDate::make(1, month, end.year + (month == 1 ? 1 : 0));
  }
  std::string text;
  format_month_year(date, text);
  return text;
}

std::string listing_indented(const std::string& name, int blanks) {
  // A negative count becomes 0 first, as its cast to size_t would ask for a huge string.
  const std::string pad(static_cast<std::size_t>(std::max(0, blanks)), ' ');
  return listing_right_to_left() ? name + pad : pad + name;
}
