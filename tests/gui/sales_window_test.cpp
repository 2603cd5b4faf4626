// The sales programme window: quantity, unit price and amount kept linked
// by typing, cutting, copying a share and pasting; the revenue page's
// values never negative, a negative refused with a word; a programme of defaults is no data; the periods
// outside the product's sales marked.
#include <gtest/gtest.h>

#include <cstring>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/texts.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "gui_test_support.h"
#include "item_window_fixture.h"
#include "settings_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/sales_entry_rules.h"
#include "told_messages.h"
#include "user_driver.h"

namespace {

constexpr int slot = 1;
constexpr int quantityFirst = 1;

std::string number(double v);

class SalesWindow : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    register_window(WindowKind::sales, salesWindow);
    samples::build_single_product_plant(slot);
    item = samples::input(kindSales, {1}, slot);
    ASSERT_NE(item, nullptr);
    ASSERT_GE(slots[slot].data.productionPeriods(), 3);
  }
  void open() { open_on_item(WindowKind::sales); }
  VgmWidget* grid() { return Vgm_ChildByName(window, "SalesLBox"); }
  void page(int n) { user::click_tab(Vgm_ChildByName(window, "NBook"), n); }
  void select(int c0, int r0, int c1, int r1) { user::select_cells(grid(), c0, r0, c1, r1); }
  // Typed over the selection and accepted with Return.
  void type(const std::string& text) {
    user::type(text);
    user::press(keys::Return);
  }
  void type_cell(int column, int row, const std::string& text) {
    select(column, row, column, row);
    type(text);
  }
  // A row's quantity and price typed (the amount follows).
  void type_row(int r, double q, double p) {
    type_cell(1, r, number(q));
    type_cell(2, r, number(p));
  }
  std::string cell(int column, int row) { return user::cell(grid(), column, row); }
  void expect_row(int r, double q, double p, double a, const std::string& what) {
    EXPECT_EQ(cell(1, r), number(q)) << what;
    EXPECT_EQ(cell(2, r), number(p)) << what;
    EXPECT_EQ(cell(3, r), number(a)) << what;
  }
  // Edit > Copy, Cut or Copy a share: what went to the clipboard.
  std::string copied(int command) {
    user::put_on_clipboard("");
    user::choose_command(window, command);
    return user::clipboard();
  }
  // Edit > Paste into the block, the text copied before it was selected.
  void paste_at(int c0, int r0, int c1, int r1, const char* text) {
    user::put_on_clipboard(text);
    select(c0, r0, c1, r1);
    user::choose_command(window, commandPaste);
  }
  void ok() { user::ok(window); }

  user::ProgramCommands commands;
};

std::string number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

void expect_entry(const SalesEntry& e, double q, double p, double a, const std::string& what) {
  EXPECT_DOUBLE_EQ(e.quantity, q) << what;
  EXPECT_DOUBLE_EQ(e.unitPrice, p) << what;
  EXPECT_DOUBLE_EQ(e.amount, a) << what;
}

TEST_F(SalesWindow, NewItemShowsTheDefaultsAndIsNotStoredByOk) {
  settings.defaultEntryForm = quantityFirst;
  item->data.reset();
  item->dataState = 1;
  open();
  for (int r = 1; r <= slots[slot].data.productionPeriods(); ++r) expect_row(r, 1.0, 0.0, 0.0, "new");
  keep_picture(window, "win_sales_new");
  ok();
  EXPECT_FALSE(Vgm_WindowExists(window));
  EXPECT_EQ(item->data, nullptr);
  EXPECT_EQ(item->dataState, 1);
}

// A typed value by the columns it goes into, on the quantity page.
TEST_F(SalesWindow, TypedValuesKeepTheAmountLinked) {
  struct Case {
    const char* what;
    double q, p;  // typed first: the amount follows
    int first, last;
    const char* typed;
    double q2, p2, a2;
  };
  const Case cases[] = {
      {"amount with a price", 0, 2, 3, 3, "500", 250, 2, 500},
      {"amount alone stays", 0, 0, 3, 3, "500", 0, 0, 500},
      {"amount with a quantity", 4, 1, 3, 3, "500", 4, 125, 500},
      {"quantity and price", 1, 1, 1, 2, "7", 7, 7, 49},
      {"price and amount", 5, 1, 2, 3, "7", 1, 7, 7},
      {"all three but 0", 2, 3, 1, 3, "7", 2, 3, 6},
      {"all three 0", 2, 3, 1, 3, "0", 0, 0, 0},
      {"quantity", 2, 3, 1, 1, "4", 4, 3, 12},
      {"negative quantity", 2, 3, 1, 1, "-1", -1, 3, -3},
  };
  open();
  for (const Case& c : cases) {
    type_row(2, c.q, c.p);
    select(c.first, 2, c.last, 2);
    type(c.typed);
    expect_row(2, c.q2, c.p2, c.a2, c.what);
  }
  keep_picture(window, "win_sales_typed");
}

TEST_F(SalesWindow, TypingRunsDownTheSelectedRows) {
  open();
  for (int r = 1; r <= 3; ++r) type_row(r, 1, 2);
  select(1, 1, 1, 2);
  type("3");
  expect_row(1, 3, 2, 6, "row 1");
  expect_row(2, 3, 2, 6, "row 2");
  expect_row(3, 1, 2, 2, "row 3 not selected");
}

// A negative value on the revenue page is refused with a word naming its
// column, as the sales table editor refuses it, and stays in the input
// line for correction: it was dropped without a word.
TEST_F(SalesWindow, TheRevenuePageTakesNoNegativeValue) {
  open();
  type_row(1, 3, 4);
  page(1);
  type_cell(1, 1, "5");
  const struct {
    int column;
    const char* says;  // the message's first line
  } cases[] = {{1, "Indirect tax (%) takes a percentage of 0 or more."},
               {2, "Other revenue (%) takes a percentage of 0 or more."},
               {3, "Other revenue (amount) takes a number of 0 or more."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    user::Messages messages;
    select(c.column, 1, c.column, 1);
    type("-1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].argument.substr(0, messages.shown[0].argument.find('\n')), c.says);
    EXPECT_EQ(user::text(Vgm_ChildByName(window, "InputTEd")), "-1");
    user::press(keys::Escape);  // the entry given up
  }
  EXPECT_EQ(cell(1, 1), "5.00");
  select(1, 1, 3, 1);
  type("8");
  EXPECT_EQ(cell(1, 1), "8.00");
  EXPECT_EQ(cell(2, 1), "8.00");
  EXPECT_EQ(cell(3, 1), "8.00");
  keep_picture(window, "win_sales_revenue");
  page(0);
  expect_row(1, 3, 4, 12, "page 0 untouched");
}

// A negative supplement, other-revenue percentage or other revenue pasted
// on the revenue page leaves its cell as it was, and the paste says so
// once it is done: one message, a line per column, how many, in which
// periods and what each takes. They were left out without a word. What the
// cells take stays taken, and OK stores it.
TEST_F(SalesWindow, APasteOnTheRevenuePageTellsTheValuesItDidNotTake) {
  const std::string notTaken = "A pasted value was not taken, in ";
  const struct {
    const char* what;
    const char* percent;  // the paste dialog's
    const char* pasted;   // over rows 1 to 3, the three columns
    std::string told;     // "": no message
    double shown[3][3];   // rows 1 to 3 afterwards
  } cases[] = {
      {"every value taken", "100", "1\t2\t3\n4\t5\t6\n7\t8\t9", "", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
      {"negative percentages", "100", "-1\t2\t3\n4\t-5\t6\n-7\t8\t9",
       "2 pasted values were not taken, in 01/2029, 01/2031: Indirect tax (%) takes a percentage of 0 or more.\n" +
           notTaken + "01/2030: Other revenue (%) takes a percentage of 0 or more.",
       {{5, 2, 3}, {4, 5, 6}, {5, 8, 9}}},
      {"a negative other revenue at 50 %", "50", "2\t4\t-10\n2\t4\t10\n2\t4\t10",
       notTaken + "01/2029: Other revenue (amount) takes a number of 0 or more.", {{1, 2, 5}, {1, 2, 5}, {1, 2, 5}}},
  };
  open();
  type_row(1, 3, 4);
  page(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    select(1, 1, 3, 3);
    type("5");
    commands.answer_paste(c.percent);
    std::vector<user::Message> told;
    {
      user::Messages boxes;
      paste_at(1, 1, 3, 3, c.pasted);
      told = boxes.shown;
    }
    EXPECT_EQ(told, user::told_as_given(c.told));
    for (int row = 1; row <= 3; ++row) {
      for (int column = 1; column <= 3; ++column) {
        EXPECT_EQ(cell(column, row), number(c.shown[row - 1][column - 1])) << column << ", " << row;
      }
    }
  }
  ok();
  auto* block = dynamic_cast<SalesData*>(item->data.get());
  ASSERT_NE(block, nullptr);
  EXPECT_DOUBLE_EQ(block->entries[0].revenuePercentA, 1.0);
  EXPECT_DOUBLE_EQ(block->entries[0].revenuePercentB, 2.0);
  EXPECT_DOUBLE_EQ(block->entries[0].furtherAmount, 5.0);
}

TEST_F(SalesWindow, CutsShareCopiesAndPastes) {
  open();
  type_row(1, 10, 3);
  select(3, 1, 3, 1);
  EXPECT_EQ(copied(commandCut), "30.000000");
  expect_row(1, 10, 0, 0, "cut amount");

  type_row(1, 10, 3);
  // The share dialog's percentage.
  commands.answer_share("40");
  select(1, 1, 3, 1);
  EXPECT_EQ(copied(commandCopyShare), "4.000000\t3.000000\t12.000000");
  expect_row(1, 6, 3, 18, "share");

  // The paste dialog's percentage.
  commands.answer_paste("50");
  type_row(2, 0, 0);
  paste_at(1, 2, 3, 2, "10\t3\t30");
  expect_row(2, 5, 3, 15, "paste at 50 %");

  commands.answer_paste("100");
  type_row(3, 0, 0);
  paste_at(3, 3, 3, 3, "500");
  expect_row(3, 0, 0, 500, "amount-only paste");

  type_row(1, 2, 5);
  select(1, 1, 3, 1);
  EXPECT_EQ(copied(commandCopy), "2.000000\t5.000000\t10.000000");
  expect_row(1, 2, 5, 10, "copy leaves the row");
}

// The percentage typed into the program's own dialog, as a user does: the
// command then acts on the cells selected before the dialog opened, and
// the grid has the keys again.
TEST_F(SalesWindow, ThePercentageDialogActsOnTheGridItCameFrom) {
  struct Case {
    const char* what;
    int command;
    const char* percent;
    user::Answer answer;
    const char* onClipboard;
    const char* clipboardAfter;
    double q, p, a;  // row 1 after the command; typed before: 10 at 3
  };
  // Hand computation: 40 % of 10, 3 and 30 copied, 60 % kept (the price
  // stays); 50 % of the pasted 10 at 3.
  const Case cases[] = {
      {"share copied", commandCopyShare, "40", user::Answer::ok, "", "4.000000\t3.000000\t12.000000", 6, 3, 18},
      {"share cancelled", commandCopyShare, "40", user::Answer::cancel, "", "", 10, 3, 30},
      {"paste at 50 %", commandPaste, "50", user::Answer::ok, "10\t3\t30", "10\t3\t30", 5, 3, 15},
      {"paste cancelled", commandPaste, "50", user::Answer::cancel, "20\t3\t60", "20\t3\t60", 10, 3, 30},
  };
  open();
  for (const Case& c : cases) {
    // The clipboard filled first: Paste is offered once the cells are chosen.
    user::put_on_clipboard(c.onClipboard);
    type_row(1, 10, 3);
    select(1, 1, 3, 1);
    VgmWidget* focus = Vgm_FocusWidget();
    commands.answer_share(c.percent, c.answer);
    commands.answer_paste(c.percent, user::PasteReach::block, c.answer);
    EXPECT_TRUE(user::choose_command(window, c.command)) << c.what;
    EXPECT_EQ(user::clipboard(), c.clipboardAfter) << c.what;
    expect_row(1, c.q, c.p, c.a, c.what);
    EXPECT_EQ(Vgm_FocusWidget(), focus) << c.what;
  }
}

TEST_F(SalesWindow, DefaultsStoredByOkDeleteTheBlock) {
  settings.defaultEntryForm = quantityFirst;
  ASSERT_NE(item->data, nullptr);
  open();
  const int rows = slots[slot].data.productionPeriods();
  // Price and amount typed 0 together leave quantity 1: the defaults.
  select(2, 1, 3, rows);
  type("0");
  page(1);
  select(3, 1, 3, rows);
  type("0");
  ok();
  EXPECT_EQ(item->data, nullptr);
  EXPECT_EQ(item->dataState, 1);
  EXPECT_EQ(item->linkedItem, nullptr);
}

TEST_F(SalesWindow, ChangedValuesAreStoredAndOutdateTheResults) {
  open();
  slots[slot].resultsValid = 1;
  slots[slot].modified = 0;
  type_row(1, 120, 5);
  ok();
  auto* block = dynamic_cast<SalesData*>(item->data.get());
  ASSERT_NE(block, nullptr);
  expect_entry(block->entries[0], 120, 5, 600, "stored");
  EXPECT_EQ(item->dataState, 0);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_EQ(slots[slot].modified, 1);
}

// After a click on the revenue page's tab the framed cell (the grid keeps
// its place) takes what is typed; a value still standing in the input line
// goes into the page it was typed for.
TEST_F(SalesWindow, AfterAPageSwitchTheFramedCellTakesTyping) {
  open();
  select(1, 2, 1, 2);
  user::type("9");
  page(1);
  user::type("6");
  user::tab();
  EXPECT_EQ(cell(1, 2), "6.00");
  ok();
  auto* block = dynamic_cast<SalesData*>(item->data.get());
  ASSERT_NE(block, nullptr);
  EXPECT_DOUBLE_EQ(block->entries[1].quantity, 9.0);
  EXPECT_DOUBLE_EQ(block->entries[1].revenuePercentA, 6.0);
}

TEST_F(SalesWindow, AnUnchangedWindowKeepsTheResults) {
  open();
  slots[slot].resultsValid = 1;
  slots[slot].modified = 0;
  ok();
  EXPECT_EQ(slots[slot].resultsValid, 1);
  EXPECT_EQ(slots[slot].modified, 0);
}

TEST_F(SalesWindow, PeriodsBeforeTheProductsSalesAreMarked) {
  slots[slot].data.products[0].image.firstPeriod = 3;
  open();
  VgmCellFormat marked = user::cell_format(grid(), 0, 1);
  const VgmCellFormat plain = user::cell_format(grid(), 0, 3);
  EXPECT_EQ(marked.back, Vgm_Color("Color6"));
  EXPECT_EQ(marked.fore, Vgm_Color("Color9"));
  EXPECT_NE(plain.back, Vgm_Color("Color6"));
  marked = user::cell_format(grid(), 0, 2);
  EXPECT_EQ(marked.back, Vgm_Color("Color6"));
  keep_picture(window, "win_sales_marked");
}

}  // namespace

namespace {

TEST_F(SalesWindow, TheViewShowsTheChangedValuesAndStoresNothing) {
  register_window(WindowKind::salesView, salesView);
  auto* block = dynamic_cast<SalesData*>(item->data.get());
  ASSERT_NE(block, nullptr);
  block->entries[0].quantity = 10.0;
  block->entries[0].unitPrice = 2.0;
  block->entries[0].amount = 20.0;
  const std::vector<SalesEntry> before = block->entries;
  then([](VgmWidget* w) {
    VgmWidget* g = Vgm_ChildByName(w, "SalesLBox");
    EXPECT_EQ(Tkit_EditText(Vgm_ChildByName(w, "ChangeTEd")), text_by_number(1210, 0));
    keep_picture(w, "win_sales_view");
    (void)g;
    SalesEntry e{};
    e.quantity = 10.0;
    e.unitPrice = 2.0;
    EXPECT_DOUBLE_EQ(changed_sales_value(e, 10.0, -50.0, 1), 11.0);
    EXPECT_DOUBLE_EQ(changed_sales_value(e, 10.0, -50.0, 2), 1.0);
    EXPECT_DOUBLE_EQ(changed_sales_value(e, 10.0, -50.0, 3), 11.0);
    user::click(Vgm_ChildByName(w, "CloseBut"));
  });
  WindowRequest r;
  r.kind = WindowKind::salesView;
  r.object = item;
  r.slot = slot;
  r.values[0] = 1000;
  r.values[1] = -5000;
  open_window(r);
  EXPECT_EQ(std::memcmp(before.data(), block->entries.data(), before.size() * sizeof(SalesEntry)), 0);
}

}  // namespace
