/*
 * Checks loading an interface language from its files, and reading and writing the fixed-size
 * records of the fonts file. The fixture fills a temporary folder with language files, which the
 * tests rename, shorten or remove before they call the loader. Loading changes global state,
 * namely the strings, the upper-case table, the direction and the icon names, so TearDown has to
 * undo it for the next test. The font tests work on a file in the same folder, while the last test
 * hands a buffer straight to the record reader.
 */
#include "model/text/languages.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/folders.h"
#include "model/settings_record.h"
#include "model/text/font_file.h"
#include "model/text/texts.h"
#include "support/language_files.h"
#include "support/temp_folder.h"
#include "toolkit/core/core.h"

namespace {

class LanguagesTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside a helper only leaves the helper; the macro makes it end SetUp too.
    ASSERT_NO_FATAL_FAILURE(set_up_language_folder(folder_));
    // Only these three languages have a text file, so a test that needs another one writes it
    // itself.
    for (int n : {1, 24, 34}) write_language_file(folder_, n);
  }
  void TearDown() override {
    // Unloading drops the strings, and the load after it brings the character table back to
    // identity.
    unload_interface_language();
    load_interface_language(noLanguage, 1);  // back to the identity table
    set_print_font_defaults_hook(nullptr);
  }
  TempFolder folder_;
};

TEST_F(LanguagesTest, LoadAndUnloadTheStringList) {
  ASSERT_EQ(load_interface_language(24, 1), 1);
  EXPECT_NE(interfaceLanguageFile, nullptr);
  EXPECT_EQ(std::string(text_by_number(990, 0)), language_marker(24));
  unload_interface_language();
  EXPECT_EQ(interfaceStrings, nullptr);
  EXPECT_EQ(interfaceLanguageFile, nullptr);
  // Without a string list the lookup gives an empty text, so callers need no null check.
  EXPECT_STREQ(text_by_number(990, 0), "");
}

TEST_F(LanguagesTest, RightToLeftLanguagesMirrorTheIcons) {
  struct Case {
    int n;
    int rtl;
    const char* first;
    const char* third;
  };
  // Language 1 after 24 shows that the plain slots come back.
  const Case cases[] = {
      {24, 1, "Icon4", "Icon16"}, {1, 0, "Icon3", "Icon15"}, {34, 1, "Icon4", "Icon16"}, {41, 0, "Icon3", "Icon15"}};
  for (const Case& c : cases) {
    load_interface_language(c.n, 0);
    EXPECT_EQ(interfaceRtl, c.rtl) << "language " << c.n;
    // The outline direction is the opposite flag: 0 for right to left and 1 for left to right.
    EXPECT_EQ(outlineDirection, c.rtl ? 0 : 1) << "language " << c.n;
    EXPECT_STREQ(iconSlotNames[0], c.first) << "language " << c.n;
    EXPECT_STREQ(iconSlotNames[2], c.third) << "language " << c.n;
    unload_interface_language();
  }
}

TEST_F(LanguagesTest, CharacterTableOfTheLanguage) {
  ASSERT_EQ(load_interface_language(34, 1), 1);
  // The table made for language 34 shifts each byte by 34 and wraps at 256, so byte 222 maps to 0.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(interfaceUpperTable[i], (i + 34) & 0xff) << i;
  // The toolkit upper-cases through it: 'a' (97) becomes 97 + 34.
  char text[] = "a";
  Core_StrUpper(text);
  // 97 + 34 is 131, which a signed char holds as a negative number, hence the cast.
  EXPECT_EQ(static_cast<unsigned char>(text[0]), 97 + 34);
}

TEST_F(LanguagesTest, NoLanguageReadsNoRecord) {
  // With the table file gone, the load can only succeed if it does not try to read a record.
  std::filesystem::remove(folder_.serverFolder() + "/UPPER.DAT");
  std::string failed;
  EXPECT_EQ(load_interface_language(41, 1, &failed), 1);
  EXPECT_EQ(failed, "");
  for (int i = 0; i < 256; ++i) ASSERT_EQ(interfaceUpperTable[i], i);
  EXPECT_STREQ(text_by_number(990, 0), "");
}

TEST_F(LanguagesTest, ShortCharacterTableFailsWithItsPath) {
  // Leaves the 24th table one byte short of its 256, so the last table in the file is the one that
  // fails.
  folder_.writeFile("server/UPPER.DAT", upper_case_file(23) + std::string(255, 'x'));
  std::string failed;
  // The result 0 does not mean that nothing was loaded: the texts are in force and only the table
  // falls back to identity.
  EXPECT_EQ(load_interface_language(24, 1, &failed), 0);
  EXPECT_NE(failed.find("UPPER.DAT"), std::string::npos) << failed;
  for (int i = 0; i < 256; ++i) ASSERT_EQ(interfaceUpperTable[i], i) << "identity in force";
  EXPECT_EQ(std::string(text_by_number(990, 0)), language_marker(24)) << "the texts are loaded";
}

TEST_F(LanguagesTest, LanguageFilesAreFoundWithoutRegardToCase) {
  write_language_file(folder_, 12);
  std::filesystem::rename(folder_.serverFolder() + "/V3_D12.DAT", folder_.serverFolder() + "/v3_d12.dat");
  EXPECT_EQ(language_file_exists(12), 1);
  EXPECT_EQ(language_file_exists(13), 0);
  // Language 41 has no file of its own, although loading it succeeds.
  EXPECT_EQ(language_file_exists(41), 0);
}

// Gives each print font its own size, makes only font 2 bold and only font 3 italic, so a mixed-up
// order or style would show.
ToolkitFontStyle test_print_font(int e) { return ToolkitFontStyle{8 + e, e == 2 ? 1 : 0, e == 3 ? 1 : 0}; }

TEST_F(LanguagesTest, MissingFontsFileIsMadeWithFortyRecords) {
  // Has to be set before the first read, because that read makes the file from these defaults.
  set_print_font_defaults_hook(test_print_font);
  FontRecord r;
  // Asking for one record makes the whole file, 40 records of 884 bytes.
  ASSERT_EQ(read_font_record(7, r), 1);
  std::string bytes;
  ASSERT_TRUE(read_whole_file(folder_.workFolder() + "/Q4_FONTS.DAT", &bytes));
  EXPECT_EQ(bytes.size(), 40u * 884u);
  EXPECT_STREQ(r.screenFaceName, "");
  for (int e = 1; e <= 7; ++e) {
    const PrintFontEntry& f = r.printFonts[e - 1];
    EXPECT_STREQ(f.faceName, "") << e;
    // Font 1 has 9 points and is stored as 90.
    EXPECT_EQ(int(f.size), (8 + e) * 10) << "tenths of a point, font " << e;
    EXPECT_EQ(int(f.bold), e == 2 ? 1 : 0) << "bold is style bit 0, stored as 1";
    EXPECT_EQ(int(f.italic), e == 3 ? 2 : 0) << "italic is style bit 1, stored as 2";
  }
  // Every record is the same.
  for (int n = 1; n < 40; ++n) EXPECT_EQ(bytes.compare(std::size_t(n) * 884, 884, bytes, 0, 884), 0) << n;
}

TEST_F(LanguagesTest, FontRecordWritesAndReadsBackUnchanged) {
  FontRecord r;
  ASSERT_EQ(read_font_record(3, r), 1);
  std::strcpy(r.screenFaceName, "DejaVu Sans");
  std::strcpy(r.printFonts[6].faceName, "Liberation Serif");
  r.printFonts[6].size = 120;
  r.printFonts[6].bold = 1;
  ASSERT_EQ(write_font_record(3, r), 1);
  FontRecord back;
  ASSERT_EQ(read_font_record(3, back), 1);
  // Compares the whole record and not just the changed fields, so a byte altered on the way would
  // show.
  EXPECT_EQ(std::memcmp(&r, &back, sizeof r), 0);
  FontRecord other;
  ASSERT_EQ(read_font_record(4, other), 1);
  EXPECT_STREQ(other.screenFaceName, "") << "other records keep their bytes";
  // Records run from 1 to 40; the numbers on either side are refused.
  EXPECT_EQ(write_font_record(41, r), 0);
  EXPECT_EQ(read_font_record(0, r), 0);
}

TEST_F(LanguagesTest, WritingARecordReplacesTheFileWhole) {
  FontRecord r;
  ASSERT_EQ(read_font_record(5, r), 1);
  const std::string path = folder_.workFolder() + "/Q4_FONTS.DAT";
  std::string before;
  ASSERT_TRUE(read_whole_file(path, &before));
  // A second name for the old file keeps its bytes only when the new file
  // is renamed over the old one instead of being written into it.
  const std::string link = folder_.path("old-fonts");
  ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
  std::strcpy(r.screenFaceName, "DejaVu Sans Mono");
  ASSERT_EQ(write_font_record(5, r), 1);
  std::string kept, after;
  ASSERT_TRUE(read_whole_file(link, &kept));
  ASSERT_TRUE(read_whole_file(path, &after));
  EXPECT_EQ(kept, before);
  ASSERT_EQ(after.size(), 40u * 884u);
  // Record 5 starts after four others, at byte 4 * 884 = 3536.
  EXPECT_STREQ(after.c_str() + 4 * 884, "DejaVu Sans Mono");
  EXPECT_EQ(TempFolder::namesIn(folder_.workFolder()), std::vector<std::string>{"Q4_FONTS.DAT"})
      << "no temporary file is left";
}

TEST_F(LanguagesTest, FontRecordFacesGetTheirTerminator) {
  std::string bytes(40 * 884, '\0');
  std::memset(bytes.data() + 884, 'f', 100);        // record 2: screen face without terminator
  std::memset(bytes.data() + 884 + 100, 'g', 100);  // print font 1 of record 2
  folder_.writeFile("work/Q4_FONTS.DAT", bytes);
  FontRecord r;
  ASSERT_EQ(read_font_record(2, r), 1);
  // The last of the 100 bytes gives way to the terminator, so 99 characters remain and the text
  // cannot run on into the next field.
  EXPECT_EQ(std::strlen(r.screenFaceName), 99u);
  EXPECT_EQ(std::strlen(r.printFonts[0].faceName), 99u);
}

TEST_F(LanguagesTest, ShortFontsFileIsRefused) {
  folder_.writeFile("work/Q4_FONTS.DAT", std::string(10 * 884, '\0'));
  FontRecord r;
  EXPECT_EQ(read_font_record(10, r), 1);
  // A file that is too short is neither extended nor made anew, unlike a missing one: record 10
  // still ends inside it and record 11 does not.
  EXPECT_EQ(read_font_record(11, r), 0);
  EXPECT_EQ(write_font_record(11, r), 0);
  std::string bytes;
  ASSERT_TRUE(read_whole_file(folder_.workFolder() + "/Q4_FONTS.DAT", &bytes));
  EXPECT_EQ(bytes.size(), 10u * 884u) << "a refused write leaves the file as it was";
}

}  // namespace

namespace {

TEST(FontFileBytes, ValidFileCutAtEveryLength) {
  std::string bytes(40 * 884, '\0');
  // A zero at every seventh byte puts a terminator inside each face name, so the reader has no
  // reason to change a byte, not even a last one that is not zero.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 7 == 0 ? 0 : 'a' + i % 26);
  for (std::size_t size = 0; size <= bytes.size(); size += 1) {
    for (int n : {1, 2, 40}) {
      FontRecord r;
      // A record counts as present only when its last byte is there: record 2 is read from 1768
      // bytes on and refused at 1767.
      const int expected = size >= static_cast<std::size_t>(n) * 884 ? 1 : 0;
      ASSERT_EQ(font_record_from_bytes(bytes.data(), size, n, r), expected) << "cut at " << size << ", record " << n;
      if (expected) {
        ASSERT_EQ(std::memcmp(&r, bytes.data() + (n - 1) * 884, sizeof r), 0) << "terminated records read unchanged";
      }
    }
  }
}

}  // namespace
