/*
 * Paints a grid of result rows and answers its clicks and keys. The handlers find the
 * ResultWindowData through the grid's window and take cell texts and rows from the result table
 * code; grid row 0 holds headings, column 0 row names, and rows from 1 up follow the listed rows.
 * Painting and column fitting share fonts, indent and margins, so a change to one must be made in
 * the other. A click on an expand box changes the listed rows first; only then are widths and the
 * end cell set again from the new count.
 */
#include "results/result_grid.h"

#include <algorithm>
#include <string>

#include "framework/grid_helpers.h"
#include "framework/window_context.h"
#include "model/text/languages.h"
#include "results/result_table.h"
#include "results/result_window_data.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

constexpr int iconSide = 12;

ResultWindowData* data_of(VgmWidget* grid) {
  return window_data_of(static_cast<ResultNode*>(object_of_context(context_of_window(Vgm_WindowOf(grid)))));
}

// Painting a row and measuring it in fit_result_grid_columns both take the font from here, so the
// widths match what is drawn.
const char* depth_font(int depth) { return depth <= 0 ? "Font6" : depth == 1 ? "Font7" : "Font8"; }

// The expand box of a row heading cell.
VgmRect expand_box(const VgmRect& cell) {
  // The box stands at the right end of the cell, or at the left end when the interface reads right
  // to left. Painting and hit testing share this rectangle and so agree on its place.
  const int width = expand_box_width();
  return interfaceRtl ? VgmRect{cell.x, cell.y, width, cell.height}
                      : VgmRect{cell.x + cell.width - width, cell.y, width, cell.height};
}

void draw_expand_box(const ResultRow& row, const VgmRect& cell, VgmColor back, VgmColor fore) {
  const VgmRect box = expand_box(cell);
  Vgm_FillRect(&box, back);
  const int lineX = interfaceRtl ? box.x + box.width - 1 : box.x;
  Vgm_DrawLine(lineX, box.y, lineX, box.y + box.height - 1, fore);
  // A row without children still gets the filled box and its dividing line, but no icon.
  if (row.node.childCount <= 0) return;
  const VgmIcon* icon = Vgm_LoadIcon("q3_icons", row.node.expandFlag ? "Icon16" : "Icon15");
  // In a cell 20 high the icon starts (20 - 12) / 2 = 4 below the top; the 2 beside it centres 12
  // in a box 16 wide.
  VgmRect r{box.x + 2, box.y + (box.height - iconSide) / 2, iconSide, iconSide};
  Vgm_DrawIcon(&r, icon);
}

}  // namespace

int expand_box_width() { return iconSide + 4; }

void fit_result_grid_columns(VgmWidget* grid, const ResultWindowData& data) {
  // At least the widths the window's grid is laid out with.
  constexpr int leastNameWidth = 260, leastValueWidth = 110;
  // Entry 0 of columns belongs to the names, so the last grid column is the size less one. Cleared
  // data gives -1 and leaves the grid alone.
  const int columns = static_cast<int>(data.columns.size()) - 1;
  if (!grid || columns < 0) return;
  // Measuring the headings moves the grid's cursor, so its place is kept here and restored at the
  // end.
  const int keepC = Tkit_ListCursorColumn(grid), keepR = Tkit_ListCursorRow(grid);
  for (int c = 0; c <= columns; ++c) {
    int w = c == 0 ? leastNameWidth : leastValueWidth;
    // The heading, line by line in the grid's heading font.
    Tkit_ListSetCursor(grid, c, 0);
    VgmCellFormat format;
    Tkit_ListGetCellFormat(grid, &format);
    const std::string heading = result_table_cell_text(data, 0, c, 0, nullptr);
    // Without a further line break, find gives npos, min cuts it to the heading's size, and from
    // then passes the size and ends the loop. An empty heading is measured once.
    for (std::size_t from = 0; from <= heading.size();) {
      const std::size_t end = std::min(heading.find('\n', from), heading.size());
      w = std::max(w, Vgm_TextWidth(format.font.c_str(), heading.substr(from, end - from).c_str()) + 10);
      from = end + 1;
    }
    for (int r = 1; r <= data.visibleCount; ++r) {
      const ResultRow* row = listed_row(data, r);
      const int depth = row ? row->node.depth : 0;
      const std::string text = result_table_cell_text(data, r, c, 0, nullptr);
      // These are the margins the painting uses: a name at depth 2 needs 2 * 10 + 5 for the
      // indent, 16 for the box and 5 spare, 46 in all.
      const int margins = c == 0 ? depth * 10 + 5 + expand_box_width() + 5 : 10;
      w = std::max(w, Vgm_TextWidth(depth_font(depth), text.c_str()) + margins);
    }
    if (Tkit_ListColumnWidth(grid, c) != w) Tkit_ListSetColumnWidth(grid, c, w);
  }
  Tkit_ListSetCursor(grid, keepC, keepR);
}

void draw_result_grid_cell(VgmWidget* grid, const VgmDrawnCell& drawn) {
  ResultWindowData* data = data_of(grid);
  const auto [column, row] = drawn;
  const int columns = data ? static_cast<int>(data->columns.size()) - 1 : -1;
  if (!data || row > data->visibleCount || column > columns) {
    paint_blank_cell(grid);
    return;
  }
  int negative = 0;
  const std::string text = result_table_cell_text(*data, row, column, 0, &negative);
  VgmRect cell;
  Tkit_ListCellRect(grid, &cell);
  VgmCellFormat format;
  Tkit_ListGetCellFormat(grid, &format);
  const bool selected = Tkit_ListIsCursorSelected(grid) != 0;
  if (!Vgm_BeginDraw(grid, &cell)) return;
  const VgmColor back = selected ? format.selectBack : format.back;
  // Leaves 5 free on either side, the 10 that fitting adds to a value's width.
  VgmRect inner{cell.x + 5, cell.y, std::max(1, cell.width - 10), cell.height};
  if (row == 0) {
    Vgm_FillRect(&cell, back);
    Vgm_SetDrawColors(selected ? format.selectFore : format.fore, back);
    if (!format.font.empty()) Vgm_SetDrawFont(format.font.c_str());
    Vgm_DrawText(&inner, text.c_str(), VgmText_Right | VgmText_VCentre | VgmText_Wrap);
    Vgm_EndDraw(grid);
    return;
  }
  const ResultRow* r = listed_row(*data, row);
  VgmColor fore = format.fore;
  // Style bit 4 takes precedence over the colour for negative values, and the selection colour
  // below overrides both.
  if (r && (r->node.style & 4))
    fore = Vgm_Color("Color2");
  else if (negative)
    fore = Vgm_Color("Color3");
  if (selected) fore = format.selectFore;
  Vgm_FillRect(&cell, back);
  Vgm_SetDrawColors(fore, back);
  const int depth = r ? r->node.depth : 0;
  Vgm_SetDrawFont(depth_font(depth));
  if (column == 0) {
    const int indent = depth * 10 + 5;
    VgmRect title =
        interfaceRtl
            ? VgmRect{cell.x + 5, cell.y, std::max(1, cell.width - 5 - indent - expand_box_width()), cell.height}
            : VgmRect{cell.x + indent, cell.y, std::max(1, cell.width - indent - expand_box_width()), cell.height};
    Vgm_DrawText(&title, text.c_str(), (interfaceRtl ? VgmText_Right : VgmText_Left) | VgmText_VCentre);
  } else {
    Vgm_DrawText(&inner, text.c_str(), VgmText_Right | VgmText_VCentre);
  }
  // Rules under the row: one light line, or the row's count of dark ones.
  const int bottom = cell.y + cell.height - 1;
  const int rules = r ? r->node.blockEnd : 0;
  if (rules <= 0) {
    Vgm_DrawLine(cell.x, bottom, cell.x + cell.width - 1, bottom, Vgm_Color("Color6"));
  } else {
    // The lines stack upwards from the cell's bottom: a count of 2 draws at bottom and bottom - 1,
    // and a count above 4 draws 4.
    for (int i = 0; i < rules && i < 4; ++i)
      Vgm_DrawLine(cell.x, bottom - i, cell.x + cell.width - 1, bottom - i, format.fore);
  }
  if (column > 0) {
    const ResultColumn& c = data->columns[static_cast<std::size_t>(column)];
    const int right = cell.x + cell.width - 1;
    // A group's last column closes with the dark line, except in rows with a nonzero rowMark,
    // which keep the light one.
    if (!c.lastOfGroup || (r && r->node.rowMark != 0)) {
      Vgm_DrawLine(right, cell.y, right, bottom, Vgm_Color("Color6"));
    } else {
      for (int i = 0; i < c.lastOfGroup; ++i) Vgm_DrawLine(right - i, cell.y, right - i, bottom, format.fore);
    }
  } else if (r) {
    // Comes last because the box is filled over the whole cell height, covering the rules beneath
    // it. It takes the unselected colours even in a selected row.
    draw_expand_box(*r, cell, format.back, format.fore);
  }
  Vgm_EndDraw(grid);
}

long result_grid_click(VgmWidget* grid, const VgmCellClick* where) {
  ResultWindowData* data = data_of(grid);
  // Read before the default handling or a toggle can move the view, so the code below can return
  // to the same corner.
  const int firstColumn = Tkit_ListFirstVisibleColumn(grid), firstRow = Tkit_ListFirstVisibleRow(grid);
  if (!data || !where) return Tkit_ListDefaultEvent(grid, Ev_CellClick, nullptr);
  const int column = where->column, row = where->row;
  const ResultRow* r = column == 0 && row >= 1 ? listed_row(*data, row) : nullptr;
  bool onBox = false;
  if (r && r->node.childCount > 0) {
    // The rectangle asked for next is that of the cursor cell, so the cursor has to stand on the
    // clicked name first.
    Tkit_ListSetCursor(grid, 0, row);
    VgmRect cell;
    Tkit_ListCellRect(grid, &cell);
    const VgmRect box = expand_box(cell);
    // The row is already known, so x alone decides. For a cell at 0 and 260 wide, read left to
    // right, the box takes 244 to 259.
    onBox = where->x >= box.x && where->x < box.x + box.width;
  }
  if (!onBox) {
    // The default handling, then a heading click selects its row, column
    // or (the corner) everything.
    Tkit_ListDefaultEvent(grid, Ev_CellClick, const_cast<VgmCellClick*>(where));
    select_header_line(grid, Ev_CellClick);
    if (row == 0 && column == 0) {
      Tkit_ListSetCursor(grid, firstColumn, firstRow);
      Tkit_ListSetFocusCell(grid);
    } else if (row == 0) {
      Tkit_ListSetCursor(grid, column, firstRow);
      Tkit_ListSetFocusCell(grid);
    } else if (column == 0 && r) {
      Tkit_ListSetCursor(grid, firstColumn, row);
      Tkit_ListSetFocusCell(grid);
    }
    return 0;
  }
  // r stays valid across this call, which changes the list of visible rows but not the size of
  // rows.
  set_row_expanded(*data, row, r->node.expandFlag ? 0 : 1);
  const int columns = std::max<int>(data->table.columnCount, 0);
  Tkit_ListResetArea(grid);
  // Newly listed rows may hold wider texts, so the columns are measured again before the grid is
  // redrawn.
  fit_result_grid_columns(grid, *data);
  Tkit_ListMarkEndCell(grid, columns, data->visibleCount, 1);
  // The old top corner is scrolled to first, and then the toggled row gets focus and selection.
  Tkit_ListSetCursor(grid, firstColumn, firstRow);
  Tkit_ListScrollToCursor(grid);
  Tkit_ListDeselectAll(grid);
  Tkit_ListSetCursor(grid, firstColumn, row);
  Tkit_ListSetFocusCell(grid);
  Tkit_ListSelectCursor(grid);
  Tkit_ListRedraw(grid);
  return 0;
}

long result_grid_key(VgmWidget* grid, void* data) {
  ResultWindowData* d = data_of(grid);
  if (!d) return Tkit_ListDefaultEvent(grid, Ev_Key, data);
  const int kind = Vgm_KeyKind();
  // The user's place is the focus cell (drawing moves the cursor cell).
  const int column = Tkit_ListFocusColumn(grid), row = Tkit_ListFocusRow(grid);
  const int lastRow = d->visibleCount, lastColumn = std::max<int>(d->table.columnCount, 0);
  bool move = false;
  switch (kind) {
    case KeyKind_Down: move = row < lastRow; break;
    // In column 0, Up may go on from row 1 to the corner, while in the value columns it stops at
    // row 1. Left treats row 0 in the same way.
    case KeyKind_Up: move = row > 1 || column == 0; break;
    case KeyKind_Left: move = column > 1 || row == 0; break;
    case KeyKind_Right: move = column < lastColumn; break;
    case KeyKind_Home:
    case KeyKind_RowStart:
    case KeyKind_RowEnd:
    case KeyKind_PageUp:
    case KeyKind_PageDown: move = true; break;
    default: return Tkit_ListDefaultEvent(grid, Ev_Key, data);
  }
  if (!move) {
    Vgm_DiscardKey();
    return 0;
  }
  const long result = Tkit_ListDefaultEvent(grid, Ev_Key, data);
  // The default handling has moved the focus by now; the selection is reduced to that one cell and
  // the cursor follows it.
  Tkit_ListDeselectAll(grid);
  Tkit_ListSetCursor(grid, Tkit_ListFocusColumn(grid), Tkit_ListFocusRow(grid));
  Tkit_ListSelectCursor(grid);
  return result;
}
