/*
 * Tells whether a product is sold by amounts alone, by walking its sales tree once, collecting in
 * SalesSeen what the leaves hold, and then judging the flags together.
 */
#include "engine/items/product_quantities.h"

#include "engine/items/production_per_product.h"
#include "model/data_blocks/sales_data.h"
#include "model/tree/input_item.h"

namespace {

struct SalesSeen {
  bool quantity = false;
  bool amount = false;
  bool programme = false;
};

// The item and the items below it; the leaves' entries count.
void look_at(const InputItem& item, SalesSeen& seen) {
  for (const InputItem* child = item.firstChild; child != nullptr; child = child->nextSibling) look_at(*child, seen);
  // A group's own block is skipped, so entries left on an item with children do not count.
  if (item.firstChild != nullptr || !item.data) return;
  if (item.data->type() == ItemDataType::SalesProgramme) {
    seen.programme = true;
    return;
  }
  const auto* block = dynamic_cast<const SalesData*>(item.data.get());
  if (block == nullptr) return;
  for (const SalesEntry& e : block->entries) {
    seen.quantity = seen.quantity || e.quantity != 0.0;
    seen.amount = seen.amount || e.amount != 0.0;
  }
}

}  // namespace

bool product_sold_by_amount_only(int product, int slot) {
  const InputItem* sales = product_sales_item(product, slot);
  if (sales == nullptr) return false;
  SalesSeen seen;
  look_at(*sales, seen);
  // Entries that are all zero set no flag, so they give false like missing sales.
  return !seen.programme && !seen.quantity && seen.amount;
}
