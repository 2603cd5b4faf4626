// A page of the help file, read as the page reader reads it before it lays
// the page out. Qt's HTML reader takes no element for a fault: it nests
// whatever it is given, however deep, and the cost of deep nesting runs far
// beyond the page's size (the bounds and why: help_file_check.h). The page
// is followed here tag by tag as Qt's reader follows it, with the elements
// it holds open, placed where Qt's reader places them (a list item in a
// list item goes beside it, a definition out of its list to the list). A
// table's parts must stand where they belong: where Qt's reader would move
// them or add a table of its own, its layout nests tables other than as the
// page does, so such a page is refused, and so is one whose elements Qt
// might place otherwise than this reader does. Each element, its
// attributes and styles, and each character are counted as placed
// (help_page_measure.cpp). Only Qt's core: the fuzz target builds it alone.
#include <QStringDecoder>
#include <QStringView>

#include <algorithm>
#include <iterator>
#include <vector>

#include "toolkit/gui/help_file_check.h"
#include "toolkit/gui/help_page_measure.h"

namespace {

// The elements whose place Qt's reader decides by their kind; every other
// element goes inside the innermost one open.
enum class Kind {
  other,
  table,
  row,
  cell,
  tableSection,
  caption,
  paragraph,
  listItem,
  term,
  definition,
  head,
  body,
  empty
};

Kind kind_of(const QString& name) {
  struct Named {
    const char16_t* name;
    Kind kind;
  };
  // "qt" is Qt's own name for the body; the empty ones take no content.
  static const Named kinds[] = {
      {u"table", Kind::table},
      {u"tr", Kind::row},
      {u"td", Kind::cell},
      {u"th", Kind::cell},
      {u"thead", Kind::tableSection},
      {u"tbody", Kind::tableSection},
      {u"tfoot", Kind::tableSection},
      {u"caption", Kind::caption},
      {u"p", Kind::paragraph},
      {u"li", Kind::listItem},
      {u"dt", Kind::term},
      {u"dd", Kind::definition},
      {u"head", Kind::head},
      {u"body", Kind::body},
      {u"qt", Kind::body},
      {u"img", Kind::empty},
      {u"hr", Kind::empty},
      {u"br", Kind::empty},
      {u"meta", Kind::empty},
  };

  for (const Named& n : kinds)
    if (name == QStringView(n.name)) return n.kind;
  return Kind::other;
}

// Whether Qt's reader puts an element of the kind inside the open element
// (a definition list is no kind of its own: it is told by its name).
bool fits_in(Kind kind, const QString& parent) {
  const Kind outer = kind_of(parent);
  switch (kind) {
    case Kind::row: return outer == Kind::table || outer == Kind::tableSection;
    case Kind::cell: return outer == Kind::row;
    case Kind::tableSection:
    case Kind::caption: return outer == Kind::table;
    case Kind::term: return parent == u"dl";
    case Kind::definition: return parent == u"dl" || outer == Kind::term;
    case Kind::body: return outer != Kind::head;
    default: return true;
  }
}

// One element held open (its name as written, in small letters).
struct Open {
  QString name;
  Kind kind;
};

// A part of a table, which must stand in its place.
bool table_part(Kind kind) {
  return kind == Kind::row || kind == Kind::cell || kind == Kind::tableSection || kind == Kind::caption;
}

// The elements whose content Qt lays out apart from the page: a table begun
// in one of them is left open around the tables that follow it.
bool unshown(const QString& name) {
  return name == u"head" || name == u"title" || name == u"style" || name == u"script";
}

// The elements that frame the page itself: in a table Qt lays out the
// tables after them deeper than written, so they stand only in the page's
// "html".
bool page_frame(const QString& name, Kind kind) { return name == u"html" || kind == Kind::head || kind == Kind::body; }

// The reader's place in the page's text and the elements it holds open. A
// page it cannot follow for certain is refused as too deep: a tag's name
// quoted or with an entity (Qt decodes them), a single-quoted word with a
// backslash or a comment that Qt's versions end at different places, a
// paragraph begun inside another (where Qt puts it depends on the style
// sheets), a table's part out of its place, a table in the page's head or
// in another table outside its cells, the page's own frame (its html,
// head or body) or head content inside anything else.
class PageReader {
 public:
  PageReader(const QString& text, const HelpStyleSheets& styleSheets) : text_(text), measure_(styleSheets) {}

  bool read() {
    if (text_.size() > longestHelpPage) return false;
    while (at_ < text_.size() && !unsure_) {
      const QChar c = text_[at_++];
      if (c == u'<')
        read_tag();
      else
        measure_.text(c, tables_);
      if (open_.size() > deepestHelpPageNesting || tables_ > deepestHelpTableNesting || !measure_.within())
        return false;
    }
    // What is still open closes with the page.
    while (!open_.empty()) pop();
    return !unsure_ && measure_.within();
  }

 private:
  bool at_end() const { return at_ >= text_.size(); }
  bool next_is(char16_t c) const { return !at_end() && text_[at_] == c; }

  // Qt's reader passes blanks, but not a paragraph separator.
  void pass_blanks() {
    while (!at_end() && text_[at_].isSpace() && text_[at_] != QChar::ParagraphSeparator) ++at_;
  }

  // A word as Qt's reader takes it: quoted, or up to a blank, "=", "<",
  // ">" or "/>". An entity inside it is left undecoded: the entity never
  // ends the word, so the place after the word is Qt's.
  QString word() {
    QString taken;
    quoted_ = next_is(u'"') || next_is(u'\'');
    if (quoted_) {
      const QChar quote = text_[at_++];
      while (!at_end() && text_[at_] != quote) {
        // Qt's versions differ on a backslash before a single quote.
        if (quote == u'\'' && text_[at_] == u'\\') unsure_ = true;
        taken += text_[at_++];
      }
      if (!at_end()) ++at_;
      return taken;
    }
    while (!at_end()) {
      const QChar c = text_[at_];
      if (c == u'>' || c == u'<' || c == u'=' || c.isSpace() ||
          (c == u'/' && at_ + 1 < text_.size() && text_[at_ + 1] == u'>'))
        break;
      taken += c;
      ++at_;
    }
    return taken;
  }

  // A tag's name; a name Qt might read otherwise is unsure.
  QString name() {
    QString taken = word();
    if (quoted_ || taken.contains(u'&')) unsure_ = true;
    return taken.toLower();
  }

  // The attributes as Qt's reader takes them: one without a value has the
  // value "1", one with an empty value is dropped.
  HelpAttributes read_attributes() {
    HelpAttributes attributes;
    while (!at_end()) {
      pass_blanks();
      if (next_is(u'>') || next_is(u'/')) break;
      const QString name = word().toLower();
      if (name.isEmpty()) break;
      QString value = QStringLiteral("1");
      pass_blanks();
      if (next_is(u'=')) {
        ++at_;
        pass_blanks();
        value = word();
      }
      if (!value.isEmpty()) attributes.push_back({name, value});
    }
    return attributes;
  }

  // A style element's text, up to the next tag, which must close an
  // element: Qt reads the text as a style sheet at the first closing tag
  // after it, entities decoded (which this reader leaves as they are).
  void read_style_text() {
    const qsizetype end = text_.indexOf(u'<', at_);
    const QString sheet = text_.mid(at_, end < 0 ? -1 : end - at_);
    qsizetype next = end + 1;
    while (end >= 0 && next < text_.size() && text_[next].isSpace() && text_[next] != QChar::ParagraphSeparator) ++next;
    if (sheet.contains(u'&') || (end >= 0 && (next >= text_.size() || text_[next] != u'/'))) unsure_ = true;
    measure_.style(sheet);
    at_ = end < 0 ? text_.size() : end;
  }

  // To the tag's ">"; whether a "/" came before it.
  bool pass_to_end() {
    bool closed = false;
    while (!at_end() && text_[at_] != u'>') closed = text_[at_++] == u'/' || closed;
    if (!at_end()) ++at_;
    return closed;
  }

  // A comment or a declaration, from after its "!". Some of Qt's versions
  // look for a comment's end a character further on than others, and take
  // "<!-" alone for a comment's start: where they differ, the page is unsure.
  void pass_declaration() {
    if (next_is(u'-') && at_ + 1 < text_.size() && text_[at_ + 1] == u'-') {
      const qsizetype body = at_ + 2;
      const qsizetype end = text_.indexOf(u"-->", body);
      if (end == body) unsure_ = true;
      at_ = end < 0 ? text_.size() : end + 3;
      return;
    }
    if (next_is(u'-')) unsure_ = true;
    const qsizetype end = text_.indexOf(u'>', at_);
    at_ = end < 0 ? text_.size() : end + 1;
  }

  void read_tag() {
    pass_blanks();
    if (next_is(u'!')) {
      ++at_;
      pass_declaration();
      return;
    }
    if (next_is(u'/')) {
      ++at_;
      const QString closed = name().trimmed();
      pass_to_end();
      close(closed);
      return;
    }
    const QString opened = name();
    HelpAttributes attributes;
    if (!at_end() && text_[at_].isSpace()) attributes = read_attributes();
    const bool closedAtOnce = pass_to_end();
    open(opened, attributes, closedAtOnce);
    if (opened == u"style" && !closedAtOnce) read_style_text();
  }

  bool holds(Kind kind) const {
    return std::any_of(open_.begin(), open_.end(), [kind](const Open& e) { return e.kind == kind; });
  }

  // The element placed as Qt's reader places it; one closed at once, or
  // one that takes no content, leaves what its placing did.
  void open(const QString& name, const HelpAttributes& attributes, bool closedAtOnce) {
    if (name.isEmpty()) return;  // Qt's reader holds no element of no name open
    const Kind kind = kind_of(name);
    // A cell outside a row, a row outside a table: Qt's reader would add a
    // table around it.
    if ((kind == Kind::cell && name == u"td" && !holds(Kind::row)) || (kind == Kind::row && !holds(Kind::table)))
      unsure_ = true;
    if (kind == Kind::paragraph && holds(Kind::paragraph)) unsure_ = true;
    if ((kind == Kind::table || table_part(kind)) &&
        std::any_of(open_.begin(), open_.end(), [](const Open& e) { return unshown(e.name); }))
      unsure_ = true;
    if ((unshown(name) && holds(Kind::table)) ||
        (page_frame(name, kind) &&
         std::any_of(open_.begin(), open_.end(), [](const Open& e) { return e.name != u"html"; })))
      unsure_ = true;
    // A table begun in another outside its cells nests in Qt's layout other
    // than as written.
    if (kind == Kind::table) {
      const auto around = std::find_if(open_.rbegin(), open_.rend(),
                                       [](const Open& e) { return e.kind == Kind::table || table_part(e.kind); });
      if (around != open_.rend() && around->kind != Kind::cell && around->kind != Kind::caption) unsure_ = true;
    }
    // A paragraph or list item in one of its own kind goes beside it.
    if ((kind == Kind::paragraph || kind == Kind::listItem) && !open_.empty() && open_.back().kind == kind) pop();
    // An element out of its place goes to the innermost one it fits in.
    while (!open_.empty() && !fits_in(kind, open_.back().name)) {
      if (table_part(kind)) unsure_ = true;
      pop();
    }
    const bool held = !closedAtOnce && kind != Kind::empty;
    measure_.open(name, attributes, static_cast<int>(open_.size()), tables_, held);
    if (held) push(name, kind);
  }

  void push(const QString& name, Kind kind) {
    open_.push_back({name, kind});
    tables_ += kind == Kind::table ? 1 : 0;
  }
  void pop() {
    tables_ -= open_.back().kind == Kind::table ? 1 : 0;
    measure_.close(open_.back().name);
    open_.pop_back();
  }

  // Back out of the innermost open element of that name, and out of every
  // element inside it; a name not open is passed by, as Qt's reader does.
  void close(const QString& name) {
    const auto found = std::find_if(open_.rbegin(), open_.rend(), [&](const Open& e) { return e.name == name; });
    if (found == open_.rend()) return;
    for (auto n = std::distance(open_.rbegin(), found) + 1; n > 0; --n) pop();
  }

  const QString& text_;
  qsizetype at_ = 0;
  bool quoted_ = false;
  bool unsure_ = false;
  std::vector<Open> open_;
  int tables_ = 0;
  PageMeasure measure_;
};

}  // namespace

QString help_page_text(const QByteArray& page) {
  QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
  if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
  return decoder.decode(page);
}

bool help_page_readable(const QString& text, const HelpStyleSheets& styleSheets) {
  return PageReader(text, styleSheets).read();
}
