// Opening the window of a node of the outline. The windows are found in the
// framework's registry by their window kind; a kind no module has
// registered gives the "not available in this version" notice naming the
// node, and nothing else happens. The item-structure actions of the outline
// (deleting nodes, economic counterparts, the print list) come from the
// command dispatch through hooks it installs.
#pragma once

#include "framework/window_registry.h"

struct InputItem;

// 1 when a module registered the kind's window.
int window_available(WindowKind kind);
// Opens the window of request.kind through the registry; without a
// registered module the notice names the request's object (an input item,
// or the result node of a results window).
int open_node_window_request(const WindowRequest& request);

struct OutlineActions {
  void (*deleteNodes)(InputItem* item, int slot);
  void (*addEconomicCounterparts)(int slot);
  // The marker of a linked line: its counterparts (or marks) go.
  void (*deleteEconomicCounterparts)(InputItem* item, int slot);
  void (*addToPrintList)(int slot);
};
// A null member shows the notice instead.
void set_outline_actions(const OutlineActions& actions);
// The actions of the outline, by what they do.
enum class OutlineAction { deleteNodes, addEconomicCounterparts, deleteEconomicCounterparts, addToPrintList };
void run_outline_action(OutlineAction action, InputItem* item, int slot);
