// The head of the printed forms of a sales item (the sales programme's and
// the derived last product's): the branch, the item, up to two ancestors,
// the product, currency, market and escalation, in the report language.
// Lines without content close up, 20 units each.
#pragma once

#include <string>
#include <vector>

struct InputItem;
struct ItemDataHeader;
struct VgmWidget;

struct SalesFormHead {
  VgmWidget* headline = nullptr;
  VgmWidget* name = nullptr;
  VgmWidget* parent1 = nullptr;
  VgmWidget* parent2 = nullptr;
  VgmWidget* product = nullptr;
  VgmWidget* currency = nullptr;
  VgmWidget* market = nullptr;
  VgmWidget* escalation = nullptr;
  // Every widget below the product line, in their order on the form.
  std::vector<VgmWidget*> below;
};

void fill_sales_form_head(const SalesFormHead& head, const InputItem* item, const ItemDataHeader& header, int slot);

// The month and year production period `period` (from 1) starts.
std::string sales_form_period(int period, int slot);
