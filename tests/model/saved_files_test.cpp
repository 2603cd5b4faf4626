// Every file the model saves (the project, its backup, the defaults, the
// fonts and the settings file) keeps the rules of a safe save: through a
// link only to a regular file or a free name, never onto a FIFO (here the
// test's own, standing for a device), never onto a read-only file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/defaults_file.h"
#include "model/folders.h"
#include "model/project_file/project_file.h"
#include "model/text/font_file.h"
#include "support/project_file_fixture.h"
#include "support/tables_tool.h"
#include "toolkit/core/profile.h"

namespace {

namespace fs = std::filesystem;

// The path is asked for separately from the save, so a test can put a link or a read-only file
// there first and then see what the save does with it.
struct SavedFile {
  const char* what;
  std::function<std::string(const TempFolder&)> path;  // where the model saves it
  std::function<int()> save;                           // 1 when saved
};

class SavedFilesTest : public ProjectFileTest {
 protected:
  void SetUp() override {
    ProjectFileTest::SetUp();
    ASSERT_TRUE(project.loaded());
    example_project::build_small_project(project);
    // The value is copied into a string before setenv, which may invalidate the pointer from
    // getenv. The flag tells a variable that was unset from one set to an empty value.
    const char* config = std::getenv("VARNOK_CONFIG_DIR");
    hadConfig = config != nullptr;
    if (config) savedConfig = config;
    setenv("VARNOK_CONFIG_DIR", folder.configFolder().c_str(), 1);
    fs::create_directories(folder.configFolder());
  }
  void TearDown() override {
    // A variable that was not set is removed again, not left empty, so later tests in the same
    // process see the environment as it was.
    if (hadConfig) {
      setenv("VARNOK_CONFIG_DIR", savedConfig.c_str(), 1);
    } else {
      unsetenv("VARNOK_CONFIG_DIR");
    }
    ProjectFileTest::TearDown();
  }
  bool hadConfig = false;
  std::string savedConfig;
  const std::string projectPath() const { return folder.workFolder() + "/plant.Q30"; }

  std::vector<SavedFile> savedFiles() {
    // Most of these lambdas hold the fixture's pointer, so the list must be used within the test
    // that asked for it.
    return {
        {"project", [this](const TempFolder&) { return projectPath(); },
         [this] { return write_project_file(projectPath().c_str(), source); }},
        {"backup", [this](const TempFolder&) { return backup_file_path(source); },
         [this] { return save_backup(source); }},
        {"defaults", [](const TempFolder& f) { return f.workFolder() + "/Q3_DEFAU.LTS"; },
         [] { return write_settings_file(settings); }},
        {"fonts", [](const TempFolder&) { return font_file_path(); },
         [] {
           FontRecord record{};
           return write_font_record(1, record);
         }},
        {"settings", [](const TempFolder&) { return settings_file_path(); },
         [] { return write_profile_string(settings_file_path(), "VARNOK IX Files", "File0", "/p/plant.Q30"); }},
    };
  }
};

TEST_F(SavedFilesTest, ALinkToAFifoIsRefusedAndALinkToAFileIsSavedThrough) {
  int errors = 0;
  MessageBoxHooks hooks{};
  // The hook captures nothing and reaches the local counter through this static pointer. It is
  // assigned separately because a static initialiser runs only once, while the counter is new on
  // each run.
  static int* shown = nullptr;
  shown = &errors;
  hooks.showErrorBox = [](int message, const char*) {
    if (message == 48) ++*shown;
    return 0;
  };
  set_message_box_hooks(hooks);
  const std::string fifo = folder.path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const SavedFile& f : savedFiles()) {
    SCOPED_TRACE(f.what);
    const std::string path = f.path(folder);
    // symlink fails on a name already taken. Removing a missing file is no error, and removing a
    // link leaves its target.
    fs::remove(path);
    ASSERT_EQ(::symlink(fifo.c_str(), path.c_str()), 0);
    // A save that opened the FIFO for writing would normally block here, as nothing reads from it.
    EXPECT_EQ(f.save(), 0);
    EXPECT_TRUE(fs::is_fifo(fifo)) << "the FIFO stays a FIFO";
    EXPECT_TRUE(fs::is_symlink(path));

    // The file as an earlier save made it, moved away behind a link.
    fs::remove(path);
    ASSERT_EQ(f.save(), 1);
    const std::string own = folder.path(std::string("own-") + f.what);
    fs::rename(path, own);
    ASSERT_EQ(::symlink(own.c_str(), path.c_str()), 0);
    ::chmod(own.c_str(), 0640);
    EXPECT_EQ(f.save(), 1);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(fs::is_regular_file(own));
    struct stat info {};
    ASSERT_EQ(::stat(own.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds. A replacement made with default
    // permissions, such as 0644, would fail here.
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "saved through the link, replacing the file";
    fs::remove(path);
  }
  EXPECT_EQ(errors, 1) << "the backup says so itself; the others leave it to their callers";
}

TEST_F(SavedFilesTest, AReadOnlyFileIsNotReplaced) {
  for (const SavedFile& f : savedFiles()) {
    SCOPED_TRACE(f.what);
    const std::string path = f.path(folder);
    fs::remove(path);
    ASSERT_EQ(f.save(), 1);
    const std::string before = tables_tool::file_contents(path);
    ::chmod(path.c_str(), 0444);
    // Renaming over a 0444 file needs write permission only on its folder, so a save that replaces
    // files has to check the mode itself.
    EXPECT_EQ(f.save(), 0);
    EXPECT_EQ(tables_tool::file_contents(path), before);
    ::chmod(path.c_str(), 0644);
  }
}

}  // namespace
