// What the walk asks the X server itself, through a connection of its own
// (xcb), where xdotool cannot answer or would wait without a bound: which
// window has the keys, whether a window still stands, the program's answer
// to a ping, and the clipboard's text. Each question ends by the time it
// is given; none waits for a state (desktop.h's waits do).
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace walk {

using Deadline = std::chrono::steady_clock::time_point;

// The window that has the X server's keyboard focus ("" when none, the
// root or the pointer's window).
std::string focused_window();
// The focus lies in the window or in one of its children.
bool has_focus(const std::string& window);
// The window still exists on the server (mapped or not).
bool window_exists(const std::string& window);

enum class Ping { answered, gone, unanswered };
// One ping to the window, as a window manager sends it (_NET_WM_PING): the
// program answers it from its event loop. Unanswered once the deadline has
// passed; gone when the window went meanwhile.
Ping ping(const std::string& window, Deadline deadline);

// Nobody owns the clipboard any more: a copy that puts nothing there
// leaves it empty, not with an older text.
void clear_clipboard();
// The clipboard's text, asked of its owner; nothing when it has none,
// gives no text or has not answered by the deadline.
std::optional<std::string> clipboard_text(Deadline deadline);

// A window of the walk's own that takes the keys away from the program, as
// another program's window does: keys sent while it has the focus are
// lost to the program. Small, in the screen's corner, unframed.
class StrayWindow {
 public:
  StrayWindow();
  ~StrayWindow();
  StrayWindow(const StrayWindow&) = delete;
  StrayWindow& operator=(const StrayWindow&) = delete;

  // The X server's focus moves to it; true once it has moved.
  bool take_focus();
  // Its id, as xdotool names windows.
  std::string id() const;

 private:
  struct Connection;
  Connection* connection_ = nullptr;
};

}  // namespace walk
