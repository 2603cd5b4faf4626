// The overview of the economic outputs and inputs: one window per branch
// raised on the activated item's row, the rows and texts of items with and
// without a valuation, the inputs without the tax rates' row, copy only.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economic_fixture.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "user_driver.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_events.h"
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
      user::click(Vgm_ChildByName(overview, "CloseBut"));
    }
    EconomicWindowTest::TearDown();
  }
  int open_on(InputItem* branch, InputItem* activated, int entry, int rowsPerItem = 1) {
    int items = 0;
    for (InputItem* i = branch->firstChild; i; i = i->nextSibling)
      samples::for_each_item(i, [&](InputItem*) { ++items; });
    WindowRequest request;
    request.kind = WindowKind::economicOverview;
    request.object = activated;
    request.first = branch->firstChild;
    request.groupEntry = entry;
    request.values[0] = items;
    request.values[1] = items * rowsPerItem;
    request.values[2] = rowsPerItem;
    request.slot = slot;
    const int result = open_window(request);
    overview = static_cast<VgmWidget*>(slots[slot].data.groupWindow[static_cast<std::size_t>(entry - 1)]->window);
    return result;
  }
  // The cells of the row selected and Edit > Copy chosen.
  std::string copied(int row, int c0, int c1) {
    user::select_cells(Vgm_ChildByName(overview, "OverviewLBox"), c0, row, c1, row);
    return command(commandCopy);
  }
  // What the command left on the clipboard.
  std::string command(int which) {
    user::put_on_clipboard("");
    user::choose_command(overview, which);
    return user::clipboard();
  }
  user::ProgramCommands commands;
  unsigned text = 0, back = 0;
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
  EXPECT_FALSE(user::command_offered(overview, commandCut)) << "nothing to cut in an overview";
}

TEST_F(Overview, TheInputsHaveNoRowForTheTaxRates) {
  InputItem* inputs = economic({3});
  ASSERT_NE(inputs, nullptr);
  int items = 0;
  for (InputItem* i = inputs->firstChild; i; i = i->nextSibling)
    samples::for_each_item(i, [&](InputItem*) { ++items; });
  ASSERT_EQ(open_on(inputs, inputs->firstChild, inputsEntry), 1);
  EXPECT_EQ(Tkit_ListRowCount(Vgm_ChildByName(overview, "OverviewLBox")), items - 1);
  user::click(Vgm_ChildByName(overview, "CloseBut"));
  EXPECT_EQ(slots[slot].data.groupWindow[inputsEntry - 1]->window, nullptr);
}

// The arrows stay on the values: the headings are reached only along the
// heading row or column, never past the last row or column; a move selects
// the new cell alone.
TEST_F(Overview, TheArrowsStayOnTheValues) {
  ASSERT_EQ(open_on(outputs, valued, outputsEntry), 1);
  VgmWidget* grid = Vgm_ChildByName(overview, "OverviewLBox");
  const int lastRow = Tkit_ListRowCount(grid), lastColumn = Tkit_ListColumnCount(grid);
  ASSERT_GE(lastRow, 2);
  ASSERT_EQ(lastColumn, 7);
  struct Case {
    int column, row, key;
    int toColumn, toRow;
  } cases[] = {
      {1, 1, keys::Up, 1, 1},                       // the first row of a value column
      {1, 2, keys::Left, 1, 2},                     // the first value column
      {2, lastRow, keys::Down, 2, lastRow},         // the last row
      {lastColumn, 1, keys::Right, lastColumn, 1},  // the last column
      {0, 1, keys::Up, 0, 0},                       // the names lead into the corner
      {1, 0, keys::Left, 0, 0},                     // so do the headings
      {1, 1, keys::Down, 1, 2},
      {1, 1, keys::Right, 2, 1},
      {2, 2, keys::Left, 1, 2},
  };
  for (const Case& c : cases) {
    user::click_cell(grid, c.column, c.row);
    user::press(c.key);
    const std::string where = std::to_string(c.column) + "," + std::to_string(c.row) + " key " + std::to_string(c.key);
    EXPECT_EQ(Tkit_ListFocusColumn(grid), c.toColumn) << where;
    EXPECT_EQ(Tkit_ListFocusRow(grid), c.toRow) << where;
    EXPECT_EQ(Tkit_ListIsSelected(grid, c.toColumn, c.toRow), 1) << where;
    EXPECT_EQ(Tkit_ListSelectedCount(grid), 1) << where;
  }
}

// The grid taking the focus selects its focus cell, so that copy has it;
// the cells selected before stay selected. The focus cell is left
// unselected by a second Control+click on it; the grid gives up the focus
// to the inputs' overview and takes it again as its window comes back to
// the front.
TEST_F(Overview, TheFocusSelectsTheFocusCell) {
  ASSERT_EQ(open_on(outputs, valued, outputsEntry), 1);
  VgmWidget* outputsOverview = overview;
  VgmWidget* grid = Vgm_ChildByName(overview, "OverviewLBox");
  user::click_cell(grid, 3, 1);
  user::click_cell(grid, 2, 2, keys::Control);
  user::click_cell(grid, 2, 2, keys::Control);
  ASSERT_EQ(Tkit_ListIsSelected(grid, 2, 2), 0);
  ASSERT_EQ(Tkit_ListSelectedCount(grid), 1);
  InputItem* inputs = economic({3});
  ASSERT_NE(inputs, nullptr);
  ASSERT_EQ(open_on(inputs, inputs->firstChild, inputsEntry), 1);
  user::activate(overview);
  ASSERT_FALSE(Vgm_HasFocus(grid));
  user::click(Vgm_ChildByName(overview, "CloseBut"));
  overview = outputsOverview;
  user::activate(overview);
  ASSERT_TRUE(Vgm_HasFocus(grid));
  EXPECT_EQ(Tkit_ListIsSelected(grid, 2, 2), 1);
  EXPECT_EQ(Tkit_ListIsSelected(grid, 3, 1), 1);
  EXPECT_EQ(Tkit_ListSelectedCount(grid), 2);
}

// The overview's own rules: under each item's last row a rule in the text
// colour across the whole row, between the rows of one item a light one
// under the values only, and light ones between the value columns.
TEST_F(Overview, TheRulesShowWhereAnItemEnds) {
  constexpr int rowsPerItem = 2;
  ASSERT_EQ(open_on(outputs, valued, outputsEntry, rowsPerItem), 1);
  VgmWidget* grid = Vgm_ChildByName(overview, "OverviewLBox");
  // A cell away from those looked at clicked and given up by a
  // Control+click: no cell is drawn selected, none of them framed.
  const int lastRow = Tkit_ListRowCount(grid);
  ASSERT_GE(lastRow, 4);
  constexpr int awayColumn = 5;
  user::click_cell(grid, awayColumn, lastRow);
  user::click_cell(grid, awayColumn, lastRow, keys::Control);
  ASSERT_EQ(Tkit_ListSelectedCount(grid), 0);
  Vgm_ProcessEvents();
  const unsigned light = Vgm_Color("Color6") & 0xFFFFFFu;
  struct Edge {
    unsigned bottom, right;
  };
  const auto edges = [&](int column, int row) {
    const VgmRect cell = user::cell_rect(grid, column, row);
    const VgmCellFormat format = user::cell_format(grid, column, row);
    text = format.fore & 0xFFFFFFu;
    back = format.back & 0xFFFFFFu;
    return Edge{pixel_at(grid, cell.x + cell.width / 2, cell.y + cell.height - 1),
                pixel_at(grid, cell.x + cell.width - 1, cell.y + cell.height / 2)};
  };
  const Edge firstValue = edges(1, 1);
  EXPECT_EQ(firstValue.bottom, light);
  EXPECT_EQ(firstValue.right, light);
  const Edge firstName = edges(0, 1);
  EXPECT_EQ(firstName.bottom, back) << "no rule under the names inside an item";
  const Edge lastValue = edges(3, 2);
  EXPECT_EQ(lastValue.bottom, text);
  EXPECT_EQ(lastValue.right, light);
  const Edge lastName = edges(0, 2);
  EXPECT_EQ(lastName.bottom, text);
  render_test_picture(overview, "win_dsp_overview_two_rows");
}

}  // namespace
