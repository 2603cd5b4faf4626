#include "toolkit/gui/help_page_measure.h"

#include <algorithm>
#include <cmath>

namespace {

// Qt's work on a page, in units of about a microsecond of its reading and
// layout: an element 8, a character 1, each doubled for every table around
// it; matching the style sheets' rules for an element, 1 for every 128
// rules and elements around it; adding an item to a list, 1 for every 32
// items before it in the list (a list of 4,000 items took 0.4 s, six of
// them 3 s).
constexpr double elementWork = 8;
constexpr double ruleMatchesPerWork = 128;
constexpr double listItemsPerWork = 32;

// What one line of text, or one element, can take of the page's extent:
// the tallest line of the largest heading of the program's own fonts, or
// of the largest font a style gives, with its spacing.
constexpr double defaultLineExtent = 48;
constexpr double lineSpacing = 1.25;

// An image given neither width nor height is as large as it is.
constexpr double unsizedImageExtent = 2.0 * mostHelpImageSide;

constexpr double percentBound = 100;

double doubled(int tables) { return std::ldexp(1.0, tables); }

bool has_entity(const HelpAttribute& a) { return a.value.contains(u'&'); }

}  // namespace

// A length Qt reads from the attribute, in pixels (0 for a percentage,
// which never passes what holds the element); false for one past the
// bound, however Qt's reading of it is written.
bool PageMeasure::read_length(const HelpAttribute& attribute, double* pixels) {
  *pixels = 0;
  bool ok = false;
  const double value = attribute.value.toDouble(&ok);
  if (ok) {
    *pixels = std::abs(value);
    return std::isfinite(value) && *pixels <= longestHelpLength;
  }
  const QString trimmed = attribute.value.trimmed();
  if ((attribute.name != u"width" && attribute.name != u"height") || !trimmed.endsWith(u'%')) return true;
  const double percent = trimmed.chopped(1).toDouble(&ok);
  return !ok || (std::isfinite(percent) && std::abs(percent) <= percentBound);
}

double PageMeasure::read_attributes(const QString& name, const HelpAttributes& attributes) {
  double lengths = 0;
  double cellLengths = 0;
  bool sized = false;
  double imageSides = 0;
  bool widthGiven = false, heightGiven = false;
  for (const HelpAttribute& a : attributes) {
    const bool length = a.name == u"width" || a.name == u"height" || a.name == u"border" || a.name == u"cellspacing" ||
                        a.name == u"cellpadding";
    const bool count = a.name == u"rowspan" || a.name == u"colspan" || a.name == u"size";
    // Qt decodes an entity in a value; this reader does not.
    if ((length || count || a.name == u"style") && has_entity(a)) {
      over_ = true;
      return 0;
    }
    if (length) {
      double pixels = 0;
      if (!read_length(a, &pixels)) over_ = true;
      lengths += pixels;
      if (a.name == u"width" || a.name == u"height") {
        sized = true;
        imageSides += pixels;
        (a.name == u"width" ? widthGiven : heightGiven) = pixels > 0;
      } else {
        cellLengths += pixels;
      }
    } else if (count) {
      bool ok = false;
      const int value = a.value.toInt(&ok);
      const int bound = a.name == u"size" ? static_cast<int>(longestHelpLength) : widestHelpSpan;
      if (ok && std::abs(static_cast<double>(value)) > bound) over_ = true;
    } else if (a.name == u"style") {
      HelpStyle own;
      if (!read_help_declarations(a.value, own)) over_ = true;
      lengths += own.lengths;
      largestFont_ = std::max(largestFont_, own.largestFont);
    }
  }
  extent_ += 2 * lengths;
  if (name == u"img") {
    // Given one side alone, Qt scales the other by the picture's shape.
    if (sized && !(widthGiven && heightGiven)) over_ = true;
    extent_ += sized ? imageSides : unsizedImageExtent;
  }
  return cellLengths;
}

void PageMeasure::read_link(const HelpAttributes& attributes) {
  for (const HelpAttribute& a : attributes) {
    if (a.name != u"href") continue;
    if (has_entity(a)) {
      over_ = true;
      return;
    }
    if (!sheets_ || sheetsRead_.contains(a.value)) continue;
    sheetsRead_.insert(a.value);
    const QString sheet = sheets_(a.value);
    if (!sheet.isEmpty() && !read_help_style(sheet, sheetStyle_)) over_ = true;
  }
}

void PageMeasure::open(const QString& name, const HelpAttributes& attributes, int depth, int tables, bool held) {
  elements_ += 1;
  depths_ += depth;
  work_ += elementWork * doubled(tables);

  if (name == u"link") read_link(attributes);
  if (name == u"tr" && !tables_.empty()) {
    TableShape& table = tables_.back();
    table.rows += 1;
    table.rowColumns = 0;
  }
  const bool cell = name == u"td" || name == u"th";
  if (cell && !tables_.empty()) {
    TableShape& table = tables_.back();
    int rowSpan = 1, columnSpan = 1;
    for (const HelpAttribute& a : attributes) {
      bool ok = false;
      const int value = a.value.toInt(&ok);
      if (ok && a.name == u"rowspan") rowSpan = std::clamp(value, 1, widestHelpSpan);
      if (ok && a.name == u"colspan") columnSpan = std::clamp(value, 1, widestHelpSpan);
    }
    table.rowColumns += columnSpan;
    table.columns = std::max(table.columns, table.rowColumns);
    if (rowSpan > 1) table.spannedColumns += columnSpan;
    table.deepestSpan = std::max(table.deepestSpan, static_cast<double>(rowSpan));
    extent_ += table.cellExtent;
  }
  // A table's border, spacing and padding fall on each of its cells too.
  const double cellLengths = read_attributes(name, attributes);
  if (held && name == u"table") tables_.push_back({.tables = tables + 1, .cellExtent = 2 * cellLengths});

  if (name == u"li") {
    double& items = listItems_.empty() ? looseItems_ : listItems_.back();
    work_ += items / listItemsPerWork;
    items += 1;
  }
  if (held && (name == u"ul" || name == u"ol")) listItems_.push_back(0);
}

void PageMeasure::close(const QString& name) {
  if (name == u"table" && !tables_.empty()) {
    // Every place of the grid is a cell Qt lays out, inside the table.
    const TableShape& table = tables_.back();
    const double places = (table.rows + table.deepestSpan - 1) * (table.columns + table.spannedColumns);
    work_ += places * elementWork * doubled(table.tables);
    tables_.pop_back();
  }
  if ((name == u"ul" || name == u"ol") && !listItems_.empty()) listItems_.pop_back();
}

void PageMeasure::text(QChar c, int tables) {
  // A tab takes a tab stop of the line, wider than a character.
  characters_ += c == u'\t' ? 2 : 1;
  work_ += doubled(tables);
}

void PageMeasure::style(const QString& sheet) {
  if (!read_help_style(sheet, sheetStyle_)) over_ = true;
}

bool PageMeasure::within() const {
  if (over_ || characters_ > mostHelpPageCharacters) return false;
  const double work = work_ + depths_ * sheetStyle_.rules / ruleMatchesPerWork;
  const double line = std::max(defaultLineExtent, lineSpacing * std::max(largestFont_, sheetStyle_.largestFont));
  const double extent = (elements_ + characters_) * line + extent_ + 2 * elements_ * sheetStyle_.lengths;
  return work <= mostHelpPageWork && extent <= widestHelpPageExtent;
}
