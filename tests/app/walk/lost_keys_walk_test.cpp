// Keys lost on purpose on the real program under an X server with a window
// manager: the first keys the walk sends to each window go to another
// window, which keeps the focus, and the program stands still a moment each
// time (key_loss.h). The walk still closes the start screen, opens the
// brick plant by File > Open, types the raw materials' quantity and price
// into their input window and a partner's first payment into the equity
// table editor, and saves: it sees that its keys did not arrive (a window
// that did not come or go, a field or cell that does not hold what was
// typed) and sends them again where that cannot act twice. The saved
// project holds every value typed.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "key_loss.h"
#include "support/tables_tool.h"
#include "typed_project.h"
#include "walk_test.h"

using namespace walk;

namespace {

// The sample's raw materials: 1 at 22 per thousand bricks; typed 2 at 30.
constexpr const char* typedQuantity = "2";
constexpr const char* typedPrice = "30";
constexpr double sampleAmount = 22.0, typedAmount = 60.0;
// The production costs by item, and how many of its cells are compared.
constexpr const char* productionCosts = "23-23";
constexpr int productionCostTable = 23;
constexpr std::size_t comparedCells = 13;
// The first partner pays 1100000 in 2027; typed one more in the editor.
constexpr const char* typedPayment = "1100001";
constexpr double typedPaymentValue = 1100001.0;
constexpr const char* sourcesOfFinance = "39-39";
constexpr int sourcesOfFinanceTable = 39;
constexpr const char* firstPartner = "Equity and subsidies > Ordinary equity > Founder A";
constexpr std::size_t firstYearCell = 1;  // after "before"

// The table editor fills the main window's work area: its own area starts
// below the menu bar, the tool bar and its title, and keeps a frame of 5
// pixels (resources/modules/win_ehor.res for its children). Its periods
// page's tab from the editor's top left.
constexpr int editorFrame = 5, editorTop = 79;
constexpr int periodsTabX = 455, periodsTabY = 53;
// A part of the value grids, from the editor's top left: it shows other
// cells once the periods page is shown.
constexpr int gridLeft = 340, gridTop = 120, gridRight = 880, gridBottom = 400;

class LostKeysWalk : public WalkTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(start_program({"brick_plant.Q30"}));
    loss = std::make_unique<KeyLoss>(desktop.program_id());
    ASSERT_NO_FATAL_FAILURE(close_start_screen());
  }
  void TearDown() override {
    loss.reset();
    WalkTest::TearDown();
  }
  void keep_picture(const std::string& name) const { WalkTest::keep_picture("lost-keys-walk-" + name); }

  // Whether the editor's value grids show something else than in the picture.
  bool grids_changed(const QImage& before) const {
    const Geometry area = window_geometry(hands.main_window());
    const QImage now = screen_picture();
    const int left = area.x + editorFrame, top = area.y + editorTop;
    for (int y = top + gridTop; y < top + gridBottom; y += 2) {
      for (int x = left + gridLeft; x < left + gridRight; x += 2) {
        if (now.pixel(x, y) != before.pixel(x, y)) return true;
      }
    }
    return false;
  }

  std::map<int, tables_tool::PrintedTable> tables(const std::string& which) const {
    int status = -1;
    const std::string out = tables_tool::run_tool(sample("brick_plant.Q30"), which, &status);
    EXPECT_EQ(status, 0) << out;
    return tables_tool::read_printout(out);
  }

  TypedProject hands{folder};
  std::unique_ptr<KeyLoss> loss;
};

TEST_F(LostKeysWalk, TheProjectOpensAndTheTypedValuesAreStoredThoughKeysGoAstray) {
  // ---- File > Open: Ctrl+O and the path each lost once ----
  ASSERT_TRUE(open_project(folder, sample("brick_plant.Q30"))) << "the project does not open";
  hands.back_to_main();
  keep_picture("opened");

  // ---- the raw materials' window: from the last top-level line (Taxes)
  // four lines up the production costs, into the branch twice ----
  hands.press("End Up Up Up Up Right Down Right Down Return");
  // The window opens on the quantity; Tab goes to the unit price and
  // selects it.
  loss->lose_next();
  type_into(hands.main_window(), typedQuantity);
  hands.press("Tab");
  type_into(hands.main_window(), typedPrice);
  hands.press("Tab");
  keep_picture("raw-materials-typed");
  hands.press("ctrl+Return");
  ASSERT_FALSE(settled_current_line().empty()) << "OK did not close the raw materials' window";

  // ---- Options > Table editors; Financing > Equity and subsidies > Equity
  // capital > its first partner opens the equity editor ----
  hands.press("alt+o Down Return");
  const QImage outline = settled_picture();
  hands.press("End Up Right Down Right Down Right Down Return");
  ASSERT_TRUE(wait_until([&] { return grids_changed(outline); }, "the equity table editor"));
  const QImage parameters = settled_picture();
  const Geometry area = window_geometry(hands.main_window());
  click(area.x + editorFrame + periodsTabX, area.y + editorTop + periodsTabY);
  ASSERT_TRUE(wait_until([&] { return grids_changed(parameters); }, "the editor's periods page"));
  // The periods page has its focus on the line of Equity capital, in its
  // first column (2027); the line below is the first partner's payments.
  hands.press("Down");
  loss->lose_next();
  hands.cell_value(typedPayment);
  keep_picture("payment-typed");
  hands.press("ctrl+Return");
  ASSERT_FALSE(settled_current_line().empty()) << "OK did not close the equity editor";

  // ---- saved, and the end ----
  const std::string before = text_of(sample("brick_plant.Q30"));
  hands.press("ctrl+s");
  ASSERT_TRUE(wait_until([&] { return text_of(sample("brick_plant.Q30")) != before; }, "the project saved"));
  hands.press("ctrl+q");
  EXPECT_EQ(desktop.wait_for_program(), 0);
  expect_no_sanitizer_report(errors());
  // The start screen, the main window, File > Open's dialog and the two
  // windows typed into each lost keys.
  EXPECT_GE(loss->lost(), 5);

  // ---- what the project holds ----
  const auto costs = tables(productionCosts);
  ASSERT_EQ(costs.count(productionCostTable), 1u);
  int status = -1;
  const std::string shipped =
      tables_tool::run_tool(std::string(VARNOK_SOURCE_DIR) + "/examples/brick_plant.Q30", productionCosts, &status);
  ASSERT_EQ(status, 0) << shipped;
  std::vector<double> expected = tables_tool::row_cells(tables_tool::read_printout(shipped).at(productionCostTable),
                                                        "Raw materials", comparedCells);
  for (double& cell : expected) cell *= typedAmount / sampleAmount;
  tables_tool::expect_near_cells(tables_tool::row_cells(costs.at(productionCostTable), "Raw materials", comparedCells),
                                 expected, "raw materials after 2 at 30 typed");
  const auto sources = tables(sourcesOfFinance);
  ASSERT_EQ(sources.count(sourcesOfFinanceTable), 1u);
  EXPECT_EQ(tables_tool::row_cells(sources.at(sourcesOfFinanceTable), firstPartner, firstYearCell + 1)[firstYearCell],
            typedPaymentValue);
}

}  // namespace
