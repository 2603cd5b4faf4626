// The employment window (item 17/5/5): typed values over a selection, the
// clipboard's cut and share, the currency it stores, the store that keeps
// what the settings window stored, and the printed figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economic_fixture.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"
#include "windows/economic/economic_windows.h"

namespace {

constexpr int kindEmployment = 34;

class EmploymentWindow : public EconomicWindowTest {
 protected:
  void SetUp() override {
    EconomicWindowTest::SetUp();
    register_window(WindowKind::employment, employmentWindow);
    employmentItem = economic({5, 5});
    ASSERT_NE(employmentItem, nullptr);
    commands.answer_share("25");
  }
  void open_employment() {
    open(kindEmployment, employmentItem);
    grid = w("EmpLBox");
  }
  EconomicSettings& committed() { return *slots[slot].data.economicSettings; }
  // The cells (row, column) clicked, the first alone, the others with
  // Control held.
  void select(std::initializer_list<std::pair<int, int>> cells) {
    int modifiers = 0;
    for (auto [row, column] : cells) {
      user::click_cell(grid, column, row, modifiers);
      modifiers = keys::Control;
    }
  }
  // Typed over the selection and taken with Return.
  void type_value(const std::string& text) {
    user::type(text);
    user::press(keys::Return);
  }
  // Edit > Cut or Copy a share: what went to the clipboard.
  std::string copied(int command) {
    user::put_on_clipboard("");
    user::choose_command(window, command);
    return user::clipboard();
  }
  user::ProgramCommands commands;
  InputItem* employmentItem = nullptr;
  VgmWidget* grid = nullptr;
};

// A typed value goes into the selection's first run: a row below joins it
// only where its cells of the run's columns are selected as the first
// row's; the cell selected past it keeps its value, with the notice (the
// row below took the first row's columns, the one not selected too).
TEST_F(EmploymentWindow, ATypedValueGoesIntoTheFirstRunAndNoCellNotSelected) {
  open_employment();
  user::Messages boxes;
  select({{2, 1}, {2, 2}, {3, 1}});
  type_value("7");
  render_test_picture(window, "win_eemp");
  EXPECT_EQ(boxes.shown.size(), 1u) << "the cell past the run was not told";
  ok();
  const EconomicSettings& r = committed();
  EXPECT_EQ((std::vector<double>{r.employmentAmounts[0], r.employmentAmounts[1], r.employmentAmounts[2],
                                 r.employmentAmounts[3], r.employmentAmounts[4]}),
            (std::vector<double>{7, 0, 7, 0, 0}));
}

// Typed at once after opening, a figure reaches the first cell that holds
// one: the grid framed the heading row's cell, which took nothing.
TEST_F(EmploymentWindow, TheFramedCellAtOpeningTakesTyping) {
  open_employment();
  user::activate(window);
  type_value("130");
  EXPECT_EQ(user::cell(grid, 1, 2), "130.00");
  ok();
  const double stored = committed().employmentAmounts[0];  // a packed record's field, read by value
  EXPECT_EQ(stored, 130.0);
}

TEST_F(EmploymentWindow, ACutCopiesTheBlockWithItsHeadingsAndZeroesTheFigures) {
  for (int f = 0; f < 10; ++f) committed().employmentAmounts[f] = 3.0;
  employmentItem->dataState = 0;
  open_employment();
  select({{1, 0}, {8, 2}});
  const std::string text = copied(commandCut);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 16);
  EXPECT_NE(text.find("---"), std::string::npos);
  ok();
  for (int f = 0; f < 10; ++f) {
    const double v = committed().employmentAmounts[f];  // the record is packed
    EXPECT_EQ(v, 0.0) << f;
  }
  EXPECT_EQ(employmentItem->dataState, 1);
}

TEST_F(EmploymentWindow, AShareCopiesItsPartAndLeavesTheRest) {
  committed().employmentAmounts[0] = 100.0;
  open_employment();
  select({{2, 1}});
  EXPECT_EQ(copied(commandCopyShare), "25.000000");
  ok();
  const double rest = committed().employmentAmounts[0];
  EXPECT_EQ(rest, 75.0);
}

TEST_F(EmploymentWindow, TheStoreKeepsTheSettingsAndTakesTheCurrency) {
  open_employment();
  slots[slot].data.economicSettings->currencyFactors[0].factor = 4.0;
  select({{2, 1}});
  type_value("12");
  user::choose(in("CurrencyPanel", "CurrencyCBox"), 1);
  ok();
  const EconomicSettings& r = *slots[slot].data.economicSettings;
  const double factor = r.currencyFactors[0].factor, figure = r.employmentAmounts[0];
  EXPECT_EQ(factor, 4.0);
  EXPECT_EQ(figure, 12.0);
  EXPECT_EQ(r.employmentCurrency, 1);
  EXPECT_EQ(employmentItem->dataState, 0);
  ASSERT_EQ(print(make_win_eemp_print_page, employmentItem), 1);
  EXPECT_EQ(form_field("CurrencyTEd"), "Euro");
  render_test_picture(page.ownWindow, "win_eemp_print");
}

TEST_F(EmploymentWindow, NoPageWhileTheItemIsNew) {
  employmentItem->dataState = 1;
  EXPECT_EQ(print(make_win_eemp_print_page, employmentItem), 0);
  employmentItem->dataState = 0;
  slots[slot].data.economicSettings.reset();
  EXPECT_EQ(print(make_win_eemp_print_page, employmentItem), 0);
}

}  // namespace
