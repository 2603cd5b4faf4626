// Switching the derived last product on or off in a set-up project: the
// product list gains or loses its last product, with its cost branch, its
// sales item and the per-product data of the cost centres and allocation
// keys (the identification window's store).
#pragma once

// What a switch of the option did beyond the product list.
struct DerivedSwitchResult {
  bool costCentreItemsDropped = false;  // a cost centre served no product left
  bool allocationKeysReset = false;     // a key lost all its shares
};

// on 1: a derived product joins the list as its last product; on 0: the
// last product goes. Sets lastProductDerived; every derivationFactor
// becomes 0 and the products are numbered afresh.
DerivedSwitchResult switch_derived_product(int on, int slot);
