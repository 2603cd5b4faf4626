// Starts the real program offscreen and ends it the way a session manager
// would while it shows its start screen: it must close its windows, go no
// further (no main window) and exit with status 0.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "program_waits.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The program started in the temporary folder; adjust changes the
// environment of the child, and what it writes to stderr goes to
// "stderr.txt" there.
pid_t start_program(const TempFolder& folder, const std::function<void()>& adjust = {}) {
  pid_t pid = fork();
  if (pid == 0) {
    folder.exportEnvironment();
    if (adjust) adjust();
    if (chdir(folder.root().c_str()) != 0) _exit(126);
    const int err = open(folder.path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) dup2(err, 2);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The program's debugging aid: pictures of its windows as it shows them.
    setenv("VARNOK_SCREENSHOT_DIR", folder.path("shots").c_str(), 1);
    std::string program = std::string(VARNOK_BIN_DIR) + "/varnok";
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

}  // namespace

TEST(ProgramLifecycle, ClosesCleanlyWhenToldToTerminate) {
  TempFolder folder;
  fs::create_directories(folder.path("shots"));
  folder.writeFile("work/cper1.out", "left by an earlier run");
  pid_t pid = start_program(folder);
  ASSERT_GT(pid, 0);
  // The start screen is up once its OK button can be used.
  EXPECT_TRUE(wait_for_file(folder.path("shots/start-screen.png")));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(wait_for_exit(pid), 0);
  EXPECT_FALSE(fs::exists(folder.path("shots/main-window.png")));
  EXPECT_FALSE(fs::exists(folder.workFolder() + "/cper1.out"));
  // The single-instance channel is gone with the program.
  for (const auto& entry : fs::directory_iterator(folder.runtimeFolder())) {
    EXPECT_NE(entry.status().type(), fs::file_type::socket) << entry.path();
  }
}

namespace {

std::string text_of(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int count_of(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Starts the program, waits for its start screen and ends it; the exit
// status, or -1 when no start screen came.
int start_to_start_screen(const TempFolder& folder, const std::function<void()>& adjust) {
  fs::create_directories(folder.path("shots"));
  pid_t pid = start_program(folder, adjust);
  if (pid <= 0) return -1;
  const bool shown = wait_for_file(folder.path("shots/start-screen.png"));
  kill(pid, SIGTERM);
  const int status = wait_for_exit(pid);
  return shown ? status : -1;
}

}  // namespace

TEST(ProgramLifecycle, RelativeWorkFolderOfTheSettingsFileIsTakenFromTheStartFolder) {
  TempFolder folder;
  folder.writeFile("config/VARNOK5D.INI",
                   "[VARNOK IX]\nWorkStatPath=relwork\nServerPath=" + folder.serverFolder() + "\n");
  EXPECT_EQ(start_to_start_screen(folder, [] { unsetenv("VARNOK_WORK_DIR"); }), 0)
      << text_of(folder.path("stderr.txt"));
  EXPECT_TRUE(fs::exists(folder.path("relwork/Q3_DEFAU.LTS")));
}

TEST(ProgramLifecycle, UnusableInstanceFolderIsReportedOnceAndTheProgramRuns) {
  TempFolder folder;
  // A private folder whose path is too long for a local socket.
  const std::string runtime = folder.path(std::string(120, 'r'));
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  EXPECT_EQ(start_to_start_screen(folder, [&] { setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1); }), 0);
  const std::string errors = text_of(folder.path("stderr.txt"));
  EXPECT_EQ(count_of(errors, "too long for a local socket"), 1) << errors;
}

TEST(ProgramLifecycle, WorkFolderOthersCanWriteStopsTheStartWithItsName) {
  TempFolder folder;
  chmod(folder.workFolder().c_str(), 0777);
  pid_t pid = start_program(folder);
  EXPECT_EQ(wait_for_exit(pid), 1);
  EXPECT_NE(text_of(folder.path("stderr.txt")).find(folder.workFolder() + "/"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder.workFolder() + "/Q3_DEFAU.LTS"));
}
