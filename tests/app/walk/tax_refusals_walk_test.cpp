// Refused entries in the tax windows on the real program under an X server
// with a window manager, where the focus moves as the window manager moves
// it: a lower limit that is no number and one that another bracket has, a
// tax rate above 100 % in the taxes grid and a loss carry-forward beyond
// the production years are each refused with their message while the typed
// text stays in its field; corrected, each is taken, and the saved project
// holds them (its income tax differs from the sample's). What the program
// said comes from its debugging log (VARNOK_SCREENSHOT_DIR/shown.txt).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/tables_tool.h"
#include "typed_project.h"
#include "walk_test.h"

namespace fs = std::filesystem;
using namespace walk;

namespace {

// The income statement, which the income tax reaches.
constexpr const char* incomeStatement = "65-65";
constexpr int incomeStatementTable = 65;

// Places from the layouts (resources/modules/win_taxes.res): the taxes
// window's two buttons and the first year's cell of the second bracket's
// rates, from the window's own corner; the brackets dialog's New and
// Accept buttons and OK; the tax years dialog's loss years and OK.
constexpr int bracketsX = 445, bracketsY = 129;
constexpr int taxYearsX = 610, taxYearsY = 129;
constexpr int secondRateX = 405, firstYearY = 201;
constexpr int newX = 57, newY = 104, acceptX = 360, acceptY = 104, bracketsOkX = 250, bracketsOkY = 304;
constexpr int lossYearsX = 215, lossYearsY = 56, taxYearsOkX = 250, taxYearsOkY = 134;

class TaxRefusalsWalk : public WalkTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(start({"brick_plant.Q30"})); }
  std::string sample() const { return WalkTest::sample("brick_plant.Q30"); }
  void keep_picture(const std::string& name) const { WalkTest::keep_picture("tax-refusals-" + name); }

  // ---- what the program said -------------------------------------------------------

  std::vector<std::string> shown_lines() const {
    std::vector<std::string> lines;
    std::istringstream in(text_of(folder.path("shots/shown.txt")));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::size_t shown_count() const { return shown_lines().size(); }
  // Waits for an error box, after the lines logged so far, that says the
  // text; true when it came. The box is then closed by Return, which gives
  // the focus back to the field with its typed text selected.
  bool refused_with(const std::string& says, std::size_t after, const std::string& picture) const {
    if (!walk::said(folder, "Error", says, after)) return false;
    wait_for_window("^Error$");
    keep_picture(picture);
    return press_until_gone("^Error$", "Return");
  }
  // No error box after the lines logged so far (the log names every
  // window shown, the calculation's among them).
  void expect_no_error(std::size_t after, const std::string& what) const {
    const std::vector<std::string> lines = shown_lines();
    for (std::size_t i = after; i < lines.size(); ++i) {
      if (lines[i].rfind("Error", 0) == 0) ADD_FAILURE() << what << " was answered by: " << lines[i];
    }
  }

  TypedProject hands{folder};
};

TEST_F(TaxRefusalsWalk, RefusedTaxEntriesSayWhyAndTheCorrectedOnesAreSaved) {
  // ---- File > Open ----
  ASSERT_TRUE(open_project(folder, sample())) << "the project does not open";
  hands.back_to_main();

  // ---- the income tax's window: Taxes is the outline's last line ----
  hands.press("End Right Down Return");

  // ---- the brackets: a limit that is no number, then one another has ----
  hands.click(bracketsX, bracketsY);
  const std::string brackets = hands.dialog("^Tax brackets$");
  ASSERT_FALSE(brackets.empty());
  hands.click_in(brackets, newX, newY);
  std::size_t said = shown_count();
  keys(brackets, "ctrl+a");
  type_text(brackets, "25x000");
  keys(brackets, "Return");
  ASSERT_TRUE(refused_with("Lower limit takes a number above 0.", said, "limit-no-number"));
  // The typed text stands selected: the correction takes its place.
  said = shown_count();
  type_text(brackets, "500000");
  keys(brackets, "Return");
  hands.click_in(brackets, acceptX, acceptY);
  hands.click_in(brackets, newX, newY);
  keys(brackets, "ctrl+a");
  type_text(brackets, "500000");
  keys(brackets, "Tab");
  ASSERT_TRUE(refused_with("Lower limit takes a number that no other bracket has: bracket 2 starts at 500000.00.", said,
                           "limit-taken"));
  said = shown_count();
  type_text(brackets, "900000");
  keys(brackets, "Tab");
  hands.click_in(brackets, acceptX, acceptY);
  keep_picture("brackets");
  hands.click_in(brackets, bracketsOkX, bracketsOkY);
  ASSERT_TRUE(wait_until_gone("^Tax brackets$"));
  expect_no_error(said, "a limit of its own");
  hands.back_to_main();

  // ---- a rate above 100 % in the new bracket's column ----
  hands.click(secondRateX, firstYearY);
  said = shown_count();
  hands.type("150");
  hands.press("Return");
  ASSERT_TRUE(refused_with("Rate (%) takes a percentage from 0 to 100.", said, "rate-above-100"));
  said = shown_count();
  hands.cell_value("35");

  // ---- the loss years beyond the production years ----
  hands.click(taxYearsX, taxYearsY);
  const std::string years = hands.dialog("^Tax years$");
  ASSERT_FALSE(years.empty());
  hands.enter_in(years, lossYearsX, lossYearsY, "99");
  ASSERT_TRUE(refused_with("Loss carried forward takes a whole number from 0 to 10.", said, "loss-years-beyond"));
  said = shown_count();
  type_text(years, "4");
  keys(years, "Tab");
  hands.click_in(years, taxYearsOkX, taxYearsOkY);
  ASSERT_TRUE(wait_until_gone("^Tax years$"));
  hands.back_to_main();
  keep_picture("taxes");
  hands.press("ctrl+Return");

  // ---- calculated, saved, and the end ----
  ASSERT_TRUE(hands.calculate()) << "the calculation did not end";
  expect_no_error(said, "the corrected entries");
  const std::string before = text_of(sample());
  hands.press("ctrl+s");
  ASSERT_TRUE(wait_until([&] { return text_of(sample()) != before; }, "the project saved"));
  hands.press("ctrl+q");
  EXPECT_EQ(desktop.wait_for_program(), 0);
  expect_no_sanitizer_report(errors());

  // The brackets, the rate and the loss years reached the project: its
  // income statement differs from the sample's.
  int status = -1;
  const std::string changed = tables_tool::run_tool(sample(), incomeStatement, &status);
  ASSERT_EQ(status, 0) << changed;
  const std::string original =
      tables_tool::run_tool(std::string(VARNOK_SOURCE_DIR) + "/examples/brick_plant.Q30", incomeStatement, &status);
  ASSERT_EQ(status, 0) << original;
  const auto changedTables = tables_tool::read_printout(changed);
  const auto originalTables = tables_tool::read_printout(original);
  ASSERT_EQ(changedTables.count(incomeStatementTable), 1u);
  ASSERT_EQ(originalTables.count(incomeStatementTable), 1u);
  int differing = 0;
  for (const auto& [name, row] : changedTables.at(incomeStatementTable).rows) {
    const auto other = originalTables.at(incomeStatementTable).rows.find(name);
    if (other != originalTables.at(incomeStatementTable).rows.end() && other->second.cells != row.cells) ++differing;
  }
  EXPECT_GT(differing, 0) << "the typed taxes did not reach the results";
}

}  // namespace
