// The walk's hands: keys only to a window that has the keys, typed fields
// read back, clicks; and the detour a walk that loses keys on purpose puts
// in their way.
#include "desktop.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "desktop_parts.h"

namespace walk {

namespace {

// How long the window manager is given to hand a window the focus before
// it is asked again and the focus is set straight on the server: only a
// step of a wait that goes on until its bound.
constexpr int activationRetrySeconds = 3;

KeyDetour keyDetour;

// The xdotool arguments, for the window, unless a detour takes them.
void send(const std::string& window, const std::string& arguments) {
  if (keyDetour && keyDetour(window, arguments)) return;
  run("xdotool " + arguments + " 2>/dev/null");
}

std::string key_arguments(const std::string& names, int delay) {
  return "key --clearmodifiers --delay " + std::to_string(delay) + " " + names;
}

// "--": a text such as "-10" is no option.
std::string type_arguments(const std::string& text, int delay) {
  return "type --clearmodifiers --delay " + std::to_string(delay) + " -- " + shell_quoted(text);
}

// A number as the program writes it: grouped by commas (or blanks or
// apostrophes), a point before its decimals. False for any other text.
bool as_number(const std::string& text, double* value, int* decimals) {
  std::string digits;
  for (char c : text) {
    if (c != ',' && c != ' ' && c != '\'') digits += c;
  }
  if (digits.empty()) return false;
  char* end = nullptr;
  *value = std::strtod(digits.c_str(), &end);
  if (end != digits.c_str() + digits.size()) return false;
  const std::size_t point = digits.find('.');
  *decimals = point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
  return true;
}

}  // namespace

bool give_focus(const std::string& window, Where where) {
  bool gone = false;
  wait_until(
      [&] {
        if (!window_exists(window)) return gone = true;
        if (!has_focus(window)) {
          run("xdotool windowactivate " + window + " 2>/dev/null");
          const bool handed =
              wait_at_most([&] { return has_focus(window) || !window_exists(window); }, activationRetrySeconds);
          if (!handed) {
            run("xdotool windowfocus " + window + " 2>/dev/null");
            return false;
          }
        }
        // The program has handled the focus coming, and nothing took it
        // away meanwhile.
        if (!settle(window, where)) return gone = true;
        return has_focus(window);
      },
      "the keys (the X server's focus) in window " + described(window), where);
  return !gone;
}

bool keys(const std::string& window, const std::string& names, Where where) {
  if (!give_focus(window, where)) return false;
  send(window, key_arguments(names, 60));
  return true;
}

bool type_text(const std::string& window, const std::string& text, Where where) {
  if (!give_focus(window, where)) return false;
  send(window, type_arguments(text, 20));
  return true;
}

std::string copied_text(const std::string& window, const std::string& copyKeys, Where where) {
  // Nothing copied leaves nothing, not what an earlier copy left.
  clear_clipboard();
  if (!keys(window, copyKeys, where) || !settle(window, where)) return "";
  return clipboard_text(state_deadline()).value_or("");
}

std::string field_text(const std::string& window, Where where) { return copied_text(window, "ctrl+a ctrl+c", where); }

bool holds(const std::string& field, const std::string& typed) {
  if (field == typed) return true;
  double shown = 0, meant = 0;
  int shownDecimals = 0, typedDecimals = 0;
  if (!as_number(field, &shown, &shownDecimals) || !as_number(typed, &meant, &typedDecimals)) return false;
  // The field rounds to the decimals it shows.
  return std::abs(shown - meant) <= 0.5 * std::pow(10.0, -shownDecimals);
}

bool type_into(const std::string& window, const std::string& text, const std::function<void()>& reach, Where where) {
  bool gone = false;
  wait_until(
      [&] {
        if (reach) {
          if (!give_focus(window, where)) return gone = true;
          reach();
          if (!settle(window, where)) return gone = true;
        }
        if (!keys(window, "ctrl+a", where) || !type_text(window, text, where)) return gone = true;
        const std::string held = field_text(window, where);
        if (!window_exists(window)) return gone = true;
        return holds(held, text);
      },
      "the field with the keys in window " + described(window) + " holding \"" + text + "\"", where);
  return !gone;
}

bool type_into(const std::string& window, const std::string& text, Where where) {
  return type_into(window, text, {}, where);
}

void plain_keys(const std::string& names) { send(focused_window(), key_arguments(names, 80)); }

void plain_text(const std::string& text) { send(focused_window(), type_arguments(text, 30)); }

void click(int x, int y, int button, int count) {
  run("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click --repeat " +
      std::to_string(count) + " --delay 80 " + std::to_string(button) + " 2>/dev/null");
}

void detour_keys(KeyDetour detour) { keyDetour = std::move(detour); }

}  // namespace walk
