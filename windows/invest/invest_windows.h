// The window modules of the investment items: what the window table
// registers, and the working state they share.
#pragma once

#include <cstdint>

#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "model/data_blocks/investment_data.h"
#include "windows/common/input_grid.h"

struct InputItem;
struct PrintPage;
struct PrintPageRequest;

// win_inv: the investment window (Win1), the disposal details of one
// period's investment (Win2: object the entry, values[0] its index,
// values[1] the caller's leading-row flag), the read-only view (Win3).
extern const WindowModule investmentWindow;
extern const WindowModule investmentEntryDialog;

// The printed form of an investment item.
int make_win_inv_print_page(const PrintPageRequest& request, PrintPage* page);

// What an item's window asks the allocation dialogs (request.first): the
// working copy whose header takes the key, the product of a single-product
// cost item (-1: all products), the 20 product flags the key must serve
// (the key dialog); the picker answers with the chosen cost centre.
struct AllocationRequest {
  ItemData* work = nullptr;
  int product = -1;
  const std::int16_t* productFlags = nullptr;
  InputItem* chosenCentre = nullptr;
};

// The investment window's private block; the item's workCopy is `work`.
struct InvestmentWindowState : PrivateBlock {
  InvestmentData work;
  InputItem* item = nullptr;
  int slot = 0;
  int leadingRow = 0;  // 1: the grid shows entry 0 as its first row
  int rows = 0;        // the last data row: periodCount + leadingRow
  InputGrid input;
};
