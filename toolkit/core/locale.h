// The Windows locale items the program reads, from one replaceable provider.
// The default provider reads the user's locale (LC_ALL from the environment).
#pragma once

#include <memory>
#include <string>

struct LocaleItems {
  int dateOrder = 1;           // LOCALE_IDATE: 0 month-day-year, 1 day-month-year, 2 year-month-day
  int monthLeadingZero = 1;    // LOCALE_IMONLZERO
  int dayLeadingZero = 1;      // LOCALE_IDAYLZERO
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
