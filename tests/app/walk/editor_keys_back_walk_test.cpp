// After the equity table editor refuses a repayment beyond what was paid
// in, the keys are back in its input line with the refused number to
// correct, on the real program under an X server with a window manager:
// the correction typed there and the editor's OK clicked store it. The
// line used to empty and dim itself while the message box had the keys,
// which then went on to the editor's OK: the correction went nowhere and
// the OK stored nothing, without a word. Here the project asks to be saved
// when the program ends, which it does only with the correction stored.
// What the program said comes from its debugging log
// (VARNOK_SCREENSHOT_DIR/shown.txt).
#include <gtest/gtest.h>

#include <string>

#include "walk_test.h"

using namespace walk;

namespace {

// The editor fills the main window's work area: its own area starts below
// the menu bar, the tool bar and its title, and keeps a frame of 5 pixels
// (resources/modules/win_ehor.res for its children).
constexpr int frame = 5, documentTop = 79;
// The notebook's second tab, the periods, from the editor's top left.
constexpr int periodsTabX = 455, periodsTabY = 53;
// The editor's OK, from its bottom left corner (x 10 to 120, 10 to 38
// from its foot).
constexpr int okX = 65, okFromBottom = 24;
// A part of the value grids, from the editor's top left: it shows other
// cells once the periods page is shown.
constexpr int gridLeft = 340, gridTop = 120, gridRight = 880, gridBottom = 400;

class EditorKeysBackWalk : public WalkTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(start({"brick_plant.Q30"}, {"brick_plant.Q30"}));
    main = wait_for_window("^Varnok$");
    ASSERT_FALSE(main.empty());
  }
  void keep_picture(const std::string& name) const {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    WalkTest::keep_picture("editor-keys-back-walk-" + test + "-" + name);
  }

  // A click at a point of the editor, from its top left or its bottom left.
  void click_from_top(int x, int y) const {
    const Geometry area = window_geometry(main);
    click(area.x + frame + x, area.y + documentTop + y);
  }
  void click_from_bottom(int x, int fromBottom) const {
    const Geometry area = window_geometry(main);
    click(area.x + frame + x, area.y + area.height - frame - fromBottom);
  }
  // Whether the value grids show something else than in the picture.
  bool grids_changed(const QImage& before) const {
    const Geometry area = window_geometry(main);
    const QImage now = screen_picture();
    const int left = area.x + frame, top = area.y + documentTop;
    for (int y = top + gridTop; y < top + gridBottom; y += 2) {
      for (int x = left + gridLeft; x < left + gridRight; x += 2) {
        if (now.pixel(x, y) != before.pixel(x, y)) return true;
      }
    }
    return false;
  }

  std::string main;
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
  ASSERT_TRUE(wait_until([&] { return grids_changed(parameters); })) << "the periods page did not come";
  keep_picture("periods");
  // The periods page has its focus on the line of Equity capital, in its
  // first column (01/2027); two lines below it the partner's repayments,
  // and the column after it 01/2028, which the 1500000 paid in then covers.
  plain_keys("Down Down Right");
  const std::size_t count = shown_lines(folder).size();
  plain_text("999999999");
  plain_keys("Return");
  ASSERT_TRUE(said(folder, "Error", "would exceed the amounts paid in", count)) << "the repayment was not refused";
  const std::string box = wait_for_window("^Error$");
  ASSERT_FALSE(box.empty());
  keep_picture("refused");
  plain_keys("Return");
  ASSERT_TRUE(wait_until_gone("^Error$"));
  EXPECT_TRUE(wait_until([&] { return active_window() == main; })) << "the main window did not get the keys";

  // The refused number stands selected in the input line: typing replaces it.
  plain_text("2000");
  keep_picture("corrected");
  click_from_bottom(okX, okFromBottom);

  // Stored, the project asks to be saved as the program ends; No ends it.
  const std::size_t before = shown_lines(folder).size();
  activate(main);
  plain_keys("ctrl+q");
  EXPECT_TRUE(said(folder, "Question", "brick_plant.Q30 has been changed", before))
      << "the correction was not stored; the program said:\n"
      << text_of(folder.path("shots/shown.txt"));
  keep_picture("asks-to-be-saved");
  const std::string question = wait_for_window("^Question$");
  if (!question.empty()) keys(question, "Tab space");
  EXPECT_EQ(desktop.wait_for_program(), 0);
  expect_no_sanitizer_report(errors());
}

}  // namespace
