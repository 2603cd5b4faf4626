// The cells that show "---" take no value, in every window whose grid has
// them: a digit typed there does not open the input line, and the line
// stands for no cell there, empty and dimmed (it stood usable, took a click
// and typing, and Return dropped the text); either way the data stay as
// they were and the grid keeps the focus. A cell with a value makes the
// line usable again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/input_grid.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "results_fixture.h"
#include "support/fixed_locale.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/economic/economic_windows.h"
#include "windows/finance/finance_windows.h"
#include "windows/invest/invest_windows.h"
#include "windows/setup/setup_windows.h"

namespace {

constexpr int slot = 2;
constexpr int answerNo = 3;

struct NoValueWindow {
  const char* name;
  void (*build)(int slot);
  WindowKind kind;
  const WindowModule* module;
  int itemKind;
  std::vector<int> key;
  const char* grid;
  int page = -1;  // the notebook page that shows the grid (-1: the window has none)
};

// The dairy with opening values: the fixed values' page has a cell without
// a foreign part.
void build_opening_values(int slot) {
  samples::build_multi_product_plant(slot);
  slots[slot].data.image.stbEnabled = 1;
  create_item_branch(kindProductParameters, 0, slot);
}
constexpr int fixedValuesPage = 2;

// The sample projects' windows that show "---" cells as they open.
const NoValueWindow windows[] = {
    {"equity", samples::build_joint_venture, WindowKind::equity, &equityWindow, kindFinancing, {1, 1}, "EquLBox"},
    {"distribution",
     samples::build_joint_venture,
     WindowKind::distribution,
     &distributionWindow,
     kindFinancing,
     {4},
     "DistributionLBox"},
    {"working capital",
     samples::build_single_product_plant,
     WindowKind::workingCapital,
     &workingCapitalWindow,
     kindWorkingCapital,
     {},
     "LBox"},
    {"employment",
     samples::build_joint_venture,
     WindowKind::employment,
     &employmentWindow,
     kindEconomic,
     {5, 5},
     "EmpLBox"},
    {"opening balance",
     build_opening_values,
     WindowKind::productParameters,
     &productParametersWindow,
     kindProductParameters,
     {},
     "ALBox",
     fixedValuesPage},
};

InputItem* item_of(int kind, const std::vector<int>& key) {
  switch (key.size()) {
    case 0: return samples::input(kind, {}, slot);
    case 1: return samples::input(kind, {key[0]}, slot);
    default: return samples::input(kind, {key[0], key[1]}, slot);
  }
}

class NoValueCells : public ResultsTest, public ::testing::WithParamInterface<NoValueWindow> {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    locale = std::make_unique<FixedLocale>(FixedLocale::dates(1, 1, 1, "/"));
    MessageBoxHooks boxes{};
    boxes.askYesAllNoCancel = [](int, const char*, int) { return answerNo; };
    boxes.askYesNoCancel = [](int, const char*) { return answerNo; };
    set_message_box_hooks(boxes);
    const NoValueWindow& w = GetParam();
    register_window(w.kind, *w.module);
    ASSERT_TRUE(samples::load_template(TemplateSlot::serverFolder(), slot));
    w.build(slot);
    item = item_of(w.itemKind, w.key);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(open_window(w.kind, item, slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
    if (w.page >= 0) user::click_tab(Vgm_ChildByName(window, "NBook"), w.page);
    grid = Vgm_ChildByName(window, w.grid);
    line = Vgm_ChildByName(window, "InputTEd");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(line, nullptr);
    user::activate(window);
  }
  void TearDown() override {
    if (window && Vgm_WindowExists(window)) user::leave(window);
    samples::free_slot(slot);
    reset_message_box_hooks();
    locale.reset();
    ResultsTest::TearDown();
  }
  // The first data cell, row by row, that shows the no-value mark.
  bool find_no_value_cell() {
    for (int r = 1; r <= Tkit_ListRowCount(grid); ++r) {
      for (int c = 1; c <= Tkit_ListColumnCount(grid); ++c) {
        if (user::cell(grid, c, r) == noValueMark) {
          column = c;
          row = r;
          return true;
        }
      }
    }
    return false;
  }
  // Every cell as the grid shows it.
  std::string all_cells() {
    std::string shown;
    for (int r = 1; r <= Tkit_ListRowCount(grid); ++r) {
      for (int c = 1; c <= Tkit_ListColumnCount(grid); ++c) shown += user::cell(grid, c, r) + (c < Tkit_ListColumnCount(grid) ? "\t" : "\n");
    }
    return shown;
  }
  int modified() {
    int keep = 0;
    const WindowModule* module = GetParam().module;
    return module->recipe && module->recipe->isModified ? module->recipe->isModified(window, 0, &keep) : 0;
  }
  // The no-value cell clicked: the input line shows what it shows for the
  // cell.
  std::string select_no_value_cell() {
    user::click_cell(grid, column, row);
    return user::text(line);
  }
  void expect_unchanged(const std::string& before, const std::string& lineBefore) {
    EXPECT_EQ(user::focused(), grid);
    EXPECT_EQ(user::text(line), lineBefore);
    EXPECT_EQ(all_cells(), before);
    EXPECT_EQ(modified(), 0);
  }

  std::unique_ptr<FixedLocale> locale;
  InputItem* item = nullptr;
  VgmWidget* window = nullptr;
  VgmWidget* grid = nullptr;
  VgmWidget* line = nullptr;
  int column = 0;
  int row = 0;
};

TEST_P(NoValueCells, ADigitDoesNotOpenTheInputLine) {
  ASSERT_TRUE(find_no_value_cell());
  const std::string before = all_cells();
  const std::string lineBefore = select_no_value_cell();
  user::type("1");
  EXPECT_NE(user::focused(), line);
  user::press(keys::Return);
  EXPECT_TRUE(Tkit_ListIsSelected(grid, column, row));
  expect_unchanged(before, lineBefore);
}

TEST_P(NoValueCells, TheInputLineIsDimmedAndTakesNoClick) {
  ASSERT_TRUE(find_no_value_cell());
  const std::string before = all_cells();
  select_no_value_cell();
  EXPECT_FALSE(user::enabled(line));
  EXPECT_EQ(user::text(line), "");
  user::click(line);
  user::type("1");
  user::press(keys::Return);
  expect_unchanged(before, "");
  EXPECT_FALSE(user::enabled(line));
}

// The first cell after the no-value cell, row by row, that shows a number
// and makes the line usable, as a user finds one: clicked, the line shows
// its number. Typed over, the cell takes the value.
TEST_P(NoValueCells, ACellWithAValueMakesTheLineUsable) {
  ASSERT_TRUE(find_no_value_cell());
  select_no_value_cell();
  ASSERT_FALSE(user::enabled(line));
  int valueColumn = 0, valueRow = 0;
  for (int r = row; r <= Tkit_ListRowCount(grid) && !valueRow; ++r) {
    for (int c = 1; c <= Tkit_ListColumnCount(grid) && !valueRow; ++c) {
      double v = 0.0;
      if ((r == row && c <= column) || !user::shown_number(user::cell(grid, c, r), &v)) continue;
      user::click_cell(grid, c, r);
      if (!user::enabled(line)) continue;
      valueColumn = c;
      valueRow = r;
    }
  }
  ASSERT_GT(valueRow, 0) << "no cell with a value makes the line usable";
  double shown = 0.0;
  EXPECT_TRUE(user::shown_number(user::text(line), &shown)) << user::text(line);
  user::type("7");
  user::press(keys::Return);
  double v = 0.0;
  EXPECT_TRUE(user::shown_number(user::cell(grid, valueColumn, valueRow), &v));
  EXPECT_EQ(v, 7.0) << "column " << valueColumn << ", row " << valueRow;
  // Back on the cell without a value, the line is dimmed again.
  user::click_cell(grid, column, row);
  EXPECT_FALSE(user::enabled(line));
  EXPECT_EQ(user::text(line), "");
}

std::string case_name(const ::testing::TestParamInfo<NoValueWindow>& param) {
  std::string name = param.param.name;
  for (char& c : name) {
    if (c == ' ') c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Windows, NoValueCells, ::testing::ValuesIn(windows), case_name);

}  // namespace
