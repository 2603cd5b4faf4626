// The fixture of the table-editor tests: the sales and equity editors
// registered, message boxes noted, and the helpers that open an editor,
// select cells and type into them as a user does.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editors/editor_modules.h"
#include "editors/editor_print_table.h"
#include "editors/table_editor.h"
#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/item_edits.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/equity_balance.h"
#include "model/data_blocks/financing_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "model/project_file/project_file.h"
#include "print/print_run.h"
#include "support/tables_tool.h"
#include "print_results_fixture.h"
#include "toolkit/gui/tkit_edit.h"
#include "tools/samples/sample_setup.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "user_driver.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace table_editor_tests {

inline constexpr int salesEntry = 4;
inline constexpr int equityEntry = 5;

inline std::vector<std::string>* shownMessages = nullptr;
// The answer to the question whether to store changes; Cancel, the box's
// own default, keeps the editor open as it stands.
inline int closeAnswer = answerCancel;

inline int note_message(int message, const char* argument) {
  if (shownMessages) shownMessages->push_back(std::to_string(message) + ":" + (argument ? argument : ""));
  return 0;
}

inline int answer_close(int message, const char* argument, int) {
  note_message(message, argument);
  return closeAnswer;
}

// The first leaf below an item (the item itself when it is one).
inline InputItem* first_leaf(InputItem* item) {
  while (item && item->firstChild) item = item->firstChild;
  return item;
}

inline InputItem* sales_item(int product, int slot) {
  for (InputItem* p = slots[slot].data.itemRoot(rootSales)->firstChild; p; p = p->nextSibling) {
    if (p->key[0] == product) return first_leaf(p);
  }
  return nullptr;
}

inline InputItem* equity_item(std::initializer_list<int> key, int slot) { return samples::input(kindFinancing, key, slot); }

class TableEditorTest : public PrintResultsTest {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    register_window(WindowKind::salesEditor, salesEditor);
    register_window(WindowKind::equityEditor, equityEditor);
    register_editor_print_pages();
    shownMessages = &messages;
    MessageBoxHooks hooks{};
    hooks.showErrorBox = note_message;
    hooks.showNoticeBox = note_message;
    hooks.askYesAllNoCancel = answer_close;
    set_message_box_hooks(hooks);
    closeAnswer = answerCancel;
    settings.defaultEntryForm = 0;
  }
  void TearDown() override {
    for (int n = 0; n < slotCount; ++n) {
      for (auto& record : slots[n].data.groupWindow) {
        // An editor left open is closed by its OK, which stores without a
        // question.
        if (record && record->window) user::ok(static_cast<VgmWidget*>(record->window));
      }
    }
    shownMessages = nullptr;
    PrintResultsTest::TearDown();
  }

  VgmWidget* open_editor(WindowKind kind, InputItem* item, int entry, int slot = 0) {
    WindowRequest request;
    request.kind = kind;
    request.object = item;
    request.groupEntry = entry;
    request.slot = slot;
    open_window(request);
    Vgm_ProcessEvents();
    const auto& record = slots[slot].data.groupWindow[static_cast<std::size_t>(entry - 1)];
    return record ? static_cast<VgmWidget*>(record->window) : nullptr;
  }

  static TableEditorState* state(VgmWidget* w) { return editor_state(w); }

  static int row_of(const TableEditorState* s, const InputItem* item) {
    for (int r = 1; r < s->rowCount(); ++r) {
      if (s->rows[static_cast<std::size_t>(r)].item == item) return r;
    }
    return -1;
  }
  // The name the name grid shows on a row.
  static std::string shown_name(const TableEditorState* s, int row) {
    return user::cell(editor_name_grid(*s), nameColumn, row);
  }
  // The first row the grids show.
  static int top_row(const TableEditorState* s) { return Tkit_ListFirstVisibleRow(editor_name_grid(*s)); }

  static VgmWidget* grid(TableEditorState* s, int page) { return editor_value_grid(*s, page); }
  static VgmWidget* line(TableEditorState* s) { return Vgm_Child(s->window, s->member->children.inputLine); }

  // The page's tab clicked.
  static void show_page(TableEditorState* s, int page) {
    VgmWidget* notebook = Vgm_Child(s->window, s->member->children.notebook);
    user::click_tab(notebook, page);
    Vgm_ProcessEvents();
    ASSERT_EQ(Tkit_NotebookCurrentPage(notebook), page);
  }

  // Selects the block of cells (column, row) of a grid from the first to
  // the last, the first one the cursor and focus cell: a click on the last,
  // a Shift+click on the first. The grid then has the focus.
  static void select(VgmWidget* g, std::initializer_list<std::pair<int, int>> cells) {
    const auto [c0, r0] = *cells.begin();
    const auto [c1, r1] = *(cells.end() - 1);
    user::select_cells(g, c1, r1, c0, r0);
    Vgm_ProcessEvents();
  }

  // Types the text into the focused grid, which hands it to the input
  // line, and presses Return there.
  static void type(TableEditorState*, VgmWidget*, const std::string& text) {
    user::type(text);
    user::press(keys::Return);
    Vgm_ProcessEvents();
  }

  // Edit > Copy, Cut or Copy a share (mode 1, 2, 3) chosen on the editor's
  // selection: the text it put on the clipboard.
  static std::string copy_block(VgmWidget* w, int mode) {
    static constexpr int commands[] = {0, commandCopy, commandCut, commandCopyShare};
    return user::copy_with(w, commands[mode]);
  }
  // The text put on the clipboard by another program and Edit > Paste
  // chosen on the editor's selection.
  static void paste(VgmWidget* w, const std::string& text) { user::paste_text(w, text); }

  // Every cell of a sales item's three rows (from row r) on both period
  // pages selected and cut with Edit > Cut.
  static void cut_every_period_cell(VgmWidget* w, TableEditorState* s, int r) {
    for (int page = 1; page <= 2; ++page) {
      ASSERT_NO_FATAL_FAILURE(show_page(s, page));
      select(grid(s, page), {{1, r}, {Tkit_ListColumnCount(grid(s, page)), r + 2}});
      copy_block(w, 2);
    }
  }

  static SalesEntry& sales_entry(InputItem* item, int period) {
    return static_cast<SalesData*>(item->workCopy)->entries[static_cast<std::size_t>(period)];
  }

  // The tables of slot 0 saved and calculated by varnok-tables.
  std::map<int, tables_tool::PrintedTable> calculated_tables(int first, int last) {
    const std::string path = store->path("edited.Q30");
    EXPECT_EQ(write_project_file(path.c_str(), 0), 1);
    int status = 0;
    const std::string out = tables_tool::run_tool(path, std::to_string(first) + "-" + std::to_string(last), &status);
    EXPECT_EQ(status, 0) << out;
    return tables_tool::read_printout(out);
  }

  std::vector<std::string> messages;
  // The program's Edit menu at work.
  user::ProgramCommands commands;
};

// The equity editor open on the full example's period page.
class EquityEditorTest : public TableEditorTest {
 protected:
  void SetUp() override {
    TableEditorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(load_project("tests/data/example_full_project.Q30", 0));
    first = equity_item({1, 1}, 0);
    second = equity_item({1, 2}, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    w = open_editor(WindowKind::equityEditor, first, equityEntry);
    ASSERT_NE(w, nullptr);
    s = state(w);
    ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
    r1 = row_of(s, first);
    r2 = row_of(s, second);
  }
  FinancingEntry& entry(InputItem* item, int period) {
    return static_cast<FinancingData*>(item->workCopy)->entries[static_cast<std::size_t>(period)];
  }
  // Period k's column: period 0 shows first.
  static int column(int period) { return period + 1; }

  InputItem* first = nullptr;
  InputItem* second = nullptr;
  VgmWidget* w = nullptr;
  TableEditorState* s = nullptr;
  int r1 = 0, r2 = 0;
};

}  // namespace table_editor_tests
