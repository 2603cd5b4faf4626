// The help on the real program under an X server with a window manager:
// F1 in the brick plant's investment window, its loan window, its
// cash-flow table and the comparison of two samples opens the help viewer
// (a window of its own, titled "Help - " and the page) at that window's
// page; Help > Help contents opens the contents; Exit ends the program and
// the viewer with it. Every step is a key sent with xdotool.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "desktop.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace walk;

namespace {

constexpr int screenWidth = 1600, screenHeight = 1000;
constexpr const char* viewer = "^Help - ";

std::string text_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HelpWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder.path("samples"));
    for (const char* sample : {"brick_plant.Q30", "dairy.Q30"})
      fs::copy_file(std::string(VARNOK_SOURCE_DIR) + "/examples/" + sample, folder.path("samples/") + sample);
    pictures = kept_pictures_folder();
    ASSERT_EQ(desktop.start(screenWidth, screenHeight), "");
    ASSERT_TRUE(start_varnok(desktop, folder, {folder.path("samples/brick_plant.Q30")}));
  }
  void TearDown() override {
    if (HasFailure() && !pictures.empty()) screen_picture(pictures + "/help-walk-at-the-end.png");
  }
  std::string main_window() const { return wait_for_window("^Varnok"); }
  void keep_picture(const std::string& name) const {
    if (!pictures.empty()) screen_picture(pictures + "/help-walk-" + name + ".png");
  }
  // F1 in the window in front of the main window (or in the window given);
  // the title of the viewer's window once it shows the page.
  std::string help_key(const std::string& window, const std::string& page) const {
    keys(window, "F1");
    const std::string shown = wait_for_window(std::string(viewer) + page + "$", 60);
    return shown.empty() ? "(no viewer on \"" + page + "\")" : window_title(shown);
  }

  TempFolder folder;
  Desktop desktop;
  std::string pictures;
};

TEST_F(HelpWalk, TheHelpKeyOpensThePageOfEachWindowAndExitEndsTheViewer) {
  const std::string start = wait_for_window("^About Varnok$");
  ASSERT_FALSE(start.empty()) << text_of(folder.path("stderr.txt"));
  ASSERT_TRUE(wait_until([&] {
    keys(start, "Return");
    return wait_until_gone("^About Varnok$", 5);
  }));
  ASSERT_TRUE(wait_until([] { return !current_line(screen_picture()).empty(); })) << "the project does not open";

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
  keys(main_window(), "ctrl+o");
  const std::string dialog = wait_for_window("^Open project$");
  ASSERT_FALSE(dialog.empty());
  type_text(dialog, folder.path("samples/dairy.Q30"));
  ASSERT_TRUE(wait_until([&] {
    keys(dialog, "Return");
    return wait_until([] { return windows_named("^Open project$").empty(); }, 20);
  }));
  // Its calculation on opening warns of its financed cash deficits.
  const std::string warnings = wait_for_window("^Warnings", 60);
  if (!warnings.empty()) keys(warnings, "Escape");
  ASSERT_TRUE(wait_until_gone("^Warnings"));
  keys(main_window(), "alt+c o");
  const std::string comparison = wait_for_window("^Project comparison");
  ASSERT_FALSE(comparison.empty()) << "the comparison did not open";
  EXPECT_EQ(help_key(comparison, "Project comparison"), "Help - Project comparison");
  keep_picture("comparison");
  keys(comparison, "Escape");
  ASSERT_TRUE(wait_until_gone("^Project comparison"));

  // ---- Help > Help contents ----
  keys(main_window(), "alt+h Down Return");
  EXPECT_FALSE(wait_for_window(std::string(viewer) + "Contents$", 60).empty()) << "Help contents";
  keep_picture("contents");

  // ---- Exit ends the program, and the viewer with it ----
  keys(main_window(), "ctrl+q");
  EXPECT_EQ(desktop.wait_for_program(), 0);
  EXPECT_TRUE(windows_named(viewer).empty());
  const std::string errors = text_of(folder.path("stderr.txt"));
  EXPECT_EQ(errors.find("AddressSanitizer"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
}

}  // namespace
