// The sales programme window: quantity, unit price and amount kept linked
// by typing, cutting, copying a share and pasting; the revenue page's
// values never negative; a programme of defaults is no data; the periods
// outside the product's sales marked.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "input_window_driver.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/texts.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "gui_test_support.h"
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

namespace {

constexpr int slot = 1;
constexpr int answerNo = 3;
constexpr int modeCopy = 1;
constexpr int modeCut = 2;
constexpr int modeShare = 3;
constexpr int quantityFirst = 1;

class SalesWindow : public SettingsDialogTest {
 protected:
  void SetUp() override {
    SettingsDialogTest::SetUp();
    register_window(WindowKind::sales, salesWindow);
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    samples::build_single_product_plant(slot);
    item = samples::input(kindSales, {1}, slot);
    ASSERT_NE(item, nullptr);
    ASSERT_GE(slots[slot].data.productionPeriods(), 3);
    slots[slot].editContext.changePercent = 100.0;
    slots[slot].editContext.pastePercent = 100.0;
    slots[slot].editContext.pasteOption = 0;
  }
  void TearDown() override {
    if (window && Vgm_WindowExists(window)) {
      MessageBoxHooks hooks{};
      hooks.askYesAllNoCancel = [](int, const char*, int) { return answerNo; };
      set_message_box_hooks(hooks);
      closeReason = closeCancel;
      Vgm_CloseWindow(window);
      Vgm_ProcessEvents();
    }
    project.reset();
    SettingsDialogTest::TearDown();
  }
  void open() {
    ASSERT_EQ(open_window(WindowKind::sales, item, slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
  }
  VgmWidget* grid() { return Vgm_ChildByName(window, "SalesLBox"); }
  SalesData& work() { return *static_cast<SalesData*>(item->workCopy); }
  SalesEntry& row(int r) { return work().entries[static_cast<std::size_t>(r) - 1]; }
  void set_row(int r, double q, double p, double a) {
    row(r).quantity = q;
    row(r).unitPrice = p;
    row(r).amount = a;
  }
  void page(int n) {
    Tkit_NotebookSetPage(Vgm_ChildByName(window, "NBook"), n);
    Vgm_ProcessEvents();
  }
  void select(int c0, int r0, int c1, int r1) { input_window_driver::select_cells(grid(), c0, r0, c1, r1); }
  void type(const std::string& text) { input_window_driver::type_in_line(window, text); }
  std::string copied(int mode) { return input_window_driver::copied(window, WindowKind::sales, mode); }
  void paste(const char* text) { input_window_driver::paste(window, WindowKind::sales, text); }
  void ok() { input_window_driver::press_ok(window); }

  std::unique_ptr<TemplateSlot> project;
  InputItem* item = nullptr;
  VgmWidget* window = nullptr;
};

void expect_row(const SalesEntry& e, double q, double p, double a, const std::string& what) {
  EXPECT_DOUBLE_EQ(e.quantity, q) << what;
  EXPECT_DOUBLE_EQ(e.unitPrice, p) << what;
  EXPECT_DOUBLE_EQ(e.amount, a) << what;
}

TEST_F(SalesWindow, NewItemShowsTheDefaultsAndIsNotStoredByOk) {
  settings.defaultEntryForm = quantityFirst;
  item->data.reset();
  item->dataState = 1;
  open();
  for (int r = 1; r <= slots[slot].data.productionPeriods(); ++r) expect_row(row(r), 1.0, 0.0, 0.0, "new");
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
    double q, p, a;
    int first, last;
    const char* typed;
    double q2, p2, a2;
  };
  const Case cases[] = {
      {"amount with a price", 0, 2, 0, 3, 3, "500", 250, 2, 500},
      {"amount alone stays", 0, 0, 0, 3, 3, "500", 0, 0, 500},
      {"amount with a quantity", 4, 1, 4, 3, 3, "500", 4, 125, 500},
      {"quantity and price", 1, 1, 1, 1, 2, "7", 7, 7, 49},
      {"price and amount", 5, 1, 5, 2, 3, "7", 1, 7, 7},
      {"all three but 0", 2, 3, 6, 1, 3, "7", 2, 3, 6},
      {"all three 0", 2, 3, 6, 1, 3, "0", 0, 0, 0},
      {"quantity", 2, 3, 6, 1, 1, "4", 4, 3, 12},
      {"negative quantity", 2, 3, 6, 1, 1, "-1", -1, 3, -3},
  };
  open();
  for (const Case& c : cases) {
    set_row(2, c.q, c.p, c.a);
    select(c.first, 2, c.last, 2);
    type(c.typed);
    expect_row(row(2), c.q2, c.p2, c.a2, c.what);
  }
  keep_picture(window, "win_sales_typed");
}

TEST_F(SalesWindow, TypingRunsDownTheSelectedRows) {
  open();
  for (int r = 1; r <= 3; ++r) set_row(r, 1, 2, 2);
  select(1, 1, 1, 2);
  type("3");
  expect_row(row(1), 3, 2, 6, "row 1");
  expect_row(row(2), 3, 2, 6, "row 2");
  expect_row(row(3), 1, 2, 2, "row 3 not selected");
}

TEST_F(SalesWindow, TheRevenuePageTakesNoNegativeValue) {
  open();
  page(1);
  row(1).revenuePercentA = 5.0;
  select(1, 1, 1, 1);
  type("-1");
  EXPECT_DOUBLE_EQ(row(1).revenuePercentA, 5.0);
  select(1, 1, 3, 1);
  type("8");
  EXPECT_DOUBLE_EQ(row(1).revenuePercentA, 8.0);
  EXPECT_DOUBLE_EQ(row(1).revenuePercentB, 8.0);
  EXPECT_DOUBLE_EQ(row(1).furtherAmount, 8.0);
  expect_row(row(1), row(1).quantity, row(1).unitPrice, row(1).amount, "page 0 untouched");
  keep_picture(window, "win_sales_revenue");
}

TEST_F(SalesWindow, CutsShareCopiesAndPastes) {
  open();
  set_row(1, 10, 3, 30);
  select(3, 1, 3, 1);
  EXPECT_EQ(copied(modeCut), "30.000000");
  expect_row(row(1), 10, 0, 0, "cut amount");

  set_row(1, 10, 3, 30);
  slots[slot].editContext.changePercent = 40.0;
  select(1, 1, 3, 1);
  EXPECT_EQ(copied(modeShare), "4.000000\t3.000000\t12.000000");
  expect_row(row(1), 6, 3, 18, "share");

  slots[slot].editContext.pastePercent = 50.0;
  set_row(2, 0, 0, 0);
  select(1, 2, 3, 2);
  paste("10\t3\t30");
  expect_row(row(2), 5, 3, 15, "paste at 50 %");

  slots[slot].editContext.pastePercent = 100.0;
  set_row(3, 0, 0, 0);
  select(3, 3, 3, 3);
  paste("500");
  expect_row(row(3), 0, 0, 500, "amount-only paste");

  set_row(1, 2, 5, 10);
  select(1, 1, 3, 1);
  EXPECT_EQ(copied(modeCopy), "2.000000\t5.000000\t10.000000");
  expect_row(row(1), 2, 5, 10, "copy leaves the row");
}

TEST_F(SalesWindow, DefaultsStoredByOkDeleteTheBlock) {
  settings.defaultEntryForm = quantityFirst;
  ASSERT_NE(item->data, nullptr);
  open();
  for (int r = 1; r <= slots[slot].data.productionPeriods(); ++r) set_row(r, 1, 0, 0);
  for (SalesEntry& e : work().entries) e.furtherAmount = 0.0;
  ok();
  EXPECT_EQ(item->data, nullptr);
  EXPECT_EQ(item->dataState, 1);
  EXPECT_EQ(item->linkedItem, nullptr);
}

TEST_F(SalesWindow, ChangedValuesAreStoredAndOutdateTheResults) {
  open();
  slots[slot].resultsValid = 1;
  slots[slot].modified = 0;
  set_row(1, 120, 5, 600);
  ok();
  auto* block = dynamic_cast<SalesData*>(item->data.get());
  ASSERT_NE(block, nullptr);
  expect_row(block->entries[0], 120, 5, 600, "stored");
  EXPECT_EQ(item->dataState, 0);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_EQ(slots[slot].modified, 1);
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
  VgmCellFormat marked, plain;
  Tkit_ListSetCursor(grid(), 0, 1);
  Tkit_ListGetCellFormat(grid(), &marked);
  Tkit_ListSetCursor(grid(), 0, 3);
  Tkit_ListGetCellFormat(grid(), &plain);
  EXPECT_EQ(marked.back, Vgm_Color("Color6"));
  EXPECT_EQ(marked.fore, Vgm_Color("Color9"));
  EXPECT_NE(plain.back, Vgm_Color("Color6"));
  Tkit_ListSetCursor(grid(), 0, 2);
  Tkit_ListGetCellFormat(grid(), &marked);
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
    Tkit_ButtonPress(Vgm_ChildByName(w, "CloseBut"));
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
