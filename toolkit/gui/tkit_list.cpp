/*
 * Carries out the list calls on the GridWidget that grid_of finds for a VgmWidget; without a grid
 * a setter does nothing and a count or position query gives a neutral value. Three cells are kept
 * apart in that grid: the cursor, which many calls work on, the focus cell, which follows only on
 * request, and the first visible cell, which scrolling moves. The selection is an ordered set of
 * (row, column) pairs, row first, while the calls take the column first. Changes to the used area
 * pass through one helper, so that the selection and scroll position are brought in line with the
 * new bounds.
 */
#include "toolkit/gui/tkit_list.h"

#include "toolkit/gui/grid_widget.h"
#include "toolkit/gui/vgm_widget.h"

#include <QApplication>
#include <QScrollBar>

#include <algorithm>

namespace {

// The bounds are stored first, because the selection is checked against the clamped values. Both
// are inclusive indexes: with lastRow going from 20 to 10, a selected cell in row 15 is dropped
// and one in row 10 stays. Negative values become 0, which leaves just the heading row or column.
void set_used_area(GridWidget* g, int lastColumn, int lastRow) {
  g->lastColumn = std::max(0, lastColumn);
  g->lastRow = std::max(0, lastRow);
  // Cells outside the area are no longer selected.
  for (auto it = g->selected.begin(); it != g->selected.end();) {
    // erase returns the next element, so the iterator is advanced by hand only when the cell is
    // kept.
    if (it->first > g->lastRow || it->second > g->lastColumn)
      it = g->selected.erase(it);
    else
      ++it;
  }
  // The old first cell may lie past the new end, so it goes through scrollTo again under the new
  // bounds.
  g->scrollTo(g->firstColumn, g->firstRow, false);
}

}  // namespace

// Taking a mark away works only for the cell that is the end now: with the end at (5, 20), on = 0
// for (5, 19) changes nothing, while (5, 20) brings back the layout's area.
void Tkit_ListMarkEndCell(VgmWidget* list, int column, int row, int on) {
  GridWidget* g = grid_of(list);
  if (!g) return;
  if (on)
    set_used_area(g, column, row);
  else if (g->lastColumn == column && g->lastRow == row)
    set_used_area(g, g->layoutLastColumn, g->layoutLastRow);
}

void Tkit_ListResetArea(VgmWidget* list) {
  if (GridWidget* g = grid_of(list)) set_used_area(g, g->layoutLastColumn, g->layoutLastRow);
}

void Tkit_ListSetRowCount(VgmWidget* list, int rows) {
  if (GridWidget* g = grid_of(list)) set_used_area(g, g->lastColumn, rows);
}

void Tkit_ListSetColumnCount(VgmWidget* list, int columns) {
  if (GridWidget* g = grid_of(list)) set_used_area(g, columns, g->lastRow);
}

// The last index serves as the count because row 0 is the heading: lastRow 10 means ten data rows,
// eleven with the heading.
int Tkit_ListRowCount(const VgmWidget* list) {
  GridWidget* g = grid_of(list);
  return g ? g->lastRow : 0;
}

int Tkit_ListColumnCount(const VgmWidget* list) {
  GridWidget* g = grid_of(list);
  return g ? g->lastColumn : 0;
}

// Only negative values are corrected; the used area is not consulted, so the cursor may stand
// beyond it. Neither the focus cell nor the screen changes here.
void Tkit_ListSetCursor(VgmWidget* list, int column, int row) {
  GridWidget* g = grid_of(list);
  if (!g) return;
  g->cursorColumn = std::max(0, column);
  g->cursorRow = std::max(0, row);
}

int Tkit_ListCursorColumn(const VgmWidget* list) {
  GridWidget* g = grid_of(list);
  return g ? g->cursorColumn : 0;
}

int Tkit_ListCursorRow(const VgmWidget* list) {
  GridWidget* g = grid_of(list);
  return g ? g->cursorRow : 0;
}

// The cell losing the focus is redrawn before the fields change, while its position is still
// known, and the new one afterwards. The anchor moves along with the focus. Nothing is scrolled;
// Tkit_ListShowFocusCell does that.
void Tkit_ListSetFocusCell(VgmWidget* list) {
  GridWidget* g = grid_of(list);
  if (!g) return;
  g->redrawCell(g->focusColumn, g->focusRow);
  g->focusColumn = g->anchorColumn = g->cursorColumn;
  g->focusRow = g->anchorRow = g->cursorRow;
  g->redrawCell(g->focusColumn, g->focusRow);
}

int Tkit_ListFocusColumn(const VgmWidget* list) {
  GridWidget* g = grid_of(list);
  return g ? g->focusColumn : 0;
}

int Tkit_ListFocusRow(const VgmWidget* list) {
  GridWidget* g = grid_of(list);
  return g ? g->focusRow : 0;
}

void Tkit_ListShowFocusCell(VgmWidget* list) {
  if (GridWidget* g = grid_of(list)) g->showCell(g->focusColumn, g->focusRow, false);
}

// A cursor on a heading (0) leaves that direction where it is: with the cursor at column 0, row 12
// and column 4 first in view, the call is scrollTo(4, 12).
void Tkit_ListScrollToCursor(VgmWidget* list) {
  GridWidget* g = grid_of(list);
  if (!g) return;
  g->scrollTo(g->cursorColumn >= 1 ? g->cursorColumn : g->firstColumn, g->cursorRow >= 1 ? g->cursorRow : g->firstRow,
              false);
}

void Tkit_ListSyncScroll(VgmWidget* list) {
  GridWidget* g = grid_of(list);
  if (!g) return;
  g->updateScrollBars();
  g->viewport()->update();
}

// The sums start at 0, so the heading row and column must fit as well.
int Tkit_ListShowsEveryCell(const VgmWidget* list) {
  GridWidget* g = grid_of(list);
  if (!g) return 0;
  int width = 0, height = 0;
  for (int c = 0; c <= g->lastColumn; ++c) width += g->columnWidth(c);
  for (int r = 0; r <= g->lastRow; ++r) height += g->rowHeight(r);
  return width <= g->viewport()->width() && height <= g->viewport()->height() ? 1 : 0;
}

int Tkit_ListFirstVisibleColumn(const VgmWidget* list) {
  GridWidget* g = grid_of(list);
  return g ? g->firstColumn : 1;
}

int Tkit_ListFirstVisibleRow(const VgmWidget* list) {
  GridWidget* g = grid_of(list);
  return g ? g->firstRow : 1;
}

void Tkit_ListSelectCursor(VgmWidget* list) {
  if (GridWidget* g = grid_of(list)) {
    g->select(g->cursorColumn, g->cursorRow, true);
    g->redrawCell(g->cursorColumn, g->cursorRow);
  }
}

void Tkit_ListDeselectCursor(VgmWidget* list) {
  if (GridWidget* g = grid_of(list)) {
    g->select(g->cursorColumn, g->cursorRow, false);
    g->redrawCell(g->cursorColumn, g->cursorRow);
  }
}

int Tkit_ListIsCursorSelected(const VgmWidget* list) {
  GridWidget* g = grid_of(list);
  return g && g->isSelected(g->cursorColumn, g->cursorRow) ? 1 : 0;
}

int Tkit_ListIsSelected(const VgmWidget* list, int column, int row) {
  GridWidget* g = grid_of(list);
  return g && g->isSelected(column, row) ? 1 : 0;
}

// A row outside the used area is refused, which keeps the selection within the bounds. The heading
// cell in column 0 is selected too, so with lastColumn 4 five cells are passed to select.
void Tkit_ListSelectRow(VgmWidget* list, int row) {
  GridWidget* g = grid_of(list);
  if (!g || row < 0 || row > g->lastRow) return;
  for (int c = 0; c <= g->lastColumn; ++c) g->select(c, row, true);
  g->viewport()->update();
}

void Tkit_ListDeselectRow(VgmWidget* list, int row) {
  GridWidget* g = grid_of(list);
  if (!g) return;
  for (int c = 0; c <= g->lastColumn; ++c) g->select(c, row, false);
  g->viewport()->update();
}

void Tkit_ListSelectColumn(VgmWidget* list, int column) {
  GridWidget* g = grid_of(list);
  if (!g || column < 0 || column > g->lastColumn) return;
  for (int r = 0; r <= g->lastRow; ++r) g->select(column, r, true);
  g->viewport()->update();
}

void Tkit_ListSelectAll(VgmWidget* list) {
  GridWidget* g = grid_of(list);
  if (!g) return;
  for (int r = 0; r <= g->lastRow; ++r) {
    for (int c = 0; c <= g->lastColumn; ++c) g->select(c, r, true);
  }
  g->viewport()->update();
}

void Tkit_ListDeselectAll(VgmWidget* list) {
  GridWidget* g = grid_of(list);
  if (!g) return;
  g->selected.clear();
  g->viewport()->update();
}

int Tkit_ListSelectedCount(const VgmWidget* list) {
  GridWidget* g = grid_of(list);
  return g ? static_cast<int>(g->selected.size()) : 0;
}

// Begins a walk that Tkit_ListNextSelected continues until it gives 0. The walk overwrites the
// cursor, so a caller that needs the old one must save it first.
int Tkit_ListFirstSelected(VgmWidget* list) {
  GridWidget* g = grid_of(list);
  if (!g || g->selected.empty()) return 0;
  g->cursorRow = g->selected.begin()->first;
  g->cursorColumn = g->selected.begin()->second;
  return 1;
}

// The position is the cursor itself, not a stored iterator, so the walk goes on even when the
// current cell has just been deselected; moving the cursor in between moves the walk. With row 2
// column 3 as the cursor and row 2 column 1, row 2 column 3 and row 5 column 0 selected, the next
// is row 5 column 0.
int Tkit_ListNextSelected(VgmWidget* list) {
  GridWidget* g = grid_of(list);
  if (!g) return 0;
  auto it = g->selected.upper_bound({g->cursorRow, g->cursorColumn});
  if (it == g->selected.end()) return 0;
  g->cursorRow = it->first;
  g->cursorColumn = it->second;
  return 1;
}

int Tkit_ListGetSelectedRange(const VgmWidget* list, int* firstColumn, int* lastColumn, int* firstRow, int* lastRow) {
  GridWidget* g = grid_of(list);
  if (!g || g->selected.empty()) return 0;
  // The set is sorted by row, so its ends give the rows at once, but the columns need the loop:
  // for row 2 column 5 and row 4 column 1 the rows are 2 to 4 and the columns 1 to 5.
  int c1 = g->selected.begin()->second, c2 = c1;
  int r1 = g->selected.begin()->first, r2 = g->selected.rbegin()->first;
  for (const auto& cell : g->selected) {
    c1 = std::min(c1, cell.second);
    c2 = std::max(c2, cell.second);
  }
  if (firstColumn) *firstColumn = c1;
  if (lastColumn) *lastColumn = c2;
  if (firstRow) *firstRow = r1;
  if (lastRow) *lastRow = r2;
  return 1;
}

void Tkit_ListDrawCellText(VgmWidget* list, const char* text) {
  if (GridWidget* g = grid_of(list)) g->drawText(qt_text(text));
}

std::string Tkit_ListShownText(VgmWidget* list, int column, int row) {
  GridWidget* g = grid_of(list);
  return g ? ansi_text(g->shownText(column, row)) : std::string();
}

void Tkit_ListCellRect(const VgmWidget* list, VgmRect* rect) {
  if (!rect) return;
  *rect = VgmRect{};
  GridWidget* g = grid_of(list);
  if (!g) return;
  // During a drawing the rectangle comes from the drawing itself, which need not match the cell's
  // place on the screen, as on a mirrored page.
  QRect r = g->drawing ? g->drawRect : g->cellRect(g->cursorColumn, g->cursorRow);
  *rect = {r.x(), r.y(), r.width(), r.height()};
}

void Tkit_ListRedrawCursor(VgmWidget* list) {
  if (GridWidget* g = grid_of(list)) g->redrawCell(g->cursorColumn, g->cursorRow);
}

void Tkit_ListRedraw(VgmWidget* list) {
  if (GridWidget* g = grid_of(list)) g->viewport()->update();
}

void Tkit_ListSetLineColour(VgmWidget* list, VgmColor color) {
  if (GridWidget* g = grid_of(list)) {
    g->lineColour = color;
    g->viewport()->update();
  }
}

// Only the flag is set; no repaint is asked for here.
void Tkit_ListHideFocusFrame(VgmWidget* list, int hidden) {
  if (GridWidget* g = grid_of(list)) g->focusFrameHidden = hidden != 0;
}

void Tkit_ListSetTabLeaves(VgmWidget* list, int leaves) {
  if (GridWidget* g = grid_of(list)) g->tabLeaves = leaves != 0;
}

void Tkit_ListRepeatColumnOnPages(VgmWidget* list, int column) {
  if (GridWidget* g = grid_of(list)) g->repeatedColumn = std::max(0, column);
}

void Tkit_ListMirrorOnPages(VgmWidget* list, int mirrored) {
  if (GridWidget* g = grid_of(list)) g->mirroredOnPages = mirrored != 0;
}

void Tkit_ListShowScrollBars(VgmWidget* list, int shown) {
  GridWidget* g = grid_of(list);
  if (!g) return;
  const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  g->setHorizontalScrollBarPolicy(policy);
  g->setVerticalScrollBarPolicy(policy);
}

int Tkit_ListFrameWidth(const VgmWidget* list) {
  GridWidget* g = grid_of(list);
  return g ? g->frameWidth() : 0;
}

// Qt counts a widget as visible only when its parents are shown too, so the result is 0 while the
// window is hidden.
int Tkit_ListScrollBarsVisible(const VgmWidget* list) {
  GridWidget* g = grid_of(list);
  if (!g) return 0;
  return g->horizontalScrollBar()->isVisible() || g->verticalScrollBar()->isVisible() ? 1 : 0;
}

int Tkit_ListSetRangeFormat(VgmWidget* list, int firstColumn, int lastColumn, int firstRow, int lastRow,
                            const VgmCellFormat& format) {
  GridWidget* g = grid_of(list);
  if (!g) return 0;
  // An inverted range, such as columns 3 to 2, sets the flag for the whole list even if the rows
  // are in order.
  bool whole = firstColumn > lastColumn || firstRow > lastRow;
  int handle = g->nextFormat++;
  g->formats.push_back({handle, whole, firstColumn, lastColumn, firstRow, lastRow, format});
  g->viewport()->update();
  return handle;
}

// The remaining formats keep their order, on which their precedence rests. An unknown handle
// removes nothing.
void Tkit_ListDropFormat(VgmWidget* list, int handle) {
  GridWidget* g = grid_of(list);
  if (!g) return;
  auto& f = g->formats;
  f.erase(std::remove_if(f.begin(), f.end(), [handle](const auto& r) { return r.handle == handle; }), f.end());
  g->viewport()->update();
}

// Without a grid the caller's format is left as it was.
void Tkit_ListGetCellFormat(const VgmWidget* list, VgmCellFormat* format) {
  GridWidget* g = grid_of(list);
  if (g && format) *format = g->formatOf(g->cursorColumn, g->cursorRow);
}

int Tkit_ListColumnWidth(const VgmWidget* list, int column) {
  GridWidget* g = grid_of(list);
  return g ? g->columnWidth(column) : 0;
}

void Tkit_ListSetColumnWidth(VgmWidget* list, int column, int width) {
  GridWidget* g = grid_of(list);
  if (!g) return;
  g->setColumnWidth(column, width);
  g->updateScrollBars();
  g->viewport()->update();
}

// The scroll bars are updated once, after the last width is set. A first column of 0 or less
// includes the row headings, and an inverted range sets no width.
void Tkit_ListSetColumnWidths(VgmWidget* list, int firstColumn, int lastColumn, int width) {
  GridWidget* g = grid_of(list);
  if (!g) return;
  for (int c = std::max(0, firstColumn); c <= lastColumn; ++c) g->setColumnWidth(c, width);
  g->updateScrollBars();
  g->viewport()->update();
}

int Tkit_ListRowHeight(const VgmWidget* list, int row) {
  GridWidget* g = grid_of(list);
  return g ? g->rowHeight(row) : 0;
}

// For rows 3 to 50 of a list whose last row is 20, rows 1 and 2 are given their present heights as
// their own, the default changes, and stored heights from row 3 on are cleared. A range starting
// at row 0 or ending before the last row sets each row singly.
void Tkit_ListSetRowHeights(VgmWidget* list, int firstRow, int lastRow, int height) {
  GridWidget* g = grid_of(list);
  if (!g) return;
  if (firstRow >= 1 && lastRow >= g->lastRow) {
    // Rows beyond the data take the height too: it becomes the default,
    // and the rows before firstRow keep what they had.
    for (int r = 1; r < firstRow; ++r) g->setRowHeight(r, g->rowHeight(r));
    // Must follow the loop above: rowHeight would otherwise return the new default for earlier
    // rows without a height of their own.
    g->defaultRowHeight = std::max(1, height);
    // A stored -1 stands for no height of its own, so the row follows the default.
    for (std::size_t r = static_cast<std::size_t>(firstRow); r < g->rowHeights.size(); ++r) g->rowHeights[r] = -1;
  } else {
    for (int r = std::max(0, firstRow); r <= lastRow; ++r) g->setRowHeight(r, height);
  }
  g->updateScrollBars();
  g->viewport()->update();
}

void Tkit_AreaMargins(const VgmWidget* list, int* left, int* top) {
  GridWidget* g = grid_of(list);
  if (left) *left = g ? g->columnWidth(0) : 0;
  if (top) *top = g ? g->rowHeight(0) : 0;
}

// The margins are the heading column and row themselves, so this changes the same sizes as setting
// column 0 and row 0 through the width and height calls.
void Tkit_AreaSetMargins(VgmWidget* list, int left, int top) {
  GridWidget* g = grid_of(list);
  if (!g) return;
  g->setColumnWidth(0, left);
  g->setRowHeight(0, top);
  g->updateScrollBars();
  g->viewport()->update();
}

void Tkit_ListMoveByKey(VgmWidget* list, int keyKind) {
  if (GridWidget* g = grid_of(list)) g->moveByKey(keyKind);
}

long Tkit_ListDefaultEvent(VgmWidget* list, int event, void* data) { return Vgm_DefaultHandler(list, event, data); }
