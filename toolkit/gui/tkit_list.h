// Lists (LBox): the owner-drawn grid. Row 0 holds the column headings and
// column 0 the row headings; data start at (1, 1). Calls address the cursor
// cell, the cell last made the cursor; the focus cell is the one the user
// is on (framed while the grid has the focus). The list stores no values:
// for every cell it shows it makes that cell the cursor and sends event 212,
// whose handler gives the text (Tkit_ListDrawCellText) or paints the cell.
// The used area ends at the cell marked by Tkit_ListMarkEndCell.
//
// Events: 107 key (default: the moves of the key kinds; Return sends 217),
// 116/117 focus, 174 scrolled by the user, 212 draw the cursor cell (data:
// the cell, VgmDrawnCell), 215 a cell was clicked (default: the cursor and
// the focus go there and the click selects it; Ctrl toggles, Shift selects
// a block; the corner toggles its own selection), 216 double click, 217
// Return, 218 the focus cell moved.
#pragma once

#include "toolkit/gui/vgm_types.h"

#include <string>

// The data of event 215: the cell clicked and the point, in the list's
// drawing coordinates (those of Tkit_ListCellRect).
struct VgmCellClick {
  int column = 0;
  int row = 0;
  int x = 0;
  int y = 0;
};

// The data of event 212: the cell being drawn. The cursor stands on it too
// while the event lasts, for the handlers that read the cursor.
struct VgmDrawnCell {
  int column = 0;
  int row = 0;
};

struct VgmCellFormat {
  enum : int { Align = 1, Font = 2, Fore = 4, Back = 8, SelectFore = 16, SelectBack = 32 };
  int set = 0;  // which of the fields below hold
  int alignment = VgmAlign_Left;
  std::string font;
  VgmColor fore = 0x000000;
  VgmColor back = 0xFFFFFF;
  VgmColor selectFore = 0xFFFFFF;
  VgmColor selectBack = 0x3060A0;
};

// ---- size of the used area ----------------------------------------------------
// Marks (c, r) as the last cell of the used area (on = 0 removes the mark).
void Tkit_ListMarkEndCell(VgmWidget* list, int column, int row, int on);
// Back to the area of the layout, before a new mark.
void Tkit_ListResetArea(VgmWidget* list);
// The last data row and column (the heading row and column not counted).
void Tkit_ListSetRowCount(VgmWidget* list, int rows);
void Tkit_ListSetColumnCount(VgmWidget* list, int columns);
int Tkit_ListRowCount(const VgmWidget* list);
int Tkit_ListColumnCount(const VgmWidget* list);

// ---- cursor and focus cell --------------------------------------------------------
void Tkit_ListSetCursor(VgmWidget* list, int column, int row);
int Tkit_ListCursorColumn(const VgmWidget* list);
int Tkit_ListCursorRow(const VgmWidget* list);
// The cursor cell becomes the focus cell.
void Tkit_ListSetFocusCell(VgmWidget* list);
int Tkit_ListFocusColumn(const VgmWidget* list);
int Tkit_ListFocusRow(const VgmWidget* list);
// Scrolls the least needed to show the focus cell.
void Tkit_ListShowFocusCell(VgmWidget* list);
// Scrolls so that the cursor cell is the first visible data cell.
void Tkit_ListScrollToCursor(VgmWidget* list);
// Brings the scroll bars and the screen up to date at once.
void Tkit_ListSyncScroll(VgmWidget* list);
// 1 when every row and column of the used area fits in the grid's view.
int Tkit_ListShowsEveryCell(const VgmWidget* list);
int Tkit_ListFirstVisibleColumn(const VgmWidget* list);
int Tkit_ListFirstVisibleRow(const VgmWidget* list);

// ---- selection ------------------------------------------------------------------------
void Tkit_ListSelectCursor(VgmWidget* list);
void Tkit_ListDeselectCursor(VgmWidget* list);
int Tkit_ListIsCursorSelected(const VgmWidget* list);
int Tkit_ListIsSelected(const VgmWidget* list, int column, int row);
void Tkit_ListSelectRow(VgmWidget* list, int row);
void Tkit_ListDeselectRow(VgmWidget* list, int row);
void Tkit_ListSelectColumn(VgmWidget* list, int column);
// Every cell of the used area, headings included.
void Tkit_ListSelectAll(VgmWidget* list);
void Tkit_ListDeselectAll(VgmWidget* list);
int Tkit_ListSelectedCount(const VgmWidget* list);
// The walk over the selected cells, row by row: the first selected cell, or
// the next one after the cursor, becomes the cursor (result 1); with none
// the cursor stays (result 0).
int Tkit_ListFirstSelected(VgmWidget* list);
int Tkit_ListNextSelected(VgmWidget* list);
// The smallest block holding every selected cell; 0 when none is selected.
int Tkit_ListGetSelectedRange(const VgmWidget* list, int* firstColumn, int* lastColumn, int* firstRow, int* lastRow);

// ---- drawing -----------------------------------------------------------------------------
// Inside event 212: draws the text in the cursor cell with the cell's format.
void Tkit_ListDrawCellText(VgmWidget* list, const char* text);
// The cursor cell's rectangle in the list's drawing coordinates (empty when
// the cell is not shown).
void Tkit_ListCellRect(const VgmWidget* list, VgmRect* rect);
// The text cell (c, r) shows, as its drawing gives it (empty for a cell
// drawn without text); the cursor stays.
std::string Tkit_ListShownText(VgmWidget* list, int column, int row);
// Redraws the cursor cell (when events are next processed).
void Tkit_ListRedrawCursor(VgmWidget* list);
void Tkit_ListRedraw(VgmWidget* list);
void Tkit_ListSetLineColour(VgmWidget* list, VgmColor color);
// While set, the focus frame is not drawn.
void Tkit_ListHideFocusFrame(VgmWidget* list, int hidden);
// Tab and Shift+Tab leave the list for the window's next or previous
// control (leaves = 1), as a user expects of a list in a dialog that takes
// no entries; by default they move from cell to cell, as an input grid's do.
void Tkit_ListSetTabLeaves(VgmWidget* list, int leaves);
// A printed page whose columns start after this column (the row labels of
// the columns that follow) shows it again at the left of its body, so that
// no page of a wide list has unlabelled rows (0: none).
void Tkit_ListRepeatColumnOnPages(VgmWidget* list, int column);
// Printed pages of a list written right to left are mirrored: the first
// column stands at the page's right edge and the columns follow leftwards.
// A cell's drawing (event 212) gets its mirrored rectangle; which of its
// edges carry rules and how its text is aligned is the drawing's choice.
void Tkit_ListMirrorOnPages(VgmWidget* list, int mirrored);
// A grid drawn whole (a printed form's) shows no scroll bars; by default
// they come as needed.
void Tkit_ListShowScrollBars(VgmWidget* list, int shown);
// Whether either scroll bar is on the screen.
int Tkit_ListScrollBarsVisible(const VgmWidget* list);
// The width of the frame drawn inside the list's rectangle, on each side.
int Tkit_ListFrameWidth(const VgmWidget* list);

// ---- formats -----------------------------------------------------------------------------------
// Gives the block of cells a format over the list's own; later formats win.
// A block with firstColumn > lastColumn or firstRow > lastRow is the whole
// list. Returns a handle (> 0) for Tkit_ListDropFormat.
int Tkit_ListSetRangeFormat(VgmWidget* list, int firstColumn, int lastColumn, int firstRow, int lastRow,
                            const VgmCellFormat& format);
void Tkit_ListDropFormat(VgmWidget* list, int handle);
// The format that applies to the cursor cell (every field set).
void Tkit_ListGetCellFormat(const VgmWidget* list, VgmCellFormat* format);

// ---- sizes --------------------------------------------------------------------------------------
int Tkit_ListColumnWidth(const VgmWidget* list, int column);
void Tkit_ListSetColumnWidth(VgmWidget* list, int column, int width);
void Tkit_ListSetColumnWidths(VgmWidget* list, int firstColumn, int lastColumn, int width);
int Tkit_ListRowHeight(const VgmWidget* list, int row);
void Tkit_ListSetRowHeights(VgmWidget* list, int firstRow, int lastRow, int height);
// The fixed parts: the width of column 0 and the height of row 0.
void Tkit_AreaMargins(const VgmWidget* list, int* left, int* top);
void Tkit_AreaSetMargins(VgmWidget* list, int left, int top);

// Moves the cursor and the focus cell as a key of that kind does (the
// default handling of the movement kinds), with event 218 when it moved.
void Tkit_ListMoveByKey(VgmWidget* list, int keyKind);

// The list's own handling of the event being handled.
long Tkit_ListDefaultEvent(VgmWidget* list, int event, void* data);
