// Which module opens which window. Every window module registers the
// opening function of its window kind (and, for grid windows, its three
// clipboard hooks) once at start-up; whoever opens a window (the node
// dispatch, the command dispatch, another window) asks the registry by
// kind and never includes the module. A kind no module has registered is
// not part of this version: opening it shows the notice that says so and
// changes nothing.
#pragma once

#include <cstdint>

#include "framework/message_box_window.h"  // messageWindowNotAvailable

struct VgmWidget;

// What an opener is asked for; each opener reads the fields its window
// takes and ignores the rest.
struct WindowRequest {
  int kind = 0;                 // WindowKind of the window to open
  void* object = nullptr;       // the node: an InputItem, a ResultNode, or null
  int slot = 0;                 // the project slot
  VgmWidget* from = nullptr;    // the window the request comes from, or null
  int groupEntry = 0;           // table editors and overview grids: entry 1 to 9 of the slot's groupWindow
  void* first = nullptr;        // overview grids: the first item of the area
  std::int32_t values[3] = {};  // further numbers in the order the opener names them (counts, modes)
};

// Opens (or raises) the window and returns the opener's result: as a rule
// non-zero when the window is open or the dialog was confirmed.
using WindowOpener = int (*)(const WindowRequest& request);

// The clipboard hooks of a grid window (the clipboard command reaches them
// by the window kind): the size of the copy text of the selected block; the
// copy text into a buffer of that size + 1 (mode 1 copy, 2 cut, 3 copy a
// share); the paste of the clipboard's text.
using MeasureSelectionHook = long (*)(VgmWidget* window);
using CopySelectionHook = void (*)(VgmWidget* window, char* buffer, int mode);
using PasteSelectionHook = void (*)(VgmWidget* window, const char* text);

struct WindowModule {
  WindowOpener open = nullptr;
  MeasureSelectionHook measureSelection = nullptr;  // null: the window has no grid to copy
  CopySelectionHook copySelection = nullptr;
  PasteSelectionHook pasteSelection = nullptr;  // null: nothing can be pasted
};

// Registers the module of a window kind; a second registration of the same
// kind replaces the first. A module without an opener is not registered.
void register_window(int kind, const WindowModule& module);
// The module of a kind, or null when none is registered.
const WindowModule* registered_window(int kind);
// Opens the window of request.kind through its module. An unregistered
// kind: the notice messageWindowNotAvailable, and 0.
int open_window(const WindowRequest& request);
// Shorthand for the many openers that take a node and a slot.
int open_window(int kind, void* object, int slot);
// Forgets every registration (tests).
void clear_window_registry();
