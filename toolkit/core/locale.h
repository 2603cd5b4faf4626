// The Windows locale items the program reads, from one replaceable provider.
// The default provider reads the user's locale (LC_ALL, LC_NUMERIC, LC_TIME
// and LANG from the environment, as setlocale does).
#pragma once

#include <memory>
#include <string>

struct LocaleItems {
  int dateOrder = 1;                    // LOCALE_IDATE: 0 month-day-year, 1 day-month-year, 2 year-month-day
  int monthLeadingZero = 1;             // LOCALE_IMONLZERO
  int dayLeadingZero = 1;               // LOCALE_IDAYLZERO
  std::string dateSeparator = "/";      // LOCALE_SDATE, one byte of the code page
  std::string decimalSeparator = ".";   // LOCALE_SDECIMAL, one byte
  std::string thousandSeparator = ",";  // LOCALE_STHOUSAND, one byte or empty for none
};

class LocaleProvider {
 public:
  virtual ~LocaleProvider() = default;
  virtual LocaleItems items() const = 0;
};

// The items of the current provider.
LocaleItems locale_items();
// Replaces the provider (tests); null restores the user's locale.
void set_locale_provider(std::unique_ptr<LocaleProvider> provider);
// The user's locale as the default provider reads it.
LocaleItems read_user_locale();

// The pieces of read_user_locale, for callers and tests that start from
// texts of their own.
//
// Date order, separator and leading zeros from a strftime date format
// ("%d.%m.%Y", "%m/%d/%y", "%Y-%m-%d", "%e/%m/%Y", "%-m/%-d/%y", "%D",
// "%F"); items keeps its values for what the format does not tell.
void apply_date_format(const std::string& format, LocaleItems* items);
// A separator given in UTF-8 as one byte of the ANSI code page: the byte
// itself when the code page has it, else the nearest one-byte form (a
// narrow or thin space becomes the no-break space 0xA0 when the code page
// has one, else a blank; a typographic apostrophe becomes '\''), else
// fallback. An empty separator stays empty.
std::string one_byte_separator(const std::string& utf8, const std::string& fallback);
