// Which module opens which window. Every window module exports one
// WindowModule constant (its opener or its recipe, and for grid windows its
// three clipboard hooks); the program's window table (shell) registers each
// under its window kind once at start-up. Whoever opens a window (the node
// dispatch, the command dispatch, another window) asks the registry by kind
// and never includes the module. A kind no module has registered is not
// part of this version: opening it shows the notice that says so and
// changes nothing.
#pragma once

#include <cstdint>

#include "framework/window_kinds.h"

struct VgmWidget;
struct WindowRecipe;
// The printed form's page (print/win_print.h): printing reads the form of
// a window kind here, so that no table of forms stands beside the modules.
struct PrintPageRequest;
struct PrintPage;
using PrintFormBuilder = int (*)(const PrintPageRequest& request, PrintPage* page);

// What an opener is asked for; each opener reads the fields its window
// takes and ignores the rest.
struct WindowRequest {
  WindowKind kind = WindowKind::main;  // the window to open
  void* object = nullptr;              // the node: an InputItem, a ResultNode, or the dialog's own object
  int slot = 0;                        // the project slot
  VgmWidget* from = nullptr;           // the window the request comes from, or null
  // The kind of the window a command came from (the remarks and the print
  // selection choose their topic and source by it).
  WindowKind fromKind = WindowKind::main;
  int groupEntry = 0;           // table editors and overview grids: entry 1 to 9 of the slot's groupWindow
  void* first = nullptr;        // overview grids: the first item of the area
  std::int32_t values[3] = {};  // further numbers in the order the opener names them (counts, modes)

  // The object as the type the window knows it to be.
  template <class T>
  T* object_as() const {
    return static_cast<T*>(object);
  }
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
  // The module's own opener; null: the framework opens the recipe (a
  // document window in the MDI area, or a modal dialog) on the request.
  WindowOpener open = nullptr;
  const WindowRecipe* recipe = nullptr;
  MeasureSelectionHook measureSelection = nullptr;  // null: the window has no grid to copy
  CopySelectionHook copySelection = nullptr;
  PasteSelectionHook pasteSelection = nullptr;  // null: nothing can be pasted
  // The window's printed form ("WinPrint" filled with an item's values);
  // null: the window has no form.
  PrintFormBuilder printForm = nullptr;
};

// A grid window's module: the framework opens its recipe; the clipboard
// reaches its grid through the three hooks; its printed form.
constexpr WindowModule grid_window_module(const WindowRecipe& recipe, MeasureSelectionHook measure,
                                          CopySelectionHook copy, PasteSelectionHook paste,
                                          PrintFormBuilder printForm) {
  return {.recipe = &recipe,
          .measureSelection = measure,
          .copySelection = copy,
          .pasteSelection = paste,
          .printForm = printForm};
}

// Registers the module of a window kind; a second registration of the same
// kind replaces the first. A module with neither opener nor recipe is not
// registered.
void register_window(WindowKind kind, const WindowModule& module);
// The module of a kind, or null when none is registered.
const WindowModule* registered_window(WindowKind kind);
// Opens the window of request.kind through its module. An unregistered
// kind: the notice messageWindowNotAvailable, and 0.
int open_window(const WindowRequest& request);
// Shorthand for the many openers that take a node and a slot.
int open_window(WindowKind kind, void* object, int slot);
// Opens a module's window on the request without the registry (its
// opener, or its recipe).
int open_module(const WindowModule& module, const WindowRequest& request);
// Forgets every registration (tests).
void clear_window_registry();
