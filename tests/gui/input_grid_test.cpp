// The grid with an input line that the input windows share, on a small
// window of its own: typing, the commit into the selection, the cursor's
// stops, the mini buttons and the clipboard's keys.
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "framework/input_grid.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_fixture.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/messages.h"
#include "shell/pocket_calculator.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/widget_impl.h"
#include "user_driver.h"

namespace {

const char* const gridLayout = R"(
module test_input_grid
window Win1 type=dialog title="Values" width=420 height=250 {
  TEd Inputline x=10 y=10 width=250 height=24
  IBut OkIBut x=264 y=10 width=24 height=24 text="v"
  IBut CancelIBut x=292 y=10 width=24 height=24 text="x"
  IBut PocketIBut x=320 y=10 width=24 height=24 text="c"
  LBox GridLBox x=10 y=40 width=400 height=180 columns=3 rows=3
}
)";

constexpr int size = 3;

// The test module's working copy: a 3 x 3 table of values.
struct Values {
  double cells[size][size] = {};
  int changes = 0;
};

Values values;
InputGrid input;

// The test module's clipboard hooks, as a window module hands them its grid.
long measure_values(VgmWidget*) { return measure_grid_selection(input); }
void copy_values(VgmWidget*, char* buffer, int mode) { copy_grid_selection(input, buffer, mode); }
void paste_values(VgmWidget*, const char* text) { paste_grid_selection(input, text); }
int open_nothing(const WindowRequest&) { return 0; }

long grid_event(VgmWidget*, int event, void* data) { return handle_input_grid_event(input, event, data); }
long line_event(VgmWidget*, int event, void* data) { return handle_input_line_event(input, event, data); }
long button_event(VgmWidget* button, int event, void* data) {
  if (event == Ev_ButtonPressed && handle_mini_button(input, button)) return 0;
  return Vgm_DefaultHandler(button, event, data);
}

class InputGridTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    separators = std::make_unique<ProgramSeparators>(".", ",", 0);
    modules = std::make_unique<MemoryModules>(gridLayout);
    window = Vgm_LoadWindow("test_input_grid", "Win1");
    ASSERT_NE(window, nullptr);
    values = Values{};
    for (int r = 0; r < size; ++r) {
      for (int c = 0; c < size; ++c) values.cells[r][c] = (r + 1) * 10 + (c + 1);
    }
    input = InputGrid{};
    input.grid = Vgm_ChildByName(window, "GridLBox");
    input.inputLine = Vgm_ChildByName(window, "Inputline");
    input.acceptButton = Vgm_ChildByName(window, "OkIBut");
    input.cancelButton = Vgm_ChildByName(window, "CancelIBut");
    input.calculatorButton = Vgm_ChildByName(window, "PocketIBut");
    input.lastRow = size;
    input.lastColumn = size;
    input.value = [](int column, int row) { return &values.cells[row - 1][column - 1]; };
    input.heading = [](int column, int row) {
      if (row == 0) return column == 0 ? std::string() : "C" + std::to_string(column);
      return "R" + std::to_string(row);
    };
    input.changed = [](int, int) { ++values.changes; };
    Res_SetCallback(input.grid, grid_event);
    Res_SetCallback(input.inputLine, line_event);
    for (VgmWidget* b : {input.acceptButton, input.cancelButton, input.calculatorButton}) {
      Res_SetCallback(b, button_event);
    }
    // The window takes the clipboard's keys as the program's dialogs do,
    // its kind's hooks copying and pasting the grid.
    Res_SetCallback(window, handle_common_window_event);
    register_window(WindowKind::investment, {.open = open_nothing,
                                             .measureSelection = measure_values,
                                             .copySelection = copy_values,
                                             .pasteSelection = paste_values});
    make_window_context(nullptr, WindowKind::investment, window, 0);
    Vgm_ShowWindow(window);
    user::activate(window);
  }
  void TearDown() override {
    free_window_context(window);
    clear_window_registry();
    user::close_box(window);
    input = InputGrid{};
    modules.reset();
    separators.reset();
    FrameworkTest::TearDown();
  }
  // The block clicked from its far corner, so that the focus ends on its
  // first cell.
  void select(int c0, int r0, int c1, int r1) { user::select_cells(input.grid, c1, r1, c0, r0); }
  // The clipboard's keys on the selection: Ctrl+C copies, Ctrl+X cuts,
  // Ctrl+Shift+C copies a share; what went to the clipboard.
  enum CopyKey { copyKey, cutKey, shareKey };
  std::string copied(CopyKey key) {
    user::put_on_clipboard("");
    const int modifiers = key == shareKey ? keys::Control | keys::Shift : keys::Control;
    user::press(key == cutKey ? keys::X : keys::C, modifiers);
    Vgm_ProcessEvents();
    return user::clipboard();
  }
  // The text put on the clipboard by another program, then Ctrl+V.
  void paste(const std::string& text) {
    user::put_on_clipboard(text);
    user::press(keys::V, keys::Control);
    Vgm_ProcessEvents();
  }
  double cell(int column, int row) const { return values.cells[row - 1][column - 1]; }

  std::unique_ptr<ProgramSeparators> separators;
  std::unique_ptr<MemoryModules> modules;
  VgmWidget* window = nullptr;
  user::ProgramCommands commands;
};

TEST_F(InputGridTest, ALetterStartsTheInputLineAndWhatIsNoNumberIsRefusedWithAWord) {
  user::Messages boxes;
  select(2, 2, 2, 2);
  EXPECT_EQ(Tkit_EditText(input.inputLine), "22.00");
  // A letter is kept as typed, not dropped.
  user::type("a");
  EXPECT_EQ(Tkit_EditText(input.inputLine), "a");
  EXPECT_EQ(Vgm_HasFocus(input.inputLine), 1);
  user::type("1");
  EXPECT_EQ(Tkit_EditText(input.inputLine), "a1");
  // Return refuses it with a word; it stays for correction, the focus too.
  user::press(keys::Return);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].number, messageGivenText);
  EXPECT_EQ(Tkit_EditText(input.inputLine), "a1");
  EXPECT_EQ(Vgm_HasFocus(input.inputLine), 1);
  EXPECT_EQ(cell(2, 2), 22.0);
  EXPECT_EQ(values.changes, 0);
  // The refused text stands selected: typed over, it goes into the cell it
  // was typed for.
  user::type("1");
  EXPECT_EQ(Tkit_EditText(input.inputLine), "1");
  user::press(keys::Return);
  EXPECT_EQ(cell(2, 2), 1.0);
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(InputGridTest, EscapeGivesUpARefusedEntry) {
  user::Messages boxes;
  select(1, 1, 1, 1);
  user::type("x");
  user::press(keys::Return);
  ASSERT_EQ(boxes.shown.size(), 1u);
  user::press(keys::Escape);
  EXPECT_EQ(Vgm_HasFocus(input.grid), 1);
  EXPECT_EQ(cell(1, 1), 11.0);
  // The input line follows the grid again.
  select(3, 3, 3, 3);
  EXPECT_EQ(Tkit_EditText(input.inputLine), "33.00");
}

TEST_F(InputGridTest, AcceptWritesEverySelectedCellOnce) {
  select(1, 1, 2, 2);
  user::type("1");
  user::press(keys::Return);
  for (int r = 1; r <= 2; ++r) {
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(cell(c, r), 1.0) << c << "," << r;
  }
  EXPECT_EQ(cell(3, 1), 13.0);
  EXPECT_EQ(cell(1, 3), 31.0);
  EXPECT_EQ(values.changes, 4);
  // The cursor stays where typing began.
  EXPECT_EQ(Tkit_ListCursorColumn(input.grid), 1);
  EXPECT_EQ(Tkit_ListCursorRow(input.grid), 1);
  // The focus loss that follows commits nothing a second time.
  values.changes = 0;
  user::click_cell(input.grid, 1, 1);
  EXPECT_EQ(values.changes, 0);
}

TEST_F(InputGridTest, TheAcceptButtonCommitsAndTheCancelButtonChangesNothing) {
  select(3, 3, 3, 3);
  user::type("1");
  EXPECT_EQ(Vgm_IsVisible(input.acceptButton), 1);
  user::click(input.cancelButton);
  Vgm_ProcessEvents();
  EXPECT_EQ(cell(3, 3), 33.0);
  EXPECT_EQ(Vgm_HasFocus(input.grid), 1);
  EXPECT_EQ(Vgm_IsVisible(input.acceptButton), 0);

  select(3, 3, 3, 3);
  user::type("1");
  user::click(input.acceptButton);
  Vgm_ProcessEvents();
  EXPECT_EQ(cell(3, 3), 1.0);
  EXPECT_EQ(Vgm_HasFocus(input.grid), 1);
}

// The calculator's button hands its focus on to the line or the grid that
// has it, so Qt takes it for focused with them. It draws no focus frame of
// its own: once the keyboard has moved the focus in the window (as Qt
// marks it on a Tab or a mnemonic of the window system), the frame would
// come and go with the field's focus and with when the window system made
// the window active, and pictures of the window would differ.
TEST_F(InputGridTest, TheCalculatorButtonLooksTheSameWhereverTheFocusIs) {
  auto look = [] { return input.calculatorButton->qt->grab().toImage(); };
  const QImage unfocused = look();
  ASSERT_FALSE(unfocused.isNull());
  input.grid->qt->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  user::click(input.inputLine);
  EXPECT_TRUE(look() == unfocused) << "the line's focus, taken by a click";
  ASSERT_TRUE(user::tab_to(input.grid));
  EXPECT_TRUE(look() == unfocused) << "the grid's focus, taken by Tab";
  user::back_tab();
  EXPECT_TRUE(look() == unfocused) << "the line's focus, taken by Shift+Tab";
}

TEST_F(InputGridTest, CancelKeyChangesNothing) {
  select(1, 2, 3, 2);
  user::type("1");
  user::press(keys::Escape);
  Vgm_ProcessEvents();
  for (int c = 1; c <= size; ++c) EXPECT_EQ(cell(c, 2), 20.0 + c);
  EXPECT_EQ(values.changes, 0);
}

// A cell that takes no value: shown with the no-value mark where the
// module has its own texts, or without a value where the commit writes cell
// by cell.
TEST_F(InputGridTest, TypingIsRefusedWhereNoSelectedCellTakesAValue) {
  struct Case {
    const char* how;
    bool marked;
  } cases[] = {{"marked", true}, {"no value", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.how);
    input.value = [](int column, int row) {
      return column == 2 && row == 2 ? nullptr : &values.cells[row - 1][column - 1];
    };
    input.screenText = nullptr;
    if (k.marked) {
      input.screenText = [](int column, int row) {
        return column == 2 && row == 2 ? std::string(noValueMark) : std::to_string(values.cells[row - 1][column - 1]);
      };
    }
    values.changes = 0;
    // A digit on the cell alone does not open the input line.
    select(2, 2, 2, 2);
      EXPECT_EQ(Tkit_EditText(input.inputLine), "");
    user::type("1");
    EXPECT_EQ(Vgm_HasFocus(input.grid), 1);
    EXPECT_EQ(Tkit_EditText(input.inputLine), "");
    // Return in the input line, the caret put there by the mouse, drops the
    // text and goes back to the grid.
    user::click(input.inputLine);
    user::type("5");
    user::press(keys::Return);
    Vgm_ProcessEvents();
    EXPECT_EQ(Vgm_HasFocus(input.grid), 1);
    EXPECT_EQ(Tkit_EditText(input.inputLine), "");
    EXPECT_EQ(Vgm_IsVisible(input.acceptButton), 0);
    EXPECT_EQ(values.changes, 0);
    // With a cell that takes a value in the selection, typing goes there.
    select(2, 2, 3, 2);
    user::type("1");
    EXPECT_EQ(Vgm_HasFocus(input.inputLine), 1);
    user::press(keys::Return);
    EXPECT_EQ(cell(3, 2), 1.0);
    EXPECT_EQ(cell(2, 2), 22.0);
    EXPECT_EQ(values.changes, 1);
    values.cells[1][2] = 23.0;
  }
}

TEST_F(InputGridTest, TheCursorStopsAtTheEdges) {
  struct Case {
    int column, row, key, toColumn, toRow;
  } cases[] = {
      {2, 1, keys::Up, 2, 1},    {2, 3, keys::Down, 2, 3},   {1, 2, keys::Left, 1, 2},
      {3, 2, keys::Right, 3, 2}, {2, 2, keys::Right, 3, 2},
  };
  for (const Case& c : cases) {
    select(c.column, c.row, c.column, c.row);
    user::press(c.key);
    EXPECT_EQ(Tkit_ListCursorColumn(input.grid), c.toColumn) << c.column << "," << c.row;
    EXPECT_EQ(Tkit_ListCursorRow(input.grid), c.toRow) << c.column << "," << c.row;
  }
}

TEST_F(InputGridTest, CopyCutAndShare) {
  select(1, 1, 2, 1);
  EXPECT_EQ(copied(copyKey), "11.000000\t12.000000");
  // A click on the corner selects the whole grid, headings with it.
  user::click_cell(input.grid, 0, 0);
  EXPECT_EQ(copied(copyKey),
            "\tC1\tC2\tC3\n"
            "R1\t11.000000\t12.000000\t13.000000\n"
            "R2\t21.000000\t22.000000\t23.000000\n"
            "R3\t31.000000\t32.000000\t33.000000");
  select(2, 2, 2, 2);
  commands.answer_share("30");
  EXPECT_EQ(copied(shareKey), "6.600000");
  EXPECT_DOUBLE_EQ(cell(2, 2), 22.0 * 0.7);
  select(3, 3, 3, 3);
  EXPECT_EQ(copied(cutKey), "33.000000");
  EXPECT_EQ(cell(3, 3), 0.0);
}

TEST_F(InputGridTest, CopyOfAnIrregularSelectionTakesItsWholeRectangle) {
  // Two cells far apart: the copy writes the block between them, all of it
  // (the copy's room is what the measure gives).
  user::click_cell(input.grid, 1, 1);
  user::click_cell(input.grid, 3, 2, keys::Control);
  EXPECT_EQ(copied(copyKey), "11.000000\t12.000000\t13.000000\n21.000000\t22.000000\t23.000000");
}

TEST_F(InputGridTest, PasteFillsOnlyWhatTheClipboardHolds) {
  user::Messages boxes;
  select(1, 1, 3, 3);
  paste("1\t2\n3\t4");
  EXPECT_EQ(cell(1, 1), 1.0);
  EXPECT_EQ(cell(2, 1), 2.0);
  EXPECT_EQ(cell(1, 2), 3.0);
  EXPECT_EQ(cell(2, 2), 4.0);
  EXPECT_EQ(cell(3, 1), 13.0);
  EXPECT_EQ(cell(3, 3), 33.0);
  EXPECT_EQ(values.changes, 4);
  EXPECT_TRUE(boxes.shown.empty());
  // A cell that is no number leaves its cell, and the paste says so; the
  // percentage scales.
  select(1, 3, 1, 3);
  commands.answer_paste("50", user::PasteReach::toTheEnd);
  paste("8\tx\t6\t5");
  EXPECT_EQ(cell(1, 3), 4.0);
  EXPECT_EQ(cell(2, 3), 32.0);
  EXPECT_EQ(cell(3, 3), 3.0);  // the fourth clipboard cell lies beyond the table
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].number, messageGivenText);
}

// The calculator's result goes into the cell the grid's cursor was on.
TEST_F(InputGridTest, TheCalculatorsResultIsCommittedToTheCell) {
  register_window(WindowKind::calculator, pocketCalculator);
  select(2, 2, 2, 2);
  Vgm_SetModalHook([](VgmWidget* w) {
    QTimer::singleShot(0, [w] {
      constexpr int digit5 = 11;
      user::click(Vgm_Child(Vgm_Child(w, 2), digit5));
      user::click(Vgm_Child(w, 1));  // OK
    });
  });
  user::click(input.calculatorButton);
  Vgm_SetModalHook(nullptr);
  // The window comes back to the front as the dialog goes.
  Vgm_ActivateWindow(window);
  Vgm_ProcessEvents();
  EXPECT_EQ(cell(2, 2), 5.0);
  EXPECT_EQ(values.changes, 1);
  EXPECT_EQ(Vgm_HasFocus(input.grid), 1);
}

}  // namespace
