/*
 * Checks how the program's settings are read at start-up, repaired or rebuilt, and written back.
 * load_settings takes the record from the defaults file in the work folder or builds a new one,
 * chooses and loads an interface language from the server folder, and replaces the file if the
 * record has changed. The fixture supplies temporary folders and a fixed locale, and turns fatal
 * errors into exceptions. The tests at the end call settings_from_bytes directly and need no
 * files.
 */
#include "model/defaults_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/folders.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "support/byte_image.h"
#include "support/fixed_locale.h"
#include "support/language_files.h"
#include "support/temp_folder.h"
#include "toolkit/core/core.h"

namespace {

// load_settings changes global state: the settings, the interface language and its tables.
// TearDown therefore unloads the language and resets its number, so that the next test does not
// start with this one's language.
class DefaultsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(set_up_language_folder(folder_));
    // With this hook a fatal error arrives as a FatalError exception that a test can catch.
    // TearDown removes the hook again.
    Core_SetFatalHook(throw_fatal);
  }
  void TearDown() override {
    Core_SetFatalHook(nullptr);
    unload_interface_language();
    interfaceLanguage = noLanguage;
  }
  std::string defaults_path() const { return folder_.workFolder() + "/Q3_DEFAU.LTS"; }
  // A record as the program writes it, with the given stored language.
  void write_defaults(int storedLanguage, std::size_t size = sizeof(SettingsRecord)) {
    SettingsRecord r;
    rebuild_settings_record(r, "/old/");
    r.storedLanguage = static_cast<std::int16_t>(storedLanguage);
    r.backupMinutes = 17;
    folder_.writeFile("work/Q3_DEFAU.LTS", std::string(reinterpret_cast<const char*>(&r), size));
  }
  // Reads the file back as a record. The checks are EXPECT because googletest's ASSERT macros need
  // a function that returns void. After a failure the code therefore goes on, and the copy is
  // limited to the bytes that were read.
  SettingsRecord written() const {
    std::string bytes;
    EXPECT_TRUE(read_whole_file(defaults_path(), &bytes));
    SettingsRecord r;
    EXPECT_EQ(bytes.size(), sizeof r);
    std::memcpy(&r, bytes.data(), std::min(bytes.size(), sizeof r));
    return r;
  }

  TempFolder folder_;
  // The first argument is the decimal separator, the second the thousands separator. The golden
  // image below expects both in the rebuilt record.
  FixedLocale locale_{FixedLocale::numbers(",", ".")};
};

TEST_F(DefaultsFileTest, LanguageChoice) {
  struct Case {
    int stored;
    std::vector<int> installed;
    int chosen;
    const char* why;
  };
  const Case cases[] = {
      {7, {3, 7}, 7, "the stored language wins when installed"},
      {7, {3, 9}, 3, "else the lowest installed language"},
      {7, {}, 41, "no language file: none"},
      {0, {40}, 40, "nothing stored yet"},
  };
  for (const Case& c : cases) {
    // A fresh server folder per case.
    std::filesystem::remove_all(folder_.serverFolder());
    // The folder is emptied to drop the language files of the case before. That removes UPPER.DAT
    // too, so it is written again: without it, loading a language is fatal.
    std::filesystem::create_directories(folder_.serverFolder());
    folder_.writeFile("server/UPPER.DAT", upper_case_file(40));
    for (int n : c.installed) write_language_file(folder_, n);
    write_defaults(c.stored);
    load_settings(settings);
    EXPECT_EQ(interfaceLanguage, c.chosen) << c.why;
    const SettingsRecord r = written();
    EXPECT_EQ(int(r.storedLanguage), c.chosen) << c.why;
    EXPECT_EQ(int(r.outputLanguageSetting), c.chosen) << c.why;
    // Languages count from 1 to 40, and element 0 of the array is not used. The flags must match
    // the files found, whichever language was chosen.
    for (int n = 1; n <= 40; ++n) {
      const bool present = std::find(c.installed.begin(), c.installed.end(), n) != c.installed.end();
      EXPECT_EQ(int(r.languagePresent[n]), present ? 1 : 0) << c.why << ", language " << n;
    }
    EXPECT_EQ(int(r.backupMinutes), 17) << c.why << ": the file was read, not rebuilt";
    unload_interface_language();
  }
}

// A start that changes nothing in the defaults file leaves it alone (no
// write and no wait for the disk); a language file found in another letter
// case still counts as installed.
TEST_F(DefaultsFileTest, AnUnchangedFileIsNotWrittenAgain) {
  write_language_file(folder_, 3);
  write_language_file(folder_, 6);
  std::filesystem::rename(folder_.serverFolder() + "/V3_D6.DAT", folder_.serverFolder() + "/v3_d6.dat");
  write_defaults(3);
  // The first load records the installed languages and so changes the file. Only the second load
  // has nothing left to change.
  load_settings(settings);
  EXPECT_EQ(int(written().languagePresent[3]), 1);
  EXPECT_EQ(int(written().languagePresent[6]), 1);
  unload_interface_language();
  struct stat before {};
  ASSERT_EQ(::stat(defaults_path().c_str(), &before), 0);
  load_settings(settings);
  struct stat after {};
  ASSERT_EQ(::stat(defaults_path().c_str(), &after), 0);
  // A write puts a new file in place of the old one. Both exist until the rename, so the new file
  // has another inode number, and an equal number means that nothing was written.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
  EXPECT_EQ(interfaceLanguage, 3);
  const SettingsRecord r = written();
  EXPECT_EQ(std::memcmp(&r, &settings, sizeof settings), 0);
}

// The test files make a language recognisable: text 990 holds its marker, and its record in the
// character table starts with its number. Both must belong to language 5, the only one installed.
TEST_F(DefaultsFileTest, ChosenLanguageIsLoaded) {
  write_language_file(folder_, 5);
  write_defaults(0);
  load_settings(settings);
  EXPECT_EQ(std::string(text_by_number(990, 0)), language_marker(5));
  EXPECT_EQ(interfaceUpperTable[0], 5) << "record 5 of the character table";
}

TEST_F(DefaultsFileTest, ShortFileIsRebuiltAndWrittenBack) {
  write_language_file(folder_, 2);
  // One missing byte is enough for the whole record to be rebuilt. The currency texts come from
  // the chosen language, so it has to be loaded before the record is written.
  write_defaults(2, sizeof(SettingsRecord) - 1);
  load_settings(settings);
  const SettingsRecord r = written();
  EXPECT_EQ(int(r.backupMinutes), 5) << "the rebuilt value, not the file's 17";
  EXPECT_STREQ(r.defaultCurrencyName, "Currency 2") << "text 518 of the language";
  EXPECT_STREQ(r.defaultCurrencyCode, "C2") << "text 520";
  EXPECT_EQ(std::memcmp(&r, &settings, sizeof r), 0) << "the file holds the record in memory";
}

TEST_F(DefaultsFileTest, RebuiltRecordMatchesItsGoldenImage) {
  // No language at all: empty currency texts, and the character table is
  // the identity without reading a 41st record.
  std::filesystem::remove(folder_.serverFolder() + "/UPPER.DAT");
  load_settings(settings);
  const SettingsRecord r = written();
  double width = 0, height = 0;
  paper_dimensions(15, &width, &height);
  const std::string workFolder = folder_.workFolder();  // as the folder record holds it, without the '/'
  // The offsets are the file format, so a moved field makes existing files unreadable. The last
  // value is element 40 of the language flags at 1472 + 80 = 1552, which ends at 1554. The reals
  // at 76 and 1444 do not lie on 8-byte bounds, so the record must stay packed.
  ByteImage x(1554);
  x.u8(0, 0).u8(31, 0).fill(62, 5, 0).i16(68, 0).i16(70, 0).i16(72, 1).i16(74, 0).f64(76, 1.0);
  x.i16(84, 1).i16(86, 1).f64(88, 0.0).u8(96, 0).i16(98, 2).text(100, ",").i16(106, 1).text(108, ".");
  x.i16(114, 5).text(116, workFolder);
  const int colours[] = {5, 1, 7, 0, 8, 2, 3, 6, 7, 0};
  for (int i = 0; i < 10; ++i) x.i16(1140 + 2 * i, colours[i]);
  x.i16(1160, 1).i16(1162, 0).i16(1164, 1).i16(1166, 1);
  for (int i = 0; i < 8; ++i) x.i16(1168 + 2 * i, 8 - i);
  // Four rows of eight 16-bit values take 64 bytes and end at 1248, where the next field starts.
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i < 8; ++i) x.i16(1184 + 16 * row + 2 * i, i);
  x.i16(1248, 41).i16(1250, 5).i16(1252, 9999).i16(1254, 1);
  for (int i = 0; i < 4; ++i) x.f64(1256 + 8 * i, 36.135);
  x.u8(1288, 0);
  const int printA[] = {0, 1, 2, 0, 1, 0, 0};
  for (int i = 0; i < 7; ++i) x.i16(1304 + 2 * i, printA[i]);
  x.u8(1318, 0).i16(1370, 0).u8(1372, 0);
  const int printB[] = {0, 1, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) x.i16(1424 + 2 * i, printB[i]);
  x.i32(1440, 15).f64(1444, width).f64(1452, height);
  x.i16(1460, 1).i16(1462, 0).i16(1464, 0).i16(1466, 1).i16(1468, 0).i16(1470, 41);
  for (int n = 1; n <= 40; ++n) x.i16(1472 + 2 * n, 0);  // element 0 is not used: it stays 1
  EXPECT_EQ(x.differences(&r, sizeof r), "");
  EXPECT_EQ(interfaceLanguage, 41);
  EXPECT_STREQ(text_by_number(518, 0), "");
  // ASSERT stops at the first wrong character instead of reporting up to 256 of them.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(interfaceUpperTable[i], i) << "identity table";
}

// No defaults file exists here, so the record is rebuilt from the locale. An empty thousands
// separator must also switch the grouping off.
TEST_F(DefaultsFileTest, LocaleWithoutThousandsSeparator) {
  locale_.set(FixedLocale::numbers(".", ""));
  load_settings(settings);
  const SettingsRecord r = written();
  EXPECT_EQ(int(r.groupThousands), 0);
  EXPECT_STREQ(r.thousandsSeparator, "");
  EXPECT_STREQ(r.decimalSeparator, ".");
}

// The file has its full size, so it is read and not rebuilt. The text fields are filled to the
// last byte, and without a terminator strlen would run on into the fields behind them. The load
// gives up the last character for the terminator.
TEST_F(DefaultsFileTest, UnterminatedTextsGetTheirTerminator) {
  SettingsRecord r;
  rebuild_settings_record(r, "/old/");
  std::memset(r.defaultFolder, 'a', sizeof r.defaultFolder);
  std::memset(r.headText, 'b', sizeof r.headText);
  std::memset(r.defaultCurrencyName, 'c', sizeof r.defaultCurrencyName);
  folder_.writeFile("work/Q3_DEFAU.LTS", std::string(reinterpret_cast<const char*>(&r), sizeof r));
  load_settings(settings);
  EXPECT_EQ(std::strlen(settings.defaultFolder), sizeof settings.defaultFolder - 1);
  EXPECT_EQ(std::strlen(settings.headText), sizeof settings.headText - 1);
  EXPECT_EQ(std::strlen(settings.defaultCurrencyName), 30u);
}

// The table is needed as soon as a language is installed. Without a language the same missing file
// is accepted, as the golden image test shows.
TEST_F(DefaultsFileTest, MissingCharacterTableIsFatalAtStartUp) {
  write_language_file(folder_, 4);
  std::filesystem::remove(folder_.serverFolder() + "/UPPER.DAT");
  EXPECT_THROW(load_settings(settings), FatalError);
}

TEST_F(DefaultsFileTest, WritingBackReplacesTheFileWhole) {
  write_language_file(folder_, 2);
  // The stored language 0 becomes 2 during the load, which makes sure that the file has to be
  // written.
  write_defaults(0);
  std::string before;
  ASSERT_TRUE(read_whole_file(defaults_path(), &before));
  // A second name for the old file keeps its bytes only when the new record
  // goes to a new file renamed over the old one, not into the old file.
  const std::string link = folder_.path("old-defaults");
  ASSERT_EQ(::link(defaults_path().c_str(), link.c_str()), 0);
  load_settings(settings);
  std::string kept;
  ASSERT_TRUE(read_whole_file(link, &kept));
  EXPECT_EQ(kept, before);
  EXPECT_EQ(int(written().storedLanguage), 2) << "the new record is in the file";
  EXPECT_EQ(TempFolder::namesIn(folder_.workFolder()), std::vector<std::string>{"Q3_DEFAU.LTS"})
      << "no temporary file is left";
}

TEST_F(DefaultsFileTest, UnwritableDefaultsFileIsFatal) {
  // A folder in the file's place: the new file cannot be renamed over it.
  std::filesystem::create_directories(defaults_path() + "/inside");
  try {
    load_settings(settings);
    ADD_FAILURE() << "no fatal error";
  } catch (const FatalError& e) {
    EXPECT_NE(std::string(e.what()).find("Q3_DEFAU.LTS"), std::string::npos) << e.what();
  }
}

}  // namespace

namespace {

TEST(DefaultsFileBytes, ValidFileCutAtEveryLength) {
  SettingsRecord whole;
  rebuild_settings_record(whole, "/work/");
  std::strcpy(whole.defaultCurrencyName, "Euro");  // as the start-up sets them
  std::strcpy(whole.defaultCurrencyCode, "EUR");
  const std::string bytes(reinterpret_cast<const char*>(&whole), sizeof whole);
  // The sizes run from 0 to one byte short of the record. Each must be refused with 0; only the
  // full size returns 1.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    SettingsRecord r;
    ASSERT_EQ(settings_from_bytes(bytes.data(), size, r), 0) << "cut at " << size;
  }
  SettingsRecord r;
  ASSERT_EQ(settings_from_bytes(bytes.data(), bytes.size(), r), 1);
  EXPECT_EQ(std::memcmp(&r, &whole, sizeof r), 0) << "a valid record reads back unchanged";
}

}  // namespace

namespace {

// New items take the default key, and a project file with a key beyond the
// table is refused: a default key other than a built-in one (which every
// project holds) is read as key 0, as a rebuilt record has it.
TEST(DefaultsFileBytes, OnlyABuiltInDefaultKeyIsTaken) {
  // Key 5 is kept and 6 is the first to become 0. The call still returns 1, so a bad key is
  // replaced and does not cost the user the other settings.
  const struct {
    std::uint8_t stored;
    std::uint8_t read;
  } cases[] = {{0, 0}, {5, 5}, {6, 0}, {49, 0}, {200, 0}};
  for (const auto& c : cases) {
    SettingsRecord whole;
    rebuild_settings_record(whole, "/work/");
    whole.defaultKeyNumber = c.stored;
    const std::string bytes(reinterpret_cast<const char*>(&whole), sizeof whole);
    SettingsRecord r;
    ASSERT_EQ(settings_from_bytes(bytes.data(), bytes.size(), r), 1);
    // The unary plus widens the byte to an int, so that a failure prints a number and not a
    // character.
    EXPECT_EQ(+r.defaultKeyNumber, +c.read) << "stored " << +c.stored;
  }
}

}  // namespace
