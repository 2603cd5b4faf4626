// Numbers as the user reads and types them. Reals are first printed in the
// plain form ("%.*f": '.' as decimal point, an optional leading '-') and then
// turned into the user's form; typed numbers go the other way. The separators
// come from the program's settings, or from the user's locale when the
// caller asks for it (useLocale 1). Only the first character of a separator
// is ever written or recognised.
#pragma once

#include <cstddef>
#include <string>

// The useLocale argument: the separators of the program's settings, or the
// user's locale (the clipboard's numbers).
inline constexpr int programSeparators = 0;
inline constexpr int localeSeparators = 1;

// The longest number text the program writes, in the user's form: a
// number whose text is longer fits no cell and no field of its own length.
inline constexpr int longestNumberText = 99;

// Rewrites a plain number text in the user's form: the decimal separator in
// place of '.', and the thousands separator between groups of three digits
// when grouping is on. fieldMaxLength is the maximum length of the edit field
// the text is meant for (0: none); a grouped form longer than that is dropped
// for the plain digits with the settings' decimal separator and no grouping.
void format_number_text(std::string& text, int useLocale, int fieldMaxLength = 0);
// The same on a zero-terminated buffer of size bytes. A result that would not
// fit is written without grouping (as long as the plain text).
void format_number_text(char* text, std::size_t size, int useLocale, int fieldMaxLength = 0);

// Reads a number in the user's form. The text is rewritten in place into the
// plain form; on success the value goes to *value and the result is non-zero.
// A text with an exponent ('E' or 'e'), a misplaced '.' or a thousands
// separator away from a group position is refused, and *value is untouched.
int parse_number_text(std::string& text, double* value, int useLocale);
int parse_number_text(char* text, double* value, int useLocale);

// Reads a whole number: blanks around it, an optional sign and digits only
// ("12", "-3"); anything else ("ten", "1.5", "8x", an empty text) gives 0
// and leaves *value untouched.
int parse_whole_number(const std::string& text, long* value);
