// The grid with its input line: events, mini buttons and the commit.
#include "framework/input_grid.h"

#include <optional>
#include <string>
#include <utility>

#include "framework/grid_helpers.h"
#include "framework/input_bar_policy.h"
#include "framework/input_line_stand_in.h"
#include "framework/menus.h"
#include "framework/percentage_command.h"
#include "framework/rtl_edit.h"
#include "framework/text_helpers.h"
#include "framework/typed_block_notes.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/text/number_text.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"

double* input_grid_cell(const InputGrid& g, int column, int row) {
  if (column < 1 || row < 1 || column > g.lastColumn || row > g.lastRow || !g.value) return nullptr;
  return g.value(column, row);
}

namespace {

// The focus cell's value as the input line shows it (empty: no value).
std::string focus_cell_line_text(const InputGrid& g) {
  const int column = Tkit_ListFocusColumn(g.grid), row = Tkit_ListFocusRow(g.grid);
  // A bar without value cells reads its cells as texts.
  if (!g.value) return g.lineText ? g.lineText(column, row) : std::string();
  const double* v = input_grid_cell(g, column, row);
  if (!v) return {};
  if (g.lineText) return g.lineText(column, row);
  return format_decimal(*v, g.lineDecimals, programSeparators, g.inputLine);
}

// Stores a value into a cell: redrawn only when it changed, then whatever
// the module derives from it.
void store_cell(InputGrid& g, int column, int row, double v) {
  double* target = input_grid_cell(g, column, row);
  if (!target || *target == v) return;
  update_cell_value(g.grid, column, row, target, v);
  if (g.changed) g.changed(column, row);
}

void set_real_context(const InputGrid& g) {
  set_edit_context(FieldKind::real, 0, 0.0, g.screenDecimals, g.editPermissions, g.slot);
  update_edit_menu(Vgm_WindowOf(g.grid));
}

void set_line_context(const InputGrid& g) {
  if (!g.policy) return set_real_context(g);
  g.policy->announce_line();
  update_edit_menu(Vgm_WindowOf(g.inputLine));
}

long line_default(const InputGrid& g, int event, void* data) {
  return g.policy ? g.policy->line_default(g.inputLine, event, data) : handle_edit_event(g.inputLine, event);
}

void show_mini_buttons(const InputGrid& g, int shown) {
  if (g.acceptButton) Vgm_SetVisible(g.acceptButton, shown);
  if (g.cancelButton) Vgm_SetVisible(g.cancelButton, shown);
}

void deselect_after_commit(InputGrid& g) {
  if (g.policy)
    g.policy->deselect();
  else
    Tkit_ListDeselectAll(g.grid);
}

// Back to the grid with nothing selected: the focus loss of the input line
// that follows then finds no cell to commit to.
void back_to_grid(InputGrid& g) {
  deselect_after_commit(g);
  Vgm_SetFocus(g.grid);
}

bool cell_takes_value(const InputGrid& g, int column, int row) {
  if (column < 1 || row < 1 || column > g.lastColumn || row > g.lastRow) return false;
  if (grid_screen_text(g, column, row) == noValueMark) return false;
  if (g.workedOut && g.workedOut(column, row)) return false;
  // A module's own commit may write a cell that has no value yet (a
  // turnover beside days of 0); the plain commit writes only cells with one.
  return g.commitTyped || g.commitRun || input_grid_cell(g, column, row) != nullptr;
}

// Whether a typed value goes into a selected cell: every selected cell
// where the module writes cell by cell, only those of the run where it
// writes a run. A cell selected past a gap keeps its value, so its rule
// has no say over the value either.
bool goes_into(const SelectedBlock::Run* run, int column, int row) { return !run || run->holds(column, row); }

// The cell whose rule reads the typed text: the cursor cell where the value
// goes into it, else the first selected cell it goes into that takes a
// value (a Ctrl+click past a gap leaves the cursor there).
std::pair<int, int> reading_cell(const InputGrid& g, const SelectedBlock& block, const SelectedBlock::Run* run) {
  const int cursorColumn = Tkit_ListCursorColumn(g.grid), cursorRow = Tkit_ListCursorRow(g.grid);
  if (goes_into(run, cursorColumn, cursorRow)) return {cursorColumn, cursorRow};
  for (const auto& [column, row] : block.cells) {
    if (goes_into(run, column, row) && cell_takes_value(g, column, row)) return {column, row};
  }
  return {run->firstColumn, run->firstRow};
}

// Every selected cell that the typed text goes into takes it by its own
// rule; else the first that does not is named in the refusal. A value goes
// into all of them or none.
bool cells_take_text(InputGrid& g, const SelectedBlock& block, const SelectedBlock::Run* run, const std::string& text) {
  for (const auto& [column, row] : block.cells) {
    if (!goes_into(run, column, row) || !cell_takes_value(g, column, row)) continue;
    const EntryRule rule = grid_entry_rule(g, column, row);
    if (read_entry(text, rule, nullptr)) continue;
    refuse_entry(g.inputLine, rule, grid_cell_name(g, column, row));
    return false;
  }
  return true;
}

// The name of a row in a message: its heading on one line.
std::string grid_row_name(const InputGrid& g, int row) {
  return on_one_line(g.heading ? g.heading(0, row) : std::string());
}

// Why the linked quantity, price and amount (or value, factor and product)
// do not take the value typed over the run (all three together take only
// 0); empty when they do.
std::string triple_refusal(const InputGrid& g, const SelectedBlock& block, const SelectedBlock::Run& run, double v) {
  if (g.tripleColumn >= 1) {
    const std::optional<TripleSpan> span = typed_triple_span(block, run, g.tripleColumn);
    if (!span || span_takes(*span, v, AllThreeTyped::zeroOnly)) return {};
    return triple_block_refusal(v, AllThreeTyped::zeroOnly, grid_column_name(g, g.tripleColumn + tripleQuantity),
                                grid_column_name(g, g.tripleColumn + triplePrice),
                                grid_column_name(g, g.tripleColumn + tripleAmount),
                                block.has(g.tripleColumn + triplePrice, run.firstRow));
  }
  if (g.tripleRow >= 1) {
    const std::optional<TripleSpan> span = typed_triple_rows(run, g.tripleRow);
    if (!span || span_takes(*span, v, AllThreeTyped::zeroOnly)) return {};
    return triple_block_refusal(v, AllThreeTyped::zeroOnly, grid_row_name(g, g.tripleRow + tripleQuantity),
                                grid_row_name(g, g.tripleRow + triplePrice),
                                grid_row_name(g, g.tripleRow + tripleAmount),
                                block.has(run.firstColumn, g.tripleRow + triplePrice));
  }
  return {};
}

// Why two cells that stand for one value, both selected in the run's first
// row, do not take the value typed over them; empty when they do, or where
// no row of the run holds both.
std::string pair_refusal(const InputGrid& g, const SelectedBlock& block, const SelectedBlock::Run& run, double v) {
  const int first = g.pairColumn, second = g.pairColumn + 1;
  if (first < 1 || !block.has(first, run.firstRow) || !block.has(second, run.firstRow)) return {};
  for (int row = run.firstRow; row <= run.lastRow; ++row) {
    if (cell_takes_value(g, first, row) && cell_takes_value(g, second, row))
      return pair_block_refusal(v, g.pairTakes, grid_column_name(g, first), grid_column_name(g, second));
  }
  return {};
}

CellTakesValueFunction takes_value(const InputGrid& g) {
  if (g.policy) return [policy = g.policy](int column, int row) { return policy->takes_value(column, row); };
  return [&g](int column, int row) { return cell_takes_value(g, column, row); };
}

bool calculator_open(const InputGrid& g) { return g.policy && g.policy->calculatorOpen; }

// Every character reaches the input line: what the cells do not take is
// refused with a word when it is committed, not lost as it is typed.
constexpr const char* everyCharacter = "A";

long grid_key(InputGrid& g) {
  // Names take any text, a name cell every key.
  const bool names = g.policy && g.grid == g.policy->nameGrid;
  if (!names && refuse_typing_without_value(g.grid, g.inputLine, takes_value(g))) return 1;
  // Once the line was clicked into, the left and right keys move its caret.
  const int noSideways = g.clicked ? 1 : 0;
  return handle_cell_editor_key(
      g.grid, Ev_Key, g.inputLine, noSideways, [&g](VgmWidget*, VgmWidget*) { commit_input_line(g); }, everyCharacter);
}

void draw_cell(InputGrid& g, const VgmDrawnCell& cell) {
  const int column = cell.column, row = cell.row;
  if (row > g.lastRow || column > g.lastColumn)
    paint_blank_cell(g.grid);
  else
    Tkit_ListDrawCellText(g.grid, grid_screen_text(g, column, row).c_str());
  if (g.drawn) g.drawn(column, row);
}

// The calculator works on the focused field: from the grid it takes the
// input line, which shows the focus cell's value.
void run_calculator(InputGrid& g) {
  const bool fromGrid = Vgm_HasFocus(g.grid) != 0;
  if (fromGrid) {
    sync_input_line(g);
    Vgm_SetFocus(g.inputLine);
  }
  const int column = Tkit_ListCursorColumn(g.grid), row = Tkit_ListCursorRow(g.grid);
  const int confirmed = open_window(WindowKind::calculator, nullptr, g.slot);
  if (!fromGrid) return;
  if (confirmed == 1) {
    // The result is typed anew, whatever a focus loss during the dialog did.
    g.committed = false;
    Tkit_ListSetCursor(g.grid, column, row);
    if (!Tkit_ListIsSelected(g.grid, column, row)) Tkit_ListSelectCursor(g.grid);
    commit_input_line(g);
    if (entry_refused(g.inputLine)) return;
    back_to_grid(g);
  } else {
    Vgm_SetFocus(g.grid);
  }
  Tkit_ListSetCursor(g.grid, Tkit_ListFocusColumn(g.grid), Tkit_ListFocusRow(g.grid));
}

}  // namespace

std::string grid_column_name(const InputGrid& g, int column) {
  return on_one_line(g.heading ? g.heading(column, 0) : std::string());
}

std::string grid_cell_name(const InputGrid& g, int column, int row) {
  return g.cellName ? g.cellName(column, row) : grid_column_name(g, column);
}

std::string grid_cell_place(const InputGrid& g, int column, int row) {
  const std::string rowName = on_one_line(g.heading ? g.heading(0, row) : std::string());
  return rowName == grid_cell_name(g, column, row) ? grid_column_name(g, column) : rowName;
}

std::string grid_screen_text(const InputGrid& g, int column, int row) {
  if (row == 0 || column == 0) return g.heading ? g.heading(column, row) : std::string();
  if (g.screenText) return g.screenText(column, row);
  const double* v = input_grid_cell(g, column, row);
  return v ? format_decimal(*v, g.screenDecimals, programSeparators) : std::string();
}

std::string grid_clipboard_text(const InputGrid& g, int column, int row) {
  if (row == 0 || column == 0) return g.heading ? g.heading(column, row) : std::string();
  const double* v = input_grid_cell(g, column, row);
  if (v) return format_decimal(*v, clipboardDecimals, localeSeparators);
  return g.screenText ? g.screenText(column, row) : std::string();
}

long handle_input_grid_event(InputGrid& g, int event, void* data) {
  return handle_input_grid_event(g, g.grid, event, data);
}

long handle_input_grid_event(InputGrid& g, VgmWidget* grid, int event, void* data) {
  switch (event) {
    case Ev_Key: return grid == g.grid ? grid_key(g) : Tkit_ListDefaultEvent(grid, event, data);
    case Ev_FocusLost: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      if (calculator_open(g) || clipboard_percent_asked()) return result;
      if (!Vgm_HasFocus(g.inputLine) && !(g.policy && Vgm_HasFocus(g.policy->combo))) {
        if (g.policy && grid == g.policy->nameGrid)
          deselect_after_commit(g);
        else
          Tkit_ListDeselectAll(grid);
        sync_input_line(g);
      }
      return result;
    }
    case Ev_FocusGot: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      Tkit_ListSetCursor(grid, Tkit_ListFocusColumn(grid), Tkit_ListFocusRow(grid));
      if (!Tkit_ListIsCursorSelected(grid)) Tkit_ListSelectCursor(grid);
      // The focus loss emptied and disabled the input line; a click on the
      // focus cell moves nothing, so the line is made ready here, else the
      // first digits typed would find it disabled and be lost.
      sync_input_line(g);
      return result;
    }
    case Ev_DrawCell: draw_cell(g, drawn_cell(grid, data)); return 0;
    case Ev_CellClick: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      // A click on a heading selects its line, whose cells may take a
      // value where the heading takes none.
      select_header_line(grid, event);
      give_up_refused_entry(g);
      if (Vgm_HasFocus(grid)) sync_input_line(g);
      return result;
    }
    case Ev_FocusCellMoved: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      sync_input_line(g);
      return result;
    }
    case Ev_CommitEdit: sync_input_line(g); return 0;
    default: return Tkit_ListDefaultEvent(grid, event, data);
  }
}

long handle_input_line_event(InputGrid& g, int event, void* data) {
  VgmWidget* line = g.inputLine;
  switch (event) {
    case Ev_Press: {
      const long result = line_default(g, event, data);
      g.clicked = true;
      return result;
    }
    case Ev_FocusGot: {
      g.committed = false;
      const long result = line_default(g, event, data);
      show_mini_buttons(g, 1);
      set_line_context(g);
      return result;
    }
    case Ev_FocusLost: {
      if (calculator_open(g) || clipboard_percent_asked()) return line_default(g, event, data);
      g.clicked = false;
      const long result = line_default(g, event, data);
      show_mini_buttons(g, 0);
      if (g.grid) {
        commit_input_line(g);
        // A refused entry keeps the cells it was typed for.
        if (g.policy && !entry_refused(line)) deselect_after_commit(g);
      }
      sync_input_line(g);
      return result;
    }
    case Ev_EditKey:
      if (!g.grid) return line_default(g, event, data);
      return handle_key_typing_on(line, g.committed, [&g] { return grid_key(g); });
    case Ev_EditAccepted: take_written_text(data, g.committed); return 0;
    case Ev_ClipboardTarget:
      if (g.grid && answer_clipboard_target(data, line, g.grid, g.committed, focus_cell_line_text(g)))
        g.committed = true;
      return 0;
    case Ev_CommitEdit:
      // After a command on the cells the line stood for: their new value.
      if (g.committed && g.grid && !entry_refused(line)) Tkit_EditSetText(line, focus_cell_line_text(g).c_str());
      return line_default(g, event, data);
    default: return line_default(g, event, data);
  }
}

bool handle_mini_button(InputGrid& g, VgmWidget* button) {
  if (!button) return false;
  if (button == g.acceptButton) {
    if (!g.grid) return true;
    commit_input_line(g);
    if (!entry_refused(g.inputLine)) back_to_grid(g);
    return true;
  }
  if (button == g.cancelButton) {
    if (!g.grid) return true;
    // What was typed is given up, a refused entry too.
    accept_entry(g.inputLine);
    Tkit_ListDeselectAll(g.grid);
    Vgm_SetFocus(g.grid);
    return true;
  }
  if (button == g.calculatorButton) {
    if (g.policy)
      g.policy->calculator();
    else
      run_calculator(g);
    return true;
  }
  return false;
}

void commit_input_line(InputGrid& g) {
  if (!g.grid) return;
  // A refused entry is taken again once it was corrected.
  const std::string refused = g.policy ? g.policy->refusedText : std::string();
  const bool corrected = entry_refused(g.inputLine) && Tkit_EditText(g.inputLine) != refused;
  if (g.committed && !corrected) return;
  g.committed = true;
  if (g.policy) return g.policy->commit();
  // Cells selected past the data, and cells worked out from others (never
  // typed), take nothing and hold no run.
  const SelectedBlock block = selected_block(g.grid).only([&g](int column, int row) {
    return column <= g.lastColumn && row <= g.lastRow && !(g.workedOut && g.workedOut(column, row));
  });
  if (!block) return;
  std::string text = Tkit_EditText(g.inputLine);
  if (text.find_first_not_of(' ') == std::string::npos) return;
  const int cursorColumn = Tkit_ListCursorColumn(g.grid), cursorRow = Tkit_ListCursorRow(g.grid);
  const SelectedBlock::Run run = typed_run(block, g.tripleColumn, g.tripleRow);
  const SelectedBlock::Run* written = g.commitRun ? &run : nullptr;
  const auto [readColumn, readRow] = reading_cell(g, block, written);
  double v = 0.0;
  const EntryRule rule = grid_entry_rule(g, readColumn, readRow);
  // A word stands for a value that every cell taking the word takes.
  const bool word = g.readWord && g.readWord(text, &v);
  // A refused text is typed again after its correction.
  if (!word && !read_entry(text, rule, &v)) {
    g.committed = false;
    refuse_entry(g.inputLine, rule, grid_cell_name(g, readColumn, readRow));
    return;
  }
  if (!word && !cells_take_text(g, block, written, text)) {
    g.committed = false;
    return;
  }
  for (const std::string& why : {triple_refusal(g, block, run, v), pair_refusal(g, block, run, v)}) {
    if (why.empty()) continue;
    g.committed = false;
    refuse_entry_saying(g.inputLine, with_correction_line(why));
    return;
  }
  accept_entry(g.inputLine);
  // Each cell redrawn becomes the list's cursor; the cursor the typing
  // started from is where the grid's keys go on.
  if (g.commitRun) {
    {
      const KeptCursor keep(g.grid);
      g.commitRun(v, run, block);
    }
    // Told from the run that was written: the notice and the writing agree.
    tell_when_beyond(Vgm_WindowOf(g.grid), block, run);
    return;
  }
  if (g.commitTyped) {
    const KeptCursor keep(g.grid);
    g.commitTyped(v, block);
    return;
  }
  const KeptCursor keep(g.grid);
  // The cursor cell first, then the rest of the selection row by row.
  store_cell(g, cursorColumn, cursorRow, v);
  for (const auto& [column, row] : block.cells) store_cell(g, column, row, v);
}

bool selection_takes_value(InputGrid& g) { return grid_selection_takes_value(g.grid, takes_value(g)); }

bool commit_before_page_switch(InputGrid& g, VgmWidget* notebook) {
  if (g.pageReturning) return false;
  if (Vgm_HasFocus(g.inputLine)) commit_input_line(g);
  if (!entry_refused(g.inputLine)) return true;
  g.pageReturning = true;
  Tkit_NotebookSetPage(notebook, g.shownPage);
  g.pageReturning = false;
  return false;
}

void show_grid_from_start(InputGrid& g) {
  int startColumn = 1, startRow = 1;
  bool found = false;
  for (int row = 1; row <= g.lastRow && !found; ++row) {
    for (int column = 1; column <= g.lastColumn && !found; ++column) {
      found = input_grid_cell(g, column, row) && grid_screen_text(g, column, row) != noValueMark;
      if (found) {
        startColumn = column;
        startRow = row;
      }
    }
  }
  Tkit_ListDeselectAll(g.grid);
  // The grid shows its first row (a product's heading names the rows below
  // it), then scrolls the least to show the start cell.
  Tkit_ListSetCursor(g.grid, 1, 1);
  Tkit_ListScrollToCursor(g.grid);
  Tkit_ListSetCursor(g.grid, startColumn, startRow);
  Tkit_ListSetFocusCell(g.grid);
  Tkit_ListShowFocusCell(g.grid);
  if (Vgm_HasFocus(g.grid)) Tkit_ListSelectCursor(g.grid);
  Tkit_ListRedraw(g.grid);
  sync_input_line(g);
}

void focus_grid_after_page_switch(InputGrid& g, VgmWidget* notebook) {
  g.shownPage = Tkit_NotebookCurrentPage(notebook);
  if (Vgm_FocusWidget() != notebook) Vgm_SetFocus(g.grid);
  if (Vgm_HasFocus(g.grid)) {
    select_focus_cell(g.grid);
  }
  sync_input_line(g);
}

void give_up_refused_entry(InputGrid& g) {
  if (!entry_refused(g.inputLine)) return;
  accept_entry(g.inputLine);
  sync_input_line(g);
}

EntryRule grid_entry_rule(const InputGrid& g, int column, int row) {
  if (g.cellRule) return g.cellRule(column, row);
  return g.allowed && std::string(g.allowed) == allowedUnsigned ? amount_rule() : number_rule();
}

void sync_input_line(InputGrid& g) {
  // A refused entry stays in the input line until it is corrected or given up.
  if (entry_refused(g.inputLine)) return;
  if (g.policy) return g.policy->follow();
  VgmWidget* window = Vgm_WindowOf(g.grid);
  if (Vgm_HasFocus(g.grid)) {
    Tkit_ListSetCursor(g.grid, Tkit_ListFocusColumn(g.grid), Tkit_ListFocusRow(g.grid));
    const bool takes = input_line_takes_value(g.grid, takes_value(g));
    Tkit_EditSetText(g.inputLine, takes ? focus_cell_line_text(g).c_str() : "");
    set_real_context(g);
    Vgm_Enable(g.inputLine, takes ? 1 : 0);
  } else {
    Tkit_EditSetText(g.inputLine, "");
    Vgm_Enable(g.inputLine, 0);
    set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, g.slot);
  }
  update_edit_menu(window);
}
