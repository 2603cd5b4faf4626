// The folder record, paths in the work and server folders, and the
// settings file made on the first start.
#include <gtest/gtest.h>

#include "model/folders.h"
#include "support/temp_folder.h"
#include "toolkit/core/codepage.h"
#include "toolkit/core/profile.h"
#include "toolkit/core/res.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

// Sets and clears environment variables; restores them when it goes.
class Environment {
 public:
  // A saved empty optional means the variable was unset before, so it is unset again. Setting it
  // to an empty text instead would leave it present for later tests.
  ~Environment() {
    for (auto& [name, old] : saved_) {
      if (old) {
        setenv(name.c_str(), old->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  void set(const std::string& name, const std::string& value) {
    remember(name);
    setenv(name.c_str(), value.c_str(), 1);
  }
  void clear(const std::string& name) {
    remember(name);
    unsetenv(name.c_str());
  }

 private:
  // Must run before each change of a variable. Only the first call for a name stores anything, so
  // a test that sets XDG_CONFIG_HOME twice after SetUp cleared it still gets back the value from
  // before the fixture.
  void remember(const std::string& name) {
    if (saved_.count(name)) return;
    const char* old = std::getenv(name.c_str());
    // The text is copied because the pointer from getenv may no longer hold the old value after
    // the next setenv or unsetenv.
    saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

// A first start in a temporary home: no folder comes from the real one.
class FolderRecordTest : public ::testing::Test {
 protected:
  // The variables that override the stored folders are cleared, so a value from the developer's
  // shell cannot decide a test.
  void SetUp() override {
    env_.set("HOME", temp_.root());
    env_.set("VARNOK_CONFIG_DIR", temp_.configFolder());
    env_.set("XDG_DATA_HOME", temp_.path("data"));
    env_.clear("XDG_CONFIG_HOME");
    env_.clear("VARNOK_WORK_DIR");
    env_.clear("VARNOK_SERVER_DIR");
  }
  // The folder record, the code page and the module folder belong to the whole process and would
  // otherwise carry over into the next test. The environment comes back later, when env_ is
  // destroyed, which is before temp_ because members go in reverse order.
  void TearDown() override {
    std::memset(&paths, 0, sizeof paths);
    set_ansi_code_page(1252);
    Res_SetModuleFolder(nullptr);
  }
  TempFolder temp_;
  Environment env_;
};

// Fills the record directly, without load_folder_record. The size plus one copies the terminator
// too, so each folder may have at most 1023 characters, and it must already end with its
// separator.
void set_folders(const std::string& work, const std::string& server) {
  std::memset(&paths, 0, sizeof paths);
  std::memcpy(paths.workFolder, work.c_str(), work.size() + 1);
  std::memcpy(paths.serverFolder, server.c_str(), server.size() + 1);
}

// The second argument picks the folder: 0 the server folder, 1 the work folder. A caller that
// needs a path beyond the next call has to copy it.
TEST(PathInFolder, BuildsEveryPathInTheOneSharedBuffer) {
  set_folders("/home/a/work/", "/opt/varnok/server/");
  char* first = path_in_folder("UPPER.DAT", 0);
  EXPECT_STREQ(first, "/opt/varnok/server/UPPER.DAT");
  char* second = path_in_folder("Q3_LOOK.DAT", 1);
  EXPECT_EQ(first, second);
  EXPECT_EQ(second, paths.scratch);
  EXPECT_STREQ(first, "/home/a/work/Q3_LOOK.DAT");  // the second call overwrote the first path
  std::memset(&paths, 0, sizeof paths);
}

TEST(PathInFolder, PathThatDoesNotFitIsEmptyNotCut) {
  // 1000-character folder: a name of 23 characters still fits (1023 in all
  // plus the terminator), one of 24 does not.
  std::string folder = "/" + std::string(998, 'f') + "/";
  set_folders(folder, folder);
  EXPECT_EQ(std::strlen(path_in_folder(std::string(23, 'n').c_str(), 1)), 1023u);
  EXPECT_STREQ(path_in_folder(std::string(24, 'n').c_str(), 1), "");
  // A name longer than the whole buffer and a null name end the same way as one that is a single
  // character too long: an empty text.
  EXPECT_STREQ(path_in_folder(std::string(5000, 'n').c_str(), 0), "");
  EXPECT_STREQ(path_in_folder(nullptr, 0), "");
  std::memset(&paths, 0, sizeof paths);
}

// Three texts of 1024 bytes follow the first 4 bytes: 4 + 1024 = 1028, 1028 + 1024 = 2052, and
// 2052 + 1024 = 3076, the full size with no padding at the end.
TEST(PathInFolder, RecordKeepsItsLayout) {
  EXPECT_EQ(sizeof(FolderRecord), 3076u);
  EXPECT_EQ(offsetof(FolderRecord, scratch), 4u);
  EXPECT_EQ(offsetof(FolderRecord, workFolder), 1028u);
  EXPECT_EQ(offsetof(FolderRecord, serverFolder), 2052u);
}

TEST(FreeAndClear, SecondCallFreesNothing) {
  // Under AddressSanitizer a second free of the block would end the test.
  char* block = static_cast<char*>(Core_MemAlloc(16));
  ASSERT_NE(block, nullptr);
  free_and_clear(block);
  EXPECT_EQ(block, nullptr);
  free_and_clear(block);
  EXPECT_EQ(block, nullptr);

  // The same call on a unique_ptr: the counting deleter runs once, as a unique_ptr that is already
  // null does not call it.
  int frees = 0;
  auto counting = [&frees](int* p) {
    ++frees;
    delete p;
  };
  std::unique_ptr<int, decltype(counting)> owned(new int(5), counting);
  free_and_clear(owned);
  free_and_clear(owned);
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(frees, 1);
}

// No settings file exists yet, so one load has to write it, make the work folder under
// XDG_DATA_HOME, fill the record and point the resources at the server folder.
TEST_F(FolderRecordTest, FirstStartCreatesTheSettingsFileWithBothFolders) {
  std::string error;
  ASSERT_EQ(load_folder_record(&error), 0) << error;
  const std::string ini = temp_.configFolder() + "/VARNOK5D.INI";
  EXPECT_EQ(settings_file_path(), ini);
  ASSERT_TRUE(Core_FileExists(ini.c_str()));

  const std::string work = temp_.path("data") + "/varnok/";
  const std::string server = std::string(VARNOK_TEST_SERVER_DIR) + "/";
  EXPECT_EQ(read_profile_string(ini, "VARNOK IX", "WorkStatPath", "?"), work);
  EXPECT_EQ(read_profile_string(ini, "VARNOK IX", "ServerPath", "?"), server);
  EXPECT_STREQ(paths.workFolder, work.c_str());
  EXPECT_STREQ(paths.serverFolder, server.c_str());
  EXPECT_TRUE(std::filesystem::is_directory(work));
  EXPECT_EQ(Res_ModuleFolder(), server);
  EXPECT_EQ(paths.reserved1, 0);
  EXPECT_EQ(paths.reserved2, 0);

  // Comparing the whole text also fixes the order of the two keys and shows that nothing else is
  // written.
  std::string text;
  read_whole_file(ini, &text);
  EXPECT_EQ(text, "[VARNOK IX]\nWorkStatPath=" + work + "\nServerPath=" + server + "\n");
}

// The section and one key are in lower case here and are still found. Neither stored folder ends
// with a separator, yet the joined path has exactly one.
TEST_F(FolderRecordTest, StoredFoldersAreUsedAndEndWithASeparator) {
  const std::string ini = temp_.writeFile(
      "config/VARNOK5D.INI", "[varnok ix]\nworkstatpath=" + temp_.workFolder() + "\nServerPath=/somewhere/server\n");
  std::string error;
  ASSERT_EQ(load_folder_record(&error), 0) << error;
  EXPECT_EQ(std::string(paths.workFolder), temp_.workFolder() + "/");
  EXPECT_STREQ(paths.serverFolder, "/somewhere/server/");
  EXPECT_STREQ(path_in_folder("V3_D1.DAT", 0), "/somewhere/server/V3_D1.DAT");
}

// One override lacks the final separator and one has it; both end with a single one. The file
// keeps its stored folder, so an override is not written back.
TEST_F(FolderRecordTest, EnvironmentOverridesTheStoredFolders) {
  temp_.writeFile("config/VARNOK5D.INI", "[VARNOK IX]\nWorkStatPath=/stored/work/\nServerPath=/stored/server/\n");
  env_.set("VARNOK_WORK_DIR", temp_.path("override-work"));
  env_.set("VARNOK_SERVER_DIR", temp_.path("override-server/"));
  std::string error;
  ASSERT_EQ(load_folder_record(&error), 0) << error;
  EXPECT_EQ(std::string(paths.workFolder), temp_.path("override-work/"));
  EXPECT_EQ(std::string(paths.serverFolder), temp_.path("override-server/"));
  EXPECT_TRUE(std::filesystem::is_directory(temp_.path("override-work")));  // a missing work folder is made
  EXPECT_EQ(read_profile_string(settings_file_path(), "VARNOK IX", "WorkStatPath", "?"), "/stored/work/");
}

TEST_F(FolderRecordTest, SettingsFileFollowsTheConfigurationFolders) {
  env_.clear("VARNOK_CONFIG_DIR");
  env_.set("XDG_CONFIG_HOME", temp_.path("xdg"));
  EXPECT_EQ(settings_file_path(), temp_.path("xdg") + "/varnok/VARNOK5D.INI");
  // A relative XDG_CONFIG_HOME counts as not set, so the path falls back to .config under HOME,
  // just as when the variable is cleared.
  env_.set("XDG_CONFIG_HOME", "relative/is/ignored");
  EXPECT_EQ(settings_file_path(), temp_.root() + "/.config/varnok/VARNOK5D.INI");
  env_.clear("XDG_CONFIG_HOME");
  EXPECT_EQ(settings_file_path(), temp_.root() + "/.config/varnok/VARNOK5D.INI");
}

TEST_F(FolderRecordTest, CodePageComesFromTheSettingsFile) {
  temp_.writeFile("config/VARNOK5D.INI",
                  "[VARNOK IX]\nWorkStatPath=" + temp_.workFolder() + "\nServerPath=/s/\nAnsiCodePage=1251\n");
  std::string error;
  ASSERT_EQ(load_folder_record(&error), 0) << error;
  EXPECT_EQ(ansi_code_page(), 1251);

  temp_.writeFile("config/VARNOK5D.INI",
                  "[VARNOK IX]\nWorkStatPath=" + temp_.workFolder() + "\nServerPath=/s/\nAnsiCodePage=4242\n");
  // An unsupported code page fails the load, and the message names both the number and the file to
  // correct.
  EXPECT_EQ(load_folder_record(&error), 1);
  EXPECT_NE(error.find("4242"), std::string::npos) << error;
  EXPECT_NE(error.find("VARNOK5D.INI"), std::string::npos) << error;
}

// The folder has 1 + 1100 + 1 = 1102 characters, more than the 1023 its field can hold. The field
// stays empty after the error.
TEST_F(FolderRecordTest, FolderTooLongIsAnErrorNotACutPath) {
  temp_.writeFile("config/VARNOK5D.INI",
                  "[VARNOK IX]\nWorkStatPath=/" + std::string(1100, 'w') + "/\nServerPath=/s/\n");
  std::string error;
  EXPECT_EQ(load_folder_record(&error), 1);
  EXPECT_NE(error.find("work folder is too long"), std::string::npos) << error;
  EXPECT_STREQ(paths.workFolder, "");
}

// Relative folders become absolute while loading, from the current folder of that moment, and
// "./server/../srv" is reduced to "srv".
TEST_F(FolderRecordTest, RelativeFoldersAreTakenFromTheStartFolder) {
  temp_.writeFile("config/VARNOK5D.INI", "[VARNOK IX]\nWorkStatPath=relwork\nServerPath=./server/../srv\n");
  const std::string before = std::filesystem::current_path().string();
  ASSERT_EQ(chdir(temp_.root().c_str()), 0);
  std::string error;
  const int result = load_folder_record(&error);
  // Start-up changes into the server folder next; the paths must not move.
  ASSERT_EQ(chdir("/"), 0);
  // Built while the current folder is "/", so a path still relative would show here. The string
  // copies it out of the shared buffer.
  const std::string work = path_in_folder("Q4_FONTS.DAT", 1);
  // Goes back before the result is checked: a failing ASSERT leaves the test at once and would
  // keep later tests in "/".
  ASSERT_EQ(chdir(before.c_str()), 0);
  ASSERT_EQ(result, 0) << error;
  EXPECT_EQ(std::string(paths.workFolder), temp_.root() + "/relwork/");
  EXPECT_EQ(std::string(paths.serverFolder), temp_.root() + "/srv/");
  EXPECT_EQ(work, temp_.root() + "/relwork/Q4_FONTS.DAT");
  EXPECT_TRUE(std::filesystem::is_directory(temp_.root() + "/relwork"));
}

// The folder exists before each load, so its mode decides. Write access for others is accepted
// only with the sticky bit on a folder of our own, where others cannot remove or rename our files.
TEST_F(FolderRecordTest, WorkFolderOthersCanWriteIsRefusedByName) {
  struct Case {
    const char* what;
    mode_t mode;
    bool accepted;
  };
  const Case cases[] = {
      {"private", 0700, true},
      {"readable by all", 0755, true},
      {"writable by all", 0777, false},
      {"writable by all, sticky and ours", 01777, true},
      {"writable by a group of others", 0770, false},
  };
  const std::string shared = temp_.path("shared");
  env_.set("VARNOK_WORK_DIR", shared);
  std::filesystem::create_directories(shared);
  // A group other than the user's own: "nogroup", or one the user belongs
  // to besides the primary one.
  gid_t groups[64];
  const int groupCount = getgroups(64, groups);
  // An owner of -1 leaves the owner unchanged. Giving the folder to a group one is not in needs
  // privileges; without them the loop tries the user's supplementary groups. If getgroups fails it
  // returns -1 and the loop does not run.
  bool otherGroup = chown(shared.c_str(), static_cast<uid_t>(-1), 65534) == 0;
  for (int i = 0; i < groupCount && !otherGroup; ++i) {
    otherGroup = groups[i] != getgid() && chown(shared.c_str(), static_cast<uid_t>(-1), groups[i]) == 0;
  }
  for (const Case& c : cases) {
    // Without a foreign group the folder would belong to the user's own, and the case would not
    // test what it names, so it is skipped.
    if ((c.mode & 0777) == 0770 && !otherGroup) continue;
    ASSERT_EQ(chmod(temp_.path("shared").c_str(), c.mode), 0);
    std::string error;
    EXPECT_EQ(load_folder_record(&error), c.accepted ? 0 : 1) << c.what << ": " << error;
    if (!c.accepted) {
      EXPECT_NE(error.find(shared + "/"), std::string::npos) << error;
      // The record is not cleared between cases, and an accepted case comes before each refused
      // one, so an empty field shows that the refusal dropped the earlier folder.
      EXPECT_STREQ(paths.workFolder, "");
    }
  }
}

}  // namespace
