// The helpers of the windows' grids: cell updates and redraws, header
// clicks, the selection walk, column fitting, the keys of a grid with an
// input line, and the text helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frame_layouts.h"
#include "framework/grid_helpers.h"
#include "framework/text_helpers.h"
#include "framework/typed_block_notes.h"
#include "gui_fixture.h"
#include "gui_test_support.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "toolkit/gui/grid_widget.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

std::map<std::pair<int, int>, int> draws;  // (column, row) -> draw events
int commits = 0;
int activations = 0;
VgmWidget* inputLine = nullptr;

std::string cell_text(int column, int row) {
  if (row == 0) return column == 0 ? "" : "Year " + std::to_string(column);
  if (column == 0) return "Row " + std::to_string(row);
  return std::to_string(row * 10 + column);
}

void commit(VgmWidget*, VgmWidget*) { ++commits; }

long grid_event(VgmWidget* grid, int event, void* data) {
  switch (event) {
    case Ev_DrawCell: {
      int c = Tkit_ListCursorColumn(grid), r = Tkit_ListCursorRow(grid);
      ++draws[{c, r}];
      Tkit_ListDrawCellText(grid, cell_text(c, r).c_str());
      return 0;
    }
    case Ev_Key: return handle_cell_editor_key(grid, event, inputLine, 0, commit, "0123456789+-.");
    case Ev_ItemActivated2: ++activations; return 0;
    default: return Vgm_DefaultHandler(grid, event, data);
  }
}

// The input line hands its keys to the grid's handling.
long input_line_event(VgmWidget* edit, int event, void* data) {
  if (event == Ev_EditKey) {
    return handle_cell_editor_key(Vgm_ChildByName(Vgm_WindowOf(edit), "GridLBox"), Ev_Key, edit, 0, commit,
                                  "0123456789+-.");
  }
  return Vgm_DefaultHandler(edit, event, data);
}

class GridHelpers : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    separators = std::make_unique<ProgramSeparators>(",", ".", 0);
    modules = std::make_unique<MemoryModules>(frameLayouts);
    window = Vgm_LoadWindow("test_frame", "Dlg");
    ASSERT_NE(window, nullptr);
    grid = Vgm_ChildByName(window, "GridLBox");
    inputLine = Vgm_ChildByName(window, "TextTEd");
    Res_SetCallback(grid, grid_event);
    Res_SetCallback(inputLine, input_line_event);
    Vgm_ShowWindow(window);
    user::activate(window);
    Vgm_ProcessEvents();
    draws.clear();
    commits = 0;
    activations = 0;
  }
  void TearDown() override {
    user::close_box(window);
    modules.reset();
    separators.reset();
    FrameworkTest::TearDown();
  }
  std::unique_ptr<ProgramSeparators> separators;
  std::unique_ptr<MemoryModules> modules;
  // Where the grid draws the cell.
  VgmRect cell_rect(int column, int row) const {
    const QRect r = grid_of(grid)->cellRect(column, row);
    return {r.x(), r.y(), r.width(), r.height()};
  }
  VgmWidget* window = nullptr;
  VgmWidget* grid = nullptr;
};

TEST_F(GridHelpers, UpdateCellValueRedrawsOnlyAChangedCell) {
  double value = 5.0;
  update_cell_value(grid, 2, 3, &value, 5.0);
  Vgm_ProcessEvents();
  EXPECT_TRUE(draws.empty());
  update_cell_value(grid, 2, 3, &value, 6.5);
  Vgm_ProcessEvents();
  EXPECT_EQ(value, 6.5);
  EXPECT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[std::make_pair(2, 3)], 1);
  float small = 1.0f;
  draws.clear();
  update_cell_float(grid, 1, 1, &small, 1.0f);
  Vgm_ProcessEvents();
  EXPECT_TRUE(draws.empty());
}

TEST_F(GridHelpers, CommaCellAcceptsCommaAndRefusesFullStop) {
  // Allowed "0123456789+-." with "," as the decimal separator and grouping
  // off: 1, comma and minus start editing, a full stop is refused.
  struct Case {
    int key;
    const char* text;
    bool starts;
  } cases[] = {{keys::Digit1, "1", true},
               {keys::Comma, ",", true},
               {keys::Minus, "-", true},
               {keys::Period, ".", false},
               {keys::A, "a", false}};
  for (const Case& c : cases) {
    user::click_cell(grid, 2, 2);
    const std::string before = user::text(inputLine);
    ASSERT_NE(before, c.text);
    user::press(c.key);
    if (c.starts) {
      EXPECT_EQ(user::text(inputLine), c.text);
      EXPECT_EQ(user::focused(), inputLine) << c.text;
    } else {
      EXPECT_EQ(user::text(inputLine), before) << c.text;
      EXPECT_EQ(user::focused(), grid) << c.text;
    }
  }
  // With grouping on, the thousands separator starts editing too.
  settings.groupThousands = 1;
  user::click_cell(grid, 2, 2);
  user::press(keys::Period);
  EXPECT_EQ(user::text(inputLine), ".");
  EXPECT_EQ(allowed_cell_characters("0123456789+-."), "0123456789+-,.");
  EXPECT_EQ(allowed_cell_characters("A"), "A");
}

TEST_F(GridHelpers, CancelInTheInputLineStoresNothing) {
  user::click_cell(grid, 2, 2);
  user::type("1");
  ASSERT_EQ(user::focused(), inputLine);
  user::press(keys::Escape);
  EXPECT_EQ(commits, 0);
  EXPECT_EQ(user::focused(), grid);
  EXPECT_EQ(Tkit_ListSelectedCount(grid), 0);
}

TEST_F(GridHelpers, AcceptCommitsFromTheInputLineAndPassesOnInTheGrid) {
  user::click_cell(grid, 1, 1);
  user::press(keys::Return);  // the edit does not have the focus
  EXPECT_EQ(commits, 0);
  EXPECT_EQ(activations, 1);  // the grid's own handling of Return
  user::click_cell(grid, 2, 3);
  user::type("1");
  user::press(keys::Return);
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(Tkit_ListCursorColumn(grid), 2);
  EXPECT_EQ(Tkit_ListCursorRow(grid), 3);
  EXPECT_EQ(Tkit_ListSelectedCount(grid), 1);
  EXPECT_EQ(Tkit_ListIsSelected(grid, 2, 3), 1);
}

TEST_F(GridHelpers, MovementStopsAtTheEdgesOfTheData) {
  struct Case {
    int column, row, key;
    int toColumn, toRow;
  } cases[] = {
      {2, 1, keys::Up, 2, 1},     // row 1 of a data column
      {2, 4, keys::Down, 2, 4},   // the last row
      {1, 2, keys::Left, 1, 2},   // column 1 of a data row
      {3, 2, keys::Right, 3, 2},  // the last column
      {2, 2, keys::Down, 2, 3},  {2, 2, keys::Right, 3, 2},
      {0, 1, keys::Up, 0, 0},  // the heading column moves into the corner
  };
  for (const Case& c : cases) {
    user::click_cell(grid, c.column, c.row);
    user::press(c.key);
    EXPECT_EQ(Tkit_ListCursorColumn(grid), c.toColumn) << c.column << "," << c.row << " key " << c.key;
    EXPECT_EQ(Tkit_ListCursorRow(grid), c.toRow) << c.column << "," << c.row << " key " << c.key;
    // A move selects the new cell alone; a key that does not move leaves
    // the selection as the click made it, the cell alone.
    EXPECT_EQ(Tkit_ListIsSelected(grid, c.toColumn, c.toRow), 1) << c.column << "," << c.row << " key " << c.key;
    EXPECT_EQ(Tkit_ListSelectedCount(grid), 1) << c.column << "," << c.row << " key " << c.key;
  }
  // Typing, then moving down: the value is committed first.
  user::click_cell(grid, 1, 1);
  user::type("1");
  user::press(keys::Down);
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(Tkit_ListCursorRow(grid), 2);
  EXPECT_EQ(user::focused(), grid);
}

// The block a typed value goes over: the first selected cell row by row
// (a heading too), every selected cell in that order, the runs beside and
// below a cell; the cursor stays where it was.
TEST_F(GridHelpers, SelectedBlockWalksRowByRowAndLeavesTheCursor) {
  ASSERT_EQ(Tkit_ListSelectedCount(grid), 0);
  const int column = Tkit_ListCursorColumn(grid), row = Tkit_ListCursorRow(grid);
  EXPECT_FALSE(selected_block(grid));
  EXPECT_EQ(selected_block(grid).column, 0);
  EXPECT_EQ(Tkit_ListCursorColumn(grid), column);
  EXPECT_EQ(Tkit_ListCursorRow(grid), row);
  user::click_cell(grid, 2, 2);
  user::click_cell(grid, 0, 1, keys::Control);  // a heading cell in an earlier row
  user::click_cell(grid, 3, 2, keys::Control);
  user::click_cell(grid, 1, 3, keys::Control);
  user::click_cell(grid, 1, 4, keys::Control);
  const int cursorColumn = Tkit_ListCursorColumn(grid), cursorRow = Tkit_ListCursorRow(grid);
  const SelectedBlock block = selected_block(grid);
  ASSERT_TRUE(block);
  EXPECT_EQ(block.column, 0);
  EXPECT_EQ(block.row, 1);
  const std::vector<std::pair<int, int>> rowByRow = {{0, 1}, {2, 2}, {3, 2}, {1, 3}, {1, 4}};
  EXPECT_EQ(block.cells, rowByRow);
  EXPECT_TRUE(block.has(3, 2));
  EXPECT_FALSE(block.has(1, 2));
  EXPECT_EQ(block.run_end_column(2, 2), 3);
  EXPECT_EQ(block.run_end_column(1, 3), 1);  // its neighbour is not selected
  EXPECT_EQ(block.run_end_row(1, 3), 4);
  EXPECT_EQ(block.run_end_row(2, 2), 2);
  EXPECT_EQ(Tkit_ListCursorColumn(grid), cursorColumn);
  EXPECT_EQ(Tkit_ListCursorRow(grid), cursorRow);
}

// The run a typed value goes over ends at the first cell not selected,
// rightwards and downwards, so that no unselected cell lies inside it (it
// reached the last cell selected in the first row, and went down the rows
// by their first column alone); only a run that starts in three linked
// columns or rows reaches over a gap between them. Each selection is
// written by hand, as the clicks with Ctrl leave it, row by row.
TEST(SelectedBlockRun, EndsAtTheFirstCellNotSelectedSaveInsideLinkedCells) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> cells;  // (column, row), row by row
    int tripleColumn, tripleRow;
    SelectedBlock::Run run;
    bool beyond;  // a selected cell lies past the run: the notice
  };
  const Case cases[] = {
      {"a gap inside one row", {{1, 1}, {3, 1}}, 0, 0, {1, 1, 1, 1}, true},
      {"a gap inside one column", {{2, 1}, {2, 3}}, 0, 0, {2, 2, 1, 1}, true},
      {"a whole block", {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 0, 0, {1, 2, 1, 2}, false},
      {"a row below that misses a cell of the run's columns", {{1, 1}, {2, 1}, {1, 2}}, 0, 0, {1, 2, 1, 1}, true},
      {"a row below selected wider than the run", {{2, 1}, {1, 2}, {2, 2}, {3, 2}}, 0, 0, {2, 2, 1, 2}, true},
      {"a row from its heading", {{0, 2}, {1, 2}, {2, 2}, {3, 2}}, 0, 0, {1, 3, 2, 2}, false},
      {"quantity and amount, the price between", {{1, 1}, {3, 1}, {1, 2}, {3, 2}}, 1, 0, {1, 3, 1, 2}, false},
      {"a value and a share past the local share", {{3, 1}, {5, 1}}, 1, 0, {3, 3, 1, 1}, true},
      {"a quantity and a column past the three", {{1, 1}, {4, 1}}, 1, 0, {1, 1, 1, 1}, true},
      {"value and product, the factor between", {{2, 1}, {2, 3}}, 0, 1, {2, 2, 1, 3}, false},
      {"a factor and the share past the product", {{2, 2}, {2, 4}}, 0, 1, {2, 2, 2, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectedBlock block;
    block.cells = c.cells;
    std::tie(block.column, block.row) = c.cells.front();
    const SelectedBlock::Run run = typed_run(block, c.tripleColumn, c.tripleRow);
    EXPECT_EQ(run.firstColumn, c.run.firstColumn);
    EXPECT_EQ(run.lastColumn, c.run.lastColumn);
    EXPECT_EQ(run.firstRow, c.run.firstRow);
    EXPECT_EQ(run.lastRow, c.run.lastRow);
    EXPECT_EQ(block.beyond(run), c.beyond);
  }
}

// The same cell, told without moving the cursor.
TEST_F(GridHelpers, FirstSelectedCellLeavesTheCursor) {
  ASSERT_EQ(Tkit_ListSelectedCount(grid), 0);
  int column = -1, row = -1;
  EXPECT_FALSE(first_selected_cell(grid, &column, &row));
  EXPECT_EQ(column, -1);  // untouched
  EXPECT_EQ(row, -1);
  user::click_cell(grid, 2, 3);
  user::click_cell(grid, 0, 2, keys::Control);
  user::click_cell(grid, 1, 4, keys::Control);
  const int cursorColumn = Tkit_ListCursorColumn(grid), cursorRow = Tkit_ListCursorRow(grid);
  EXPECT_TRUE(first_selected_cell(grid, &column, &row));
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(Tkit_ListCursorColumn(grid), cursorColumn);
  EXPECT_EQ(Tkit_ListCursorRow(grid), cursorRow);
}

TEST_F(GridHelpers, HeaderClicksSelectRowsAndColumns) {
  static VgmWidget* clicked = nullptr;
  Res_SetCallback(grid, [](VgmWidget* g, int event, void* data) -> long {
    if (event == Ev_CellClick) {
      Tkit_ListDefaultEvent(g, event, data);
      select_header_line(g, event);
      clicked = g;
      return 0;
    }
    return grid_event(g, event, data);
  });
  // A row heading: the whole row, cursor in column 1.
  user::click_cell(grid, 0, 3);
  EXPECT_EQ(clicked, grid);
  EXPECT_EQ(Tkit_ListSelectedCount(grid), 4);  // columns 0 to 3 of row 3
  EXPECT_EQ(Tkit_ListIsSelected(grid, 2, 3), 1);
  EXPECT_EQ(Tkit_ListCursorColumn(grid), 1);
  EXPECT_EQ(Tkit_ListFocusRow(grid), 3);
  // A column heading: the whole column, cursor in row 1.
  user::click_cell(grid, 2, 0);
  EXPECT_EQ(Tkit_ListSelectedCount(grid), 5);  // rows 0 to 4 of column 2
  EXPECT_EQ(Tkit_ListIsSelected(grid, 2, 3), 1);
  EXPECT_EQ(Tkit_ListIsSelected(grid, 1, 3), 0);
  EXPECT_EQ(Tkit_ListCursorRow(grid), 1);
  // The corner: everything, cursor home and selected.
  user::click_cell(grid, 0, 0);
  EXPECT_EQ(Tkit_ListSelectedCount(grid), 4 * 5);
  EXPECT_EQ(Tkit_ListCursorColumn(grid), 1);
  EXPECT_EQ(Tkit_ListCursorRow(grid), 1);
}

TEST_F(GridHelpers, FitColumnWidthsToTheWidestText) {
  fit_column_widths(grid, 3, 4, [](VgmWidget*, int row, int column) { return cell_text(column, row); });
  for (int c = 1; c <= 3; ++c) {
    int widest = 0;
    for (int r = 0; r <= 4; ++r) widest = std::max(widest, Vgm_TextWidth("Font1", cell_text(c, r).c_str()));
    EXPECT_EQ(Tkit_ListColumnWidth(grid, c), widest + 20) << c;
  }
}

// A tree-like cell shows its name as the outline does: dark text on a box
// of the lighter copy of its level's colour, over the grid's background.
TEST_F(GridHelpers, AnIndentedCellPutsItsNameOnItsLevelsColour) {
  Res_SetCallback(grid, [](VgmWidget* g, int event, void* data) -> long {
    if (event != Ev_DrawCell) return Vgm_DefaultHandler(g, event, data);
    if (Tkit_ListCursorColumn(g) == 1 && Tkit_ListCursorRow(g) == 1)
      paint_indented_cell(g, 1, "Name", 0);
    else
      paint_blank_cell(g);
    return 0;
  });
  const SettingsRecord kept = settings;
  settings.screenColours[0] = 5;  // the grid's background
  settings.screenColours[4] = 8;  // the names' text
  settings.screenColours[6] = 3;  // level 1
  Tkit_ListSetColumnWidth(grid, 1, 120);
  Tkit_ListRedraw(grid);
  Vgm_ProcessEvents();
  const VgmRect cell = cell_rect(1, 1);
  const unsigned level = Vgm_LighterColor(screen_colour(6)) & 0xFFFFFFu, background = screen_colour(0) & 0xFFFFFFu;
  ASSERT_NE(level, background);
  // Inside the name's box, above its letters: the level's colour.
  EXPECT_EQ(pixel_at(grid, cell.x + 15 + 1, cell.y + 1), level);
  // Beyond the name: the background.
  EXPECT_EQ(pixel_at(grid, cell.x + cell.width - 3, cell.y + cell.height / 2), background);
  settings = kept;
}

// On a dark level colour (the defaults give levels 3 and 4 dark green and
// grey) the name reads well: black on the full grey, a contrast of about 5,
// was hard to read; the lighter ground keeps the names' own dark colour.
TEST_F(GridHelpers, ANameOnADarkLevelColourStaysLegible) {
  Res_SetCallback(grid, [](VgmWidget* g, int event, void* data) -> long {
    if (event != Ev_DrawCell) return Vgm_DefaultHandler(g, event, data);
    if (Tkit_ListCursorColumn(g) == 1 && Tkit_ListCursorRow(g) == 1)
      paint_indented_cell(g, 2, "MMMM", 0);
    else
      paint_blank_cell(g);
    return 0;
  });
  const SettingsRecord kept = settings;
  settings.screenColours[4] = 8;        // the names' text: the darkest colour
  constexpr double wellReadable = 7.0;  // the contrast of text meant to be read at length
  for (int dark : {6, 7}) {             // "Color7" and "Color8", the default levels 3 and 4
    settings.screenColours[7] = static_cast<std::int16_t>(dark);
    Tkit_ListSetColumnWidth(grid, 1, 160);
    Tkit_ListRedraw(grid);
    Vgm_ProcessEvents();
    const VgmRect cell = cell_rect(1, 1);
    const unsigned level = Vgm_LighterColor(screen_colour(7)) & 0xFFFFFFu;
    // The first letter lies in the box from its indentation on.
    double best = 1.0;
    for (int x = cell.x + 26; x < cell.x + 46; ++x) {
      for (int y = cell.y + 1; y < cell.y + cell.height - 1; ++y)
        best = std::max(best, Vgm_ContrastRatio(pixel_at(grid, x, y), level));
    }
    EXPECT_GE(best, wellReadable) << "level colour " << dark + 1;
  }
  settings = kept;
}

TEST_F(GridHelpers, RightToLeftAlignsEveryCell) {
  EXPECT_EQ(align_grid_for_rtl(grid), 0);
  interfaceRtl = 1;
  int handle = align_grid_for_rtl(grid);
  EXPECT_GT(handle, 0);
  VgmCellFormat format;
  user::click_cell(grid, 2, 2);
  Tkit_ListGetCellFormat(grid, &format);
  EXPECT_EQ(format.alignment, VgmAlign_Right);
  Tkit_ListDropFormat(grid, handle);
  Tkit_ListGetCellFormat(grid, &format);
  EXPECT_EQ(format.alignment, VgmAlign_Left);
}

TEST(TextHelpers, WrapTitleBreaksAtTheBlankNearestTheMiddle) {
  // "Net cash flow (after taxes)": 27 characters, blanks at 3, 8, 13 and 20
  // (inside brackets). 20 % of 27 is 5 (integer division): the blank at 3 is
  // too near the start; 13 is the middle (27 / 2).
  struct Case {
    const char* text;
    int minLength, percent;
    const char* expected;
  } cases[] = {
      {"Net cash flow (after taxes)", 10, 20, "Net cash flow\n(after taxes)"},
      {"Net cash flow (after taxes)", 30, 20, "Net cash flow (after taxes)"},  // too short to wrap
      {"Total (all of the costs)", 5, 10, "Total\n(all of the costs)"},
      {"Ab cd", 1, 40, "Ab cd"},  // the only blank lies too near an end
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    wrap_title(text, c.minLength, c.percent);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

TEST(TextHelpers, FormatDecimalTakesTwoPlacesForACountItCannotShow) {
  // A settings record from another program may hold any count of decimals:
  // the result tables and the input windows then show two places, as the
  // program's default has it.
  SettingsRecord saved = settings;
  std::strcpy(settings.decimalSeparator, ",");
  settings.groupThousands = 0;
  struct Case {
    double value;
    int decimals;
    const char* expected;
  } cases[] = {
      {1234.5678, 0, "1235"},     {1234.5678, 2, "1234,57"},  {1234.5678, 15, "1234,567800000000034"},
      {1234.5678, -1, "1234,57"}, {1234.5678, 16, "1234,57"}, {-0.126, 99, "-0,13"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_decimal(c.value, c.decimals, 0), c.expected) << c.decimals;
  settings = saved;
}

TEST(TextHelpers, FormatPercentAndJoinedTitles) {
  SettingsRecord saved = settings;
  std::strcpy(settings.decimalSeparator, ",");
  settings.groupThousands = 0;
  EXPECT_EQ(format_percent(12.5, 1, 0, 0, nullptr), "12,5%");
  EXPECT_EQ(format_percent(12.5, 2, 1, 0, nullptr), "%12,50");
  settings = saved;
  interfaceRtl = 0;
  EXPECT_EQ(join_title_description("Loan", "Bank A"), "Loan - Bank A");
  EXPECT_EQ(join_title_description("Loan", nullptr), "Loan");
  EXPECT_EQ(join_title_description(nullptr, nullptr), "");
  interfaceRtl = 1;
  EXPECT_EQ(join_title_description("Loan", "Bank A"), "Bank A - Loan");
  interfaceRtl = 0;
}

}  // namespace
