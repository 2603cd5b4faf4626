// The locale items: a replaceable provider, the user's locale by default.
#include <gtest/gtest.h>

#include "toolkit/core/codepage.h"
#include "toolkit/core/locale.h"

#include <cstdlib>
#include <string>

#include "support/fixed_locale.h"
#include "support/temp_folder.h"

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (had_) {
      setenv(name_.c_str(), old_.c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

TEST(Locale, ProviderCanBeReplacedAndRestored) {
  LocaleItems german;
  german.dateOrder = 1;
  german.dateSeparator = ".";
  german.decimalSeparator = ",";
  german.thousandSeparator = ".";
  {
    FixedLocale fixed(german);
    LocaleItems got = locale_items();
    EXPECT_EQ(got.decimalSeparator, ",");
    EXPECT_EQ(got.thousandSeparator, ".");
    EXPECT_EQ(got.dateSeparator, ".");
  }  // gives the provider back: set_locale_provider(nullptr)
  ScopedEnvironment c("LC_ALL", "C");
  EXPECT_EQ(locale_items().decimalSeparator, ".");
}

TEST(Locale, DefaultReadsTheUsersLocale) {
  // The C locale: "." decimal, no grouping, dates "%m/%d/%y".
  ScopedEnvironment c("LC_ALL", "C");
  LocaleItems items = read_user_locale();
  EXPECT_EQ(items.decimalSeparator, ".");
  EXPECT_EQ(items.thousandSeparator, "");
  EXPECT_EQ(items.dateOrder, 0);
  EXPECT_EQ(items.dateSeparator, "/");
  EXPECT_EQ(items.dayLeadingZero, 1);
  EXPECT_EQ(items.monthLeadingZero, 1);
}

// Locales compiled into a temporary folder (LOCPATH) from the sources of
// the Debian package "locales", so that the test does not depend on which
// locales the machine has generated.
TEST(Locale, DefaultFollowsTheLocaleOfTheEnvironment) {
  TempFolder temp;
  struct Case {
    const char* name;
    const char* decimal;
    const char* thousands;  // in code page 1252
    int order;
    const char* separator;
  } cases[] = {
      // de_DE: "," and ".", dates "%d.%m.%Y".
      {"de_DE", ",", ".", 1, "."},
      // fr_FR: ",", a narrow no-break space (U+202F, nearest 0xA0), "%d/%m/%Y".
      {"fr_FR", ",", "\xA0", 1, "/"},
  };
  ASSERT_EQ(set_ansi_code_page(1252), 1);
  for (const Case& c : cases) {
    const std::string target = temp.root() + "/" + c.name + ".UTF-8";
    const std::string command = std::string("localedef -i ") + c.name + " -f UTF-8 '" + target + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0)
        << "localedef could not compile " << c.name << " (scripts/setup.sh installs the package locales)";
    ScopedEnvironment path("LOCPATH", temp.root().c_str());
    ScopedEnvironment all("LC_ALL", (std::string(c.name) + ".UTF-8").c_str());
    LocaleItems items = read_user_locale();
    EXPECT_EQ(items.decimalSeparator, c.decimal) << c.name;
    EXPECT_EQ(items.thousandSeparator, c.thousands) << c.name;
    EXPECT_EQ(items.dateOrder, c.order) << c.name;
    EXPECT_EQ(items.dateSeparator, c.separator) << c.name;
    EXPECT_EQ(items.dayLeadingZero, 1) << c.name;
    EXPECT_EQ(items.monthLeadingZero, 1) << c.name;
    // Without a provider of its own, the program reads the same.
    EXPECT_EQ(locale_items().decimalSeparator, c.decimal) << c.name;
  }
}

TEST(Locale, UnknownLocaleFallsBackToC) {
  ScopedEnvironment bad("LC_ALL", "xx_NOWHERE.UTF-8");
  LocaleItems items = read_user_locale();
  EXPECT_EQ(items.decimalSeparator, ".");
  EXPECT_EQ(items.dateOrder, 0);
}

TEST(Locale, DateFormatsGiveOrderSeparatorAndLeadingZeros) {
  // The formats are those of glibc's locales: C, de_DE, en_GB, sv_SE, en_US
  // with GNU no-padding flags, fr_CA-like "%F", and a day without padding.
  struct Case {
    const char* format;
    int order;
    const char* separator;
    int dayZero, monthZero;
  } cases[] = {
      {"%m/%d/%y", 0, "/", 1, 1},    {"%d.%m.%Y", 1, ".", 1, 1},   {"%d/%m/%y", 1, "/", 1, 1},
      {"%Y-%m-%d", 2, "-", 1, 1},    {"%-m/%-d/%y", 0, "/", 0, 0}, {"%F", 2, "-", 1, 1},
      {"%D", 0, "/", 1, 1},          {"%e.%m.%Y", 1, ".", 0, 1},   {"%d. %m. %Y", 1, ".", 1, 1},
      {"%Y. %m. %d.", 2, ".", 1, 1},
  };
  for (const Case& c : cases) {
    LocaleItems items;
    items.dayLeadingZero = items.monthLeadingZero = 7;  // shows what the format left alone
    apply_date_format(c.format, &items);
    EXPECT_EQ(items.dateOrder, c.order) << c.format;
    EXPECT_EQ(items.dateSeparator, c.separator) << c.format;
    EXPECT_EQ(items.dayLeadingZero, c.dayZero) << c.format;
    EXPECT_EQ(items.monthLeadingZero, c.monthZero) << c.format;
  }
}

TEST(Locale, SeparatorsFallBackToOneByte) {
  struct Case {
    int codePage;
    const char* utf8;
    const char* expected;
  } cases[] = {
      {1252, ",", ","},
      {1252, "", ""},
      {1252, "\xC2\xA0", "\xA0"},      // no-break space is 0xA0 in 1252
      {1252, "\xE2\x80\xAF", "\xA0"},  // narrow no-break space (fr_FR): nearest is 0xA0
      {1252, "\xE2\x80\x89", "\xA0"},  // thin space
      {1252, "\xE2\x80\x99", "\x92"},  // right single quotation mark (de_CH) is 0x92 in 1252
      {1251, "\xE2\x80\xAF", "\xA0"},  // 1251 has the no-break space too
      {932, "\xE2\x80\xAF", " "},      // a double-byte page without it: a blank
      {932, "\xE2\x80\x99", "'"},      // and a plain apostrophe
      {1252, "\xD9\xAB", "#"},         // Arabic decimal separator: the caller's fallback
  };
  for (const Case& c : cases) {
    ASSERT_EQ(set_ansi_code_page(c.codePage), 1);
    EXPECT_EQ(one_byte_separator(c.utf8, "#"), c.expected) << "code page " << c.codePage << " " << c.utf8;
  }
  set_ansi_code_page(1252);
}

}  // namespace
