// What the help viewer reads of a help file before Qt Help gets it. Qt
// Help trusts its files: its contents reader builds the contents tree on a
// thread of its own straight from the depths the file gives, and one wrong
// depth makes it pop an empty stack and end the program; its page reader
// lays out whatever nesting a page holds, however long it takes. So every
// file is read here first, as Qt Help's readers will read it, and one that
// fails is never registered.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

enum class HelpFileCheck {
  sound,
  notHelpFile,  // not a help file at all (no database)
  damaged,      // a help file whose contents, index or pages cannot be read safely
};

// The deepest level of the contents. Ours go three levels down, and the
// viewer's contents pane has room for the indents of about ten; Qt builds
// its contents tree and deletes it one call per level, and a chain 200,000
// levels deep overflowed the stack as the viewer closed. No real contents
// come near this bound, and at it the calls take a few kilobytes.
inline constexpr qint32 deepestHelpContentsLevel = 32;

// The contents of one contents table row: entries of depth, link and title
// written one after another by Qt's data stream, read to its end with no
// fault; the first entry at depth 0, each next one at most one level
// deeper than the one before, and none deeper than a real help file goes.
bool help_contents_readable(const QByteArray& contents);

// A page's text as the page reader decodes the page's bytes (by its byte
// order mark or the character set it names, else as UTF-8).
QString help_page_text(const QByteArray& page);
// How deep a page may nest its elements, and its tables one inside
// another. Qt's HTML reader takes time in proportion to the elements around
// each element (ten thousand nested elements took it seconds, more took
// minutes), and its layout doubles its time with each table inside a
// table: 300 nested tables hung the viewer. Our pages nest at most nine
// elements and no table inside another; at these bounds Qt reads and lays
// out a page at once.
inline constexpr std::size_t deepestHelpPageNesting = 100;
inline constexpr int deepestHelpTableNesting = 8;

// The page's elements and tables, as Qt's HTML reader nests them, go no
// deeper than the bounds above.
bool help_page_readable(const QString& text);

// The help file at the path, read whole as Qt Help's registration, its
// contents and index readers and its page reader read it: its pages too.
HelpFileCheck check_help_file(const QString& path);
