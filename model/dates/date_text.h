// Dates as the user reads and types them. The order of the parts, the
// separator and the leading zeros follow the user's locale, read afresh at
// every call (locale_items); the program's own settings play no part.
#pragma once

#include <string>

#include "model/dates/packed_date.h"

// Month and year ("03.2007"); an empty text for a date without month.
void format_month_year(PackedDate date, std::string& text);
// Day, month and year ("5.03.2007"); an empty text for a date without month.
void format_date(PackedDate date, std::string& text);
// Day and month of the last day of the date's month, no year.
void format_month_end(PackedDate date, std::string& text);
// The input hints made of the words for month and year (texts 887, 888) and
// day (886), in brackets when bracketFlag is set; languageFlag 0 takes the
// words from the interface language, 1 from the output language.
std::string& format_month_year_hint(std::string& text, int bracketFlag, int languageFlag);
std::string& format_date_hint(std::string& text, int bracketFlag, int languageFlag);
// With an unknown date order in the locale the five functions above leave
// the text as it was.

// A month and a year separated by a run of non-digits; the date with day 1,
// or 0 (no date) when the text is no such date.
PackedDate parse_month_year(const char* text);
// Three integers separated by runs of non-digits; the date or 0.
PackedDate parse_date(const char* text);
// The integer at the start of the text (after blanks), 0 when there is none.
int parse_integer(const char* text);
