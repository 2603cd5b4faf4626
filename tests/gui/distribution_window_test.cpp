// The distribution window as the user works with it: the default shares,
// the rules that keep the shares within 0 to 100 and the partners together
// within 100, the amounts recomputed from the calculation's records when a
// share changes or an amount is typed, the cut, the store, and the amounts
// that show "#N/A" once the results went stale.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/tables/distribution_rows.h"
#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/project_view.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "results_fixture.h"
#include "user_driver.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "windows/finance/distribution_data.h"
#include "windows/finance/finance_windows.h"

namespace {

constexpr int slot = 1;
constexpr int productionYears = 3;
namespace r = distribution_rows;

class DistributionWindowTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    MessageBoxHooks boxes{};
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    boxes.askYesNoCancel = [](int, const char*) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::distribution, distributionWindow);
    project->setHorizon(1, productionYears);
    for (int kind : {kindIdentification, kindHorizon, kindCurrencies, kindInvestment}) create_item_branch(kind, 0, slot);
    item = samples::input(kindFinancing, {4}, slot);
    ASSERT_NE(item, nullptr);
  }
  void TearDown() override {
    if (window && Vgm_WindowExists(window)) user::leave(window);
    project.reset();
    reset_message_box_hooks();
    ResultsTest::TearDown();
  }
  // Results of a calculation: every record's profit, claims and the
  // remainder's claim as given, the rest 0.
  void give_results(double profit, std::vector<double> claims, double remainderClaim) {
    std::vector<double>& results = slots[slot].distributionResults;
    const int records = slots[slot].data.periodCount() + 2;
    results.assign(static_cast<std::size_t>(records) * distCellCount, 0.0);
    for (int i = 0; i < records; ++i) {
      double* rec = &results[static_cast<std::size_t>(i) * distCellCount];
      rec[distProfit] = profit;
      double sum = 0.0;
      for (std::size_t j = 0; j < claims.size(); ++j) {
        rec[distPartnerClaimBefore + static_cast<int>(j)] = claims[j];
        sum += claims[j];
      }
      rec[distClaims] = sum;
      rec[distRemainingEquityClaim] = remainderClaim;
    }
    slots[slot].resultsValid = 1;
  }
  void open() {
    ASSERT_EQ(open_window(WindowKind::distribution, item, slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
    grid = Vgm_ChildByName(window, "DistributionLBox");
    line = Vgm_ChildByName(window, "InputTEd");
  }
  DistributionData& work() { return *static_cast<DistributionData*>(item->workCopy); }
  void select(int c0, int r0, int c1, int r1) { user::select_cells(grid, c0, r0, c1, r1); }
  void type(int column, int row, const std::string& text) { user::type_into_cell(grid, column, row, text); }
  // Edit > Copy, Cut or Copy a share: what went to the clipboard.
  std::string clip(int command) {
    user::put_on_clipboard("");
    user::choose_command(window, command);
    return user::clipboard();
  }
  std::string cell(int column, int row) { return distribution_cell_text(work(), column, row, 2, 0, slot); }
  double amount(int k, int column) {
    return work().resultRows[static_cast<std::size_t>(k)].values[static_cast<std::size_t>(column - 1)];
  }
  int result_row(int k) { return work().firstResultRow() + k; }
  void ok() { user::ok(window); }

  user::ProgramCommands commands;
  std::unique_ptr<TemplateSlot> project;
  InputItem* item = nullptr;
  VgmWidget* window = nullptr;
  VgmWidget* grid = nullptr;
  VgmWidget* line = nullptr;
};

TEST_F(DistributionWindowTest, ANewProjectOpensWithTheDefaultsAndOkStoresNothing) {
  project->setPartners(3);
  open();
  const DistributionData& d = work();
  EXPECT_EQ(d.remainderRow, 8);
  EXPECT_EQ(d.lastColumn, productionYears + 2);
  EXPECT_EQ(d.rowA, (std::vector<float>{100, 100, 100, 0}));
  EXPECT_EQ(d.rowB, (std::vector<float>{0, 0, 0, 100}));
  for (int j = 0; j < 3; ++j) EXPECT_EQ(d.shareRows[static_cast<std::size_t>(j)].values, std::vector<float>(4, 0.0f));
  EXPECT_EQ(d.remainder().values, std::vector<float>(4, 100.0f));
  EXPECT_EQ(cell(1, 1), "---");
  EXPECT_EQ(cell(2, 1), "100.00");
  EXPECT_EQ(cell(2, result_row(r::profit)), "#N/A");
  render_test_picture(window, "win_dist_new");
  slots[slot].modified = 0;
  ok();
  Vgm_ProcessEvents();
  EXPECT_FALSE(Vgm_WindowExists(window));
  EXPECT_TRUE(slots[slot].data.distShareA.empty());
  EXPECT_EQ(slots[slot].modified, 0);
}

// Typed at once after opening, a share reaches the first year's first part:
// the grid framed the first column's "---", which took nothing.
TEST_F(DistributionWindowTest, TheFramedCellAtOpeningTakesTyping) {
  open();
  user::activate(window);
  user::type("90");
  user::press(keys::Return);
  EXPECT_EQ(user::cell(grid, 2, rowFirstPart), "90.00");
  EXPECT_EQ(work().rowA[0], 90.0f);
}

// Every share of the working copy, to see that a refused entry changed none.
std::vector<float> all_shares(const DistributionData& d) {
  std::vector<float> all = d.rowA;
  all.insert(all.end(), d.rowB.begin(), d.rowB.end());
  for (const ShareRow& row : d.shareRows) {
    all.insert(all.end(), row.values.begin(), row.values.end());
    all.push_back(row.firstColumnShare);
  }
  return all;
}

// A share beyond its bounds, or an amount that stands for one, is refused
// with a word that names its row and what it takes; the typed text stays
// in the input line for correction and, given up by Escape, changed
// nothing. Each of them was dropped without a word.
TEST_F(DistributionWindowTest, SharesKeepWithinTheirBounds) {
  project->setPartners(3);
  slots[slot].data.partners[0].distShares = {10, 0, 0, 0};
  slots[slot].data.partners[1].distShares = {70, 0, 0, 0};
  give_results(1000, {0, 0, 0}, 0);
  open();
  struct Case {
    const char* what;
    int column;
    int row;
    const char* typed;
    const char* takes;
  };
  // Partner 1 holds 10 % of the first year and the remainder 20 %; the
  // profit is 1000 in every year.
  const Case cases[] = {
      {"a partner's year above its share and the remainder's", 2, firstPartnerRow, "31",
       "takes a percentage from 0 to 30."},
      {"a partner's year below 0", 2, firstPartnerRow, "-1", "takes a percentage from 0 to 30."},
      {"the first part above 100", 2, rowFirstPart, "101", "takes a percentage from 0 to 100."},
      {"the second part below 0", 3, rowSecondPart, "-5", "takes a percentage from 0 to 100."},
      {"a partner's first column above 100", 1, firstPartnerRow + 1, "150", "takes a percentage from 0 to 100."},
      {"the remainder's first column above 100", 1, work().remainderRow, "100.5",
       "takes a percentage from 0 to 100."},
      {"a retained amount above the profit", 2, result_row(r::retained), "1000.5", "takes a number from 0 to 1000."},
  };
  const std::vector<float> before = all_shares(work());
  for (const Case& k : cases) {
    user::Messages boxes;
    type(k.column, k.row, k.typed);
    ASSERT_EQ(boxes.shown.size(), 1u) << k.what;
    EXPECT_EQ(boxes.shown[0].number, messageGivenText) << k.what;
    const std::string said = boxes.shown[0].argument.substr(0, boxes.shown[0].argument.find('\n'));
    EXPECT_EQ(said, user::cell(grid, 0, k.row) + " " + k.takes) << k.what;
    EXPECT_EQ(user::text(line), k.typed) << k.what << ": kept for correction";
    EXPECT_EQ(user::focused(), line) << k.what;
    if (k.row == rowFirstPart) render_test_picture(window, "win_dist_refused_share");
    user::press(keys::Escape);
    EXPECT_EQ(all_shares(work()), before) << k.what;
  }
  // Within the bounds each is taken.
  type(2, firstPartnerRow, "30");
  EXPECT_EQ(work().shareRows[0].values[0], 30.0f);
  EXPECT_EQ(work().remainder().values[0], 0.0f);
  type(3, rowSecondPart, "40");  // row 2 of a year column
  EXPECT_EQ(work().rowA[1], 60.0f);
  type(5, rowFirstPart, "40");  // the last column stays 0 / 100
  EXPECT_EQ(work().rowA[3], 0.0f);
  EXPECT_EQ(work().rowB[3], 100.0f);
  type(2, result_row(r::retained), "1000");
  EXPECT_EQ(work().rowA[0], 100.0f);
}

TEST_F(DistributionWindowTest, AmountsFollowTheSharesAndTypedAmountsSetThem) {
  project->setPartners(2);
  slots[slot].data.distShareA = {25, 25, 25, 0};
  slots[slot].data.partners[0].distShares = {30, 30, 30, 30};
  slots[slot].data.partners[1].distShares = {20, 20, 20, 20};
  give_results(1000, {100, 200}, 50);
  open();
  // Hand computation: 25 % of 1000 retained, 750 left; claims 100 and 200
  // and the remainder's 50 paid in full; 400 shared 30 / 20 / 50 %.
  const int c = 2;
  type(c, 1, "25");  // unchanged share: the amounts are as recomputed
  struct Case {
    int row;
    double value;
  };
  const int p = 2;
  const Case cases[] = {
      {r::retained, 250},
      {r::available, 750},
      {r::firstPartnerClaim, 100},
      {r::firstPartnerClaim + 1, 200},
      {r::remainderClaim(p), 50},
      {r::residual(p), 400},
      {r::firstPartnerShare(p), 120},
      {r::firstPartnerShare(p) + 1, 80},
      {r::remainderShare(p), 200},
      {r::firstPartnerPaid(p), 220},
      {r::firstPartnerPaid(p) + 1, 280},
      {r::remainderPaid(p), 250},
      {r::paidTotal(p), 750},
  };
  type(c, 1, "50");
  EXPECT_EQ(amount(r::retained, c), 500.0);
  type(c, result_row(r::retained), "250");  // from 50 %, 250 of 1000 sets 25 %
  EXPECT_EQ(work().rowA[0], 25.0f);
  for (const Case& k : cases) EXPECT_DOUBLE_EQ(amount(k.row, c), k.value) << k.row;
  EXPECT_EQ(cell(c, result_row(r::retained)), "250.00");
  render_test_picture(window, "win_dist_amounts");
}

// An amount that misses zero by a rounding error (the fish cannery's last
// partner after the horizon) shows 0.00, not "-0.00".
TEST_F(DistributionWindowTest, AnAmountJustBelowZeroShowsZero) {
  project->setPartners(2);
  give_results(1000, {100, 200}, 50);
  open();
  const int c = 2;
  // The cells' text from the window's rows with the amount in question: a
  // copy of the test's own, the window's rows left as they are.
  const DistributionData& shown = work();
  DistributionData rows = shown;
  struct Case {
    double amount;
    const char* text;
  };
  const Case cases[] = {{-1e-9, "0.00"}, {-0.5, "-0.50"}};
  for (const Case& k : cases) {
    rows.resultRows[static_cast<std::size_t>(r::retained)].values[static_cast<std::size_t>(c - 1)] = k.amount;
    EXPECT_EQ(distribution_cell_text(rows, c, result_row(r::retained), 2, 0, slot), k.text) << k.amount;
  }
}

TEST_F(DistributionWindowTest, StaleResultsShowNotAvailable) {
  project->setPartners(2);
  give_results(1000, {100, 200}, 50);
  open();
  EXPECT_EQ(projectViews[slot].distWindow, window);
  EXPECT_EQ(cell(2, result_row(r::profit)), "1000.00");
  slots[slot].resultsValid = 0;  // another window committed a change
  drop_stale_results(window);  // as the other window's close does
  Vgm_ProcessEvents();
  EXPECT_TRUE(slots[slot].distributionResults.empty());
  EXPECT_EQ(cell(2, result_row(r::profit)), "#N/A");
  EXPECT_EQ(cell(2, result_row(r::retained)), "#N/A");
  type(2, result_row(r::retained), "250");  // no results: the amount takes nothing
  EXPECT_EQ(work().rowA[0], 100.0f);
}

TEST_F(DistributionWindowTest, CutMovesSharesToTheRemainderAndRestoresRowOne) {
  project->setPartners(2);
  slots[slot].data.distShareA = {40, 40, 40, 0};
  slots[slot].data.partners[0].distShares = {30, 30, 30, 30};
  open();
  select(2, 5, 3, 5);
  EXPECT_EQ(clip(commandCut), "30.000000\t30.000000");
  EXPECT_EQ(work().shareRows[0].values, (std::vector<float>{0, 0, 30, 30}));
  EXPECT_EQ(work().remainder().values, (std::vector<float>{100, 100, 70, 70}));
  select(2, 1, 2, 1);
  EXPECT_EQ(clip(commandCopy), "40.000000");
  EXPECT_FALSE(user::command_offered(window, commandCopyShare)) << "no share of a share";
  clip(commandCut);
  EXPECT_EQ(work().rowA[0], 100.0f);
}

TEST_F(DistributionWindowTest, PasteFollowsTheRulesAndNeedsASelection) {
  project->setPartners(2);
  user::put_on_clipboard("20\t30");
  open();
  // Nothing is selected in a window just opened: Paste is dimmed.
  EXPECT_FALSE(user::command_offered(window, commandPaste));
  EXPECT_EQ(work().shareRows[0].values[0], 0.0f);
  user::put_on_clipboard("20\t130");
  select(2, 5, 2, 5);
  user::choose_command(window, commandPaste);
  EXPECT_EQ(work().shareRows[0].values, (std::vector<float>{20, 0, 0, 0}));
  EXPECT_EQ(work().remainder().values[0], 80.0f);
}

// A share of a copied percentage would split it: Copy share stays dimmed
// however the grid or its input line came to the focus, a paste (which sets
// the edit context anew) included.
TEST_F(DistributionWindowTest, CopyShareIsNeverOffered) {
  project->setPartners(2);
  open();
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"a selected share", [&] { select(2, 5, 2, 5); }},
      {"a paste", [&] {
         user::put_on_clipboard("20");
         user::choose_command(window, commandPaste);
       }},
      {"the focus cell moved", [&] { user::press(keys::Down); }},
      {"the input line clicked", [&] { user::click(line); }},
      {"back in the grid", [&] { user::click_cell(grid, 3, 5); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    EXPECT_TRUE(user::command_offered(window, commandCopy)) << name;
    EXPECT_FALSE(user::command_offered(window, commandCopyShare)) << name;
  }
  EXPECT_EQ(work().shareRows[0].values[0], 20.0f) << "the paste was taken";
}

TEST_F(DistributionWindowTest, TheStoreWritesTheSharesAndDropsEmptyPartnerArrays) {
  project->setPartners(2);
  slots[slot].data.partners[1].distShares = {5, 0, 0, 0};
  give_results(1000, {}, 0);
  open();
  type(2, 1, "60");
  type(2, 6, "0");  // partner 2's only share
  type(1, 5, "12");
  type(1, 7, "33");
  ok();
  Vgm_ProcessEvents();
  const ProjectData& d = slots[slot].data;
  EXPECT_EQ(d.distShareA, (std::vector<float>{60, 100, 100, 0}));
  EXPECT_EQ(d.distShareB, (std::vector<float>{100, 100, 100, 100}));
  EXPECT_TRUE(d.partners[1].distShares.empty());
  const float firstColumn = d.partners[0].image.columnOnePercent;  // packed: by value
  const float remainderFirst = d.image.distValue;
  EXPECT_EQ(firstColumn, 12.0f);
  EXPECT_EQ(remainderFirst, 33.0f);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_EQ(slots[slot].modified, 1);
  EXPECT_TRUE(slots[slot].distributionResults.empty());
  EXPECT_EQ(projectViews[slot].distWindow, nullptr);
}

}  // namespace
