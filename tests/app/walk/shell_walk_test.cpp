// The shell's commands on the real program under an X server with a window
// manager, driven by keys and clicks: three samples opened one after the
// other stand inside the main window's area; typing after Ctrl+Tab there
// and back reaches the field that had the focus; Ctrl+Q reaches Exit's
// question from a results window and from a table editor; a save under
// the project's own name, by File > Save as or by Exit, asks "replace?"
// once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "walk_test.h"

using namespace walk;

namespace {

// What the program's own "replace?" question (message 8) and its "store the
// changes?" question (message 1) say.
constexpr const char* replaceQuestion = "already exists. Do you want to replace it?";
constexpr const char* storeQuestion = "Do you want to store the changes?";
// A scroll bar of the main area is this thick at most: the strips along
// the area's bottom and right edges are looked at this far in. The menu
// and tool bar take this much of the main window's top.
constexpr int edgeDepth = 12;
constexpr int menuAndToolBars = 100;

class ShellWalk : public WalkTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(start({"dairy.Q30", "brick_plant.Q30", "fish_cannery.Q30"})); }

  std::string main_window() const { return wait_for_window("^Varnok$"); }
  void keep_picture(const std::string& name) const { WalkTest::keep_picture("shell-walk-" + name); }
  // File > Open with the path typed; done once the dialog has gone, the
  // list of warnings a sample's calculation brings closed (it would take
  // the keys) and the project's outline shows its current line.
  void open_sample(const std::string& name) const {
    ASSERT_TRUE(open_project(folder, sample(name))) << name << " does not open";
  }

  std::vector<std::string> shown_lines() const {
    std::vector<std::string> lines;
    std::istringstream in(text_of(folder.path("shots/shown.txt")));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::size_t shown_count(const std::string& part) const {
    const std::vector<std::string> lines = shown_lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  // A question box's button i of its count, where the program lays them
  // out: side by side, 140 apart, centred under the text, 40 above the
  // bottom.
  static void press_box_button(const std::string& box, int i, int count) {
    const Geometry g = window_geometry(box);
    const int field = g.width - 80;
    const int first = (field - (140 * count - 100)) / 2;
    click(g.x + first + 140 * i + 60, g.y + g.height - 27);
  }
  // The File menu of the active window, opened by its key: its height on
  // the screen (0 when it did not open). A results window and a table
  // editor have a menu bar of their own, whose File menu is short.
  int file_menu_height(const std::string& from) const {
    keys(main_window(), "alt+f");
    int height = 0;
    wait_until([&] {
      const std::vector<std::string> shown = popups_shown();
      if (shown.empty()) return false;
      height = window_geometry(shown.back()).height;
      return true;
    });
    keep_picture("file-menu-of-" + from);
    // The second Escape leaves the menu bar, which the first leaves
    // highlighted.
    keys(main_window(), "Escape Escape");
    wait_until([] { return popups_shown().empty(); }, "the File menu closed");
    return height;
  }
  // The height of the File menu of the document window just opened, once
  // it is in front: its menu is shorter than the project window's. A
  // double click opens a window in the program's own time, and a busy
  // machine measured the project window's menu before the new one came.
  int front_file_menu_height(const std::string& from, int projectFileMenu) const {
    int height = 0;
    wait_until([&] {
      height = file_menu_height(from);
      return height > 0 && height < projectFileMenu;
    });
    return height;
  }
  // Ctrl+Q into the active document window; true once Exit's "store the
  // changes?" about dairy.Q30 has come (answered Cancel: the program stays).
  bool exit_asks_to_store(const std::string& from) {
    const std::size_t before = shown_count(storeQuestion);
    keys(main_window(), "ctrl+q");
    const std::string box = wait_for_window("^Question$");
    if (box.empty()) return false;
    keep_picture("exit-question-from-" + from);
    const bool asked = shown_count(storeQuestion) == before + 1;
    press_box_button(box, 2, 3);  // Cancel
    return wait_until_gone("^Question$") && asked;
  }

  // "Save project as" on the file's own name, taken by Return: the file
  // dialog asks nothing, the program asks "replace?" once, answered OK.
  void save_under_its_own_name(const std::string& from) const {
    const std::string dialog = wait_for_window("^Save project as$");
    ASSERT_FALSE(dialog.empty());
    keep_picture("save-as-from-" + from);
    const std::size_t before = shown_count(replaceQuestion);
    keys(dialog, "Return");
    // The file dialog's own question would keep it open under a second
    // window of its title.
    ASSERT_TRUE(wait_until([] { return windows_named("^Save project as$").size() != 1; },
                           "the file dialog gone, or a second one of its title"));
    keep_picture("after-save-as-from-" + from);
    ASSERT_TRUE(windows_named("^Save project as$").empty()) << "the file dialog asks whether to replace the file";
    const std::string replace = wait_for_window("^Question$");
    ASSERT_FALSE(replace.empty()) << "the program does not ask whether to replace the file";
    keep_picture("replace-question-from-" + from);
    EXPECT_EQ(shown_count(replaceQuestion), before + 1);
    press_box_button(replace, 0, 2);  // OK
    ASSERT_TRUE(wait_until_gone("^Question$"));
  }
};

// A window that reaches beyond the main area, or the scroll bar the area
// then shows, is something else than the area's background along its
// bottom or right edge (below the menu and tool bar).
bool something_at_area_edges(const QImage& screen, const Geometry& main) {
  const int right = main.x + main.width - 1, bottom = main.y + main.height - 1;
  const QRgb background = screen.pixel(right - 3 * edgeDepth, bottom - 3 * edgeDepth) & 0xFFFFFF;
  for (int depth = 2; depth < edgeDepth; ++depth) {
    for (int x = main.x + edgeDepth; x < right - edgeDepth; ++x) {
      if ((screen.pixel(x, bottom - depth) & 0xFFFFFF) != background) return true;
    }
    for (int y = main.y + menuAndToolBars; y < bottom - edgeDepth; ++y) {
      if ((screen.pixel(right - depth, y) & 0xFFFFFF) != background) return true;
    }
  }
  return false;
}

TEST_F(ShellWalk, ThreeSamplesStandInsideTheMainAreaCtrlTabReturnsToTheFieldAndSaveAsAsksReplaceOnce) {
  // Typing after Ctrl+Tab to the window before and back reaches the field
  // that had the focus: the project's name in its identification, typed in
  // part before and in part after, then OK and the save. The first sample
  // alone has its windows maximised, the third stands among the others.
  struct Case {
    const char* sample;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"dairy.Q30", "Dairy ", "works"},
      {"brick_plant.Q30", nullptr, nullptr},
      {"fish_cannery.Q30", "Tuna ", "works"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    const std::string stem = std::string(c.sample).substr(0, std::string(c.sample).find('.'));
    open_sample(c.sample);
    keep_picture("opened-" + stem);
    if (!c.before) continue;
    // The outline has the focus on its root. Keys reach the program in
    // the order they are sent: those after the one that opens a window
    // reach that window.
    const std::string main = main_window();
    keys(main, "Down Return");
    keys(main, "ctrl+a");
    type_text(main, c.before);
    keep_picture(stem + "-typed-before-ctrl-tab");
    keys(main, "ctrl+Tab");
    keep_picture(stem + "-ctrl-tab-away");
    keys(main, "ctrl+Tab");
    type_text(main, c.after);
    keep_picture(stem + "-ctrl-tab-back");
    keys(main, "ctrl+Return");
    const std::string before = text_of(sample(c.sample));
    keys(main, "ctrl+s");
    ASSERT_TRUE(wait_until([&] { return text_of(sample(c.sample)) != before; }, "the project saved"));
    EXPECT_NE(text_of(sample(c.sample)).find(std::string(c.before) + c.after), std::string::npos)
        << "what was typed after Ctrl+Tab did not reach the project's name";
  }
  // The third window came partly beyond the area's right edge, which then
  // scrolled; the cascade keeps the three clear of the edges.
  const Geometry main = window_geometry(main_window());
  EXPECT_FALSE(something_at_area_edges(settled_picture(), main)) << "a project window reaches beyond the main area";

  // File > Save as on fish_cannery.Q30's own name asks "replace?" once.
  ASSERT_FALSE(open_dialog(folder, "alt+f a", "Save project as").empty());
  ASSERT_NO_FATAL_FAILURE(save_under_its_own_name("file-menu"));
  EXPECT_EQ(shown_count(replaceQuestion), 1u) << "replace? asked more than once";

  keys(main_window(), "ctrl+q");
  EXPECT_EQ(desktop.wait_for_program(), 0);
}

TEST_F(ShellWalk, CtrlQReachesExitFromAResultsWindowAndATableEditorAndExitAsksReplaceOnce) {
  // dairy.Q30 changed: its name typed anew in its identification.
  open_sample("dairy.Q30");
  keys(main_window(), "Down Return");
  keys(main_window(), "ctrl+a");
  type_text(main_window(), "Dairy renamed");
  keys(main_window(), "ctrl+Return");
  const int projectFileMenu = file_menu_height("project-window");
  ASSERT_GT(projectFileMenu, 0) << "the project window's File menu does not open";

  // brick_plant.Q30's income statement in a results window.
  open_sample("brick_plant.Q30");
  keys(main_window(), "alt+v Down Down Return");  // Results after the calculation
  Rect line;
  line = settled_current_line();
  ASSERT_FALSE(line.empty());
  click(line.x + 60, line.y + line.height / 2);
  // Cash flow, income and returns > Income statement > its table.
  keys(main_window(), "Right ctrl+Home Down Down Down Down Down Right Right ctrl+Home Down Down Right Right");
  line = settled_current_line();
  ASSERT_FALSE(line.empty());
  click(line.x + 100, line.y + line.height / 2, 1, 2);
  const int resultsFileMenu = front_file_menu_height("results-window", projectFileMenu);
  keep_picture("results-window");
  EXPECT_GT(resultsFileMenu, 0);
  EXPECT_LT(resultsFileMenu, projectFileMenu) << "the results window is not in front";
  EXPECT_TRUE(exit_asks_to_store("results-window")) << "Ctrl+Q in a results window does not reach Exit";

  // Window > brick_plant > its project window, the input items, Options >
  // Table editors, and the investment's table editor.
  keys(main_window(), "alt+w Up Right");
  wait_until([] { return popups_shown().size() >= 2; }, "the Window menu and its project's list open");
  keep_picture("window-menu");
  plain_keys("Return");
  keys(main_window(), "alt+v Return");       // Input items
  keys(main_window(), "alt+o Down Return");  // Table editors
  line = settled_current_line();
  ASSERT_FALSE(line.empty());
  click(line.x + 60, line.y + line.height / 2);
  // Investment, the seventh line under the root, opened: its first item
  // opens the table editor.
  keys(main_window(), "ctrl+Home Down Down Down Down Down Down Down Right Down Return");
  const int editorFileMenu = front_file_menu_height("table-editor", projectFileMenu);
  keep_picture("table-editor");
  EXPECT_GT(editorFileMenu, 0);
  EXPECT_LT(editorFileMenu, projectFileMenu) << "the table editor is not in front";
  EXPECT_TRUE(exit_asks_to_store("table-editor")) << "Ctrl+Q in a table editor does not reach Exit";

  // Exit, Yes: "Save project as" on the file's own name; the file dialog
  // asks nothing, the program asks "replace?" once.
  keys(main_window(), "ctrl+q");
  const std::string question = wait_for_window("^Question$");
  ASSERT_FALSE(question.empty());
  press_box_button(question, 0, 3);  // Yes
  ASSERT_NO_FATAL_FAILURE(save_under_its_own_name("exit"));
  EXPECT_EQ(desktop.wait_for_program(), 0);
  EXPECT_EQ(shown_count(replaceQuestion), 1u) << "replace? asked more than once";
  EXPECT_NE(text_of(sample("dairy.Q30")).find("Dairy renamed"), std::string::npos) << "the changes were not saved";
  expect_no_sanitizer_report(errors());
}

}  // namespace
