/*
 * Runs a virtual X server, a window manager and the program under test as child processes, and
 * polls for what they show. Desktop::start must come first: it sets DISPLAY in the test's own
 * process, and the manager, the shell commands of run() and a program forked later inherit it. The
 * waits share one polling loop but end differently: wait_until goes through report_stuck, which
 * takes a picture, records a failure and throws, while wait_at_most just returns false. The
 * program's own log of shown windows is read back from its shots folder.
 */
#include "desktop.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "desktop_parts.h"
#include "support/state/test_patience.h"

namespace walk {

namespace {

// How often a condition is looked at.
constexpr auto pollStep = std::chrono::milliseconds(100);

// The condition is looked at before the clock, so an end already past still gives one look, and a
// change during the last sleep is still seen.
bool wait_until_time(const std::function<bool()>& condition, Deadline end) {
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(pollStep);
  }
}

// Goes into the names of stuck pictures; outside a running test gtest has no current test, hence
// the fallback.
std::string test_name() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return test ? std::string(test->test_suite_name()) + "-" + test->name() : "walk";
}

// Every visible window with a title, the one with the keys and the active
// one marked, and the unframed popups.
std::string windows_report() {
  std::ostringstream out;
  const std::string active = active_window();
  // Lets the end of the report tell a focus on a window outside this list from no focus at all.
  bool keysShown = false;
  for (const std::string& id : windows_named(".")) {
    out << "  " << described(id);
    if (has_focus(id)) {
      out << " (has the keys)";
      keysShown = true;
    }
    if (id == active) out << " (active)";
    out << "\n";
  }
  for (const std::string& id : popups_shown()) out << "  " << id << " (a popup: a menu or a list)\n";
  const std::string focus = focused_window();
  if (focus.empty())
    out << "  (no window has the keys)\n";
  else if (!keysShown)
    out << "  (the keys are with window " << focus << ", none of these)\n";
  return out.str();
}

}  // namespace

// Between single quotes the shell takes every character as it stands except the quote itself,
// which has to close the quoting, stand escaped and open it again: it's becomes 'it'\''s', and an
// empty text becomes '', still one argument.
std::string shell_quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// Whichever is shorter, the bound of one wait or what is left of the test's time; the type is
// spelled out so that std::min can compare durations of different units.
Deadline state_deadline() {
  return std::chrono::steady_clock::now() + std::min<std::chrono::steady_clock::duration>(stateBound, patience_left());
}

std::string described(const std::string& window) { return window + " \"" + window_title(window) + "\""; }

void report_stuck(const std::string& state, Where where, std::chrono::steady_clock::duration waited) {
  const std::string folder = stuck_pictures_folder();
  std::string picture = folder + "/" + test_name() + "-stuck.png";
  // Pictures already in the folder are kept: the second one of a test is named -stuck-2, the next
  // -stuck-3.
  for (int n = 2; std::filesystem::exists(picture); ++n)
    picture = folder + "/" + test_name() + "-stuck-" + std::to_string(n) + ".png";
  screen_picture(picture);
  const std::string what = state.empty() ? "what the line named waits for" : state;
  // The failure is placed at the caller's line, and recorded before the throw below unwinds the
  // walk.
  ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
      << "the walk waited " << std::chrono::duration_cast<std::chrono::seconds>(waited).count()
      << " s and never saw: " << what << "\nthe windows shown:\n"
      << windows_report() << "the screen: " << picture;
  throw StuckWalk("stuck waiting for " + what);
}

bool wait_until(const std::function<bool()>& condition, const std::string& state, Where where) {
  const auto start = std::chrono::steady_clock::now();
  if (wait_until_time(condition, state_deadline())) return true;
  // This call throws, so wait_until either returns true or does not return.
  report_stuck(state, where, std::chrono::steady_clock::now() - start);
}

bool wait_at_most(const std::function<bool()>& condition, int seconds) {
  return wait_until_time(condition, std::chrono::steady_clock::now() + std::chrono::seconds(seconds));
}

// Collects standard output alone; the command goes through a shell, so a path in it needs
// shell_quoted. The status is the exit code, or -1 when the pipe could not be opened or a signal
// ended the command.
std::string run(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    if (status) *status = -1;
    return out;
  }
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int result = pclose(pipe);
  if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return out;
}

// The X clients go before the server, so that neither loses its display while it is ending.
Desktop::~Desktop() {
  stop(&program_);
  stop(&manager_);
  stop(&server_);
}

void Desktop::stop(pid_t* pid) {
  // Also makes a second call harmless, as the pid is set to -1 at the end. Without it kill would
  // reach far beyond one child: pid 0 means the test's own process group, -1 every process it may
  // signal.
  if (*pid <= 0) return;
  // A program a walk stopped for a moment must run to hear the request.
  kill(*pid, SIGCONT);
  kill(*pid, SIGTERM);
  // What is still running once the test is over is stopped: its end decides
  // nothing, and one that does not end when told is killed.
  constexpr int graceSeconds = 10;
  const bool ended = wait_at_most(
      [pid] {
        // A successful look also reaps the child, so no further waitpid is due for it.
        int status = 0;
        return waitpid(*pid, &status, WNOHANG) == *pid;
      },
      graceSeconds);
  if (!ended) {
    kill(*pid, SIGKILL);
    waitpid(*pid, nullptr, 0);
  }
  *pid = -1;
}

namespace {

// A manager that has not taken the screen after this long is started
// again: only a restart, as often as the bound of a wait allows, so that
// a slow machine is never taken for a fault.
constexpr int managerRestartSeconds = 60;

// The window manager on the display DISPLAY names, its output silenced.
pid_t start_manager() {
  const pid_t pid = fork();
  if (pid == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, 1);
      dup2(quiet, 2);
    }
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    // _exit skips the exit handlers and the unflushed output that the fork copied from the test
    // process.
    _exit(127);
  }
  return pid;
}

}  // namespace

// Returns an empty text on success, otherwise what went wrong. The server and manager pids are
// kept in the members, so the destructor stops them after a failure too.
std::string Desktop::start(int width, int height) {
  // The server names its display itself (-displayfd): no two walks meet.
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  server_ = fork();
  if (server_ == 0) {
    close(fds[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, 1);
      dup2(quiet, 2);
    }
    // A descriptor from pipe() stays open across exec, so the server can be given its number as an
    // argument.
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the test's own copy of the write end open, a server that died would give no end of file,
  // and the loop below would run to its deadline.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  const Deadline end = state_deadline();
  // Reads byte by byte up to the newline that completes the number: "99" and a newline become
  // display ":99". The 100 ms poll lets the deadline be looked at while nothing comes.
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
    if (poll(&p, 1, 100) > 0) {
      char c = 0;
      if (read(fds[0], &c, 1) != 1) break;
      number += c;
    }
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos) return "Xvfb gave no display (is it installed? scripts/setup.sh)";
  number.pop_back();
  const std::string display = ":" + number;
  setenv("DISPLAY", display.c_str(), 1);
  // A manager that ends or stalls before it has claimed the screen (seen
  // once on a busy machine) is started again.
  bool managed = false;
  const Deadline managerEnd = state_deadline();
  while (!managed && std::chrono::steady_clock::now() < managerEnd) {
    manager_ = start_manager();
    // The wait below comes true in two ways, the manager's end or its claim on the screen; this
    // tells them apart.
    bool ended = false;
    managed = wait_at_most(
        [this, &ended] {
          int status = 0;
          if (waitpid(manager_, &status, WNOHANG) == manager_) {
            ended = true;
            return true;
          }
          // A window manager sets this property on the root window once it is in charge. The
          // output is checked as well as the status, since xprop can end with 0 without finding
          // the property.
          const std::string out = run("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", &status);
          return status == 0 && out.find("window id") != std::string::npos;
        },
        managerRestartSeconds);
    if (ended) {
      // Already reaped in the wait, so its pid is forgotten rather than signalled: the system may
      // give it to another process.
      manager_ = -1;
      managed = false;
    } else if (!managed) {
      stop(&manager_);
    }
  }
  if (!managed) return "openbox did not take the screen (is it installed? scripts/setup.sh)";
  return "";
}

// True means that the fork worked; a program that cannot be executed shows up later as exit status
// 127. adjust runs in the child, so its changes to environment and working folder do not touch the
// test, and it runs before errorFile is opened, so a relative path there would start from the new
// folder.
bool Desktop::start_program(const std::string& program, const std::vector<std::string>& arguments,
                            const std::function<void()>& adjust, const std::string& errorFile) {
  program_ = fork();
  if (program_ == 0) {
    if (adjust) adjust();
    const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) dup2(err, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return program_ > 0;
}

// True when there is no program left to wait for, also when none was started. The pid is cleared
// once reaped, because another waitpid on it would fail and look like a program still running.
bool Desktop::reap_program() {
  if (program_ <= 0) return true;
  int status = 0;
  if (waitpid(program_, &status, WNOHANG) != program_) return false;
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  program_ = -1;
  return true;
}

bool Desktop::program_running() { return !reap_program(); }

// A program ended by a signal gives -1 here, not the 128 + signal of wait_for_exit.
int Desktop::wait_for_program(Where where) {
  wait_until([this] { return reap_program(); }, "the program ended", where);
  return exitStatus_;
}

bool start_varnok(Desktop& desktop, const TempFolder& folder, const std::vector<std::string>& arguments) {
  std::filesystem::create_directories(folder.path("shots"));
  const std::string root = folder.root();
  const std::string shots = folder.path("shots");
  return desktop.start_program(
      std::string(VARNOK_BIN_DIR) + "/varnok", arguments,
      [&] {
        folder.exportEnvironment();
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("VARNOK_SCREENSHOT_DIR", shots.c_str(), 1);
        if (chdir(root.c_str()) != 0) _exit(126);
      },
      folder.path("stderr.txt"));
}

std::string kept_pictures_folder() {
  const char* keep = std::getenv("VARNOK_TEST_PICTURES");
  const std::string folder = keep && *keep ? keep : "";
  if (!folder.empty()) std::filesystem::create_directories(folder);
  return folder;
}

// Unlike the kept pictures, these have a place without the variable set: a walk-stuck folder
// beside the test's executable.
std::string stuck_pictures_folder() {
  std::string folder = kept_pictures_folder();
  if (folder.empty()) {
    folder = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "walk-stuck").string();
    std::filesystem::create_directories(folder);
  }
  return folder;
}

std::string text_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void expect_no_sanitizer_report(const std::string& errors) {
  // The first text heads the reports of AddressSanitizer, the second stands in those of
  // UndefinedBehaviorSanitizer.
  EXPECT_EQ(errors.find("AddressSanitizer"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
}

std::string copy_sample(const TempFolder& folder, const std::string& name) {
  std::filesystem::create_directories(folder.path("samples"));
  const std::string copy = folder.path("samples/" + name);
  // copy_file throws when the target exists, so a sample can be copied once per folder.
  std::filesystem::copy_file(std::string(VARNOK_SOURCE_DIR) + "/examples/" + name, copy);
  return copy;
}

std::vector<std::string> shown_lines(const TempFolder& folder) {
  std::vector<std::string> lines;
  std::istringstream in(text_of(folder.path("shots/shown.txt")));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// after is the number of log lines to skip, so that an earlier window with the same title does not
// count: with 3, the search starts at the fourth line. The title must begin the line, the text may
// stand anywhere in it.
bool said(const TempFolder& folder, const std::string& title, const std::string& says, std::size_t after, Where where) {
  return wait_until(
      [&] {
        const std::vector<std::string> lines = shown_lines(folder);
        for (std::size_t i = after; i < lines.size(); ++i) {
          if (lines[i].rfind(title, 0) == 0 && lines[i].find(says) != std::string::npos) return true;
        }
        return false;
      },
      "a window \"" + title + "\" that says \"" + says + "\" in the program's log", where);
}

}  // namespace walk
