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
#include <QString>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "crafted_help_file.h"
#include "support/tables_tool.h"
#include "support/temp_folder.h"
#include "toolkit/gui/help_file_check.h"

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
      {"empty elements never open", page(repeated("<br><img src=\"a.png\"><hr/><meta a=b>", 10000)), true},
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
      {"list items in list items", page("<ul>" + repeated("<li>x", 10000) + "</ul>"), true},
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
  };
  for (const Case& c : cases) {
    const std::string path = folder.writeFile("help.qch", c.bytes);
    EXPECT_EQ(check_help_file(QString::fromStdString(path)), c.check) << c.what;
  }
  EXPECT_EQ(check_help_file(QString::fromStdString(folder.path("none.qch"))), HelpFileCheck::notHelpFile);
}

}  // namespace
