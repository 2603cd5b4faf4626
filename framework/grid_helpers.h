// Helpers of the windows' grids (lists addressed by a cursor cell: row 0 the
// column headings, column 0 the row headings, data from (1, 1)).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_types.h"

struct VgmWidget;

// The colour of screen element 0 to 9 of the defaults block ("Color1" ..
// "Color9" of "q3_colors").
VgmColor screen_colour(int element);

// Right to left only: every cell right-aligned in one format call; returns
// the format's handle, 0 otherwise.
int align_grid_for_rtl(VgmWidget* grid);
// The cell becomes the cursor cell and is redrawn.
void redraw_cell(VgmWidget* grid, int column, int row);
// When the variable differs from value: stores it and redraws the cell.
void update_cell_value(VgmWidget* grid, int column, int row, double* variable, double value);
void update_cell_float(VgmWidget* grid, int column, int row, float* variable, float value);
// Event 215 of a grid, after its default handling: a click on the corner
// goes home (selected when the corner selected the grid), on a row heading
// selects the row, on a column heading the column.
void select_header_line(VgmWidget* grid, int event);
// The focus cell becomes the cursor and is selected, as when a grid takes
// the focus and shows where typing goes.
void select_focus_cell(VgmWidget* grid);
// The cells a typed value goes over, read once from the grid without
// moving its cursor: the typing hands this block on instead of leaving the
// cursor on the first selected cell for the writers to read back.
struct SelectedBlock {
  // The first selected cell, row by row, headings included (a heading
  // stands for its line; each writer says where that starts). 0, 0 and no
  // cells when nothing is selected.
  int column = 0, row = 0;
  // Every selected cell, row by row (column, row).
  std::vector<std::pair<int, int>> cells;

  explicit operator bool() const { return !cells.empty(); }
  bool has(int column, int row) const;
  // The last column of the unbroken run of selected cells right of
  // (column, row) in its row, and the last row of the run below it in its
  // column; the cell itself when its neighbour is not selected.
  int run_end_column(int column, int row) const;
  int run_end_row(int column, int row) const;

  // Where a window writes a typed value from the first selected cell (a
  // heading's: from column or row 1): rightwards while the cells of that
  // row are selected, and down the rows while their cells in those columns
  // are selected too. The first cell not selected ends it: cells selected
  // past a gap lie outside it, and no cell inside it is unselected (only
  // three linked cells, written by one rule, reach over a gap between
  // them: typed_run, framework/typed_block_notes.h).
  struct Run {
    int firstColumn = 1, lastColumn = 1, firstRow = 1, lastRow = 1;
    bool holds(int column, int row) const {
      return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
    }
  };
  Run first_run() const;
  // The run's rows continued down from its last while the row below holds
  // a selected cell in the run's columns and is selected there as the
  // run's first row is.
  Run continued_down(Run run) const;
  // Whether the row is selected in the run's columns as the run's first
  // row is, with a cell of them selected.
  bool row_as_first(const Run& run, int row) const;
  // Whether a selected cell lies outside the run (a heading cell counts as
  // the first cell of its line).
  bool beyond(const Run& run) const;
  // The block of its cells that kept(column, row) keeps (a grid's data
  // ends at its last row and column; its list may show empty cells past
  // them).
  SelectedBlock only(const std::function<bool(int column, int row)>& kept) const;
};
SelectedBlock selected_block(VgmWidget* grid);
// Puts the grid's cursor back where it was when it goes out of scope: each
// cell redrawn becomes the cursor, which the grid's keys go on from.
class KeptCursor {
 public:
  explicit KeptCursor(VgmWidget* grid);
  ~KeptCursor();
  KeptCursor(const KeptCursor&) = delete;
  KeptCursor& operator=(const KeptCursor&) = delete;

 private:
  VgmWidget* grid_;
  int column_, row_;
};
// Calls visit(column, row) on every selected cell, row by row (headings
// included), while it returns true; the cursor is back where it was
// afterwards. False when visit stopped the walk.
bool for_each_selected_cell(VgmWidget* grid, const std::function<bool(int column, int row)>& visit);
// The first selected cell (row by row, headings included) into column and
// row: true. None selected: false, column and row untouched. The cursor
// stays.
bool first_selected_cell(VgmWidget* grid, int* column, int* row);
// The cells a grid has selected and its cursor cell, kept over a dialog:
// the dialog takes the focus, and a grid that loses it gives up its
// selection, which the command after the dialog works on (a paste through
// its percentage dialog found no cell). Not a grid: nothing kept.
struct KeptGridSelection {
  VgmWidget* grid = nullptr;
  int cursorColumn = 0, cursorRow = 0;
  std::vector<std::pair<int, int>> cells;  // column, row
};
KeptGridSelection keep_grid_selection(VgmWidget* widget);
// The grid's selection and cursor made what was kept, also none selected:
// the focus coming back to a grid selects its cursor cell.
void restore_grid_selection(const KeptGridSelection& kept);
// Inside event 212: the cell being drawn, as the event's data gives it; the
// cursor cell for an event sent without data (a handler calling another).
VgmDrawnCell drawn_cell(const VgmWidget* grid, const void* data);
// Inside event 212: a selected cell outside the data is painted unselected.
void paint_blank_cell(VgmWidget* grid);
// After the cell at the grid's cursor was drawn: two lines along its
// bottom in the cell's ink (selected or not), closing a phase or a part of
// a table (the last construction period, a subtotal).
void draw_cell_double_rule(VgmWidget* grid);
// The same when the cell lies in row (none for row 0), parting the rows
// down to row from those below.
void draw_rule_under_row(VgmWidget* grid, int row);
// Inside event 212: a tree-like cell, indented by (level - baseLevel) x 10
// + 5 pixels (from the right in right to left), in the colours of the
// screen elements of the defaults block.
void paint_indented_cell(VgmWidget* grid, int level, const char* text, int baseLevel);

// The text of a cell of a window's grid.
using CellTextFunction = std::function<std::string(VgmWidget* window, int row, int column)>;
// Each column 1..lastColumn as wide as its widest cell text of rows
// 0..lastRow, in the cell's own font, + 20 pixels.
void fit_column_widths(VgmWidget* grid, int lastColumn, int lastRow, const CellTextFunction& cellText);

// Key handling (event 107) of a grid whose cells are edited through an
// edit field beside it (the input line); the input line's own key events
// may be handed here too. commit(edit, grid) stores the edit's text into
// the cursor cell. allowed: the characters that start editing ('.' stands
// for the decimal separator; "A" allows every character). noSideways set
// leaves the left and right keys to the input line. Returns the result of
// the key's handling.
using CommitFunction = std::function<void(VgmWidget* edit, VgmWidget* grid)>;
long handle_cell_editor_key(VgmWidget* grid, int event, VgmWidget* edit, int noSideways, const CommitFunction& commit,
                            const char* allowed);
// What a data cell shows when it takes no value (a return outside the
// year-closing periods, a heading row's days, a share common to all
// products).
inline constexpr const char* noValueMark = "---";
// Whether the data cell (column, row) of a grid takes a typed value.
using CellTakesValueFunction = std::function<bool(int column, int row)>;
// True when a selected cell of the grid takes a typed value; the cursor
// cell stays where it was.
bool grid_selection_takes_value(VgmWidget* grid, const CellTakesValueFunction& takesValue);
// Whether the grid's input line stands for cells that take a value: the
// grid has the keys and its focus cell, or a cell selected with it (a line
// selected by its heading), takes one. Otherwise the line is empty and
// dimmed, as it is while another control has the keys: a line left usable
// there took a click and typing that no cell would take, and dropped them
// without a word.
bool input_line_takes_value(VgmWidget* grid, const CellTakesValueFunction& takesValue);
// Typing that no selected cell could take is refused as a character outside
// the allowed set is: a character typed on the grid does not open the edit,
// and Return in the edit drops its text and gives the grid the focus back
// with nothing selected (the edit's focus loss then finds no cell to commit
// to). Called first in the key handling of the grid and of its edit; true
// when the key was refused (and discarded).
bool refuse_typing_without_value(VgmWidget* grid, VgmWidget* edit, const CellTakesValueFunction& takesValue);
// The characters a cell accepts for an allowed set of the windows: the
// decimal separator of the defaults block for '.', and the thousands
// separator when grouping is on.
std::string allowed_cell_characters(const char* allowed);
