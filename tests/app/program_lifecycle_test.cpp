// Starts the real program offscreen and ends it the way a session manager
// would while it shows its start screen: it must close its windows, go no
// further (no main window) and exit with status 0.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

pid_t start_program(const TempFolder& folder) {
  pid_t pid = fork();
  if (pid == 0) {
    folder.exportEnvironment();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The program's debugging aid: pictures of its windows as it shows them.
    setenv("VARNOK_SCREENSHOT_DIR", folder.path("shots").c_str(), 1);
    std::string program = std::string(VARNOK_BIN_DIR) + "/varnok";
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

int wait_for_exit(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    usleep(50000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

bool wait_for_file(const std::string& path, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (fs::exists(path)) return true;
    usleep(50000);
  }
  return false;
}

}  // namespace

TEST(ProgramLifecycle, ClosesCleanlyWhenToldToTerminate) {
  TempFolder folder;
  fs::create_directories(folder.path("shots"));
  folder.writeFile("work/cper1.out", "left by an earlier run");
  pid_t pid = start_program(folder);
  ASSERT_GT(pid, 0);
  // The start screen is up once its OK button can be used.
  EXPECT_TRUE(wait_for_file(folder.path("shots/start-screen.png"), 30));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = wait_for_exit(pid, 30);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(folder.path("shots/main-window.png")));
  EXPECT_FALSE(fs::exists(folder.workFolder() + "/cper1.out"));
  // The single-instance channel is gone with the program.
  for (const auto& entry : fs::directory_iterator(folder.runtimeFolder())) {
    EXPECT_NE(entry.status().type(), fs::file_type::socket) << entry.path();
  }
}
