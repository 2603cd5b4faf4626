// What the investment and the production-cost window share: the item's name,
// its currency, escalation and column, the button that picks the item's cost
// centre or allocation key, the input line and mini buttons of the period
// grid, the check of a changed name and the store's frame. Both layouts give
// these children the same names (NameTEd, CurrencyPanel, AllocBut, ...); the
// window's own parts stay with the window.
#pragma once

#include "framework/input_grid.h"
#include "framework/window_recipe.h"

struct InputItem;
class ItemData;
struct VgmWidget;
struct WindowRequest;

// The part of the two windows' private blocks that this file reads.
struct CostLineState : PrivateBlock {
  InputItem* item = nullptr;
  int slot = 0;
  InputGrid bar;
  // The item's working copy.
  virtual ItemData& work_data() = 0;
  // The product a cost centre is picked for; -1: any.
  virtual int centre_product() const { return -1; }
  void visit_work_blocks(const std::function<void(ItemData&)>& visit) override { visit(work_data()); }
};

// The callbacks of the name, the currency combo, the escalation, the
// column pair, the allocation button and the input line with its mini
// buttons (those of the window's children that the window has).
void set_cost_line_callbacks(VgmWidget* window);
// Shows the item's name (typed only for a user item), its currency,
// escalation and column from the working copy.
void fill_cost_line_head(VgmWidget* window, CostLineState& s);
// The currency and the column chosen into the working copy's header.
void read_cost_line_head(VgmWidget* window, CostLineState& s);
// Whether the user item's name field reads otherwise than the stored name.
bool cost_line_name_changed(VgmWidget* window, const CostLineState& s);
// The modified hook's frame: the head read, then the data compared by the
// window (dataChanged), the results kept while the data stand.
int cost_line_modified(VgmWidget* window, int* keepResults, bool (*dataChanged)(const CostLineState&));
// The store's first step (a user item's name, the head into the working
// copy) and its last (the project modified, the item's line redrawn).
void begin_cost_line_store(VgmWidget* window, CostLineState& s);
void finish_cost_line_store(const CostLineState& s, int keepResults);
