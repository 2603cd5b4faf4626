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

#include "support/temp_folder.h"
#include "typed_project.h"
#include "walk_test.h"

namespace fs = std::filesystem;
using namespace walk;

namespace {

constexpr int rightToLeftLanguage = 24;

// Places from the layout (resources/modules/win_disc.res), from the
// discounting window's own corner: the grid's columns of the rates and the
// years, and the rows of the total capital and of the equity capital.
constexpr int rateX = 319, yearsX = 489, totalCapitalY = 169, equityCapitalY = 191;

class EntriesWalk : public WalkTest {
 protected:
  std::string sample() const { return WalkTest::sample("brick_plant.Q30"); }
  void keep_picture(const std::string& name) const {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    WalkTest::keep_picture("entries-walk-" + test + "-" + name);
  }

  // The program started, its start screen closed, the sample opened by
  // File > Open.
  void start_and_open() {
    ASSERT_NO_FATAL_FAILURE(start({"brick_plant.Q30"}));
    ASSERT_TRUE(open_project(folder, sample())) << "the project does not open";
    hands.back_to_main();
  }

  // ---- what the program said -------------------------------------------------------

  std::vector<std::string> shown_lines() const { return walk::shown_lines(folder); }
  std::size_t shown_count() const { return shown_lines().size(); }
  bool said(const std::string& title, const std::string& says, std::size_t after) const {
    return walk::said(folder, title, says, after);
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
    expect_no_sanitizer_report(errors());
  }

  TypedProject hands{folder};
};

TEST_F(EntriesWalk, ARefusedRateIsGivenUpByAClickOnTheYearsOfItsRow) {
  ASSERT_NO_FATAL_FAILURE(start_and_open());
  // ---- the discounting window, from the outline: six lines above Taxes,
  // its last line ----
  hands.press("End Up Up Up Up Up Up Return");
  keep_picture("discounting");
  const std::string before = text_of(sample());

  // ---- letters for the total capital's rate ----
  std::size_t count = shown_count();
  hands.click(rateX, totalCapitalY);
  hands.type("abc");
  hands.press("Return");
  ASSERT_TRUE(said("Error", "takes a percentage of 0 or more.", count)) << "the letters were not refused";
  wait_for_window("^Error$");
  keep_picture("rate-refused");
  ASSERT_TRUE(press_until_gone("^Error$", "Return"));

  // ---- a click on the years of the same row: the letters are given up ----
  // The total capital's years are the project's: typing there goes
  // nowhere, and Return takes nothing (it took the letters there).
  count = shown_count();
  hands.click(yearsX, totalCapitalY);
  keep_picture("years-clicked");
  hands.type("5");
  hands.press("Return");
  // ---- the equity capital's years take what is typed ----
  hands.click(yearsX, equityCapitalY);
  hands.cell_value("5");
  keep_picture("years-typed");
  // OK stores the window; its outline line then has the keys.
  hands.press("ctrl+Return");
  ASSERT_TRUE(saved(before)) << "the project was not saved";
  expect_no_error(count, "the clicks and the years typed after the refusal");

  // ---- the window anew: the years typed, the rate as it was ----
  hands.press("Return");
  keep_picture("discounting-again");
  hands.press("Escape");
  quit();
}

// The English texts as the language file of language 24, which is written
// right to left, in a server folder of the walk's own; without language 1's
// file the program starts in it. The template's texts and the help come
// along under the language's number.
void make_right_to_left_server(TempFolder& folder) {
  const fs::path built = folder.serverFolder();
  folder.usePrivateServerFolder();
  const fs::path server = folder.serverFolder();
  for (const auto& file : fs::directory_iterator(built)) fs::copy_file(file.path(), server / file.path().filename());
  const std::string number = std::to_string(rightToLeftLanguage);
  std::string english = text_of((built / "V3_D1.DAT").string());
  const std::string module = "module V3_DIAL1\n";
  const std::size_t at = english.find(module);
  ASSERT_NE(at, std::string::npos);
  english.replace(at, module.size(), "module V3_DIAL" + number + "\n");
  std::ofstream(server / ("V3_D" + number + ".DAT"), std::ios::binary) << english;
  fs::remove(server / "V3_D1.DAT");
  for (const char* name : {"Q3_IND.I", "Q3_IND.D", "Q3_HELP.H"})
    fs::copy_file(built / (std::string(name) + "1"), server / (name + number));
}

// Right to left the remarks work as left to right: the remark takes the
// keys as the dialog opens (the entry laid over it kept them), Escape over
// the typed text asks whether to keep it (Escape dropped it without a
// question), Cancel there leaves the dialog with the text, and OK stores it
// (OK did nothing until Tab): the saved project holds the remark. The
// pictures show the topic "Sales Input:" (it read "SalesInput:") and
// the project window's title without a dash at its end.
TEST_F(EntriesWalk, RightToLeftTheRemarksWorkAsLeftToRight) {
  ASSERT_NO_FATAL_FAILURE(make_right_to_left_server(folder));
  ASSERT_NO_FATAL_FAILURE(start_and_open());
  keep_picture("project-window");
  const std::string before = text_of(sample());
  ASSERT_EQ(before.find("Kiln from the supplier"), std::string::npos);

  // ---- Edit > Remarks... on the sales, three lines above Taxes ----
  hands.press("End Up Up Up");
  const std::string remarks = open_dialog(folder, "alt+e m", "Remarks");
  ASSERT_FALSE(remarks.empty());
  // Typed as the dialog opened, without a click: the remark has the keys.
  ASSERT_TRUE(type_into(remarks, "Kiln from the supplier"));
  keep_picture("remark-typed");

  // ---- Escape asks; Cancel keeps the dialog and the text ----
  const std::size_t count = shown_count();
  keys(remarks, "Escape");
  ASSERT_TRUE(said("Question", "Do you want to keep the changes?", count)) << "Escape asked nothing";
  wait_for_window("^Question$");
  keep_picture("escape-asks");
  ASSERT_TRUE(press_until_gone("^Question$", "Escape"));
  EXPECT_FALSE(windows_named("^Remarks$").empty()) << "Cancel closed the dialog";
  keep_picture("after-cancel");

  // ---- OK stores it, and the project saved holds it ----
  constexpr int okX = 500, okY = 336;  // the OK button (resources/modules/win_rem.res)
  hands.click_in(remarks, okX, okY);
  ASSERT_TRUE(wait_until_gone("^Remarks$")) << "OK did not close the dialog";
  hands.back_to_main();
  ASSERT_TRUE(saved(before)) << "the project was not saved";
  EXPECT_NE(text_of(sample()).find("Kiln from the supplier"), std::string::npos) << "the remark was not stored";
  quit();
}

}  // namespace
