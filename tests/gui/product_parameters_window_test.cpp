// The per-product parameters window: the defaults of a new project and no
// blocks for them, the opening stock's linked columns by typing, cutting
// and pasting, the run-down days, the pages and the store.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/records/product_record.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "gui_test_support.h"
#include "item_window_fixture.h"
#include "settings_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/stb_rules.h"
#include "user_driver.h"

namespace {

constexpr int slot = 1;
constexpr double days = 45.0;

// The dairy's three products with opening values switched on.
class ProductParameters : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    register_window(WindowKind::productParameters, productParametersWindow);
    samples::build_multi_product_plant(slot);
    settings.defaultCoverage = days;
    slots[slot].data.image.stbEnabled = 1;
    create_item_branch(kindProductParameters, 0, slot);
    item = samples::input(kindProductParameters, {}, slot);
    ASSERT_NE(item, nullptr);
  }
  void open() { open_on_item(WindowKind::productParameters); }
  VgmWidget* grid() {
    const bool stock = Tkit_NotebookCurrentPage(Vgm_ChildByName(window, "NBook")) == 0;
    return Vgm_ChildByName(window, stock ? "OLBox" : "ALBox");
  }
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
  std::string cell(int column, int row) { return user::cell(grid(), column, row); }
  // Edit > Cut or Edit > Copy a share: what went to the clipboard.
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
  // A product's opening stock typed: the quantity, then the unit value
  // (the value follows).
  void type_stock(int p, double q, double u) {
    type_cell(1, p, number(q));
    type_cell(2, p, number(u));
  }
  static std::string number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
  }
  void expect_stock(int p, double q, double u, double v, const std::string& what) {
    EXPECT_EQ(cell(1, p), number(q)) << what;
    EXPECT_EQ(cell(2, p), number(u)) << what;
    EXPECT_EQ(cell(3, p), number(v)) << what;
  }

  user::ProgramCommands commands;
};

TEST_F(ProductParameters, ANewProjectShowsTheDefaultsAndKeepsNoBlocks) {
  open();
  EXPECT_EQ(cell(4, 1), "100.00");
  keep_picture(window, "win_stb_stock");
  page(2);
  EXPECT_EQ(cell(1, 2), number(days));
  keep_picture(window, "win_stb_fixed");
  page(3);
  EXPECT_EQ(cell(2, 2), number(days));
  ok();
  EXPECT_FALSE(Vgm_WindowExists(window));
  EXPECT_EQ(slots[slot].data.stbData, nullptr);
  for (const ProductRecord& p : slots[slot].data.products) EXPECT_EQ(p.parameters, nullptr);
}

// A value typed into the stock columns selected in a row.
TEST_F(ProductParameters, TheStockValueFollowsQuantityAndUnitValue) {
  struct Case {
    const char* what;
    double q, u;  // typed first: the value follows
    int first, last;
    const char* typed;
    double q2, u2, v2;
  };
  const Case cases[] = {
      {"value with a quantity", 4, 0, 3, 3, "200", 4, 50, 200},
      {"value with a unit value", 0, 8, 3, 3, "200", 25, 8, 200},
      {"value alone", 0, 0, 3, 3, "200", 0, 0, 200},
      {"quantity", 2, 3, 1, 1, "5", 5, 3, 15},
      {"unit value", 2, 3, 2, 2, "5", 2, 5, 10},
      {"quantity and unit value", 2, 3, 1, 2, "5", 5, 5, 25},
      {"unit value and value", 2, 3, 2, 3, "5", 1, 5, 5},
      {"all three but 0", 2, 3, 1, 3, "5", 2, 3, 6},
      {"all three 0", 2, 3, 1, 3, "0", 0, 0, 0},
  };
  open();
  for (const Case& c : cases) {
    type_stock(2, c.q, c.u);
    select(c.first, 2, c.last, 2);
    type(c.typed);
    expect_stock(2, c.q2, c.u2, c.v2, c.what);
  }
}

TEST_F(ProductParameters, TheLocalAndForeignSharesMakeAHundred) {
  open();
  select(4, 1, 4, 1);
  type("30");
  EXPECT_EQ(cell(4, 1), "30.00");
  EXPECT_EQ(cell(5, 1), "70.00");
  // A share beyond 0 to 100 is refused with a word, kept in the input line
  // for correction; given up, it changed nothing. It was dropped unsaid.
  struct Refused {
    int column;
    const char* typed;
    const char* says;
  };
  const Refused refused[] = {{4, "120", "Local takes a percentage from 0 to 100."},
                             {5, "-5", "Foreign takes a percentage from 0 to 100."}};
  for (const Refused& r : refused) {
    user::Messages boxes;
    select(r.column, 1, r.column, 1);
    type(r.typed);
    ASSERT_EQ(boxes.shown.size(), 1u) << r.typed;
    EXPECT_EQ(boxes.shown[0].number, messageGivenText);
    EXPECT_EQ(boxes.shown[0].argument.substr(0, boxes.shown[0].argument.find('\n')), r.says);
    EXPECT_EQ(user::text(Vgm_ChildByName(window, "InputTEd")), r.typed);
    user::press(keys::Escape);
    EXPECT_EQ(cell(4, 1), "30.00");
    EXPECT_EQ(cell(5, 1), "70.00");
  }
  select(5, 1, 5, 1);
  type("10");
  EXPECT_EQ(cell(4, 1), "90.00");
  {
    // Both columns take only 50, and say so.
    user::Messages boxes;
    select(4, 1, 5, 1);
    type("40");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].argument.substr(0, boxes.shown[0].argument.find('\n')),
              "Local and Foreign stand for one value: selected together they take only 50. Select one of them to "
              "type another number.");
    EXPECT_EQ(cell(4, 1), "90.00");
  }
  select(4, 1, 5, 1);
  type("50");
  EXPECT_EQ(cell(5, 1), "50.00");
}

TEST_F(ProductParameters, CutsAndPastesOfTheStock) {
  open();
  type_stock(1, 10, 2);
  type_cell(4, 1, "40");
  select(1, 1, 1, 1);
  EXPECT_EQ(copied(commandCut), "10.000000");
  expect_stock(1, 0, 2, 0, "cut quantity");
  EXPECT_EQ(cell(4, 1), "40.00");
  select(4, 1, 5, 1);
  copied(commandCut);
  EXPECT_EQ(cell(4, 1), "100.00");
  EXPECT_EQ(cell(5, 1), "0.00");
  // A share of opening values copies the headings only, changing nothing.
  type_stock(1, 10, 2);
  select(1, 1, 3, 1);
  EXPECT_EQ(copied(commandCopyShare), "\t\t");
  expect_stock(1, 10, 2, 20, "share");

  paste_at(1, 2, 3, 2, "10\t2\t50");
  expect_stock(2, 25, 2, 50, "quantity, unit value and value from column 1");
  type_stock(3, 4, 0);
  paste_at(3, 3, 3, 3, "100");
  expect_stock(3, 4, 25, 100, "a value");
  keep_picture(window, "win_stb_pasted");
}

TEST_F(ProductParameters, TheRunDownDaysAreNeverNegativeAndCutBackToTheDefault) {
  open();
  page(2);
  select(1, 2, 2, 2);
  type("30");
  EXPECT_EQ(cell(1, 2), "30.00");
  EXPECT_EQ(cell(2, 2), "30.00");
  paste_at(1, 2, 2, 2, "-5\t12");
  EXPECT_EQ(cell(1, 2), "30.00");
  EXPECT_EQ(cell(2, 2), "12.00");
  select(1, 2, 1, 2);
  copied(commandCut);
  EXPECT_EQ(cell(1, 2), number(days));
  // The further fixed value has no foreign part.
  select(1, 4, 2, 4);
  type("7");
  EXPECT_EQ(cell(1, 4), "7.00");
  page(3);
  EXPECT_EQ(Tkit_ListRowCount(grid()), 2);
  select(1, 1, 1, 1);
  type("900");
  EXPECT_EQ(cell(1, 1), "900.00");
  ok();
  ASSERT_NE(slots[slot].data.stbData, nullptr);
  EXPECT_DOUBLE_EQ(slots[slot].data.stbData->salesOpenDaysForeign, 12.0);
  EXPECT_DOUBLE_EQ(slots[slot].data.stbData->fixedOpenExtraLocal, 7.0);
  EXPECT_DOUBLE_EQ(slots[slot].data.stbData->liabilitiesOpenLocal, 900.0);
}

// The rows of the receivables' page by their names; the last one is the
// cash the cash flow starts from (it was named "Other values").
TEST_F(ProductParameters, TheReceivablesPageNamesEachRowForWhatItHolds) {
  open();
  page(2);
  const char* const names[] = {"Receivables", "Run-down of receivables (days)", "Cash in hand", "Cash invested, local",
                               "Opening cash balance"};
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(cell(0, row), names[row - 1]) << row;
}

TEST_F(ProductParameters, AChangedValueIsStoredWithEveryBlock) {
  open();
  page(1);
  select(2, 3, 2, 3);
  type("1500");
  EXPECT_EQ(cell(2, 3), "1,500.00");
  slots[slot].resultsValid = 1;
  ok();
  EXPECT_FALSE(Vgm_WindowExists(window));
  const ProjectData& data = slots[slot].data;
  ASSERT_NE(data.stbData, nullptr);
  EXPECT_DOUBLE_EQ(data.stbData->salesOpenDaysLocal, days);
  ASSERT_NE(data.products[2].parameters, nullptr);
  EXPECT_DOUBLE_EQ(data.products[2].parameters->openAmountForeign, 1500.0);
  ASSERT_NE(data.products[0].parameters, nullptr);
  EXPECT_EQ(item->dataState, 0);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_EQ(slots[slot].modified, 1);
}

// The stock page has a grid of its own: after a click on another page's
// tab the framed cell of that page's grid takes what is typed, also with a
// value still standing in the input line, which goes into the stock.
TEST_F(ProductParameters, AfterAPageSwitchTheFramedCellTakesTyping) {
  open();
  select(1, 2, 1, 2);
  user::type("6");
  page(1);
  user::type("250");
  user::tab();
  EXPECT_EQ(cell(1, 1), "250.00");
  ok();
  ASSERT_NE(slots[slot].data.products[0].parameters, nullptr);
  EXPECT_DOUBLE_EQ(slots[slot].data.products[0].parameters->openAmountLocal, 250.0);
  ASSERT_NE(slots[slot].data.products[1].parameters, nullptr);
  EXPECT_DOUBLE_EQ(slots[slot].data.products[1].parameters->stockQuantity, 6.0);
}

}  // namespace
