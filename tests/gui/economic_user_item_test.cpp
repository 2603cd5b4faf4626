// The economic user items: the grid of the planning periods with its rule
// under the construction, the store that removes a block of zeros, the
// rename that keeps the results, negatives typed and pasted as in the table editor, a pasted
// text read as a number or left out and told, the paste cut to the grid, the read-only view
// with a change, and the form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economic_fixture.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/text/messages.h"
#include "support/pasted_number_cases.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "gui_test_support.h"
#include "user_driver.h"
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
    // Copy a share's dialog answered at 50 %.
    commands.answer_share("50");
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
  // The value cells of the rows: a click on the first, Shift+click on the last.
  void select_rows(int r0, int r1) { user::select_cells(grid, valueColumn, r0, valueColumn, r1); }
  // Typed over the selection and taken with Return.
  void type_value(const std::string& text) {
    user::type(text);
    user::press(keys::Return);
  }
  // What the command left on the clipboard.
  std::string command(int which) {
    user::put_on_clipboard("");
    user::choose_command(window, which);
    return user::clipboard();
  }
  static constexpr int valueColumn = 1;
  static constexpr int maxLineLength = 40;
  user::ProgramCommands commands;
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
  type(in("CurrencyPanel", "RateTEd"), "-2.5");
  user::click(in("CurrencyPanel", "ForeignRBut"));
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
  type(w("NameTEd"), "Bridge repairs");
  ok();
  EXPECT_STREQ(item_name(userItem->nameNumber, userItem->listKind, 0, slot), "Bridge repairs");
  EXPECT_EQ(slots[slot].resultsValid, 1);
  EXPECT_EQ(slots[slot].modified, 1);
}

// A negative amount is taken typed in the input line, typed on the grid
// and pasted alike, as the table editor takes it (a cost saved, a benefit
// lost): the typed one was refused, and a minus typed on the grid was
// dropped, so that -5 typed there stored 5.
TEST_F(UserItem, ANegativeIsTakenTypedOrPastedAndAMinusOnTheGridStartsAnEntry) {
  give_values({{1, 5.0}});
  user::put_on_clipboard("-3");  // copied in another program
  open_item();
  select_rows(1, 1);
  user::choose_command(window, commandPaste);
  EXPECT_EQ(work().values[0], -3.0);
  select_rows(2, 2);
  messages.clear();
  // Into the input line, its text cleared there (End and Home would leave
  // it for the grid).
  user::click(w("InputTEd"));
  EXPECT_EQ(user::focused(), w("InputTEd"));
  for (int k = 0; k < maxLineLength && !user::text(w("InputTEd")).empty(); ++k) user::press(keys::Backspace);
  for (int k = 0; k < maxLineLength && !user::text(w("InputTEd")).empty(); ++k) user::press(keys::Delete);
  user::type("-7");
  EXPECT_EQ(user::text(w("InputTEd")), "-7");
  user::click(w("AcceptIBut"));
  EXPECT_EQ(work().values[1], -7.0);
  EXPECT_TRUE(messages.empty()) << "refused";
  select_rows(3, 3);
  user::type("-");
  EXPECT_EQ(user::focused(), w("InputTEd")) << "the minus started no entry";
  user::type("5");
  EXPECT_EQ(user::text(w("InputTEd")), "-5");
  user::press(keys::Return);
  EXPECT_EQ(work().values[2], -5.0);
  EXPECT_TRUE(messages.empty()) << "refused";
  ok();
  const auto* stored = dynamic_cast<const EconUserData*>(userItem->data.get());
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->values[0], -3.0);
  EXPECT_EQ(stored->values[1], -7.0);
  EXPECT_EQ(stored->values[2], -5.0);
}

// Each text of the table pasted (Edit > Paste) into the first period over
// 7: a number is taken as read; any other text is left out with the
// paste's notice and the cell keeps its 7 ("1e308" was taken as 1308,
// "abc" left out without a word).
TEST_F(UserItem, APastedTextIsReadAsANumberOrLeftOutAndTold) {
  open_item();
  for (const PastedNumberCase& c : pasted_number_cases()) {
    SCOPED_TRACE(c.text);
    select_rows(1, 1);
    type_value("7");
    ASSERT_EQ(work().values[0], 7.0);
    select_rows(1, 1);
    user::put_on_clipboard(c.text);
    messages.clear();
    user::choose_command(window, commandPaste);
    if (c.read) {
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(work().values[0], *c.read);
    } else {
      EXPECT_EQ(messages, std::vector<int>{messageGivenText});
      EXPECT_EQ(work().values[0], 7.0);
    }
  }
}

// A paste to the grid's end of more rows than lie below the clicked row is
// cut to the rows the grid has; with the clicked row given up
// (Control+click) nothing is selected and the paste changes no value.
TEST_F(UserItem, APasteStaysInsideTheGrid) {
  commands.answer_paste("", user::PasteReach::toTheEnd);
  user::put_on_clipboard("9\n9\n9");
  open_item();
  const int rows = slots[slot].data.periodCount();
  select_rows(rows - 1, rows - 1);
  user::choose_command(window, commandPaste);
  EXPECT_EQ(work().values[static_cast<std::size_t>(rows - 1)], 9.0);
  EXPECT_EQ(work().values[static_cast<std::size_t>(rows - 2)], 9.0);
  EXPECT_EQ(work().values[static_cast<std::size_t>(rows - 3)], 0.0);
  EXPECT_EQ(work().values.size(), static_cast<std::size_t>(rows));
  const auto before = work().values;
  user::click_cell(grid, valueColumn, 1);
  user::click_cell(grid, valueColumn, 1, keys::Control);
  ASSERT_EQ(Tkit_ListSelectedCount(grid), 0);
  user::choose_command(window, commandPaste);
  EXPECT_EQ(work().values, before);
}

// Rows copied in another item's window are offered to a row clicked in
// this one, the row the window opened on too.
TEST_F(UserItem, RowsCopiedInAnotherItemPasteIntoAClickedRow) {
  user::put_on_clipboard("");
  open_item();
  VgmWidget* first = window;
  VgmWidget* firstGrid = grid;
  InputItem* ferry = samples::add_user_item(kindEconomic, {5, 1, 22}, "Ferry", slot);
  ASSERT_NE(ferry, nullptr);
  auto block = std::make_unique<EconUserData>();
  init_econ_item_data(*block, slot);
  block->values[0] = 7.0;
  block->values[1] = 8.0;
  samples::give(ferry, std::move(block));
  open(kindUserItem, ferry);
  VgmWidget* second = window;
  user::select_cells(w("ValueLBox"), valueColumn, 1, valueColumn, 2);
  user::choose_command(second, commandCopy);
  user::select_cells(firstGrid, valueColumn, 1, valueColumn, 2);
  ASSERT_TRUE(user::command_offered(first, commandPaste));
  user::choose_command(first, commandPaste);
  const auto& pasted = static_cast<EconUserData*>(userItem->workCopy)->values;
  EXPECT_EQ(pasted[0], 7.0);
  EXPECT_EQ(pasted[1], 8.0);
  user::cancel(second);
  window = first;
}

// The row's label clicked selects the row, label and value: Copy a share
// gives the label and the share and leaves the rest.
TEST_F(UserItem, AShareFromColumnZeroGivesTheLabelAndTheShare) {
  give_values({{1, 100.0}});
  open_item();
  user::click_cell(grid, 0, 1);
  const std::string text = command(commandCopyShare);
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
    user::ok(d);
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
  // Each row's cell clicked before it is looked at, so both are drawn
  // selected alike.
  const auto under = [&](int row) {
    user::click_cell(grid, valueColumn, row);
    Tkit_ListRedraw(grid);
    Vgm_ProcessEvents();
    const VgmRect cell = user::cell_rect(grid, valueColumn, row);
    return pixel_at(grid, cell.x + cell.width / 2, cell.y + cell.height - 3);
  };
  const unsigned rule = under(construction), none = under(construction + 1);
  EXPECT_NE(rule, none);
}

}  // namespace
