// The outline (Outline): a tree of lines, each with a text, an icon and a
// value of the program's own. Event 216 is a mouse press (its default
// handling makes the line under the pointer current); Vgm_IsDoubleClick
// tells a double click. 217 reports pointer movement and 105 the pointer
// leaving; 211 comes for every line before it is deleted (children first);
// with owner drawing on, 215 paints each line (its default handling paints
// the text and icon). A node diagram (Diagram) coupled to an outline draws
// one box per visible line through its event 160.
#pragma once

#include "toolkit/gui/vgm_types.h"

#include <string>

struct VgmIcon;
struct VgmLine;  // a line of an outline

// Coordinates are those of the outline's drawing area (its viewport).
// Event 215: one line to paint.
struct VgmOutlineDraw {
  VgmLine* line = nullptr;
  VgmRect lineRect;                    // the whole line
  VgmRect paintArea;                   // the part of it being painted
  int paintLine = 1;                   // the line itself is to be painted
  int connector = 0;                   // a connector to the parent's line is to be drawn
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // its end points
};
// Events 216 and 217: where the pointer is.
struct VgmOutlinePointer {
  VgmLine* line = nullptr;  // the line under it, or null
  int x = 0;
  int y = 0;
  int button = 0;  // 1 left, 2 middle, 3 right; 0 for a movement
  int doubleClick = 0;
};
// Event 160 of a node diagram: the box of one line (the diagram's own
// coordinates); connector: a line to the parent's box, from (x1, y1) to
// (x2, y2).
struct VgmNodeBox {
  VgmLine* line = nullptr;
  int level = 0;
  VgmRect box;
  int connector = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Appends a line below parent (null: a top-level line); returns it.
VgmLine* Tkit_TreeAddLine(VgmWidget* tree, VgmLine* parent, const char* text, void* data);
// Inserts a line as child `position` of parent (null: top level).
VgmLine* Tkit_TreeInsertLine(VgmWidget* tree, VgmLine* parent, int position, const char* text, void* data);
// Removes a line with the lines below it.
void Tkit_TreeDeleteLine(VgmWidget* tree, VgmLine* line);
void Tkit_TreeDeleteChildren(VgmWidget* tree, VgmLine* line);
void Tkit_TreeClear(VgmWidget* tree);
int Tkit_TreeLineCount(const VgmWidget* tree);

void Tkit_TreeSetLineText(VgmLine* line, const char* text);
std::string Tkit_TreeLineText(const VgmLine* line);
void Tkit_TreeSetLineIcon(VgmLine* line, const VgmIcon* icon);
void* Tkit_TreeLineData(const VgmLine* line);
VgmLine* Tkit_TreeParentLine(const VgmLine* line);
VgmLine* Tkit_TreeChildLine(const VgmWidget* tree, const VgmLine* parent, int i);
int Tkit_TreeChildCount(const VgmWidget* tree, const VgmLine* parent);
// 0 for a top-level line.
int Tkit_TreeLineLevel(const VgmLine* line);
// The line shown `steps` lines below the given one (above it for a
// negative count), going into open branches and out of them as the eye
// reads the outline; it stops at the first or last line shown. Null
// without a line.
VgmLine* Tkit_TreeShownLine(const VgmWidget* tree, const VgmLine* line, int steps);
// The last line shown (the last of the open branches).
VgmLine* Tkit_TreeLastShownLine(const VgmWidget* tree);

void Tkit_TreeExpand(VgmWidget* tree, VgmLine* line, int expanded);
int Tkit_TreeIsExpanded(const VgmLine* line);
// The current line, and showing it.
void Tkit_TreeSetCursor(VgmWidget* tree, VgmLine* line);
VgmLine* Tkit_TreeCursor(const VgmWidget* tree);
void Tkit_TreeShowCursor(VgmWidget* tree);
// Line heights in tenths of a pixel (145 gives lines of 14.5 pixels): the
// height of text lines and of icon lines.
void Tkit_TreeSetLineHeights(VgmWidget* tree, int textHeight, int iconHeight);
void Tkit_TreeLineHeights(const VgmWidget* tree, int* textHeight, int* iconHeight);
// 1 left to right, 0 right to left.
void Tkit_TreeSetDirection(VgmWidget* tree, int leftToRight);
int Tkit_TreeDirection(const VgmWidget* tree);

// ---- owner drawing, the pointer, the view ----------------------------------------
void Tkit_TreeSetOwnerDraw(VgmWidget* tree, int on);
// The last press or movement (during 216 and 217: the one being handled).
VgmOutlinePointer Tkit_TreePointer(const VgmWidget* tree);
// The rectangle of a line; 0 when the line is not laid out (inside a
// collapsed branch).
int Tkit_TreeLineRect(const VgmWidget* tree, const VgmLine* line, VgmRect* rect);
VgmLine* Tkit_TreeLineAt(const VgmWidget* tree, int x, int y);
// The visible part of the drawing area, and where the outline sits in its
// window (for placing things beside a line).
void Tkit_TreeVisibleRect(const VgmWidget* tree, VgmRect* rect);
void Tkit_TreeAreaOrigin(const VgmWidget* tree, int* x, int* y);
// During 215: the area being painted.
void Tkit_TreePaintArea(const VgmWidget* tree, VgmRect* rect);
// The scroll position; the whole drawing's width and height.
void Tkit_TreeScrollState(const VgmWidget* tree, int* x, int* y);
void Tkit_TreeSetScrollState(VgmWidget* tree, int x, int y);
void Tkit_TreeExtent(const VgmWidget* tree, int* width, int* height);
// The height of one line in pixels.
int Tkit_TreeRowHeight(const VgmWidget* tree);
void Tkit_TreeRedrawLine(VgmWidget* tree, VgmLine* line);
void Tkit_TreeRedraw(VgmWidget* tree);
// Pops a cursor over the outline while the mouse is held (1 busy, 0 back).
void Tkit_TreeSetBusy(VgmWidget* tree, int busy);
// Presses or moves over the outline as the user would (tests).
void Tkit_TreeSimulatePress(VgmWidget* tree, int x, int y, int button, int doubleClick);
void Tkit_TreeSimulateMove(VgmWidget* tree, int x, int y);
void Tkit_TreeSimulateLeave(VgmWidget* tree);

// ---- the node diagram ------------------------------------------------------------
// Couples a diagram to an outline: it draws a box per visible line, follows
// the outline's scrolling and redraws with it.
void Tkit_DiagramCouple(VgmWidget* diagram, VgmWidget* tree);
void Tkit_DiagramRedraw(VgmWidget* diagram);
