// An item's values follow one rule in every view, typed and pasted alike:
// the economic user items take a negative amount in their window as in
// their table editor (the window refused the typed one the editor stored);
// the discounting window's return rates take none, and say so for a paste
// as for a typing (the paste left it out without a word); the planning
// horizon's production length refuses -3 as it refuses letters, the typed
// text kept in its field (the old length came back and the focus moved
// on). Each view is opened from its item's outline line on the full
// example, as a user opens it, and left by Cancel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/messages.h"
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
constexpr int noPage = -1;

enum class Entry { typedInTheLine, typedOnTheGrid, pasted };

struct ViewCase {
  const char* what;
  WindowKind kind;
  bool tableEditors;  // opened with the table editors chosen
  int page;           // the notebook page clicked first (noPage: none)
  const char* place;  // a grid, or a field in a panel ("Panel/Field")
  int column, row;    // a grid's cell
  Entry way;
  const char* text;
  const char* shown;  // what the cell shows once taken; null: refused
  const char* says;   // how the refusal's message begins
};

const ViewCase cases[] = {
    {"user item window, typed", WindowKind::economicUserItem, false, noPage, "ValueLBox", 1, 1, Entry::typedInTheLine,
     "-25000", "-25000.00", nullptr},
    {"user item window, typed on the grid", WindowKind::economicUserItem, false, noPage, "ValueLBox", 1, 1,
     Entry::typedOnTheGrid, "-25000", "-25000.00", nullptr},
    {"user item window, pasted", WindowKind::economicUserItem, false, noPage, "ValueLBox", 1, 1, Entry::pasted,
     "-25000", "-25000.00", nullptr},
    {"user item editor, typed", WindowKind::economicItemEditor, true, 1, "IndLBox1", 1, itemsRow,
     Entry::typedInTheLine, "-25000", "-25000.00", nullptr},
    {"user item editor, typed on the grid", WindowKind::economicItemEditor, true, 1, "IndLBox1", 1, itemsRow,
     Entry::typedOnTheGrid, "-25000", "-25000.00", nullptr},
    {"user item editor, pasted", WindowKind::economicItemEditor, true, 1, "IndLBox1", 1, itemsRow, Entry::pasted,
     "-25000", "-25000.00", nullptr},
    {"discounting window, a return rate typed", WindowKind::discounting, false, 1, "DiscLBox", 1, 1,
     Entry::typedInTheLine, "-5", nullptr, "Reinvestment rate (%) takes a percentage of 0 or more."},
    {"discounting window, a return rate pasted", WindowKind::discounting, false, 1, "DiscLBox", 1, 1, Entry::pasted,
     "-5", nullptr, "A pasted value was not taken, in Total capital: Reinvestment rate (%) takes a percentage of 0 or more."},
    {"planning horizon, the production length typed", WindowKind::planningHorizon, false, noPage,
     "ProductionPanel/YearsTEd", 0, 0, Entry::typedInTheLine, "-3", nullptr,
     "The production phase must last from 1 to 50 years"},
    {"planning horizon, letters as the production length", WindowKind::planningHorizon, false, noPage,
     "ProductionPanel/YearsTEd", 0, 0, Entry::typedInTheLine, "abc", nullptr,
     "Production phase length (years) takes a whole number from 1 to 50."},
    {"planning horizon, the production length pasted", WindowKind::planningHorizon, false, noPage,
     "ProductionPanel/YearsTEd", 0, 0, Entry::pasted, "-3", nullptr,
     "The production phase must last from 1 to 50 years"},
};

template <class F>
void each_item(InputItem* node, F f) {
  for (; node; node = node->nextSibling) {
    f(node);
    each_item(node->firstChild, f);
  }
}

class OneRuleInEveryView : public UnchangedTest {
 protected:
  // The first leaf whose line opens a window of the kind, with data where
  // the item holds them (the set-up items' data are the project's).
  InputItem* find_item(WindowKind kind) const {
    InputItem* found = nullptr;
    const bool projects = kind == WindowKind::planningHorizon || kind == WindowKind::discounting;
    each_item(slots[slot].data.inputRoot, [&](InputItem* i) {
      const bool leaf = !i->firstChild && (i->data || projects);
      if (!found && i->level > 0 && leaf && node_window_kind(i, slot) == kind) found = i;
    });
    return found;
  }
  // The table editors or the classic windows chosen from the menu, then
  // the item's line double-clicked; the window that opened.
  VgmWidget* open_view(const ViewCase& c) {
    VgmWidget* project = projectViews[slot].projectWindow;
    const bool editors = slots[slot].detailedWindows == 0;
    if (c.tableEditors != editors &&
        !unchanged::choose_menu_command(project, c.tableEditors ? commandTableEditors : commandClassicWindows))
      return nullptr;
    InputItem* item = find_item(c.kind);
    if (!item || !outline_driver::double_click_item(item, slot)) return nullptr;
    VgmWidget* window = Tkit_MdiActiveWindow();
    if (window && c.page != noPage) user::click_tab(Vgm_ChildByName(window, "NBook"), c.page);
    return window;
  }
  static VgmWidget* place_in(VgmWidget* window, const std::string& place) {
    const std::size_t slash = place.find('/');
    if (slash == std::string::npos) return Vgm_ChildByName(window, place.c_str());
    return Vgm_ChildByName(Vgm_ChildByName(window, place.substr(0, slash).c_str()), place.substr(slash + 1).c_str());
  }
  // A click into the line or field, and its text deleted by the keys.
  static void clear(VgmWidget* line) {
    constexpr int longestText = 40;
    user::click(line);
    for (int k = 0; k < longestText && !user::text(line).empty(); ++k) user::press(keys::Backspace);
    for (int k = 0; k < longestText && !user::text(line).empty(); ++k) user::press(keys::Delete);
  }
};

TEST_F(OneRuleInEveryView, ANegativeIsTakenOrRefusedAlikeTypedAndPasted) {
  run(fullExample, [&] {
    // The paste dialogs answered at 100 %, into the block.
    user::ProgramCommands commands;
    for (const ViewCase& c : cases) {
      SCOPED_TRACE(c.what);
      VgmWidget* window = open_view(c);
      ASSERT_NE(window, nullptr);
      VgmWidget* place = place_in(window, c.place);
      ASSERT_NE(place, nullptr);
      const bool grid = Vgm_WidgetClass(place) == VgmClass_List;
      VgmWidget* line = !grid ? place
                        : Vgm_ChildByName(window, c.kind == WindowKind::economicItemEditor ? "Inputline" : "InputTEd");
      ASSERT_NE(line, nullptr);
      const int row = grid && c.row == itemsRow ? Tkit_ListFocusRow(place) : c.row;
      const std::string before = grid ? user::cell(place, c.column, row) : user::text(place);
      user::Messages boxes;
      if (grid) user::click_cell(place, c.column, row);
      if (c.way == Entry::typedOnTheGrid) {
        // The first character typed on the clicked cell starts the entry.
        user::type(c.text);
        user::press(keys::Return);
      } else if (c.way == Entry::typedInTheLine) {
        // Into the input line, its text cleared there: End and Home would
        // leave it for the grid.
        clear(line);
        user::type(c.text);
        if (grid)
          user::press(keys::Return);
        else
          user::tab();
      } else {
        // A field's text selected by the keys: the paste writes over it.
        if (!grid) {
          user::click(line);
          user::press(keys::End);
          user::press(keys::Home, keys::Shift);
        }
        user::put_on_clipboard(c.text);
        ASSERT_TRUE(user::choose_command(window, commandPaste));
        Vgm_ProcessEvents();
      }
      if (std::getenv("VARNOK_TEST_PICTURES")) render_test_picture(window, std::string("one rule, ") + c.what);
      if (c.shown) {
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().argument;
        EXPECT_EQ(user::cell(place, c.column, row), c.shown);
      } else {
        ASSERT_EQ(boxes.shown.size(), 1u) << "refused without a word, or twice: " << (boxes.shown.empty() ? "" : boxes.shown.back().argument);
        EXPECT_EQ(boxes.shown.front().argument.rfind(c.says, 0), 0u) << boxes.shown.front().argument;
        if (grid) {
          EXPECT_EQ(user::cell(place, c.column, row), before);
        } else {
          // The typed text stays for correction, the field keeps the keys.
          EXPECT_EQ(user::text(place), c.text);
          EXPECT_EQ(user::focused(), place);
        }
      }
      // Cancel, asked whether to keep the changes, answered No.
      constexpr int answerNo = 3;
      boxes.answer(answerNo);
      user::cancel(window);
      ASSERT_FALSE(Vgm_WindowExists(window));
    }
  });
}

}  // namespace
