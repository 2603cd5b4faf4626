// The outline (Outline): a tree of lines, each with a text, an icon and a
// value of the program's own. Event 216 is a mouse press on a line (its
// default handling makes the line current); Vgm_IsDoubleClick tells a
// double click.
#pragma once

#include "toolkit/gui/vgm_types.h"

#include <string>

struct VgmIcon;
struct VgmLine;  // a line of an outline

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
