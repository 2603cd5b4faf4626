// The number and date texts the result tables and the results summary
// share.
#pragma once

#include <string>

#include "model/dates/packed_date.h"

// "%.*f" with the decimals, then the user's separators (the locale's with
// useLocale 1, else the settings').
std::string number_text(double value, int decimals, int useLocale);
// Month and year in the locale's order; empty for a date without month.
std::string month_year_text(PackedDate date);
