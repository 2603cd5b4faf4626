// One running instance per user: a second start hands its first argument
// to the first one and ends; another user's process is not heard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "gui_test_support.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"
#include "startup_fixture.h"
#include "support/temp_folder.h"
#include "toolkit/gui/vgm_frame.h"
#include "toolkit/gui/vgm_instance.h"
#include "toolkit/gui/vgm_window.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t nobody = 65534;
struct SecondStart {
  int exitCode = -1;
  bool finished = false;
};

// Starts the real program beside the test with the arguments, in the given
// folder; when it has ended, runs `then` and closes the main window. The
// second start ends only once this one has answered, and the handed-over
// text is handled by an event posted before the answer went: the steps
// posted here come after it, however long anything takes.
void start_second_instance(const std::vector<std::string>& arguments, const std::string& folder, SecondStart* result,
                           std::function<void()> then = {}) {
  auto* process = new QProcess;
  process->setWorkingDirectory(QString::fromStdString(folder));
  QStringList list;
  for (const std::string& a : arguments) list << QString::fromStdString(a);
  QObject::connect(process, &QProcess::finished, process, [process, result, then](int code, QProcess::ExitStatus s) {
    result->finished = true;
    result->exitCode = s == QProcess::NormalExit ? code : -1;
    process->deleteLater();
    QTimer::singleShot(0, [then] {
      if (then) then();
      if (VgmWidget* main = Vgm_MainWindow()) system_close(main);
    });
  });
  process->start(QString(VARNOK_BIN_DIR) + "/varnok", list);
}

// Runs fn in a child process of user `nobody`; its exit status is fn's result.
int as_other_user(const std::function<int()>& fn) {
  pid_t pid = fork();
  if (pid == 0) {
    if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(100);
    _exit(fn());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// 0 connected, 1 refused for lack of permission, 2 other failure.
int try_connect(const std::string& path, bool sendText) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    int failure = errno;
    close(fd);
    return failure == EACCES ? 1 : 2;
  }
  if (sendText) {
    const char text[] = "/tmp/other-user.Q30";
    [[maybe_unused]] ssize_t sent = send(fd, text, sizeof text, MSG_NOSIGNAL);
    char answer = 0;
    [[maybe_unused]] ssize_t got = recv(fd, &answer, 1, 0);
  }
  close(fd);
  return 0;
}

std::vector<std::string> received;
void record_text(const char* text) { received.emplace_back(text); }

}  // namespace

using SingleInstance = StartupTest;

TEST_F(SingleInstance, SecondStartHandsItsPathToTheFirstAndEnds) {
  SecondStart second;
  fs::create_directories(folder->path("projects"));
  whileRunning = [&] { start_second_instance({"my plant.Q30"}, folder->path("projects"), &second); };
  EXPECT_EQ(runProgram({}), 0);
  EXPECT_TRUE(second.finished);
  EXPECT_EQ(second.exitCode, 0);
  ASSERT_EQ(openedFiles.size(), 1u);
  EXPECT_EQ(openedFiles[0], folder->path("projects") + "/my plant.Q30");
}

TEST_F(SingleInstance, SecondStartHandsOverOnlyItsFirstArgument) {
  SecondStart second;
  whileRunning = [&] { start_second_instance({"/p/first.Q30", "/p/second.Q30"}, folder->root(), &second); };
  EXPECT_EQ(runProgram({}), 0);
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(openedFiles, std::vector<std::string>{"/p/first.Q30"});
}

TEST_F(SingleInstance, SecondStartWithoutFileOrWithMarkerOnlyBringsTheFirstToTheFront) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"-ZRBQY"}}) {
    openedFiles.clear();
    SecondStart second;
    bool stillMinimised = false;
    whileRunning = [&] {
      Vgm_MinimizeWindow(Vgm_MainWindow());
      start_second_instance(arguments, folder->root(), &second,
                            [&] { stillMinimised = Vgm_IsMinimized(Vgm_MainWindow()) == 1; });
    };
    EXPECT_EQ(runProgram({}), 0);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(openedFiles.empty());
    // Coming to the front does not restore a minimised window.
    EXPECT_TRUE(stillMinimised);
  }
}

TEST_F(SingleInstance, HandedFileRestoresAMinimisedWindowToItsLastSize) {
  SecondStart second;
  bool minimised = true, maximised = true;
  whileRunning = [&] {
    VgmWidget* main = Vgm_MainWindow();
    Vgm_RestoreWindow(main);  // from maximised to normal: the window notes it
    EXPECT_EQ(mainWindowMaximized, 0);
    Vgm_MinimizeWindow(main);
    start_second_instance({"/p/plant.Q30"}, folder->root(), &second, [&] {
      minimised = Vgm_IsMinimized(Vgm_MainWindow()) == 1;
      maximised = Vgm_IsMaximized(Vgm_MainWindow()) == 1;
    });
  };
  EXPECT_EQ(runProgram({}), 0);
  EXPECT_EQ(openedFiles, std::vector<std::string>{"/p/plant.Q30"});
  EXPECT_FALSE(minimised);
  EXPECT_FALSE(maximised);
}

TEST(InstanceChannel, OnlyAFolderOfTheUserAloneIsUsed) {
  TempFolder folder;
  const std::string mine = folder.path("mine");
  fs::create_directories(mine);
  fs::permissions(mine, fs::perms::owner_all, fs::perm_options::replace);
  EXPECT_EQ(is_private_folder(mine), 1);
  fs::permissions(mine, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                  fs::perm_options::replace);
  EXPECT_EQ(is_private_folder(mine), 0);
  fs::permissions(mine, fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directory_symlink(mine, folder.path("link"));
  EXPECT_EQ(is_private_folder(folder.path("link")), 0);
  EXPECT_EQ(is_private_folder(folder.path("missing")), 0);
  EXPECT_EQ(is_private_folder("relative"), 0);

  EnvironmentGuard environment;
  setenv("XDG_RUNTIME_DIR", mine.c_str(), 1);
  InstanceChannel channel;
  std::string error;
  ASSERT_EQ(find_instance_channel(&channel, &error), 1) << error;
  EXPECT_EQ(channel.folder, mine + "/");
  EXPECT_EQ(channel.socketFile.rfind(mine + "/V3MUT-", 0), 0u);
  // A runtime folder that others may enter is not used.
  fs::permissions(mine, fs::perms::all, fs::perm_options::replace);
  ASSERT_EQ(find_instance_channel(&channel, &error), 1) << error;
  EXPECT_EQ(channel.folder, "/tmp/varnok-" + std::to_string(getuid()) + "/");
  EXPECT_EQ(is_private_folder(channel.folder), 1);
}

TEST(InstanceChannel, TheLockMakesEveryLaterStartASecondOne) {
  TempFolder folder;
  InstanceChannel channel{folder.runtimeFolder() + "/", folder.runtimeFolder() + "/V3MUT-t.lock",
                          folder.runtimeFolder() + "/V3MUT-t"};
  std::string error;
  ASSERT_EQ(claim_instance(channel, &error), instanceFirst) << error;
  pid_t pid = fork();
  if (pid == 0) {
    std::string e;
    _exit(claim_instance(channel, &e));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), instanceSecond);
  release_instance();
  pid = fork();
  if (pid == 0) {
    std::string e;
    _exit(claim_instance(channel, &e));
  }
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), instanceFirst);
}

TEST(InstanceChannel, AnotherUserCannotReachTheSocket) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TempFolder folder;
  const std::string socket = folder.runtimeFolder() + "/V3MUT-root";
  ASSERT_EQ(Vgm_ListenInstanceChannel(socket.c_str(), record_text), 1);
  // The folder is the owner's alone, and so is the socket in it.
  EXPECT_EQ(as_other_user([&] { return try_connect(socket, true); }), 1);
  struct stat info {};
  ASSERT_EQ(stat(socket.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  Vgm_CloseInstanceChannel();
}

TEST(InstanceChannel, AnotherUsersTextIsNotHeardEvenWhereItCanConnect) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TempFolder folder;
  const std::string open = folder.path("open");
  fs::create_directories(open);
  fs::permissions(open, fs::perms::all, fs::perm_options::replace);
  const std::string name = "V3MUT-root";
  const std::string socket = open + "/" + name;
  received.clear();
  ASSERT_EQ(Vgm_ListenInstanceChannel(socket.c_str(), record_text), 1);
  // A socket that anyone could reach, as if its folder were not private.
  ASSERT_EQ(chmod(socket.c_str(), 0666), 0);
  const int refusedBefore = Vgm_RefusedInstanceConnections();
  pid_t pid = fork();
  if (pid == 0) {
    // The other user starts in the open folder and names the socket from
    // there: the folders above it (the temporary folder, which may be
    // private) need not let it pass.
    if (chdir(open.c_str()) != 0) _exit(102);
    if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(100);
    _exit(try_connect(name, true));
  }
  // The program's events run (the channel answers) until the child ends.
  int status = 0;
  events_until([&] { return waitpid(pid, &status, WNOHANG) != 0; });
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  EXPECT_EQ(WEXITSTATUS(status), 0);  // it connected
  EXPECT_EQ(Vgm_RefusedInstanceConnections(), refusedBefore + 1);
  EXPECT_TRUE(received.empty());
  Vgm_CloseInstanceChannel();
}

TEST(InstanceChannel, TheSameUsersTextArrives) {
  TempFolder folder;
  const std::string socket = folder.runtimeFolder() + "/V3MUT-t";
  received.clear();
  ASSERT_EQ(Vgm_ListenInstanceChannel(socket.c_str(), record_text), 1);
  InstanceChannel channel{folder.runtimeFolder() + "/", socket + ".lock", socket};
  pid_t pid = fork();
  if (pid == 0) _exit(hand_over_text(channel, std::string(1500, 'p')));
  // The program's events run (the channel answers) until the child ends.
  int status = 0;
  events_until([&] { return waitpid(pid, &status, WNOHANG) != 0; });
  for (int i = 0; i < 20 && received.empty(); ++i) QApplication::processEvents();
  EXPECT_EQ(WEXITSTATUS(status), 1);  // answered
  // At most 1023 bytes are handed over.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], std::string(1023, 'p'));
  Vgm_CloseInstanceChannel();
}
