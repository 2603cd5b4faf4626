// What an item's window asks the allocation dialogs (win_all): the cost
// links of the investment, production-cost, loan and tax windows and the
// dialogs themselves share it, so it lives beside the windows' common
// parts.
#pragma once

#include <cstdint>

class ItemData;
struct InputItem;

// What an item's window asks the allocation dialogs. The key dialog
// assigns its key to `*heldKey` when given (the picker's key while the key
// dialog runs from it), else to the working copy's header; `productFlags`
// holds the 20 flags of the products the key must serve. The picker lists
// the centres that serve `product` (0-based, -1 all) and answers with the
// chosen centre (null: cancelled or none chosen); its key goes into the
// working copy's header.
struct AllocationRequest {
  ItemData* work = nullptr;
  int product = -1;
  const std::int16_t* productFlags = nullptr;
  InputItem* chosenCentre = nullptr;
  std::uint8_t* heldKey = nullptr;
  InputItem* item = nullptr;  // set by the dialogs' openers from the request's object
};
