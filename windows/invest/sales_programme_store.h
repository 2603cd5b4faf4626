// The store of the two sales programme windows (a sales item's own, and a
// derived last product's): what their private blocks tell it, whether the
// window changed anything, the store itself and the opening that is refused
// while the item's economic valuation is open.
#pragma once

#include <cstring>
#include <memory>

#include "framework/window_recipe.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "windows/invest/sales_window_parts.h"

struct VgmWidget;
struct WindowRequest;

// The part of a sales programme window's private block that the store
// reads; each window gives its working copy through these.
struct SalesProgrammeState : SalesWindowState {
  VgmWidget* nameField = nullptr;
  SalesCurrencyPanel currency;
  virtual ItemDataHeader& work_header() = 0;
  // The item's committed block of the window's kind, or null.
  virtual ItemData* committed_block(InputItem& item) const = 0;
  // A block as a new item's would start.
  virtual std::unique_ptr<ItemData> new_block(int slot) const = 0;
  // Nothing but defaults: stored as no data at all.
  virtual bool work_is_default() const { return false; }
  // The working copy differs from the committed block in what it stores.
  virtual bool work_differs(const ItemData& committed) const = 0;
  // The working copy into the committed block.
  virtual void commit_work(ItemData& committed) const = 0;
};

// The block over a working copy of type Data (a sales item's programme or a
// derived product's), a new block started by init; the header, the product
// and the stock coverage compared and stored alike, the window adds its
// entries.
template <class Data, void (*init)(Data& block, int product, int slot)>
struct SalesProgrammeOf : SalesProgrammeState {
  Data work;

  // The working copy from the item's committed block, or as a new block
  // starts: its header and stock coverage; the committed block, or null,
  // for the window's own parts.
  const Data* start_work(InputItem& item, int slot) {
    item.workCopy = &work;
    productNumber = item.key[0];
    rows = slots[slot].data.productionPeriods();
    init(work, productNumber, slot);
    const auto* committed = dynamic_cast<const Data*>(item.data.get());
    if (committed) {
      work.image.header = committed->image.header;
      work.image.stockCoverage = committed->image.stockCoverage;
    }
    return committed;
  }
  ItemDataHeader& work_header() override { return work.image.header; }
  ItemData* committed_block(InputItem& item) const override { return dynamic_cast<Data*>(item.data.get()); }
  std::unique_ptr<ItemData> new_block(int slot) const override {
    auto block = std::make_unique<Data>();
    init(*block, productNumber, slot);
    return block;
  }
  bool head_differs(const Data& committed) const {
    return std::memcmp(&committed.image.header, &work.image.header, sizeof(ItemDataHeader)) != 0 ||
           committed.image.productNumber != work.image.productNumber;
  }
  void commit_head(Data& committed) const {
    committed.image.header = work.image.header;
    committed.image.productNumber = work.image.productNumber;
    committed.image.stockCoverage = work.image.stockCoverage;
  }
};

// The item's name field and the currency panel, kept for the store and
// shown from the working copy's header.
void show_programme_head(SalesProgrammeState& s, VgmWidget* nameField, const SalesCurrencyPanel& currency,
                         const InputItem& item, int slot);

// The modified hook and the store of either window.
int sales_programme_modified(VgmWidget* window, int, int* keepResults);
void store_sales_programme(VgmWidget* window, int keepResults);
