// The fixture of the tests of one table editor in slot 0 (the investment
// and the production-cost editors): its module and the printed tables
// registered, errors and notices noted, and the helpers that open and
// close it, show a page, select cells and type into them as a user does.
// A test that awaits a question answers it through user::Messages; any
// other question fails the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editors/editor_print_table.h"
#include "editors/table_editor.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "print_results_fixture.h"
#include "toolkit/gui/grid_widget.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace single_editor_tests {

inline int note_message(int, const char*) { return 0; }
// A question no test awaits: Cancel leaves the editor and the project as
// they stand, and the test fails, naming it, where a silent answer would
// let a test pass on a road it did not mean.
inline int refuse_unawaited_question(int message, const char* argument, int) {
  ADD_FAILURE() << "question " << message << " (" << (argument ? argument : "") << ") asked unawaited";
  return answerCancel;
}

// The rule drawn under a cell, by its colour.
enum class Rule { none, light, full };

inline Rule rule_under(VgmWidget* grid, int column, int row) {
  GridWidget* g = grid_of(grid);
  if (!g) return Rule::none;
  const QRect cell = g->cellRect(column, row);
  if (cell.width() <= 0 || cell.height() <= 0) return Rule::none;
  const unsigned pixel = pixel_at(grid, cell.x() + cell.width() / 2, cell.y() + cell.height() - 1);
  if (pixel == (Vgm_Color("Color6") & 0xFFFFFFu)) return Rule::light;
  return pixel == 0 ? Rule::full : Rule::none;
}

class SingleEditorTest : public PrintResultsTest {
 protected:
  // The editor of kind, from module, in the slot's group window entry.
  SingleEditorTest(WindowKind kind, const WindowModule& module, int entry) : kind(kind), module(module), entry(entry) {}

  void SetUp() override {
    PrintResultsTest::SetUp();
    register_window(kind, module);
    register_editor_print_pages();
    MessageBoxHooks hooks{};
    hooks.showErrorBox = note_message;
    hooks.showNoticeBox = note_message;
    hooks.askYesAllNoCancel = refuse_unawaited_question;
    set_message_box_hooks(hooks);
    settings.defaultEntryForm = 0;
  }
  void TearDown() override {
    close_editor();
    PrintResultsTest::TearDown();
  }

  // The editor closed by its OK; where a refused entry a test left standing
  // holds OK, left as a user leaves it, the question whether to store
  // answered No.
  void close_editor() {
    auto& record = slots[0].data.groupWindow[static_cast<std::size_t>(entry - 1)];
    if (!record || !record->window) return;
    auto* editor = static_cast<VgmWidget*>(record->window);
    user::ok(editor);
    Vgm_ProcessEvents();
    if (!Vgm_WindowExists(editor)) return;
    user::Messages boxes;
    boxes.answer(answerNo);
    user::leave(editor);
  }

  // Opens the editor on the item as the project window's command does.
  TableEditorState* open_editor(InputItem* item) {
    slots[0].detailedWindows = 0;
    WindowRequest request;
    request.kind = kind;
    request.object = item;
    request.groupEntry = entry;
    request.slot = 0;
    open_window(request);
    Vgm_ProcessEvents();
    const auto& record = slots[0].data.groupWindow[static_cast<std::size_t>(entry - 1)];
    window = record ? static_cast<VgmWidget*>(record->window) : nullptr;
    return window ? editor_state(window) : nullptr;
  }

  static int row_of(const TableEditorState* s, const InputItem* item) {
    for (int r = 1; r < s->rowCount(); ++r) {
      if (s->rows[static_cast<std::size_t>(r)].item == item) return r;
    }
    return -1;
  }

  // The page's tab clicked.
  static void show_page(TableEditorState* s, int page) {
    user::click_tab(Vgm_Child(s->window, s->member->children.notebook), page);
    Vgm_ProcessEvents();
    ASSERT_EQ(s->page, page);
  }

  // Selects the block of cells from the first to the last, the first one
  // the focus cell: a click on the last, a Shift+click on the first. The
  // grid then has the focus, which shows the input line or combo of that
  // cell.
  static void select(VgmWidget* g, std::initializer_list<std::pair<int, int>> cells) {
    const auto [c0, r0] = *cells.begin();
    const auto [c1, r1] = *(cells.end() - 1);
    user::select_cells(g, c1, r1, c0, r0);
    Vgm_ProcessEvents();
  }

  static VgmWidget* line(TableEditorState* s) { return Vgm_Child(s->window, s->member->children.inputLine); }

  // Types the text into the focused grid, which hands it to the input
  // line, and presses Return there.
  static void type(TableEditorState*, VgmWidget*, const std::string& text) {
    user::type(text);
    user::press(keys::Return);
    Vgm_ProcessEvents();
  }

  // Selects the cells of the page's value grid and types the value.
  static void put(TableEditorState* s, std::initializer_list<std::pair<int, int>> cells, const std::string& text) {
    VgmWidget* g = editor_value_grid(*s, s->page);
    select(g, cells);
    type(s, g, text);
  }

  // The text of a value-grid cell on the screen.
  static std::string text(TableEditorState* s, int r, int c, int page) {
    int nonZero = 0;
    return s->member->valueText(*s, r, c, page, CellUse::screen, &nonZero);
  }

  const WindowKind kind;
  const WindowModule& module;
  const int entry;
  VgmWidget* window = nullptr;
};

}  // namespace single_editor_tests
