// A page of the help file, read as the page reader reads it before it lays
// the page out. Qt's HTML reader takes no element for a fault: it nests
// whatever it is given, however deep, and the cost of deep nesting runs far
// beyond the page's size (the bounds and why: help_file_check.h). The page
// is followed here tag by tag as Qt's reader follows it, with the elements
// it holds open; where Qt's reader might close fewer of them or open more,
// this reader does so too, so that it never finds a page shallower than Qt
// does. Only Qt's core: the fuzz target builds it alone.
#include <QStringDecoder>

#include <iterator>
#include <vector>

#include "toolkit/gui/help_file_check.h"

namespace {

// The elements Qt's reader never opens: what follows them is their
// sibling.
bool takes_no_content(const QString& name) {
  return name == u"img" || name == u"hr" || name == u"br" || name == u"meta";
}

// One element held open, and whether it is a table.
struct Open {
  QString name;
  bool table;
};

// The reader's place in the page's text and the elements it holds open. A
// page it cannot follow for certain is refused as too deep: a tag's name
// quoted or with an entity (Qt decodes them), a single-quoted word with a
// backslash, a comment that Qt's versions end at different places.
class PageReader {
 public:
  explicit PageReader(const QString& text) : text_(text) {}

  bool read() {
    while (at_ < text_.size() && !unsure_) {
      if (text_[at_++] == u'<') read_tag();
      if (open_.size() > deepestHelpPageNesting || tables_ > deepestHelpTableNesting) return false;
    }
    return !unsure_;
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
    if (next_is(u'"')) {
      ++at_;
      while (!at_end() && text_[at_] != u'"') taken += text_[at_++];
      if (!at_end()) ++at_;
      quoted_ = true;
      return taken;
    }
    if (next_is(u'\'')) {
      ++at_;
      while (!at_end() && text_[at_] != u'\'') {
        if (text_[at_] == u'\\') unsure_ = true;
        taken += text_[at_++];
      }
      if (!at_end()) ++at_;
      quoted_ = true;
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
    quoted_ = false;
    return taken;
  }

  // A tag's name; a name Qt might read otherwise is unsure.
  QString name() {
    QString taken = word();
    if (quoted_ || taken.contains(u'&')) unsure_ = true;
    return taken.toLower();
  }

  void pass_attributes() {
    while (!at_end()) {
      pass_blanks();
      if (next_is(u'>') || next_is(u'/')) return;
      if (word().isEmpty()) return;
      pass_blanks();
      if (next_is(u'=')) {
        ++at_;
        pass_blanks();
        word();
      }
    }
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
    if (!at_end() && text_[at_].isSpace()) pass_attributes();
    const bool closedAtOnce = pass_to_end();
    // A row outside a table, a cell outside a row: Qt's reader puts a table
    // (and a row) around it. Whether it does depends on where it placed
    // the elements before, so here every row and cell gets them.
    if (opened == u"tr" || opened == u"td") push(QStringLiteral("table"), true);
    if (opened == u"td") push(QStringLiteral("tr"), false);
    if (opened.isEmpty() || closedAtOnce || takes_no_content(opened)) return;
    push(opened, opened == u"table");
  }

  void push(const QString& name, bool table) {
    open_.push_back({name, table});
    tables_ += table ? 1 : 0;
  }

  // Back out of the innermost open element of that name, and out of every
  // element inside it; a name not open is passed by, as Qt's reader does.
  void close(const QString& name) {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
      if (it->name != name) continue;
      const auto from = std::prev(it.base());
      for (auto e = from; e != open_.end(); ++e) tables_ -= e->table ? 1 : 0;
      open_.erase(from, open_.end());
      return;
    }
  }

  const QString& text_;
  qsizetype at_ = 0;
  bool quoted_ = false;
  bool unsure_ = false;
  std::vector<Open> open_;
  int tables_ = 0;
};

}  // namespace

QString help_page_text(const QByteArray& page) {
  QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
  if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
  return decoder.decode(page);
}

bool help_page_readable(const QString& text) { return PageReader(text).read(); }
