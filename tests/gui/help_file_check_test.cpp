// The help file read before Qt Help gets it: the contents table's entries
// as the help generator writes them (a depth, a link and a title each,
// through Qt's data stream), and the installed help file whole, cut short
// or not a help file at all. Qt's own contents reader ended the program on
// a depth that climbs out of more levels than it went into.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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
  };
  for (const Case& c : cases) {
    const std::string path = folder.writeFile("help.qch", c.bytes);
    EXPECT_EQ(check_help_file(QString::fromStdString(path)), c.check) << c.what;
  }
  EXPECT_EQ(check_help_file(QString::fromStdString(folder.path("none.qch"))), HelpFileCheck::notHelpFile);
}

}  // namespace
