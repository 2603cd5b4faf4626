// How the slot code frees a slot's trees without depending on the tree
// module's sources: the tree module installs its freeing functions here at
// start-up (and tests install recorders). Until one is installed, freeing a
// tree only clears the reference that held it.
#pragma once

struct InputItem;
struct ResultNode;

// free_item_chain(mode, &first, slot): frees a sibling chain with all its
// subtrees (mode 1 with the items' data) and clears the reference.
using FreeItemChainHook = void (*)(int mode, InputItem** first, int slot);
// free_result_tree(mode, &first, slot): frees a results chain (mode 2 also
// closes windows and frees display blocks) and clears the reference.
using FreeResultTreeHook = void (*)(int mode, ResultNode** first, int slot);

void set_tree_free_hooks(FreeItemChainHook freeItems, FreeResultTreeHook freeResults);

// Calls the installed hook, or clears the reference.
void free_slot_item_chain(int mode, InputItem** first, int slot);
void free_slot_result_tree(int mode, ResultNode** first, int slot);
