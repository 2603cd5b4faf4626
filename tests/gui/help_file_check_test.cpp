// The help file read before Qt Help gets it: the contents table's entries
// as the help generator writes them (a depth, a link and a title each,
// through Qt's data stream), its pages as Qt's HTML reader nests them, and
// the installed help file whole, cut short, crafted or not a help file at
// all. Qt's own contents reader ended the program on a depth that climbs
// out of more levels than it went into, its contents tree on a chain
// 200,000 levels deep, and a page of 300 nested tables hung the viewer.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "crafted_help_file.h"
#include "support/error_output.h"
#include "support/tables_tool.h"
#include "support/temp_folder.h"
#include "toolkit/gui/help_file_check.h"
#include "toolkit/gui/help_image_check.h"

namespace {

struct Entry {
  std::int32_t depth;
  const char* link;
  const char* title;
};

// The contents blob as the help generator writes it.
QByteArray contents(const std::vector<Entry>& entries) {
  QByteArray blob;
  QDataStream out(&blob, QIODevice::WriteOnly);
  for (const Entry& e : entries) out << e.depth << QString::fromUtf8(e.link) << QString::fromUtf8(e.title);
  return blob;
}

const std::vector<Entry> soundTree = {{0, "contents.html", "Contents"},
                                      {1, "a.html", "A"},
                                      {2, "a.html#first", "A, first"},
                                      {2, "a.html#second", "A, second"},
                                      {1, "b.html", "B"},
                                      {0, "index.html", "Index"},
                                      {1, "c.html", "C"}};

TEST(HelpContentsCheck, TakesTheGeneratorsTreeAndNoDepthThatClimbsOutOfLevelsNeverEntered) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    bool readable;
  };
  const Case cases[] = {
      {"a tree as the generator writes it", soundTree, true},
      {"no entries (Qt passes them by)", {}, true},
      {"the first entry below the top", {{1, "a.html", "A"}, {1, "b.html", "B"}}, false},
      {"two levels down at once", {{0, "a.html", "A"}, {2, "b.html", "B"}, {1, "c.html", "C"}}, false},
      {"a depth below 0", {{0, "a.html", "A"}, {-1, "b.html", "B"}}, false},
      {"the depth the fault probe found", {{0, "a.html", "A"}, {889192450, "b.html", "B"}, {1, "c.html", "C"}}, false},
      {"an empty title (Qt's reader stops there)", {{0, "a.html", "A"}, {1, "b.html", ""}, {1, "c.html", "C"}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(help_contents_readable(contents(c.entries)), c.readable) << c.what;
}

// A chain of entries, each a level deeper, is read down to the deepest
// level and no further.
TEST(HelpContentsCheck, TakesContentsDownToTheDeepestLevelAndNoDeeper) {
  EXPECT_TRUE(help_contents_readable(contents_chain(deepestHelpContentsLevel + 1))) << "levels 0 to the deepest";
  EXPECT_FALSE(help_contents_readable(contents_chain(deepestHelpContentsLevel + 2))) << "one level more";
  EXPECT_FALSE(help_contents_readable(contents_chain(200000))) << "the fault probe's chain";
}

// A page in the body of an HTML page.
QString page(const QString& body) { return "<html><head><title>T</title></head><body>" + body + "</body></html>"; }
QString repeated(const QString& text, int times) { return text.repeated(times); }
// Elements one inside another, closed again.
QString nested(const QString& open, const QString& close, int levels) {
  return repeated(open, levels) + "x" + repeated(close, levels);
}
// The html and body elements around a page's body.
constexpr int pageFrame = 2;

// Pages as Qt's HTML reader nests them: deep nesting of elements and of
// tables is refused, and so is a page that hides from the count what Qt's
// reader nests (a closing tag Qt reads as an attribute or a comment, a
// table Qt adds of its own) or that Qt might read two ways; elements Qt
// places beside the one open count as such.
TEST(HelpPageCheck, TakesPagesNestedAsDeepAsTheBoundsAndNoDeeper) {
  const int elements = static_cast<int>(deepestHelpPageNesting) - pageFrame;
  const int tables = deepestHelpTableNesting;
  struct Case {
    const char* what;
    QString text;
    bool readable;
  };
  const Case cases[] = {
      {"a page of text", page("<h1>Title</h1><p>Some <b>bold</b> text &amp; a <a href=\"b.html\">link</a>.</p>"), true},
      {"elements as deep as the bound", page(nested("<div>", "</div>", elements)), true},
      {"one element deeper", page(nested("<div>", "</div>", elements + 1)), false},
      {"elements never closed", page(repeated("<span>", elements + 1)), false},
      {"200,000 nested elements", page(nested("<b>", "</b>", 200000)), false},
      {"elements one after another", page(repeated("<p>x</p>", 10000)), true},
      {"empty elements never open", page(repeated("<br><img src=\"a.png\"><hr/><meta a=b>", 2 * elements)), true},
      {"elements closed at once", page(repeated("<table/>", 10000)), true},
      {"tables as deep as the bound", page(nested("<table><tr><td>", "</td></tr></table>", tables)), true},
      {"one table deeper", page(nested("<table><tr><td>", "</td></tr></table>", tables + 1)), false},
      {"300 nested tables (the fault probe's page)", page(nested("<table><tr><td>", "</td></tr></table>", 300)), false},
      {"tables as capitals", page(nested("<TABLE><TR><TD>", "</TD></TR></TABLE>", tables + 1)), false},
      {"tables one after another", page(repeated("<table><tr><td>x</td></tr></table>", 1000)), true},
      {"tables whose closing tags Qt gives to tables of its own", page(repeated("<table><div><td>x</table>", 2)),
       false},
      {"closing tags inside quotes", page(repeated("<table title=\"</table>\"><tr><td>", tables + 1)), false},
      {"closing tags inside a comment", page(repeated("<table><tr><td><!-- </td></tr></table> -->", tables + 1)),
       false},
      {"a comment Qt's versions end in different places", page("<!---->x"), false},
      {"a comment", page("<!-- a comment --><p>x</p>"), true},
      {"a declaration", "<!DOCTYPE html>" + page("x"), true},
      // Elements Qt places beside the one open, not in it.
      {"list items in list items", page("<ul>" + repeated("<li>x", 2 * elements) + "</ul>"), true},
      // A table's parts out of their place: Qt's reader moves them, and its
      // layout then nests tables the page does not.
      {"a row begun in a cell", page("<table><tr><td>x<tr><td>y</table>"), false},
      {"a cell outside a row", page("<table><td>x</td></table>"), false},
      {"a caption in a cell", page("<table><tr><td><caption>x</caption></td></tr></table>"), false},
      // The fuzz target's finding: Qt left the table begun in the head open
      // around the next, one table deeper than the page nests.
      {"a table in the head", "<html><head><title>T</title><table></head><body>x</body></html>", false},
      {"a table in a table outside its cells", page("<table><table><tr><td>x</td></tr></table></table>"), false},
      {"a table in an element of a table outside its cells",
       page("<table><tr><b><table><tr><td>x</td></tr></table></b></tr></table>"), false},
      {"a body in a table", page("<table><tr><td><body><table><tr><td>x</td></tr></table></body></td></tr></table>"),
       false},
      {"a paragraph begun in another (placed by the style sheets)", page("<p>a<p>b</p></p>"), false},
      {"a quoted tag name", page(nested("<\"table\"><tr><td>", "</td></tr></table>", 1)), false},
      {"an entity in a tag name", page("<t&#97;ble>x"), false},
      {"blanks before a tag name", page(nested("< table><tr><td>", "</td></tr></table>", tables + 1)), false},
  };
  for (const Case& c : cases) EXPECT_EQ(help_page_readable(c.text), c.readable) << c.what;

  // The page's bytes are read as the page reader reads them.
  const QString deep = page(nested("<table><tr><td>", "</td></tr></table>", tables + 1));
  QByteArray wide = "\xff\xfe";  // UTF-16, low byte first
  for (const QChar c : deep)
    wide.append(static_cast<char>(c.unicode() & 0xff)).append(static_cast<char>(c.unicode() >> 8));
  EXPECT_FALSE(help_page_readable(help_page_text(wide))) << "a page in UTF-16";
}

// A page of just the body given: no title, so that its characters are the
// body's own.
QString body_page(const QString& body) { return "<html><body>" + body + "</body></html>"; }
QString table_with(const QString& attributes) { return "<table " + attributes + "><tr><td>x</td></tr></table>"; }
QString cell_with(const QString& attributes) { return "<table><tr><td " + attributes + ">x</td></tr></table>"; }
// Tables `depth` deep whose every row holds `width` cells, each the next
// table down.
QString wide_tables(int depth, int width) {
  QString table = "x";
  for (int level = 0; level < depth; ++level)
    table = "<table><tr>" + repeated("<td>" + table + "</td>", width) + "</tr></table>";
  return table;
}

// What Qt's layout will do with a page: its text, its breadth (elements,
// characters, tables inside tables, list items) and every length its
// attributes and styles give stay within the bounds, however Qt would read
// the number (exponents, "inf", entities).
TEST(HelpPageCheck, TakesPagesQtLaysOutAtOnceAndNoLargerOrLonger) {
  const int characters = static_cast<int>(mostHelpPageCharacters);
  const int length = static_cast<int>(longestHelpLength);
  const QString at = QString::number(length), past = QString::number(length + 1);
  struct Case {
    const char* what;
    QString text;
    bool readable;
  };
  const Case cases[] = {
      // Size and breadth.
      {"as many characters as the bound", body_page(repeated("x", characters)), true},
      {"one character more", body_page(repeated("x", characters + 1)), false},
      {"a word of the bound's characters", body_page("<nobr>" + repeated("x", characters) + "</nobr>"), true},
      {"a page longer than the bound, in a comment", body_page("<!--" + repeated("x", int(longestHelpPage)) + "-->"),
       false},
      {"20,000 paragraphs", body_page(repeated("<p>x</p>", 20000)), true},
      {"30,000 paragraphs", body_page(repeated("<p>x</p>", 30000)), false},
      {"300,000 paragraphs (the fault probe's page)", body_page(repeated("<p>x</p>", 300000)), false},
      // Qt adds a list's items in time that grows with the square of the list.
      {"a list of 3,000 items", body_page("<ul>" + repeated("<li>x", 3000) + "</ul>"), true},
      {"a list of 5,000 items", body_page("<ul>" + repeated("<li>x", 5000) + "</ul>"), false},
      {"6 lists of 3,000 items", body_page(repeated("<ul>" + repeated("<li>x", 3000) + "</ul>", 6)), false},
      {"100 lists of 100 items", body_page(repeated("<ul>" + repeated("<li>x", 100) + "</ul>", 100)), true},
      {"tables 4 deep, 4 cells a row", body_page(wide_tables(4, 4)), true},
      {"tables 5 deep, 4 cells a row", body_page(wide_tables(5, 4)), false},
      {"tables 8 deep, 4 cells a row (the fault probe's page)", body_page(wide_tables(8, 4)), false},
      {"tables 8 deep, 3 cells a row", body_page(wide_tables(8, 3)), false},
      {"a row of 1,000 cells", body_page("<table><tr>" + repeated("<td>x</td>", 1000) + "</tr></table>"), true},
      {"a cell spanning 64 columns above 1,000 rows",
       body_page("<table><tr><td colspan=\"64\">x</td></tr>" + repeated("<tr><td>x</td></tr>", 1000) + "</table>"),
       false},
      // Lengths, as Qt reads them.
      {"a cell padding as long as the bound", body_page(table_with("cellpadding=\"" + at + "\"")), true},
      {"a cell padding one pixel longer", body_page(table_with("cellpadding=\"" + past + "\"")), false},
      {"a cell padding of 100,000,000 (the fault probe's page)", body_page(table_with("cellpadding=\"100000000\"")),
       false},
      {"a cell spacing of 100,000,000", body_page(table_with("cellspacing=100000000")), false},
      {"a border of 100,000,000", body_page(table_with("border=100000000")), false},
      {"a length as an exponent", body_page(table_with("cellpadding=\"1e8\"")), false},
      {"a length that is no number Qt can hold", body_page(table_with("cellpadding=\"inf\"")), false},
      {"a length written with an entity", body_page(table_with("cellpadding=\"&#49;00000000\"")), false},
      {"a width of 100 %", body_page(table_with("width=\"100%\"")), true},
      {"a width of 1,000 %", body_page(table_with("width=\"1000%\"")), false},
      {"a cell's padding as long as the bound", body_page(cell_with("style=\"padding: " + at + "px\"")), true},
      {"a cell's padding of 100,000,000 pixels", body_page(cell_with("style=\"padding: 100000000px\"")), false},
      {"a cell spanning 64 rows", body_page(cell_with("rowspan=\"64\"")), true},
      {"a cell spanning 65 rows", body_page(cell_with("rowspan=\"65\"")), false},
      {"a cell spanning 100,000,000 columns", body_page(cell_with("colspan=\"100000000\"")), false},
      {"a font of size 100,000,000", body_page("<font size=\"100000000\">x</font>"), false},
      {"a picture given its width and height", body_page("<img src=\"a.png\" width=\"" + at + "\" height=\"20\">"),
       true},
      {"a picture given its width alone (Qt scales its height)", body_page("<img src=\"a.png\" width=\"20\">"), false},
      {"a picture given neither", body_page("<img src=\"a.png\">"), true},
      // Style elements, as Qt reads them: to the first closing tag.
      {"a style element", page("<style>td { padding: 3px; }</style>x"), true},
      {"a style element's padding of 100,000,000 pixels", page("<style>td { padding: 100000000px; }</style>x"), false},
      {"a style element with an entity", page("<style>td { padding: &#49;00000000px; }</style>x"), false},
      {"a style element whose text runs into an element", page("<style>td { }<b>x</b></style>"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(help_page_readable(c.text), c.readable) << c.what;
}

// The style sheets a page links to count on every element of the page:
// the page's lengths are those of its own and of every sheet, on every
// element.
TEST(HelpPageCheck, TheStyleSheetsAPageLinksToCountOnEveryElement) {
  const QString link =
      "<html><head><title>T</title><link rel=\"stylesheet\" type=\"text/css\" href=\"help.css\">"
      "</head><body>";
  struct Case {
    const char* what;
    QString sheet;
    int paragraphs;
    bool readable;
  };
  const Case cases[] = {
      {"the help's own sheet", "th, td { border: 1px solid #999; padding: 3px 6px; }", 1000, true},
      {"a padding of 100,000,000 pixels", "td, th { padding: 100000000px; }", 1, false},
      {"a padding of 1,000 pixels on 1,000 paragraphs", "p { padding: 1000px; }", 1000, true},
      {"a padding of 1,000 pixels on 2,500 paragraphs", "p { padding: 1000px; }", 2500, false},
      {"no sheet at all", "", 1000, true},
      {"a sheet the check cannot read", "@import url(other.css);", 1, false},
  };
  for (const Case& c : cases) {
    QStringList asked;
    const auto sheets = [&](const QString& address) {
      asked << address;
      return c.sheet;
    };
    EXPECT_EQ(help_page_readable(link + repeated("<p>x</p>", c.paragraphs) + "</body></html>", sheets), c.readable)
        << c.what;
    EXPECT_EQ(asked, QStringList{"help.css"}) << c.what;
  }
}

// A style sheet is read only where Qt's reader can read it one way, and
// every length in it, however written, stays within the bound.
TEST(HelpStyleCheck, TakesTheHelpsOwnStyleAndNoLengthPastTheBound) {
  const QString help =
      "body { font-family: sans-serif; margin: 12px; }\n"
      "h1 { font-size: 150%; color: #1f3f6f; }\n"
      "h2 { font-size: 120%; color: #1f3f6f; }\n"
      "table { border-collapse: collapse; }\n"
      "th, td { border: 1px solid #999; padding: 3px 6px; vertical-align: top; }\n"
      "th { background: #e6ecf4; }\n";
  struct Case {
    const char* what;
    QString sheet;
    bool readable;
  };
  const Case cases[] = {
      {"the help's own sheet", help, true},
      {"an empty sheet", "", true},
      {"comments and important declarations", "/* a { } */ td { padding: 3px !important; /* x */ }", true},
      {"a quoted font name", "body { font-family: 'DejaVu Sans', sans-serif; }", true},
      {"a padding as long as the bound", "td { padding: 1024px; }", true},
      {"a padding one pixel longer", "td { padding: 1025px; }", false},
      {"a padding of 100,000,000 pixels (the fault probe's sheet)", "td, th { padding: 100000000px; }", false},
      {"a padding in points past the bound", "td { padding: 1025pt; }", false},
      {"a padding as an exponent", "td { padding: 1e8px; }", false},
      {"a padding Qt reads as infinite", "td { padding: infpx; }", false},
      {"a padding quoted", "td { padding: \"100000000px\"; }", false},
      {"a font as large as the bound", "h1 { font-size: 64px; }", true},
      {"a font one pixel larger", "h1 { font-size: 65px; }", false},
      {"a font in points past the bound", "h1 { font-size: 49pt; }", false},
      {"a padding relative to the font", "td { padding: 10em; }", false},
      {"a property the help does not use", "td { letter-spacing: 10px; }", false},
      {"a picture from the sheet", "body { background: url(big.png); }", false},
      {"an import of another sheet", "@import \"other.css\";", false},
      {"an escape", "td { padding: \\31 00000000px; }", false},
      {"a comment that never ends", "td { padding: 3px; } /* td { padding: 100000000px; }", false},
      {"a comment inside a quote", "td { font-family: \"/*\"; padding: 100000000px; font-family: \"*/\"; }", false},
      {"a declaration outside a rule", "padding: 100000000px; td { }", false},
      {"a rule inside a rule", "td { p { padding: 100000000px; } }", false},
      {"a rule that never ends", "td { padding: 3px;", false},
      {"a sheet longer than the bound", "/*" + repeated("x", int(longestHelpStyleSheet)) + "*/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(help_style_readable(c.sheet), c.readable) << c.what;
  EXPECT_EQ(help_style_text("td { font-family: \"Caf\xc3\xa9\"; }"),
            QString::fromUtf8("td { font-family: \"Caf\xc3\xa9\"; }"))
      << "the sheet's bytes are read as UTF-8";
}

// A picture is taken at any size up to the bound on each side, read from
// its header before any of it is unpacked; a file that is no picture is
// no picture.
TEST(HelpImageCheck, TakesPicturesUpToTheBoundOnEachSide) {
  // A bitmap of the portable format: its header, then a bit a pixel.
  const auto bitmap = [](int width, int height) {
    const QByteArray header = "P4\n" + QByteArray::number(width) + " " + QByteArray::number(height) + "\n";
    return header + QByteArray(((width + 7) / 8) * height, '\0');
  };
  struct Case {
    const char* what;
    QByteArray file;
    bool picture;
    bool taken;
  };
  const Case cases[] = {
      {"a small picture", bitmap(16, 8), true, true},
      {"as wide as the bound", bitmap(mostHelpImageSide, 1), true, true},
      {"one pixel wider", bitmap(mostHelpImageSide + 1, 1), true, false},
      {"as tall as the bound", bitmap(1, mostHelpImageSide), true, true},
      {"one pixel taller", bitmap(1, mostHelpImageSide + 1), true, false},
      {"100,000,000 pixels wide, by its header alone", "P4\n100000000 1\n", true, false},
      {"a page", "<html><body>x</body></html>", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(help_image_file(c.file), c.picture) << c.what;
    EXPECT_EQ(!help_image(c.file).isNull(), c.taken) << c.what;
  }
}

// Cut at every length, the contents are readable only where the cut falls
// at the end of an entry.
TEST(HelpContentsCheck, ACutContentsIsReadableOnlyAtTheEndOfAnEntry) {
  const QByteArray whole = contents(soundTree);
  std::vector<qsizetype> ends;
  for (std::size_t n = 0; n <= soundTree.size(); ++n)
    ends.push_back(contents({soundTree.begin(), soundTree.begin() + static_cast<std::ptrdiff_t>(n)}).size());
  for (qsizetype length = 0; length <= whole.size(); ++length) {
    const bool atAnEnd = std::find(ends.begin(), ends.end(), length) != ends.end();
    EXPECT_EQ(help_contents_readable(whole.left(length)), atAnEnd) << "cut at " << length;
  }
}

// The installed help file is sound; cut short it is damaged; a file that
// is no database at all, or none, is no help file.
TEST(HelpFileCheckTest, TheInstalledFileIsSoundACutOneDamagedAndOtherFilesNoHelpFile) {
  TempFolder folder;
  const std::string installed = std::string(VARNOK_TEST_SERVER_DIR) + "/Q3_HELP.H1";
  const std::string bytes = tables_tool::file_contents(installed);
  ASSERT_GT(bytes.size(), 1024u);
  struct Case {
    const char* what;
    std::string bytes;
    HelpFileCheck check;
  };
  const std::string investment = "013-investment.html";
  const auto with_page = [&](const QByteArray& page) { return help_file_with_file(bytes, investment, page); };
  const auto as_markdown = [&](const std::string& help) {
    return help_file_with_file_renamed(help, investment, "013-investment.md");
  };
  const std::string picture = help_file_with_file_renamed(bytes, "help.css", "picture.pbm");
  const Case cases[] = {
      {"the installed file", bytes, HelpFileCheck::sound},
      {"cut to half", bytes.substr(0, bytes.size() / 2), HelpFileCheck::damaged},
      {"cut after its first page", bytes.substr(0, 1024), HelpFileCheck::damaged},
      {"cut inside the database's header", bytes.substr(0, 10), HelpFileCheck::notHelpFile},
      {"a text file", "# Read me\n", HelpFileCheck::notHelpFile},
      // The fault probe's crafted files: the program ended as the viewer
      // closed on the first, and hung on the second.
      {"contents one chain 200,000 levels deep", help_file_with_contents(bytes, contents_chain(200000)),
       HelpFileCheck::damaged},
      {"a page of 300 nested tables", help_file_with_file(bytes, "013-investment.html", nested_tables_page(300)),
       HelpFileCheck::damaged},
      {"a page of 200,000 nested elements",
       help_file_with_file(bytes, "013-investment.html",
                           "<html><body>" + QByteArray("<div>").repeated(200000) + "</body></html>"),
       HelpFileCheck::damaged},
      // Pages Qt would read as Markdown by their names are read as the
      // HTML pages the viewer lays them out as.
      {"a page named as Markdown", as_markdown(bytes), HelpFileCheck::sound},
      {"a page named as Markdown of 5,000 nested tables", as_markdown(with_page(nested_tables_page(5000))),
       HelpFileCheck::damaged},
      {"a page named as Markdown of 300 nested tables", as_markdown(with_page(nested_tables_page(300))),
       HelpFileCheck::damaged},
      // Lengths Qt's layout cannot take, in a page and in its style sheet,
      // and a picture larger than any page.
      {"a table's cell padding of 100,000,000",
       with_page(page_with_body("<table cellpadding=\"100000000\"><tr><td>x</td></tr></table>")),
       HelpFileCheck::damaged},
      {"a table's cell spacing of 100,000,000",
       with_page(page_with_body("<table cellspacing=\"100000000\"><tr><td>x</td></tr></table>")),
       HelpFileCheck::damaged},
      {"a style sheet's cell padding of 100,000,000 pixels",
       help_file_with_file(bytes, "help.css", "td, th { padding: 100000000px; }"), HelpFileCheck::damaged},
      {"a picture 100,000,000 pixels wide", help_file_with_file(picture, "picture.pbm", "P4\n100000000 1\n"),
       HelpFileCheck::damaged},
      {"a small picture", help_file_with_file(picture, "picture.pbm", "P4\n8 1\n\x55"), HelpFileCheck::sound},
      // Breadth Qt's layout takes minutes over.
      {"a page of tables 8 deep and 4 wide", with_page(wide_tables_page(8, 4)), HelpFileCheck::damaged},
      {"a page of tables 8 deep and 3 wide", with_page(wide_tables_page(8, 3)), HelpFileCheck::damaged},
      {"a page of 300,000 paragraphs", with_page(page_with_body(QByteArray("<p>x</p>").repeated(300000))),
       HelpFileCheck::damaged},
  };
  for (const Case& c : cases) {
    const std::string path = folder.writeFile("help.qch", c.bytes);
    EXPECT_EQ(check_help_file(QString::fromStdString(path)), c.check) << c.what;
  }
  EXPECT_EQ(check_help_file(QString::fromStdString(folder.path("none.qch"))), HelpFileCheck::notHelpFile);
}

// The built help file holds only the files of its pages: no file entry
// without a name, none without data, none whose data are missing.
// qhelpgenerator adds an entry of its own for a page it cannot find (no
// name, no data), which the build takes out again; the viewer's check read
// it and Qt said "qUncompress: Input data is corrupted" at every F1.
TEST(HelpFileCheckTest, TheBuiltFileHoldsNoFileWithoutANameOrData) {
  const QString installed = QString::fromLatin1(VARNOK_TEST_SERVER_DIR) + "/Q3_HELP.H1";
  const QString connection = QStringLiteral("built-help-file");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.setDatabaseName(installed);
    ASSERT_TRUE(db.open()) << installed.toStdString();
    struct Count {
      const char* what;
      const char* sql;
      int expected;
    };
    const Count counts[] = {
        {"file entries without a name", "SELECT COUNT(*) FROM FileNameTable WHERE Name IS NULL OR Name = ''", 0},
        {"files without data", "SELECT COUNT(*) FROM FileDataTable WHERE Data IS NULL OR length(Data) = 0", 0},
        {"file entries whose data are missing",
         "SELECT COUNT(*) FROM FileNameTable WHERE FileId NOT IN (SELECT Id FROM FileDataTable)", 0},
        {"data of no file entry",
         "SELECT COUNT(*) FROM FileDataTable WHERE Id NOT IN (SELECT FileId FROM FileNameTable)", 0},
    };
    for (const Count& c : counts) {
      QSqlQuery query(db);
      ASSERT_TRUE(query.exec(QString::fromLatin1(c.sql)) && query.next()) << c.sql;
      EXPECT_EQ(query.value(0).toInt(), c.expected) << c.what;
    }
    // The pages are there: the contents among them.
    QSqlQuery pages(db);
    ASSERT_TRUE(pages.exec(QStringLiteral("SELECT COUNT(*) FROM FileNameTable WHERE Name = 'contents.html'")) &&
                pages.next());
    EXPECT_EQ(pages.value(0).toInt(), 1);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
}

// A help file that still holds qhelpgenerator's entry for a missing page
// (made by another build) is sound, and its check passes the entry by
// without a word on the error output.
TEST(HelpFileCheckTest, AnEntryWithoutANameOrDataIsPassedByWithoutAWord) {
  TempFolder folder;
  const std::string installed = tables_tool::file_contents(std::string(VARNOK_TEST_SERVER_DIR) + "/Q3_HELP.H1");
  ASSERT_GT(installed.size(), 1024u);
  const std::string path = folder.writeFile("help.qch", help_file_with_unnamed_entry(installed));
  ErrorOutput errors;
  ASSERT_TRUE(errors.taken());
  EXPECT_EQ(check_help_file(QString::fromStdString(path)), HelpFileCheck::sound);
  EXPECT_EQ(errors.text(), "");
}

}  // namespace
