// The four clipboard commands on what has the focus in a window: copy (mode
// 1), cut (2), copy a share (3) and paste (4). A single edit field is
// handled here by the kind of number it holds; a grid by the hooks its
// window module registered for its window kind; a chart is copied as a
// picture. Numbers on the clipboard carry the locale's separators, numbers
// in fields the program's own.
#pragma once

#include "framework/window_kinds.h"

struct VgmWidget;

// focus: the widget that had the focus when the command was chosen, where
// a dialog in between (the paste's percentage) has taken it; else the
// window's focus widget.
void run_clipboard_command(VgmWidget* window, int mode, int slot, VgmWidget* focus = nullptr);
// The length of the copy text of the target (0: nothing to copy).
long measure_clipboard_text(VgmWidget* target, int widgetClass);
// Fills buffer (measured size + 1); 1 when it is to go to the clipboard, 0
// when the field did the clipboard's work itself.
int copy_clipboard_text(VgmWidget* target, int widgetClass, char* buffer, int mode);
void paste_clipboard_text(VgmWidget* target, int widgetClass, const char* text);
// The chart of the window ("Chart"; where it is not shown, "GraphicPanel")
// as a picture of its size on the clipboard.
void copy_chart_picture(VgmWidget* window, WindowKind kind);
