// The walk's eyes: the windows on the screen as the X server and the window
// manager tell them, and pictures of the screen.
#include "desktop.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "desktop_parts.h"

namespace walk {

std::vector<std::string> windows_named(const std::string& pattern) {
  std::vector<std::string> ids;
  std::istringstream out(run("xdotool search --onlyvisible --name " + shell_quoted(pattern) + " 2>/dev/null"));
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

std::string wait_for_window(const std::string& pattern, Where where) {
  std::string found;
  wait_until(
      [&] {
        const std::vector<std::string> ids = windows_named(pattern);
        if (ids.empty()) return false;
        found = ids.back();
        return true;
      },
      "a window whose title matches " + pattern, where);
  return found;
}

bool wait_until_gone(const std::string& pattern, Where where) {
  return wait_until([&] { return windows_named(pattern).empty(); }, "no window whose title matches " + pattern, where);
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

QImage settled_picture(Where where) {
  QImage before, now;
  wait_until(
      [&] {
        if (!settle("", where)) return false;
        now = screen_picture();
        const bool same = !now.isNull() && now == before;
        before = now;
        return same;
      },
      "two pictures in a row alike once the program has settled", where);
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

Rect settled_current_line(Where where) {
  Rect line;
  wait_until(
      [&] {
        line = current_line(settled_picture(where));
        return !line.empty();
      },
      "the outline's current line", where);
  return line;
}

}  // namespace walk
