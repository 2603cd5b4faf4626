/*
 * Keeps one pair of freeing functions for the whole program and forwards a slot's tree frees to
 * them. The caller's reference ends up null with or without a hook, so no freed chain stays
 * reachable through it.
 */
#include "model/tree/tree_free.h"

namespace {

FreeItemChainHook freeItemsHook = nullptr;
FreeResultTreeHook freeResultsHook = nullptr;

}  // namespace

void set_tree_free_hooks(FreeItemChainHook freeItems, FreeResultTreeHook freeResults) {
  freeItemsHook = freeItems;
  freeResultsHook = freeResults;
}

void free_slot_item_chain(int mode, InputItem** first, int slot) {
  if (first == nullptr) return;
  if (freeItemsHook) {
    freeItemsHook(mode, first, slot);
  }
  *first = nullptr;
}

void free_slot_result_tree(int mode, ResultNode** first, int slot) {
  if (first == nullptr) return;
  if (freeResultsHook) {
    freeResultsHook(mode, first, slot);
  }
  *first = nullptr;
}
