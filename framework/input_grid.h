// The grid with an input line that every input window with a value grid
// shares: the grid's and the input line's events, the three mini buttons
// (accept, cancel, pocket calculator), the commit of a typed value into the
// selected cells, and the three clipboard hooks of the window's module.
// The module keeps an InputGrid in its private block (named `bar`), tells
// it its widgets and how to reach a cell's value, and hands the events of
// the grid, the input line and the mini buttons to the functions below. A
// bar over several grids (the table editors') adds its policy
// (framework/input_bar_policy.h); a window's bar has none.
#pragma once

#include <functional>
#include <string>

#include "framework/entry_refusal.h"
#include "framework/field_kinds.h"
#include "framework/grid_helpers.h"

struct InputBarPolicy;  // framework/input_bar_policy.h
struct VgmWidget;

// Numbers on the clipboard carry six decimals.
inline constexpr int clipboardDecimals = 6;

// What the cells take: any number, or numbers of 0 or more. Every character
// typed reaches the input line; what the cells do not take is refused when
// it is committed (framework/entry_refusal.h).
inline constexpr const char* allowedSigned = "0123456789+-.";
inline constexpr const char* allowedUnsigned = "0123456789+.";

// What the grid windows show: two decimals in the cells, four in the
// input line where a value is typed.
inline constexpr int gridCellDecimals = 2;
inline constexpr int inputLineDecimals = 4;

struct InputGrid {
  VgmWidget* grid = nullptr;
  VgmWidget* inputLine = nullptr;
  VgmWidget* acceptButton = nullptr;  // shown while the input line has the focus
  VgmWidget* cancelButton = nullptr;
  VgmWidget* calculatorButton = nullptr;  // always shown
  int slot = 0;
  const char* allowed = allowedSigned;
  int screenDecimals = 2;  // cells on the screen
  int lineDecimals = 2;    // the input line
  // What the edit menu offers on the grid and its input line.
  EditPermissions editPermissions = editAll;

  // The value of a data cell in the working copy; null: the cell takes no
  // value (outside the data, or not editable). Every data cell of the grid
  // lies in rows 1..lastRow, columns 1..lastColumn.
  std::function<double*(int column, int row)> value;
  // The heading texts: row 0 and column 0 (the corner is row 0, column 0).
  std::function<std::string(int column, int row)> heading;
  // Whatever the module derives from a cell after its value changed (a
  // total, the other share); may be empty.
  std::function<void(int column, int row)> changed;
  // The text of a data cell on the screen when it is not the value in the
  // screen form (may be empty).
  std::function<std::string(int column, int row)> screenText;
  // A typed value that the module writes itself into every selected cell
  // (a store of its own); may be empty: each selected cell then takes the
  // value.
  std::function<void(double v, const SelectedBlock& block)> commitTyped;
  // A typed value that the module writes itself over the first run of the
  // selection, which the bar reads once and hands over with the block (its
  // cells depend on each other by which of them are selected: a quantity,
  // a price and their amount; or it writes rows whole). Cells selected past
  // a gap are told to have kept their values. While set, commitTyped is
  // not used (a page that writes a run beside pages that write cells).
  std::function<void(double v, const SelectedBlock::Run& run, const SelectedBlock& block)> commitRun;
  // The column of a period's quantity, its unit price and their amount
  // standing right of it, linked by one rule (quantity x price = amount):
  // a run over all three takes only 0, which clears them, and a run that
  // starts in them reaches the last of them selected in its first row, a
  // gap between them included. 0: the grid (or the page it shows) has none.
  int tripleColumn = 0;
  // The same three standing in rows (a value, its factor and their product
  // below it), from this row down: a run down all three takes only 0, and a
  // run that starts in them reaches the last of them selected, a gap
  // between them included. 0: none.
  int tripleRow = 0;
  // Two columns side by side whose cells stand for one value (days and
  // their turnover; a local share and the foreign rest of 100), from this
  // column: both selected take only pairTakes, in the rows where both
  // take a value. 0: the grid (or the page it shows) has none.
  int pairColumn = 0;
  double pairTakes = 0.0;
  // Cells the module works out from others (a quantity that follows the
  // shares): shown, never typed, as a cell without a value; may be empty.
  std::function<bool(int column, int row)> workedOut;
  // The input line's text of a data cell when it is not the value with
  // lineDecimals (a rate shown as a word, whole years); may be empty.
  std::function<std::string(int column, int row)> lineText;
  // Reads a word that a cell takes beside the numbers its rule takes (a
  // rate "not set"): true with the value the word stands for, which the
  // rule's bounds do not refuse; may be empty: numbers alone.
  std::function<bool(const std::string& text, double* v)> readWord;
  // What a typed text must be for a cell, when it takes less than allowed
  // says (a percentage from 0 to 100, amounts of 0 or more in a column of
  // their own); may be empty.
  std::function<EntryRule(int column, int row)> cellRule;
  // The name of a cell in a refusal's message when its row names it better
  // than its column (a share row); may be empty: the column's heading.
  std::function<std::string(int column, int row)> cellName;
  // What the module draws over a cell after the grid drew it (a rule that
  // closes a phase); may be empty.
  std::function<void(int column, int row)> drawn;
  int lastRow = 0;
  int lastColumn = 0;

  // What a bar over several grids does itself (the table editors); null
  // for a window's bar over its one grid.
  InputBarPolicy* policy = nullptr;

  // The input line's two flags: the caret was put into it by the mouse (the
  // left and right keys then move the caret), and the typed value has
  // already been applied (the accept key, the accept button and the focus
  // loss that follows all commit; the value applies once).
  bool clicked = false;
  bool committed = false;
  // The notebook page the grid shows (pages of windows whose grid shows
  // several), and set while the notebook goes back to it.
  int shownPage = 0;
  bool pageReturning = false;
};

// The value a data cell (column, row) holds; null outside the grid's data
// or for a cell without one.
double* input_grid_cell(const InputGrid& g, int column, int row);

// The name of a column in a message: its heading on one line.
std::string grid_column_name(const InputGrid& g, int column);
// The name of a cell in a message: its column's, or the one the module
// gives it (cellName).
std::string grid_cell_name(const InputGrid& g, int column, int row);
// The row a cell lies in, as a message names it: its row's heading on one
// line, or its column's where that is the cell's name (a row that names
// its cells).
std::string grid_cell_place(const InputGrid& g, int column, int row);

// The texts of a cell: on the screen (heading, or the value with
// screenDecimals and the program's separators) and on the clipboard
// (heading, or the value with six decimals and the locale's separators).
std::string grid_screen_text(const InputGrid& g, int column, int row);
std::string grid_clipboard_text(const InputGrid& g, int column, int row);

// The grid's callback body: keys, focus, cell drawing, header clicks, the
// focus cell's move and the re-synchronisation event.
long handle_input_grid_event(InputGrid& g, int event, void* data);
// The same for one of several grids the bar serves (grid: the event's);
// keys reach the bar only from the grid it edits.
long handle_input_grid_event(InputGrid& g, VgmWidget* grid, int event, void* data);
// The input line's callback body.
long handle_input_line_event(InputGrid& g, int event, void* data);
// A press of one of the mini buttons: true when the widget was one of them.
bool handle_mini_button(InputGrid& g, VgmWidget* button);

// The typed value into the cursor cell and every other selected data cell
// (or the module's run of them); once per typing (the committed guard).
// Nothing without a selection or with an empty input line; a text that one
// of the cells does not take is refused (its message names the cell) and
// stays in the input line, and no cell takes it.
void commit_input_line(InputGrid& g);
// After a click on a cell of a grid the bar serves: a refused entry that
// stands in the input line belongs to the cells it was typed for, and the
// click gives it up, as the cancel button does; the line then stands for
// the cell clicked. A refused text never lands in another cell.
void give_up_refused_entry(InputGrid& g);
// What a cell takes.
EntryRule grid_entry_rule(const InputGrid& g, int column, int row);
// True when a selected cell takes a typed value: a data cell that does not
// show the no-value mark and, where the commit writes cell by cell, has a
// value. Typing into a selection without one is refused.
bool selection_takes_value(InputGrid& g);
// Another page of the grid is about to show (its notebook's tab was
// clicked): a value still standing in the input line goes into the cells
// it was typed for, on the page they belong to. A value they do not take
// is refused and the notebook goes back to their page: false, and the
// window shows no other page.
bool commit_before_page_switch(InputGrid& g, VgmWidget* notebook);
// A grid or a page of it shown anew: the first cell that holds a value
// (row by row, past headings and "---" cells, where typing goes nowhere)
// becomes the cursor and the focus cell and nothing else stays selected
// (while the grid holds the focus that cell is selected, as when the grid
// takes the focus).
void show_grid_from_start(InputGrid& g);
// After a page switch the grid takes the focus, unless the notebook's tabs
// hold it (their arrow keys go on through the pages), and its focus cell
// is selected: typing goes into the cell the user sees framed. The input
// line, which the click on a tab leaves focused, would otherwise be
// dimmed under the keys, or a hidden grid leave the focus to nothing.
void focus_grid_after_page_switch(InputGrid& g, VgmWidget* notebook);
// The input line follows the grid's focus cell while the grid has the
// focus and the cells take a value (input_line_takes_value); otherwise it
// is emptied and dimmed.
void sync_input_line(InputGrid& g);

// The clipboard hooks' bodies. The measure counts the whole rectangle from
// the first to the last selected cell, which is what the copy writes.
long measure_grid_selection(InputGrid& g);
// Mode 1 copy, 2 cut (the copied data cells become 0), 3 copy a share of
// changePercent (the rest stays in the cell). buffer holds the measured
// size + 1.
void copy_grid_selection(InputGrid& g, char* buffer, int mode);
// The clipboard's block from the first selected cell over the selection
// (with pasteOption: to the end of the table), scaled by pastePercent; a
// clipboard cell that is missing or no number leaves its grid cell alone,
// and one message tells the texts that were no number.
void paste_grid_selection(InputGrid& g, const char* text);
