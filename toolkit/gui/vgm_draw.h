// Drawing inside a draw event (212 of a list, 175 of an edit field) and
// measuring texts. Coordinates are the widget's own.
#pragma once

#include "toolkit/gui/vgm_types.h"

struct VgmIcon;

// Text flags: horizontal 1 left, 2 right, 4 centre; vertical 16 top,
// 32 bottom, 64 centre; 256 wrap words on several lines.
constexpr int VgmText_Left = 1;
constexpr int VgmText_Right = 2;
constexpr int VgmText_Centre = 4;
constexpr int VgmText_Top = 16;
constexpr int VgmText_Bottom = 32;
constexpr int VgmText_VCentre = 64;
constexpr int VgmText_Wrap = 256;
// A text wider than its rectangle ends in an ellipsis instead of being cut.
constexpr int VgmText_Elide = 512;

// Starts drawing on the widget, clipped to rect (null: all of it). Returns 1
// when drawing may go on, 0 outside the widget's draw event (nothing is
// drawn then). Every 1 is paired with Vgm_EndDraw.
int Vgm_BeginDraw(VgmWidget* widget, const VgmRect* rect);
void Vgm_EndDraw(VgmWidget* widget);
// Colours and font for the following calls (a new Vgm_BeginDraw starts with
// the widget's own).
void Vgm_SetDrawColors(VgmColor fore, VgmColor back);
void Vgm_SetDrawFont(const char* fontName);
void Vgm_FillRect(const VgmRect* rect, VgmColor color);
// Fills with the background colour of Vgm_SetDrawColors.
void Vgm_EraseRect(const VgmRect* rect);
void Vgm_DrawText(const VgmRect* rect, const char* text, int flags);
void Vgm_DrawLine(int x1, int y1, int x2, int y2, VgmColor color);
void Vgm_DrawFrame(const VgmRect* rect, VgmColor color);
// A chart series' sample: the rectangle on white in fill pattern 0..7 of
// "q3_pattern", or a line in pen entry 0..7 of "q3_pen".
void Vgm_FillRectPattern(const VgmRect* rect, VgmColor color, int pattern);
void Vgm_DrawPenLine(int x1, int y1, int x2, int y2, VgmColor color, int pen);
void Vgm_DrawIcon(const VgmRect* rect, const VgmIcon* icon);

// The width and height the text needs in the widget's font inside rect with
// the text flags.
void Vgm_MeasureTextInRect(const VgmWidget* widget, const char* text, const VgmRect* rect, int flags, int* width,
                           int* height);
// The same in a font of the font table.
void Vgm_MeasureTextInFont(const char* fontName, const char* text, const VgmRect* rect, int flags, int* width,
                           int* height);
int Vgm_TextWidth(const char* fontName, const char* text);

// Between these two calls (they nest) texts are measured as a printer of
// 72 dots to the inch draws them: the units of printed pages.
void Vgm_BeginPrintMeasure();
void Vgm_EndPrintMeasure();
// Between these two calls (they nest) texts are measured as widgets draw
// them, also inside a print measure: a printed form's widgets lay out and
// draw their texts at the screen's resolution.
void Vgm_BeginWidgetMeasure();
void Vgm_EndWidgetMeasure();
