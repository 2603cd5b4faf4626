// After a window of its own goes (the help viewer closed by Escape, a
// message box answered), the window that was in front before it is in
// front again and has the keys, on the real program under an X server with
// a window manager, where the window manager decides which window comes to
// the front. The input windows here fill the main window's work area (the
// project window opens maximised), and the value typed last went through
// the input line, which is disabled once it loses the keys: the project
// window's outline came to the front in their place, a click where the
// window's OK stood landed on the outline, and the entry was never stored.
// Here the click on OK stores it: the item's icon in the outline changes
// (an item without values gets its first one) and the project asks to be
// saved when the program ends. What the program said comes from its
// debugging log (VARNOK_SCREENSHOT_DIR/shown.txt).
//
// The equity table editor likewise has the keys back in its input line
// after it refuses an entry, with the refused number selected there: the
// correction typed and the editor's OK clicked store it. The line used to
// empty and dim itself while the message box had the keys, which then went
// on to the editor's OK: the correction went nowhere and the OK stored
// nothing, without a word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "walk_test.h"

using namespace walk;

namespace {

// The OK of a maximised input window, from the main window's own area's
// bottom right corner: the layouts put it 120 to 220 pixels from the
// window's right edge and 10 to 38 from its foot, and it follows that
// corner (resources/modules/win_subs.res, win_equ.res); the document
// window's frame adds 5 pixels.
constexpr int okFromRight = 175, okFromBottom = 29;
// The icon at the right end of an outline line: its box of 16 pixels is
// blue when the item holds values, white when it holds none.
constexpr int iconBox = 16, iconMargin = 2;
constexpr int filledIconPixels = iconBox * iconBox / 4;

// The table editor fills the main window's work area: its own area starts
// below the menu bar, the tool bar and its title, and keeps a frame of 5
// pixels (resources/modules/win_ehor.res for its children).
constexpr int editorFrame = 5, editorTop = 79;
// The notebook's second tab, the periods, from the editor's top left.
constexpr int periodsTabX = 455, periodsTabY = 53;
// The editor's OK, from its bottom left corner (x 10 to 120, 10 to 38
// from its foot).
constexpr int editorOkX = 65, editorOkFromBottom = 24;
// A part of the value grids, from the editor's top left: it shows other
// cells once the periods page is shown.
constexpr int gridLeft = 340, gridTop = 120, gridRight = 880, gridBottom = 400;

// The blue pixels of the icon at the right end of the outline's current
// line.
int icon_blue_pixels(const QImage& screen) {
  const Rect line = current_line(screen);
  if (line.empty()) return -1;
  const int right = line.x + line.width - iconMargin, middle = line.y + line.height / 2;
  int blue = 0;
  for (int x = right - iconBox; x < right; ++x) {
    for (int y = middle - iconBox / 2; y < middle + iconBox / 2; ++y) {
      const QColor c = screen.pixelColor(x, y);
      blue += c.blue() > 120 && c.red() < 80 && c.green() < 130 ? 1 : 0;
    }
  }
  return blue;
}

class KeysBackWalk : public WalkTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(start({"brick_plant.Q30"}, {"brick_plant.Q30"}));
    main = wait_for_window("^Varnok$");
    ASSERT_FALSE(main.empty());
  }
  void keep_picture(const std::string& name) const {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    WalkTest::keep_picture("keys-back-walk-" + test + "-" + name);
  }

  // A click where the OK of the maximised window in front stands.
  void click_ok() const {
    const Geometry area = window_geometry(main);
    click(area.x + area.width - okFromRight, area.y + area.height - okFromBottom);
  }

  // The number typed where the keys are in the main window and Return:
  // refused as a repayment beyond what was paid in, OK on the message, and
  // the main window has the keys again.
  void expect_the_repayment_refused(const std::string& number) {
    const std::size_t count = shown_lines(folder).size();
    type_text(main, number);
    keys(main, "Return");
    ASSERT_TRUE(said(folder, "Error", "would exceed the amounts paid in", count)) << "the repayment was not refused";
    wait_for_window("^Error$");
    keep_picture("refused");
    ASSERT_TRUE(press_until_gone("^Error$", "Return"));
    EXPECT_TRUE(wait_until([&] { return active_window() == main; }, "the main window active again"));
  }

  // The window stored, the program asked to end: it asks first whether to
  // save the project (a window left open with changes would have been
  // asked about first), and No ends it.
  void expect_the_project_asks_to_be_saved_as_it_ends() {
    const std::size_t count = shown_lines(folder).size();
    keys(main, "ctrl+q");
    EXPECT_TRUE(said(folder, "Question", "brick_plant.Q30 has been changed", count))
        << "the project did not ask to be saved; the program said:\n"
        << text_of(folder.path("shots/shown.txt"));
    keep_picture("asks-to-be-saved");
    // No, the button after Yes.
    const std::string question = wait_for_window("^Question$");
    if (!question.empty()) keys(question, "Tab space");
    EXPECT_EQ(desktop.wait_for_program(), 0);
    expect_no_sanitizer_report(errors());
  }

  std::string main;
};

// Financing > Equity and subsidies > Subsidies > Investment grants, an
// item without values, from the outline's last top-level line (Taxes).
TEST_F(KeysBackWalk, AfterTheHelpViewerClosesTheInputWindowIsInFrontAndItsOkStoresTheEntry) {
  keys(main, "End Up Right Down Right Down Down Right Down");
  // The outline as the keys left it.
  const int emptyIcon = icon_blue_pixels(settled_picture());
  keep_picture("investment-grants");
  ASSERT_GE(emptyIcon, 0) << "no current line in the outline";
  ASSERT_LT(emptyIcon, filledIconPixels) << "the item already holds values";

  // ---- the subsidy window, 500 in its first year, F1, Escape ----
  keys(main, "Return");
  type_text(main, "500");
  keys(main, "Return");
  keep_picture("typed");
  keys(main, "F1");
  const std::string viewer = wait_for_window("^Help - Subsidies$");
  ASSERT_FALSE(viewer.empty()) << "F1 in the subsidy window";
  ASSERT_TRUE(press_until_gone("^Help - ", "Escape"));
  EXPECT_TRUE(wait_until([&] { return active_window() == main; }, "the main window active again"));
  keep_picture("after-the-help");

  // ---- OK where it stood: stored, the outline in front with its icon ----
  click_ok();
  EXPECT_TRUE(wait_until([] { return icon_blue_pixels(screen_picture()) >= filledIconPixels; },
                         "the item's icon blue: its values stored"))
      << "the item's icon did not change: the click did not reach the window's OK";
  keep_picture("stored");
  expect_the_project_asks_to_be_saved_as_it_ends();
}

// Financing > Equity and subsidies > Equity capital > its first partner:
// paid in 1 more in the first year, then paid back more than was paid in,
// which the window refuses with a message box.
TEST_F(KeysBackWalk, AfterAMessageBoxTheInputWindowIsInFrontAndItsOkStoresTheEntry) {
  keys(main, "End Up Right Down Right Down Right Down Return");
  type_text(main, "1100001");
  keys(main, "Return Right");
  ASSERT_NO_FATAL_FAILURE(expect_the_repayment_refused("99999999"));
  keep_picture("after-the-box");

  click_ok();
  expect_the_project_asks_to_be_saved_as_it_ends();
}

// The equity table editor, a fixture of its own so that it runs beside the
// input windows' walk.
class EditorKeysBackWalk : public KeysBackWalk {
 protected:
  // A click at a point of the editor, from its top left or its bottom left.
  void click_from_top(int x, int y) const {
    const Geometry area = window_geometry(main);
    click(area.x + editorFrame + x, area.y + editorTop + y);
  }
  void click_from_bottom(int x, int fromBottom) const {
    const Geometry area = window_geometry(main);
    click(area.x + editorFrame + x, area.y + area.height - editorFrame - fromBottom);
  }
  // Whether the value grids show something else than in the picture.
  bool grids_changed(const QImage& before) const {
    const Geometry area = window_geometry(main);
    const QImage now = screen_picture();
    const int left = area.x + editorFrame, top = area.y + editorTop;
    for (int y = top + gridTop; y < top + gridBottom; y += 2) {
      for (int x = left + gridLeft; x < left + gridRight; x += 2) {
        if (now.pixel(x, y) != before.pixel(x, y)) return true;
      }
    }
    return false;
  }
};

// Options > Table editors; Financing > Equity and subsidies > Equity
// capital > its first partner opens the equity editor; on its periods page
// the partner's first repayment: far more than was paid in, which the
// editor refuses; OK on the message, the correction typed, the editor's OK.
TEST_F(EditorKeysBackWalk, AfterTheRefusalTheCorrectionTypedIsStoredByOk) {
  keys(main, "alt+o Down Return");
  keys(main, "End Up Right Down Right Down Right Down Return");
  const QImage parameters = screen_picture();
  click_from_top(periodsTabX, periodsTabY);
  ASSERT_TRUE(wait_until([&] { return grids_changed(parameters); }, "the editor's periods page"));
  keep_picture("periods");
  // The periods page has its focus on the line of Equity capital, in its
  // first column (01/2027); two lines below it the partner's repayments,
  // and the column after it 01/2028, which the 1500000 paid in then covers.
  keys(main, "Down Down Right");
  ASSERT_NO_FATAL_FAILURE(expect_the_repayment_refused("999999999"));

  // The refused number stands selected in the input line: typing replaces it.
  type_text(main, "2000");
  keep_picture("corrected");
  click_from_bottom(editorOkX, editorOkFromBottom);
  expect_the_project_asks_to_be_saved_as_it_ends();
}

}  // namespace
