// Which window opens for an input item of the outline, and whether it may
// open while other windows on the same data are open.
#pragma once

#include <optional>

#include "framework/window_kinds.h"

struct InputItem;
struct VgmWidget;

// Opens or raises the item's window, or shows why it cannot open.
int open_node_window(InputItem* item, VgmWidget* projectWindow);
// 1 when an item window is open at or below the item (only set-up windows,
// kinds 1 to 8, with setupOnly).
int has_open_item_window(const InputItem* item, int setupOnly);
// The first such window (null: none).
VgmWidget* open_item_window(const InputItem* item, int setupOnly);
// The first table editor or overview grid open on the slot (null: none).
VgmWidget* open_group_window(int slot);
// Refuses to open a window while another one that uses the same data is
// open (notice 15), naming that one.
void refuse_while_open(VgmWidget* inTheWay);
// 1 when a table editor or overview grid of the area is open (kind 0: any).
int is_table_editor_open(int kind, int keyByte, int economicFlag, int slot);
// Counts the items and rows of a chain; 1 when it meets an open window.
int count_group_items(int* itemCount, int* rowCount, const InputItem* first, int rowsPerLeaf);
// The kind of the item's window in the slot's window mode, before the
// refusal rules; none for an item without a window.
std::optional<WindowKind> node_window_kind(const InputItem* item, int slot);
