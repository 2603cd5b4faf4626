// The store of the structure editor: renamed rows, the new sub-items in the
// input tree, the split of the item's own data among them by their shares,
// their economic counterparts, the share tree of the derived last product,
// and the item's branch shown anew.
#pragma once

#include <memory>

#include "model/data_blocks/item_data.h"

struct InputItem;
struct StructureEditorState;

// The item's data block for a sub-item holding factor (share / 100) of it:
// amounts and quantities scaled, prices, rates and settings copied. Null
// for a kind whose data are not split, or without data.
std::unique_ptr<ItemData> split_item_data(const InputItem& item, double factor, int slot);

// What store_win_edit did: the structure changed (new sub-items or
// names), the shares of the share tree changed.
struct SubItemStoreResult {
  bool structureChanged = false;
  bool sharesChanged = false;
};
SubItemStoreResult store_sub_items(StructureEditorState& s);
