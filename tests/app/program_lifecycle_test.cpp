// Starts the real program offscreen and ends it the way a session manager
// would: it must close its windows and exit with status 0.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"

namespace {

pid_t start_program(const TempFolder& folder) {
  pid_t pid = fork();
  if (pid == 0) {
    folder.exportEnvironment();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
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

}  // namespace

TEST(ProgramLifecycle, ClosesCleanlyWhenToldToTerminate) {
  TempFolder folder;
  pid_t pid = start_program(folder);
  ASSERT_GT(pid, 0);
  sleep(2);  // let it reach its event loop
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = wait_for_exit(pid, 30);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
