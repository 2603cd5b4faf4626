/*
 * Builds the allocation key table and finds the names keys are shown under. Making the table gives
 * each key its defaults, and only key 5 also gets flags and shares there, by passing through the
 * initialiser. User keys keep name number 0 and empty vectors until they are initialised
 * themselves. The product count is looked up by slot, so the slot's products decide how long the
 * vectors are.
 */
#include "model/records/allocation_key.h"

#include "model/data_blocks/block_defaults.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/records/name_source.h"
#include "model/text/texts.h"

void init_allocation_key(AllocationKey& key, int n, const std::int16_t* flags, int slot) {
  if (n > 5) {
    // A user key is named after template text 361; an existing name is replaced.
    const int existing = key.image.nameNumber;
    const int count = slot >= 0 && slot < slotCount ? slots[slot].dynamicNameCount() : 0;
    // Name number 7 of 9 is overwritten in place; 0 or a number past the last name appends a new
    // one.
    key.image.nameNumber = store_template_name(existing >= 1 && existing <= count ? existing : 0, 361, slot);
  }
  const int products = block_defaults::project(slot).productCount();
  const auto size = static_cast<std::size_t>(products);
  key.productFlags.assign(size, 0);
  for (std::size_t i = 0; i < size; ++i) key.productFlags[i] = flags ? flags[i] : 0;
  key.shares.assign(size, 0.0);
  // Without products both vectors stay empty, and the division below is never reached.
  if (products == 0) return;
  if (n == 5) {
    // Key 5 spreads evenly whatever the flags say: 4 products get 25.0 each.
    for (auto& s : key.shares) s = 100.0 / products;
  } else {
    for (std::size_t i = 0; i < size; ++i) {
      // The first flagged product takes the whole 100 %: flags 0,1,1 give shares 0,100,0.
      if (key.productFlags[i]) {
        key.shares[i] = 100.0;
        break;
      }
    }
  }
}

void make_allocation_key(AllocationKey& key, int n, int slot) {
  auto& r = key.image;
  fill_image_with_ones(r);
  r.number = static_cast<std::uint8_t>(n);
  r.nameNumber = n < builtInKeyCount ? firstBuiltInKeyName + n : 0;
  r.useCount = 0;
  r.defined = n < 6 ? 1 : 0;
  r.shares = 0;
  r.productFlags = 0;
  key.shares.clear();
  key.productFlags.clear();
  if (n == 5) {
    const int products = block_defaults::project(slot).productCount();
    const std::vector<std::int16_t> flags(static_cast<std::size_t>(products), 1);
    init_allocation_key(key, 5, flags.data(), slot);
  }
}

void make_allocation_keys(ProjectData& data, int slot) {
  data.allocationKeys.assign(allocationKeyTableSize, AllocationKey{});
  for (int n = 0; n < allocationKeyTableSize; ++n)
    make_allocation_key(data.allocationKeys[static_cast<std::size_t>(n)], n, slot);
}

namespace {

// A built-in key is named by its number, whatever name its record holds.
std::string built_in_key_name(int k, int output, int slot) {
  return item_name(firstBuiltInKeyName + k, templateNamed, output, slot);
}

}  // namespace

std::string allocation_key_name(const AllocationKey& key, int k, int output, int slot) {
  if (k < 0 || slot < 0 || slot >= slotCount) return {};
  if (k < builtInKeyCount) return built_in_key_name(k, output, slot);
  return item_name(key.image.nameNumber, userNamedItem, output, slot);
}

std::string allocation_key_name(int k, int output, int slot) {
  if (k < 0 || slot < 0 || slot >= slotCount) return {};
  if (k < builtInKeyCount) return built_in_key_name(k, output, slot);
  // Built-in names were answered above, so they need no key table.
  const std::vector<AllocationKey>& keys = slots[slot].data.allocationKeys;
  if (k >= static_cast<int>(keys.size())) return {};
  return allocation_key_name(keys[static_cast<std::size_t>(k)], k, output, slot);
}
