/*
 * Polls a child process or a path every 50 ms while the test has patience left; each look comes
 * before the clock is read, so even a spent patience gives one look.
 */
#include "program_waits.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "support/state/test_patience.h"

namespace {

// How often the program is looked at.
constexpr auto pollStep = std::chrono::milliseconds(50);
constexpr int signalled = 128;

}  // namespace

int wait_for_exit(pid_t pid) {
  const auto end = std::chrono::steady_clock::now() + patience_left();
  do {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : signalled + WTERMSIG(status);
    std::this_thread::sleep_for(pollStep);
  } while (std::chrono::steady_clock::now() < end);
  kill(pid, SIGKILL);
  // SIGKILL cannot be caught, so this blocking wait ends and leaves no zombie.
  waitpid(pid, nullptr, 0);
  return -1;
}

bool wait_for_file(const std::string& path) {
  const auto end = std::chrono::steady_clock::now() + patience_left();
  do {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(pollStep);
  } while (std::chrono::steady_clock::now() < end);
  // The file may have come during the last sleep.
  return std::filesystem::exists(path);
}
