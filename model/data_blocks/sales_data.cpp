/*
 * Brings sales blocks to their starting state: the image is filled and its fixed fields set, then
 * the entry vectors are sized to the slot's production periods and each element is initialised.
 * Both block kinds share one template for the head, because the fields it sets have the same names
 * in both images. The offsets in the image start at 0, while the entries themselves live in the
 * vectors beside it.
 */
#include "model/data_blocks/sales_data.h"

#include "model/data_blocks/block_defaults.h"

void init_sales_period(SalesEntry& e, int flag) {
  e = SalesEntry{};
  if (flag) block_defaults::apply_entry_form(e);
}

void init_share_entry(ShareEntry& e) {
  e.available = 0.0;
  e.carried = 0.0;
  e.share = 100.0;
}

namespace {

template <class Image>
void init_sales_head(Image& r, int product, int slot) {
  // The fill covers the whole image, so it has to come before the fields set below.
  fill_image_with_ones(r);
  init_item_header(r.header, block_defaults::currency(slot), settings.defaultColumn);
  r.productNumber = static_cast<std::int8_t>(product);
  r.stockCoverage = static_cast<float>(settings.defaultCoverage);
  r.entries = 0;
}

}  // namespace

void init_sales_data(SalesData& block, int product, int slot) {
  init_sales_head(block.image, product, slot);
  block.costCentreItem = nullptr;
  const int q = block_defaults::project(slot).productionPeriods();
  block.entries.assign(static_cast<std::size_t>(q), SalesEntry{});
  for (auto& e : block.entries) init_sales_period(e, 1);
}

void init_sales_programme_data(SalesProgrammeData& block, int product, int slot) {
  init_sales_head(block.image, product, slot);
  block.costCentreItem = nullptr;
  block.image.shareEntries = 0;
  block.image.value = 100.0;
  block.image.share = 100.0;
  const int q = block_defaults::project(slot).productionPeriods();
  block.entries.assign(static_cast<std::size_t>(q), SalesEntry{});
  for (auto& e : block.entries) init_sales_period(e, 1);
  block.shareEntries.assign(static_cast<std::size_t>(q), ShareEntry{});
  for (auto& e : block.shareEntries) init_share_entry(e);
}

std::int8_t* sales_product_number(ItemData& block) {
  switch (block.type()) {
    // The cast relies on type() naming the block's real class. The pointer leads into the block's
    // own image, so it is writable and lasts no longer than the block.
    case ItemDataType::Sales: return &static_cast<SalesData&>(block).image.productNumber;
    case ItemDataType::SalesProgramme: return &static_cast<SalesProgrammeData&>(block).image.productNumber;
    default: return nullptr;
  }
}
