// Widgets and their events: one callback per widget, children by index and
// by name, the user-data word, and what every widget class shares.
#pragma once

#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_types.h"

#include <string>

// ---- callbacks and events -------------------------------------------------
// The one callback of a widget or window: it receives every event.
void Res_SetCallback(VgmWidget* widget, VgmCallback callback);
// A handler for one event; it takes that event in place of the callback.
void Vgm_SetEventHandler(VgmWidget* widget, int event, VgmCallback handler);
// The class's own handling of the event the widget is handling now (for a
// key: Qt's editing, the grid's cursor moves; for 171: closing the window).
// Calling it for an event sent by the program does nothing.
long Vgm_DefaultHandler(VgmWidget* widget, int event, void* data);
// Sends an event to a widget's callback at once (the program's own events
// 10101, 11111, 11112, or 117 to ask an edit field to register again).
long Res_SendEvent(VgmWidget* widget, int event);
long Res_SendEventData(VgmWidget* widget, int event, void* data);

// ---- the tree of widgets --------------------------------------------------
// Child `index` (from 0, in the order of the layout) of a window, a panel, a
// notebook or a notebook page; null when there is none.
VgmWidget* Vgm_Child(VgmWidget* parent, int index);
int Vgm_ChildCount(VgmWidget* parent);
// The first widget below root (depth first) with that name, letter case
// ignored; null when none.
VgmWidget* Vgm_ChildByName(VgmWidget* root, const char* name);
VgmWidget* Vgm_Parent(VgmWidget* widget);
// The window that holds the widget (the window itself for a window).
VgmWidget* Vgm_WindowOf(VgmWidget* widget);
int Vgm_WidgetClass(const VgmWidget* widget);
const char* Vgm_WidgetName(const VgmWidget* widget);
int Vgm_WidgetIndex(const VgmWidget* widget);
// Edit fields of both edit classes (TEd, TArea).
bool Vgm_IsEditClass(const VgmWidget* widget);

void* Vgm_UserData(const VgmWidget* widget);
void Vgm_SetUserData(VgmWidget* widget, void* data);

// ---- what every widget has --------------------------------------------------
void Vgm_SetVisible(VgmWidget* widget, int visible);
int Vgm_IsVisible(const VgmWidget* widget);
void Vgm_Enable(VgmWidget* widget, int enabled);
int Vgm_IsEnabled(const VgmWidget* widget);
void Vgm_SetFocus(VgmWidget* widget);
int Vgm_HasFocus(const VgmWidget* widget);
// Whether the keys are in the widget's window: the window that shows it on
// the screen (a document window's: the main window) is the one in front.
// Not while a box, a dialog or another program has them.
int Vgm_KeysInWindowOf(const VgmWidget* widget);
// The child of a window, panel, notebook or page that holds the focus or
// contains the widget that does; null when the focus is elsewhere.
VgmWidget* Vgm_FocusedChild(VgmWidget* parent);
// The widget that has the keyboard focus in the whole program, or null.
VgmWidget* Vgm_FocusWidget();
// Tab from the first widget goes on to the second, and Shift+Tab from the
// second back to the first; the second leaves its old place in the order,
// which closes up behind it. By default Tab follows the layout's order of
// children. A notebook moves with its pages' children; a panel's children
// do not move with it (name the child instead).
void Vgm_SetTabOrder(VgmWidget* first, VgmWidget* second);

// Position and size relative to the parent (for a window: its client area
// on the screen).
void Vgm_GetRect(const VgmWidget* widget, VgmRect* rect);
void Vgm_MoveWidget(VgmWidget* widget, int x, int y, int width, int height);
// A point of the widget in screen coordinates.
void Vgm_PointToScreen(const VgmWidget* widget, int* x, int* y);

// Alignment word of the widget's text (low three bits, VgmAlign_*).
int Vgm_Alignment(const VgmWidget* widget);
void Vgm_SetAlignment(VgmWidget* widget, int alignment);
void Vgm_SetWidgetForeColor(VgmWidget* widget, VgmColor color);
void Vgm_SetWidgetBackColor(VgmWidget* widget, VgmColor color);
VgmColor Vgm_WidgetBackColor(const VgmWidget* widget);
VgmColor Vgm_WidgetForeColor(const VgmWidget* widget);
// A font of the font table (vgm_font.h) by name.
void Vgm_SetWidgetFont(VgmWidget* widget, const char* fontName);
const char* Vgm_WidgetFont(const VgmWidget* widget);

// Redraws the widget when events are next processed.
void Vgm_Redraw(VgmWidget* widget);
