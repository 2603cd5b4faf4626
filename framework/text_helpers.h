// Small text helpers of the windows: mnemonics, long titles, percentages,
// and the title of the save question.
#pragma once

#include <cstddef>
#include <string>

#include "model/dates/packed_date.h"

struct VgmWidget;

// Decimals of edit fields and of numbers written to the clipboard.
extern int editDecimals;

// The text without a four-character group that begins with "(&" (a
// bracketed mnemonic), then without its first '&'.
std::string strip_mnemonic(const char* text);
// The same into out, which must hold strlen(text) + 1 bytes.
void strip_mnemonic(const char* text, char* out);

// A title of at least minLength characters is broken in two lines: among the
// blanks outside round brackets that lie more than percent x length / 100
// characters from the nearer end, the one nearest to the middle (the first
// of equally near ones) becomes a line feed. Without such a blank the text
// stays.
void wrap_title(std::string& text, int minLength, int percent);
void wrap_title(char* text, int minLength, int percent);
// A heading as a message names it: its lines joined by blanks.
std::string on_one_line(std::string text);

// "%.*f" with the decimals (2 for a count outside 0..15, as a settings
// record from elsewhere may hold), made readable by format_number_text (the
// locale's separators when localeSeparators is 1, else the settings'; field
// gives the length limit of an edit field, or null).
std::string format_decimal(double value, int decimals, int localeSeparators, const VgmWidget* field = nullptr);
// The same with "%" after the number, or before it when before is non-zero.
std::string format_percent(double value, int decimals, int before, int localeSeparators, const VgmWidget* field);
char* format_percent(double value, int decimals, int before, char* out, std::size_t size, int localeSeparators,
                     const VgmWidget* field);

// The month and year of a date as format_month_year writes them.
std::string format_month_year_text(PackedDate date);

// Title and description joined by " - ", the description first in a
// right-to-left interface; either may be null; two nulls give "".
std::string join_title_description(const char* title, const char* description);
