/*
 * Recomputes a tree of sales programmes from the top down and marks each item on the way back up.
 * An item's block first takes its share of the parent's value and quantities, then its chain of
 * periods is run, and after that its children draw on the fresh figures. The check that sibling
 * shares make a whole follows once the group has been walked.
 */
#include "engine/items/share_tree.h"

#include <algorithm>
#include <cstddef>

#include "model/data_blocks/sales_data.h"
#include "model/data_blocks/whole_share.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"

namespace {


ShareMarkHook markHook = nullptr;

SalesProgrammeData* programme_of(InputItem* item) {
  if (item == nullptr || item->data == nullptr || item->data->type() != ItemDataType::SalesProgramme) return nullptr;
  return static_cast<SalesProgrammeData*>(item->data.get());
}

// The parent's derived quantity of period i; a parent without a programme
// block (or a short one) passes nothing.
double derived_of(const SalesProgrammeData* parent, std::size_t i) {
  if (parent == nullptr || i >= parent->shareEntries.size()) return 0.0;
  return parent->shareEntries[i].available;
}

// A share of 50 under a parent value of 60 gives 30. When the block has fewer entries than there
// are periods, the total share is still updated but the quantities stay as they were.
void recompute_item(SalesProgrammeData& block, const SalesProgrammeData* parent, double parentValue, int periods) {
  const double share = block.image.share;
  block.image.value = parentValue * share / wholeShare;
  const auto n = static_cast<std::size_t>(periods);
  if (block.shareEntries.size() < n || block.entries.size() < n) return;
  for (std::size_t i = 0; i < n; ++i) {
    const double flowing = derived_of(parent, i) * share / wholeShare;
    // The chain takes the first period's carried quantity as given, so it has to be set here;
    // those of later periods are overwritten there.
    block.shareEntries[i].carried = flowing;
    block.shareEntries[i].available = flowing;
  }
  run_programme_chain(block, 0, n);
}

}  // namespace

void run_programme_chain(SalesProgrammeData& block, std::size_t from, std::size_t periods) {
  const std::size_t n = std::min({periods, block.shareEntries.size(), block.entries.size()});
  for (std::size_t i = from; i < n; ++i) {
    ShareEntry& entry = block.shareEntries[i];
    if (i > from) {
      const ShareEntry& before = block.shareEntries[i - 1];
      // With 100 carried and a sales share of 40, 60 stay unsold; 50 newly available then make 110
      // for this period. The carried quantity of period `from` itself is not recomputed, so the
      // caller must have set it.
      entry.carried = (wholeShare - before.share) * before.carried / wholeShare + entry.available;
    }
    SalesEntry& sold = block.entries[i];
    sold.quantity = entry.carried * entry.share / wholeShare;
    sold.amount = sold.quantity * sold.unitPrice;
  }
}

void set_share_mark_hook(ShareMarkHook hook) { markHook = hook; }

void mark_share_node(InputItem* item, int ok, int slot) {
  if (item == nullptr || item->level <= 1) return;
  item->dataState = ok != 0 ? itemComplete : itemInError;
  if (markHook != nullptr) markHook(item, slot);
}

int recompute_share_tree(InputItem* first, InputItem* parent, double parentValue, int slot) {
  if (first == nullptr) return 1;
  const int periods = slot >= 0 && slot < slotCount ? slots[slot].data.productionPeriods() : 0;
  const SalesProgrammeData* parentBlock = programme_of(parent);
  bool allOk = true;
  bool blocksOk = true;
  double sum = 0.0;
  for (InputItem* item = first; item != nullptr; item = item->nextSibling) {
    SalesProgrammeData* block = programme_of(item);
    double itemValue = 0.0;
    if (block != nullptr) {
      recompute_item(*block, parentBlock, parentValue, periods);
      sum += block->image.share;
      itemValue = block->image.value;
    } else {
      blocksOk = false;
    }
    // This must follow recompute_item, because the children read the available quantities just
    // written to this item's block. A leaf gets 1 back and is complete if it has a block.
    const int below = recompute_share_tree(item->firstChild, item, itemValue, slot);
    const int ok = below != 0 && block != nullptr ? 1 : 0;
    mark_share_node(item, ok, slot);
    if (ok == 0) allOk = false;
  }
  const bool sumOk = shares_make_whole(sum) && blocksOk;
  // In a nested call the caller marks the same item again, then also counting errors further down.
  // The parent of the outermost group keeps this mark, which reflects its direct children alone.
  mark_share_node(first->parent, sumOk ? 1 : 0, slot);
  return allOk && sumOk ? 1 : 0;
}
