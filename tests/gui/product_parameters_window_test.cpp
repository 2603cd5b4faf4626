// The per-product parameters window: the defaults of a new project and no
// blocks for them, the opening stock's linked columns by typing, cutting
// and pasting, the run-down days, the pages and the store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "input_window_driver.h"
#include "model/project_slot.h"
#include "model/records/product_record.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "gui_test_support.h"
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

namespace {

constexpr int slot = 1;
constexpr int answerNo = 3;
constexpr int modeCut = 2;
constexpr int modeShare = 3;
constexpr double days = 45.0;

// The dairy's three products with opening values switched on.
class ProductParameters : public SettingsDialogTest {
 protected:
  void SetUp() override {
    SettingsDialogTest::SetUp();
    register_window(WindowKind::productParameters, productParametersWindow);
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    samples::build_multi_product_plant(slot);
    settings.defaultCoverage = days;
    slots[slot].data.image.stbEnabled = 1;
    create_item_branch(kindProductParameters, 0, slot);
    item = samples::input(kindProductParameters, {}, slot);
    ASSERT_NE(item, nullptr);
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
    ASSERT_EQ(open_window(WindowKind::productParameters, item, slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
  }
  StbWork& work() { return *static_cast<StbWork*>(item->workCopy); }
  StbEntry& product(int p) { return work().entries[p - 1]; }
  VgmWidget* grid() {
    const bool stock = Tkit_NotebookCurrentPage(Vgm_ChildByName(window, "NBook")) == 0;
    return Vgm_ChildByName(window, stock ? "OLBox" : "ALBox");
  }
  void page(int n) {
    Tkit_NotebookSetPage(Vgm_ChildByName(window, "NBook"), n);
    Vgm_ProcessEvents();
  }
  void select(int c0, int r0, int c1, int r1) { input_window_driver::select_cells(grid(), c0, r0, c1, r1); }
  void type(const std::string& text) { input_window_driver::type_in_line(window, text); }
  std::string copied(int mode) { return input_window_driver::copied(window, WindowKind::productParameters, mode); }
  void paste(const char* text) { input_window_driver::paste(window, WindowKind::productParameters, text); }
  void ok() { input_window_driver::press_ok(window); }
  void set_stock(int p, double q, double u, double v) {
    product(p).stockQuantity = q;
    product(p).stockUnitValue = u;
    product(p).stockValue = v;
  }
  void expect_stock(int p, double q, double u, double v, const std::string& what) {
    EXPECT_DOUBLE_EQ(product(p).stockQuantity, q) << what;
    EXPECT_DOUBLE_EQ(product(p).stockUnitValue, u) << what;
    EXPECT_DOUBLE_EQ(product(p).stockValue, v) << what;
  }

  std::unique_ptr<TemplateSlot> project;
  InputItem* item = nullptr;
  VgmWidget* window = nullptr;
};

TEST_F(ProductParameters, ANewProjectShowsTheDefaultsAndKeepsNoBlocks) {
  open();
  EXPECT_DOUBLE_EQ(product(1).stockLocalPercent, 100.0);
  EXPECT_DOUBLE_EQ(work().data.salesOpenDaysLocal, days);
  EXPECT_DOUBLE_EQ(work().data.liabilitiesOpenDaysForeign, days);
  keep_picture(window, "win_stb_stock");
  page(2);
  keep_picture(window, "win_stb_fixed");
  ok();
  EXPECT_FALSE(Vgm_WindowExists(window));
  EXPECT_EQ(slots[slot].data.stbData, nullptr);
  for (const ProductRecord& p : slots[slot].data.products) EXPECT_EQ(p.parameters, nullptr);
}

// A value typed into the stock columns selected in a row.
TEST_F(ProductParameters, TheStockValueFollowsQuantityAndUnitValue) {
  struct Case {
    const char* what;
    double q, u, v;
    int first, last;
    const char* typed;
    double q2, u2, v2;
  };
  const Case cases[] = {
      {"value with a quantity", 4, 0, 0, 3, 3, "200", 4, 50, 200},
      {"value with a unit value", 0, 8, 0, 3, 3, "200", 25, 8, 200},
      {"value alone", 0, 0, 0, 3, 3, "200", 0, 0, 200},
      {"quantity", 2, 3, 6, 1, 1, "5", 5, 3, 15},
      {"unit value", 2, 3, 6, 2, 2, "5", 2, 5, 10},
      {"quantity and unit value", 2, 3, 6, 1, 2, "5", 5, 5, 25},
      {"unit value and value", 2, 3, 6, 2, 3, "5", 1, 5, 5},
      {"all three but 0", 2, 3, 6, 1, 3, "5", 2, 3, 6},
      {"all three 0", 2, 3, 6, 1, 3, "0", 0, 0, 0},
  };
  open();
  for (const Case& c : cases) {
    set_stock(2, c.q, c.u, c.v);
    select(c.first, 2, c.last, 2);
    type(c.typed);
    expect_stock(2, c.q2, c.u2, c.v2, c.what);
  }
}

TEST_F(ProductParameters, TheLocalAndForeignSharesMakeAHundred) {
  open();
  select(4, 1, 4, 1);
  type("30");
  EXPECT_DOUBLE_EQ(product(1).stockLocalPercent, 30.0);
  EXPECT_DOUBLE_EQ(product(1).stockForeignPercent, 70.0);
  type("120");
  EXPECT_DOUBLE_EQ(product(1).stockLocalPercent, 30.0);
  select(5, 1, 5, 1);
  type("10");
  EXPECT_DOUBLE_EQ(product(1).stockLocalPercent, 90.0);
  select(4, 1, 5, 1);
  type("40");
  EXPECT_DOUBLE_EQ(product(1).stockLocalPercent, 90.0) << "both columns take only 50";
  type("50");
  EXPECT_DOUBLE_EQ(product(1).stockForeignPercent, 50.0);
}

TEST_F(ProductParameters, CutsAndPastesOfTheStock) {
  open();
  set_stock(1, 10, 2, 20);
  product(1).stockLocalPercent = 40.0;
  product(1).stockForeignPercent = 60.0;
  select(1, 1, 1, 1);
  EXPECT_EQ(copied(modeCut), "10.000000");
  expect_stock(1, 0, 2, 0, "cut quantity");
  EXPECT_DOUBLE_EQ(product(1).stockLocalPercent, 40.0);
  select(4, 1, 5, 1);
  copied(modeCut);
  EXPECT_DOUBLE_EQ(product(1).stockLocalPercent, 100.0);
  EXPECT_DOUBLE_EQ(product(1).stockForeignPercent, 0.0);
  // A share of opening values copies the headings only, changing nothing.
  set_stock(1, 10, 2, 20);
  select(1, 1, 3, 1);
  EXPECT_EQ(copied(modeShare), "\t\t");
  expect_stock(1, 10, 2, 20, "share");

  select(1, 2, 3, 2);
  paste("10\t2\t50");
  expect_stock(2, 25, 2, 50, "quantity, unit value and value from column 1");
  select(3, 3, 3, 3);
  set_stock(3, 4, 0, 0);
  paste("100");
  expect_stock(3, 4, 25, 100, "a value");
  keep_picture(window, "win_stb_pasted");
}

TEST_F(ProductParameters, TheRunDownDaysAreNeverNegativeAndCutBackToTheDefault) {
  open();
  page(2);
  select(1, 2, 2, 2);
  type("30");
  EXPECT_DOUBLE_EQ(work().data.salesOpenDaysLocal, 30.0);
  EXPECT_DOUBLE_EQ(work().data.salesOpenDaysForeign, 30.0);
  paste("-5\t12");
  EXPECT_DOUBLE_EQ(work().data.salesOpenDaysLocal, 30.0);
  EXPECT_DOUBLE_EQ(work().data.salesOpenDaysForeign, 12.0);
  select(1, 2, 1, 2);
  copied(modeCut);
  EXPECT_DOUBLE_EQ(work().data.salesOpenDaysLocal, days);
  // The further fixed value has no foreign part.
  select(1, 4, 2, 4);
  type("7");
  EXPECT_DOUBLE_EQ(work().data.fixedOpenExtraLocal, 7.0);
  page(3);
  EXPECT_EQ(Tkit_ListRowCount(grid()), 2);
  select(1, 1, 1, 1);
  type("900");
  EXPECT_DOUBLE_EQ(work().data.liabilitiesOpenLocal, 900.0);
}

TEST_F(ProductParameters, AChangedValueIsStoredWithEveryBlock) {
  open();
  page(1);
  select(2, 3, 2, 3);
  type("1500");
  EXPECT_DOUBLE_EQ(product(3).openAmountForeign, 1500.0);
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

}  // namespace
