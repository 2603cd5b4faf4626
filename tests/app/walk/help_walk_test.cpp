// The help on the real program under an X server with a window manager:
// F1 in the brick plant's investment window, its loan window, its
// cash-flow table and the comparison of two samples opens the help viewer
// (a window of its own, titled "Help - " and the page) at that window's
// page; Help > Help contents opens the contents; Exit ends the program and
// the viewer with it. Asked from the start screen, from File > Open's
// dialog and from an input window, the viewer stands framed and whole on
// the screen in front of the window asked from; covered by the main window
// it comes to the front by Help > Show the help viewer; closed, it gives
// the keys back to the window it was asked from. Every step is a key or a
// click sent with xdotool.
#include <gtest/gtest.h>

#include <unistd.h>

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

constexpr const char* viewer = "^Help - ";
// Where a click on a title bar is safe: clear of the window manager's
// buttons at either end.
constexpr int titleButtons = 120;

bool framed(const std::string& window) { return frame_geometry(window).y < window_geometry(window).y; }

// True when the first window stands above the second.
bool above(const std::string& upper, const std::string& lower) {
  const std::vector<std::string> order = stacking_order();
  const auto u = std::find(order.begin(), order.end(), upper), l = std::find(order.begin(), order.end(), lower);
  return u != order.end() && l != order.end() && u > l;
}

// The window's frame, title bar and all, whole on the screen.
void expect_whole_on_screen(const std::string& window, const std::string& what) {
  ASSERT_TRUE(wait_until([&] { return framed(window); })) << what << ": the viewer has no frame";
  const Geometry frame = frame_geometry(window);
  EXPECT_GE(frame.x, 0) << what;
  EXPECT_GE(frame.y, 0) << what << ": the title bar lies above the screen";
  EXPECT_LE(frame.x + frame.width, screenWidth) << what;
  EXPECT_LE(frame.y + frame.height, screenHeight) << what;
}

// A point of the window's title bar that the other window does not cover
// (x < 0 when there is none).
struct Point {
  int x = -1, y = -1;
};
Point uncovered_title_point(const std::string& window, const std::string& cover) {
  const Geometry frame = frame_geometry(window), inner = window_geometry(window), over = frame_geometry(cover);
  const int y = (frame.y + inner.y) / 2;
  const bool underCover = y >= over.y && y < over.y + over.height;
  for (int x = frame.x + titleButtons; x < frame.x + frame.width - titleButtons; x += 10)
    if (!underCover || x < over.x || x >= over.x + over.width) return {x, y};
  return {};
}

class HelpWalk : public WalkTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(start_program({"brick_plant.Q30", "dairy.Q30"}, {sample("brick_plant.Q30")}));
  }
  std::string main_window() const { return wait_for_window("^Varnok"); }
  void keep_picture(const std::string& name) const { WalkTest::keep_picture("help-walk-" + name); }
  // F1 in the window in front of the main window (or in the window given);
  // the title of the viewer's window once it shows the page.
  std::string help_key(const std::string& window, const std::string& page) const {
    keys(window, "F1");
    const std::string shown = wait_for_window(std::string(viewer) + page + "$");
    return shown.empty() ? "(no viewer on \"" + page + "\")" : window_title(shown);
  }
};

TEST_F(HelpWalk, TheHelpKeyOpensThePageOfEachWindowAndExitEndsTheViewer) {
  ASSERT_NO_FATAL_FAILURE(close_start_screen());
  ASSERT_NO_FATAL_FAILURE(wait_for_opened_project());

  // ---- the investment's first item, Land: from the last top-level line
  // (Taxes) five up, into the branch, Return ----
  keys(main_window(), "End Up Up Up Up Up Right Down Return");
  EXPECT_EQ(help_key(main_window(), "Investment"), "Help - Investment");
  keep_picture("investment");
  keys(main_window(), "Escape");

  // ---- the first long-term loan: Financing, its loans, the first ----
  keys(main_window(), "End Up Right Down Down Right Down Return");
  EXPECT_EQ(help_key(main_window(), "Loan"), "Help - Loan");
  keep_picture("loan");
  keys(main_window(), "Escape");

  // ---- the cash flow: View > Results after the calculation; from the root
  // down to the summary, five groups on (Ctrl+Down goes to the next
  // sibling), the group opened (Right on a closed branch), its first
  // branch opened, its first table ----
  keys(main_window(), "alt+v a");
  keys(main_window(), "Home Down ctrl+Down ctrl+Down ctrl+Down ctrl+Down ctrl+Down Right Down Right Down Return");
  EXPECT_EQ(help_key(main_window(), "Cash flow for financial planning, and the Loans chart"),
            "Help - Cash flow for financial planning, and the Loans chart");
  keep_picture("cash-flow");
  // The results window's menus have no File menu: it goes first.
  keys(main_window(), "Escape");

  // ---- a second sample, and Calculation > Compare projects ----
  // Its calculation on opening warns of its financed cash deficits: the
  // list of warnings is closed.
  ASSERT_TRUE(open_project(folder, sample("dairy.Q30"))) << "dairy.Q30 does not open";
  keys(main_window(), "alt+c o");
  const std::string comparison = wait_for_window("^Project comparison");
  ASSERT_FALSE(comparison.empty()) << "the comparison did not open";
  EXPECT_EQ(help_key(comparison, "Project comparison"), "Help - Project comparison");
  keep_picture("comparison");
  ASSERT_TRUE(press_until_gone("^Project comparison", "Escape"));

  // ---- Help > Help contents ----
  keys(main_window(), "alt+h Down Return");
  EXPECT_FALSE(wait_for_window(std::string(viewer) + "Contents$").empty()) << "Help contents";
  keep_picture("contents");

  // ---- Exit ends the program, and the viewer with it ----
  keys(main_window(), "ctrl+q");
  EXPECT_EQ(desktop.wait_for_program(), 0);
  EXPECT_TRUE(windows_named(viewer).empty());
  expect_no_sanitizer_report(errors());
}

}  // namespace

TEST_F(HelpWalk, TheViewerStandsWholeOnScreenComesToTheFrontFromTheMenuAndGivesTheKeysBack) {
  // ---- the first F1 after start-up, on the start screen ----
  const std::string start = wait_for_window("^About Varnok$");
  ASSERT_FALSE(start.empty()) << errors();
  keys(start, "F1");
  std::string shown = wait_for_window(viewer);
  ASSERT_FALSE(shown.empty()) << "F1 on the start screen";
  expect_whole_on_screen(shown, "over the start screen");
  keep_picture("over-the-start-screen");
  EXPECT_TRUE(wait_until([&] { return above(shown, start); })) << "the viewer is behind the start screen";
  ASSERT_TRUE(press_until_gone(viewer, "Escape"));
  EXPECT_TRUE(wait_until([&] { return active_window() == start; })) << "the start screen lost the keys";
  ASSERT_NO_FATAL_FAILURE(close_start_screen());
  ASSERT_NO_FATAL_FAILURE(wait_for_opened_project());

  // ---- the project's identification, an input window: its name typed in
  // part before the help and in part after ----
  const std::string main = main_window();
  keys(main, "Home Down Return");
  keys(main, "ctrl+a");
  type_text(main, "Brick ");
  keys(main, "F1");
  shown = wait_for_window(viewer);
  ASSERT_FALSE(shown.empty()) << "F1 in the identification";
  expect_whole_on_screen(shown, "over the main window");
  keep_picture("over-an-input-window");

  // A click on the main window's title bar puts the viewer behind it.
  const Point point = uncovered_title_point(main, shown);
  if (point.x >= 0) click(point.x, point.y);
  else give_focus(main);
  EXPECT_TRUE(wait_until([&] { return active_window() == main && above(main, shown); }))
      << "the main window did not come to the front";
  keep_picture("viewer-behind");

  // Help > Show the help viewer brings it back.
  keys(main, "alt+h h");
  EXPECT_TRUE(wait_until([&] { return active_window() == shown && above(shown, main); }))
      << "the viewer did not come to the front";
  keep_picture("viewer-in-front-again");

  // Closed, the viewer gives the keys back to the name's field.
  ASSERT_TRUE(press_until_gone(viewer, "Escape"));
  EXPECT_TRUE(wait_until([&] { return active_window() == main; }, "the main window active"));
  type_text(main, "works");
  keep_picture("typed-after-the-help");
  keys(main, "ctrl+Return");
  const std::string project = folder.path("samples/brick_plant.Q30");
  const std::string before = text_of(project);
  keys(main, "ctrl+s");
  ASSERT_TRUE(wait_until([&] { return text_of(project) != before; })) << "the project was not saved";
  EXPECT_NE(text_of(project).find("Brick works"), std::string::npos)
      << "what was typed after the viewer closed did not reach the project's name";

  // ---- File > Open's dialog, a modal one, while the viewer shows the
  // project window's page: F1 brings the viewer over the dialog, and it
  // stays when the dialog goes ----
  keys(main, "F1");
  shown = wait_for_window(viewer);
  ASSERT_FALSE(shown.empty()) << "F1 in the project window";
  const std::string dialog = open_dialog(folder, "ctrl+o", "Open project");
  ASSERT_FALSE(dialog.empty());
  keys(dialog, "F1");
  shown = wait_for_window(std::string(viewer) + "Open project$");
  ASSERT_FALSE(shown.empty()) << "F1 in File > Open's dialog";
  expect_whole_on_screen(shown, "over File > Open's dialog");
  EXPECT_TRUE(wait_until([&] { return above(shown, dialog); })) << "the viewer is behind the dialog";
  keep_picture("over-a-modal-dialog");
  ASSERT_TRUE(press_until_gone("^Open project$", "Escape"));
  shown = wait_for_window(std::string(viewer) + "Open project$");
  ASSERT_FALSE(shown.empty()) << "the viewer went with the dialog";
  expect_whole_on_screen(shown, "after the dialog");
  ASSERT_TRUE(press_until_gone(viewer, "Escape"));

  keys(main_window(), "ctrl+q");
  EXPECT_EQ(desktop.wait_for_program(), 0);
  expect_no_sanitizer_report(errors());
}
