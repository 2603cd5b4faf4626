// The small buttons beside an input line act on what stands in the line:
// "x" gives a typed value up, "v" takes it. A click on them leaves the
// focus in the line; had it gone elsewhere, the line's focus loss would
// have stored what was typed before "x" could give it up. The input
// windows and the table editors share the one input bar: a refused entry,
// corrected, is taken by "v" alike, a click on another cell gives it up
// as "x" does, and the arrow keys move the caret once the line was clicked
// into.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/node_window.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "unchanged_fixture.h"
#include "user_driver.h"

namespace {

constexpr const char* fullExample = "tests/data/example_full_project.Q30";
constexpr int itemsRow = 0;  // the row of the item the window opened on

// A window with an input line, a cell of its grid and a value typed there.
struct GridWindow {
  const char* what;
  WindowKind kind;
  bool tableEditors;  // opened with the table editors chosen
  const char* grid;
  int column, row;
  const char* typed;
  const char* taken;  // as the cell shows it once taken
};
const GridWindow gridWindows[] = {
    {"investment window", WindowKind::investment, false, "GridLBox", 3, 1, "777", "777.00"},
    {"production-cost window", WindowKind::productionCost, false, "GridLBox", 3, 1, "777", "777.00"},
    {"equity editor, the share", WindowKind::equityEditor, true, "EquLBox2", 1, itemsRow, "77", "77.00"},
};

// The button clicked after the value was typed.
struct Click {
  const char* button;
  bool taken;
};
const Click clicks[] = {{"CancelIBut", false}, {"OkIBut", true}};

template <class F>
void each_item(InputItem* node, F f) {
  for (; node; node = node->nextSibling) {
    f(node);
    each_item(node->firstChild, f);
  }
}

// A case's window as its test meets it: the grid, its input line and the
// row of the cell typed into.
struct OpenGrid {
  VgmWidget* window = nullptr;
  VgmWidget* grid = nullptr;
  VgmWidget* line = nullptr;
  int row = 0;
};

class InputLineButtons : public UnchangedTest {
 protected:
  // The first leaf with data whose line opens a window of the kind (the
  // discounting item's data are the project's).
  InputItem* find_item(WindowKind kind) const {
    InputItem* found = nullptr;
    each_item(slots[slot].data.inputRoot, [&](InputItem* i) {
      const bool data = i->data || kind == WindowKind::discounting;
      if (!found && i->level > 0 && !i->firstChild && data && node_window_kind(i, slot) == kind) found = i;
    });
    return found;
  }
  // The case's window, opened by a double click on its item's line (the
  // table editors chosen first where the case wants them: the item's line
  // opens the editor only then); null members where it did not open.
  OpenGrid open_case(const GridWindow& g) {
    OpenGrid open;
    if (g.tableEditors && slots[slot].detailedWindows != 0) {
      VgmWidget* project = projectViews[slot].projectWindow;
      if (!unchanged::choose_menu_command(project, commandTableEditors)) return open;
    }
    InputItem* item = find_item(g.kind);
    if (!item || !outline_driver::double_click_item(item, slot)) return open;
    open.window = Tkit_MdiActiveWindow();
    if (!open.window) return open;
    open.grid = Vgm_ChildByName(open.window, g.grid);
    open.line = Vgm_ChildByName(open.window, "Inputline");
    if (!open.line) open.line = Vgm_ChildByName(open.window, "InputTEd");
    if (open.grid) open.row = g.row == itemsRow ? Tkit_ListFocusRow(open.grid) : g.row;
    return open;
  }
  // Each window and each button: the window opened, the cell clicked,
  // then what the test types and presses there, ending with a click on the
  // button. The cell then shows the typed value where "v" took it and what
  // it held where "x" gave it up, the grid has the keys, and OK stores the
  // taken value alone (the project is opened anew for the next case).
  template <class TypeThenClick>
  void each_click(TypeThenClick typeThenClick) {
    run(fullExample, [&] {
      for (const GridWindow& g : gridWindows) {
        for (const Click& c : clicks) {
          SCOPED_TRACE(std::string(g.what) + ", " + c.button);
          const OpenGrid open = open_case(g);
          ASSERT_NE(open.window, nullptr);
          ASSERT_NE(open.grid, nullptr);
          const std::string before = user::cell(open.grid, g.column, open.row);
          ASSERT_NE(before, g.taken);
          user::click_cell(open.grid, g.column, open.row);
          ASSERT_NO_FATAL_FAILURE(typeThenClick(g, c, open));
          EXPECT_EQ(user::cell(open.grid, g.column, open.row), c.taken ? g.taken : before);
          EXPECT_EQ(user::focused(), open.grid);
          user::ok(open.window);
          ASSERT_FALSE(Vgm_WindowExists(open.window));
          EXPECT_EQ(project_file_bytes(slot) == opened, !c.taken) << "what OK stored";
          if (c.taken) {
            ASSERT_NO_FATAL_FAILURE(reopen());
          }
        }
      }
    });
  }
};

TEST_F(InputLineButtons, XGivesTheTypedValueUpAndVTakesIt) {
  each_click([&](const GridWindow& g, const Click& c, const OpenGrid& open) {
    user::type(g.typed);
    ASSERT_EQ(user::focused(), open.line);
    if (std::getenv("VARNOK_TEST_PICTURES"))
      render_test_picture(open.window, std::string("input line buttons, ") + g.what);
    user::click(Vgm_ChildByName(open.window, c.button));
  });
}

// A letter typed after the value is refused, and the entry stays in the
// line, selected, for its correction. "v" takes the corrected value into
// the cell it was typed for (the table editors' "v" used to drop the
// cell's selection first, and the correction went nowhere); "x" gives the
// refused entry up.
TEST_F(InputLineButtons, AfterARefusalVTakesTheCorrectionAndXGivesItUp) {
  each_click([&](const GridWindow& g, const Click& c, const OpenGrid& open) {
    user::Messages boxes;
    user::type(std::string(g.typed) + "x");
    user::press(keys::Return);
    EXPECT_EQ(boxes.shown.size(), 1u) << "the letter was not refused";
    ASSERT_EQ(user::focused(), open.line);
    // The refused text stands selected: the correction replaces it.
    user::type(g.typed);
    EXPECT_EQ(user::text(open.line), g.typed);
    user::click(Vgm_ChildByName(open.window, c.button));
    EXPECT_EQ(boxes.shown.size(), 1u) << "the correction was refused";
  });
}

// Once the line was clicked into, the left key moves its caret: a digit
// typed then stands before the one typed first, and the cell keeps its
// place (the table editors' left key went on to the next cell, taking the
// value as it stood).
TEST_F(InputLineButtons, AfterAClickIntoTheLineTheArrowKeysMoveItsCaret) {
  run(fullExample, [&] {
    for (const GridWindow& g : gridWindows) {
      SCOPED_TRACE(g.what);
      const OpenGrid open = open_case(g);
      ASSERT_NE(open.window, nullptr);
      ASSERT_NE(open.grid, nullptr);
      user::click_cell(open.grid, g.column, open.row);
      user::type("1");
      user::click(open.line);
      user::press(keys::Left);
      EXPECT_EQ(user::focused(), open.line);
      EXPECT_EQ(Tkit_ListCursorColumn(open.grid), g.column) << "the left key moved the cell";
      user::type("5");
      EXPECT_EQ(user::text(open.line), "51");
      user::press(keys::Return);
      EXPECT_EQ(user::cell(open.grid, g.column, open.row), "51.00");
      {
        // Cancel asks about the change: No drops it.
        constexpr int answerNo = 3;
        user::Messages boxes;
        boxes.answer(answerNo);
        user::cancel(open.window);
      }
      ASSERT_FALSE(Vgm_WindowExists(open.window));
      EXPECT_TRUE(project_file_bytes(slot) == opened) << "Cancel kept the change";
    }
  });
}

// A refused entry belongs to the cell it was typed for. After its message,
// a click on another cell gives it up, as "x" does: the input line stands
// for the cell clicked, and what is typed then goes there alone (the
// refused text stood over the cell clicked with its buttons, and "v" or
// Return took it there). The window, opened anew after OK, shows the
// first cell as it was and the second with the value typed into it.
struct RefusedThenElsewhere {
  const char* what;
  WindowKind kind;
  bool tableEditors;
  const char* grid;
  int column, row;  // the cell the refused text was typed for
  const char* refused;
  int otherColumn, otherRow;  // the cell clicked after the refusal (a row
                              // of the editor: counted from the item's)
  const char* typed;          // typed there
  const char* taken;          // as it shows it then
};
// The equity editor's rows of an item: the item's, then its three of
// amounts paid in.
constexpr int equityRowsOfAnItem = 4;
const RefusedThenElsewhere refusedThenElsewhere[] = {
    {"discounting window, a rate, then the years of its row", WindowKind::discounting, false, "DiscLBox", 1, 2,
     "abc", 2, 2, "5", "5"},
    {"investment window", WindowKind::investment, false, "GridLBox", 3, 1, "7x", 3, 2, "777", "777.00"},
    {"equity editor, a share, then another item's share", WindowKind::equityEditor, true, "EquLBox2", 1, itemsRow,
     "150", 1, equityRowsOfAnItem, "77", "77.00"},
};

TEST_F(InputLineButtons, ARefusedEntryIsGivenUpByAClickOnAnotherCell) {
  run(fullExample, [&] {
    for (const RefusedThenElsewhere& c : refusedThenElsewhere) {
      SCOPED_TRACE(c.what);
      const GridWindow g{c.what, c.kind, c.tableEditors, c.grid, c.column, c.row, "", ""};
      OpenGrid open = open_case(g);
      ASSERT_NE(open.window, nullptr);
      ASSERT_NE(open.grid, nullptr);
      const int row = open.row;
      const int otherRow = c.row == itemsRow ? row + c.otherRow : c.otherRow;
      const std::string before = user::cell(open.grid, c.column, row);
      const std::string otherBefore = user::cell(open.grid, c.otherColumn, otherRow);
      ASSERT_NE(otherBefore, c.taken);
      user::Messages boxes;
      user::click_cell(open.grid, c.column, row);
      user::type(c.refused);
      user::press(keys::Return);
      ASSERT_EQ(boxes.shown.size(), 1u) << "the text was not refused";
      ASSERT_EQ(user::focused(), open.line);
      user::click_cell(open.grid, c.otherColumn, otherRow);
      if (std::getenv("VARNOK_TEST_PICTURES"))
        render_test_picture(open.window, std::string("refused entry given up, ") + c.what);
      EXPECT_EQ(boxes.shown.size(), 1u) << boxes.shown.back().argument;
      EXPECT_NE(user::text(open.line), c.refused) << "the refused text stands over the cell clicked";
      EXPECT_EQ(user::focused(), open.grid);
      user::type(c.typed);
      EXPECT_EQ(user::text(open.line), c.typed);
      user::press(keys::Return);
      EXPECT_EQ(boxes.shown.size(), 1u) << boxes.shown.back().argument;
      EXPECT_EQ(user::cell(open.grid, c.otherColumn, otherRow), c.taken);
      EXPECT_EQ(user::cell(open.grid, c.column, row), before);
      user::ok(open.window);
      ASSERT_FALSE(Vgm_WindowExists(open.window));
      open = open_case(g);
      ASSERT_NE(open.grid, nullptr);
      EXPECT_EQ(user::cell(open.grid, c.column, row), before);
      EXPECT_EQ(user::cell(open.grid, c.otherColumn, otherRow), c.taken);
      user::cancel(open.window);
      ASSERT_NO_FATAL_FAILURE(reopen());
    }
  });
}

}  // namespace
