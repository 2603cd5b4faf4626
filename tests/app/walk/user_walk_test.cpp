// The walk of a new user, as a test: the real program on an X server of its
// own with a window manager, driven by keys and clicks. It opens a sample
// with File > Open, calculates, opens a table by a double click, adds it to
// the print list from the node menu, prints it to a PDF and reads the PDF,
// compares two samples, applies a sensitivity change and calculates again,
// and runs a switching search. What the program said in its dialogs comes
// from its debugging log (VARNOK_SCREENSHOT_DIR/shown.txt); where a window
// is on the screen, from the window manager; what the outline shows, from
// pictures of the screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/tables_tool.h"
#include "walk_test.h"

namespace fs = std::filesystem;
using namespace walk;

namespace {

// The start screen's OK button, in the window's own area (win_adv).
constexpr int startOkX = 230, startOkY = 296;
// The identification window's Cancel button, from the main window's own
// area (below its menu and tool bar, in the document window's layout).
constexpr int identificationCancelX = 583, identificationCancelY = 487;
// The sensitivity window: its Sales page's tab (win_sens, the part of the
// window that does not stretch) and the price cell of the first product,
// from the window's right edge: the list ends 14 to its left, its columns
// of changes keep their widths at its right ("Changed" and half the
// prices, 165) while the names take the room, a scroll bar's room kept.
constexpr int salesTabX = 252, salesTabY = 52;
constexpr int firstPriceInset = 189, firstPriceY = 103;
// Buttons at the bottom of a stretched window: their centres from its
// bottom edge and from its left or right edge.
constexpr int bottomButtonRise = 26;
constexpr int leftButtonX = 65, secondLeftButtonX = 185, rightButtonInset = 65;
// The sensitivity window's switching buttons stand this far above OK; the
// switching window's layout is this wide.
constexpr int switchingButtonRise = 40;
constexpr int switchingLayoutWidth = 860;
// The steps cell of the switching window's entry list from the window's
// right edge: the list ends 10 to its left, the values (80), the steps
// reached (60) and half the steps (25) keep their widths at its right
// while the items take the room, a scroll bar's room kept.
constexpr int stepsInset = 185;
// A PDF ends with its end mark ("%%EOF") and at most a line break.
constexpr std::size_t pdfEndMarkRoom = 8;

// A button's label is drawn dark when the button can be used, grey when not.
bool dark_text_at(const QImage& screen, int x, int y) {
  constexpr int halfWidth = 30, halfHeight = 8, darkest = 0x60, fewestPixels = 10;
  int dark = 0;
  for (int dy = -halfHeight; dy <= halfHeight; ++dy) {
    for (int dx = -halfWidth; dx <= halfWidth; ++dx) {
      if (!screen.valid(x + dx, y + dy)) continue;
      const QRgb p = screen.pixel(x + dx, y + dy);
      if (qRed(p) < darkest && qGreen(p) < darkest && qBlue(p) < darkest) ++dark;
    }
  }
  return dark >= fewestPixels;
}

std::string two_decimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// A value is printed with two decimals; one that lies on a half cent may
// be rounded either way.
bool printed_value(const std::string& printed, double value) {
  constexpr double nudge = 1e-3;
  for (double v : {value, value + nudge, value - nudge}) {
    if (printed.find(two_decimals(v)) != std::string::npos) return true;
  }
  return false;
}

class UserWalk : public WalkTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(start_program({"dairy.Q30", "brick_plant.Q30"})); }

  // ---- what the program said -------------------------------------------------------

  // Waits for a dialog, after the ones logged so far, whose line holds the text.
  std::string wait_for_shown(const std::string& part, std::size_t after) const {
    std::string found;
    wait_until([&] {
      const std::vector<std::string> lines = shown_lines(folder);
      for (std::size_t i = after; i < lines.size(); ++i) {
        if (lines[i].find(part) != std::string::npos) {
          found = lines[i];
          return true;
        }
      }
      return false;
    });
    return found;
  }

  // ---- eyes and hands on the program's windows -----------------------------------

  void keep_picture(const std::string& window, const std::string& name) const {
    if (pictures.empty() || window.empty()) return;
    run("import -window " + window + " '" + pictures + "/walk-" + name + ".png' 2>/dev/null");
  }
  // A click at a point of a window's own area.
  void click_in(const std::string& window, int x, int y, int button = 1, int count = 1) const {
    const Geometry g = window_geometry(window);
    click(g.x + x, g.y + y, button, count);
  }
  void click_bottom(const std::string& window, bool fromRight, int x) const {
    const Geometry g = window_geometry(window);
    click(fromRight ? g.x + g.width - x : g.x + x, g.y + g.height - bottomButtonRise);
  }
  // A message box's button i of its count, where the program lays them out:
  // side by side, 140 apart, centred under the text, 40 above the bottom.
  void press_box_button(const std::string& box, int i, int count) const {
    const Geometry g = window_geometry(box);
    const int field = g.width - 80;
    const int first = (field - (140 * count - 100)) / 2;
    click(g.x + first + 140 * i + 60, g.y + g.height - 27);
  }
  std::string main_window() const { return wait_for_window("^Varnok$"); }
  // Answers the list of warnings a calculation may end with.
  void dismiss_warnings() const {
    for (const std::string& w : windows_named("^Warnings")) keys(w, "space");
  }
  // The widgets of a window that opens over the main window's area reach
  // its right edge: the point near it halfway down is no longer the
  // window's own background (the bottom right corner is).
  void expect_uses_its_room(const std::string& window, const std::string& name) const {
    const Geometry g = window_geometry(window);
    EXPECT_GT(g.width, screenWidth / 2) << name;
    // Polled: a window just mapped may not be drawn yet, and on a busy
    // machine it is drawn long after.
    QRgb background = 0, inside = 0;
    const bool used = wait_until([&] {
      const QImage screen = screen_picture();
      background = screen.pixel(g.x + g.width - 3, g.y + g.height - 3) & 0xFFFFFF;
      inside = screen.pixel(g.x + g.width - 30, g.y + g.height / 2) & 0xFFFFFF;
      return inside != background;
    });
    EXPECT_TRUE(used) << name << " uses only part of its " << g.width << " x " << g.height << " (" << std::hex
                      << inside << " on " << background << ")";
  }
  // Opens a file through File > Open, typing what the user types.
  void open_file(const std::string& typed) const {
    const std::string dialog = open_dialog(folder, "ctrl+o", "Open project");
    ASSERT_FALSE(dialog.empty());
    keep_picture(dialog, "open-dialog");
    ASSERT_TRUE(type_into(dialog, typed));
    ASSERT_TRUE(press_until_gone("^Open project$", "Return")) << "the file dialog did not take " << typed;
  }
  // F9 and the calculation window.
  std::string calculation_window() const { return open_dialog(folder, "F9", "Calculation"); }
  // F9 and Start; true when the run ended.
  bool calculate() const {
    const std::string window = calculation_window();
    if (window.empty()) return false;
    keys(window, "space");
    return wait_until([&] {
      dismiss_warnings();
      return windows_named("^Calculation").empty();
    });
  }
  // Chooses an entry of a menu of the main window by its keys: steps down
  // from the first entry, or up from it (round to the last).
  void menu_entry(const std::string& menuKey, int steps) const {
    std::string sequence = menuKey;
    for (int i = 0; i < std::abs(steps); ++i) sequence += steps > 0 ? " Down" : " Up";
    keys(main_window(), sequence + " Return");
  }
  // Window > a project, counted from the last of the menu > its first
  // window (the project window).
  void to_project_window(int fromLast) const {
    std::string sequence = "alt+w";
    for (int i = 0; i < fromLast; ++i) sequence += " Up";
    keys(main_window(), sequence + " Right Return");
  }

  // Calculation > Sensitivity analysis.
  std::string sensitivity_window() const { return open_dialog(folder, "alt+c Down Return", "Sensitivity"); }
  // From the sensitivity window: the net present value's switching values
  // for the sales in 20 steps, searched; the forecast of its duration must
  // make sense.
  void run_switching_search(const std::string& sensitivity) const {
    SCOPED_TRACE("the switching search");
    const Geometry g = window_geometry(sensitivity);
    click(g.x + g.width / 4, g.y + g.height - bottomButtonRise - switchingButtonRise);
    const std::string switching = wait_for_window("^Switching values");
    ASSERT_FALSE(switching.empty()) << "the switching search cannot be started";
    expect_uses_its_room(switching, "the switching window");
    const Geometry s = window_geometry(switching);
    // The middle part moves by 40 % of what the window grew beyond its layout.
    const int moved = (s.width - switchingLayoutWidth) * 2 / 5;
    click(s.x + 80, s.y + 187);                             // Sales in the item list
    click(s.x + 390 + moved, s.y + 158);                    // Add
    click(s.x + s.width - stepsInset, s.y + 143);           // its steps
    click(s.x + 570 + moved, s.y + 86);                     // the input line
    keys(switching, "ctrl+a");  // over the steps the line shows (0)
    type_text(switching, "-20");
    keys(switching, "Return");
    // Search can be used once the steps are taken: its label turns dark.
    // Return takes them; where, once the program has handled it, it did
    // not, the line's accept button does.
    const int searchX = s.x + s.width - rightButtonInset, searchY = s.y + s.height - bottomButtonRise;
    auto searchable = [&] { return dark_text_at(screen_picture(), searchX, searchY); };
    if (!dark_text_at(settled_picture(), searchX, searchY)) click(s.x + 414 + moved, s.y + 86);
    EXPECT_TRUE(wait_until(searchable, "Search usable: the steps typed taken"));
    keep_picture(switching, "switching");
    const std::size_t before = shown_lines(folder).size();
    click(searchX, searchY);  // Search
    const std::string forecast = wait_for_shown("The last calculation took", before);
    EXPECT_FALSE(forecast.empty()) << "no forecast of the search";
    EXPECT_EQ(forecast.find("0.00 minutes"), std::string::npos) << forecast;
    const std::string box = wait_for_window("^Question$");
    if (!box.empty()) press_box_button(box, 0, 2);
    wait_until([&] {
      dismiss_warnings();
      return windows_named("^Question$").empty();
    });
    click_bottom(switching, false, leftButtonX);  // OK, once the search is done
    EXPECT_TRUE(wait_until_gone("^Switching values"));
  }
};

}  // namespace

TEST_F(UserWalk, OpenCalculatePrintCompareSensitivityAndSwitching) {
  // ---- the start screen ----
  const std::string start = wait_for_window("^About Varnok$");
  ASSERT_FALSE(start.empty()) << errors();
  // Its OK button can be used once the program has taken its picture.
  ASSERT_TRUE(wait_until([&] { return fs::exists(folder.path("shots/start-screen.png")); },
                         "the start screen's picture (its OK can be used once it is taken)"));
  click_in(start, startOkX, startOkY);
  ASSERT_FALSE(main_window().empty());

  // ---- File > Open of a sample ----
  const std::size_t beforeOpening = shown_lines(folder).size();
  ASSERT_NO_FATAL_FAILURE(open_file(sample("dairy.Q30")));
  ASSERT_TRUE(close_warnings(folder, beforeOpening));
  Rect line = settled_current_line();
  ASSERT_FALSE(line.empty()) << "no outline after opening";
  keep_picture(main_window(), "input-outline");

  // ---- an input node opens its window; Cancel closes it untouched ----
  {
    SCOPED_TRACE("the identification window");
    const std::size_t before = shown_lines(folder).size();
    auto outlineShown = [&] { return !current_line(screen_picture()).empty(); };
    const Rect root = settled_current_line();
    ASSERT_FALSE(root.empty());
    click(root.x + 60, root.y + root.height / 2);
    keys(main_window(), "Right ctrl+Home Return");
    EXPECT_TRUE(wait_until([&] { return !outlineShown(); }, "the identification window over the outline"));
    keep_picture(main_window(), "identification");
    const Geometry g = window_geometry(main_window());
    click(g.x + identificationCancelX, g.y + identificationCancelY);
    settle();
    EXPECT_TRUE(wait_until([&] { return outlineShown() || !windows_named("^Question$").empty(); }))
        << "Cancel does not close the untouched window";
    // A question here would mean the window took itself for changed.
    const std::vector<std::string> lines = shown_lines(folder);
    for (std::size_t i = before; i < lines.size(); ++i) ADD_FAILURE() << "asked: " << lines[i];
    // Should it ask, No lets the walk go on.
    const std::vector<std::string> questions = windows_named("^Question$");
    if (!questions.empty()) press_box_button(questions.back(), 2, 4);
  }

  // ---- the calculation window: its room, Escape, a run ----
  {
    SCOPED_TRACE("the calculation window");
    const std::string window = calculation_window();
    ASSERT_FALSE(window.empty());
    expect_uses_its_room(window, "the calculation window");
    keep_picture(window, "calculation");
    EXPECT_TRUE(press_until_gone("^Calculation", "Escape")) << "Escape does not cancel the calculation window";
    ASSERT_TRUE(calculate());
  }

  // ---- a table opened by a double click ----
  {
    SCOPED_TRACE("the results outline");
    menu_entry("alt+v", 2);  // Results after the calculation
    line = settled_current_line();
    ASSERT_FALSE(line.empty());
    click(line.x + 60, line.y + line.height / 2);
    // Cash flow, income and returns > Income statement > its table: the
    // sixth group, its third branch, that branch's table.
    keys(main_window(), "Right ctrl+Home Down Down Down Down Down Right Right ctrl+Home Down Down Right Right");
    line = settled_current_line();
    ASSERT_FALSE(line.empty());
    keep_picture(main_window(), "results-outline");
    const Rect table = line;
    click(table.x + 100, table.y + table.height / 2, 1, 2);
    EXPECT_TRUE(wait_until([&] { return current_line(screen_picture()).empty(); }, "the table over the outline"))
        << "a double click does not open the table";
    keep_picture(main_window(), "results-window");

    // ---- the node menu adds it to the print list, Ctrl+P prints it ----
    to_project_window(1);
    line = settled_current_line();
    ASSERT_FALSE(line.empty());
    click(line.x + 100, line.y + line.height / 2, 3);
    // The node menu takes the keys once it is open.
    ASSERT_TRUE(wait_until([] { return !popups_shown().empty(); }, "the node menu open"));
    plain_keys("Up Return");  // the last entry: Add to the print list
    // The dialog counts the pages in a window of its own, "Printing".
    ASSERT_FALSE(open_dialog(folder, "ctrl+p", "Print").empty());
    const std::string print = wait_for_window("^Print$");
    keep_picture(print, "print-dialog");
    keys(print, "Return");
    // The PDF is read once it is whole: its writer ends it with its end
    // mark when the print is done.
    const std::string pdf = folder.path("print.pdf");
    ASSERT_TRUE(wait_until([&] {
      const std::string written = text_of(pdf);
      return written.find("%%EOF", written.size() < pdfEndMarkRoom ? 0 : written.size() - pdfEndMarkRoom) !=
                 std::string::npos &&
             windows_named("^Printing").empty();
    })) << "the table was not printed";
    const std::string printed = run("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(printed.find("INCOME STATEMENT"), std::string::npos) << printed;
    // Every number of the table's rows, as varnok-tables gives them.
    int status = -1;
    const std::string out = tables_tool::run_tool(folder.path("samples/dairy.Q30"), "65-65", &status);
    ASSERT_EQ(status, 0) << out;
    const auto tables = tables_tool::read_printout(out);
    ASSERT_EQ(tables.count(65), 1u);
    int missing = 0, checked = 0;
    for (const auto& [name, row] : tables.at(65).rows) {
      if (name.find('>') != std::string::npos || row.status != "d") continue;
      for (std::size_t c = 0; c < row.cells.size() && c < 9; ++c) {
        ++checked;
        if (!printed_value(printed, row.cells[c])) {
          ++missing;
          ADD_FAILURE() << name << ", column " << c + 1 << ": " << two_decimals(row.cells[c]) << " not printed";
        }
      }
    }
    EXPECT_GT(checked, 50);
    EXPECT_EQ(missing, 0);
  }

  // ---- a second sample: File > Open starts where the first came from ----
  {
    SCOPED_TRACE("the second sample");
    open_file("brick_plant.Q30");
    ASSERT_TRUE(calculate());
  }

  // ---- the comparison of the two ----
  {
    SCOPED_TRACE("the comparison");
    menu_entry("alt+c", -3);  // Compare projects, above its notes and the pocket calculator
    const std::string window = wait_for_window("^Project comparison");
    ASSERT_FALSE(window.empty());
    expect_uses_its_room(window, "the comparison window");
    keep_picture(window, "comparison");
    const Geometry g = window_geometry(window);
    click(g.x + g.width / 2, g.y + g.height - bottomButtonRise);
    EXPECT_TRUE(wait_until_gone("^Project comparison"));
  }

  // ---- a switching search, a sensitivity change applied, the calculation again ----
  {
    SCOPED_TRACE("the sensitivity analysis");
    dismiss_warnings();
    to_project_window(2);  // dairy.Q30, before brick_plant.Q30
    const std::string window = sensitivity_window();
    ASSERT_FALSE(window.empty());
    expect_uses_its_room(window, "the sensitivity window");
    keep_picture(window, "sensitivity");
    run_switching_search(window);

    click_in(window, salesTabX, salesTabY);
    click_in(window, window_geometry(window).width - firstPriceInset, firstPriceY);
    type_text(window, "-10");
    keys(window, "Return");
    const std::size_t before = shown_lines(folder).size();
    click_bottom(window, true, rightButtonInset);  // Apply
    EXPECT_FALSE(wait_for_shown("Question", before).empty()) << "Apply asks nothing";
    const std::string question = wait_for_window("^Question$");
    if (!question.empty()) press_box_button(question, 0, 2);
    EXPECT_TRUE(wait_until_gone("^Question$"));
    click_bottom(window, false, leftButtonX);  // OK
    EXPECT_TRUE(wait_until_gone("^Sensitivity"));
    EXPECT_TRUE(calculate()) << "no calculation after the apply";

    // The switching values can be searched again.
    dismiss_warnings();
    const std::string again = sensitivity_window();
    ASSERT_FALSE(again.empty());
    const Geometry g = window_geometry(again);
    click(g.x + g.width / 4, g.y + g.height - bottomButtonRise - switchingButtonRise);
    const std::string switching = wait_for_window("^Switching values");
    EXPECT_FALSE(switching.empty()) << "the switching values cannot be searched after the calculation";
    if (!switching.empty()) {
      click_bottom(switching, false, secondLeftButtonX);  // Cancel
      wait_until_gone("^Switching values");
    }
    click_bottom(again, false, secondLeftButtonX);  // Cancel
    wait_until_gone("^Sensitivity");
  }

  // ---- the end: no saving ----
  keys(main_window(), "ctrl+q");
  // Each project's question answered once: No keeps its file.
  std::set<std::string> answered;
  wait_until([&] {
    for (const std::string& box : windows_named("^Question$"))
      if (answered.insert(box).second) press_box_button(box, 1, 3);
    return !desktop.program_running();
  });
  EXPECT_EQ(desktop.wait_for_program(), 0);
  expect_no_sanitizer_report(errors());
}
