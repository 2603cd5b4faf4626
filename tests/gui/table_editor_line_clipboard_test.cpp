// Edit > Cut, Copy and Paste in a table editor while its input line has the
// focus: the line and its cell never disagree, and nothing typed or pasted
// is lost. After Return, or while the line shows its cell's value
// unchanged, the commands act on the selected cells as they do from the
// grid, and the line then shows what the cell holds (a cut left 0.00 in the
// line and the value in the cell, and the value typed or pasted after
// Return never reached the cell). While a value is being typed they act on
// the line's text, which the cell takes when the line is left. The grid
// windows' input line does the same (input_line_clipboard_test.cpp).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/data_blocks/financing_data.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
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

constexpr int lastEquityKey = 21;  // second key bytes above it are subsidies
bool equity_item(const InputItem* i) { return i->key[1] <= lastEquityKey; }
bool any_item(const InputItem*) { return true; }
// A cost of the first product (a common cost has no cost line).
bool first_product_cost(const InputItem* i) { return i->key[0] == 2; }
// A user's item: its name is typed in the name grid.
bool user_named(const InputItem* i) { return i->listKind == 0; }

// A value cell of an editor that takes a typed amount.
struct EditorCell {
  const char* what;
  WindowKind kind;
  std::function<bool(const InputItem*)> item;  // among the leaves the editor opens on
  int page;
  const char* grid;
  int column;             // where the project shows no column of period 0
  int rowOfItem;          // 0: the item's first row
  bool periodZeroColumn;  // the page shows period 0 where the project has it
};
const EditorCell editorCells[] = {
    {"equity editor, paid in", WindowKind::equityEditor, equity_item, 1, "EquLBox1", 2, 0, true},
    {"sales editor, a quantity", WindowKind::salesEditor, any_item, 1, "SalesLBox1", 1, 0, false},
    {"investment editor, an amount", WindowKind::investmentEditor, any_item, 2, "InvestLBox1", 3, 2, true},
    {"production-cost editor, an amount", WindowKind::productionCostEditor, first_product_cost, 2, "PcostLBox1", 4, 2,
     true},
    {"economic item editor, a value", WindowKind::economicItemEditor, any_item, 1, "IndLBox1", 2, 0, false},
    {"loan editor, a drawing", WindowKind::loanEditor, any_item, 2, "LoansLBox2", 3, 0, false},
};
// A name cell of a user's item, in the name grid.
const EditorCell loanName{"loan editor, a name", WindowKind::loanEditor, user_named, 0, "LoansLBox", 1, 0, false};
const EditorCell investmentName{"investment editor, a name", WindowKind::investmentEditor, user_named, 0,
                                "InvestLBox", 1, 0, false};

// The cell reached as a user reaches one beyond the window's edge: a click
// on the row's first cell, then the arrow keys (the grid scrolls along).
void go_to_cell(VgmWidget* grid, int column, int row) {
  user::click_cell(grid, 1, row);
  for (int c = 1; c < column; ++c) user::press(keys::Right);
}

class TableEditorLineClipboard : public UnchangedTest {
 protected:
  // The table editors chosen from the project window's menu.
  void choose_table_editors() {
    if (slots[slot].detailedWindows != 0) {
      ASSERT_TRUE(unchanged::choose_menu_command(projectViews[slot].projectWindow, commandTableEditors));
    }
  }
  // The first leaf with data whose line opens the editor and that the case wants.
  InputItem* find_item(const EditorCell& e) const {
    InputItem* found = nullptr;
    samples::for_each_item(slots[slot].data.inputRoot, [&](InputItem* i) {
      if (found || i->level == 0 || i->firstChild || !i->data || unchanged::empty_economic_area(i)) return;
      if (node_window_kind(i, slot) == e.kind && e.item(i)) found = i;
    });
    return found;
  }
  // The editor of the case opened by a double click on its item's line, on
  // the case's page, and the case's cell.
  struct OpenCell {
    VgmWidget* window = nullptr;
    VgmWidget* grid = nullptr;
    VgmWidget* line = nullptr;
    int column = 0, row = 0;
  };
  OpenCell open_cell_of(const EditorCell& e, InputItem** item = nullptr) {
    OpenCell opened;
    InputItem* found = find_item(e);
    if (item) *item = found;
    if (!found || !outline_driver::double_click_item(found, slot)) return opened;
    Vgm_ProcessEvents();
    opened.window = Tkit_MdiActiveWindow();
    VgmWidget* notebook = Vgm_ChildByName(opened.window, "NBook");
    if (!notebook) return {};
    // The editor opens with its cell framed on the item's first row.
    VgmWidget* opening = user::focused();
    if (!opening) return {};
    opened.row = Tkit_ListFocusRow(opening) + e.rowOfItem;
    user::click_tab(notebook, e.page);
    opened.grid = Vgm_ChildByName(opened.window, e.grid);
    opened.line = Vgm_ChildByName(opened.window, "Inputline");
    const bool lead = e.periodZeroColumn && slots[slot].data.image.stbEnabled == 1;
    opened.column = e.column + (lead ? 1 : 0);
    return opened;
  }
  // The line shows the cell's value: the same number.
  static void expect_line_shows_cell(const OpenCell& at) {
    double shown = 0.0, held = 0.0;
    const std::string cell = user::cell(at.grid, at.column, at.row);
    ASSERT_TRUE(user::shown_number(user::text(at.line), &shown)) << user::text(at.line);
    ASSERT_TRUE(user::shown_number(cell, &held)) << cell;
    EXPECT_DOUBLE_EQ(shown, held) << "line " << user::text(at.line) << ", cell " << cell;
  }
  static bool cancel_and_close(VgmWidget* window) {
    unchanged::close_with(window, unchanged::cancelButton);
    Vgm_ProcessEvents();
    return !Vgm_WindowExists(window);
  }
};

// After Return the line stands for the cell it was typed for, in every
// editor: a cut takes the cell's value to the clipboard, and the line, which
// keeps the focus, shows what the cut left in the cell; the value pasted
// back is in both.
TEST_F(TableEditorLineClipboard, AfterReturnTheCommandsActOnTheCells) {
  run(fullExample, [&] {
    ASSERT_NO_FATAL_FAILURE(choose_table_editors());
    // The paste dialogs answered at 100 %, into the block.
    user::ProgramCommands commands;
    for (const EditorCell& e : editorCells) {
      SCOPED_TRACE(e.what);
      const OpenCell at = open_cell_of(e);
      ASSERT_TRUE(at.window && at.grid && at.line);
      go_to_cell(at.grid, at.column, at.row);
      user::type("777");
      user::press(keys::Return);
      ASSERT_EQ(user::focused(), at.line);
      EXPECT_EQ(user::cell(at.grid, at.column, at.row), "777.00");
      EXPECT_EQ(user::copy_with(at.window, commandCut).rfind("777", 0), 0u) << user::clipboard();
      EXPECT_NE(user::cell(at.grid, at.column, at.row), "777.00") << "the cut took nothing";
      EXPECT_EQ(user::focused(), at.line);
      expect_line_shows_cell(at);
      if (std::getenv("VARNOK_TEST_PICTURES"))
        render_test_picture(at.window, std::string("table editor input line cut, ") + e.what);
      ASSERT_TRUE(user::choose_command(at.window, commandPaste));
      EXPECT_EQ(user::cell(at.grid, at.column, at.row), "777.00");
      expect_line_shows_cell(at);
      user::tab();
      EXPECT_EQ(user::cell(at.grid, at.column, at.row), "777.00");
      ASSERT_TRUE(cancel_and_close(at.window));
    }
  });
}

// How the cell was typed into before the command: each starts with 777
// and Return.
enum class Entry {
  afterReturn,
  typedOn,      // then 55: a new value in the line
  typing,       // the cell clicked again, then 55: no Return yet
  lineClicked,  // the cell clicked again, then the line, which shows the cell's value
  fromGrid,     // the cell clicked again: the grid has the focus, the line shows the cell's value
};

// One command in the equity editor's paid-in cell, then Tab, then OK.
struct CommandCase {
  const char* what;
  Entry entry;
  int command;
  const char* onClipboard;  // put there by another program first
  const char* copied;       // what the clipboard then begins with (null: what was put there)
  double line;              // the number the line shows after the command
  bool cellTaken;           // the cell shows that number too (else it shows what it held)
  double stored;            // what the cell shows after Tab and the project holds after OK
};
// The cell holds 777 after Return; 1,200,000 is how another program copies
// that number, 1,200,000.000000 the same with the six decimals of a copied
// cell.
const CommandCase commandCases[] = {
    {"after Return, Copy", Entry::afterReturn, commandCopy, "", "777", 777, true, 777},
    {"after Return, Cut", Entry::afterReturn, commandCut, "", "777", 0, true, 0},
    {"after Return, Paste", Entry::afterReturn, commandPaste, "1,200,000", nullptr, 1200000, true, 1200000},
    {"typed on after Return, Copy", Entry::typedOn, commandCopy, "", "77755", 77755, false, 77755},
    {"typed on after Return, Cut", Entry::typedOn, commandCut, "", "77755", 0, false, 0},
    {"typed on after Return, Paste", Entry::typedOn, commandPaste, "1,200,000", nullptr, 1200000, false, 1200000},
    {"typing, Copy", Entry::typing, commandCopy, "", "55", 55, false, 55},
    {"typing, Cut", Entry::typing, commandCut, "", "55", 0, false, 0},
    {"typing, Paste", Entry::typing, commandPaste, "1,200,000", nullptr, 1200000, false, 1200000},
    {"typing, Paste with six decimals", Entry::typing, commandPaste, "1,200,000.000000", nullptr, 1200000, false,
     1200000},
    {"line clicked, Cut", Entry::lineClicked, commandCut, "", "777", 0, true, 0},
    {"line clicked, Paste", Entry::lineClicked, commandPaste, "1,200,000", nullptr, 1200000, true, 1200000},
    {"from the grid, Cut", Entry::fromGrid, commandCut, "", "777", 0, true, 0},
    {"from the grid, Paste", Entry::fromGrid, commandPaste, "1,200,000", nullptr, 1200000, true, 1200000},
};

const FinancingEntry& financing(const InputItem* i, int period) {
  static const FinancingEntry none{};
  const auto* d = i ? dynamic_cast<const FinancingData*>(i->data.get()) : nullptr;
  return d && period >= 0 && period < static_cast<int>(d->entries.size()) ? d->entries[static_cast<std::size_t>(period)]
                                                                          : none;
}

// Each command of the table, in the equity editor: what the clipboard, the
// line and the cell show after it, what the cell shows once the line is
// left by Tab, and what the project holds after OK. Before, a value typed
// on or pasted after Return was dropped when the line was left, and a cut
// there took nothing from the cell.
TEST_F(TableEditorLineClipboard, EachCommandLeavesTheLineAndTheCellAgreeingAndLosesNothing) {
  const EditorCell& e = editorCells[0];
  constexpr int period = 2;  // the paid-in cell's column shows period 2
  run(fullExample, [&] {
    ASSERT_NO_FATAL_FAILURE(choose_table_editors());
    user::ProgramCommands commands;
    for (const CommandCase& c : commandCases) {
      SCOPED_TRACE(c.what);
      InputItem* item = nullptr;
      const OpenCell at = open_cell_of(e, &item);
      ASSERT_TRUE(at.window && at.grid && at.line);
      go_to_cell(at.grid, at.column, at.row);
      user::type("777");
      user::press(keys::Return);
      if (c.entry == Entry::typing || c.entry == Entry::lineClicked || c.entry == Entry::fromGrid)
        user::click_cell(at.grid, at.column, at.row);
      if (c.entry == Entry::typedOn || c.entry == Entry::typing) user::type("55");
      if (c.entry == Entry::lineClicked) user::click(at.line);
      ASSERT_EQ(user::focused(), c.entry == Entry::fromGrid ? at.grid : at.line);
      user::put_on_clipboard(c.onClipboard);
      ASSERT_TRUE(user::choose_command(at.window, c.command));
      const std::string copied = c.copied ? c.copied : c.onClipboard;
      EXPECT_EQ(user::clipboard().rfind(copied, 0), 0u) << user::clipboard();
      double shown = -1.0;
      ASSERT_TRUE(user::shown_number(user::text(at.line), &shown)) << user::text(at.line);
      EXPECT_EQ(shown, c.line);
      if (c.cellTaken)
        expect_line_shows_cell(at);
      else
        EXPECT_EQ(user::cell(at.grid, at.column, at.row), "777.00") << "nothing taken yet";
      user::tab();
      double cell = -1.0;
      ASSERT_TRUE(user::shown_number(user::cell(at.grid, at.column, at.row), &cell));
      EXPECT_EQ(cell, c.stored);
      user::ok(at.window);
      ASSERT_FALSE(Vgm_WindowExists(at.window));
      EXPECT_EQ(financing(item, period).paidIn, c.stored);
    }
  });
}

// A name typed on after Return is the name the item keeps: it was dropped
// when the line was left, as a number typed on was.
TEST_F(TableEditorLineClipboard, ANameTypedOnAfterReturnIsKept) {
  run(fullExample, [&] {
    ASSERT_NO_FATAL_FAILURE(choose_table_editors());
    InputItem* item = nullptr;
    const OpenCell at = open_cell_of(loanName, &item);
    ASSERT_TRUE(at.window && at.grid && at.line);
    user::click_cell(at.grid, at.column, at.row);
    user::type("Development");
    user::press(keys::Return);
    EXPECT_EQ(user::cell(at.grid, at.column, at.row), "Development");
    user::type(" bank loan");
    user::tab();
    EXPECT_EQ(user::cell(at.grid, at.column, at.row), "Development bank loan");
    user::ok(at.window);
    ASSERT_FALSE(Vgm_WindowExists(at.window));
    EXPECT_STREQ(item_name(item->nameNumber, item->listKind, 0, slot), "Development bank loan");
  });
}


// A name being typed is text: Cut, Copy and Paste, from the Edit menu or by
// their keys, act on the characters selected in the line, which the item
// keeps when the line is left. The line took them for a number and found
// none: Cut and Copy did nothing, a pasted name was dropped.
struct NameCase {
  const char* what;
  const EditorCell* editor;
  const char* typed;  // one word, unlike the name the item has: the line holds it alone
  int command;
  int key;                  // 0: from the Edit menu, else with Ctrl
  const char* onClipboard;  // put there by another program first
  const char* line;         // what the line shows after the command
  const char* copied;       // what the clipboard then holds
  const char* typedAfter;   // typed next, before Tab
  const char* stored;       // the item's name after Tab and OK
};
// The cases run in turn on the same items: each types a name other than
// the one the case before left.
const NameCase nameCases[] = {
    {"loan, Copy", &loanName, "Development", commandCopy, 0, "", "Development", "Development", "", "Development"},
    {"loan, Cut", &loanName, "Credit", commandCut, 0, "", "", "Credit", "Bank", "Bank"},
    {"loan, Paste", &loanName, "Development", commandPaste, 0, "Export credit", "Export credit", "Export credit", "",
     "Export credit"},
    {"loan, Ctrl+C", &loanName, "Credit", commandCopy, keys::C, "", "Credit", "Credit", "", "Credit"},
    {"loan, Ctrl+X", &loanName, "Development", commandCut, keys::X, "", "", "Development", "Bank", "Bank"},
    {"loan, Ctrl+V", &loanName, "Credit", commandPaste, keys::V, "Export credit", "Export credit", "Export credit", "",
     "Export credit"},
    {"investment, Cut", &investmentName, "Development", commandCut, 0, "", "", "Development", "Kiln", "Kiln"},
    {"investment, Ctrl+V", &investmentName, "Credit", commandPaste, keys::V, "Kiln 2", "Kiln 2", "Kiln 2", "",
     "Kiln 2"},
};

TEST_F(TableEditorLineClipboard, TheCommandsActOnANameBeingTyped) {
  run(fullExample, [&] {
    ASSERT_NO_FATAL_FAILURE(choose_table_editors());
    user::ProgramCommands commands;
    for (const NameCase& c : nameCases) {
      SCOPED_TRACE(c.what);
      InputItem* item = nullptr;
      const OpenCell at = open_cell_of(*c.editor, &item);
      ASSERT_TRUE(at.window && at.grid && at.line);
      user::click_cell(at.grid, at.column, at.row);
      ASSERT_NE(user::cell(at.grid, at.column, at.row), c.typed);
      user::type(c.typed);
      ASSERT_EQ(user::focused(), at.line);
      user::double_click(at.line);  // the word typed selected
      user::put_on_clipboard(c.onClipboard);
      if (c.key)
        user::press(c.key, keys::Control);
      else
        ASSERT_TRUE(user::choose_command(at.window, c.command));
      EXPECT_EQ(user::clipboard(), c.copied);
      EXPECT_EQ(user::text(at.line), c.line);
      if (std::getenv("VARNOK_TEST_PICTURES"))
        render_test_picture(at.window, std::string("table editor name line, ") + c.what);
      user::type(c.typedAfter);
      user::tab();
      EXPECT_EQ(user::cell(at.grid, at.column, at.row), c.stored);
      user::ok(at.window);
      ASSERT_FALSE(Vgm_WindowExists(at.window));
      EXPECT_STREQ(item_name(item->nameNumber, item->listKind, 0, slot), c.stored);
    }
  });
}

}  // namespace
