#include "desktop.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "support/state/test_patience.h"

namespace walk {

namespace {

// How often a condition is looked at.
constexpr auto pollStep = std::chrono::milliseconds(100);

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

}  // namespace

namespace {

bool wait_until_time(const std::function<bool()>& condition, std::chrono::steady_clock::time_point end) {
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(pollStep);
  }
}

std::chrono::steady_clock::time_point patience_end() { return std::chrono::steady_clock::now() + patience_left(); }

}  // namespace

bool wait_until(const std::function<bool()>& condition) { return wait_until_time(condition, patience_end()); }

bool wait_at_most(const std::function<bool()>& condition, int seconds) {
  return wait_until_time(condition,
                         std::min(patience_end(), std::chrono::steady_clock::now() + std::chrono::seconds(seconds)));
}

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

Desktop::~Desktop() {
  stop(&program_);
  stop(&manager_);
  stop(&server_);
}

void Desktop::stop(pid_t* pid) {
  if (*pid <= 0) return;
  kill(*pid, SIGTERM);
  // What is still running once the test is over is stopped: its end decides
  // nothing, and one that does not end when told is killed.
  constexpr int graceSeconds = 10;
  const bool ended = wait_at_most(
      [pid] {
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
// again: only a restart, as often as the test's patience allows, so that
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
    _exit(127);
  }
  return pid;
}

}  // namespace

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
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  const auto end = patience_end();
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
  while (!managed && patience_left().count() > 0) {
    manager_ = start_manager();
    bool ended = false;
    managed = wait_at_most(
        [this, &ended] {
          int status = 0;
          if (waitpid(manager_, &status, WNOHANG) == manager_) {
            ended = true;
            return true;
          }
          const std::string out = run("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", &status);
          return status == 0 && out.find("window id") != std::string::npos;
        },
        managerRestartSeconds);
    if (ended) {
      manager_ = -1;
      managed = false;
    } else if (!managed) {
      stop(&manager_);
    }
  }
  if (!managed) return "openbox did not take the screen (is it installed? scripts/setup.sh)";
  return "";
}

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

bool Desktop::reap_program() {
  if (program_ <= 0) return true;
  int status = 0;
  if (waitpid(program_, &status, WNOHANG) != program_) return false;
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  program_ = -1;
  return true;
}

bool Desktop::program_running() { return !reap_program(); }

int Desktop::wait_for_program() {
  return wait_until([this] { return reap_program(); }) ? exitStatus_ : -1;
}

std::vector<std::string> windows_named(const std::string& pattern) {
  std::vector<std::string> ids;
  std::istringstream out(run("xdotool search --onlyvisible --name " + quoted(pattern) + " 2>/dev/null"));
  for (std::string id; std::getline(out, id);) {
    if (!id.empty()) ids.push_back(id);
  }
  return ids;
}

std::vector<std::string> popups_shown() {
  std::vector<std::string> ids;
  std::istringstream out(run("xdotool search --onlyvisible --class '^varnok$' 2>/dev/null"));
  for (std::string id; std::getline(out, id);) {
    if (id.empty()) continue;
    if (run("xwininfo -id " + id + " 2>/dev/null").find("Override Redirect State: yes") != std::string::npos)
      ids.push_back(id);
  }
  return ids;
}

std::string wait_for_window(const std::string& pattern) {
  std::string found;
  wait_until([&] {
    const std::vector<std::string> ids = windows_named(pattern);
    if (ids.empty()) return false;
    found = ids.back();
    return true;
  });
  return found;
}

bool wait_until_gone(const std::string& pattern) {
  return wait_until([&] { return windows_named(pattern).empty(); });
}

Geometry window_geometry(const std::string& window) {
  // xwininfo tells where the window's own area lies on the screen, inside
  // the frame the window manager put around it.
  Geometry g;
  std::istringstream out(run("xwininfo -id " + window + " 2>/dev/null"));
  for (std::string line; std::getline(out, line);) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon);
    const int value = std::atoi(line.c_str() + colon + 1);
    if (key.find("Absolute upper-left X") != std::string::npos) g.x = value;
    if (key.find("Absolute upper-left Y") != std::string::npos) g.y = value;
    if (key == "  Width") g.width = value;
    if (key == "  Height") g.height = value;
  }
  return g;
}

Geometry frame_geometry(const std::string& window) {
  Geometry g = window_geometry(window);
  // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
  const std::string line = run("xprop -id " + window + " _NET_FRAME_EXTENTS 2>/dev/null");
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return g;
  int left = 0, right = 0, top = 0, bottom = 0;
  if (std::sscanf(line.c_str() + equals + 1, " %d , %d , %d , %d", &left, &right, &top, &bottom) != 4) return g;
  return {g.x - left, g.y - top, g.width + left + right, g.height + top + bottom};
}

std::vector<std::string> stacking_order() {
  // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400007, 0x600003"
  std::vector<std::string> ids;
  const std::string line = run("xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null");
  for (std::size_t at = line.find("0x"); at != std::string::npos; at = line.find("0x", at + 2))
    ids.push_back(std::to_string(std::strtoul(line.c_str() + at, nullptr, 16)));
  return ids;
}

std::string active_window() {
  std::string id = run("xdotool getactivewindow 2>/dev/null");
  while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
  return id;
}

std::string window_title(const std::string& window) {
  std::string title = run("xdotool getwindowname " + window + " 2>/dev/null");
  while (!title.empty() && (title.back() == '\n' || title.back() == '\r')) title.pop_back();
  return title;
}

QImage screen_picture(const std::string& savedAs) {
  // import writes the whole PNG before it ends, and run reads to that end.
  const std::string png = run("import -window root png:- 2>/dev/null");
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
  if (!savedAs.empty()) image.save(QString::fromStdString(savedAs), "PNG");
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage settled_picture() {
  QImage before, now;
  wait_until([&] {
    if (!settle()) return false;
    now = screen_picture();
    const bool same = !now.isNull() && now == before;
    before = now;
    return same;
  });
  return now;
}

namespace {

// The frame of the outline's current line ("Color9" of the program's
// colours); a line's frame is a run of it across the whole outline.
constexpr QRgb currentLineFrame = 0x1B2430;
constexpr int shortestFrameRun = 400;
// Fewer rows between the first and the last run are no frame.
constexpr int lowestFrame = 6;

}  // namespace

Rect current_line(const QImage& screen) {
  int top = -1, bottom = -1, left = screen.width(), right = -1;
  for (int y = 0; y < screen.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
    int run = 0;
    for (int x = 0; x < screen.width(); ++x) {
      run = (row[x] & 0xFFFFFF) == currentLineFrame ? run + 1 : 0;
      if (run == shortestFrameRun) {
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, x - run + 1);
      }
      if (run >= shortestFrameRun) right = std::max(right, x);
    }
  }
  if (top < 0 || bottom - top < lowestFrame) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

Rect settled_current_line() {
  Rect line;
  wait_until([&] {
    line = current_line(settled_picture());
    return !line.empty();
  });
  return line;
}

void activate(const std::string& window) { run("xdotool windowactivate --sync " + window + " 2>/dev/null"); }

void keys(const std::string& window, const std::string& names) {
  activate(window);
  run("xdotool key --clearmodifiers --delay 60 " + names + " 2>/dev/null");
}

void type_text(const std::string& window, const std::string& text) {
  activate(window);
  // "--": a text such as "-10" is no option.
  run("xdotool type --clearmodifiers --delay 20 -- " + quoted(text) + " 2>/dev/null");
}

void plain_keys(const std::string& names) {
  run("xdotool key --clearmodifiers --delay 80 " + names + " 2>/dev/null");
}

void plain_text(const std::string& text) {
  run("xdotool type --clearmodifiers --delay 30 -- " + quoted(text) + " 2>/dev/null");
}

void click(int x, int y, int button, int count) {
  run("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click --repeat " +
      std::to_string(count) + " --delay 80 " + std::to_string(button) + " 2>/dev/null");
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

bool close_start_screen(const TempFolder& folder) {
  const std::string start = wait_for_window("^About Varnok$");
  if (start.empty() || !wait_until([&] { return std::filesystem::exists(folder.path("shots/start-screen.png")); }))
    return false;
  keys(start, "Return");
  return wait_until_gone("^About Varnok$");
}

namespace {

xcb_atom_t atom_named(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// One ping to the window, as a window manager sends it: the program sends
// it back to the screen's root, where this client listens (Qt sends it to
// those that watch the root's own changes, others to those that watch its
// children's). True once it came back.
bool ping(const std::string& window) {
  static std::uint32_t pings = 0;
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> closed(connection, &xcb_disconnect);
  if (xcb_connection_has_error(connection)) return false;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  const xcb_window_t root = screens.data->root;
  const std::uint32_t listen = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &listen);
  const xcb_atom_t protocols = atom_named(connection, "WM_PROTOCOLS");
  const xcb_atom_t pingAtom = atom_named(connection, "_NET_WM_PING");
  const auto target = static_cast<xcb_window_t>(std::stoul(window));
  // Told apart from the window manager's own pings by a number no one else sends.
  const std::uint32_t token = (static_cast<std::uint32_t>(getpid()) << 16) + ++pings;

  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = target;
  message.type = protocols;
  message.data.data32[0] = pingAtom;
  message.data.data32[1] = token;
  message.data.data32[2] = target;
  xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(connection);

  bool answered = false;
  wait_until([&] {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      if ((event->response_type & ~0x80) == XCB_CLIENT_MESSAGE) {
        const auto* reply = reinterpret_cast<const xcb_client_message_event_t*>(event);
        answered = answered ||
                   (reply->type == protocols && reply->data.data32[0] == pingAtom && reply->data.data32[1] == token);
      }
      std::free(event);
    }
    return answered || xcb_connection_has_error(connection) != 0;
  });
  return answered;
}

}  // namespace

bool settle() {
  // The program answers a ping as it reads it, before it hands on the keys
  // read with it; the next ping it reads only in a later turn of its event
  // loop, after it has handled them, and the one after that once it has
  // also drawn what they changed.
  constexpr int turns = 3;
  const std::string main = wait_for_window("^Varnok");
  if (main.empty()) return false;
  for (int i = 0; i < turns; ++i)
    if (!ping(main)) return false;
  return true;
}

bool press_until_gone(const std::string& pattern, const std::string& names) {
  return wait_until([&] {
    const std::vector<std::string> shown = windows_named(pattern);
    if (shown.empty()) return true;
    keys(shown.back(), names);
    settle();
    return windows_named(pattern).empty();
  });
}

std::string open_dialog(const TempFolder& folder, const std::string& names, const std::string& title) {
  bool opened = false, other = false;
  wait_until([&] {
    for (const std::string& w : windows_named("^Warnings")) keys(w, "Escape");
    if (!windows_named("^Warnings").empty()) return false;
    const std::size_t before = shown_lines(folder).size();
    keys(wait_for_window("^Varnok$"), names);
    if (!settle()) return false;
    const std::vector<std::string> lines = shown_lines(folder);
    for (std::size_t i = before; i < lines.size(); ++i) {
      const bool isTitle = lines[i].rfind(title, 0) == 0;
      opened = opened || isTitle;
      other = other || (!isTitle && lines[i].rfind("Warnings", 0) != 0);
    }
    return opened || other;
  });
  return opened ? wait_for_window("^" + title) : std::string();
}

bool close_warnings(const TempFolder& folder, std::size_t after) {
  std::size_t closed = 0;
  return wait_until([&] {
    if (!settle()) return false;
    const std::vector<std::string> lines = shown_lines(folder);
    const auto warned = static_cast<std::size_t>(
        std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(std::min(after, lines.size())), lines.end(),
                      [](const std::string& line) { return line.rfind("Warnings", 0) == 0; }));
    if (warned == closed) return true;
    const std::string list = wait_for_window("^Warnings");
    if (list.empty()) return false;
    keys(list, "Escape");
    if (wait_until_gone("^Warnings")) ++closed;
    return false;
  });
}

bool open_project(const TempFolder& folder, const std::string& path) {
  const std::size_t said = shown_lines(folder).size();
  keys(wait_for_window("^Varnok$"), "ctrl+o");
  const std::string dialog = wait_for_window("^Open project$");
  if (dialog.empty()) return false;
  type_text(dialog, path);
  // The user sees the name completion's list that typing opens, then takes
  // the path.
  if (!wait_until([] { return !popups_shown().empty(); })) return false;
  return press_until_gone("^Open project$", "Return") && close_warnings(folder, said) &&
         wait_until([] { return !current_line(screen_picture()).empty(); });
}

std::string kept_pictures_folder() {
  const char* keep = std::getenv("VARNOK_TEST_PICTURES");
  const std::string folder = keep && *keep ? keep : "";
  if (!folder.empty()) std::filesystem::create_directories(folder);
  return folder;
}

std::string text_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void expect_no_sanitizer_report(const std::string& errors) {
  EXPECT_EQ(errors.find("AddressSanitizer"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
}

std::string copy_sample(const TempFolder& folder, const std::string& name) {
  std::filesystem::create_directories(folder.path("samples"));
  const std::string copy = folder.path("samples/" + name);
  std::filesystem::copy_file(std::string(VARNOK_SOURCE_DIR) + "/examples/" + name, copy);
  return copy;
}

std::vector<std::string> shown_lines(const TempFolder& folder) {
  std::vector<std::string> lines;
  std::istringstream in(text_of(folder.path("shots/shown.txt")));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool said(const TempFolder& folder, const std::string& title, const std::string& says, std::size_t after) {
  return wait_until([&] {
    const std::vector<std::string> lines = shown_lines(folder);
    for (std::size_t i = after; i < lines.size(); ++i) {
      if (lines[i].rfind(title, 0) == 0 && lines[i].find(says) != std::string::npos) return true;
    }
    return false;
  });
}

}  // namespace walk
