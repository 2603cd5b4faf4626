// Replaces the user's locale for one test: the given items until the object
// goes away, then the user's locale again.
#pragma once

#include <memory>
#include <utility>

#include "toolkit/core/locale.h"

// Hands a Provider holding the given items to set_locale_provider, which all instances share; the
// destructor passes null rather than the previous provider, so two objects must not overlap in
// lifetime.
class FixedLocale {
 public:
  explicit FixedLocale(LocaleItems items) { set(std::move(items)); }
  ~FixedLocale() { set_locale_provider(nullptr); }
  // A copy's destructor would end the replacement while the original still lives.
  FixedLocale(const FixedLocale&) = delete;
  FixedLocale& operator=(const FixedLocale&) = delete;

  // Replaces the whole set without merging: numbers() after dates() puts the date fields back to
  // the LocaleItems defaults.
  void set(LocaleItems items) { set_locale_provider(std::make_unique<Provider>(std::move(items))); }

  static LocaleItems dates(int order, int monthZero, int dayZero, const char* separator) {
    LocaleItems items;
    items.dateOrder = order;
    items.monthLeadingZero = monthZero;
    items.dayLeadingZero = dayZero;
    items.dateSeparator = separator;
    return items;
  }
  static LocaleItems numbers(const char* decimal, const char* thousands) {
    LocaleItems items;
    items.decimalSeparator = decimal;
    items.thousandSeparator = thousands;
    return items;
  }

 private:
  class Provider : public LocaleProvider {
   public:
    explicit Provider(LocaleItems items) : items_(std::move(items)) {}
    LocaleItems items() const override { return items_; }

   private:
    LocaleItems items_;
  };
};
