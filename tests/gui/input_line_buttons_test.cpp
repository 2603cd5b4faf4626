// The small buttons beside an input line act on what stands in the line:
// "x" gives a typed value up, "v" takes it. A click on them leaves the
// focus in the line; had it gone elsewhere, the line's focus loss would
// have stored what was typed before "x" could give it up.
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

class InputLineButtons : public UnchangedTest {
 protected:
  // The first leaf with data whose line opens a window of the kind.
  InputItem* find_item(WindowKind kind) const {
    InputItem* found = nullptr;
    each_item(slots[slot].data.inputRoot, [&](InputItem* i) {
      if (!found && i->level > 0 && !i->firstChild && i->data && node_window_kind(i, slot) == kind) found = i;
    });
    return found;
  }
};

TEST_F(InputLineButtons, XGivesTheTypedValueUpAndVTakesIt) {
  run(fullExample, [&] {
    for (const GridWindow& g : gridWindows) {
      for (const Click& c : clicks) {
        SCOPED_TRACE(std::string(g.what) + ", " + c.button);
        if (g.tableEditors && slots[slot].detailedWindows != 0) {
          VgmWidget* project = projectViews[slot].projectWindow;
          ASSERT_TRUE(unchanged::choose_menu_command(project, commandTableEditors));
        }
        InputItem* item = find_item(g.kind);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(outline_driver::double_click_item(item, slot));
        VgmWidget* window = Tkit_MdiActiveWindow();
        ASSERT_NE(window, nullptr);
        VgmWidget* grid = Vgm_ChildByName(window, g.grid);
        ASSERT_NE(grid, nullptr);
        const int row = g.row == itemsRow ? Tkit_ListFocusRow(grid) : g.row;
        const std::string before = user::cell(grid, g.column, row);
        ASSERT_NE(before, g.taken);
        user::click_cell(grid, g.column, row);
        user::type(g.typed);
        VgmWidget* line = Vgm_ChildByName(window, "Inputline");
        ASSERT_EQ(user::focused(), line);
        if (std::getenv("VARNOK_TEST_PICTURES")) render_test_picture(window, std::string("input line buttons, ") + g.what);
        user::click(Vgm_ChildByName(window, c.button));
        EXPECT_EQ(user::cell(grid, g.column, row), c.taken ? g.taken : before);
        EXPECT_EQ(user::focused(), grid);
        user::ok(window);
        ASSERT_FALSE(Vgm_WindowExists(window));
        EXPECT_EQ(project_file_bytes(slot) == opened, !c.taken) << "what OK stored";
        if (c.taken) {
          ASSERT_NO_FATAL_FAILURE(reopen());
        }
      }
    }
  });
}

}  // namespace
