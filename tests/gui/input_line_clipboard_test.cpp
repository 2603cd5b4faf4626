// Edit > Cut, Copy and Paste with the focus in a grid's input line: the line
// and its cell never disagree. After Return the line keeps the focus and
// shows the cell's value; the commands then act on the selected cells as
// they do from the grid (a cut left 0.00 in the line and the value in the
// cell). While a value is being typed they act on the line's text, and
// what the line then holds goes into the cells when it is taken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/node_window.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "unchanged_fixture.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {

constexpr const char* fullExample = "tests/data/example_full_project.Q30";

// A window with a grid and its input line, and a data cell whose cut
// leaves 0 in it.
struct GridWindow {
  const char* what;
  WindowKind kind;
  bool tableEditors;  // opened with the table editors chosen
  const char* grid;
  const char* line;
  int column, row;
};
const GridWindow gridWindows[] = {
    {"discounting window, a rate", WindowKind::discounting, false, "DiscLBox", "InputTEd", 1, 1},
    {"sales window, an amount", WindowKind::sales, false, "SalesLBox", "InputTEd", 3, 1},
    {"investment window, an amount", WindowKind::investment, false, "GridLBox", "Inputline", 3, 1},
    {"production-cost window, an amount", WindowKind::productionCost, false, "GridLBox", "Inputline", 3, 1},
};

class InputLineClipboard : public UnchangedTest {
 protected:
  // The first leaf whose line opens a window of the kind, one with a data
  // block of its own where there is one (the discounting rates are the
  // project's).
  InputItem* find_item(WindowKind kind) const {
    InputItem* found = nullptr;
    samples::for_each_item(slots[slot].data.inputRoot, [&](InputItem* i) {
      if (i->level == 0 || i->firstChild || node_window_kind(i, slot) != kind) return;
      if (!found || (!found->data && i->data)) found = i;
    });
    return found;
  }
  // The window of the case opened from its outline line.
  VgmWidget* open_window_of(const GridWindow& g) {
    if (g.tableEditors && slots[slot].detailedWindows != 0) {
      VgmWidget* project = projectViews[slot].projectWindow;
      EXPECT_TRUE(unchanged::choose_menu_command(project, commandTableEditors));
    }
    InputItem* item = find_item(g.kind);
    if (!item || !outline_driver::double_click_item(item, slot)) return nullptr;
    return Tkit_MdiActiveWindow();
  }
  // The case's window opened, with its grid and input line (null where
  // missing).
  struct OpenGrid {
    VgmWidget* window = nullptr;
    VgmWidget* grid = nullptr;
    VgmWidget* line = nullptr;
  };
  OpenGrid open_grid_of(const GridWindow& g) {
    OpenGrid opened;
    opened.window = open_window_of(g);
    if (!opened.window) return opened;
    opened.grid = Vgm_ChildByName(opened.window, g.grid);
    opened.line = Vgm_ChildByName(opened.window, g.line);
    return opened;
  }
  // Cancel clicked: true when the window has closed.
  static bool cancel_and_close(VgmWidget* window) {
    unchanged::close_with(window, unchanged::cancelButton);
    Vgm_ProcessEvents();
    return !Vgm_WindowExists(window);
  }
  // The line shows the cell's value: the same number.
  static void expect_line_shows_cell(VgmWidget* line, VgmWidget* grid, int column, int row) {
    double shown = 0.0, held = 0.0;
    ASSERT_TRUE(user::shown_number(user::text(line), &shown)) << user::text(line);
    ASSERT_TRUE(user::shown_number(user::cell(grid, column, row), &held)) << user::cell(grid, column, row);
    EXPECT_DOUBLE_EQ(shown, held) << "line " << user::text(line) << ", cell " << user::cell(grid, column, row);
  }
};

// After Return the line shows the cell it was typed for: a cut takes the
// cell's value to the clipboard and leaves 0 in the cell and in the line,
// which still has the focus; leaving the line keeps the 0.
TEST_F(InputLineClipboard, AfterReturnTheCommandsActOnTheCells) {
  run(fullExample, [&] {
    // The paste dialogs answered at 100 %, into the block.
    user::ProgramCommands commands;
    for (const GridWindow& g : gridWindows) {
      SCOPED_TRACE(g.what);
      const OpenGrid opened = open_grid_of(g);
      ASSERT_TRUE(opened.window && opened.grid && opened.line);
      VgmWidget *window = opened.window, *grid = opened.grid, *line = opened.line;
      user::type_into_cell(grid, g.column, g.row, "777");
      ASSERT_EQ(user::focused(), line);
      EXPECT_EQ(user::cell(grid, g.column, g.row), "777.00");
      user::put_on_clipboard("");
      ASSERT_TRUE(user::choose_command(window, commandCopy));
      EXPECT_EQ(user::clipboard().rfind("777", 0), 0u) << user::clipboard();
      EXPECT_EQ(user::cell(grid, g.column, g.row), "777.00");
      ASSERT_TRUE(user::choose_command(window, commandCut));
      EXPECT_EQ(user::clipboard().rfind("777", 0), 0u) << user::clipboard();
      EXPECT_EQ(user::cell(grid, g.column, g.row), "0.00");
      EXPECT_EQ(user::focused(), line);
      expect_line_shows_cell(line, grid, g.column, g.row);
      if (std::getenv("VARNOK_TEST_PICTURES")) render_test_picture(window, std::string("input line cut, ") + g.what);
      // The cut value pasted back, the line still focused.
      ASSERT_TRUE(user::choose_command(window, commandPaste));
      EXPECT_EQ(user::cell(grid, g.column, g.row), "777.00");
      expect_line_shows_cell(line, grid, g.column, g.row);
      user::tab();
      EXPECT_EQ(user::cell(grid, g.column, g.row), "777.00");
      ASSERT_TRUE(cancel_and_close(window));
    }
  });
}

// From the grid the commands act on the selected cells as ever, and the
// input line, which shows the focus cell's value, follows what they leave
// there (it kept showing the value cut).
TEST_F(InputLineClipboard, FromTheGridTheLineFollowsTheCells) {
  run(fullExample, [&] {
    // The paste dialogs answered at 100 %, into the block.
    user::ProgramCommands commands;
    for (const GridWindow& g : gridWindows) {
      SCOPED_TRACE(g.what);
      const OpenGrid opened = open_grid_of(g);
      ASSERT_TRUE(opened.window && opened.grid && opened.line);
      VgmWidget *window = opened.window, *grid = opened.grid, *line = opened.line;
      user::type_into_cell(grid, g.column, g.row, "777");
      user::click_cell(grid, g.column, g.row);
      ASSERT_EQ(user::focused(), grid);
      expect_line_shows_cell(line, grid, g.column, g.row);
      user::put_on_clipboard("");
      ASSERT_TRUE(user::choose_command(window, commandCut));
      EXPECT_EQ(user::clipboard().rfind("777", 0), 0u) << user::clipboard();
      EXPECT_EQ(user::cell(grid, g.column, g.row), "0.00");
      expect_line_shows_cell(line, grid, g.column, g.row);
      ASSERT_TRUE(user::choose_command(window, commandPaste));
      EXPECT_EQ(user::cell(grid, g.column, g.row), "777.00");
      expect_line_shows_cell(line, grid, g.column, g.row);
      ASSERT_TRUE(cancel_and_close(window));
    }
  });
}

// Edit > Paste... with its dialog: the dialog takes the focus from the grid,
// which gives up its selection; the paste then found no cell to fill and
// pasted nothing. OK in the dialog pastes into the cell chosen before it.
TEST_F(InputLineClipboard, APasteThroughItsDialogFillsTheChosenCell) {
  run(fullExample, [&] {
    user::ProgramCommands commands;
    // The paste's dialog confirmed by its OK as it opens.
    commands.answer_paste("", user::PasteReach::toTheEnd);
    for (const GridWindow& g : gridWindows) {
      SCOPED_TRACE(g.what);
      const OpenGrid opened = open_grid_of(g);
      ASSERT_TRUE(opened.window && opened.grid && opened.line);
      VgmWidget *window = opened.window, *grid = opened.grid;
      user::put_on_clipboard("777");
      user::click_cell(grid, g.column, g.row);
      ASSERT_TRUE(user::choose_command(window, commandPaste));
      Vgm_ProcessEvents();
      EXPECT_EQ(user::cell(grid, g.column, g.row), "777.00");
      ASSERT_TRUE(cancel_and_close(window));
    }
  });
}

// While a value is being typed the commands act on the line's text: a cut
// leaves 0 in the line, and Return then takes that 0 into the cell.
TEST_F(InputLineClipboard, WhileTypingTheCommandsActOnTheTypedValue) {
  run(fullExample, [&] {
    // The paste dialogs answered at 100 %, into the block.
    user::ProgramCommands commands;
    for (const GridWindow& g : gridWindows) {
      SCOPED_TRACE(g.what);
      const OpenGrid opened = open_grid_of(g);
      ASSERT_TRUE(opened.window && opened.grid && opened.line);
      VgmWidget *window = opened.window, *grid = opened.grid, *line = opened.line;
      user::type_into_cell(grid, g.column, g.row, "777");
      user::type("55");
      user::put_on_clipboard("");
      ASSERT_TRUE(user::choose_command(window, commandCopy));
      EXPECT_EQ(user::clipboard().rfind("77755", 0), 0u) << user::clipboard();
      EXPECT_EQ(user::cell(grid, g.column, g.row), "777.00") << "nothing taken yet";
      ASSERT_TRUE(user::choose_command(window, commandCut));
      double shown = -1.0;
      ASSERT_TRUE(user::shown_number(user::text(line), &shown)) << user::text(line);
      EXPECT_EQ(shown, 0.0);
      EXPECT_EQ(user::cell(grid, g.column, g.row), "777.00") << "nothing taken yet";
      user::press(keys::Return);
      EXPECT_EQ(user::cell(grid, g.column, g.row), "0.00");
      expect_line_shows_cell(line, grid, g.column, g.row);
      ASSERT_TRUE(cancel_and_close(window));
    }
  });
}

// After Return a copy, a cut or a paste leaves the keys in the cell it
// acted on: Down goes on to the cell below, where the next value typed
// goes. In the production-cost window the command redrew the row and left
// the keys in its last column: Down went to the next period's fixed share;
// a cut in the opening stock window did so too.
TEST_F(InputLineClipboard, AfterACommandDownGoesToTheCellBelow) {
  // Beside the windows above, two whose cut leaves another value than 0.
  std::vector<GridWindow> windows(std::begin(gridWindows), std::end(gridWindows));
  windows.push_back({"working-capital window, days", WindowKind::workingCapital, false, "LBox", "InputTEd", 1, 1});
  windows.push_back({"opening stock window, a stock", WindowKind::productParameters, false, "OLBox", "InputTEd", 1, 1});
  run(fullExample, [&] {
    // The paste dialogs answered at 100 %, into the block.
    user::ProgramCommands commands;
    for (const GridWindow& g : windows) {
      for (const int command : {commandCopy, commandCut, commandPaste}) {
        SCOPED_TRACE(std::string(g.what) + ", command " + std::to_string(command));
        const OpenGrid opened = open_grid_of(g);
        ASSERT_TRUE(opened.window && opened.grid && opened.line);
        VgmWidget *window = opened.window, *grid = opened.grid;
        user::type_into_cell(grid, g.column, g.row, "777");
        user::put_on_clipboard("777");
        ASSERT_TRUE(user::choose_command(window, command));
        user::press(keys::Down);
        user::type("888");
        user::press(keys::Return);
        EXPECT_EQ(user::cell(grid, g.column, g.row + 1), "888.00");
        ASSERT_TRUE(cancel_and_close(window));
      }
    }
  });
}

}  // namespace
