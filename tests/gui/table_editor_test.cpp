// The sales and equity table editors on the loans example, the full example
// and the brick plant: opening, typing into the grids, committing on close,
// the clipboard and the printed table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "editors/editor_modules.h"
#include "editors/editor_print_table.h"
#include "editors/table_editor.h"
#include "framework/close_protocol.h"
#include "framework/item_edits.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "editor_values_mark.h"
#include "gui_test_support.h"
#include "model/data_blocks/equity_balance.h"
#include "model/data_blocks/financing_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "model/project_file/project_file.h"
#include "print/print_run.h"
#include "support/tables_tool.h"
#include "print_results_fixture.h"
#include "table_editor_fixture.h"
#include "toolkit/gui/tkit_edit.h"
#include "tools/samples/sample_setup.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/economic/economic_windows.h"
#include "windows/finance/finance_windows.h"

namespace {

using namespace table_editor_tests;

// ---- opening --------------------------------------------------------------------------------------

TEST_F(TableEditorTest, OpensOnTheClickedItemAndOnlyRaisesWhenOpen) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  slots[0].detailedWindows = 0;
  InputItem* second = sales_item(2, 0);
  VgmWidget* w = open_editor(WindowKind::salesEditor, second, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NE(s, nullptr);
  // A sales item takes three rows in the grids, quantity, unit price and amount in that order, and
  // row_of gives the first of them. Adding 1 or 2 to it reaches the other two values of the same
  // item.
  const int row = row_of(s, second);
  VgmWidget* parameters = grid(s, parameterPage);
  EXPECT_EQ(Tkit_ListFocusRow(parameters), row);
  // The editor opens with the row above the clicked item still in view, so the first visible row
  // is one less than the focus row.
  EXPECT_EQ(top_row(s), row - 1);
  // Opening gives a work copy to the other items of the table as well as the clicked one, since
  // each of them can be edited while the editor is open.
  EXPECT_NE(second->workCopy, nullptr);
  EXPECT_NE(sales_item(1, 0)->workCopy, nullptr);
  EXPECT_TRUE(render_test_picture(w, "sales_editor_parameters"));
  show_page(s, 1);
  // The grids scroll together: the period grid shows the same rows.
  EXPECT_EQ(Tkit_ListFirstVisibleRow(grid(s, 1)), row - 1);
  EXPECT_EQ(Tkit_ListFirstVisibleRow(editor_name_grid(*s)), row - 1);
  EXPECT_TRUE(render_test_picture(w, "sales_editor_quantities"));
  show_page(s, 2);
  EXPECT_TRUE(render_test_picture(w, "sales_editor_shares"));
  show_page(s, 0);

  // Another item only raises the open editor: its rows and focus stay.
  user::click_cell(parameters, 1, 1);
  Vgm_ProcessEvents();
  // The same widget comes back, and the state pointer taken at the first opening still holds
  // below. A rebuilt editor would lose the edits typed so far and put the focus on product 1's
  // item.
  EXPECT_EQ(open_editor(WindowKind::salesEditor, sales_item(1, 0), salesEntry), w);
  EXPECT_EQ(Tkit_ListFocusRow(parameters), 1);
  EXPECT_EQ(state(w), s);
}

TEST_F(TableEditorTest, TheFirstItemIsBothFocusAndFirstVisibleRow) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* first = sales_item(1, 0);
  VgmWidget* w = open_editor(WindowKind::salesEditor, first, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  // Row 0 holds the headings, so the row of context above the clicked item is not available here
  // and the first visible row stops at 1.
  EXPECT_EQ(top_row(s), 1);
  EXPECT_EQ(Tkit_ListFocusRow(grid(s, parameterPage)), row_of(s, first));
}

// ---- typing ---------------------------------------------------------------------------------------

TEST_F(TableEditorTest, TypingKeepsTheAmountEqualToQuantityTimesPrice) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* item = sales_item(1, 0);
  VgmWidget* w = open_editor(WindowKind::salesEditor, item, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  const int first = row_of(s, item);
  // The cases run one after the other on the same three cells with nothing reset between them, so
  // each expected triple depends on the cases before it. A case added or moved in the middle
  // changes what the later ones must expect.
  struct TypedCase {
    const char* what;
    std::vector<int> rows;  // 1 quantity, 2 unit price, 3 amount
    const char* typed;
    double q, u, a;  // afterwards, from 120 x 50 = 6 000
    bool inInputLine = false;  // the text stands in the input line as it is
    bool refused = false;      // no number: refused with a word, given up with Escape
  };
  // Traced from 120 x 50: a price of 60 gives 7200; an amount of 9000 keeps the quantity and gives
  // a price of 9000 / 120 = 75; price and amount both 7 leave a quantity of 7 / 7 = 1. Typing 2
  // into all three rows would need 2 x 2 = 2, so the row stays at 1, 7, 7, while 0 into all three
  // agrees with itself and is taken. With quantity and price at 0, an amount of 300 stands alone.
  const TypedCase cases[] = {
      {"unit price", {2}, "60", 120, 60, 7200},
      {"amount", {3}, "9000", 120, 75, 9000},
      {"unit price and amount", {2, 3}, "7", 1, 7, 7},
      {"all three, 2", {1, 2, 3}, "2", 1, 7, 7},
      {"all three, 0", {1, 2, 3}, "0", 0, 0, 0},
      {"an amount alone", {3}, "300", 0, 0, 300},
      {"an exponent", {3}, "1e3", 0, 0, 300, true, true},
      {"a letter", {1}, "x", 0, 0, 300, false, true},
  };
  VgmWidget* g = grid(s, 1);
  for (const TypedCase& c : cases) {
    // The rows' cells, the first the focus cell: a click on the last, a
    // Shift+click on the first.
    user::select_cells(g, 1, first + c.rows.back() - 1, 1, first + c.rows.front() - 1);
    Vgm_ProcessEvents();
    type(s, g, c.typed);
    // The text is compared before Escape is pressed below, because Escape gives the entry up and
    // the typed characters with it.
    if (c.inInputLine) {
      EXPECT_EQ(user::text(line(s)), c.typed) << c.what;
    }
    if (c.refused) {
      EXPECT_FALSE(messages.empty()) << c.what;
      user::press(keys::Escape);
      // Cleared so that the next refused case has to produce its own message and cannot pass on
      // the one left from this case.
      messages.clear();
    }
    // The input line loses the focus afterwards (a click on the grid):
    // nothing is written twice.
    user::click_cell(g, 1, first);
    Vgm_ProcessEvents();
    const SalesEntry& e = sales_entry(item, 0);
    EXPECT_DOUBLE_EQ(e.quantity, c.q) << c.what;
    EXPECT_DOUBLE_EQ(e.unitPrice, c.u) << c.what;
    EXPECT_DOUBLE_EQ(e.amount, c.a) << c.what;
  }
  // The input line's cancel button: the cell keeps its value.
  select(grid(s, 1), {{1, first}});
  // Typed straight into the focus without being entered, unlike the type() helper, so that there
  // is still a pending text for the cancel button to throw away.
  user::type("5");
  user::click(Vgm_Child(w, s->member->children.cancelInput));
  Vgm_ProcessEvents();
  EXPECT_DOUBLE_EQ(sales_entry(item, 0).quantity, 0);
  EXPECT_DOUBLE_EQ(sales_entry(item, 0).amount, 300);
}

TEST_F(TableEditorTest, OkCommitsOnlyTheChangedItem) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* item = sales_item(1, 0);
  InputItem* other = sales_item(2, 0);
  // The address shows whether the commit replaced the data object of the untouched item, and the
  // copied entries show whether its contents changed. The copy has to be taken before the editor
  // opens, since comparing the object with itself afterwards would prove nothing.
  const ItemData* otherData = other->data.get();
  const std::vector<SalesEntry> otherEntries = static_cast<const SalesData*>(otherData)->entries;
  VgmWidget* w = open_editor(WindowKind::salesEditor, item, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  select(grid(s, 1), {{1, row_of(s, item) + 1}});
  type(s, grid(s, 1), "60");
  // Both flags are set by hand after the typing and just before OK, so the values checked below
  // can come only from the commit: the project becomes modified and its calculated results no
  // longer count as valid.
  slots[0].modified = 0;
  slots[0].resultsValid = 1;
  user::click(Vgm_Child(w, s->member->children.okButton));
  Vgm_ProcessEvents();
  // Entry numbers start at 1 and the groupWindow array at 0, hence the - 1. A null window there
  // means that the editor is closed and its place in the group is free again.
  EXPECT_EQ(slots[0].data.groupWindow[salesEntry - 1]->window, nullptr);
  const auto& entries = static_cast<const SalesData&>(*item->data).entries;
  EXPECT_DOUBLE_EQ(entries[0].quantity, 120);
  EXPECT_DOUBLE_EQ(entries[0].unitPrice, 60);
  EXPECT_DOUBLE_EQ(entries[0].amount, 7200);
  EXPECT_EQ(other->data.get(), otherData);
  EXPECT_EQ(std::memcmp(static_cast<const SalesData*>(other->data.get())->entries.data(), otherEntries.data(),
                        otherEntries.size() * sizeof(SalesEntry)),
            0);
  // The work copy lives only as long as the editor; one left behind after the commit would be a
  // second, ageing set of the item's values.
  EXPECT_EQ(item->workCopy, nullptr);
  EXPECT_EQ(slots[0].modified, 1);
  EXPECT_EQ(slots[0].resultsValid, 0);
}

TEST_F(TableEditorTest, CancelAsksAndBackKeepsEveryEditNoCommitsNothing) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* item = sales_item(1, 0);
  VgmWidget* w = open_editor(WindowKind::salesEditor, item, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  select(grid(s, 1), {{1, row_of(s, item) + 1}});
  type(s, grid(s, 1), "60");
  // The answer has to be set before the click, because the question comes up and is answered while
  // the click is being handled.
  closeAnswer = answerCancel;
  user::click(Vgm_Child(w, s->member->children.cancelButton));
  Vgm_ProcessEvents();
  ASSERT_FALSE(messages.empty());
  // A recorded message is its number, a colon and its text. Comparing the colon too keeps number 1
  // apart from numbers such as 14.
  EXPECT_EQ(messages.back().substr(0, 2), "1:");
  ASSERT_TRUE(Vgm_WindowExists(w));
  EXPECT_DOUBLE_EQ(sales_entry(item, 0).unitPrice, 60);
  // The second round answers No on the same unsaved edit: the 60 is dropped and the item's own
  // data still has the price of 50 from before the editor opened.
  closeAnswer = answerNo;
  user::click(Vgm_Child(w, s->member->children.cancelButton));
  Vgm_ProcessEvents();
  EXPECT_DOUBLE_EQ(static_cast<const SalesData&>(*item->data).entries[0].unitPrice, 50);
}

// ---- the clipboard of the sales editor -----------------------------------------------------------

TEST_F(TableEditorTest, ASharedSalesBlockKeepsTheAmountsConsistent) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* first = sales_item(1, 0);
  InputItem* second = sales_item(2, 0);
  VgmWidget* w = open_editor(WindowKind::salesEditor, first, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  const int r1 = row_of(s, first), r2 = row_of(s, second);
  // Grid column k shows entry k - 1, because column 1 is the first period; column 2 is therefore
  // entry 1 in the checks below.
  const int y2022 = 2;
  select(grid(s, 1), {{y2022, r1}, {y2022, r1 + 1}, {y2022, r1 + 2}});
  // Sharing takes 25 % of 240 x 50 = 12000 out of the cells: 60 at 50, or 3000, goes to the
  // clipboard and 180 at 50, or 9000, stays. The price is not divided, otherwise neither part
  // would still satisfy quantity times price. The answer is set first because copy_block brings up
  // the question.
  commands.answer_share("25");
  const std::string copied = copy_block(w, 3);
  EXPECT_EQ(copied, "60.000000\n50.000000\n3000.000000");
  EXPECT_DOUBLE_EQ(sales_entry(first, 1).quantity, 180);
  EXPECT_DOUBLE_EQ(sales_entry(first, 1).unitPrice, 50);
  EXPECT_DOUBLE_EQ(sales_entry(first, 1).amount, 9000);

  // Pasted at 50 % onto product 2's 24 x 100: half the amount at the
  // clipboard's price.
  select(grid(s, 1), {{y2022, r2}, {y2022, r2 + 1}, {y2022, r2 + 2}});
  // At 50 % the quantity goes from 60 to 30 and the amount from 3000 to 1500, while the price of
  // 50 is taken whole. Halving all three would give 30 x 25 = 750, which does not match an amount
  // of 1500.
  commands.answer_paste("50");
  paste(w, copied);
  EXPECT_DOUBLE_EQ(sales_entry(second, 1).quantity, 30);
  EXPECT_DOUBLE_EQ(sales_entry(second, 1).unitPrice, 50);
  EXPECT_DOUBLE_EQ(sales_entry(second, 1).amount, 1500);

  // A cut quantity in the quantity form: 1 at the price it had.
  settings.defaultEntryForm = 1;
  select(grid(s, 1), {{3, r1}});
  copy_block(w, 2);
  EXPECT_DOUBLE_EQ(sales_entry(first, 2).quantity, 1);
  EXPECT_DOUBLE_EQ(sales_entry(first, 2).amount, 50);
}

TEST_F(TableEditorTest, APastedCurrencyCodeSetsTheCurrencyAnUnknownOneNothing) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* first = sales_item(1, 0);
  VgmWidget* w = open_editor(WindowKind::salesEditor, first, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  VgmWidget* names = editor_name_grid(*s);
  // The pointer is taken after the editor has opened, since the work copy does not exist before,
  // and it is read only while the editor stays open.
  auto* copy = static_cast<SalesData*>(first->workCopy);
  ASSERT_EQ(copy->image.header.currency, 0);
  // The header stores the currency's index in the project's list, not its code, so pasting the
  // code of entry 1 has to give the number 1. The unknown code is pasted first, while the index is
  // still 0, to show that it leaves the field alone.
  const std::string code = slots[0].data.currencies[1].image.code;
  select(names, {{2, row_of(s, first)}});
  paste(w, "XYZ");
  EXPECT_EQ(copy->image.header.currency, 0);
  paste(w, code);
  EXPECT_EQ(copy->image.header.currency, 1);
}

TEST_F(TableEditorTest, AnItemBackAtItsDefaultsLosesItsDataAndCounterpartOnOk) {
  ASSERT_NO_FATAL_FAILURE(load_project("tests/data/example_full_project.Q30", 0));
  InputItem* first = sales_item(1, 0);
  add_economic_item(first, 0);
  ASSERT_NE(first->linkedItem, nullptr);
  // Kept only to compare addresses. After OK the counterpart may no longer exist, so this pointer
  // must not be followed from then on.
  const InputItem* counterpart = first->linkedItem;
  VgmWidget* w = open_editor(WindowKind::salesEditor, first, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  const int r = row_of(s, first);
  EXPECT_TRUE(shows_values_mark(editor_name_grid(*s), r)) << "the item shows no values";
  // With its period cells cut, the item is back at its defaults, which the editor treats as
  // holding no values. The mark in the name grid goes at once, while the data and the link go only
  // when OK commits.
  ASSERT_NO_FATAL_FAILURE(cut_every_period_cell(w, s, r));
  EXPECT_FALSE(shows_values_mark(editor_name_grid(*s), r)) << "the item shows it holds values";
  user::click(Vgm_Child(w, s->member->children.okButton));
  Vgm_ProcessEvents();
  EXPECT_EQ(first->data, nullptr);
  EXPECT_EQ(first->dataState, 1);
  EXPECT_EQ(first->linkedItem, nullptr);
  const InputItem* outputs = slots[0].data.itemRoot(rootEconomic)->firstChild->nextSibling;
  bool found = false;
  // The lambda calls itself, so it needs a std::function that it can capture by reference; an auto
  // variable cannot be used in its own initializer. It walks the siblings in the loop and the
  // children by recursion, and so covers the whole branch below the outputs.
  std::function<void(const InputItem*)> look = [&](const InputItem* i) {
    for (; i; i = i->nextSibling) {
      found = found || i == counterpart;
      look(i->firstChild);
    }
  };
  look(outputs);
  EXPECT_FALSE(found);
}

// ---- equity ------------------------------------------------------------------------------------

// A typed value that would leave the item's balance below zero is refused
// as the input line's entry: the message names the item and says that the
// text stays for correction.
std::string balance_refusal(const std::string& item) {
  // Built from the program's own message texts, so a change of wording does not break the tests,
  // while a wrong message number or item name does.
  return std::to_string(messageGivenText) + ":" + with_correction_line(message_text(messageNegativeBalance, item));
}

TEST_F(EquityEditorTest, NothingIsPaidBackBeyondWhatWasPaidIn) {
  // Construction 2020 and 2021 (periods 1, 2), 500 paid in in 2020.
  const std::string name = shown_name(s, r1);
  // An item's paid-in stands in its first row and its paid-back in the next one. 700 against the
  // 500 paid in would leave -200 and is refused with the entry unchanged; 500 brings the balance
  // to exactly 0, which is allowed.
  select(grid(s, 1), {{column(3), r1 + 1}});
  type(s, grid(s, 1), "700");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), balance_refusal(name));
  EXPECT_DOUBLE_EQ(entry(first, 3).paidBack, 0);
  select(grid(s, 1), {{column(3), r1 + 1}});
  type(s, grid(s, 1), "500");
  EXPECT_DOUBLE_EQ(entry(first, 3).paidBack, 500);
  // Paid in and paid back of one period together: the balance stays 0.
  select(grid(s, 1), {{column(4), r1}, {column(4), r1 + 1}});
  type(s, grid(s, 1), "150");
  EXPECT_DOUBLE_EQ(entry(first, 4).paidIn, 150);
  EXPECT_DOUBLE_EQ(entry(first, 4).paidBack, 150);
  // The yearly values belong to the production years only.
  for (int period : {1, 2}) {
    EXPECT_EQ(user::cell(grid(s, 1), column(period), r1 + 2), "---");
    EXPECT_EQ(user::cell(grid(s, 1), column(period), r1 + 3), "---");
  }
  // The first column is period 0.
  select(grid(s, 1), {{1, r1}});
  type(s, grid(s, 1), "10");
  EXPECT_DOUBLE_EQ(entry(first, 0).paidIn, 10);
  EXPECT_TRUE(render_test_picture(w, "equity_editor_periods"));
  ASSERT_NO_FATAL_FAILURE(show_page(s, 0));
  EXPECT_TRUE(render_test_picture(w, "equity_editor_parameters"));
}

TEST_F(EquityEditorTest, ABlockOverTwoItemsChangesTheOneThatStaysAboveZero) {
  // This sets up the conflict: the second item now pays back in period 4 all of the 500 it
  // received in period 1, so its paid-in can no longer go down.
  select(grid(s, 1), {{column(4), r2 + 1}});
  type(s, grid(s, 1), "500");
  ASSERT_DOUBLE_EQ(entry(second, 4).paidBack, 500);
  messages.clear();
  // From the first item's paid-back row in 2020 down to the second's
  // paid-in row: the second would pay back 500 of 100.
  VgmWidget* g = grid(s, 1);
  select(g, {{column(1), r1 + 1}, {column(1), r2}});
  // Each item is judged by itself. The first may pay back 100 of its 500 and is changed; the
  // second's paid-in would fall to 100 against 500 paid back, so it keeps its 500 and is the only
  // one to cause a message.
  type(s, g, "100");
  EXPECT_DOUBLE_EQ(entry(first, 1).paidBack, 100);
  EXPECT_DOUBLE_EQ(entry(second, 1).paidIn, 500);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], balance_refusal(shown_name(s, r2)));
  // Given up, the refused entry leaves the editor's OK free to close it.
  user::press(keys::Escape);
}

TEST_F(EquityEditorTest, SharesCutsAndPastesKeepTheBalance) {
  select(grid(s, 1), {{column(1), r2}});
  // 40 % of the 500 paid in is 200, which goes to the clipboard, and 300 stays in the cell.
  commands.answer_share("40");
  EXPECT_EQ(copy_block(w, 3), "200.000000");
  EXPECT_DOUBLE_EQ(entry(second, 1).paidIn, 300);

  // A cut that would leave the paid back above the paid in: refused.
  select(grid(s, 1), {{column(4), r1 + 1}});
  type(s, grid(s, 1), "500");
  messages.clear();
  select(grid(s, 1), {{column(1), r1}});
  // The refused cut puts 0 on the clipboard instead of 500. A text of 500 could be pasted
  // elsewhere although that sum never left this cell.
  EXPECT_EQ(copy_block(w, 2), "0.000000");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].substr(0, 2), "3:");
  EXPECT_DOUBLE_EQ(entry(first, 1).paidIn, 500);

  // A paste at 50 % halves every number, the share percentage too.
  commands.answer_paste("50");
  select(grid(s, 1), {{column(2), r2}});
  paste(w, "200");
  EXPECT_DOUBLE_EQ(entry(second, 2).paidIn, 100);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 0));
  select(grid(s, 0), {{1, r1}});
  paste(w, "80");
  EXPECT_FLOAT_EQ(static_cast<FinancingData*>(first->workCopy)->image.returnRate, 40.0f);
}

// ---- the printed table ---------------------------------------------------------------------------------

TEST_F(TableEditorTest, PrintedLinesShowItemsWithValuesInFull) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* first = sales_item(1, 0);
  VgmWidget* w = open_editor(WindowKind::salesEditor, first, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  // Product 2's item emptied.
  ASSERT_NO_FATAL_FAILURE(cut_every_period_cell(w, s, row_of(s, sales_item(2, 0))));
  ASSERT_NO_FATAL_FAILURE(show_page(s, parameterPage));
  EditorPrintTable t;
  make_editor_print_rows(*s, t);
  // The headings, six lines of product 1, one of product 2.
  ASSERT_EQ(t.lastLine, 7);
  // Columns up to 4 stand before the values, and the columns from 5 on make up one for each
  // production period.
  EXPECT_EQ(t.lastColumn, slots[0].data.productionPeriods() + 4);
  const int labels[] = {587, 588, 589, 925, 926, 927};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(editor_print_cell_text(*s, t, i + 1, 4), text_by_number(labels[i], 1)) << i;
  }
  EXPECT_EQ(t.lines[7].hasValues, 0);
  EXPECT_EQ(editor_print_cell_text(*s, t, 7, 5), "");
  EXPECT_FALSE(editor_print_cell_text(*s, t, 7, 0).empty());
}

TEST_F(EquityEditorTest, PrintedEquityItemsHaveFourLinesAndGroupsTheirValues) {
  EditorPrintTable t;
  make_editor_print_rows(*s, t);
  int linesOfFirst = 0;
  for (const EditorPrintLine& l : t.lines) {
    // The same grid rows can be printed in more than one pass, so only pass 1 is counted;
    // otherwise an item's four rows could count several times.
    if (l.row >= r1 && l.row < r1 + 4 && l.pass == 1) ++linesOfFirst;
  }
  EXPECT_EQ(linesOfFirst, 4);
  for (const EditorPrintLine& l : t.lines) {
    // Lines whose row is not above 0 belong to no item and must not be used as an index into the
    // rows.
    const InputItem* item = l.row > 0 ? s->rows[static_cast<std::size_t>(l.row)].item : nullptr;
    // Only groups are looked at, meaning items with children. A group has no entries typed on it
    // here and counts as having values because of the items below it.
    if (item && item->firstChild && item->key[1] == 22) {
      EXPECT_EQ(l.hasValues, 1);  // the subsidies below have 500 each
    }
  }
}

// ---- committed values in the calculation ------------------------------------------------------------

TEST_F(TableEditorTest, ACommittedPriceReachesTheSalesTables) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* item = sales_item(1, 0);
  VgmWidget* w = open_editor(WindowKind::salesEditor, item, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  select(grid(s, 1), {{1, row_of(s, item) + 1}});
  type(s, grid(s, 1), "60");
  user::click(Vgm_Child(w, s->member->children.okButton));
  Vgm_ProcessEvents();
  const auto tables = calculated_tables(33, 101);
  ASSERT_EQ(tables.count(101), 1u);
  ASSERT_EQ(tables.count(33), 1u);
  // Only the first period was changed: 120 x 60 = 7200 instead of 6000, while the next one stays
  // at 240 x 50 = 12000. The work copy no longer plays a part, since the tables are calculated
  // after OK has closed the editor.
  tables_tool::expect_near_cells(tables_tool::row_cells(tables.at(101), "Net sales", 3), {7200, 12000, 12000},
                                 "product 1's net sales");
  tables_tool::expect_near_cells(tables_tool::row_cells(tables.at(33), "Net sales", 3), {9600, 16800, 19200},
                                 "the project's net sales");
}

TEST_F(TableEditorTest, TheBrickPlantSellsMoreIn2029) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  // Calculated before the editor opens, so that the comparison at the end can show both the
  // changed year and the untouched one after it.
  const auto before = calculated_tables(101, 101);
  InputItem* item = nullptr;
  int period = -1;
  // The item is found by its values, not by its position: the first leaf of each product is
  // searched for a period with 22800 at 95. The outer loop ends through its !item condition,
  // because the break leaves only the inner loop. A leaf without data gives a null pointer and is
  // passed over.
  for (InputItem* p = slots[0].data.itemRoot(rootSales)->firstChild; p && !item; p = p->nextSibling) {
    InputItem* leaf = first_leaf(p);
    const auto* data = dynamic_cast<const SalesData*>(leaf->data.get());
    for (std::size_t k = 0; data && k < data->entries.size(); ++k) {
      if (data->entries[k].quantity == 22800 && data->entries[k].unitPrice == 95) {
        item = leaf;
        period = static_cast<int>(k);
        break;
      }
    }
  }
  ASSERT_NE(item, nullptr);
  VgmWidget* w = open_editor(WindowKind::salesEditor, item, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  select(grid(s, 1), {{period + 1, row_of(s, item)}});
  type(s, grid(s, 1), "30000");
  // The amount follows the typed quantity at the unchanged price: 30000 x 95 = 2850000.
  EXPECT_DOUBLE_EQ(sales_entry(item, period).amount, 2850000);
  EXPECT_TRUE(render_test_picture(w, "sales_editor_brick_plant"));
  user::click(Vgm_Child(w, s->member->children.okButton));
  Vgm_ProcessEvents();
  const auto after = calculated_tables(101, 101);
  const auto soldBefore = tables_tool::row_cells(before.at(101), "Quantity sold", 30);
  const auto soldAfter = tables_tool::row_cells(after.at(101), "Quantity sold", 30);
  const auto salesBefore = tables_tool::row_cells(before.at(101), "Net sales", 30);
  const auto salesAfter = tables_tool::row_cells(after.at(101), "Net sales", 30);
  // The year is looked up in the table itself, because its columns need not start at the same
  // period as the item's entries. The loop stops at the last cell at the latest, so the ASSERT
  // after it decides whether 22800 was really found.
  std::size_t year = 0;
  while (year + 1 < soldBefore.size() && soldBefore[year] != 22800) ++year;
  ASSERT_EQ(soldBefore[year], 22800);
  EXPECT_DOUBLE_EQ(soldAfter[year], 30000);
  // At its gross unit price of 95 x 1.04^3.
  EXPECT_NEAR(salesAfter[year], 3205862.40, 0.01);
  EXPECT_DOUBLE_EQ(soldAfter[year + 1], soldBefore[year + 1]);
  EXPECT_DOUBLE_EQ(salesAfter[year + 1], salesBefore[year + 1]);
}

TEST_F(TableEditorTest, TheBrickPlantsFounderPaysInMore) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  InputItem* founder = equity_item({1, 1}, 0);
  VgmWidget* w = open_editor(WindowKind::equityEditor, founder, equityEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  int row = -1;
  // Row 0 is the heading and is left out. The row found is used directly for the paid-in below,
  // which works because an item's paid-in stands in the same row as its name.
  for (int r = 1; r < Tkit_ListRowCount(editor_name_grid(*s)); ++r) {
    if (shown_name(s, r) == "Founder A") row = r;
  }
  ASSERT_GT(row, 0);
  InputItem* item = s->rows[static_cast<std::size_t>(row)].item;
  auto* copy = static_cast<FinancingData*>(item->workCopy);
  int period = -1;
  for (std::size_t k = 0; k < copy->entries.size(); ++k) {
    // An exact comparison is enough here, as the amount is a whole number that a double holds
    // without rounding.
    if (copy->entries[k].paidIn == 1100000) period = static_cast<int>(k);
  }
  ASSERT_GE(period, 0);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  // If stbEnabled is 1, the grid begins with a column for period 0 and each period stands one
  // column further right. Otherwise column 1 is period 1 and entry 0 has no column. Without this
  // shift the value would land in the neighbouring period.
  const int lead = slots[0].data.image.stbEnabled == 1 ? 1 : 0;
  select(grid(s, 1), {{period + lead, row}});
  type(s, grid(s, 1), "1200000");
  EXPECT_DOUBLE_EQ(copy->entries[static_cast<std::size_t>(period)].paidIn, 1200000);
  user::click(Vgm_Child(w, s->member->children.okButton));
  Vgm_ProcessEvents();
  const auto tables = calculated_tables(39, 39);
  ASSERT_EQ(tables.count(39), 1u);
  const auto& sources = tables.at(39);
  // 2027 is the first year of the table.
  EXPECT_DOUBLE_EQ(tables_tool::row_cells(sources, "Equity and subsidies > Ordinary equity > Founder A", 2)[1], 1200000);
  // The group's total follows the founder's new value: 1200000 plus 600000 from the rest of the
  // group.
  EXPECT_DOUBLE_EQ(tables_tool::row_cells(sources, "Equity and subsidies > Ordinary equity", 2)[1], 1800000);
}

// A negative paid-in pasted beside a positive one (1200000 and -50000),
// in the equity window (the paid-in column runs down the periods) and in
// the equity editor (the paid-in row runs across them), is left out and
// told as every other paste tells what it left out; the cell keeps its value. The project file and the
// calculated sources of finance are those of the positive value pasted
// alone. The window dropped the negative without a word; the editor stored
// it.
TEST_F(TableEditorTest, APastedNegativePaidInIsLeftOutAndToldInTheEquityWindowAndEditor) {
  register_window(WindowKind::equity, equityWindow);
  // Told with the place of the value left out: the window's period, the
  // editor's item and period (it named the item alone).
  auto told = [](const std::string& place) {
    return std::to_string(messageGivenText) + ":A pasted value was not taken, in " + place +
           ": Paid in takes a number of 0 or more.";
  };
  constexpr double paidIn = 1100000.0;
  struct Outcome {
    std::string file;
    std::string sources;
    std::vector<std::string> messages;
    std::string firstShown, secondShown;
    std::string secondPeriod;  // the heading of the second value's period
  };
  // Founder A's paid-in of 1,100,000 and the one after it, pasted over in
  // the window or the editor of the brick plant in slot n.
  auto paste_over = [&](bool editor, const std::string& text, int n) {
    Outcome o;
    load_project("examples/brick_plant.Q30", n);
    InputItem* founder = nullptr;
    samples::for_each_item(slots[n].data.itemRoot(rootFinancing), [&](InputItem* item) {
      if (!founder && std::string(item_name(item->nameNumber, item->listKind, 0, n)) == "Founder A") founder = item;
    });
    // The ASSERT macros return without a value and cannot be used in a lambda that returns an
    // Outcome, so a failed EXPECT is followed by a plain return.
    EXPECT_NE(founder, nullptr);
    if (!founder) return o;
    // The list of messages is shared by the runs, so it is emptied after loading and holds only
    // what this paste says.
    messages.clear();
    commands.answer_paste("100");
    // Copied in another program before the window opens.
    user::put_on_clipboard(text);
    VgmWidget* w = nullptr;
    VgmWidget* g = nullptr;
    int column = -1, row = -1;
    bool across = false;
    if (editor) {
      w = open_editor(WindowKind::equityEditor, founder, equityEntry, n);
      TableEditorState* s = state(w);
      show_page(s, 1);
      row = row_of(s, founder);
      g = grid(s, 1);
      across = true;
    } else {
      EXPECT_EQ(open_window(WindowKind::equity, founder, n), 1);
      Vgm_ProcessEvents();
      w = static_cast<VgmWidget*>(founder->window);
      g = Vgm_ChildByName(w, "EquLBox");
      column = 1;
    }
    EXPECT_NE(g, nullptr);
    if (!g) return o;
    // The editor is searched along its columns and the window down its rows, from index 1 to leave
    // out the headings. The cell's text is read as a number first, so the way the amount is
    // formatted does not matter.
    for (int k = 1; k < (across ? Tkit_ListColumnCount(g) : Tkit_ListRowCount(g)); ++k) {
      double shown = 0.0;
      if (user::shown_number(user::cell(g, across ? k : column, across ? row : k), &shown) && shown == paidIn)
        (across ? column : row) = k;
    }
    EXPECT_GT(across ? column : row, 0) << "no paid-in of 1,100,000";
    // The next period is one column to the right in the editor and one row down in the window.
    const int column2 = across ? column + 1 : column, row2 = across ? row : row + 1;
    const std::string secondBefore = user::cell(g, column2, row2);
    o.secondPeriod = across ? user::cell(g, column2, 0) : user::cell(g, 0, row2);
    // Selected from the second cell back to the first, so that the focus cell is the one with
    // 1,100,000 and the first pasted value lands there.
    user::select_cells(g, column2, row2, column, row);
    user::paste_text(w, text);
    Vgm_ProcessEvents();
    o.messages = messages;
    double first = 0.0;
    // Turned back into a number for the comparison; if the cell does not show one, its raw text is
    // kept and appears in the failure.
    o.firstShown = user::shown_number(user::cell(g, column, row), &first) ? std::to_string(first) : user::cell(g, column, row);
    o.secondShown = user::cell(g, column2, row2) == secondBefore ? "as before" : user::cell(g, column2, row2);
    // OK has to come before the file is written, because until then the pasted values are only in
    // the open window or editor and not in the item's data.
    user::ok(w);
    Vgm_ProcessEvents();
    EXPECT_FALSE(Vgm_WindowExists(w));
    // The slot number in the name keeps the files of the four runs apart.
    const std::string path = store->path("pasted" + std::to_string(n) + ".Q30");
    EXPECT_EQ(write_project_file(path.c_str(), n), 1);
    std::ifstream in(path, std::ios::binary);
    o.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int status = 0;
    o.sources = tables_tool::run_tool(path, "39-39", &status);
    EXPECT_EQ(status, 0) << o.sources;
    return o;
  };
  // Each way on two fresh slots: the window on 0 and 1, the editor on 2 and 3.
  for (bool editor : {false, true}) {
    SCOPED_TRACE(editor ? "equity editor" : "equity window");
    const int first = editor ? 2 : 0;
    // A tab separates columns and a line break separates rows, so each text runs in the direction
    // in which its grid lists the periods.
    const Outcome both = paste_over(editor, editor ? "1200000\t-50000" : "1200000\n-50000", first);
    const Outcome alone = paste_over(editor, "1200000", first + 1);
    // The editor names the period its column heads; the window's row is
    // the period.
    EXPECT_EQ(both.messages,
              std::vector<std::string>{told(editor ? "Founder A (" + both.secondPeriod + ")" : "01/2028")});
    if (!editor) {
      EXPECT_EQ(both.secondPeriod, "01/2028");
    }
    // The text after << is evaluated only when the check fails, so front() is not called on the
    // empty list.
    EXPECT_TRUE(alone.messages.empty()) << alone.messages.front();
    EXPECT_EQ(both.firstShown, std::to_string(1200000.0));
    EXPECT_EQ(both.secondShown, "as before");
    // Two empty files would also be equal, so the comparison below means something only if there
    // is content.
    EXPECT_FALSE(both.file.empty());
    // Compared as a plain condition, so that a failure does not print both files in full.
    EXPECT_TRUE(both.file == alone.file) << "the files differ";
    EXPECT_EQ(both.sources, alone.sources);
  }
}

TEST_F(TableEditorTest, TheBrickPlantsSalesTablePrintsEveryValueItShows) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  InputItem* item = first_leaf(slots[0].data.itemRoot(rootSales));
  VgmWidget* w = open_editor(WindowKind::salesEditor, item, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  EXPECT_EQ(run_print_list(w, 0), 1);
  EXPECT_TRUE(errors.empty());
  ASSERT_GE(pdf_pages(), 1);
  std::string text;
  // The pages are joined because a value may stand on any of them, depending on how the table is
  // divided.
  for (int page = 1; page <= pdf_pages(); ++page) text += pdf_text(page);
  int values = 0;
  for (int page = parameterPage; page <= 2; ++page) {
    for (int r = 1; r < s->rowCount(); ++r) {
      for (int c = 1; c <= s->lastColumn[page]; ++c) {
        int nonZero = 0;
        const std::string value = s->member->valueText(*s, r, c, page, CellUse::screen, &nonZero);
        // Cells that the editor reports as zero are passed over; the test asks only for values
        // that are there to be read on the screen.
        if (!nonZero) continue;
        ++values;
        EXPECT_NE(text.find(value), std::string::npos) << value << " of row " << r << ", column " << c;
      }
    }
  }
  // Without this count the test would also pass if the loops had found no value to look for.
  EXPECT_GT(values, 10);
  EXPECT_TRUE(keep_page_picture(1, "printed-sales-table"));
}

TEST_F(TableEditorTest, AnOpenWindowOfTheEconomicOutputsRefusesTheSalesEditor) {
  ASSERT_NO_FATAL_FAILURE(load_project("tests/data/example_full_project.Q30", 0));
  InputItem* branch = slots[0].data.itemRoot(rootEconomic);
  ASSERT_NE(branch, nullptr);
  // The outputs are the second child of the economic branch, and any leaf below them will do to
  // hold a window open.
  InputItem* output = first_leaf(branch->firstChild->nextSibling);
  ASSERT_NE(output, nullptr);
  // The output's valuation window open.
  register_window(WindowKind::economicOutput, outputValuationWindow);
  ASSERT_EQ(open_window(WindowKind::economicOutput, output, 0), 1);
  Vgm_ProcessEvents();
  auto* valuation = static_cast<VgmWidget*>(output->window);
  ASSERT_NE(valuation, nullptr);
  EXPECT_EQ(open_editor(WindowKind::salesEditor, sales_item(1, 0), salesEntry), nullptr);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].substr(0, 3), "14:");
  // Closed with Cancel, untouched, it asks nothing and lets the editor open.
  user::cancel(valuation);
  Vgm_ProcessEvents();
  ASSERT_EQ(output->window, nullptr);
  EXPECT_EQ(messages.size(), 1u) << messages.back();
  EXPECT_NE(open_editor(WindowKind::salesEditor, sales_item(1, 0), salesEntry), nullptr);
}

TEST_F(TableEditorTest, ARowHeadingSelectsTheItemAndANumberAsNameFillsItsRows) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* item = sales_item(1, 0);
  VgmWidget* w = open_editor(WindowKind::salesEditor, item, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  const int r = row_of(s, item);
  const std::string name = shown_name(s, r);
  VgmWidget* names = editor_name_grid(*s);
  VgmWidget* values = grid(s, 1);
  // The click lands on the middle one of the item's three rows on purpose: the selection must
  // still begin at the item's first row, r, and include r + 2.
  user::click_cell(names, 0, r + 1);  // the heading of the item's second row
  Vgm_ProcessEvents();
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(Tkit_ListIsSelected(names, 1, r + k)) << k;
    EXPECT_TRUE(Tkit_ListIsSelected(values, 1, r + k)) << k;
    EXPECT_TRUE(Tkit_ListIsSelected(values, 2, r + k)) << k;
  }
  // Row r + 3 is the first one after the item, so the selection must end before it.
  EXPECT_FALSE(Tkit_ListIsSelected(values, 1, r + 3));
  // "1" as the name: the template's name stays, the focus column of all
  // three rows becomes 1.
  ASSERT_EQ(Vgm_HasFocus(names), 1);
  // A number typed in the name grid goes to the values in the focus column and not into the name.
  // It is accepted in all three rows because 1 x 1 = 1; the next period is not in the focus column
  // and keeps its 240.
  type(s, names, "1");
  EXPECT_EQ(shown_name(s, r), name);
  EXPECT_DOUBLE_EQ(sales_entry(item, 0).quantity, 1);
  EXPECT_DOUBLE_EQ(sales_entry(item, 0).unitPrice, 1);
  EXPECT_DOUBLE_EQ(sales_entry(item, 0).amount, 1);
  EXPECT_DOUBLE_EQ(sales_entry(item, 1).quantity, 240);
}

// A grid's height that shows only some of the full example's rows.
constexpr int lowGridHeight = 160;

TEST_F(TableEditorTest, ScrollingOneGridMovesTheOthersToItsTopRow) {
  ASSERT_NO_FATAL_FAILURE(load_project("tests/data/example_full_project.Q30", 0));
  VgmWidget* w = open_editor(WindowKind::equityEditor, equity_item({1, 1}, 0), equityEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  VgmWidget* names = editor_name_grid(*s);
  VgmWidget* values = grid(s, 1);
  // The window made lower, its grids too low for all rows.
  VgmRect frame, shown;
  Vgm_WindowRect(w, &frame);
  Vgm_GetRect(values, &shown);
  // The window loses as much height as the grid has above 160: a grid 400 high takes 240 off the
  // frame. The rectangle is read again afterwards, because the grid gets its new height only from
  // the window's resizing.
  user::resize(w, frame.width, frame.height - (shown.height - lowGridHeight));
  Vgm_GetRect(values, &shown);
  ASSERT_LE(shown.height, lowGridHeight) << "the grids do not follow the window's height";
  user::click_cell(values, 3, 1);
  Vgm_ProcessEvents();
  // Remembered to show that scrolling down from the name grid moves the rows of the period grid
  // but not its columns.
  const int column = Tkit_ListFirstVisibleColumn(values);
  wheel_down(names, 1);
  Vgm_ProcessEvents();
  const int top = Tkit_ListFirstVisibleRow(names);
  EXPECT_GT(top, 1);
  EXPECT_EQ(Tkit_ListFirstVisibleRow(values), top);
  // The parameter grid is on the page not shown at the moment and has to follow as well, otherwise
  // a change of page would show other rows beside the same names.
  EXPECT_EQ(Tkit_ListFirstVisibleRow(grid(s, parameterPage)), top);
  EXPECT_EQ(Tkit_ListFirstVisibleColumn(values), column);
  // Now the other way round: the period grid is scrolled and the name grid has to follow.
  wheel_down(values, 1);
  Vgm_ProcessEvents();
  EXPECT_GT(Tkit_ListFirstVisibleRow(values), top);
  EXPECT_EQ(Tkit_ListFirstVisibleRow(names), Tkit_ListFirstVisibleRow(values));
}

TEST(EquityBalance, RoundingDustIsNoShortfallButACentIs) {
  std::vector<FinancingEntry> entries(4, FinancingEntry{});
  entries[1].paidIn = 1000.30;
  entries[2].paidBack = 600.10;
  entries[3].paidBack = 400.20;
  // 600.10 + 400.20 equals 1000.30 on paper, but sums of such decimals can be off in the last
  // binary digits, and that must not count as a shortfall. One cent more, 400.21, must.
  EXPECT_TRUE(equity_balance_ok(entries));
  entries[3].paidBack = 400.21;
  EXPECT_FALSE(equity_balance_ok(entries));
  entries[3].paidBack = 0.0;
  // The balance is checked after each period and not just at the end. Here 1000.30 - 1.00 - 600.10
  // leaves 399.20 in the end, yet period 0 pays back 1.00 before anything has been paid in.
  entries[0].paidBack = 1.0;
  EXPECT_FALSE(equity_balance_ok(entries));
}

TEST(EditorPrintTable, LinesPerPageFitTheBodyAndAreNeverZero) {
  EXPECT_EQ(editor_lines_per_page(769, 60, 35, 28, 14), 45);
  // With too little room, or with a last argument of 0, the result is still 1, so code that steps
  // through the lines by this number moves on and does not divide by zero.
  EXPECT_EQ(editor_lines_per_page(100, 60, 35, 28, 14), 1);
  EXPECT_EQ(editor_lines_per_page(769, 60, 35, 28, 0), 1);
}

}  // namespace
