// Unchanged means unchanged for the table editors and the dialogs: with the
// table editors chosen from the menu, each editor opened from an item of its
// group on the outline (on each sample and the full example project); each
// dialog opened as a user opens it, from a button
// or a grid cell of its window or from the menu on an outline line, closed
// with Cancel (its window too) asks nothing, closed with OK (its window too)
// changes nothing and leaves the results valid.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/node_window.h"
#include "shell/project_files.h"
#include "toolkit/gui/vgm_widget.h"
#include "unchanged_fixture.h"
#include "user_driver.h"

namespace {

template <class F>
void each_item(InputItem* node, F f) {
  for (; node; node = node->nextSibling) {
    f(node);
    each_item(node->firstChild, f);
  }
}

VgmWidget* project_window(int slot) { return projectViews[slot].projectWindow; }

struct Sample {
  const char* name;
  const char* file;  // below the source folder
};

const Sample samplesFiles[] = {
    {"brick_plant", "examples/brick_plant.Q30"},
    {"dairy", "examples/dairy.Q30"},
    {"fish_cannery", "examples/fish_cannery.Q30"},
    {"full_example", "tests/data/example_full_project.Q30"},
};

class UnchangedEditors : public UnchangedTest, public testing::WithParamInterface<Sample> {};

// Each table editor once, from the first item of its group.
TEST_P(UnchangedEditors, CancelAsksNothingAndOkChangesNothing) {
  run(GetParam().file, [&] {
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(slot), commandTableEditors));
    ASSERT_EQ(slots[slot].detailedWindows, 0);
    std::set<WindowKind> seen;
    std::vector<std::string> keys;
    each_item(slots[slot].data.inputRoot, [&](InputItem* i) {
      if (i->level == 0 || i->firstChild || unchanged::empty_economic_area(i)) return;
      const std::optional<WindowKind> editor = node_window_kind(i, slot);
      slots[slot].detailedWindows = 1;
      const std::optional<WindowKind> classic = node_window_kind(i, slot);
      slots[slot].detailedWindows = 0;
      if (editor && editor != classic && seen.insert(*editor).second) keys.push_back(unchanged::key_text(i));
    });
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) check_item(key);
  });
}

INSTANTIATE_TEST_SUITE_P(Projects, UnchangedEditors, testing::ValuesIn(samplesFiles),
                         [](const testing::TestParamInfo<Sample>& param_info) { return std::string(param_info.param.name); });

// ---- dialogs -----------------------------------------------------------------------------------

using ModalStep = UnchangedTest::ModalStep;
using InWindow = UnchangedTest::InWindow;

// A click on the named child of the window (found at any depth).
InWindow click_on(const char* name) {
  return [name](VgmWidget* window) {
    VgmWidget* w = Vgm_ChildByName(window, name);
    if (!w) return false;
    user::click(w);
    return true;
  };
}

// The notebook's page shown, then a click on the named child.
InWindow click_on_page(int page, const char* name) {
  return [page, name](VgmWidget* window) {
    VgmWidget* notebook = Vgm_ChildByName(window, "NBook");
    VgmWidget* w = Vgm_ChildByName(window, name);
    if (!notebook || !w) return false;
    user::click_tab(notebook, page);
    user::click(w);
    return true;
  };
}

// A click on a grid cell.
InWindow click_cell_of(const char* grid, int column, int row) {
  return [grid, column, row](VgmWidget* window) {
    VgmWidget* g = Vgm_ChildByName(window, grid);
    if (!g) return false;
    user::click_cell(g, column, row);
    return true;
  };
}

// In a dialog, a click on a child that opens a further dialog (answered by
// the next step), then the dialog closed with the case's button.
ModalStep through(const char* name) {
  return [name](VgmWidget* dialog, const char* button) {
    if (VgmWidget* w = Vgm_ChildByName(dialog, name)) user::click(w);
    unchanged::close_with(dialog, button);
  };
}

// The dialog closed with the case's button.
const ModalStep closeIt = [](VgmWidget* dialog, const char* button) { unchanged::close_with(dialog, button); };

struct DialogCase {
  const char* name;
  const char* file;
  const char* key;    // the item whose window opens the dialog
  InWindow inWindow;  // what opens it there
  std::vector<ModalStep> dialogs;
};

// Dialogs of the project window's menu on an outline line.
struct MenuCase {
  const char* name;
  const char* file;
  const char* key;  // the line chosen on the outline
  int command;
};

std::vector<DialogCase> dialog_cases() {
  return {
      {"further options", "examples/fish_cannery.Q30", "1", click_on("MoreBut"), {closeIt}},
      {"currency notes", "examples/brick_plant.Q30", "4", click_on("NotesBut"), {closeIt}},
      {"investment entry", "examples/brick_plant.Q30", "9.1", click_cell_of("GridLBox", 4, 1), {closeIt}},
      {"cost centre of an investment", "examples/dairy.Q30", "9.3", click_on("AllocBut"), {closeIt}},
      {"allocation key of a common cost",
       "examples/dairy.Q30",
       "10.1.4",
       click_on("AllocBut"),
       {through("KeyBut"), closeIt}},
      {"interest depreciation of a loan",
       "examples/brick_plant.Q30",
       "13.2.21",
       click_on_page(2, "InterestDeprBut"),
       {closeIt}},
      {"fee depreciation of a loan", "examples/brick_plant.Q30", "13.2.21", click_on_page(3, "FeeDeprBut"), {closeIt}},
      {"tax brackets", "examples/dairy.Q30", "15.1", click_on("BracketsBut"), {closeIt}},
      {"tax years", "examples/dairy.Q30", "15.1", click_on("YearsBut"), {closeIt}},
      {"economic value calculator", "examples/fish_cannery.Q30", "17.2.1", click_on("CalcBut"), {closeIt}},
  };
}

const MenuCase menuCases[] = {
    {"remarks of the project", "examples/brick_plant.Q30", "1", commandRemarks},
    {"rename a user item", "examples/brick_plant.Q30", "13.2.21", commandRename},
    {"structure of a branch", "examples/brick_plant.Q30", "10.1.5", commandStructure},
};

class UnchangedDialogs : public UnchangedTest {
 protected:
  // Opens the file unless it is open already.
  void use(const char* file) {
    if (path.find(file) != std::string::npos) return;
    close_projects_now();
    ASSERT_NO_FATAL_FAILURE(open(file));
  }
  void close_projects_now() {
    for (ProjectSlot& s : slots) s.modified = 0;
    close_projects(0, 1, 1, 0);
  }
};

TEST_F(UnchangedDialogs, CancelAsksNothingAndOkChangesNothing) {
  const std::vector<DialogCase> cases = dialog_cases();
  run(cases.front().file, [&] {
    for (const DialogCase& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_NO_FATAL_FAILURE(use(c.file));
      check_item(c.key, c.inWindow, c.dialogs);
    }
    for (const MenuCase& c : menuCases) {
      SCOPED_TRACE(c.name);
      ASSERT_NO_FATAL_FAILURE(use(c.file));
      const std::string key = c.key;
      const int command = c.command;
      auto choose = [this, key, command] {
        InputItem* item = unchanged::item_of_key(key, slot);
        return item && outline_driver::click_item(item, slot) &&
               unchanged::choose_menu_command(project_window(slot), command);
      };
      check_unchanged({choose, choose, {}, {}}, c.name);
    }
  });
}

}  // namespace
