#include "typed_project.h"

#include <filesystem>

#include "desktop.h"

namespace walk {

namespace {

// A document window's own top left corner, from the main window's area:
// below the menu, the tool bar and the document window's title.
constexpr int documentLeft = 3, documentTop = 79;
// The sub-items dialog (win_edit): its Add and OK buttons.
constexpr int applyX = 460, applyY = 118;
constexpr int subItemsOkX = 350, subItemsOkY = 444;

// The program's windows on the screen, a combo box's open list among them.
std::size_t shown_windows() {
  std::size_t n = 0;
  const std::string out = run("xdotool search --onlyvisible --class varnok 2>/dev/null");
  for (char c : out) n += c == '\n' ? 1 : 0;
  return n;
}

// A combo box's list takes the keys once it is open: on a busy machine the
// keys sent at once reached the closed box before its list came.
void keys_to_open_list(std::size_t before, const std::string& names) {
  wait_until([&] { return shown_windows() > before; }, "a combo box's or menu's list open for " + names);
  plain_keys(names);
}

std::string downs(int count) {
  std::string sequence = "Home";
  for (int i = 0; i < count; ++i) sequence += " Down";
  return sequence + " Return";
}

}  // namespace

std::string TypedProject::main_window() const {
  if (main_.empty()) main_ = wait_for_window("^Varnok$");
  return main_;
}

// The main window keeps the focus between dialogs (back_to_main gives it
// the focus after one); an open menu keeps it too and stays open.
void TypedProject::press(const std::string& names, Where where) const { keys(main_window(), names, where); }

void TypedProject::type(const std::string& text, Where where) const { type_text(main_window(), text, where); }

void TypedProject::back_to_main(Where where) const { give_focus(main_window(), where); }

void TypedProject::click(int x, int y, int count) const {
  if (mainArea_.width == 0) mainArea_ = window_geometry(main_window());
  walk::click(mainArea_.x + documentLeft + x, mainArea_.y + documentTop + y, 1, count);
}

void TypedProject::enter(int x, int y, const std::string& text, Where where) const {
  type_into(main_window(), text, [&] { click(x, y); }, where);
  press("Tab", where);
}

void TypedProject::cell_value(const std::string& value, Where where) const {
  wait_until(
      [&] {
        type(value, where);
        press("Return", where);
        return holds(copied_text(main_window(), "ctrl+c", where), value);
      },
      "the grid's cursor cell holding \"" + value + "\"", where);
}

void TypedProject::choose(int x, int y, int index) const {
  const std::size_t before = shown_windows();
  click(x, y);
  keys_to_open_list(before, downs(index));
}

void TypedProject::fill_down(const std::vector<std::string>& values, Where where) const {
  for (const std::string& v : values) {
    cell_value(v, where);
    press("Down", where);
  }
}

void TypedProject::store_and_open(const std::string& outlineKeys) const {
  press("ctrl+Return " + outlineKeys + " Return");
}

std::string TypedProject::dialog(const std::string& pattern, Where where) const {
  return wait_for_window(pattern, where);
}

void TypedProject::click_in(const std::string& window, int x, int y) const {
  const Geometry g = window_geometry(window);
  walk::click(g.x + x, g.y + y);
}

void TypedProject::enter_in(const std::string& window, int x, int y, const std::string& text, Where where) const {
  type_into(window, text, [&] { click_in(window, x, y); }, where);
  keys(window, "Tab", where);
}

void TypedProject::choose_in(const std::string& window, int x, int y, int index) const {
  const std::size_t before = shown_windows();
  click_in(window, x, y);
  keys_to_open_list(before, downs(index));
}

void TypedProject::add_sub_items(const std::vector<std::string>& names) const {
  // Structure..., the Edit menu's first entry that can be used.
  const std::string window = open_dialog(folder_, "alt+e Return", "Sub-items");
  if (window.empty()) return;
  type_into(window, std::to_string(names.size()));
  click_in(window, applyX, applyY);
  for (const std::string& name : names) {
    type_text(window, name);
    keys(window, "Return Down");
  }
  click_in(window, subItemsOkX, subItemsOkY);
  wait_until_gone("^Sub-items$");
  back_to_main();
}

void TypedProject::add_economic_counterparts() const {
  const std::size_t before = shown_windows();
  press("alt+e");
  // From the first entry that can be used, Up wraps round to the last.
  keys_to_open_list(before, "Up Return");
}

bool TypedProject::calculate() const {
  const std::string window = open_dialog(folder_, "F9", "Calculation");
  if (window.empty()) return false;
  keys(window, "space");
  const bool ended = wait_until(
      [&] {
        for (const std::string& w : windows_named("^Warnings")) keys(w, "Escape");
        return windows_named("^Calculation").empty();
      },
      "the calculation ended, its window gone");
  back_to_main();
  return ended;
}

bool TypedProject::save_as(const std::string& path) const {
  // File > Save as asks for the name whether the project was saved before
  // or not, so a new project and an opened sample are saved alike.
  const std::string window = open_dialog(folder_, "alt+f a", "Save project as");
  if (window.empty() || !type_into(window, path)) return false;
  // The program saves into a file of its own and renames it: once the file
  // is there, it is whole.
  return press_until_gone("^Save project as$", "Return") &&
         wait_until([&] { return std::filesystem::exists(path); }, path + " saved");
}

}  // namespace walk
