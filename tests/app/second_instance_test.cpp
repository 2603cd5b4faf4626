// The program started while an instance of it runs: it hands its first
// argument over the single-instance channel and ends with status 0 at once.
// The test plays the running instance: it holds the lock and serves the
// socket the way the program does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "program_waits.h"
#include "support/state/test_patience.h"
#include "support/temp_folder.h"

namespace {

std::string user_tag() {
  const struct passwd* user = getpwuid(getuid());
  return user && user->pw_name ? user->pw_name : std::to_string(getuid());
}

// The running instance as the test plays it.
class FakeFirstInstance {
 public:
  explicit FakeFirstInstance(const TempFolder& folder, bool serve = true) {
    const std::string base = folder.runtimeFolder() + "/V3MUT-" + user_tag();
    lock_ = open((base + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
    EXPECT_EQ(flock(lock_, LOCK_EX | LOCK_NB), 0);
    if (!serve) return;
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, base.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listener_, 4), 0);
  }
  ~FakeFirstInstance() {
    if (listener_ >= 0) close(listener_);
    close(lock_);
  }
  // The text of the next start, answered as the program answers; false when
  // none came while the test could wait.
  bool receive(std::string* text) {
    pollfd wait{listener_, POLLIN, 0};
    if (poll(&wait, 1, static_cast<int>(patience_left().count())) != 1) return false;
    int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) return false;
    text->clear();
    char c = 0;
    bool complete = false;
    while (recv(fd, &c, 1, 0) == 1) {
      if (c == '\0') {
        complete = true;
        break;
      }
      text->push_back(c);
    }
    const char answer = 1;
    if (complete) send(fd, &answer, 1, MSG_NOSIGNAL);
    close(fd);
    return complete;
  }

 private:
  int lock_ = -1;
  int listener_ = -1;
};

pid_t start_program(const TempFolder& folder, const std::vector<std::string>& arguments, const std::string& cwd) {
  pid_t pid = fork();
  if (pid == 0) {
    folder.exportEnvironment();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (chdir(cwd.c_str()) != 0) _exit(126);
    std::string program = std::string(VARNOK_BIN_DIR) + "/varnok";
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

struct HandOverCase {
  const char* what;
  std::vector<std::string> arguments;
  std::string expected;  // "@/" stands for the folder the program was started in
};

}  // namespace

TEST(SecondStart, HandsItsFirstArgumentToTheRunningInstanceAndEnds) {
  const HandOverCase cases[] = {
      {"a relative path", {"plant.Q30"}, "@/plant.Q30"},
      {"a path with blanks", {"my projects/new plant.Q30"}, "@/my projects/new plant.Q30"},
      {"a full path", {"/data/plant.Q30"}, "/data/plant.Q30"},
      {"no argument", {}, ""},
      {"the marker", {"-ZRBQY"}, "-ZRBQY"},
      {"two arguments: only the first", {"/data/a.Q30", "/data/b.Q30"}, "/data/a.Q30"},
      {"a path longer than the channel takes", {"/" + std::string(1500, 'p')}, "/" + std::string(1022, 'p')},
  };
  for (const HandOverCase& c : cases) {
    TempFolder folder;
    FakeFirstInstance first(folder);
    pid_t pid = start_program(folder, c.arguments, folder.root());
    std::string text;
    EXPECT_TRUE(first.receive(&text)) << c.what;
    std::string expected = c.expected;
    if (expected.rfind("@/", 0) == 0) expected = folder.root() + expected.substr(1);
    EXPECT_EQ(text, expected) << c.what;
    EXPECT_EQ(wait_for_exit(pid), 0) << c.what;
    // The second start made no folder or file of its own.
    EXPECT_FALSE(std::ifstream(folder.workFolder() + "/Q3_DEFAU.LTS").good()) << c.what;
  }
}

// It gives up waiting for the answer and ends: the wait for its end only
// guards against a start that never ends, whatever the machine's speed.
TEST(SecondStart, EndsWithStatusZeroWhenTheRunningInstanceDoesNotAnswer) {
  TempFolder folder;
  FakeFirstInstance first(folder, false);
  pid_t pid = start_program(folder, {"/data/plant.Q30"}, folder.root());
  EXPECT_EQ(wait_for_exit(pid), 0);
}
