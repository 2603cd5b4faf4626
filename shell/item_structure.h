// The item-structure commands of the outline and the menus: deleting
// nodes, economic counterparts and the economic marker of a line. The
// tree edits they share
// with the input windows are the framework's (framework/item_edits.h).
#pragma once

#include "framework/item_edits.h"

struct InputItem;
struct VgmLine;
struct VgmWidget;

// Command 32 on an item of the outline (the input root: all its children).
void delete_nodes(VgmWidget* window, InputItem* item, int slot);
// Counterparts for count items of a chain and everything below them, unless
// the economic overview of their area is open; the outline line of the
// shallowest counterpart above them (null when none).
VgmLine* add_counterparts_in_chain(InputItem* first, int count, int slot);
// Command 37 for the window's item (a project window: the outline's).
void add_economic_counterparts(VgmWidget* window, int slot);
// The marker of a linked line, after the user confirmed: its counterparts
// (or, for financing items, its marks) go.
void delete_economic_counterparts(InputItem* item, int slot);

// Makes these the outline's item-structure actions, and tells printing's
// command 46 the outline's current item and result node.
void install_item_structure_actions();
