// The allocation-key dialog (win_all Win1) and the cost-centre picker
// (win_all Win2), which the windows of investment, production-cost, loan
// and tax items open by their kinds with an AllocationRequest as the
// request's `first`; and the cost-centre window (win_cc Win1) with its list
// of the items a changed product set corrects (win_cc Win2).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/window_registry.h"

class ItemData;
struct VgmWidget;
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

extern const WindowModule allocationKeyDialog;
// The text a cell of the open key dialog's key list shows ("" outside).
std::string allocation_key_cell(VgmWidget* dialog, int column, int row);
extern const WindowModule costCentrePicker;

// One item of the correction list: `moveUp` 1 moves the item's cost centre
// up to its level-2 centre, 0 gives it the default allocation key.
struct CostLinkEntry;
extern const WindowModule costCentreWindow;
extern const WindowModule costLinkList;
