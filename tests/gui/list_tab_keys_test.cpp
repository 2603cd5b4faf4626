// Tab in a list: by default it moves from cell to cell (an input grid
// takes one value after another so); a list that lets Tab leave it hands
// the keys on to the window's next or previous control, its framed cell
// kept.
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// A grid of cells to type into, a table only read, and OK, in that order.
const char* const layout = R"(
module list_tab
window Win1 type=dialog title="Lists" width=420 height=300 {
  LBox Cells x=10 y=10 width=400 height=100 columns=3 rows=2 colwidth=80 headwidth=40 rowheight=22
  LBox Table x=10 y=120 width=400 height=100 columns=3 rows=2 colwidth=80 headwidth=40 rowheight=22
  But OkBut x=10 y=240 width=80 height=28 text="OK"
}
)";

class ListTabKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(modules.ok());
    window = Vgm_LoadWindow("list_tab", "Win1");
    ASSERT_NE(window, nullptr);
    cells = Vgm_ChildByName(window, "Cells");
    table = Vgm_ChildByName(window, "Table");
    ok = Vgm_ChildByName(window, "OkBut");
    Tkit_ListSetTabLeaves(table, 1);
    Vgm_ShowWindow(window);
  }
  void TearDown() override {
    if (window) tear_down_window(window);
    Vgm_ProcessEvents();
  }
  struct Cell {
    int column, row;
    bool operator==(const Cell&) const = default;
  };
  static Cell framed(VgmWidget* list) { return {Tkit_ListFocusColumn(list), Tkit_ListFocusRow(list)}; }

  MemoryModules modules{layout};
  VgmWidget* window = nullptr;
  VgmWidget* cells = nullptr;
  VgmWidget* table = nullptr;
  VgmWidget* ok = nullptr;
};

// Tab walks the grid's row and goes on to the next row's first cell;
// Shift+Tab walks back; the grid keeps the keys all along.
TEST_F(ListTabKeys, TabMovesFromCellToCellInAGrid) {
  struct Step {
    bool back;
    Cell after;
  };
  const Step steps[] = {{false, {2, 1}}, {false, {3, 1}}, {false, {1, 2}}, {true, {3, 1}}, {true, {2, 1}}};
  user::click_cell(cells, 1, 1);
  for (const Step& s : steps) {
    if (s.back)
      user::back_tab();
    else
      user::tab();
    EXPECT_EQ(user::focused(), cells);
    EXPECT_TRUE(framed(cells) == s.after) << "framed " << framed(cells).column << "," << framed(cells).row
                                          << ", expected " << s.after.column << "," << s.after.row;
  }
}

// Tab leaves the table for OK and Shift+Tab from there comes back to the
// cell the user was on; Shift+Tab from the table goes back to the grid.
TEST_F(ListTabKeys, TabLeavesAListThatLetsIt) {
  user::click_cell(table, 2, 1);
  user::tab();
  EXPECT_EQ(user::focused(), ok);
  user::back_tab();
  EXPECT_EQ(user::focused(), table);
  EXPECT_TRUE(framed(table) == (Cell{2, 1})) << "Tab moved the framed cell";
  user::back_tab();
  EXPECT_EQ(user::focused(), cells);
}

}  // namespace
