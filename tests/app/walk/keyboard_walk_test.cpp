// The program worked by the keyboard alone, on the real program under an
// X server with a window manager: the start screen, File > Open, the
// outline from its root to an item, the item's window, a changed quantity
// and price each left by Tab, OK, the calculation and the save, every step
// a key sent with xdotool. The saved file's results differ from the
// sample's by the change, and the raw materials cost what the typed
// quantity and price make.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/tables_tool.h"
#include "walk_test.h"

using namespace walk;

namespace {

// The income statement, which the raw materials' price reaches.
constexpr const char* incomeStatement = "65-65";
// The production costs by item, and how many of its cells are compared.
constexpr const char* productionCosts = "23-23";
constexpr int productionCostTable = 23;
constexpr std::size_t comparedCells = 13;
// The sample's raw materials: 1 (quantity) at 22 (unit price) per thousand
// bricks; the walk types 2 at 30, so that every period costs 60 / 22 times
// as much.
constexpr double sampleAmount = 22.0, typedAmount = 60.0;

class KeyboardWalk : public WalkTest {
 protected:
  // The start screen is closed by Return once its OK can be used.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(start({"brick_plant.Q30"})); }
  std::string sample() const { return WalkTest::sample("brick_plant.Q30"); }
  std::string main_window() const { return wait_for_window("^Varnok$"); }
  void keep_picture(const std::string& name) const { WalkTest::keep_picture("keyboard-walk-" + name); }
};

TEST_F(KeyboardWalk, FromTheStartScreenToARecalculatedChangeByKeysOnly) {
  // ---- File > Open, the path typed ----
  const std::string dialog = open_dialog(folder, "ctrl+o", "Open project");
  ASSERT_FALSE(dialog.empty());
  ASSERT_TRUE(type_into(dialog, sample()));
  // Return while the name completion's list is open, as a user who types
  // the whole path does: the dialog goes at once and the main window must
  // be active again (its fields hear Tab leave them, below). The first
  // Return may only close the list.
  ASSERT_TRUE(wait_until([] { return !popups_shown().empty(); })) << "no name completion's list came";
  ASSERT_TRUE(press_until_gone("^Open project$", "Return"));
  // The project is open once its outline shows; no other window comes in
  // between, so that the main window is active again by the dialog's
  // going alone.
  ASSERT_TRUE(wait_until([] { return !current_line(screen_picture()).empty(); })) << "the project does not open";
  keep_picture("opened");

  // ---- from the outline's root to the raw materials, and their window ----
  // End is the last top-level line (Taxes), four lines up the production
  // costs; Right opens a branch, Down goes into it.
  keys(main_window(), "End Up Up Up Up Right Down Right Down Return");
  // ---- the quantity and the unit price changed, each left by Tab, OK ----
  // The window opens on the quantity; Tab goes to the unit price and
  // selects it, so that what is typed takes its place. Both are taken only
  // if the fields hear the focus leave them: File > Open's dialog, closed
  // by Return over its name completion's list, must leave the main window
  // active.
  type_into(main_window(), "2");
  keys(main_window(), "Tab");
  type_into(main_window(), "30");
  keys(main_window(), "Tab");
  keep_picture("changed");
  keys(main_window(), "ctrl+Return");

  // ---- the calculation: it can start only once the window is closed ----
  const std::string calculation = open_dialog(folder, "F9", "Calculation");
  ASSERT_FALSE(calculation.empty()) << "OK did not close the production-cost window";
  keys(calculation, "space");
  ASSERT_TRUE(wait_until(
      [&] {
        for (const std::string& w : windows_named("^Warnings")) keys(w, "Escape");
        return windows_named("^Calculation").empty();
      },
      "the calculation ended, its window gone"));
  keep_picture("calculated");

  // ---- saved, and the end ----
  const std::string before = text_of(sample());
  keys(main_window(), "ctrl+s");
  ASSERT_TRUE(wait_until([&] { return text_of(sample()) != before; }, "the project saved"));
  keys(main_window(), "ctrl+q");
  EXPECT_EQ(desktop.wait_for_program(), 0);
  expect_no_sanitizer_report(errors());

  // The saved project's results are the sample's with the dearer raw
  // materials: its income statement differs.
  int status = -1;
  const std::string changed = tables_tool::run_tool(sample(), incomeStatement, &status);
  ASSERT_EQ(status, 0) << changed;
  const std::string original =
      tables_tool::run_tool(std::string(VARNOK_SOURCE_DIR) + "/examples/brick_plant.Q30", incomeStatement, &status);
  ASSERT_EQ(status, 0) << original;
  const auto changedTables = tables_tool::read_printout(changed);
  const auto originalTables = tables_tool::read_printout(original);
  ASSERT_EQ(changedTables.count(65), 1u);
  ASSERT_EQ(originalTables.count(65), 1u);
  int differing = 0;
  for (const auto& [name, row] : changedTables.at(65).rows) {
    const auto other = originalTables.at(65).rows.find(name);
    if (other != originalTables.at(65).rows.end() && other->second.cells != row.cells) ++differing;
  }
  EXPECT_GT(differing, 0) << "the change did not reach the results";

  // The raw materials of every period cost what 2 at 30 make, where the
  // sample's 1 at 22 made the rest.
  const std::string changedCosts = tables_tool::run_tool(sample(), productionCosts, &status);
  ASSERT_EQ(status, 0) << changedCosts;
  const std::string originalCosts = tables_tool::run_tool(
      std::string(VARNOK_SOURCE_DIR) + "/examples/brick_plant.Q30", productionCosts, &status);
  ASSERT_EQ(status, 0) << originalCosts;
  const auto changedCostTables = tables_tool::read_printout(changedCosts);
  const auto originalCostTables = tables_tool::read_printout(originalCosts);
  ASSERT_EQ(changedCostTables.count(productionCostTable), 1u);
  ASSERT_EQ(originalCostTables.count(productionCostTable), 1u);
  std::vector<double> expected =
      tables_tool::row_cells(originalCostTables.at(productionCostTable), "Raw materials", comparedCells);
  for (double& cell : expected) cell *= typedAmount / sampleAmount;
  tables_tool::expect_near_cells(
      tables_tool::row_cells(changedCostTables.at(productionCostTable), "Raw materials", comparedCells), expected,
      "raw materials after 2 at 30 typed");
}

}  // namespace
