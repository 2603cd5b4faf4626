// Windows loaded by name from resource modules, their closing, activation,
// modal runs and timers, the main window and the display.
#pragma once

#include "toolkit/gui/vgm_types.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct ResNode;
struct VgmMenuBar;

// Loads window `name` of resource module `module` with all its widgets,
// hidden. Null when the module or the window is missing or damaged.
VgmWidget* Vgm_LoadWindow(const char* module, const char* name);
// The same with a zero-filled record of recordSize bytes that lives as long
// as the window (Vgm_WindowRecord).
VgmWidget* Vgm_LoadWindowEx(const char* module, const char* name, std::size_t recordSize);
void* Vgm_WindowRecord(VgmWidget* window);
// A window from a definition already parsed (tests, generated layouts).
VgmWidget* Vgm_CreateWindow(const ResNode& definition);

void Vgm_ShowWindow(VgmWidget* window);
// Brings the window to the front and makes it the active window (an MDI
// window becomes the active child); returns it.
VgmWidget* Vgm_ActivateWindow(VgmWidget* window);
VgmWidget* Vgm_ActiveWindow();
// Asks the window to close: it receives event 171; its default handling
// destroys the window unless Vgm_SetCloseReply(window, 2) was given inside
// it. Returns 1 when the window is gone.
int Vgm_CloseWindow(VgmWidget* window);
// Closes the window as its close box does: event 205, then 171 (a modal
// run ends with -1).
void Vgm_RequestClose(VgmWidget* window);
// Inside event 171: 2 keeps the window open.
void Vgm_SetCloseReply(VgmWidget* window, int reply);
// 1 while the window exists (it has not been destroyed).
int Vgm_WindowExists(const VgmWidget* window);

// 1 for dialogs (modal dialogs and message boxes, no menu bar), 0 for the
// windows of the MDI container, 2 for the main window.
int Vgm_WindowType(const VgmWidget* window);
std::string Vgm_WindowTitle(const VgmWidget* window);
void Vgm_SetWindowTitle(VgmWidget* window, const char* title);
// Places the window's client area on the screen (what Vgm_GetRect of the
// window gives back); the frame the window system draws lies around it.
void Vgm_SetWindowRect(VgmWidget* window, int x, int y, int width, int height);
// The window's frame rectangle on the screen.
void Vgm_WindowRect(const VgmWidget* window, VgmRect* rect);
// The window's menu bar (from its layout), or null.
VgmMenuBar* Vgm_WindowMenuBar(VgmWidget* window);
// Which menu item or tool-bar button raised event 194, and the value stored
// with a generated menu item.
int Vgm_MenuChosenId(const VgmWidget* window);
long Vgm_MenuChosenValue(const VgmWidget* window);

// ---- modal runs -------------------------------------------------------------
// Shows the window and runs events, other windows taking no input, until
// Vgm_EndModal(window, code); returns the code. A window closed by the
// system during the run ends it with -1.
int Vgm_RunModal(VgmWidget* window);
void Vgm_EndModal(VgmWidget* window, int code);
// True once the window's modal run has been ended (it closes as the run returns).
bool Vgm_ModalEnded(const VgmWidget* window);
// Called with the window each time a modal run starts (tests answer boxes
// with it; null removes it).
using VgmModalHook = void (*)(VgmWidget* window);
void Vgm_SetModalHook(VgmModalHook hook);
// The hook in place: a test's helper that answers one kind of window hands
// the others on to it.
VgmModalHook Vgm_ModalHook();

// ---- changed settings -----------------------------------------------------------
// Sends the event to every open window of the program: the main window, the
// windows of the work area and the dialogs.
void Vgm_SendToEveryWindow(int event);
// Every open window of the program, in the order they were made: the main
// window, the windows of the work area, the dialogs and any window standing
// on its own.
std::vector<VgmWidget*> Vgm_OpenWindows();
// The window system's notice that the user's regional settings (the date
// and number formats) changed runs the hook (null: nothing).
void Vgm_SetLocaleChangeHook(void (*hook)());

// ---- timers -------------------------------------------------------------------
// Every `milliseconds` the window gets event 120 with the id as its data,
// until Vgm_KillTimer. Setting an id again restarts it.
void Vgm_SetTimer(VgmWidget* window, int id, int milliseconds);
void Vgm_KillTimer(VgmWidget* window, int id);
// The interval of a running timer in milliseconds; 0 when none runs.
int Vgm_TimerInterval(const VgmWidget* window, int id);
// Tests: while held, timers set are reported as running but never run out
// by the clock; Vgm_FireTimer sends a running timer's event 120 as if its
// interval had run out (1 when there was one to fire).
void Vgm_HoldTimers(int held);
int Vgm_FireTimer(VgmWidget* window, int id);
// Runs the action once the click under way is done: at once when no mouse
// button is held, else after the button is released and the release has
// been handled (the click that moved the focus reaches its widget first).
// Dropped when the window goes meanwhile.
void Vgm_AfterClick(VgmWidget* window, std::function<void()> action);

// ---- the main window and its MDI container -----------------------------------
// The main window: its MDI container holds the document windows.
void Vgm_SetMainWindow(VgmWidget* window);
VgmWidget* Vgm_MainWindow();
// Puts a window into the main window's MDI container. 1 when done.
int Tkit_MdiAddWindow(VgmWidget* window);
int Tkit_MdiWindowCount();
// Window i of the MDI container in the container's order.
VgmWidget* Tkit_MdiWindowAt(int i);
VgmWidget* Tkit_MdiActiveWindow();
void Tkit_MdiCascade();
// Places a window just put into the container one cascade step from the
// window made before it, inside the container's area.
void Tkit_MdiPlaceNewWindow(VgmWidget* window);
// Direction 0 tiles horizontally (windows one above the other), 1 vertically.
void Tkit_MdiTile(int direction);
// The client area of the MDI container on the screen; false without one.
bool Tkit_MdiClientRect(VgmRect* rect);

// ---- the pointer ----------------------------------------------------------------
// 1: the busy pointer over the window (a long operation runs); 0: the arrow.
void Vgm_SetWindowCursor(VgmWidget* window, int busy);

// ---- the display ------------------------------------------------------------------
void Vgm_Beep();
// How often Vgm_Beep sounded (tests).
int Vgm_BeepCount();
// Brings the screen up to date (processes pending paints).
void Vgm_UpdateDisplay();
// Lets the toolkit process pending events, then returns.
void Vgm_ProcessEvents();
// The screen size in pixels. Tests may pretend another size (0, 0: the real one).
void Vgm_ScreenSize(int* width, int* height);
void Vgm_SetScreenSize(int width, int height);
// The look (0, 1 or 7): how the windows draw selected cells and frames.
int Vgm_GetLook();
void Vgm_SetLook(int look);
