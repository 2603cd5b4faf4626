/*
 * Compares, counts and fills allocation keys held in a caller's vector, where a key's position
 * serves as its number. Only count_key_uses() walks the slot's input tree, and it rewrites the use
 * counts alone. Product flags are compared as zero or non-zero, and flag arrays passed in need a
 * place for each product.
 */
#include "windows/setup/allocation_keys.h"

#include "engine/items/allocation_keys.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"

namespace {

// Items whose blocks carry an allocation key: investment, production cost,
// financing and tax items.
bool carries_key(const InputItem& item) {
  return item.kind == kindInvestment || item.kind == kindProductionCosts || item.kind == kindFinancing ||
         item.kind == kindTaxes;
}

// Siblings are handled by the loop and children by recursion. Children are visited even when their
// parent carries no key, and a key number beyond the table is not counted.
void count_uses(InputItem* item, std::vector<AllocationKey>& keys) {
  for (; item; item = item->nextSibling) {
    if (carries_key(*item) && item->data) {
      if (const ItemDataHeader* h = item->data->header(); h && h->allocationKeyNumber < keys.size()) {
        ++keys[h->allocationKeyNumber].image.useCount;
      }
    }
    count_uses(item->firstChild, keys);
  }
}

}  // namespace

bool key_fits_products(const AllocationKey& key, const std::int16_t* flags, int slot) {
  if (key.image.number < firstUserKey) return true;
  if (!key.image.defined) return false;
  const int products = slots[slot].data.productCount();
  for (int p = 0; p < products; ++p) {
    // A product beyond the key's stored flags counts as not flagged, so a shorter flag list can
    // still fit.
    const int own = p < static_cast<int>(key.productFlags.size()) ? key.productFlags[static_cast<std::size_t>(p)] : 0;
    if ((own != 0) != (flags[p] != 0)) return false;
  }
  return true;
}

int first_free_user_key(const std::vector<AllocationKey>& keys) {
  for (int k = firstUserKey; k < allocationKeyTableSize && k < static_cast<int>(keys.size()); ++k) {
    if (!keys[static_cast<std::size_t>(k)].image.defined) return k;
  }
  return -1;
}

void count_key_uses(std::vector<AllocationKey>& keys, int slot) {
  const ProjectData& data = slots[slot].data;
  // Reset before the early return, so that switched-off keys or an empty tree leave zero counts
  // and not old ones.
  for (AllocationKey& k : keys) k.image.useCount = 0;
  if (!data.image.allocationKeysEnabled || keys.empty() || !data.inputRoot) return;
  count_uses(data.inputRoot, keys);
}

// With flags 1, 0, 1 the count is 2 and products 0 and 2 get 50.0 each. Without a flagged product
// the function returns early, which also avoids dividing by zero.
void spread_equal_key(AllocationKey& key, const std::int16_t* flags, int productCount) {
  int n = 0;
  for (int p = 0; p < productCount; ++p) n += flags[p] ? 1 : 0;
  if (n == 0) return;
  if (static_cast<int>(key.shares.size()) < productCount) key.shares.resize(static_cast<std::size_t>(productCount), 0.0);
  for (int p = 0; p < productCount; ++p) {
    if (flags[p]) key.shares[static_cast<std::size_t>(p)] = 100.0 / n;
  }
}

bool same_key(const AllocationKey& a, const AllocationKey& b, int productCount) {
  if (a.image.number != b.image.number || a.image.nameNumber != b.image.nameNumber || a.image.defined != b.image.defined ||
      a.hasShares() != b.hasShares() || a.productFlags.empty() != b.productFlags.empty())
    return false;
  // Shares and flags are compared only where both keys have a place for the product; shares must
  // match exactly.
  for (int p = 0; p < productCount; ++p) {
    const auto i = static_cast<std::size_t>(p);
    if (i < a.shares.size() && i < b.shares.size() && a.shares[i] != b.shares[i]) return false;
    if (i < a.productFlags.size() && i < b.productFlags.size() && a.productFlags[i] != b.productFlags[i]) return false;
  }
  return true;
}
