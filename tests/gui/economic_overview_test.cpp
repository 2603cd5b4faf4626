// The overview of the economic outputs and inputs: one window per branch
// raised on the activated item's row, the rows and texts of items with and
// without a valuation, the inputs without the tax rates' row, copy only.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economic_fixture.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "gui_test_support.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "windows/economic/economic_windows.h"

namespace {

constexpr int outputsEntry = 7;
constexpr int inputsEntry = 8;

class Overview : public EconomicWindowTest {
 protected:
  void SetUp() override {
    EconomicWindowTest::SetUp();
    register_window(WindowKind::economicOverview, economicOverviewWindow);
    outputs = economic({2});
    ASSERT_NE(outputs, nullptr);
    valued = samples::add_user_item(kindEconomic, {2, 21}, "Canned fish", slot);
    plain = samples::add_user_item(kindEconomic, {2, 22}, "Fish meal", slot);
    InputItem* sales = samples::input(kindSales, {1}, slot);
    ASSERT_NE(sales, nullptr);
    auto block = std::make_unique<SalesData>();
    init_sales_data(*block, 1, slot);
    block->entries[0].unitPrice = 8.0;
    samples::give(sales, std::move(block));
    sales->linkedItem = valued;
    valued->linkedItem = sales;
    update_econ_item_record(sales, slot);
    sales->economicData->valuationMode = 4;
  }
  void TearDown() override {
    if (overview && Vgm_WindowExists(overview)) {
      Tkit_ButtonPress(Vgm_ChildByName(overview, "CloseBut"));
      Vgm_ProcessEvents();
    }
    EconomicWindowTest::TearDown();
  }
  int open_on(InputItem* branch, InputItem* activated, int entry) {
    int items = 0;
    for (InputItem* i = branch->firstChild; i; i = i->nextSibling) samples::for_each_item(i, [&](InputItem*) { ++items; });
    WindowRequest request;
    request.kind = WindowKind::economicOverview;
    request.object = activated;
    request.first = branch->firstChild;
    request.groupEntry = entry;
    request.values[0] = items;
    request.values[1] = items;
    request.values[2] = 1;
    request.slot = slot;
    const int result = open_window(request);
    overview = static_cast<VgmWidget*>(slots[slot].data.groupWindow[static_cast<std::size_t>(entry - 1)]->window);
    return result;
  }
  std::string copied(int row, int c0, int c1) {
    VgmWidget* grid = Vgm_ChildByName(overview, "OverviewLBox");
    Tkit_ListDeselectAll(grid);
    for (int c = c0; c <= c1; ++c) {
      Tkit_ListSetCursor(grid, c, row);
      Tkit_ListSelectCursor(grid);
    }
    const WindowModule* module = registered_window(WindowKind::economicOverview);
    std::string buffer(static_cast<std::size_t>(module->measureSelection(overview)) + 1, '\0');
    module->copySelection(overview, buffer.data(), clipboardCopy);
    return buffer.c_str();
  }
  InputItem* outputs = nullptr;
  InputItem* valued = nullptr;
  InputItem* plain = nullptr;
  VgmWidget* overview = nullptr;
};

TEST_F(Overview, ASecondItemRaisesTheSameWindowOnItsRow) {
  ASSERT_EQ(open_on(outputs, valued, outputsEntry), 1);
  VgmWidget* first = overview;
  VgmWidget* grid = Vgm_ChildByName(overview, "OverviewLBox");
  const int valuedRow = Tkit_ListCursorRow(grid);
  ASSERT_EQ(open_on(outputs, plain, outputsEntry), 1);
  EXPECT_EQ(overview, first);
  EXPECT_EQ(Tkit_ListCursorRow(grid), valuedRow + 1);
  render_test_picture(overview, "win_dsp_overview");
}

TEST_F(Overview, AnItemWithoutRecordShowsItsNameAndModeFourItsText) {
  ASSERT_EQ(open_on(outputs, valued, outputsEntry), 1);
  VgmWidget* grid = Vgm_ChildByName(overview, "OverviewLBox");
  const int row = Tkit_ListCursorRow(grid);
  EXPECT_EQ(copied(row + 1, 0, 3), "Fish meal\t\t\t");
  const std::string valuedRow = copied(row, 3, 4);
  EXPECT_EQ(valuedRow.substr(0, valuedRow.find('\t')), text_by_number(808, 0));
  const WindowModule* module = registered_window(WindowKind::economicOverview);
  std::string buffer(64, '\0');
  module->copySelection(overview, buffer.data(), clipboardCut);
  EXPECT_EQ(std::string(buffer.c_str()), "");
}

TEST_F(Overview, TheInputsHaveNoRowForTheTaxRates) {
  InputItem* inputs = economic({3});
  ASSERT_NE(inputs, nullptr);
  int items = 0;
  for (InputItem* i = inputs->firstChild; i; i = i->nextSibling) samples::for_each_item(i, [&](InputItem*) { ++items; });
  ASSERT_EQ(open_on(inputs, inputs->firstChild, inputsEntry), 1);
  EXPECT_EQ(Tkit_ListRowCount(Vgm_ChildByName(overview, "OverviewLBox")), items - 1);
  Tkit_ButtonPress(Vgm_ChildByName(overview, "CloseBut"));
  Vgm_ProcessEvents();
  EXPECT_EQ(slots[slot].data.groupWindow[inputsEntry - 1]->window, nullptr);
}

}  // namespace
