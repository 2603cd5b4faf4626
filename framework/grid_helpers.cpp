/*
 * Selects, measures and paints the cells of list grids. Many of the toolkit calls used here take
 * no cell and work on the grid's cursor cell, so the cursor is state shared by the whole program:
 * the walks and the width fitting put it back, while redraw_cell and the selecting helpers leave
 * it on a new cell. A selection is read once by selected_block into a SelectedBlock, which then
 * works out without the grid which rectangle of cells a typed value fills. The painting helpers
 * draw the cell at the cursor, between Vgm_BeginDraw and Vgm_EndDraw, and take their colours from
 * the settings, the named palette or the cell's own format.
 */
#include "framework/grid_helpers.h"

#include <algorithm>
#include <tuple>

#include "model/settings_record.h"
#include "model/text/languages.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

// The settings hold a palette index from 0 to 8 and the palette's names count from 1, so a stored
// 4 gives "Color5". An element outside 0 to 9, or a stored index outside 0 to 8, falls back to
// "Color1".
VgmColor screen_colour(int element) {
  int k = element >= 0 && element < 10 ? settings.screenColours[element] : 0;
  if (k < 0 || k > 8) k = 0;
  std::string name = "Color" + std::to_string(k + 1);
  return Vgm_Color(name.c_str());
}

namespace {

bool has_data_rows(VgmWidget* grid) { return Tkit_ListRowCount(grid) >= 1; }

void make_focus_cell(VgmWidget* grid) {
  Tkit_ListSetFocusCell(grid);
  Tkit_ListShowFocusCell(grid);
}

}  // namespace

int align_grid_for_rtl(VgmWidget* grid) {
  if (!interfaceRtl || Vgm_WidgetClass(grid) != VgmClass_List) return 0;
  VgmCellFormat format;
  format.set = VgmCellFormat::Align;
  format.alignment = VgmAlign_Right;
  return Tkit_ListSetRangeFormat(grid, 1, 0, 1, 0, format);
}

// The cursor stays on the redrawn cell; a caller whose user goes on from the old one holds a
// KeptCursor around its writes, as commit_input_line does.
void redraw_cell(VgmWidget* grid, int column, int row) {
  Tkit_ListSetCursor(grid, column, row);
  Tkit_ListRedrawCursor(grid);
}

void update_cell_value(VgmWidget* grid, int column, int row, double* variable, double value) {
  if (!variable || *variable == value) return;
  *variable = value;
  // The redraw comes after the store because an input grid's drawing reads the variable again for
  // its text.
  redraw_cell(grid, column, row);
}

void update_cell_float(VgmWidget* grid, int column, int row, float* variable, float value) {
  if (!variable || *variable == value) return;
  *variable = value;
  redraw_cell(grid, column, row);
}

void select_focus_cell(VgmWidget* grid) {
  Tkit_ListSetCursor(grid, Tkit_ListFocusColumn(grid), Tkit_ListFocusRow(grid));
  // Only an unselected focus cell is selected; other selected cells stay as they are.
  if (!Tkit_ListIsCursorSelected(grid)) Tkit_ListSelectCursor(grid);
}

// Reads the clicked cell from the cursor, so the grid's default handling of the click must have
// run before.
void select_header_line(VgmWidget* grid, int) {
  if (!has_data_rows(grid)) return;
  int c = Tkit_ListCursorColumn(grid), r = Tkit_ListCursorRow(grid);
  if (c == 0 && r == 0) {
    // Read before the cursor moves to (1, 1), since the test is about the cursor cell.
    bool cornerSelected = Tkit_ListIsCursorSelected(grid) != 0;
    Tkit_ListSetCursor(grid, 1, 1);
    if (cornerSelected) Tkit_ListSelectCursor(grid);
  } else if (c == 0) {
    Tkit_ListDeselectAll(grid);
    Tkit_ListSelectRow(grid, r);
    // The cursor goes from the heading to the line's first data cell: a click on (0, 4) selects
    // row 4 and ends on (1, 4).
    Tkit_ListSetCursor(grid, 1, r);
  } else if (r == 0) {
    Tkit_ListDeselectAll(grid);
    Tkit_ListSelectColumn(grid, c);
    Tkit_ListSetCursor(grid, c, 1);
  } else {
    return;
  }
  make_focus_cell(grid);
}

// The binary search holds only while cells keep the order selected_block fills them in; code that
// adds cells must keep it too.
bool SelectedBlock::has(int c, int r) const {
  // The cells lie row by row: ordered by row, then column.
  return std::binary_search(cells.begin(), cells.end(), std::make_pair(c, r),
                            [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
                              return std::tie(a.second, a.first) < std::tie(b.second, b.first);
                            });
}

int SelectedBlock::run_end_column(int c, int r) const {
  while (has(c + 1, r)) ++c;
  return c;
}

int SelectedBlock::run_end_row(int c, int r) const {
  while (has(c, r + 1)) ++r;
  return r;
}

// With (2,3), (3,3), (2,4), (3,4) and (2,5) selected, the run is columns 2 to 3 and rows 3 to 4:
// row 5 lacks column 3. An empty block gives the single cell (1, 1), so callers test the block
// first.
SelectedBlock::Run SelectedBlock::first_run() const {
  Run run;
  run.firstColumn = std::max(column, 1);
  run.firstRow = std::max(row, 1);
  run.lastColumn = run_end_column(run.firstColumn, run.firstRow);
  run.lastRow = run.firstRow;
  return continued_down(run);
}

SelectedBlock::Run SelectedBlock::continued_down(Run run) const {
  while (row_as_first(run, run.lastRow + 1)) ++run.lastRow;
  return run;
}

// Compares column by column with the first row instead of asking for every cell, as a run may
// reach over a gap. Requiring one selected cell ends continued_down when the first row has none in
// the run, as with a heading selected alone.
bool SelectedBlock::row_as_first(const Run& run, int r) const {
  bool any = false;
  for (int c = run.firstColumn; c <= run.lastColumn; ++c) {
    const bool selected = has(c, r);
    if (selected != has(c, run.firstRow)) return false;
    any = any || selected;
  }
  return any;
}

bool SelectedBlock::beyond(const Run& run) const {
  return std::any_of(cells.begin(), cells.end(), [&run](const std::pair<int, int>& cell) {
    return !run.holds(std::max(cell.first, 1), std::max(cell.second, 1));
  });
}

SelectedBlock SelectedBlock::only(const std::function<bool(int column, int row)>& kept) const {
  SelectedBlock inside;
  for (const auto& [c, r] : cells) {
    if (kept(c, r)) inside.cells.emplace_back(c, r);
  }
  // The filter keeps the order, so the front is again the first cell row by row; with nothing
  // kept, column and row stay 0.
  if (!inside.cells.empty()) std::tie(inside.column, inside.row) = inside.cells.front();
  return inside;
}

SelectedBlock selected_block(VgmWidget* grid) {
  SelectedBlock block;
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  // The walk of Tkit_ListFirstSelected moves the cursor, which the cells'
  // writers and the grid's own keys read: the range and the cell test leave
  // it alone.
  if (!grid || !Tkit_ListGetSelectedRange(grid, &firstColumn, &lastColumn, &firstRow, &lastRow)) return block;
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = firstColumn; c <= lastColumn; ++c) {
      // The range is only the rectangle around the selection and may enclose unselected cells, so
      // each one is tested. Rows form the outer loop to give the order that has() searches by.
      if (Tkit_ListIsSelected(grid, c, r)) block.cells.emplace_back(c, r);
    }
  }
  if (!block.cells.empty()) std::tie(block.column, block.row) = block.cells.front();
  return block;
}

// The grid must still exist when the scope ends, as the destructor uses it.
KeptCursor::KeptCursor(VgmWidget* grid)
    : grid_(grid), column_(Tkit_ListCursorColumn(grid)), row_(Tkit_ListCursorRow(grid)) {}

KeptCursor::~KeptCursor() { Tkit_ListSetCursor(grid_, column_, row_); }

bool for_each_selected_cell(VgmWidget* grid, const std::function<bool(int column, int row)>& visit) {
  const int column = Tkit_ListCursorColumn(grid), row = Tkit_ListCursorRow(grid);
  // Stays true when nothing is selected: only visit can turn the result false.
  bool walked = true;
  if (Tkit_ListFirstSelected(grid)) {
    do {
      walked = visit(Tkit_ListCursorColumn(grid), Tkit_ListCursorRow(grid));
    } while (walked && Tkit_ListNextSelected(grid));
  }
  Tkit_ListSetCursor(grid, column, row);
  return walked;
}

bool first_selected_cell(VgmWidget* grid, int* column, int* row) {
  const SelectedBlock block = selected_block(grid);
  if (!block) return false;
  *column = block.column;
  *row = block.row;
  return true;
}

KeptGridSelection keep_grid_selection(VgmWidget* widget) {
  KeptGridSelection kept;
  if (!widget || Vgm_WidgetClass(widget) != VgmClass_List) return kept;
  kept.grid = widget;
  kept.cursorColumn = Tkit_ListCursorColumn(widget);
  kept.cursorRow = Tkit_ListCursorRow(widget);
  for_each_selected_cell(widget, [&](int column, int row) {
    kept.cells.emplace_back(column, row);
    return true;
  });
  return kept;
}

void restore_grid_selection(const KeptGridSelection& kept) {
  if (!kept.grid || !Vgm_WindowExists(Vgm_WindowOf(kept.grid))) return;
  Tkit_ListDeselectAll(kept.grid);
  for (const auto& [column, row] : kept.cells) {
    Tkit_ListSetCursor(kept.grid, column, row);
    Tkit_ListSelectCursor(kept.grid);
  }
  // Comes last, because selecting each kept cell moved the cursor there.
  Tkit_ListSetCursor(kept.grid, kept.cursorColumn, kept.cursorRow);
}

VgmDrawnCell drawn_cell(const VgmWidget* grid, const void* data) {
  // Non-null data must point to a VgmDrawnCell; the cast cannot check it.
  if (data) return *static_cast<const VgmDrawnCell*>(data);
  return {Tkit_ListCursorColumn(grid), Tkit_ListCursorRow(grid)};
}

void paint_blank_cell(VgmWidget* grid) {
  if (!Tkit_ListIsCursorSelected(grid)) return;
  VgmRect rect;
  Tkit_ListCellRect(grid, &rect);
  if (!Vgm_BeginDraw(grid, &rect)) return;
  Vgm_FillRect(&rect, Vgm_GetLook() == 7 ? Vgm_Color("Color2") : Vgm_WidgetBackColor(grid));
  Vgm_EndDraw(grid);
}

// The level's colour is one of elements 5 to 9, repeating every five levels. The double remainder
// keeps negative levels in range: level 7 gives element 7, level -1 gives element 9.
void paint_indented_cell(VgmWidget* grid, int level, const char* text, int baseLevel) {
  VgmRect rect;
  Tkit_ListCellRect(grid, &rect);
  if (!Vgm_BeginDraw(grid, &rect)) return;
  const bool selected = Tkit_ListIsCursorSelected(grid) != 0;
  Vgm_FillRect(&rect, selected ? Vgm_Color("Color9") : screen_colour(0));
  // The name sits on a box of the lighter copy of its level's colour, in the
  // names' text colour, as the outline grounds its lines: on the full colour
  // (a dark green, a grey at the default deeper levels) dark names hardly read.
  const VgmColor levelColour = Vgm_LighterColor(screen_colour(5 + ((level % 5) + 5) % 5));
  Vgm_SetDrawColors(Vgm_ReadableTextColor(levelColour, screen_colour(4)), levelColour);
  VgmCellFormat format;
  Tkit_ListGetCellFormat(grid, &format);
  Vgm_SetDrawFont(format.font.c_str());
  // A line above the base level (the input tree's root) starts at the
  // base's indent rather than left of the cell, where its name was cut.
  const int indent = std::max(0, level - baseLevel) * 10 + 5;
  // In a cell 80 wide, level 3 over base 1 indents by 25, so a text of 60 gets a box of 55, not
  // 64. A cell narrower than the indent gets width 0, never a negative one.
  const int width =
      std::min(Vgm_TextWidth(format.font.c_str(), text ? text : "") + 4, std::max(0, rect.width - indent));
  const VgmRect box{interfaceRtl ? rect.x + rect.width - indent - width : rect.x + indent, rect.y, width,
                    std::max(0, rect.height - 1)};
  Vgm_FillRect(&box, levelColour);
  Vgm_DrawText(&box, text ? text : "", VgmText_Centre | VgmText_VCentre);
  Vgm_EndDraw(grid);
}

void fit_column_widths(VgmWidget* grid, int lastColumn, int lastRow, const CellTextFunction& cellText) {
  if (!grid || !cellText) return;
  VgmWidget* window = Vgm_WindowOf(grid);
  int keepC = Tkit_ListCursorColumn(grid), keepR = Tkit_ListCursorRow(grid);
  for (int i = 1; i <= lastColumn; ++i) {
    int w = 0;
    for (int j = 0; j <= lastRow; ++j) {
      Tkit_ListSetCursor(grid, i, j);
      VgmCellFormat format;
      Tkit_ListGetCellFormat(grid, &format);
      // The callback takes the row before the column, unlike the list calls around it.
      std::string text = cellText(window, j, i);
      w = std::max(w, Vgm_TextWidth(format.font.c_str(), text.c_str()));
    }
    w += 20;
    // A widest text of 73 gives 93, and a column of empty texts 20; a column already at its width
    // is not set again.
    if (Tkit_ListColumnWidth(grid, i) != w) Tkit_ListSetColumnWidth(grid, i, w);
  }
  Tkit_ListSetCursor(grid, keepC, keepR);
}

void draw_rule_under_row(VgmWidget* grid, int row) {
  if (!grid || row == 0 || Tkit_ListCursorRow(grid) != row || Tkit_ListCursorColumn(grid) < 0) return;
  draw_cell_double_rule(grid);
}

void draw_cell_double_rule(VgmWidget* grid) {
  VgmRect cell;
  Tkit_ListCellRect(grid, &cell);
  if (!Vgm_BeginDraw(grid, &cell)) return;
  VgmCellFormat format;
  Tkit_ListGetCellFormat(grid, &format);
  const VgmColor ink = Tkit_ListIsCursorSelected(grid) ? format.selectFore : format.fore;
  // For a cell at y 100 and 20 high, bottom is 120 and the lines lie at 118 and 117, leaving the
  // cell's last pixel row free.
  const int bottom = cell.y + cell.height;
  for (int y : {bottom - 2, bottom - 3}) Vgm_DrawLine(cell.x, y, cell.x + cell.width - 1, y, ink);
  Vgm_EndDraw(grid);
}
