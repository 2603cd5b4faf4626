// The clipboard keys Ctrl+C, Ctrl+X and Ctrl+V belong to the Edit menu of
// the menu bar in front: the main window's and a results window's bars both
// carry Ctrl+C, and only the shown one may own it, or Qt would run neither.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/commands.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "user_driver.h"
#include "program_dispatch.h"
#include "model/project_slot.h"
#include "model/tree/result_node.h"
#include "results/results_window.h"
#include "results_fixture.h"
#include "shell/menu_command.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

constexpr int slot = 0;

const char* const layouts = R"(
module test_keys
window Notes type=document title="Notes" width=400 height=200 {
  TEd NameTEd x=10 y=10 width=200 height=24
}
)";

class EditKeys : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    dispatch = std::make_unique<ProgramDispatch>();
    load_loans_example(slot);
    calculate(slot);
    ASSERT_EQ(slots[slot].resultsValid, 1);
    loans = node_of_table(slot, 24, {3, 1});
    ASSERT_NE(loans, nullptr);
  }
  void TearDown() override {
    if (notes && Vgm_WindowExists(notes)) {
      free_window_context(notes);
      user::close_box(notes);
    }
    Vgm_ClipboardSetText("");
    ResultsTest::TearDown();
    dispatch.reset();
  }
  // A results window of the loans table with a block of 2 x 2 cells
  // selected in its focused grid.
  VgmWidget* results_with_block() {
    loans->showsYearTable = 0;
    VgmWidget* window = open_win_res(loans, slot);
    EXPECT_NE(window, nullptr);
    user::activate(window);
    user::select_cells(Vgm_ChildByName(window, "ScheduleLBox"), 1, 1, 2, 2);
    return window;
  }
  VgmWidget* open_notes() {
    modules = std::make_unique<MemoryModules>(layouts);
    notes = Vgm_LoadWindow("test_keys", "Notes");
    EXPECT_NE(notes, nullptr);
    make_window_context(nullptr, WindowKind::investment, notes, slot);
    Vgm_ShowWindow(notes);
    Vgm_ActivateWindow(notes);
    Vgm_ProcessEvents();
    return notes;
  }

  std::unique_ptr<ProgramDispatch> dispatch;
  std::unique_ptr<MemoryModules> modules;
  ResultNode* loans = nullptr;
  VgmWidget* notes = nullptr;
};

// Each clipboard command has its key on the main window's Edit menu; the
// results window's Edit menu has Copy only.
TEST_F(EditKeys, TheEditMenusCarryTheClipboardKeys) {
  VgmWidget* window = results_with_block();
  struct Case {
    VgmWidget* window;
    int command;
    bool present;
  };
  for (const Case& c : {Case{mainWindow, 33, true}, Case{mainWindow, 34, true}, Case{mainWindow, 36, true},
                        Case{window, 33, true}, Case{window, 34, false}, Case{window, 36, false}}) {
    VgmMenu* edit = Vgm_MenuBarFindMenu(Vgm_WindowMenuBar(c.window), 26);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Vgm_MenuFindItem(edit, c.command) >= 0, c.present) << c.command;
  }
}

// Ctrl+C over a results grid puts on the clipboard what Edit, Copy puts
// there: the results window's action runs, the hidden main bar's does not
// make the key ambiguous.
TEST_F(EditKeys, CtrlCOverAResultsGridCopiesAsTheMenuDoes) {
  VgmWidget* window = results_with_block();
  VgmWidget* list = Vgm_ChildByName(window, "ScheduleLBox");
  const std::string expected = win_res_selection_text(window);
  ASSERT_NE(expected.find('\t'), std::string::npos);
  Vgm_ClipboardSetText("before");
  user::choose_command(window, commandCopy);
  EXPECT_EQ(Vgm_ClipboardText(), expected);
  Vgm_ClipboardSetText("before");
  user::press(keys::C, keys::Control);
  EXPECT_EQ(Vgm_ClipboardText(), expected);
  EXPECT_EQ(Tkit_ListSelectedCount(list), 4);
}

// With a window without a menu bar in front the main window's bar is shown
// and its keys reach the focused field: Ctrl+C and Ctrl+X copy and cut the
// field's selected text, Ctrl+V puts the clipboard's text in.
TEST_F(EditKeys, AFieldOfAWindowUnderTheMainMenuCopiesCutsAndPastes) {
  results_with_block();
  VgmWidget* field = Vgm_ChildByName(open_notes(), "NameTEd");
  user::click(field);
  user::type("Loan A");
  user::press(keys::End);
  user::press(keys::Home, keys::Shift);
  Vgm_ClipboardSetText("before");
  user::press(keys::C, keys::Control);
  EXPECT_EQ(Vgm_ClipboardText(), "Loan A");
  EXPECT_EQ(Tkit_EditText(field), "Loan A");
  user::press(keys::X, keys::Control);
  EXPECT_EQ(Vgm_ClipboardText(), "Loan A");
  EXPECT_EQ(Tkit_EditText(field), "");
  Vgm_ClipboardSetText("Loan B");
  user::press(keys::V, keys::Control);
  EXPECT_EQ(Tkit_EditText(field), "Loan B");
}

}  // namespace
