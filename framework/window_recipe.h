// The steps every window module repeats, written once. A module describes
// its window in a WindowRecipe (resource names, window kind and the hooks
// it supplies); its opener calls open_recipe_window (a document window in
// the main window's MDI area) or run_recipe_dialog (a modal dialog), and
// the framework loads the window, makes its context, gives it
// handle_recipe_window_event as its callback, fills it, sets its texts and
// caption. The callback gives the events every window handles alike their
// common handling, runs the close protocol with the module's hooks and
// passes menu commands to the shell's dispatch; the module's own events go
// to its ownEvent hook first.
#pragma once

#include "framework/close_protocol.h"

struct VgmWidget;

struct WindowRecipe {
  const char* module = nullptr;  // resource module, named like the window module ("win_inv")
  const char* window = "Win1";   // resource window
  int kind = 0;                  // WindowKind
  // The object is an InputItem whose window and working copy the framework
  // keeps (input windows); false for windows of other objects (the table
  // editors' group records, dialogs of no item).
  bool editsItem = true;

  // Input windows: the hooks of close_with_save_prompt.
  ModifiedHook isModified = nullptr;
  SaveHook store = nullptr;
  // Table editors instead: the hook of close_editor_with_save_prompt.
  EditorHook editor = nullptr;
  // The window's own part of freeing: its working copy (and the blocks it
  // points to). The framework then selects the item in the outline, clears
  // the item's window and working copy and frees the context. Null: nothing
  // of its own.
  void (*freeWorkCopy)(VgmWidget* window) = nullptr;

  // Gives the children their callbacks; once, when the window is made.
  void (*setCallbacks)(VgmWidget* window) = nullptr;
  // Makes the working copy and fills the widgets from it; once, when the
  // window is made (object: the edited item or the dialog's object).
  void (*fill)(VgmWidget* window, void* object) = nullptr;
  // Every title, label and button text by number; on every opening.
  void (*setTexts)(VgmWidget* window) = nullptr;
  // The module's own handling of an event, before the common one: returns
  // true when it dealt with the event, its result in *result.
  bool (*ownEvent)(VgmWidget* window, int event, void* data, long* result) = nullptr;

  // The module's last event other than 171 (205: closed by its close box).
  int lastEvent = 0;
};

// Opens the document window of the recipe for an object in the slot, or,
// for an item whose window is open, raises that window: load, context (the
// item's window set), callbacks, MDI area, show, menu bar, closeReason idle
// and fill (only when made now); then texts, project caption and
// activation. Returns the window, or null when the resource window cannot
// be loaded.
VgmWidget* open_recipe_window(WindowRecipe& recipe, void* object, int slot);

// Runs the recipe as a modal dialog on an object (it shares its parent's
// working copy through the context): remember the active child, load,
// context, callbacks, fill, texts, show, centre, the modal run, free the
// context, destroy the dialog, closeReason idle. Returns the code that ended
// the run (Vgm_EndModal), -1 when it was closed by the system or could not
// be loaded.
int run_recipe_dialog(WindowRecipe& recipe, void* object, int slot);

// The window callback of a recipe's window. Every event but 171 becomes the
// recipe's lastEvent; the module's ownEvent comes first; then 107, 118 and
// 119 as every window (handle_common_window_event); 171 the close protocol
// with the recipe's hooks (a dialog: the default handling); 194 the shell's
// command dispatch (run_menu_command, through the framework's hooks);
// anything else the default handling.
long handle_recipe_window_event(VgmWidget* window, int event, void* data);

// The framework's free hook of a recipe window (what the close protocol
// calls): the recipe's freeWorkCopy, select_outline_item, the item's
// window and working copy cleared, the context freed.
void free_recipe_window(VgmWidget* window);
