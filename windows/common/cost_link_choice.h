// The link button of an item window whose costs are shared out over the
// products: with cost centres it picks the item's cost-centre node, else
// it opens the allocation keys on a key that serves every product.
#pragma once

#include "framework/window_kinds.h"

struct InputItem;
class ItemData;
struct VgmWidget;

// `work` is the window's working copy of the item's block: a node picked
// becomes its costCentreItem, a key chosen its key.
void choose_cost_link(VgmWidget* window, WindowKind fromKind, InputItem* item, ItemData& work, int slot);
