// The economic user items: the grid of the planning periods with its rule
// under the construction, the store that removes a block of zeros, the
// rename that keeps the results, typed and pasted negatives, the paste
// without a selection, the read-only view with a change, and the form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economic_fixture.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "gui_test_support.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "windows/economic/economic_windows.h"

namespace {

constexpr int kindUserItem = 32;

class UserItem : public EconomicWindowTest {
 protected:
  void SetUp() override {
    EconomicWindowTest::SetUp();
    register_window(WindowKind::economicUserItem, economicUserItemWindow);
    register_window(WindowKind::economicUserItemView, economicUserItemView);
    userItem = samples::add_user_item(kindEconomic, {5, 1, 21}, "Road repairs", slot);
    ASSERT_NE(userItem, nullptr);
    slots[slot].editContext.pastePercent = 100.0;
    slots[slot].editContext.changePercent = 50.0;
    slots[slot].editContext.pasteOption = 0;
  }
  void open_item() {
    open(kindUserItem, userItem);
    grid = w("ValueLBox");
  }
  EconUserData& work() { return *static_cast<EconUserData*>(item->workCopy); }
  void give_values(std::initializer_list<std::pair<int, double>> values) {
    auto block = std::make_unique<EconUserData>();
    init_econ_item_data(*block, slot);
    for (auto [period, v] : values) block->values[static_cast<std::size_t>(period - 1)] = v;
    samples::give(userItem, std::move(block));
  }
  void select_rows(int r0, int r1, int c0 = 1) {
    Vgm_SetFocus(grid);
    Tkit_ListDeselectAll(grid);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= 1; ++c) {
        Tkit_ListSetCursor(grid, c, r);
        Tkit_ListSelectCursor(grid);
      }
    }
    Tkit_ListSetCursor(grid, c0, r0);
    Tkit_ListSetFocusCell(grid);
  }
  void type_value(const std::string& text) {
    press_key(grid, keys::Digit1, 0, text.substr(0, 1));
    Tkit_EditSetText(w("InputTEd"), text.c_str());
    press_key(w("InputTEd"), keys::Return, 0, "\r");
  }
  const WindowModule* module() { return registered_window(WindowKind::economicUserItem); }
  InputItem* userItem = nullptr;
  VgmWidget* grid = nullptr;
};

TEST_F(UserItem, TypedValuesAreStoredAndAllZeroRemovesTheBlock) {
  open_item();
  EXPECT_EQ(Tkit_ListRowCount(grid), slots[slot].data.periodCount());
  select_rows(1, 3);
  type_value("40");
  EXPECT_EQ(work().values[2], 40.0);
  render_test_picture(window, "win_eind");
  Vgm_SetFocus(in("CurrencyPanel", "RateTEd"));
  type(in("CurrencyPanel", "RateTEd"), "-2.5");
  Tkit_ButtonPress(in("CurrencyPanel", "ForeignRBut"));
  ok();
  auto* block = dynamic_cast<EconUserData*>(userItem->data.get());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->values[0], 40.0);
  const double rate = block->image.header.escalationRate;  // the header is packed
  EXPECT_EQ(rate, -2.5);
  EXPECT_EQ(block->image.header.currencyColumn, 1);
  EXPECT_EQ(userItem->dataState, 0);
  open_item();
  select_rows(1, 3);
  type_value("0");
  ok();
  EXPECT_EQ(userItem->data, nullptr);
  EXPECT_EQ(userItem->dataState, 1);
  EXPECT_EQ(print(make_win_eind_print_page, userItem), 0);
}

TEST_F(UserItem, ARenameAloneKeepsTheResults) {
  give_values({{2, 5.0}});
  slots[slot].resultsValid = 1;
  open_item();
  Tkit_EditSetText(w("NameTEd"), "Bridge repairs");
  ok();
  EXPECT_STREQ(item_name(userItem->nameNumber, userItem->listKind, 0, slot), "Bridge repairs");
  EXPECT_EQ(slots[slot].resultsValid, 1);
  EXPECT_EQ(slots[slot].modified, 1);
}

TEST_F(UserItem, ATypedNegativeIsRefusedAPastedOneStored) {
  give_values({{1, 5.0}});
  open_item();
  select_rows(1, 1);
  module()->pasteSelection(window, "-3");
  EXPECT_EQ(work().values[0], -3.0);
  select_rows(2, 2);
  Tkit_EditSetText(w("InputTEd"), "-7");
  Vgm_SetFocus(w("InputTEd"));
  Tkit_ButtonPress(w("AcceptIBut"));
  EXPECT_EQ(work().values[1], 0.0);
}

// A paste without a selected cell takes the block of the last copy, cut to
// the rows the grid has.
TEST_F(UserItem, APasteWithoutSelectionStaysInsideTheGrid) {
  open_item();
  auto& selection = slots[slot].editContext.gridSelection;
  const int rows = slots[slot].data.periodCount();
  selection[0] = 1;
  selection[1] = 1;
  selection[2] = static_cast<std::int16_t>(rows);
  selection[3] = static_cast<std::int16_t>(rows + 40);
  Tkit_ListDeselectAll(grid);
  module()->pasteSelection(window, "9\n9\n9");
  EXPECT_EQ(work().values[static_cast<std::size_t>(rows - 1)], 9.0);
  EXPECT_EQ(work().values.size(), static_cast<std::size_t>(rows));
}

TEST_F(UserItem, AShareFromColumnZeroGivesTheLabelAndTheShare) {
  give_values({{1, 100.0}});
  open_item();
  select_rows(1, 1, 0);
  const long n = module()->measureSelection(window);
  std::string buffer(static_cast<std::size_t>(n) + 1, '\0');
  module()->copySelection(window, buffer.data(), clipboardCopyShare);
  const std::string text = buffer.c_str();
  EXPECT_EQ(text.substr(text.find('\t')), "\t50.000000");
  EXPECT_FALSE(text.substr(0, text.find('\t')).empty());
  EXPECT_EQ(work().values[0], 50.0);
}

TEST_F(UserItem, TheViewShowsTheValuesWithTheChange) {
  give_values({{1, 100.0}});
  std::string data, value;
  modalAction = [&](VgmWidget* d) {
    data = Tkit_EditText(Vgm_ChildByName(d, "DataTEd"));
    render_test_picture(d, "win_eind_view");
    value = user_item_view_text(d, 1, 1);
    Tkit_ButtonPress(Vgm_ChildByName(d, "OkBut"));
  };
  WindowRequest request;
  request.kind = WindowKind::economicUserItemView;
  request.object = userItem;
  request.slot = slot;
  request.values[1] = 1000;
  open_window(request);
  EXPECT_EQ(data, text_by_number(1210, 0));
  EXPECT_EQ(value, "110.00");
}

TEST_F(UserItem, ThePrintedItemEndsWithItsLastValue) {
  give_values({{2, 7.0}, {4, 3.0}});
  ASSERT_EQ(print(make_win_eind_print_page, userItem), 1);
  EXPECT_EQ(Tkit_ListRowCount(Vgm_ChildByName(page.document, "ValueLBox")), 4);
  render_test_picture(page.ownWindow, "win_eind_print");
}

}  // namespace

namespace {

// A double line under the row of the last construction period closes the
// construction; the row after it has none.
TEST_F(UserItem, ADoubleLineClosesTheConstruction) {
  open_item();
  const int construction = slots[slot].data.constructionPeriods();
  ASSERT_GT(construction, 0);
  Tkit_ListDeselectAll(grid);
  Tkit_ListRedraw(grid);
  Vgm_ProcessEvents();
  const auto under = [&](int row) {
    Tkit_ListSetCursor(grid, 1, row);
    VgmRect cell;
    Tkit_ListCellRect(grid, &cell);
    return pixel_at(grid, cell.x + cell.width / 2, cell.y + cell.height - 3);
  };
  const unsigned rule = under(construction), none = under(construction + 1);
  EXPECT_NE(rule, none);
}

}  // namespace
