// The results window on the calculated loans example: a table's cells as
// varnok-tables prints them, its corner, the per-year and per-period
// variants, the saved grid positions, the navigation combos and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/records/field_text.h"
#include "model/settings_record.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "results/calc_window.h"
#include "results/result_grid.h"
#include "results/result_table.h"
#include "results/result_window_data.h"
#include "results/results_window.h"
#include "results_fixture.h"
#include "support/tables_tool.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/tkit_area.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

constexpr int slot = 0;

// A table of varnok-tables' printout: each row's title and cells, in the
// order of the store (each row, then its children).
struct PrintedRow {
  std::string title;
  char status = 0;
  std::vector<double> cells;
};

std::vector<PrintedRow> printed_table(int table) {
  int status = 0;
  const std::string path = tables_tool::data_folder() + "/example_loans_project.Q30";
  const std::string out = tables_tool::run_tool(path, std::to_string(table) + "-" + std::to_string(table), &status);
  EXPECT_EQ(status, 0) << out;
  std::vector<PrintedRow> rows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find_first_not_of(' ');
    if (line.rfind("table ", 0) == 0 || first == std::string::npos || line[first] == '#') continue;
    const std::size_t hash = line.find("  # ");
    PrintedRow row;
    row.title = hash == std::string::npos ? "" : line.substr(hash + 4);
    std::istringstream fields(line.substr(0, hash));
    std::string key, st;
    fields >> key >> st;
    row.status = st.empty() ? 0 : st[0];
    for (double v; fields >> v;) row.cells.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

std::string display_number(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", settings.numberDecimals, v);
  std::string t = buffer;
  format_number_text(t, 0);
  return t;
}

class ResultsWindowTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    load_loans_example(slot);
    calculate(slot);
    ASSERT_EQ(slots[slot].resultsValid, 1);
    loans = node_of_table(slot, 24, {3, 1});
    ASSERT_NE(loans, nullptr);
    ASSERT_EQ(loans->periodTable, 7);
  }
  static VgmWidget* grid(VgmWidget* window) { return Vgm_ChildByName(window, "ScheduleLBox"); }
  // A click on the box at the right end of a row's title, the row scrolled
  // into view first by a click on its first value.
  static void click_expand_box(VgmWidget* list, int row) {
    user::click_cell(list, 1, row);
    const VgmRect cell = user::cell_rect(list, 0, row);
    ASSERT_GT(cell.width, 0) << "row " << row << " is not shown";
    click_at(list, cell.x + cell.width - expandBoxInset, cell.y + cell.height / 2);
  }
  // Where the expand box lies, from the right end of the title cell.
  static constexpr int expandBoxInset = 6;
  ResultNode* loans = nullptr;
};

TEST_F(ResultsWindowTest, EveryCellOfTable7IsWhatTheTablesToolPrints) {
  slots[slot].data.image.unitExponent = 3;
  set_field_text(slots[slot].data.currencies[0].image.name, 30, "Local currency");
  loans->showsYearTable = 0;
  VgmWidget* window = open_win_res(loans, slot);
  ASSERT_NE(window, nullptr);
  ResultWindowData* data = window_data_of(loans);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->tableNumber, 7);
  // Every row listed, as the tool lists them: each folded row unfolded by a
  // click on its box.
  for (int r = 1; r <= data->visibleCount; ++r) {
    if (const ResultRow* row = listed_row(*data, r); row && row->node.childCount > 0 && !row->node.expandFlag) {
      ASSERT_NO_FATAL_FAILURE(click_expand_box(grid(window), r));
    }
  }
  const std::vector<PrintedRow> printed = printed_table(7);
  ASSERT_EQ(static_cast<std::size_t>(data->visibleCount), printed.size());
  const int columns = data->table.columnCount;
  ASSERT_GT(columns, 0);
  for (int r = 1; r <= data->visibleCount; ++r) {
    const PrintedRow& p = printed[static_cast<std::size_t>(r - 1)];
    SCOPED_TRACE("row " + p.title);
    EXPECT_EQ(result_table_cell_text(*data, r, 0, 0, nullptr), p.title);
    for (int c = 1; c <= columns; ++c) {
      const int index = data->columns[static_cast<std::size_t>(c)].valueIndex;
      std::string expected;
      if (p.status == 'd') expected = display_number(p.cells[static_cast<std::size_t>(index)]);
      if (p.status == 'z') expected = display_number(0.0);
      EXPECT_EQ(result_table_cell_text(*data, r, c, 0, nullptr), expected) << "column " << c;
    }
  }
  // The corner: the unit and the currency.
  EXPECT_EQ(result_table_cell_text(*data, 0, 0, 0, nullptr), std::string(text_by_number(509, 0)) + " Local currency");
  // A column heading: its title and its period, a calendar year as the year.
  const std::string heading = result_table_cell_text(*data, 0, 2, 0, nullptr);
  EXPECT_EQ(heading.substr(heading.find('\n') + 1), "2020") << heading;
  // The expanded rows are kept in the store: the window closed and opened
  // again, they stay open.
  user::click(Vgm_Child(window, 0));  // close
  window = open_win_res(loans, slot);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window_data_of(loans)->visibleCount, static_cast<int>(printed.size()));
  EXPECT_TRUE(keep_picture(window, "results_window_table7"));
}

TEST_F(ResultsWindowTest, VariantsSwitchBetweenThePerPeriodAndThePerYearTable) {
  loans->showsYearTable = 0;
  VgmWidget* window = open_win_res(loans, slot);
  ASSERT_NE(window, nullptr);
  VgmWidget* variants = Vgm_Child(window, 1);
  EXPECT_EQ(window_data_of(loans)->tableNumber, 7);
  user::click(Vgm_Child(variants, 0));
  EXPECT_EQ(loans->showsYearTable, 1);
  EXPECT_EQ(window_data_of(loans)->tableNumber, 9);
  user::click(Vgm_Child(variants, 1));
  EXPECT_EQ(loans->showsYearTable, 0);
  EXPECT_EQ(window_data_of(loans)->tableNumber, 7);
}

TEST_F(ResultsWindowTest, EachVariantKeepsItsViewUntilTheNextCalculation) {
  loans->showsYearTable = 0;
  VgmWidget* window = open_win_res(loans, slot);
  VgmWidget* list = grid(window);
  user::click_cell(list, 3, 1);
  user::click(Vgm_Child(window, 0));  // close
  EXPECT_EQ(loans->window, nullptr);
  EXPECT_EQ(loans->windowData, nullptr);
  window = open_win_res(loans, slot);
  list = grid(window);
  EXPECT_EQ(Tkit_ListFocusColumn(list), 3);
  EXPECT_EQ(Tkit_ListFocusRow(list), 1);
  // The per-year variant has a view of its own.
  user::click(Vgm_Child(Vgm_Child(window, 1), 0));
  EXPECT_EQ(Tkit_ListFocusColumn(list), 1);
  user::click(Vgm_Child(Vgm_Child(window, 1), 1));
  EXPECT_EQ(Tkit_ListFocusColumn(list), 3);
  user::click(Vgm_Child(window, 0));
  // A calculation from the calculation window puts every view back: Start
  // in the calculation window, OK in the warnings list.
  Vgm_SetModalHook([](VgmWidget* w) { user::click(Vgm_Child(w, 1)); });
  EXPECT_EQ(run_calculation_window(slot), 1);
  window = open_win_res(loans, slot);
  EXPECT_EQ(Tkit_ListFocusColumn(grid(window)), 1);
}

TEST_F(ResultsWindowTest, ANavigationComboMovesTheWindowToTheFirstLeafBelowABranch) {
  VgmWidget* window = open_win_res(loans, slot);
  // Another node's window is open: the move closes it first.
  ResultNode* summary = node_of_table(slot, 20, {});
  ASSERT_NE(summary, nullptr);
  VgmWidget* other = open_win_res(summary, slot);
  ASSERT_NE(other, nullptr);
  VgmWidget* groups = Vgm_Child(window, 2);  // level 1: the result groups
  int target = -1;
  for (int i = 0; i < Tkit_ComboCount(groups); ++i) {
    if (Tkit_ComboItemText(groups, i) == item_name(summary->titleNumber, summary->titleList, 0, slot)) target = i;
  }
  ASSERT_GE(target, 0);
  user::choose(groups, target);
  EXPECT_FALSE(Vgm_WindowExists(other));
  EXPECT_EQ(summary->window, window);
  EXPECT_EQ(loans->window, nullptr);
  EXPECT_EQ(loans->windowData, nullptr);
  EXPECT_NE(window_data_of(summary), nullptr);
  // A branch: the window goes to its first table.
  ResultNode* investment = node_of_table(slot, 21, {});
  ASSERT_NE(investment, nullptr);
  groups = Vgm_Child(window, 2);
  for (int i = 0; i < Tkit_ComboCount(groups); ++i) {
    if (Tkit_ComboItemText(groups, i) == item_name(investment->titleNumber, investment->titleList, 0, slot)) {
      user::choose(groups, i);
    }
  }
  ResultNode* leaf = investment;
  while (leaf->firstChild) leaf = leaf->firstChild;
  EXPECT_EQ(leaf->window, window);
  EXPECT_EQ(summary->window, nullptr);
}

TEST_F(ResultsWindowTest, ASystemCloseActsAsTheCloseButton) {
  VgmWidget* window = open_win_res(loans, slot);
  system_close(window);
  Vgm_ProcessEvents();
  EXPECT_FALSE(Vgm_WindowExists(window));
  EXPECT_EQ(loans->window, nullptr);
  EXPECT_EQ(loans->windowData, nullptr);
  EXPECT_EQ(closeReason, closeIdle);
}

}  // namespace

namespace {

// How much a resize widens a window.
constexpr int widerBy = 40;

int count_lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST_F(ResultsWindowTest, TheSummaryIsDrawnInItsAreaAndCopiedAsText) {
  user::ProgramCommands commands;
  ResultNode* summary = node_of_table(slot, 20, {});
  ASSERT_NE(summary, nullptr);
  set_field_text(slots[slot].data.currencies[0].image.name, 30, "Local currency");
  set_field_text(slots[slot].data.currencies[0].image.code, 6, "LC");
  VgmWidget* window = open_win_res(summary, slot);
  ASSERT_NE(window, nullptr);
  VgmWidget* area = Vgm_ChildByName(window, "SumsArea");
  EXPECT_EQ(Vgm_IsVisible(area), 1);
  EXPECT_EQ(Vgm_IsVisible(Vgm_ChildByName(window, "ScheduleLBox")), 0);
  ResultWindowData* data = window_data_of(summary);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->sums.lineCount[0], 14);  // the accounting currency is the first
  EXPECT_EQ(slots[slot].editContext.fieldKind, 4);
  EXPECT_TRUE(keep_picture(window, "results_window_summary"));
  int documentWidth = 0, documentHeight = 0;
  Tkit_AreaDocument(area, &documentWidth, &documentHeight);
  EXPECT_GT(documentHeight, 60 * data->sums.lineHeight);
  // A notch of the wheel moves the summary by lines, not by a pixel.
  VgmRect before{}, after{};
  Tkit_AreaClientRect(area, &before);
  wheel_down(area, 1);
  Tkit_AreaClientRect(area, &after);
  EXPECT_GE(after.y - before.y, data->sums.lineHeight) << "from " << before.y;
  // The wheel turned on to the summary's end.
  for (int notches = documentHeight / data->sums.lineHeight; notches > 0; --notches) wheel_down(area, 1);
  EXPECT_TRUE(keep_picture(window, "results_window_summary_end"));
  // The copy: panel 0's 15 lines, panel 1's 48, panel 2's first 10, each
  // of four cells.
  const std::string copied = win_res_selection_text(window);
  EXPECT_EQ(count_lines(copied), 15 + 48 + 10);
  std::istringstream lines(copied);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
  }
  EXPECT_EQ(user::copy_with(window, commandCopy), copied);
  // Another accounting currency adds the exchange-rate line, laid out when
  // the window is next resized.
  slots[slot].data.image.accountingCurrency = 1;
  VgmRect frame{};
  Vgm_WindowRect(window, &frame);
  user::resize(window, frame.width + widerBy, frame.height);
  EXPECT_EQ(data->sums.lineCount[0], 15);
}

}  // namespace

namespace {

TEST_F(ResultsWindowTest, AClickOnARowsExpandBoxFoldsOrUnfoldsIt) {
  loans->showsYearTable = 0;
  VgmWidget* window = open_win_res(loans, slot);
  VgmWidget* list = grid(window);
  ResultWindowData* data = window_data_of(loans);
  const int listed = data->visibleCount;
  const int expanded = listed_row(*data, 1)->node.expandFlag;
  Vgm_UpdateDisplay();
  const VgmRect cell = user::cell_rect(list, 0, 1);
  ASSERT_GT(cell.width, 0);
  // Left of the box the click selects the row; on the box it folds or
  // unfolds it.
  click_at(list, cell.x + 10, cell.y + cell.height / 2);
  EXPECT_EQ(data->visibleCount, listed);
  EXPECT_EQ(Tkit_ListIsSelected(list, 1, 1), 1);
  click_at(list, cell.x + cell.width - 6, cell.y + cell.height / 2);
  EXPECT_EQ(listed_row(*data, 1)->node.expandFlag, expanded ? 0 : 1);
  EXPECT_EQ(data->visibleCount, expanded ? 1 : 8);
  EXPECT_EQ(Tkit_ListRowCount(list), data->visibleCount);
}

TEST_F(ResultsWindowTest, ACopyGivesTheSelectedCellsByRowsAndColumns) {
  user::ProgramCommands commands;
  // A copy takes the decimals of the edit context, which the grid sets
  // from the settings when it takes the focus.
  settings.numberDecimals = 1;
  loans->showsYearTable = 0;
  VgmWidget* window = open_win_res(loans, slot);
  ResultWindowData* data = window_data_of(loans);
  VgmWidget* list = grid(window);
  if (!listed_row(*data, 1)->node.expandFlag) {
    ASSERT_NO_FATAL_FAILURE(click_expand_box(list, 1));
  }
  user::select_cells(list, 1, 2, 2, 3);
  EXPECT_TRUE(keep_picture(window, "results_window_block"));
  const std::string expected =
      result_table_cell_text(*data, 2, 1, 1, nullptr) + "\t" + result_table_cell_text(*data, 2, 2, 1, nullptr) + "\n" +
      result_table_cell_text(*data, 3, 1, 1, nullptr) + "\t" + result_table_cell_text(*data, 3, 2, 1, nullptr);
  EXPECT_EQ(win_res_selection_text(window), expected);
  EXPECT_EQ(result_table_cell_text(*data, 2, 2, 1, nullptr), "100000.0");  // the drawings of 2020
  // Edit, Copy puts the same on the clipboard.
  EXPECT_EQ(user::copy_with(window, commandCopy), expected);
}

// Choosing Edit, Copy opens a menu over the grid: the block the analyst
// selected must still be there when the command runs. Only a real move of
// the focus to another widget clears it.
TEST_F(ResultsWindowTest, AMenuOpeningOverTheGridKeepsItsSelection) {
  user::ProgramCommands commands;
  loans->showsYearTable = 0;
  VgmWidget* window = open_win_res(loans, slot);
  VgmWidget* list = grid(window);
  user::select_cells(list, 1, 1, 2, 1);
  ASSERT_EQ(Tkit_ListSelectedCount(list), 2);
  // The Edit menu opened over the grid, closed by Escape (the menu bar
  // then holds the keys) and Escape again (the grid has them back).
  ASSERT_TRUE(user::open_menu(window, menuEdit));
  const char* steps[] = {"the menu open", "the menu bar holding the keys", "the keys back"};
  for (const char* step : steps) {
    if (step != steps[0]) user::press(keys::Escape);
    EXPECT_EQ(Tkit_ListSelectedCount(list), 2) << step;
    EXPECT_NE(win_res_selection_text(window).find('\t'), std::string::npos) << step;
  }
  EXPECT_EQ(user::focused(), list);
  // Edit, Copy copies the block.
  EXPECT_TRUE(user::choose_command(window, commandCopy));
  EXPECT_NE(user::clipboard().find('\t'), std::string::npos) << user::clipboard();
  // A click on the variant shown takes the focus elsewhere: the selection goes.
  user::click(Vgm_Child(Vgm_Child(window, 1), 1));
  EXPECT_NE(user::focused(), list);
  EXPECT_EQ(Tkit_ListSelectedCount(list), 0);
}

// Every activation retitles the menus by their numbers: each menu of the
// results window, the Chart menu too, keeps a title to be chosen by.
TEST_F(ResultsWindowTest, ActivationKeepsATitleOnEveryMenu) {
  VgmWidget* window = open_win_res(loans, slot);
  handle_window_activated(window);
  VgmMenuBar* bar = Vgm_WindowMenuBar(window);
  // File, Edit, Chart, Print, Window, Help.
  ASSERT_EQ(Vgm_MenuBarCount(bar), 6);
  for (int m = 0; m < Vgm_MenuBarCount(bar); ++m) {
    VgmMenu* menu = Vgm_MenuBarMenu(bar, m);
    EXPECT_FALSE(Vgm_MenuTitle(menu).empty()) << Vgm_MenuId(menu);
    for (int i = 0; i < Vgm_MenuItemCount(menu); ++i) {
      if (!Vgm_MenuItemIsSeparator(menu, i)) {
        EXPECT_FALSE(Vgm_MenuItemText(menu, i).empty()) << Vgm_MenuItemId(menu, i);
      }
    }
  }
}

// A results window's File menu lists each recent file once and its Window
// menu the project once, however often the user brings it to the front
// (its menus are shorter than the main window's, past which a rebuild
// used to delete).
TEST_F(ResultsWindowTest, ItsMenusListTheRecentFilesAndTheProjectOnce) {
  write_recent_file(0, "/p/a.Q30");
  write_recent_file(1, "/p/b.Q30");
  VgmWidget* window = open_win_res(loans, slot);
  ResultNode* other = node_of_table(slot, 24, {3, 2});
  ASSERT_NE(other, nullptr);
  VgmWidget* second = open_win_res(other, slot);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, window);
  for (int round = 0; round < 3; ++round) {
    user::activate(window);
    user::activate(second);
  }
  user::activate(window);
  VgmMenuBar* bar = Vgm_WindowMenuBar(window);
  auto count = [](VgmMenu* menu, int command) {
    int n = 0;
    for (int i = 0; i < Vgm_MenuItemCount(menu); ++i)
      n += !Vgm_MenuItemIsSeparator(menu, i) && Vgm_MenuItemId(menu, i) == command;
    return n;
  };
  auto separators = [](VgmMenu* menu) {
    int n = 0;
    for (int i = 0; i < Vgm_MenuItemCount(menu); ++i) n += Vgm_MenuItemIsSeparator(menu, i);
    return n;
  };
  VgmMenu* file = Vgm_MenuBarFindMenu(bar, menuFile);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(count(file, commandRecentFile), 2);
  // Exit alone, then one separator before the recent files: rebuilding
  // added no more.
  EXPECT_EQ(count(file, commandExit), 1);
  EXPECT_EQ(separators(file), 1);
  VgmMenu* windows = Vgm_MenuBarFindMenu(bar, menuWindow);
  ASSERT_NE(windows, nullptr);
  EXPECT_EQ(count(windows, commandOpenProject), 1);
  user::leave(second);
}

// A cell too narrow for its number would show it without its leading
// digits and sign: the columns are as wide as their widest text (values
// with six decimals and grouped thousands here), the names' column as its
// longest name with its indent and expand box.
TEST_F(ResultsWindowTest, EveryNumberAndNameFitsItsColumn) {
  settings.numberDecimals = 6;
  std::strcpy(settings.thousandsSeparator, ",");
  settings.groupThousands = 1;
  // The cash flow and returns of total investment: sums of whole amounts.
  ResultNode* returns = nullptr;
  for (ResultNode* n : table_nodes(slot))
    if (n->periodTable == 57) returns = n;
  ASSERT_NE(returns, nullptr);
  returns->showsYearTable = 0;
  VgmWidget* window = open_win_res(returns, slot);
  ResultWindowData* data = window_data_of(returns);
  ASSERT_NE(data, nullptr);
  VgmWidget* list = grid(window);
  int widest = 0;
  for (int r = 1; r <= data->visibleCount; ++r) {
    for (int c = 0; c <= data->table.columnCount; ++c) {
      const std::string text = result_table_cell_text(*data, r, c, 0, nullptr);
      const int depth = listed_row(*data, r)->node.depth;
      const char* font = depth <= 0 ? "Font6" : depth == 1 ? "Font7" : "Font8";  // the font of the row's depth
      int w = Vgm_TextWidth(font, text.c_str());
      w += c == 0 ? depth * 10 + 5 + expand_box_width() : 10;
      if (c > 0) widest = std::max(widest, w);
      EXPECT_LE(w, Tkit_ListColumnWidth(list, c)) << "row " << r << " column " << c << ": " << text;
    }
  }
  EXPECT_GT(widest, 110);  // a value wider than the window's default column
}

TEST_F(ResultsWindowTest, ArrowKeysMoveOnlyInsideTheTable) {
  loans->showsYearTable = 0;
  VgmWidget* window = open_win_res(loans, slot);
  VgmWidget* list = grid(window);
  user::click_cell(list, 1, 1);
  user::press(keys::Up);  // above the first row: the focus stays
  EXPECT_EQ(Tkit_ListFocusRow(list), 1);
  user::press(keys::Left);  // left of the first value column
  EXPECT_EQ(Tkit_ListFocusColumn(list), 1);
  user::press(keys::Right);
  EXPECT_EQ(Tkit_ListFocusColumn(list), 2);
  EXPECT_EQ(Tkit_ListIsSelected(list, 2, 1), 1);
  const int last = window_data_of(loans)->visibleCount;
  for (int i = 0; i < last + 2; ++i) user::press(keys::Down);
  EXPECT_EQ(Tkit_ListFocusRow(list), last);  // below the last row: stays
}

TEST_F(ResultsWindowTest, ACancelledCalculationClosesTheWindowsOfTheResultsItLeftOutOfDate) {
  VgmWidget* window = open_win_res(loans, slot);
  ASSERT_TRUE(Vgm_WindowExists(window));
  Vgm_SetModalHook([](VgmWidget* w) {
    if (Vgm_ChildByName(w, "TablesLBox")) {
      // Cancel clicked during the run, once its button shows; the run
      // takes the click at the next table boundary.
      bool clicked = false;
      set_work_file_write_hook([w, &clicked](int, std::size_t size) {
        if (clicked || Tkit_ButtonLabel(Vgm_Child(w, 2)).empty()) return size;
        clicked = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [w] { user::click(Vgm_Child(w, 2)); }, Qt::QueuedConnection);
        return size;
      });
      user::click(Vgm_Child(w, 1));
      set_work_file_write_hook(nullptr);
    } else {
      user::click(Vgm_Child(w, 1));
    }
  });
  EXPECT_EQ(run_calculation_window(slot), 0);
  Vgm_ProcessEvents();
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_FALSE(Vgm_WindowExists(window));
  EXPECT_EQ(loans->window, nullptr);
}

}  // namespace
