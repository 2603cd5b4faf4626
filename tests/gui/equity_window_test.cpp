// The equity and subsidies windows as the user works with them: the rows
// of the planning periods, typed values into selected blocks, the rule that
// the balance of paid in less paid back never falls below zero, returns
// only in production periods that close a year, the clipboard, and the
// store that removes a block of zeros.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/financing_data.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "paint_counter.h"
#include "results_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/finance/finance_windows.h"

namespace {

constexpr int slot = 1;
constexpr int constructionPeriods = 2;
constexpr int productionPeriods = 5;

std::vector<int>* shown = nullptr;
int record_error(int message, const char*) {
  shown->push_back(message);
  return 0;
}

class FinancingWindowTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    shown = &messages;
    MessageBoxHooks boxes{};
    boxes.showErrorBox = record_error;
    // Windows the test leaves open close without storing.
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    boxes.askYesNoCancel = [](int, const char*) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::equity, equityWindow);
    register_window(WindowKind::subsidies, subsidiesWindow);
    project->setHorizon(constructionPeriods, productionPeriods);
    samples::set_currencies(slots[slot].data, "Local currency", "LC", "Euro", "EUR", 4.0);
    for (int kind : {kindIdentification, kindHorizon, kindCurrencies, kindInvestment})
      create_item_branch(kind, 0, slot);
    equity = samples::add_user_item(kindFinancing, {1, 21, 1}, "Founder", slot);
    ASSERT_NE(equity, nullptr);
  }
  void TearDown() override {
    if (window && Vgm_WindowExists(window)) user::leave(window);
    project.reset();
    reset_message_box_hooks();
    shown = nullptr;
    ResultsTest::TearDown();
  }

  void open(WindowKind kind, InputItem* item) {
    ASSERT_EQ(open_window(kind, item, slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
    grid = Vgm_ChildByName(window, kind == WindowKind::equity ? "EquLBox" : "SubsLBox");
    Vgm_ProcessEvents();
  }
  FinancingData& work(InputItem* item) { return *static_cast<FinancingData*>(item->workCopy); }
  FinancingEntry& entry(int e) { return work(equity).entries[static_cast<std::size_t>(e)]; }

  // The block from (c0, r0) to (c1, r1): a click on its last cell, a
  // Shift+click on its first, which the grid then frames.
  void select(int c0, int r0, int c1, int r1) { user::select_cells(grid, c1, r1, c0, r0); }
  // Types a number over the selected block: the first key starts the
  // input line, Return commits it.
  void type(int c0, int r0, int c1, int r1, const std::string& text) {
    select(c0, r0, c1, r1);
    user::type(text);
    user::press(keys::Return);
  }
  // Edit > Cut or Edit > Copy a share: what went to the clipboard.
  std::string copied(int command) {
    user::put_on_clipboard("");
    user::choose_command(window, command);
    return user::clipboard();
  }
  // Edit > Paste of a text copied before.
  void paste(const std::string& text) {
    user::put_on_clipboard(text);
    user::choose_command(window, commandPaste);
  }
  void ok() { user::ok(window); }

  user::ProgramCommands commands;
  std::unique_ptr<TemplateSlot> project;
  InputItem* equity = nullptr;
  VgmWidget* window = nullptr;
  VgmWidget* grid = nullptr;
  std::vector<int> messages;
};

// The foreign part of the returns' unit stands beside it, not beside the
// local/foreign choice, and is a share's, "%" (it read "% p.a.", a yearly
// rate's unit); every column heading fits its column (the return rate's
// was cut on both sides).
TEST_F(FinancingWindowTest, TheRatesUnitFollowsTheRateAndHeadingsFit) {
  ASSERT_NO_FATAL_FAILURE(open(WindowKind::equity, equity));
  VgmRect rate, unit;
  Vgm_GetRect(Vgm_ChildByName(window, "RateTEd"), &rate);
  Vgm_GetRect(Vgm_ChildByName(window, "ColumnStatic"), &unit);
  EXPECT_GE(unit.x, rate.x + rate.width);
  EXPECT_LT(unit.y, rate.y + rate.height);
  EXPECT_EQ(Tkit_StaticText(Vgm_ChildByName(window, "ColumnStatic")), "%");
  for (int column = 1; column <= 4; ++column) {
    const std::string heading = text_by_number(661 + column, 0);
    int width = 0, height = 0;
    Vgm_MeasureTextInRect(grid, heading.c_str(), nullptr, 0, &width, &height);
    EXPECT_LE(width, Tkit_ListColumnWidth(grid, column)) << heading;
  }
}

TEST_F(FinancingWindowTest, TheLeadingEntryIsARowOnlyWithStbEnabledOne) {
  slots[slot].data.image.stbEnabled = 1;
  open(WindowKind::equity, equity);
  EXPECT_EQ(Tkit_ListRowCount(grid), constructionPeriods + productionPeriods + 1);
  type(1, 1, 1, 1, "70");
  EXPECT_EQ(entry(0).paidIn, 70.0);
  EXPECT_EQ(entry(1).paidIn, 0.0);
  render_test_picture(window, "win_equ_leading_entry");
}

TEST_F(FinancingWindowTest, APaymentBeyondTheBalanceIsRefusedUntilTheContributionsReachIt) {
  slots[slot].data.image.stbEnabled = 0;
  open(WindowKind::equity, equity);
  EXPECT_EQ(Tkit_ListRowCount(grid), constructionPeriods + productionPeriods);
  type(1, 1, 1, 1, "50");
  type(1, 2, 1, 2, "30");
  type(2, 3, 2, 3, "100");
  EXPECT_EQ(entry(3).paidBack, 0.0);
  EXPECT_EQ(messages, std::vector<int>{messageNegativeBalance});
  type(1, 3, 1, 3, "20");
  type(2, 3, 2, 3, "100");
  EXPECT_EQ(entry(3).paidBack, 100.0);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(FinancingWindowTest, ReturnsGoOnlyIntoProductionPeriodsThatCloseAYear) {
  // Period 5 ends in June: it closes no accounting year.
  slots[slot].data.periods[5].end.month = 6;
  slots[slot].data.image.stbEnabled = 0;
  open(WindowKind::equity, equity);
  type(1, 1, 4, productionPeriods + constructionPeriods, "7");
  for (int e = 1; e <= constructionPeriods + productionPeriods; ++e) {
    const bool returns = e > constructionPeriods && e != 5;
    EXPECT_EQ(entry(e).paidIn, 7.0) << e;
    EXPECT_EQ(entry(e).paidBack, 7.0) << e;
    EXPECT_EQ(entry(e).fixedReturn, returns ? 7.0 : 0.0) << e;
    EXPECT_EQ(entry(e).returnRate, returns ? 7.0 : 0.0) << e;
  }
  EXPECT_TRUE(messages.empty());
  render_test_picture(window, "win_equ_returns");
}

TEST_F(FinancingWindowTest, ARefusedBalanceKeepsTheReturnsOfTheSameEntry) {
  slots[slot].data.image.stbEnabled = 0;
  open(WindowKind::equity, equity);
  // Paid back 9 in period 4 and later, nothing paid in: refused, the
  // returns of the same typing stay.
  type(2, 4, 4, 4, "9");
  EXPECT_EQ(entry(4).paidBack, 0.0);
  EXPECT_EQ(entry(4).fixedReturn, 9.0);
  EXPECT_EQ(entry(4).returnRate, 9.0);
  EXPECT_EQ(messages, std::vector<int>{messageNegativeBalance});
}

TEST_F(FinancingWindowTest, ACopiedShareLeavesTheRestAndCopiesDashesAsTheyStand) {
  slots[slot].data.image.stbEnabled = 0;
  open(WindowKind::equity, equity);
  type(1, 1, 1, 1, "200");
  commands.answer_share("25");
  select(1, 1, 3, 1);
  EXPECT_EQ(copied(commandCopyShare), "50.000000\t0.000000\t---");
  EXPECT_EQ(entry(1).paidIn, 150.0);
  // A cut that would leave a later payment uncovered is refused.
  type(2, 3, 2, 3, "100");
  select(1, 1, 1, 1);
  copied(commandCut);
  EXPECT_EQ(entry(1).paidIn, 150.0);
  EXPECT_EQ(messages, std::vector<int>{messageNegativeBalance});
}

TEST_F(FinancingWindowTest, NegativeNumbersArePastedNowhere) {
  slots[slot].data.image.stbEnabled = 0;
  open(WindowKind::equity, equity);
  select(1, 1, 1, 1);
  paste("-5\t12");
  EXPECT_EQ(entry(1).paidIn, 0.0);
  EXPECT_EQ(entry(1).paidBack, 0.0);
  select(1, 1, 2, 1);
  paste("30\t12");
  EXPECT_EQ(entry(1).paidIn, 30.0);
  EXPECT_EQ(entry(1).paidBack, 12.0);
}

TEST_F(FinancingWindowTest, ZerosAndOkDropTheBlockAndAStoreKeepsTheValues) {
  slots[slot].data.image.stbEnabled = 0;
  open(WindowKind::equity, equity);
  type(1, 2, 1, 2, "500");
  ok();
  Vgm_ProcessEvents();
  const auto* block = dynamic_cast<const FinancingData*>(equity->data.get());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->entries[2].paidIn, 500.0);
  EXPECT_EQ(equity->dataState, 0);
  EXPECT_EQ(slots[slot].modified, 1);
  EXPECT_EQ(equity->window, nullptr);

  open(WindowKind::equity, equity);
  type(1, 2, 1, 2, "0");
  user::click(Vgm_ChildByName(Vgm_ChildByName(window, "CurrencyPanel"), "ForeignRBut"));
  ok();
  Vgm_ProcessEvents();
  EXPECT_EQ(equity->data, nullptr);
  EXPECT_EQ(equity->dataState, 1);
}

TEST_F(FinancingWindowTest, ARateOutsideZeroToHundredIsRefusedWithAWordAndStaysForCorrection) {
  open(WindowKind::equity, equity);
  VgmWidget* rate = Vgm_ChildByName(Vgm_ChildByName(window, "CurrencyPanel"), "RateTEd");
  user::enter(rate, "12.5");
  EXPECT_EQ(user::text(rate), "12.50");
  for (const char* typed : {"120", "abc", "-1"}) {
    messages.clear();
    user::enter(rate, typed);
    EXPECT_EQ(user::text(rate), typed);
    EXPECT_EQ(messages, std::vector<int>{messageGivenText}) << typed;
  }
  const float stored = work(equity).image.returnRate;
  EXPECT_EQ(stored, 12.5f);
}

TEST_F(FinancingWindowTest, ASubsidyTakesNegativeAmountsOverSelectedRows) {
  slots[slot].data.image.stbEnabled = 0;
  InputItem* subsidy = samples::add_user_item(kindFinancing, {1, 22, 1}, "Grant", slot);
  ASSERT_NE(subsidy, nullptr);
  open(WindowKind::subsidies, subsidy);
  type(1, 3, 1, 5, "-250");
  auto& entries = work(subsidy).entries;
  for (int e = 1; e <= constructionPeriods + productionPeriods; ++e) {
    EXPECT_EQ(entries[static_cast<std::size_t>(e)].paidIn, e >= 3 && e <= 5 ? -250.0 : 0.0) << e;
  }
  EXPECT_TRUE(messages.empty());
  render_test_picture(window, "win_subs_negative");
  ok();
  Vgm_ProcessEvents();
  const auto* block = dynamic_cast<const FinancingData*>(subsidy->data.get());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->entries[4].paidIn, -250.0);
  const float rate = block->image.returnRate;
  EXPECT_EQ(rate, 0.0f);
}

TEST_F(FinancingWindowTest, AHiddenLeadingSubsidyIsDroppedWithAllShownZeros) {
  slots[slot].data.image.stbEnabled = 0;
  InputItem* subsidy = samples::add_user_item(kindFinancing, {1, 22, 1}, "Grant", slot);
  auto block = std::make_unique<FinancingData>();
  init_financing_data(*block, slot);
  block->entries[0].paidIn = 40.0;
  block->entries[2].paidIn = 10.0;
  samples::give(subsidy, std::move(block));
  open(WindowKind::subsidies, subsidy);
  type(1, 2, 1, 2, "0");
  ok();
  Vgm_ProcessEvents();
  EXPECT_EQ(subsidy->data, nullptr);
}

// A negative paid-in the table editor stored stays as it is: drawing the
// window changes nothing, asks for no redraw and shows no message (the
// check of every event put the stored value back over itself, which asked
// for a redraw, which checked again: a window that never stopped painting,
// with message 3 on every paint). An edit that leaves the paid columns
// alone is taken.
TEST_F(FinancingWindowTest, AStoredNegativePaidInIsDrawnWithoutEndAndKeptByOk) {
  slots[slot].data.image.stbEnabled = 0;
  auto block = std::make_unique<FinancingData>();
  init_financing_data(*block, slot);
  block->entries[1].paidIn = -500.0;  // the running balance below 0
  block->entries[2].paidIn = 800.0;
  samples::give(equity, std::move(block));
  open(WindowKind::equity, equity);
  render_test_picture(window, "win_equ_stored_negative");
  constexpr int turns = 10;
  const int paints = paints_while(grid, [] {
    for (int i = 0; i < turns; ++i) Vgm_ProcessEvents();
  });
  EXPECT_LT(paints, 3) << "the grid painted on every turn of the event loop";
  EXPECT_TRUE(messages.empty());
  user::type_into_cell(grid, 3, 3, "5");
  EXPECT_EQ(entry(3).fixedReturn, 5.0);
  EXPECT_EQ(entry(1).paidIn, -500.0);
  EXPECT_TRUE(messages.empty());
  user::ok(window);
  Vgm_ProcessEvents();
  const auto* stored = dynamic_cast<const FinancingData*>(equity->data.get());
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->entries[1].paidIn, -500.0);
  EXPECT_EQ(stored->entries[3].fixedReturn, 5.0);
}

// A paid-in typed while the balance is already below 0 is still checked:
// one that leaves it below 0 is refused, the one that mends it is taken.
TEST_F(FinancingWindowTest, ATypedPaymentIsCheckedAgainstAStoredNegativeBalance) {
  slots[slot].data.image.stbEnabled = 0;
  auto block = std::make_unique<FinancingData>();
  init_financing_data(*block, slot);
  block->entries[1].paidIn = -500.0;
  samples::give(equity, std::move(block));
  open(WindowKind::equity, equity);
  user::type_into_cell(grid, 1, 2, "100");
  EXPECT_EQ(entry(2).paidIn, 0.0);
  EXPECT_EQ(messages, std::vector<int>{messageNegativeBalance});
  user::type_into_cell(grid, 1, 1, "0");
  EXPECT_EQ(entry(1).paidIn, 0.0);
  EXPECT_EQ(messages.size(), 1u);
}

// The grid given the focus back by a click on its focus cell takes what is
// typed: the focus loss had disabled the input line, and a click that moves
// no cell left it so (the digits of the walk's first paid-in vanished after
// the currency was chosen, as after a page switch of the working capital).
TEST_F(FinancingWindowTest, AClickOnTheFocusCellAfterTheCurrencyTakesTheTypedNumber) {
  open(WindowKind::equity, equity);
  user::choose(Vgm_ChildByName(window, "CurrencyCBox"), 1);
  user::click(Vgm_ChildByName(window, "ForeignRBut"));
  user::type_into_cell(grid, 1, 1, "150000");
  EXPECT_EQ(user::cell(grid, 1, 1), "150000.00");
  user::type_into_cell(grid, 1, 2, "100000");
  EXPECT_EQ(user::cell(grid, 1, 2), "100000.00");
  EXPECT_TRUE(messages.empty());
}

}  // namespace
