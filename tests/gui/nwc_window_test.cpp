// The net working capital window: days and turnover typed, cut and pasted
// page by page, the product rows of the cost branches, the fixed values
// and the store into the committed blocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "input_window_driver.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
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
#include "windows/invest/invest_windows.h"
#include "windows/invest/nwc_rows.h"

namespace {

constexpr int slot = 1;
constexpr int answerNo = 3;
constexpr int modeCut = 2;
constexpr int modeShare = 3;
constexpr int secondStockName = 151;
constexpr int templateNames = 3;

class NwcWindow : public SettingsDialogTest {
 protected:
  void SetUp() override {
    SettingsDialogTest::SetUp();
    register_window(WindowKind::workingCapital, workingCapitalWindow);
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    samples::build_single_product_plant(slot);
    item = samples::input(kindWorkingCapital, {}, slot);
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
    ASSERT_EQ(open_window(WindowKind::workingCapital, item, slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
  }
  VgmWidget* grid() { return Vgm_ChildByName(window, "LBox"); }
  NwcRows& rows() { return *static_cast<NwcRows*>(item->workCopy); }
  void page(NwcPage p) {
    Tkit_NotebookSetPage(Vgm_ChildByName(window, "NBook"), static_cast<int>(p));
    Vgm_ProcessEvents();
  }
  // The grid row (1-based) of the stock page's second product row.
  int finished_stock_row() {
    const std::vector<NwcRow>& stock = rows().of(NwcPage::stock);
    for (std::size_t i = 0; i < stock.size(); ++i) {
      if (stock[i].nameNumber == secondStockName && stock[i].listKind == templateNames) return static_cast<int>(i) + 1;
    }
    return 0;
  }
  void select(int c0, int r0, int c1, int r1) { input_window_driver::select_cells(grid(), c0, r0, c1, r1); }
  void type(const std::string& text) { input_window_driver::type_in_line(window, text); }
  std::string copied(int mode) { return input_window_driver::copied(window, WindowKind::workingCapital, mode); }
  void paste(const char* text) { input_window_driver::paste(window, WindowKind::workingCapital, text); }
  void ok() { input_window_driver::press_ok(window); }

  std::unique_ptr<TemplateSlot> project;
  InputItem* item = nullptr;
  VgmWidget* window = nullptr;
};

TEST_F(NwcWindow, OneProductHasItsTwoStockRowsInTheFirstBranch) {
  open();
  const int r = finished_stock_row();
  ASSERT_GT(r, 0);
  ProductRecordImage& product = slots[slot].data.products[0].image;
  const std::vector<NwcRow>& stock = rows().of(NwcPage::stock);
  EXPECT_EQ(stock[static_cast<std::size_t>(r) - 1].target, &product.coverageDaysB);
  EXPECT_EQ(stock[static_cast<std::size_t>(r) - 2].target, &product.coverageDaysA);
  int productRows = 0;
  for (const NwcRow& row : stock) productRows += row.itemRow ? 0 : 1;
  EXPECT_EQ(productRows, 2);
  EXPECT_FALSE(rows().of(NwcPage::sales).empty());
  keep_picture(window, "win_nwc_stock");
}

TEST_F(NwcWindow, DaysAndTurnoverAreOneValue) {
  open();
  const int r = finished_stock_row();
  NwcRow& row = rows().of(NwcPage::stock)[static_cast<std::size_t>(r) - 1];
  select(1, r, 1, r);
  type("30");
  EXPECT_DOUBLE_EQ(row.value, 30.0);
  EXPECT_DOUBLE_EQ(row.turnover, 12.0);
  select(2, r, 2, r);
  type("4");
  EXPECT_DOUBLE_EQ(row.value, 90.0);
  type("0");
  EXPECT_DOUBLE_EQ(row.value, 0.0);
  select(1, r, 1, r);
  type("-5");
  EXPECT_DOUBLE_EQ(row.value, 0.0);
  select(1, r, 2, r);
  type("7");
  EXPECT_DOUBLE_EQ(row.value, 0.0) << "both columns take only 0";
}

TEST_F(NwcWindow, TypingDownAColumnSkipsHeadings) {
  open();
  const std::vector<NwcRow>& stock = rows().of(NwcPage::stock);
  const int n = static_cast<int>(stock.size());
  select(1, 1, 1, n);
  type("45");
  for (const NwcRow& row : stock) {
    if (row.heading) {
      EXPECT_FALSE(row.target);
    } else {
      EXPECT_DOUBLE_EQ(row.value, 45.0);
    }
  }
}

TEST_F(NwcWindow, FixedValuesCutAndPaste) {
  open();
  page(NwcPage::fixed);
  std::vector<NwcRow>& fixed = rows().of(NwcPage::fixed);
  ASSERT_EQ(fixed.size(), 4u);
  select(2, 3, 2, 3);
  EXPECT_FALSE(copied(modeCut).empty());
  EXPECT_DOUBLE_EQ(fixed[2].value, 10.0) << "a percentage is not cut from the turnover column";
  select(1, 3, 1, 3);
  copied(modeCut);
  EXPECT_DOUBLE_EQ(fixed[2].value, 0.0);
  select(1, 1, 1, 1);
  copied(modeCut);
  EXPECT_DOUBLE_EQ(fixed[0].value, settings.defaultCoverage);
  select(1, 4, 1, 4);
  paste("150");
  EXPECT_DOUBLE_EQ(fixed[3].value, 150.0);
  select(1, 4, 1, 4);
  type("120");
  EXPECT_DOUBLE_EQ(fixed[3].value, 150.0) << "typed percentages stay within 100";
  slots[slot].editContext.pastePercent = 50.0;
  select(2, 2, 2, 2);
  paste("360");
  EXPECT_DOUBLE_EQ(fixed[1].value, 2.0);
  select(1, 1, 2, 2);
  EXPECT_EQ(copied(modeShare), "");
  keep_picture(window, "win_nwc_fixed");
  slots[slot].resultsValid = 1;
  ok();
  EXPECT_FLOAT_EQ(slots[slot].data.image.nwcDaysD, 150.0f);
  EXPECT_FLOAT_EQ(slots[slot].data.image.nwcDaysB, 2.0f);
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_EQ(slots[slot].modified, 1);
}

TEST_F(NwcWindow, ProductDaysAreStoredAndAnUntouchedWindowStoresNothing) {
  open();
  const int r = finished_stock_row();
  select(1, r, 1, r);
  type("30");
  ok();
  EXPECT_FLOAT_EQ(slots[slot].data.products[0].image.coverageDaysB, 30.0f);
  slots[slot].resultsValid = 1;
  slots[slot].modified = 0;
  window = nullptr;
  open();
  ok();
  EXPECT_EQ(slots[slot].resultsValid, 1);
  EXPECT_EQ(slots[slot].modified, 0);
}

TEST_F(NwcWindow, SalesPageShowsTheSalesItemsDays) {
  open();
  page(NwcPage::sales);
  const std::vector<NwcRow>& sales = rows().of(NwcPage::sales);
  ASSERT_FALSE(sales.empty());
  bool found = false;
  for (const NwcRow& row : sales) found = found || (!row.heading && row.value == 15.0);
  EXPECT_TRUE(found);
  keep_picture(window, "win_nwc_sales");
}

}  // namespace
