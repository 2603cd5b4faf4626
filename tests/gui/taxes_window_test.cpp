// The taxes window and its two dialogs as the user works with them: rates
// that never turn negative beside fixed amounts that may, the store that
// keeps the block and drops zero arrays, the holiday rows marked, the
// economic rates left to their own dialog, the brackets kept in order, and
// the year counts with the loss years in their own byte.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "results_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "told_messages.h"
#include "user_driver.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/tax_work_copy.h"

namespace {

constexpr int slot = 1;
constexpr int productionYears = 5;

std::function<void(VgmWidget*)> modalAction;
void run_modal_action(VgmWidget* w) {
  if (modalAction) modalAction(w);
}

class TaxesWindowTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    MessageBoxHooks boxes{};
    boxes.askOkCancel = [](int, const char*) { return 0; };
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    boxes.askYesNoCancel = [](int, const char*) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::taxes, taxesWindow);
    register_window(WindowKind::taxBrackets, taxBracketsDialog);
    register_window(WindowKind::taxYears, taxYearsDialog);
    project->setHorizon(1, productionYears);
    samples::set_currencies(slots[slot].data, "Local currency", "LC", "Euro", "EUR", 4.0);
    for (int kind : {kindIdentification, kindHorizon, kindCurrencies, kindInvestment})
      create_item_branch(kind, 0, slot);
    item = samples::input(kindTaxes, {1}, slot);
    ASSERT_NE(item, nullptr);
    Vgm_SetModalHook(run_modal_action);
  }
  void TearDown() override {
    // What was typed and not taken by OK is dropped: the boxes answer No.
    if (window && Vgm_WindowExists(window)) user::leave(window);
    Vgm_SetModalHook(nullptr);
    modalAction = nullptr;
    project.reset();
    reset_message_box_hooks();
    ResultsTest::TearDown();
  }
  // A committed block with brackets (limit, rate in every year).
  TaxData& commit_block(std::vector<std::pair<double, double>> brackets) {
    auto block = std::make_unique<TaxData>();
    init_tax_data(*block, slot);
    for (int b = 0; b < maxTaxBrackets; ++b) init_year_values(*block, b, slot);
    int b = 0;
    for (auto [limit, rate] : brackets) {
      set_tax_bracket_limit(*block, b, limit);
      block->lineValues[static_cast<std::size_t>(b)].assign(productionYears, rate);
      ++b;
    }
    block->image.lineCount = static_cast<std::uint8_t>(b);
    TaxData& made = *block;
    item->data = std::move(block);
    item->dataState = 0;
    return made;
  }
  TaxData* stored() { return dynamic_cast<TaxData*>(item->data.get()); }
  void open() {
    ASSERT_EQ(open_window(WindowKind::taxes, item, slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
    grid = Vgm_ChildByName(window, "TaxLBox");
  }
  TaxData& work() { return static_cast<TaxWorkCopy*>(item->workCopy)->data; }
  // The block's first cell clicked, then its last with Shift.
  void select(int c0, int r0, int c1, int r1) { user::select_cells(grid, c0, r0, c1, r1); }
  // Typed over the block (the grid hands the keys to its input line) and
  // taken by Return.
  void type(int c0, int r0, int c1, int r1, const std::string& text) {
    select(c0, r0, c1, r1);
    user::type(text);
    user::press(keys::Return);
  }
  // Edit > Paste of a text another program put on the clipboard.
  void paste(const char* text) {
    user::put_on_clipboard(text);
    user::choose_command(window, commandPaste);
  }
  void ok() {
    user::ok(window);
    Vgm_ProcessEvents();
  }
  VgmCellFormat format_at(int column, int row) { return user::cell_format(grid, column, row); }

  std::unique_ptr<TemplateSlot> project;
  InputItem* item = nullptr;
  VgmWidget* window = nullptr;
  VgmWidget* grid = nullptr;
  user::ProgramCommands commands;
};

TEST_F(TaxesWindowTest, ANewTaxItemOpensWithOneBracketAndOkStoresNothing) {
  open();
  EXPECT_EQ(work().image.lineCount, 1);
  EXPECT_EQ(tax_bracket_limit(work(), 0), 0.0);
  EXPECT_EQ(Tkit_ListRowCount(grid), productionYears);
  render_test_picture(window, "win_taxes_new");
  ok();
  EXPECT_FALSE(Vgm_WindowExists(window));
  EXPECT_EQ(stored(), nullptr);
}

// Over the fixed amounts and the first bracket together, -5 is refused
// with what the rates take and no cell changes (the fixed amounts took it
// and the rates kept theirs without a word); over the fixed amounts alone
// it is taken.
TEST_F(TaxesWindowTest, RatesTakeNoNegativeValueFixedAmountsDo) {
  open();
  {
    user::Messages boxes;
    type(1, 1, 2, 2, "-5");
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string& said = boxes.shown.front().argument;
    EXPECT_EQ(said.substr(0, said.find('\n')), "Rate (%) takes a percentage from 0 to 100.");
  }
  EXPECT_EQ(work().yearValues[0], 0.0);
  EXPECT_EQ(work().yearValues[1], 0.0);
  EXPECT_EQ(work().lineValues[0][0], 0.0);
  type(1, 1, 1, 2, "-5");
  EXPECT_EQ(work().yearValues[0], -5.0);
  EXPECT_EQ(work().yearValues[1], -5.0);
  type(2, 3, 2, 3, "30");
  ok();
  ASSERT_NE(stored(), nullptr);
  EXPECT_EQ(stored()->yearValues[0], -5.0);
  EXPECT_EQ(stored()->lineValues[0][2], 30.0);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_EQ(item->dataState, 0);
}

TEST_F(TaxesWindowTest, AllZerosKeepTheBlockWithoutArrays) {
  commit_block({{0.0, 20.0}});
  open();
  select(1, 1, 2, productionYears);
  user::choose_command(window, commandCut);
  EXPECT_EQ(work().lineValues[0], std::vector<double>(productionYears, 0.0));
  ok();
  ASSERT_NE(stored(), nullptr);
  EXPECT_TRUE(stored()->lineValues[0].empty());
  EXPECT_TRUE(stored()->yearValues.empty());
}

// Paste follows the clipboard while the window stays in front: a text
// another program puts there makes it usable at once, an empty clipboard
// dims it again. It stayed as it was when the grid took the focus.
TEST_F(TaxesWindowTest, PasteFollowsTheClipboardWhileTheWindowStaysInFront) {
  open();
  select(1, 1, 1, 1);
  EXPECT_FALSE(user::command_offered(window, commandPaste)) << "the clipboard is empty";
  user::put_on_clipboard("12");
  EXPECT_TRUE(user::command_offered(window, commandPaste));
  user::put_on_clipboard("");
  EXPECT_FALSE(user::command_offered(window, commandPaste));
}

TEST_F(TaxesWindowTest, PasteScalesAndKeepsRatesPositive) {
  open();
  commands.answer_paste("50");
  select(2, 1, 2, 1);
  paste("10\n-4");
  EXPECT_EQ(work().lineValues[0][0], 5.0);
  select(1, 1, 2, 2);
  paste("8\t-8");
  EXPECT_EQ(work().yearValues[0], 4.0);
  EXPECT_EQ(work().lineValues[0][0], 5.0);  // -4 for a rate is refused
}

// A pasted rate outside 0 to 100 % leaves its cell as it was, and the
// paste says so once it is done: how many values it left out and what a
// rate takes, where they were skipped without a word. The values the cells
// take stay taken; a paste that leaves none out says nothing.
TEST_F(TaxesWindowTest, APasteTellsTheRatesItDidNotTake) {
  commit_block({{0.0, 20.0}, {1000.0, 30.0}});
  open();
  const std::string rate = "Rate (%) takes a percentage from 0 to 100.";
  const struct {
    const char* what;
    const char* percent;  // the paste dialog's percentage
    const char* pasted;   // over years 1 and 2, fixed amount and both brackets
    std::vector<user::Message> told;
    double fixed, first, second;  // year 2 afterwards
  } cases[] = {
      {"every value taken", "100", "1\t2\t3\n4\t5\t6", {}, 4, 5, 6},
      {"one rate above 100", "100", "1\t2\t3\n4\t150\t6",
       {{messageGivenText, "A pasted value was not taken, in 01/2022: " + rate}}, 4, 20, 6},
      {"rates below 0 and above 100", "100", "-1\t-2\t3\n-4\t101\t-6",
       {{messageGivenText, "3 pasted values were not taken, in 01/2021, 01/2022: " + rate}}, -4, 20, 30},
      {"scaled above 100 at 200 %", "200", "1\t40\t60\n2\t50\t51",
       {{messageGivenText, "2 pasted values were not taken, in 01/2021, 01/2022: " + rate}}, 4, 100, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    commands.answer_paste(c.percent);
    select(1, 1, 3, 2);
    user::Messages boxes;
    paste(c.pasted);
    EXPECT_EQ(boxes.shown, c.told);
    const double shown[] = {c.fixed, c.first, c.second};
    for (int column = 1; column <= 3; ++column) {
      double v = 0.0;
      EXPECT_TRUE(user::shown_number(user::cell(grid, column, 2), &v)) << "column " << column;
      EXPECT_EQ(v, shown[column - 1]) << "column " << column;
    }
    // Back to the rates of the block, for the next paste.
    commands.answer_paste("100");
    select(1, 1, 3, 2);
    paste("0\t20\t30\n0\t20\t30");
  }
  {
    user::Messages boxes;
    paste("7\t150\t8");
    EXPECT_EQ(boxes.shown.size(), 1u);
  }
  ok();
  ASSERT_FALSE(Vgm_WindowExists(window));
  ASSERT_NE(stored(), nullptr);
  EXPECT_EQ(stored()->yearValues[0], 7.0);
  EXPECT_EQ(stored()->lineValues[0][0], 20.0);
  EXPECT_EQ(stored()->lineValues[1][0], 8.0);
}

// Without a selected cell (the one selected clicked off with Control) the
// user chose no place: a paste changes nothing. Pasted to the end of the
// table (as the paste dialog opens) it filled the table from the headings'
// corner with the clipboard's block less its first row and column.
TEST_F(TaxesWindowTest, APasteWithoutASelectedCellChangesNothing) {
  commit_block({{0.0, 20.0}});
  open();
  const struct {
    const char* what;
    user::PasteReach reach;
  } cases[] = {{"into the block", user::PasteReach::block}, {"to the end", user::PasteReach::toTheEnd}};
  for (const auto& c : cases) {
    commands.answer_paste("", c.reach);
    user::click_cell(grid, 1, 1);
    user::click_cell(grid, 1, 1, keys::Control);
    ASSERT_FALSE(Tkit_ListIsSelected(grid, 1, 1)) << c.what;
    const std::vector<double> years = work().yearValues, rates = work().lineValues[0];
    paste("6\t7\n8\t9\n10\t11");
    EXPECT_EQ(work().yearValues, years) << c.what;
    EXPECT_EQ(work().lineValues[0], rates) << c.what;
  }
}

TEST_F(TaxesWindowTest, HolidayYearsMarkTheBracketColumnsOnly) {
  commit_block({{0.0, 20.0}, {1000.0, 30.0}}).image.flagA = 3;
  open();
  const VgmColor marked = Vgm_Color("Color6");
  EXPECT_EQ(format_at(2, 1).back, marked);
  EXPECT_EQ(format_at(3, 3).back, marked);
  EXPECT_NE(format_at(2, 4).back, marked);
  EXPECT_NE(format_at(1, 1).back, marked);
  render_test_picture(window, "win_taxes_holidays");
}

TEST_F(TaxesWindowTest, TheEconomicRatesSetMeanwhileStay) {
  TaxData& block = commit_block({{0.0, 20.0}});
  block.image.taxPercent = 20.0;
  open();
  block.image.taxPercent = 5.0;  // the economic tax dialog commits meanwhile
  type(2, 1, 2, 1, "25");
  ok();
  ASSERT_NE(stored(), nullptr);
  EXPECT_EQ(stored()->lineValues[0][0], 25.0);
  const double rate = stored()->image.taxPercent;
  EXPECT_EQ(rate, 5.0);
}

TEST_F(TaxesWindowTest, TheYearDialogSetsHolidaysAndLossYears) {
  commit_block({{0.0, 20.0}}).image.flagB = 2;
  open();
  modalAction = [](VgmWidget* dialog) {
    VgmWidget* combo = Vgm_ChildByName(dialog, "HolidayCBox");
    EXPECT_EQ(Tkit_ComboCount(combo), productionYears + 1);
    user::choose(combo, 3);
    EXPECT_EQ(user::text(Vgm_ChildByName(dialog, "HolidayTEd")), "3");
    user::enter(Vgm_ChildByName(dialog, "LossTEd"), "4");
    render_test_picture(dialog, "win_taxes_years");
    user::ok(dialog);
  };
  user::click(Vgm_ChildByName(window, "YearsBut"));
  EXPECT_EQ(work().image.flagA, 3);
  EXPECT_EQ(work().image.flagC, 4);
  EXPECT_EQ(format_at(2, 3).back, Vgm_Color("Color6"));
  // A count that is not whole or lies beyond the years is refused with a
  // word and stays for correction, where it kept the count before without
  // one; Cancel then drops it without a question.
  const struct {
    const char* field;
    const char* typed;
    const char* says;
  } refused[] = {
      {"HolidayTEd", "2.5", "Tax-holiday years takes a whole number from 0 to 5."},
      {"LossTEd", "99", "Loss carried forward takes a whole number from 0 to 5."},
      {"LossTEd", "-1", "Loss carried forward takes a whole number from 0 to 5."},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.field) + " typed " + c.typed);
    modalAction = [&c](VgmWidget* dialog) {
      user::Messages messages;
      VgmWidget* field = Vgm_ChildByName(dialog, c.field);
      user::enter(field, c.typed);
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].argument.substr(0, messages.shown[0].argument.find('\n')), c.says);
      EXPECT_EQ(user::text(field), c.typed);
      EXPECT_EQ(user::focused(), field);
      user::ok(dialog);
      EXPECT_EQ(messages.shown.size(), 2u) << "OK took the refused count";
      user::cancel(dialog);
      EXPECT_EQ(messages.shown.size(), 2u) << "Cancel asked or refused again";
      user::end_left_open(dialog, "Cancel");
    };
    user::click(Vgm_ChildByName(window, "YearsBut"));
    EXPECT_EQ(work().image.flagA, 3);
    EXPECT_EQ(work().image.flagC, 4);
  }
  ok();
  ASSERT_NE(stored(), nullptr);
  EXPECT_EQ(stored()->image.flagC, 4);
  EXPECT_EQ(stored()->image.flagB, 2);  // the further count is kept
}

// Cancel on changed years while a refused count stands asks whether to
// keep the changes, and the refusal says nothing over the question (on the
// desktop its message came up over it as the click that left the field
// ended); the entry still stands: kept, the message comes again and the
// dialog stays; not kept, the dialog goes and so does the count.
TEST_F(TaxesWindowTest, CancelAsksAboutChangesWithoutTheRefusalOverTheQuestion) {
  commit_block({{0.0, 20.0}});
  open();
  modalAction = [](VgmWidget* dialog) {
    user::Messages messages;
    user::choose(Vgm_ChildByName(dialog, "HolidayCBox"), 2);
    VgmWidget* loss = Vgm_ChildByName(dialog, "LossTEd");
    user::enter(loss, "x");
    ASSERT_EQ(messages.shown.size(), 1u);
    messages.answer(answerCancel);
    user::cancel(dialog);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].number, messageKeepDialogChanges);
    EXPECT_EQ(user::text(loss), "x");
    messages.answer(answerYes);
    user::cancel(dialog);
    ASSERT_EQ(messages.shown.size(), 4u) << "a Yes stored the refused count";
    EXPECT_EQ(messages.shown[3].number, messageGivenText);
    EXPECT_EQ(user::focused(), loss);
    messages.answer(answerNo);
    user::cancel(dialog);
    EXPECT_EQ(messages.shown.size(), 5u);
    user::end_left_open(dialog, "Cancel, not keeping the changes");
  };
  user::click(Vgm_ChildByName(window, "YearsBut"));
  EXPECT_EQ(work().image.flagA, 0);
  EXPECT_EQ(work().image.flagC, 0);
}

TEST_F(TaxesWindowTest, BracketsStayInOrderAndDeletingOneDropsItsColumn) {
  commit_block({{0.0, 10.0}, {1000.0, 20.0}, {2000.0, 30.0}, {3000.0, 40.0}});
  open();
  modalAction = [](VgmWidget* dialog) {
    user::click_cell(Vgm_ChildByName(dialog, "BracketLBox"), 1, 3);
    user::click(Vgm_ChildByName(dialog, "DeleteBut"));
    EXPECT_FALSE(user::enabled(Vgm_ChildByName(dialog, "AcceptBut")));  // browse mode after a delete
    render_test_picture(dialog, "win_taxes_brackets");
    user::ok(dialog);
  };
  user::click(Vgm_ChildByName(window, "BracketsBut"));
  EXPECT_EQ(work().image.lineCount, 3);
  EXPECT_EQ(tax_bracket_limit(work(), 2), 3000.0);
  EXPECT_EQ(work().lineValues[2][0], 40.0);
  EXPECT_EQ(tax_bracket_limit(work(), 3), 0.0);

  modalAction = [](VgmWidget* dialog) {
    VgmWidget* limit = Vgm_ChildByName(Vgm_ChildByName(dialog, "EditPanel"), "LimitTEd");
    user::click(Vgm_ChildByName(dialog, "AddBut"));
    EXPECT_EQ(user::text(limit), "3001.00");
    user::enter(limit, "500");
    user::click(Vgm_ChildByName(dialog, "AcceptBut"));
    user::ok(dialog);
  };
  user::click(Vgm_ChildByName(window, "BracketsBut"));
  EXPECT_EQ(work().image.lineCount, 4);
  EXPECT_EQ(tax_bracket_limit(work(), 1), 500.0);
  EXPECT_EQ(work().lineValues[1], std::vector<double>(productionYears, 0.0));
  EXPECT_EQ(work().lineValues[2][0], 20.0);
  render_test_picture(window, "win_taxes_four_brackets");
}

// The brackets dialog's number says which bracket the limit is typed for;
// it takes no change there. It stood on more lines than it has, with
// scroll arrows that changed nothing: one line now, passed by Tab, and a
// click and keys leave it.
TEST_F(TaxesWindowTest, TheBracketNumberIsShownOnOneLineAndTakesNoKeys) {
  commit_block({{0.0, 10.0}, {1000.0, 20.0}});
  open();
  bool seen = false;
  modalAction = [&seen](VgmWidget* dialog) {
    seen = true;
    VgmWidget* panel = Vgm_ChildByName(dialog, "EditPanel");
    VgmWidget* number = Vgm_ChildByName(panel, "EntryTEd");
    VgmWidget* limit = Vgm_ChildByName(panel, "LimitTEd");
    user::click(Vgm_ChildByName(dialog, "AddBut"));
    EXPECT_EQ(user::text(number), "3");
    EXPECT_EQ(Tkit_EditType(number), 1) << "a field of several lines, with scroll arrows";
    EXPECT_EQ(user::focused(), limit);
    user::back_tab();
    EXPECT_NE(user::focused(), number) << "Tab stopped at the number";
    user::click(number);
    user::type("7");
    EXPECT_EQ(user::text(number), "3");
    user::cancel(dialog);
    user::end_left_open(dialog, "Cancel");
  };
  user::click(Vgm_ChildByName(window, "BracketsBut"));
  EXPECT_TRUE(seen);
  EXPECT_EQ(work().image.lineCount, 2);
}

TEST_F(TaxesWindowTest, OneBracketDimsDeleteAndChangeTenDimAdd) {
  commit_block({{0.0, 10.0}});
  open();
  modalAction = [](VgmWidget* dialog) {
    user::click_cell(Vgm_ChildByName(dialog, "BracketLBox"), 1, 1);
    EXPECT_FALSE(user::enabled(Vgm_ChildByName(dialog, "DeleteBut")));
    EXPECT_FALSE(user::enabled(Vgm_ChildByName(dialog, "ChangeBut")));
    EXPECT_TRUE(user::enabled(Vgm_ChildByName(dialog, "AddBut")));
    user::cancel(dialog);
  };
  user::click(Vgm_ChildByName(window, "BracketsBut"));
  EXPECT_EQ(work().image.lineCount, 1);
}

// A lower limit that another bracket has, typed for a new bracket or over
// a bracket's own, is refused with a word naming that bracket and stays for
// correction (the dialog kept the limit shown without one); a bracket keeps
// its own limit. Limits that show alike are one.
TEST_F(TaxesWindowTest, ALimitThatAnotherBracketHasIsRefused) {
  const struct {
    const char* what;
    int row;  // the bracket changed (0: a new one)
    const char* typed;
    const char* says;  // the message's first line (none: taken)
  } cases[] = {
      {"a new bracket at bracket 2's limit", 0, "1000",
       "Lower limit takes a number that no other bracket has: bracket 2 starts at 1000.00."},
      {"a new bracket at a limit shown alike", 0, "2000.001",
       "Lower limit takes a number that no other bracket has: bracket 3 starts at 2000.00."},
      {"bracket 3 at bracket 2's limit", 3, "1000",
       "Lower limit takes a number that no other bracket has: bracket 2 starts at 1000.00."},
      {"bracket 3 keeping its own limit", 3, "2000", nullptr},
  };
  commit_block({{0.0, 10.0}, {1000.0, 20.0}, {2000.0, 30.0}});
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    modalAction = [&c](VgmWidget* dialog) {
      user::Messages messages;
      VgmWidget* limit = Vgm_ChildByName(Vgm_ChildByName(dialog, "EditPanel"), "LimitTEd");
      if (c.row) user::click_cell(Vgm_ChildByName(dialog, "BracketLBox"), 1, c.row);
      user::click(Vgm_ChildByName(dialog, c.row ? "ChangeBut" : "AddBut"));
      user::enter(limit, c.typed);
      if (!c.says) {
        EXPECT_TRUE(messages.shown.empty());
        user::click(Vgm_ChildByName(dialog, "AcceptBut"));
        EXPECT_TRUE(messages.shown.empty());
        user::ok(dialog);
        return;
      }
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].argument.substr(0, messages.shown[0].argument.find('\n')), c.says);
      EXPECT_EQ(user::text(limit), c.typed);
      EXPECT_EQ(user::focused(), limit);
      user::click(Vgm_ChildByName(dialog, "AcceptBut"));
      EXPECT_EQ(messages.shown.size(), 2u) << "Accept took the refused limit";
      user::cancel(dialog);
      user::end_left_open(dialog, "Cancel");
    };
    user::click(Vgm_ChildByName(window, "BracketsBut"));
    EXPECT_EQ(work().image.lineCount, 3);
    EXPECT_EQ(tax_bracket_limit(work(), 1), 1000.0);
    EXPECT_EQ(tax_bracket_limit(work(), 2), 2000.0);
    EXPECT_EQ(work().lineValues[2][0], 30.0);
  }
}

}  // namespace
