// The looks of chart series from the resource modules: fill patterns
// "Patt1".."Patt8" of "q3_pattern", the pens of "q3_pen" and the pointer
// shapes of "q3_cursor".
#pragma once

#include "toolkit/gui/vgm_types.h"

#include <string>

// Pen list entry 0..7 to its pen name: Pen1, Pen12 .. Pen17, Pen8.
const char* Vgm_PenName(int entry);
// Pattern value 0..7 to "Patt1".."Patt8".
std::string Vgm_PatternName(int value);
// The Qt brush style of a pattern and the pen style and width of a pen, as
// ints (Qt::BrushStyle, Qt::PenStyle); solid when missing.
int Vgm_PatternStyle(const char* name);
int Vgm_PenStyle(const char* name, int* width);
// Sets the pointer of a widget from "module.name" ("q3_cursor.Curs2"); an
// unknown name gives the arrow.
void Vgm_SetWidgetCursor(VgmWidget* widget, const char* reference);
// The Qt cursor shape the widget shows (Qt::CursorShape as an int).
int Vgm_WidgetCursorShape(const VgmWidget* widget);
