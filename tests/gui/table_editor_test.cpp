// The sales and equity table editors on the loans example, the full example
// and the brick plant: opening, typing into the grids, committing on close,
// the clipboard and the printed table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editors/editor_modules.h"
#include "editors/editor_print_table.h"
#include "editors/table_editor.h"
#include "framework/close_protocol.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/financing_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "print/print_run.h"
#include "print_results_fixture.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

constexpr int salesEntry = 4;
constexpr int equityEntry = 5;

std::vector<std::string>* shownMessages = nullptr;
int closeAnswer = 1;

int note_message(int message, const char* argument) {
  if (shownMessages) shownMessages->push_back(std::to_string(message) + ":" + (argument ? argument : ""));
  return 0;
}

int answer_close(int message, const char* argument, int) {
  note_message(message, argument);
  return closeAnswer;
}

// The first leaf below an item (the item itself when it is one).
InputItem* first_leaf(InputItem* item) {
  while (item && item->firstChild) item = item->firstChild;
  return item;
}

InputItem* sales_item(int product, int slot) {
  for (InputItem* p = slots[slot].data.itemRoot(rootSales)->firstChild; p; p = p->nextSibling) {
    if (p->key[0] == product) return first_leaf(p);
  }
  return nullptr;
}

InputItem* equity_item(std::initializer_list<int> key, int slot) {
  InputItem* item = slots[slot].data.itemRoot(rootEquity);
  for (int k : key) {
    for (item = item ? item->firstChild : nullptr; item && item->key[item->level - 2] != k; item = item->nextSibling) {
    }
  }
  return item;
}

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
    closeAnswer = 1;
    settings.defaultEntryForm = 0;
  }
  void TearDown() override {
    for (int n = 0; n < slotCount; ++n) {
      for (auto& record : slots[n].data.groupWindow) {
        if (record && record->window) {
          closeReason = closeOk;
          Vgm_CloseWindow(static_cast<VgmWidget*>(record->window));
        }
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

  static VgmWidget* grid(TableEditorState* s, int page) { return editor_value_grid(*s, page); }
  static VgmWidget* line(TableEditorState* s) { return Vgm_Child(s->window, s->member->children.inputLine); }

  // Shows a notebook page as the user's click on its tab does.
  static void show_page(TableEditorState* s, int page) {
    Tkit_NotebookSetPage(Vgm_Child(s->window, s->member->children.notebook), page);
    Vgm_ProcessEvents();
    ASSERT_EQ(s->page, page);
  }

  // Selects the cells (column, row) of a value grid, the first one the
  // cursor and focus cell, the grid with the focus.
  static void select(VgmWidget* g, std::initializer_list<std::pair<int, int>> cells) {
    Vgm_SetFocus(g);
    Vgm_ProcessEvents();
    Tkit_ListDeselectAll(g);
    for (auto [c, r] : cells) {
      Tkit_ListSetCursor(g, c, r);
      Tkit_ListSelectCursor(g);
    }
    Tkit_ListSetCursor(g, cells.begin()->first, cells.begin()->second);
    Tkit_ListSetFocusCell(g);
  }

  // Types the text into the focused grid and presses Return in the input
  // line, as a user does.
  static void type(TableEditorState* s, VgmWidget* g, const std::string& text) {
    bool first = true;
    for (char ch : text) {
      const int key = ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
      press_key(first ? g : line(s), key, 0, std::string(1, ch));
      first = false;
    }
    press_key(line(s), keys::Return, 0, "\r");
    Vgm_ProcessEvents();
  }

  static SalesEntry& sales_entry(InputItem* item, int period) {
    return static_cast<SalesData*>(item->workCopy)->entries[static_cast<std::size_t>(period)];
  }

  std::vector<std::string> messages;
};

// ---- opening --------------------------------------------------------------------------------------

TEST_F(TableEditorTest, OpensOnTheClickedItemAndOnlyRaisesWhenOpen) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  slots[0].detailedWindows = 0;
  InputItem* second = sales_item(2, 0);
  VgmWidget* w = open_editor(WindowKind::salesEditor, second, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NE(s, nullptr);
  const int row = row_of(s, second);
  VgmWidget* parameters = grid(s, parameterPage);
  EXPECT_EQ(Tkit_ListFocusRow(parameters), row);
  EXPECT_EQ(s->topRow, row - 1);
  EXPECT_NE(second->workCopy, nullptr);
  EXPECT_NE(sales_item(1, 0)->workCopy, nullptr);
  EXPECT_TRUE(render_test_picture(w, "sales_editor_parameters"));
  show_page(s, 1);
  // The grids scroll together: the period grid shows the same rows.
  EXPECT_EQ(Tkit_ListFirstVisibleRow(grid(s, 1)), row - 1);
  EXPECT_EQ(Tkit_ListFirstVisibleRow(editor_name_grid(*s)), row - 1);
  EXPECT_TRUE(render_test_picture(w, "sales_editor_quantities"));
  show_page(s, 2);
  EXPECT_TRUE(render_test_picture(w, "sales_editor_shares"));
  show_page(s, 0);

  // Another item only raises the open editor: its rows and focus stay.
  Tkit_ListSetCursor(parameters, 1, 1);
  Tkit_ListSetFocusCell(parameters);
  EXPECT_EQ(open_editor(WindowKind::salesEditor, sales_item(1, 0), salesEntry), w);
  EXPECT_EQ(Tkit_ListFocusRow(parameters), 1);
  EXPECT_EQ(state(w), s);
}

TEST_F(TableEditorTest, TheFirstItemIsBothFocusAndFirstVisibleRow) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* first = sales_item(1, 0);
  VgmWidget* w = open_editor(WindowKind::salesEditor, first, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  EXPECT_EQ(s->topRow, 1);
  EXPECT_EQ(Tkit_ListFocusRow(grid(s, parameterPage)), row_of(s, first));
}

// ---- typing ---------------------------------------------------------------------------------------

TEST_F(TableEditorTest, TypingKeepsTheAmountEqualToQuantityTimesPrice) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* item = sales_item(1, 0);
  VgmWidget* w = open_editor(WindowKind::salesEditor, item, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  const int first = row_of(s, item);
  struct TypedCase {
    const char* what;
    std::vector<int> rows;  // 1 quantity, 2 unit price, 3 amount
    const char* typed;
    double q, u, a;  // afterwards, from 120 x 50 = 6 000
    bool inInputLine = false;  // the text stands in the input line as it is
  };
  const TypedCase cases[] = {
      {"unit price", {2}, "60", 120, 60, 7200},
      {"amount", {3}, "9000", 120, 75, 9000},
      {"unit price and amount", {2, 3}, "7", 1, 7, 7},
      {"all three, 2", {1, 2, 3}, "2", 1, 7, 7},
      {"all three, 0", {1, 2, 3}, "0", 0, 0, 0},
      {"an amount alone", {3}, "300", 0, 0, 300},
      {"an exponent", {3}, "1e3", 0, 0, 300, true},
      {"a letter", {1}, "x", 0, 0, 300},
  };
  for (const TypedCase& c : cases) {
    std::initializer_list<std::pair<int, int>> cells = {{1, first}};
    std::vector<std::pair<int, int>> taken;
    for (int r : c.rows) taken.emplace_back(1, first + r - 1);
    VgmWidget* g = grid(s, 1);
    Vgm_SetFocus(g);
    Tkit_ListDeselectAll(g);
    for (auto [col, r] : taken) {
      Tkit_ListSetCursor(g, col, r);
      Tkit_ListSelectCursor(g);
    }
    Tkit_ListSetCursor(g, taken.front().first, taken.front().second);
    Tkit_ListSetFocusCell(g);
    (void)cells;
    if (c.inInputLine) {
      press_key(g, keys::Digit1, 0, "1");
      Tkit_EditSetText(line(s), c.typed);
      press_key(line(s), keys::Return, 0, "\r");
    } else {
      type(s, g, c.typed);
    }
    // The input line loses the focus afterwards: nothing is written twice.
    Vgm_SetFocus(g);
    Vgm_ProcessEvents();
    const SalesEntry& e = sales_entry(item, 0);
    EXPECT_DOUBLE_EQ(e.quantity, c.q) << c.what;
    EXPECT_DOUBLE_EQ(e.unitPrice, c.u) << c.what;
    EXPECT_DOUBLE_EQ(e.amount, c.a) << c.what;
  }
  // The input line's cancel button: the cell keeps its value.
  select(grid(s, 1), {{1, first}});
  press_key(grid(s, 1), '5', 0, "5");
  Res_SendEvent(Vgm_Child(w, s->member->children.cancelInput), Ev_ButtonPressed);
  Vgm_ProcessEvents();
  EXPECT_DOUBLE_EQ(sales_entry(item, 0).quantity, 0);
  EXPECT_DOUBLE_EQ(sales_entry(item, 0).amount, 300);
}

TEST_F(TableEditorTest, OkCommitsOnlyTheChangedItem) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* item = sales_item(1, 0);
  InputItem* other = sales_item(2, 0);
  const ItemData* otherData = other->data.get();
  const std::vector<SalesEntry> otherEntries = static_cast<const SalesData*>(otherData)->entries;
  VgmWidget* w = open_editor(WindowKind::salesEditor, item, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  select(grid(s, 1), {{1, row_of(s, item) + 1}});
  type(s, grid(s, 1), "60");
  slots[0].modified = 0;
  slots[0].resultsValid = 1;
  closeReason = closeOk;
  Vgm_CloseWindow(w);
  Vgm_ProcessEvents();
  EXPECT_EQ(slots[0].data.groupWindow[salesEntry - 1]->window, nullptr);
  const auto& entries = static_cast<const SalesData&>(*item->data).entries;
  EXPECT_DOUBLE_EQ(entries[0].quantity, 120);
  EXPECT_DOUBLE_EQ(entries[0].unitPrice, 60);
  EXPECT_DOUBLE_EQ(entries[0].amount, 7200);
  EXPECT_EQ(other->data.get(), otherData);
  EXPECT_EQ(std::memcmp(static_cast<const SalesData*>(other->data.get())->entries.data(), otherEntries.data(),
                        otherEntries.size() * sizeof(SalesEntry)),
            0);
  EXPECT_EQ(item->workCopy, nullptr);
  EXPECT_EQ(slots[0].modified, 1);
  EXPECT_EQ(slots[0].resultsValid, 0);
}

TEST_F(TableEditorTest, CancelAsksAndBackKeepsEveryEditNoCommitsNothing) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* item = sales_item(1, 0);
  VgmWidget* w = open_editor(WindowKind::salesEditor, item, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  select(grid(s, 1), {{1, row_of(s, item) + 1}});
  type(s, grid(s, 1), "60");
  closeAnswer = answerCancel;
  closeReason = closeCancel;
  Vgm_CloseWindow(w);
  Vgm_ProcessEvents();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().substr(0, 2), "1:");
  ASSERT_TRUE(Vgm_WindowExists(w));
  EXPECT_DOUBLE_EQ(sales_entry(item, 0).unitPrice, 60);
  closeAnswer = answerNo;
  closeReason = closeCancel;
  Vgm_CloseWindow(w);
  Vgm_ProcessEvents();
  EXPECT_DOUBLE_EQ(static_cast<const SalesData&>(*item->data).entries[0].unitPrice, 50);
}

// ---- equity ---------------------------------------------------------------------------------------

TEST(EquityBalance, RoundingDustIsNoShortfallButACentIs) {
  std::vector<FinancingEntry> entries(4, FinancingEntry{});
  entries[1].paidIn = 1000.30;
  entries[2].paidBack = 600.10;
  entries[3].paidBack = 400.20;
  EXPECT_TRUE(equity_balance_ok(entries));
  entries[3].paidBack = 400.21;
  EXPECT_FALSE(equity_balance_ok(entries));
  entries[3].paidBack = 0.0;
  entries[0].paidBack = 1.0;
  EXPECT_FALSE(equity_balance_ok(entries));
}

TEST(EditorPrintTable, LinesPerPageFitTheBodyAndAreNeverZero) {
  EXPECT_EQ(editor_lines_per_page(769, 60, 35, 28, 14), 45);
  EXPECT_EQ(editor_lines_per_page(100, 60, 35, 28, 14), 1);
  EXPECT_EQ(editor_lines_per_page(769, 60, 35, 28, 0), 1);
}

}  // namespace
