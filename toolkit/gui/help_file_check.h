// What the help viewer reads of a help file before Qt Help gets it. Qt
// Help trusts its files: its contents reader builds the contents tree on a
// thread of its own straight from the depths the file gives, and one wrong
// depth makes it pop an empty stack and end the program; its page reader
// lays out whatever a page holds, however long it takes and however large
// it comes out. So every file is read here first, as Qt Help's readers
// will read it, and one that fails is never registered; the viewer then
// hands Qt each page, style sheet and picture only as checked (help
// viewer: vgm_help.cpp).
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>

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

// The bounds of a page. Our largest page (the index) is 53 KB of HTML
// with 25,000 characters of text and 1,200 elements, nested at most nine
// deep with no table inside another; every bound leaves that several times
// over, and at every bound Qt reads and lays a page out in well under a
// second, inside limits its layout can take.
//
// Nesting. Qt's HTML reader takes time in proportion to the elements
// around each element (ten thousand nested elements took it seconds), and
// a table inside a table doubles its layout's time: 300 nested tables hung
// the viewer, 5,000 overflowed its stack.
inline constexpr std::size_t deepestHelpPageNesting = 100;
inline constexpr int deepestHelpTableNesting = 8;
// Size. Qt reads a page whole before it shows any of it; the check reads
// it once, in one pass, and stops at the first bound passed.
inline constexpr qsizetype longestHelpPage = qsizetype{1} << 20;  // characters, markup and all
// Text. Qt breaks a line that holds no blank (a long word, a row that must
// not wrap) by trying its characters one by one, in time that grows with
// the square of the line: a word of 400,000 characters took it 6 s.
inline constexpr double mostHelpPageCharacters = 65536;
// Breadth. Qt's work grows with every element and character, and each
// table around them doubles it (it lays a cell out for its narrowest and
// widest before it places it, and again inside each table around it):
// tables 8 deep with 4 cells a row took 400 s, a page of 300,000
// paragraphs 25 s. Its HTML reader matches the style sheets' rules against
// every element and each element around it, and adds a list's items in
// time that grows with the square of the list. The work is counted in
// units of about a microsecond (help_page_measure.cpp): every place of a
// table's grid, every element and every character, doubled for each table
// around it, each element's matching of the rules, each list item by its
// place in the list. 2^18 units is a quarter of a second; our index, a
// list of 600 items, takes 40,000.
inline constexpr double mostHelpPageWork = 262144;
// Lengths. Qt lays text out in fixed-point units that hold lengths up to
// 2^25 pixels; past about 2^24 pages came out with a negative height,
// past 2^25 (a cell's padding of 100,000,000 pixels) the layout never
// ends. So no length a page, a style or an attribute gives may pass
// longestHelpLength, no font largestHelpFont, no table cell may span more
// than widestHelpSpan rows or columns, and the page as a whole may grow
// to no more than 2^22 pixels, counted as though every element took every
// length its attributes, its style and the page's style sheets give, on
// both sides, and every character and element a line of its own (our
// index counts to 1,300,000).
inline constexpr double longestHelpLength = 1024;  // pixels (a percentage: 100)
inline constexpr double largestHelpFont = 64;      // pixels
inline constexpr int widestHelpSpan = 64;
inline constexpr double widestHelpPageExtent = 4194304;
// Pictures: no side longer than this many pixels (Qt would otherwise
// take a picture's own word for its size, and lay it out so).
inline constexpr int mostHelpImageSide = 4096;
// A style sheet, which Qt matches against every element of the page.
inline constexpr qsizetype longestHelpStyleSheet = qsizetype{1} << 16;  // characters
// A file of the help file as it unpacks, and all of them together: the
// check reads every one of them whole.
inline constexpr qint64 largestHelpFile = qint64{4} << 20;        // bytes
inline constexpr qint64 largestHelpFileTotal = qint64{64} << 20;  // bytes

// A page's text as the page reader decodes the page's bytes (by its byte
// order mark or the character set it names, else as UTF-8).
QString help_page_text(const QByteArray& page);

// The style sheets a page links to, as the viewer will hand them to Qt:
// the text of the sheet at that address, relative to the page (empty for
// none).
using HelpStyleSheets = std::function<QString(const QString& address)>;

// The page's elements and tables, as Qt's HTML reader nests them, go no
// deeper than the bounds above, and what Qt's layout will do with it,
// with its style sheets, stays within them.
bool help_page_readable(const QString& text, const HelpStyleSheets& styleSheets = {});

// A style sheet's text as Qt decodes it (UTF-8), and whether the check
// reads it for certain and finds every length within the bounds.
QString help_style_text(const QByteArray& sheet);
bool help_style_readable(const QString& sheet);

// The help file at the path, read whole as Qt Help's registration, its
// contents and index readers and its page reader read it: its pages,
// style sheets and pictures too.
HelpFileCheck check_help_file(const QString& path);
