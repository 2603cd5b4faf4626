// Private-profile files with the Windows rules.
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "toolkit/core/core.h"
#include "toolkit/core/profile.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Raw bytes of the file, so that a test can pin blank lines, spacing and line ends, which
// read_profile_string does not show.
std::string contents_of(const std::string& path) {
  std::string text;
  read_whole_file(path, &text);
  return text;
}

// The repeated WorkStatPath write replaces the value where it stands, so the key stays ahead of
// ServerPath. A write to a section the file lacks adds that section at the end, after one blank
// line.
TEST(Profile, WrittenValueReadsBackAndFileStaysPlainIni) {
  TempFolder temp;
  std::string ini = temp.path("VARNOK5D.INI");
  ASSERT_EQ(write_profile_string(ini, "VARNOK IX", "WorkStatPath", "/home/a/work/"), 1);
  ASSERT_EQ(write_profile_string(ini, "VARNOK IX", "ServerPath", "/opt/varnok/server/"), 1);
  ASSERT_EQ(write_profile_string(ini, "VARNOK IX Files", "File0", "/home/a/p.Q30"), 1);
  ASSERT_EQ(write_profile_string(ini, "VARNOK IX", "WorkStatPath", "/home/a/other/"), 1);

  EXPECT_EQ(read_profile_string(ini, "VARNOK IX", "WorkStatPath", "?"), "/home/a/other/");
  EXPECT_EQ(read_profile_string(ini, "VARNOK IX", "ServerPath", "?"), "/opt/varnok/server/");
  EXPECT_EQ(read_profile_string(ini, "VARNOK IX Files", "File0", "?"), "/home/a/p.Q30");
  EXPECT_EQ(contents_of(ini),
            "[VARNOK IX]\n"
            "WorkStatPath=/home/a/other/\n"
            "ServerPath=/opt/varnok/server/\n"
            "\n"
            "[VARNOK IX Files]\n"
            "File0=/home/a/p.Q30\n");
}

TEST(Profile, NamesMatchWithoutRegardToCase) {
  TempFolder temp;
  // Blanks around the equals sign and after the value belong to neither key nor value. The write
  // further down rebuilds the whole key line, so those blanks go, while the section line stays as
  // it was.
  std::string ini = temp.writeFile("a.ini", "[Varnok IX]\nServerPath = /srv/ \n");
  EXPECT_EQ(read_profile_string(ini, "VARNOK IX", "SERVERPATH", "?"), "/srv/");
  EXPECT_EQ(read_profile_string(ini, "varnok ix", "serverpath", "?"), "/srv/");
  // Writing under another spelling replaces the key; the file keeps its own spelling.
  ASSERT_EQ(write_profile_string(ini, "VARNOK IX", "SERVERPATH", "/new/"), 1);
  EXPECT_EQ(contents_of(ini), "[Varnok IX]\nServerPath=/new/\n");
}

TEST(Profile, MissingFileSectionOrKeyGivesTheDefault) {
  TempFolder temp;
  std::string ini = temp.writeFile("a.ini", "[S]\nKey=1\nEmpty=\n");
  EXPECT_EQ(read_profile_string(temp.path("none.ini"), "S", "Key", "dflt"), "dflt");
  EXPECT_EQ(read_profile_string(ini, "T", "Key", "dflt"), "dflt");
  EXPECT_EQ(read_profile_string(ini, "S", "Other", "dflt"), "dflt");
  EXPECT_EQ(read_profile_string(ini, "S", "Empty", "dflt"), "");  // present but empty is not missing
  EXPECT_EQ(read_profile_int(ini, "S", "Other", 42), 42);
  EXPECT_FALSE(Core_FileExists(temp.path("none.ini").c_str()));  // reading creates nothing
}

TEST(Profile, ReadsWhatAPersonWrites) {
  TempFolder temp;
  // The byte order mark must not disturb the first line, and the carriage return of each line end
  // must not get into a value.
  std::string ini = temp.writeFile("a.ini",
                                   "\xEF\xBB\xBF; settings\r\n"
                                   "[first]\r\n"
                                   "  a  =  spaced value  \r\n"
                                   "quoted=\"  kept  \"\r\n"
                                   "single='x'\r\n"
                                   "dup=one\r\n"
                                   "dup=two\r\n"
                                   "not a key line\r\n"
                                   ";b=commented\r\n"
                                   "[ second ]\r\n"
                                   "a=other\r\n");
  // "?" stands for a key not found. One surrounding pair of quotes is dropped and protects the
  // blanks inside it, the first of two equal keys wins (dup gives one), and a line behind a
  // semicolon is reachable neither as ;b nor as b.
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"first", "a", "spaced value"}, {"first", "quoted", "  kept  "},
      {"first", "single", "x"},       {"first", "dup", "one"},
      {"first", ";b", "?"},           {"first", "b", "?"},
      {"second", "a", "other"},       {"First", "A", "spaced value"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_profile_string(ini, c.section, c.key, "?"), c.expected) << c.section << "/" << c.key;
  }
}

TEST(Profile, WritingKeepsCommentsOrderAndLineEnds) {
  TempFolder temp;
  std::string ini = temp.writeFile("a.ini",
                                   "; comment\r\n"
                                   "[A]\r\n"
                                   "x=1\r\n"
                                   "\r\n"
                                   "[B]\r\n"
                                   "y=2\r\n");
  // Section a matches [A]. The new key goes straight after x=1, before the blank line that parts
  // the sections, and takes the file's CR LF ends.
  ASSERT_EQ(write_profile_string(ini, "a", "z", "3"), 1);
  ASSERT_EQ(write_profile_string(ini, "C", "w", "4"), 1);
  EXPECT_EQ(contents_of(ini),
            "; comment\r\n"
            "[A]\r\n"
            "x=1\r\n"
            "z=3\r\n"
            "\r\n"
            "[B]\r\n"
            "y=2\r\n"
            "\r\n"
            "[C]\r\n"
            "w=4\r\n");
  // Deleting ignores case too: X removes x=1 and leaves z=3 alone.
  ASSERT_EQ(delete_profile_key(ini, "A", "X"), 1);
  EXPECT_EQ(read_profile_string(ini, "A", "x", "gone"), "gone");
  EXPECT_EQ(read_profile_string(ini, "A", "z", "?"), "3");
}

TEST(Profile, RefusesWhatWouldBreakTheFile) {
  TempFolder temp;
  std::string ini = temp.path("a.ini");
  // Written out, these would read back as something else: a line break starts a new line, K= with
  // v gives K==v, ] ends the section name early, and a key starting with [ looks like a section
  // line. Empty names are refused as well.
  struct Case {
    const char *section, *key, *value;
  } cases[] = {{"S", "K", "two\nlines"}, {"S", "K=", "v"}, {"S]", "K", "v"}, {"", "K", "v"},
               {"S", "", "v"},           {"S", "[K", "v"}, {"S", "K\r", "v"}};
  for (const Case& c : cases) {
    EXPECT_EQ(write_profile_string(ini, c.section, c.key, c.value), 0) << c.section << "/" << c.key;
  }
  // Refused writes must not leave even an empty file behind.
  EXPECT_FALSE(Core_FileExists(ini.c_str()));
}

// Several keys in one go leave the file as writing them one by one does
// (new keys after the section's last, existing ones in place), in one
// replacement of the file; one key that would break the file writes none.
TEST(Profile, SeveralKeysInOneGoEqualOneByOne) {
  TempFolder temp;
  const std::string start = "; kept\n[A]\nx=1\n\n[Files]\nFile1=old\n\n[B]\ny=2\n";
  const std::string one = temp.writeFile("one.ini", start);
  const std::string many = temp.writeFile("many.ini", start);
  // File1 is replaced in place and the others follow it, so [Files] ends up as File1, File0,
  // File2, file3, ahead of the blank line and [B].
  const std::vector<std::pair<std::string, std::string>> list = {
      {"File0", "/p/new.Q30"}, {"File1", "/p/old.Q30"}, {"File2", ""}, {"file3", "x"}};
  for (const auto& [key, value] : list) ASSERT_EQ(write_profile_string(one, "Files", key, value), 1);
  ASSERT_EQ(write_profile_strings(many, "Files", list), 1);
  EXPECT_EQ(contents_of(many), contents_of(one));
  ASSERT_EQ(write_profile_strings(temp.path("new.ini"), "Files", list), 1);
  EXPECT_EQ(read_profile_string(temp.path("new.ini"), "Files", "File3", "?"), "x");

  const std::string before = contents_of(many);
  // The first pair alone would be accepted, so an unchanged file shows that File0 is not written
  // ahead of the refusal.
  EXPECT_EQ(write_profile_strings(many, "Files", {{"File0", "a"}, {"File1", "b\nc"}}), 0);
  EXPECT_EQ(contents_of(many), before);
}

TEST(Profile, IntegersReadLikeWindows) {
  TempFolder temp;
  std::string ini = temp.writeFile("a.ini", "[S]\na=1252\nb=-7\nc=12abc\nd=abc\ne=\nf=+3\ng=99999999999\n");
  // Leading digits count and the rest is dropped (12abc gives 12), a value without digits gives 0,
  // and 99999999999 stops at the largest int. The default -1 comes back only for h, the one key
  // that is missing.
  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"a", 1252}, {"b", -7}, {"c", 12}, {"d", 0}, {"e", 0}, {"f", 3}, {"g", 2147483647}, {"h", -1}};
  for (const Case& c : cases) EXPECT_EQ(read_profile_int(ini, "S", c.key, -1), c.expected) << c.key;
}

}  // namespace
