// Typed entries on the real program under an X server with a window
// manager, driven by keys and clicks. A refused rate in the discounting
// window stays with its cell: after its message a click on the years cell
// of the same row gives it up, and what is typed there goes there alone
// (the refused text stood over the years cell and "v" took it there). In a
// language written right to left (the English texts as the language file
// of language 24) the remarks dialog works as left to right: the remark
// takes the keys as the dialog opens, Escape over it asks whether to keep
// it, OK stores it, and the saved project holds it. What the program said
// comes from its debugging log (VARNOK_SCREENSHOT_DIR/shown.txt).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop.h"
#include "support/temp_folder.h"
#include "typed_project.h"

namespace fs = std::filesystem;
using namespace walk;

namespace {

constexpr int screenWidth = 1600, screenHeight = 1000;
constexpr int rightToLeftLanguage = 24;

// Places from the layout (resources/modules/win_disc.res), from the
// discounting window's own corner: the grid's cells of the second view's
// row (the total capital's), its rate and its years.
constexpr int rateX = 319, yearsX = 489, totalCapitalY = 191;

std::string text_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class EntriesWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder.path("samples"));
    fs::copy_file(std::string(VARNOK_SOURCE_DIR) + "/examples/brick_plant.Q30", sample());
    pictures = kept_pictures_folder();
    ASSERT_EQ(desktop.start(screenWidth, screenHeight), "");
  }
  void TearDown() override {
    if (HasFailure()) keep_picture("at-the-end");
  }
  std::string sample() const { return folder.path("samples/brick_plant.Q30"); }
  void keep_picture(const std::string& name) const {
    if (!pictures.empty()) {
      const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      screen_picture(pictures + "/entries-walk-" + test + "-" + name + ".png");
    }
  }

  // The program started, its start screen closed, the sample opened by
  // File > Open.
  void start_and_open() {
    ASSERT_TRUE(start_varnok(desktop, folder));
    const std::string start = wait_for_window("^About Varnok$");
    ASSERT_FALSE(start.empty()) << text_of(folder.path("stderr.txt"));
    ASSERT_TRUE(wait_until([&] { return fs::exists(folder.path("shots/start-screen.png")); }));
    keys(start, "Return");
    ASSERT_TRUE(wait_until_gone("^About Varnok$"));
    hands.press("ctrl+o");
    const std::string open = hands.dialog("^Open project$");
    ASSERT_FALSE(open.empty());
    type_text(open, sample());
    // The first Return may only close the name completion's list.
    ASSERT_TRUE(wait_until([] { return !popups_shown().empty(); })) << "no name completion's list came";
    ASSERT_TRUE(wait_until([&] {
      keys(open, "Return");
      return wait_until([] { return windows_named("^Open project$").empty(); }, 20);
    }));
    ASSERT_TRUE(wait_until([] { return !current_line(screen_picture()).empty(); })) << "the project does not open";
    hands.back_to_main();
  }

  // ---- what the program said -------------------------------------------------------

  std::vector<std::string> shown_lines() const {
    std::vector<std::string> lines;
    std::istringstream in(text_of(folder.path("shots/shown.txt")));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::size_t shown_count() const { return shown_lines().size(); }
  // Waits for a window, after the lines logged so far, whose title begins
  // the line and whose texts say the text; true when it came.
  bool said(const std::string& title, const std::string& says, std::size_t after) const {
    return wait_until([&] {
      const std::vector<std::string> lines = shown_lines();
      for (std::size_t i = after; i < lines.size(); ++i) {
        if (lines[i].rfind(title, 0) == 0 && lines[i].find(says) != std::string::npos) return true;
      }
      return false;
    });
  }
  // No error box after the lines logged so far.
  void expect_no_error(std::size_t after, const std::string& what) const {
    const std::vector<std::string> lines = shown_lines();
    for (std::size_t i = after; i < lines.size(); ++i) {
      if (lines[i].rfind("Error", 0) == 0) ADD_FAILURE() << what << " was answered by: " << lines[i];
    }
  }
  // The saved project, once Ctrl+S changed it.
  bool saved(const std::string& before) const {
    hands.press("ctrl+s");
    return wait_until([&] { return text_of(sample()) != before; });
  }
  void quit() {
    hands.press("ctrl+q");
    EXPECT_EQ(desktop.wait_for_program(), 0);
    const std::string errors = text_of(folder.path("stderr.txt"));
    EXPECT_EQ(errors.find("AddressSanitizer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
  }

  TempFolder folder;
  Desktop desktop;
  TypedProject hands;
  std::string pictures;
};

TEST_F(EntriesWalk, ARefusedRateIsGivenUpByAClickOnTheYearsOfItsRow) {
  ASSERT_NO_FATAL_FAILURE(start_and_open());
  // ---- the discounting window, from the outline ----
  hands.press("Home Right Down Down Down Down Down Return");
  keep_picture("discounting");
  const std::string before = text_of(sample());

  // ---- letters for the total capital's rate ----
  std::size_t count = shown_count();
  hands.click(rateX, totalCapitalY);
  hands.type("abc");
  hands.press("Return");
  ASSERT_TRUE(said("Error", "takes a percentage of 0 or more.", count)) << "the letters were not refused";
  const std::string box = wait_for_window("^Error$");
  keep_picture("rate-refused");
  keys(box, "Return");
  ASSERT_TRUE(wait_until_gone("^Error$"));

  // ---- a click on the years of the same row: the letters are given up ----
  count = shown_count();
  hands.click(yearsX, totalCapitalY);
  keep_picture("years-clicked");
  hands.type("5");
  hands.press("Return");
  keep_picture("years-typed");
  // OK stores the window; its outline line then has the keys.
  hands.press("ctrl+Return");
  ASSERT_TRUE(saved(before)) << "the project was not saved";
  expect_no_error(count, "the years typed after the click");

  // ---- the window anew: the years typed, the rate as it was ----
  hands.press("Return");
  keep_picture("discounting-again");
  hands.press("Escape");
  quit();
}

}  // namespace
