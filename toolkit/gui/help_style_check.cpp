// A style sheet of the help file, read only where Qt's style sheet reader
// can read it one way: rules of plain selectors, and declarations of the
// few properties the help's own sheet uses, each value a plain number, a
// word, a colour or a quoted name. Qt takes a length from a value of any
// kind by dropping a unit of two letters and reading the rest as a number
// however it is written ("1e8px", "infpx" and a quoted "100000000px" are
// all lengths to it), so every word and quoted text is read so too and
// must give no number past the bound. Only Qt's core: the fuzz target
// builds it alone.
#include "toolkit/gui/help_style_check.h"

#include <QList>
#include <QStringView>

#include <cmath>

#include "toolkit/gui/help_file_check.h"

namespace {

// What a property's numbers are to the layout.
enum class Property { unknown, plain, length, fontSize };

Property property_of(QStringView name) {
  struct Named {
    const char16_t* name;
    Property property;
  };
  static const Named properties[] = {
      {u"margin", Property::length},
      {u"margin-top", Property::length},
      {u"margin-right", Property::length},
      {u"margin-bottom", Property::length},
      {u"margin-left", Property::length},
      {u"padding", Property::length},
      {u"padding-top", Property::length},
      {u"padding-right", Property::length},
      {u"padding-bottom", Property::length},
      {u"padding-left", Property::length},
      {u"border", Property::length},
      {u"border-top", Property::length},
      {u"border-right", Property::length},
      {u"border-bottom", Property::length},
      {u"border-left", Property::length},
      {u"border-width", Property::length},
      {u"text-indent", Property::length},
      {u"font-size", Property::fontSize},
      {u"color", Property::plain},
      {u"background", Property::plain},
      {u"background-color", Property::plain},
      {u"border-color", Property::plain},
      {u"border-style", Property::plain},
      {u"border-collapse", Property::plain},
      {u"font-family", Property::plain},
      {u"font-style", Property::plain},
      {u"font-weight", Property::plain},
      {u"text-decoration", Property::plain},
      {u"text-align", Property::plain},
      {u"vertical-align", Property::plain},
      {u"white-space", Property::plain},
      {u"list-style", Property::plain},
      {u"list-style-type", Property::plain},
  };
  for (const Named& p : properties)
    if (name == QStringView(p.name)) return p.property;
  return Property::unknown;
}

constexpr double pixelsPerPoint = 4.0 / 3.0;

bool is_ascii_letter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool is_digit(QChar c) { return c >= u'0' && c <= u'9'; }
bool is_word_character(QChar c) { return is_ascii_letter(c) || is_digit(c) || c == u'-' || c == u'_'; }

// Whether no reading Qt could make of the text gives a number past the
// bound: the text as it stands, without a unit of two letters, or without
// a percent sign, read as QString::toDouble reads it (exponents, "inf" and
// "nan" included).
bool no_number_past_bound(QStringView text) {
  const QStringView readings[] = {text, text.size() > 2 ? text.chopped(2) : QStringView(),
                                  text.endsWith(u'%') ? text.chopped(1) : QStringView()};
  for (const QStringView reading : readings) {
    if (reading.isEmpty()) continue;
    bool ok = false;
    const double value = reading.toDouble(&ok);
    if (ok && !(std::isfinite(value) && std::abs(value) <= longestHelpLength)) return false;
  }
  return true;
}

// The text without its comments, which Qt reads as blanks; false where a
// comment does not end or a quoted text holds what would make the two
// readings differ (a slash, a line's end).
bool without_comments(const QString& text, QString& plain) {
  plain.reserve(text.size());
  for (qsizetype at = 0; at < text.size();) {
    const QChar c = text[at];
    if (c == u'"' || c == u'\'') {
      const qsizetype end = text.indexOf(c, at + 1);
      if (end < 0) return false;
      const QStringView quoted = QStringView(text).mid(at + 1, end - at - 1);
      if (quoted.contains(u'/') || quoted.contains(u'\n')) return false;
      plain += QStringView(text).mid(at, end + 1 - at);
      at = end + 1;
    } else if (c == u'/' && at + 1 < text.size() && text[at + 1] == u'*') {
      const qsizetype end = text.indexOf(u"*/", at + 2);
      if (end < 0) return false;
      plain += u' ';
      at = end + 2;
    } else {
      plain += c;
      ++at;
    }
  }
  return true;
}

// A number as a value: digits with an optional fraction and sign, and a
// unit of pixels, points or percent; its size in pixels (a percentage
// counts as that many pixels, more than it ever gives).
bool read_number(QStringView word, double* pixels, QStringView* unit) {
  qsizetype at = word.startsWith(u'+') || word.startsWith(u'-') ? 1 : 0;
  const qsizetype start = at;
  while (at < word.size() && is_digit(word[at])) ++at;
  if (at < word.size() && word[at] == u'.') ++at;
  while (at < word.size() && is_digit(word[at])) ++at;
  const QStringView number = word.mid(start, at - start);
  if (number.isEmpty() || number == u".") return false;
  *unit = word.mid(at);
  const bool points = unit->compare(u"pt", Qt::CaseInsensitive) == 0;
  if (!unit->isEmpty() && !points && unit->compare(u"px", Qt::CaseInsensitive) != 0 && *unit != u"%") return false;
  *pixels = number.toDouble() * (points ? pixelsPerPoint : 1.0);
  return true;
}

// One word of a value: a number, a colour ("#" and letters or digits) or
// a name.
bool read_word(QStringView word, Property property, HelpStyle& style) {
  if (!no_number_past_bound(word)) return false;
  const QChar first = word.front();
  const bool signedNumber =
      (first == u'+' || first == u'-') && word.size() > 1 && (is_digit(word[1]) || word[1] == u'.');
  if (is_digit(first) || first == u'.' || signedNumber) {
    double pixels = 0;
    QStringView unit;
    if (!read_number(word, &pixels, &unit)) return false;
    if (property == Property::length) style.lengths += std::abs(pixels);
    if (property == Property::fontSize && unit != u"%") {
      if (std::abs(pixels) > largestHelpFont) return false;
      style.largestFont = std::max(style.largestFont, std::abs(pixels));
    }
    return true;
  }
  if (first == u'#') {
    if (word.size() == 1) return false;
    for (const QChar c : word.mid(1))
      if (!is_ascii_letter(c) && !is_digit(c)) return false;
    return true;
  }
  if (!is_ascii_letter(first) && first != u'-' && first != u'_') return false;
  for (const QChar c : word)
    if (!is_word_character(c)) return false;
  return true;
}

// A declaration's value: words and quoted names apart by blanks or
// commas, perhaps marked "!important"; nothing else (no functions, so no
// address of an image either).
bool read_value(QStringView value, Property property, HelpStyle& style) {
  const qsizetype mark = value.indexOf(u'!');
  if (mark >= 0) {
    if (value.mid(mark + 1).trimmed().compare(u"important", Qt::CaseInsensitive) != 0) return false;
    value = value.left(mark);
  }
  for (qsizetype at = 0; at < value.size();) {
    const QChar c = value[at];
    if (c.isSpace() || c == u',') {
      ++at;
    } else if (c == u'"' || c == u'\'') {
      const qsizetype end = value.indexOf(c, at + 1);
      if (end < 0 || !no_number_past_bound(value.mid(at + 1, end - at - 1))) return false;
      at = end + 1;
    } else {
      qsizetype end = at;
      while (end < value.size() && !value[end].isSpace() && value[end] != u',' && value[end] != u'"' &&
             value[end] != u'\'')
        ++end;
      if (!read_word(value.mid(at, end - at), property, style)) return false;
      at = end;
    }
  }
  return true;
}

bool read_declarations(QStringView block, HelpStyle& style) {
  if (block.contains(u'{') || block.contains(u'}')) return false;
  for (const QStringView declaration : block.split(u';')) {
    if (declaration.trimmed().isEmpty()) continue;
    const qsizetype colon = declaration.indexOf(u':');
    if (colon < 0) return false;
    const QString name = declaration.left(colon).trimmed().toString().toLower();
    const Property property = property_of(name);
    if (property == Property::unknown || !read_value(declaration.mid(colon + 1), property, style)) return false;
    style.rules += 1;
  }
  return true;
}

// A selector of names, classes and the like; no quoted text, no braces.
bool read_selector(QStringView selector, HelpStyle& style) {
  static const QStringView marks = u".#*>+~,:_-[]=";
  bool inPart = false;
  for (const QChar c : selector) {
    if (!is_ascii_letter(c) && !is_digit(c) && !c.isSpace() && !marks.contains(c)) return false;
    const bool apart = c.isSpace() || c == u',' || c == u'>' || c == u'+' || c == u'~';
    if (!apart && !inPart) style.rules += 1;
    inPart = !apart;
  }
  return true;
}

bool has_unread_marks(const QString& text) {
  // Escapes and at-rules (an import of another sheet, a media block) are
  // read by Qt in ways this reader does not follow.
  return text.contains(u'\\') || text.contains(u'@') || text.contains(u'<');
}

}  // namespace

bool read_help_declarations(const QString& declarations, HelpStyle& style) {
  QString plain;
  return !has_unread_marks(declarations) && without_comments(declarations, plain) && read_declarations(plain, style);
}

bool read_help_style(const QString& sheet, HelpStyle& style) {
  QString plain;
  if (sheet.size() > longestHelpStyleSheet || has_unread_marks(sheet) || !without_comments(sheet, plain)) return false;
  for (qsizetype at = 0; at < plain.size();) {
    const qsizetype open = plain.indexOf(u'{', at);
    if (open < 0) return plain.mid(at).trimmed().isEmpty();
    const qsizetype close = plain.indexOf(u'}', open);
    if (close < 0) return false;
    if (!read_selector(QStringView(plain).mid(at, open - at), style) ||
        !read_declarations(QStringView(plain).mid(open + 1, close - open - 1), style))
      return false;
    at = close + 1;
  }
  return true;
}

QString help_style_text(const QByteArray& sheet) { return QString::fromUtf8(sheet); }

bool help_style_readable(const QString& sheet) {
  HelpStyle style;
  return read_help_style(sheet, style);
}
