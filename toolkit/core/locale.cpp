/*
 * Works out the date order, leading zeros and separators the program uses, each separator cut down
 * to one code page byte or none. A request goes to the provider held in one shared slot, and while
 * that slot is empty the user's locale is read afresh from the environment. That reading turns
 * locale texts into UTF-8, then reduces each separator to a single byte and scans the date format
 * field by field. Whatever the locale does not tell keeps the defaults of LocaleItems.
 */
#include "toolkit/core/locale.h"

#include "toolkit/core/codepage.h"

#include <langinfo.h>
#include <locale.h>
#include <clocale>
#include <cstring>
#include <vector>

namespace {

// The slot is a function-local static, so it exists at first use even when that happens during
// another file's static initialization.
std::unique_ptr<LocaleProvider>& current_provider() {
  static std::unique_ptr<LocaleProvider> provider;
  return provider;
}

// The first code point of a UTF-8 text, or -1.
long first_code_point(const std::string& s) {
  if (s.empty()) return -1;
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = b(0);
  if (lead < 0x80) return lead;
  // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot start a
  // character.
  std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || s.size() < length) return -1;
  // The mask keeps the payload bits of the lead byte. For E2 80 AF the length is 3, the mask 0x0F
  // and the start value 2; the two following bytes add six bits each and give 0x202F.
  long cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((b(i) & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  return cp;
}

// The first UTF-8 character of a text.
std::string first_character(const std::string& s) {
  if (s.empty()) return s;
  // The first byte is taken unconditionally and its continuation bytes (10xxxxxx) follow, so a
  // multi-byte separator is never cut in half.
  std::size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
  return s.substr(0, n);
}

bool is_space_like(long cp) {
  return cp == 0xA0 || cp == 0x202F || cp == 0x205F || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A);
}

bool is_apostrophe_like(long cp) { return cp == 0x2019 || cp == 0x2018 || cp == 0x02BC || cp == 0xB4; }

// The code page's byte for a character, when it has it as one byte.
bool single_byte(const std::string& utf8, std::string* out) {
  std::string ansi = utf8_to_ansi(utf8);
  // A lone "?" that did not come from a "?" counts as a character the code page lacks.
  if (ansi.size() != 1 || (ansi == "?" && utf8 != "?")) return false;
  *out = ansi;
  return true;
}

// A text of the given locale's character set in UTF-8.
std::string locale_text_to_utf8(const char* text, const char* codeset) {
  std::string s = text ? text : "";
  // ANSI_X3.4-1968 is the C library's name for plain ASCII, which already is valid UTF-8.
  if (!codeset || std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "ANSI_X3.4-1968") == 0) return s;
  std::string out;
  // A failed conversion keeps the original bytes rather than losing the separator.
  return convert_charset(codeset, "UTF-8", s, &out) ? out : s;
}

}  // namespace

LocaleItems locale_items() {
  const auto& provider = current_provider();
  // Nothing is cached here, so without a provider each call reads the locale again.
  return provider ? provider->items() : read_user_locale();
}

void set_locale_provider(std::unique_ptr<LocaleProvider> provider) { current_provider() = std::move(provider); }

std::string one_byte_separator(const std::string& utf8, const std::string& fallback) {
  if (utf8.empty()) return utf8;
  std::string out;
  // An exact match comes first; the look-alikes below are tried only for characters the code page
  // cannot hold.
  if (single_byte(utf8, &out)) return out;
  long cp = first_code_point(utf8);
  // A narrow no-break space (0x202F), for instance, ends up as the byte 0xA0, or as a blank where
  // the code page has no 0xA0.
  if (is_space_like(cp)) return single_byte("\xC2\xA0", &out) ? out : std::string(" ");
  if (is_apostrophe_like(cp)) return single_byte("\xE2\x80\x99", &out) ? out : std::string("'");
  return fallback;
}

// Collects day, month and year fields in their order, with the literal text between them.
// "%-m/%-d/%y" gives the fields "mdy", so dateOrder becomes 0, both leading zeros become 0 and the
// separator is "/".
void apply_date_format(const std::string& formatIn, LocaleItems* items) {
  // The shorthand conversions first, so that every field stands alone.
  std::string format;
  for (std::size_t i = 0; i < formatIn.size(); ++i) {
    if (formatIn[i] == '%' && i + 1 < formatIn.size() && (formatIn[i + 1] == 'D' || formatIn[i + 1] == 'F')) {
      format += formatIn[i + 1] == 'D' ? "%m/%d/%y" : "%Y-%m-%d";
      ++i;
    } else {
      format += formatIn[i];
    }
  }

  std::vector<char> fields;  // 'd', 'm', 'y' in the order of the format
  std::string firstSeparator;
  std::string literal;
  // -1 means the field was not seen, so the caller's value is kept at the end.
  int dayZero = -1, monthZero = -1;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      literal += format[i];
      continue;
    }
    if (++i >= format.size()) break;
    // Flags, a width and the E or O modifier may stand between '%' and the conversion letter. Of
    // several flags the last one counts.
    char flag = 0;
    while (i < format.size() && std::strchr("-_0^#", format[i])) flag = format[i++];
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
    while (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
    if (i >= format.size()) break;
    char conversion = format[i];
    char field = 0;
    // strftime pads %d and %m with zeros unless a flag '-' or '_' says otherwise.
    bool padded = flag != '-' && flag != '_';
    switch (conversion) {
      case 'd':
        field = 'd';
        dayZero = padded;
        break;
      case 'e':
        field = 'd';
        // %e pads with a blank by default, so only an explicit '0' flag gives a leading zero.
        dayZero = flag == '0';
        break;
      case 'm':
        field = 'm';
        monthZero = padded;
        break;
      case 'y':
      case 'Y':
      case 'C':
      case 'G':
      case 'g': field = 'y'; break;
      case '%': literal += '%'; break;
      default: break;
    }
    // Other conversions, such as a weekday name, add no field.
    if (!field) continue;
    // Only the text between the first and second field is examined. Fields that touch leave the
    // separator empty, and items then keeps its own.
    if (fields.size() == 1 && firstSeparator.empty()) {
      // The separator is the first character between the first two fields
      // that is not a blank ("%d. %m. %Y" separates with '.').
      std::size_t a = literal.find_first_not_of(' ');
      firstSeparator =
          a == std::string::npos ? std::string(literal.empty() ? "" : " ") : first_character(literal.substr(a));
    }
    fields.push_back(field);
    // Text before the first field is dropped here too, so it cannot be taken for the separator.
    literal.clear();
  }

  // An order outside these three, or fewer than three fields, leaves dateOrder alone.
  if (fields.size() >= 3) {
    std::string order(fields.begin(), fields.begin() + 3);
    if (order == "mdy")
      items->dateOrder = 0;
    else if (order == "dmy")
      items->dateOrder = 1;
    else if (order == "ymd")
      items->dateOrder = 2;
  }
  if (dayZero >= 0) items->dayLeadingZero = dayZero;
  if (monthZero >= 0) items->monthLeadingZero = monthZero;
  if (!firstSeparator.empty()) items->dateSeparator = one_byte_separator(firstSeparator, "/");
}

LocaleItems read_user_locale() {
  LocaleItems items;
  // Each category as the environment names it; one the system does not
  // have falls back to "C", as setlocale would leave it.
  locale_t numeric = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (!numeric) numeric = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  locale_t time = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (!time) time = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", static_cast<locale_t>(0));

  if (numeric) {
    // localeconv reads the calling thread's current locale, so it is switched for a moment. Both
    // texts are copied before the old locale returns, because conv points into storage the library
    // owns.
    locale_t previous = uselocale(numeric);
    const struct lconv* conv = localeconv();
    const char* codeset = nl_langinfo_l(CODESET, numeric);
    std::string decimal = locale_text_to_utf8(conv->decimal_point, codeset);
    std::string thousands = locale_text_to_utf8(conv->thousands_sep, codeset);
    uselocale(previous);
    items.decimalSeparator = one_byte_separator(decimal.empty() ? "." : decimal, ".");
    // An empty thousands separator stays empty, meaning no grouping; one without a one-byte form
    // becomes a blank.
    items.thousandSeparator = one_byte_separator(thousands, " ");
    // The two must differ, or numbers could not be read back.
    if (items.thousandSeparator == items.decimalSeparator) items.thousandSeparator.clear();
    freelocale(numeric);
  }
  if (time) {
    const char* codeset = nl_langinfo_l(CODESET, time);
    apply_date_format(locale_text_to_utf8(nl_langinfo_l(D_FMT, time), codeset), &items);
    freelocale(time);
  }
  return items;
}
