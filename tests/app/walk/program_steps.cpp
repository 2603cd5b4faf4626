// The steps every walk takes on the program the same way: its start screen
// closed, a dialog opened and closed by keys, the lists of warnings closed,
// a project opened by File > Open; and the wait until the program has
// handled what it was sent.
#include "desktop.h"

#include <algorithm>
#include <filesystem>

#include "desktop_parts.h"

namespace walk {

bool close_start_screen(const TempFolder& folder, Where where) {
  wait_for_window("^About Varnok$", where);
  wait_until([&] { return std::filesystem::exists(folder.path("shots/start-screen.png")); },
             "the start screen's picture (its OK can be used once it is taken)", where);
  return press_until_gone("^About Varnok$", "Return", where);
}

bool settle(const std::string& window, Where where) {
  // The program answers a ping as it reads it, before it hands on the keys
  // read with it; the next ping it reads only in a later turn of its event
  // loop, after it has handled them, and the one after that once it has
  // also drawn what they changed.
  constexpr int turns = 3;
  const std::string target = window.empty() ? wait_for_window("^Varnok", where) : window;
  for (int i = 0; i < turns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    switch (ping(target, state_deadline())) {
      case Ping::answered: break;
      case Ping::gone: return false;
      case Ping::unanswered:
        report_stuck("the program's answer to a ping of window " + described(target), where,
                     std::chrono::steady_clock::now() - start);
    }
  }
  return true;
}

bool press_until_gone(const std::string& pattern, const std::string& names, Where where) {
  return wait_until(
      [&] {
        const std::vector<std::string> shown = windows_named(pattern);
        if (shown.empty()) return true;
        // Handled by the program once it answers the window itself; gone
        // by then when the keys closed it.
        if (keys(shown.back(), names, where)) settle(shown.back(), where);
        return windows_named(pattern).empty();
      },
      "no window whose title matches " + pattern + " after " + names, where);
}

std::string open_dialog(const TempFolder& folder, const std::string& names, const std::string& title, Where where) {
  bool opened = false, other = false;
  wait_until(
      [&] {
        for (const std::string& w : windows_named("^Warnings"))
          if (keys(w, "Escape", where)) settle(w, where);
        if (!windows_named("^Warnings").empty()) return false;
        const std::size_t before = shown_lines(folder).size();
        const std::string main = wait_for_window("^Varnok$", where);
        if (!keys(main, names, where) || !settle(main, where)) return false;
        const std::vector<std::string> lines = shown_lines(folder);
        for (std::size_t i = before; i < lines.size(); ++i) {
          const bool isTitle = lines[i].rfind(title, 0) == 0;
          opened = opened || isTitle;
          other = other || (!isTitle && lines[i].rfind("Warnings", 0) != 0);
        }
        return opened || other;
      },
      "the dialog " + title + " opened by " + names, where);
  return opened ? wait_for_window("^" + title, where) : std::string();
}

bool close_warnings(const TempFolder& folder, std::size_t after, Where where) {
  std::size_t closed = 0;
  return wait_until(
      [&] {
        if (!settle("", where)) return false;
        const std::vector<std::string> lines = shown_lines(folder);
        const auto warned = static_cast<std::size_t>(
            std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(std::min(after, lines.size())), lines.end(),
                          [](const std::string& line) { return line.rfind("Warnings", 0) == 0; }));
        if (warned == closed) return true;
        wait_for_window("^Warnings", where);
        if (press_until_gone("^Warnings", "Escape", where)) ++closed;
        return false;
      },
      "every list of warnings closed", where);
}

bool open_project(const TempFolder& folder, const std::string& path, Where where) {
  const std::size_t said = shown_lines(folder).size();
  const std::string dialog = open_dialog(folder, "ctrl+o", "Open project", where);
  if (dialog.empty() || !type_into(dialog, path, where)) return false;
  // The user sees the name completion's list that typing opens, then takes
  // the path.
  wait_until([] { return !popups_shown().empty(); }, "the name completion's list under the path typed", where);
  return press_until_gone("^Open project$", "Return", where) && close_warnings(folder, said, where) &&
         wait_until([] { return !current_line(screen_picture()).empty(); }, "the project's outline", where);
}

}  // namespace walk
