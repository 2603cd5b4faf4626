// The link button of an item window whose costs are shared out over the
// products: with cost centres it picks the item's cost-centre node, else
// it opens the allocation keys on a key that serves every product.
#pragma once

#include "framework/window_kinds.h"

class ItemData;
struct VgmWidget;

// A press of the link button of a window of fromKind chooses the link of the
// window's item into workOf(window), the window's working copy of the item's
// block (a node picked becomes its costCentreItem, a key chosen its key);
// nothing while the window has no working copy.
long press_cost_link_button(VgmWidget* button, int event, void* data, WindowKind fromKind,
                            ItemData* (*workOf)(VgmWidget* window));

// The button's text and state: with cost centres the node is chosen, with
// allocation keys (and more than one product) the key; else it is dimmed.
void show_cost_link_button(VgmWidget* button, int slot);

// The button's callback.
template <WindowKind fromKind, ItemData* (*workOf)(VgmWidget* window)>
long cost_link_button_event(VgmWidget* button, int event, void* data) {
  return press_cost_link_button(button, event, data, fromKind, workOf);
}
