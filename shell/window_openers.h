// Which window opens for a tree node or an outline command. The windows are
// found in the framework's registry by their window kind; the shell names
// them by their openers ("open_win_pid", ...) and maps the names to kinds
// here. A window no module has registered gives the "not available in this
// version" notice naming the item, and nothing else happens. The
// item-structure actions of the outline (deleting nodes, economic
// counterparts, the print list) come from the command dispatch through
// hooks it installs.
#pragma once

#include "framework/window_registry.h"

struct InputItem;

// The window kind of an opener's window; 0 for a name without a window.
int window_kind_of(const char* opener);
// 1 when a module registered the opener's window.
int window_available(const char* opener);
// Opens through the registry (request.kind is set from the name); without
// a registered module the notice names the request's object.
int open_registered_window(const char* opener, WindowRequest request);
// The notice of a window this version does not have, naming the item.
inline constexpr int messageNotAvailable = 299;

struct OutlineActions {
  void (*deleteNodes)(InputItem* item, int slot);
  void (*addEconomicCounterparts)(int slot);
  // The marker of a linked line: its counterparts (or marks) go.
  void (*deleteEconomicCounterparts)(InputItem* item, int slot);
  void (*addToPrintList)(int slot);
};
// A null member shows the notice instead.
void set_outline_actions(const OutlineActions& actions);
void run_outline_action(int command, InputItem* item, int slot);
// Command numbers of the actions (their menu commands); the marker's
// deletion has none of its own.
inline constexpr int actionDeleteCounterparts = -37;
