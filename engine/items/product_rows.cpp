/*
 * Reads production rows from the product tables and uses them in two ways: stored in the slot, or
 * summed into the derived last product's available quantities. The derivation ends by calling the
 * function installed through set_share_tree_recompute, one pointer for the whole program. Both
 * uses need the product tables filled beforehand.
 */
#include "engine/items/product_rows.h"

#include <vector>

#include "engine/tables/row_lookup.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/tree/input_item.h"

namespace {

ShareTreeRecompute shareTreeRecompute = nullptr;

std::vector<double> production_row(int table, int periods) {
  std::vector<double> row(static_cast<std::size_t>(periods) + 4, 0.0);
  read_table_row(row.data(), table, periods + 4, productionQuantityRow);
  return row;
}

}  // namespace

void set_share_tree_recompute(ShareTreeRecompute recompute) { shareTreeRecompute = recompute; }

int run_share_tree_recompute(InputItem* item, InputItem* parent, double value, int slot) {
  return shareTreeRecompute != nullptr ? shareTreeRecompute(item, parent, value, slot) : 0;
}

void derive_last_product(int baseTable, int slot) {
  ProjectData& data = slots[slot].data;
  const int products = data.productCount();
  const int periods = data.productionPeriods();
  if (products < 1 || products > static_cast<int>(data.products.size())) return;
  std::vector<double> available(static_cast<std::size_t>(periods) + 4, 0.0);
  const ProductRecord& last = data.products[static_cast<std::size_t>(products) - 1];
  if (last.parameters != nullptr) available[0] = last.parameters->stockQuantity;
  // The last product is left out, being the one derived. With an opening stock of 50, productions
  // of 100 and 40 and factors 0.5 and 0.25, the first period gets 50 + 50 + 10 = 110.
  for (int p = 1; p < products; ++p) {
    std::vector<double> row = production_row(baseTable + p, periods);
    const double factor = data.products[static_cast<std::size_t>(p) - 1].image.derivationFactor;
    for (double& v : row) v *= factor;
    row_operate(available.data(), row.data(), available.data(), periods + 4, '+');
  }
  InputItem* salesItem = last.salesItem;
  // The sums go into a programme block; with another kind of sales block, or none, they are
  // dropped and no recomputation runs.
  if (salesItem == nullptr || salesItem->data == nullptr || salesItem->data->type() != ItemDataType::SalesProgramme) {
    return;
  }
  auto& block = static_cast<SalesProgrammeData&>(*salesItem->data);
  for (int t = 0; t < periods && t < static_cast<int>(block.shareEntries.size()); ++t) {
    block.shareEntries[static_cast<std::size_t>(t)].available = available[static_cast<std::size_t>(t)];
  }
  if (shareTreeRecompute != nullptr) shareTreeRecompute(salesItem, salesItem, 100.0, slot);
}

void store_product_rows(int baseTable, int slot) {
  ProjectSlot& s = slots[slot];
  const int products = s.data.productCount();
  const int periods = s.data.productionPeriods();
  // Index p is the product number, so the last usable row is size - 1; products beyond it are not
  // stored.
  const int last = static_cast<int>(s.productRows.size()) - 1;
  for (int p = 1; p <= products && p <= last; ++p) {
    s.productRows[static_cast<std::size_t>(p)] = production_row(baseTable + p, periods);
  }
}
