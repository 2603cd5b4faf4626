/*
 * Writes an edited product list back into the project and keeps in step what depends on product
 * numbers: cost and sales branches, the cost centres' product flags and the allocation keys'
 * shares. store_product_list removes deleted products and normalises the keys at the old
 * positions, then takes a snapshot, and only afterwards renumbers branches, moves flags and shares
 * and writes the records. New branches, outline refreshes and the closing call follow. Until the
 * records are written, listPosition holds a product's committed number, or 0 for an added one, and
 * the moves depend on it.
 */
#include "windows/setup/product_propagation.h"

#include <array>
#include <map>

#include "engine/items/allocation_keys.h"
#include "framework/item_edits.h"
#include "framework/item_store.h"
#include "framework/window_context.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/root_types.h"
#include "windows/setup/allocation_keys.h"

namespace {

constexpr int branchKeyCommon = 1;   // definition key of the common cost branch
constexpr int branchKeyProduct = 2;  // definition key of a product's branch and sales item

// Gives null for a missing item, an item without data or data of another kind, so tree walks can
// pass in whatever node they meet.
CostCentreData* centre_of(InputItem* item) {
  return item && item->data ? dynamic_cast<CostCentreData*>(item->data.get()) : nullptr;
}

// Every cost-centre item: the chain from first, each with its descendants.
template <class F>
void for_each_centre(InputItem* first, F f) {
  // The next sibling is read after f has run, so f may change a centre's data but must not delete
  // its item.
  for (InputItem* p = first; p; p = p->nextSibling) {
    for_each_centre(p->firstChild, f);
    if (CostCentreData* cc = centre_of(p)) f(*cc);
  }
}

bool valid_index(int i) { return i >= 0 && i < maxProducts; }

std::vector<AllocationKey>& keys_of(int slot) { return slots[slot].data.allocationKeys; }

bool user_key_with_arrays(const AllocationKey& key, int number) {
  return number >= firstUserKey && key.image.defined != 0;
}

// The two arrays grow separately because their lengths may differ; places skipped on the way are
// filled with 0.
void put(std::vector<std::int16_t>& flags, std::vector<double>& shares, int i, std::int16_t flag, double share) {
  const auto at = static_cast<std::size_t>(i);
  if (at >= flags.size()) flags.resize(at + 1, 0);
  if (at >= shares.size()) shares.resize(at + 1, 0.0);
  flags[at] = flag;
  shares[at] = share;
}

// Leaves of the groups whose blocks carry a key.
template <class F>
void for_each_keyed_leaf(InputItem* item, F f) {
  for (; item; item = item->nextSibling) {
    // An item with children counts only as a group: its own header is passed over.
    if (item->firstChild) {
      for_each_keyed_leaf(item->firstChild, f);
    } else if (item->data) {
      if (ItemDataHeader* h = item->data->header()) f(*h);
    }
  }
}

// A root without children is treated as its own leaf. Both functions that take keys away use this
// walk to redirect items, so an item it did not reach would keep the number of a key that is gone.
template <class F>
void for_each_keyed_item(int slot, F f) {
  for (int rootType : {1, 3, 19, 20, 8}) {
    if (InputItem* root = slots[slot].data.itemRoot(rootType)) {
      if (root->firstChild) {
        for_each_keyed_leaf(root->firstChild, f);
      } else if (root->data) {
        if (ItemDataHeader* h = root->data->header()) f(*h);
      }
    }
  }
}

template <class F>
void for_each_cost_record(InputItem* first, F f) {
  for (InputItem* p = first; p; p = p->nextSibling) {
    for_each_cost_record(p->firstChild, f);
    if (p->data && p->data->type() == ItemDataType::Cost) f(static_cast<CostData&>(*p->data).image);
  }
}

// The records below a product's cost branch (the branch itself when it
// has no children).
InputItem* cost_chain_of(InputItem* branch) { return branch && branch->firstChild ? branch->firstChild : branch; }

// Four products get 25 each; a count of 0 avoids the division and leaves both arrays empty.
void spread_equally(AllocationKey& key, int count) {
  key.productFlags.assign(static_cast<std::size_t>(count), 1);
  key.shares.assign(static_cast<std::size_t>(count), count > 0 ? 100.0 / count : 0.0);
}

}  // namespace

// Sets the flag only in the chain starting at first, not in descendants, whereas clearing and
// moving go through the whole tree.
void set_product_flag_in_cost_centres(InputItem* first, int i) {
  if (!valid_index(i)) return;
  for (InputItem* p = first; p; p = p->nextSibling) {
    if (CostCentreData* cc = centre_of(p)) cc->image.productFlags[i] = 1;
  }
}

void clear_product_flag_in_cost_centres(InputItem* first, int i) {
  if (!valid_index(i)) return;
  for_each_centre(first, [i](CostCentreData& cc) { cc.image.productFlags[i] = 0; });
}

void move_product_flag_in_cost_centres(InputItem* first, int a, int b) {
  if (!valid_index(a) || !valid_index(b) || a == b) return;
  for_each_centre(first, [a, b](CostCentreData& cc) {
    // The previous flag of b is lost, so several moves in a row need an order in which no target
    // is still to be read.
    cc.image.productFlags[b] = cc.image.productFlags[a];
    cc.image.productFlags[a] = 0;
  });
}

bool drop_unused_cost_centres(InputItem* first, int productCount, int slot) {
  bool dropped = false;
  for (InputItem* p = first; p;) {
    // Read first, because p may be deleted below. The recursive call stands before the || so that
    // it runs even when something was already dropped.
    InputItem* next = p->nextSibling;
    if (p->firstChild) dropped = drop_unused_cost_centres(p->firstChild, productCount, slot) || dropped;
    if (CostCentreData* cc = centre_of(p)) {
      bool used = false;
      // Flags from productCount upwards do not count: with 3 products left, a centre flagged only
      // at index 3 is unused.
      for (int i = 0; i < productCount && i < maxProducts; ++i) used = used || cc->image.productFlags[i] != 0;
      if (!used) {
        delete_items(p, 1, 0, slot);
        dropped = true;
      }
    }
    p = next;
  }
  return dropped;
}

void set_product_in_keys(int i, int v, int slot) {
  if (!valid_index(i)) return;
  std::vector<AllocationKey>& keys = keys_of(slot);
  for (int n = firstUserKey; n < static_cast<int>(keys.size()); ++n) {
    AllocationKey& key = keys[static_cast<std::size_t>(n)];
    // The share becomes 0 whatever v is, so a product switched on here still has no part in the
    // distribution.
    if (user_key_with_arrays(key, n)) put(key.productFlags, key.shares, i, static_cast<std::int16_t>(v), 0.0);
  }
}

void move_product_in_keys(int a, int b, int slot) {
  if (!valid_index(a) || !valid_index(b) || a == b) return;
  std::vector<AllocationKey>& keys = keys_of(slot);
  for (int n = firstUserKey; n < static_cast<int>(keys.size()); ++n) {
    AllocationKey& key = keys[static_cast<std::size_t>(n)];
    if (!user_key_with_arrays(key, n)) continue;
    const auto at = static_cast<std::size_t>(a);
    // Flag and share are copied out before put, which may resize the arrays; places not yet there
    // read as 0.
    const std::int16_t flag = at < key.productFlags.size() ? key.productFlags[at] : 0;
    const double share = at < key.shares.size() ? key.shares[at] : 0.0;
    put(key.productFlags, key.shares, b, flag, share);
    put(key.productFlags, key.shares, a, 0, 0.0);
  }
}

void resize_key_arrays(int oldCount, int newCount, int slot) {
  if (oldCount == newCount || newCount < 0) return;
  std::vector<AllocationKey>& keys = keys_of(slot);
  for (int n = equalKey; n < static_cast<int>(keys.size()); ++n) {
    AllocationKey& key = keys[static_cast<std::size_t>(n)];
    if (key.image.defined == 0) continue;
    if (n == equalKey) {
      // The equal key has no values of the user's: it spreads over all.
      spread_equally(key, newCount);
      continue;
    }
    // Shrinking cuts from the end, whichever product stood there, so this alone does not follow
    // products that changed places.
    key.productFlags.resize(static_cast<std::size_t>(newCount), 0);
    key.shares.resize(static_cast<std::size_t>(newCount), 0.0);
  }
}

// Scales each user key's shares to a sum of 100: after the first of 50, 30 and 20 is set to 0, the
// sum is 50 and the result is 0, 60 and 40. The return value tells whether an item lost its key,
// not whether shares were scaled.
bool normalise_allocation_keys(int count, int slot) {
  bool reset = false;
  std::vector<AllocationKey>& keys = keys_of(slot);
  for (int n = firstUserKey; n < static_cast<int>(keys.size()); ++n) {
    AllocationKey& key = keys[static_cast<std::size_t>(n)];
    if (key.image.defined == 0) continue;
    double sum = 0.0;
    for (int i = 0; i < count && i < static_cast<int>(key.shares.size()); ++i) sum += key.shares[static_cast<std::size_t>(i)];
    if (sum > 0.0) {
      for (int i = 0; i < count && i < static_cast<int>(key.shares.size()); ++i) {
        key.shares[static_cast<std::size_t>(i)] = key.shares[static_cast<std::size_t>(i)] / sum * 100.0;
      }
      continue;
    }
    // With no positive sum there is nothing to scale, so items using the key go back to the
    // default key. The emptied entry stays in the vector, because keys are known by their index
    // and erasing it would shift the later ones.
    for_each_keyed_item(slot, [&](ItemDataHeader& h) {
      if (h.allocationKeyNumber == n) {
        h.allocationKeyNumber = settings.defaultKeyNumber;
        reset = true;
      }
    });
    key.image.defined = 0;
    key.productFlags.clear();
    key.shares.clear();
  }
  return reset;
}

void switch_off_allocation_keys(int slot) {
  ProjectData& data = slots[slot].data;
  if (data.allocationKeys.empty()) return;
  // Items are redirected before the keys are cleared, so none is left with the number of a removed
  // key.
  for_each_keyed_item(slot, [](ItemDataHeader& h) { h.allocationKeyNumber = settings.defaultKeyNumber; });
  data.allocationKeys.clear();
  data.image.allocationKeyCount = 0;
}

void convert_product_costs_to_unit_form(InputItem* first, double capacity) {
  for_each_cost_record(first, [capacity](CostDataImage& r) { convert_cost_to_unit_form(r, true, capacity); });
}

void rescale_product_costs(InputItem* first, double oldCapacity, double newCapacity, CostRescale& state) {
  for_each_cost_record(first, [&](CostDataImage& r) {
    // The state is handed to each call and allowed is tested afresh, so once it turns false the
    // remaining records stay as they are.
    if (state.allowed) rescale_cost_record(r, oldCapacity, newCapacity, state);
  });
}

namespace {

// The per-product values as they were before the store: every product's
// flags and shares are carried from its committed position to its new one
// out of this copy, so that no move overwrites a value another move reads.
struct PerProductSnapshot {
  struct Centre {
    CostCentreData* data;
    bool topLevel;  // the first cost centre or one of its siblings
    std::array<std::int16_t, maxProducts> flags;
  };
  std::vector<Centre> centres;
  std::map<int, AllocationKey> keys;  // defined user keys by number
};

// The snapshot keeps pointers to the live cost centre data, so no cost centre may be deleted
// before carry_per_product_values has used it.
PerProductSnapshot take_snapshot(InputItem* firstCentre, int slot) {
  PerProductSnapshot s;
  for (InputItem* p = firstCentre; p; p = p->nextSibling) {
    if (CostCentreData* cc = centre_of(p)) {
      PerProductSnapshot::Centre c{cc, true, {}};
      std::copy(std::begin(cc->image.productFlags), std::end(cc->image.productFlags), c.flags.begin());
      s.centres.push_back(c);
    }
    for_each_centre(p->firstChild, [&s](CostCentreData& cc) {
      PerProductSnapshot::Centre c{&cc, false, {}};
      std::copy(std::begin(cc.image.productFlags), std::end(cc.image.productFlags), c.flags.begin());
      s.centres.push_back(c);
    });
  }
  const std::vector<AllocationKey>& keys = keys_of(slot);
  for (int n = firstUserKey; n < static_cast<int>(keys.size()); ++n) {
    if (user_key_with_arrays(keys[static_cast<std::size_t>(n)], n)) s.keys[n] = keys[static_cast<std::size_t>(n)];
  }
  return s;
}

template <class T>
T old_value(const std::vector<T>& values, int position) {
  // Positions count from 1; position 0 or one past the end gives a zero value.
  const int at = position - 1;
  return at >= 0 && at < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(at)] : T{};
}

// Flags and shares follow the products to their new places; an added
// product is served by the top-level cost centres and, without cost
// centres, flagged with share 0 in every user key.
void carry_per_product_values(const PerProductSnapshot& before, const std::vector<ProductRecord>& list,
                              bool hasCostCentres, int slot) {
  const int count = static_cast<int>(list.size());
  for (const PerProductSnapshot::Centre& c : before.centres) {
    for (int i = 0; i < maxProducts; ++i) {
      // Places beyond the list get -1 and so flag 0, which clears what departed products left
      // behind; 0 marks an added product.
      const int from = i < count ? list[static_cast<std::size_t>(i)].image.listPosition : -1;
      std::int16_t flag = 0;
      if (from > 0) {
        flag = c.flags[static_cast<std::size_t>(from - 1)];
      } else if (from == 0) {
        flag = c.topLevel ? 1 : 0;
      }
      c.data->image.productFlags[i] = flag;
    }
  }
  std::vector<AllocationKey>& keys = keys_of(slot);
  for (const auto& [n, old] : before.keys) {
    AllocationKey& key = keys[static_cast<std::size_t>(n)];
    if (key.image.defined == 0) continue;
    key.productFlags.assign(static_cast<std::size_t>(count), 0);
    key.shares.assign(static_cast<std::size_t>(count), 0.0);
    for (int i = 0; i < count; ++i) {
      const int from = list[static_cast<std::size_t>(i)].image.listPosition;
      const auto at = static_cast<std::size_t>(i);
      if (from > 0) {
        // If product 1 of three was deleted and the normalised shares are 0, 60 and 40, the
        // remaining products carry positions 2 and 3 and bring 60 and 40 to places 0 and 1.
        key.productFlags[at] = old_value(old.productFlags, from);
        key.shares[at] = old_value(old.shares, from);
      } else if (!hasCostCentres) {
        key.productFlags[at] = 1;
      }
    }
  }
}

}  // namespace

void store_product_list(ProductListCopy& w, InputItem* item, int keepResults, int slot) {
  if (slot < 0 || slot >= slotCount || w.products.empty()) return;
  ProjectSlot& s = slots[slot];
  ProjectData& d = s.data;
  const int k = d.productCount();
  const int n = static_cast<int>(std::min<std::size_t>(w.products.size(), maxProducts));
  w.products.resize(static_cast<std::size_t>(n));
  w.names.resize(static_cast<std::size_t>(n));
  // With several products the common cost branch has number 1 and the product branches start at 2;
  // a single product has no common branch and starts at 1. Sales items always start at 1.
  const int t = n == 1 ? 1 : 2;
  bool rebuildCosts = false;
  bool rebuildSales = false;

  // Flags and shares are cleared at the committed position, since nothing has moved yet. The
  // zeroed shares let the normalising below spread the rest over the remaining products.
  for (const ProductListCopy::Deleted& del : w.deleted) {
    delete_items(del.costBranch, 1, 0, slot);
    delete_items(del.salesItem, 1, 0, slot);
    s.resultTreeValid = 0;
    clear_product_flag_in_cost_centres(d.itemRoot(rootCostCentreFirst), del.position - 1);
    set_product_in_keys(del.position - 1, 0, slot);
    rebuildCosts = rebuildSales = true;
  }
  // Going from several products to one removes the common branch, the first child, and all
  // allocation keys. The key steps below then find an empty list.
  if (InputItem* costs = d.itemRoot(rootProductionCosts); costs && k > 1 && n == 1 && costs->firstChild) {
    delete_items(costs->firstChild, 1, 0, slot);
    switch_off_allocation_keys(slot);
    s.resultTreeValid = 0;
    rebuildCosts = true;
  }
  // Uses the old count k, because the shares still stand at the committed positions, and runs
  // before the snapshot so that the scaled shares are the ones carried over.
  if (normalise_allocation_keys(k, slot)) w.allocationKeysReset = true;

  // Everything below reads the committed values of before the store.
  std::vector<double> oldCapacity;
  for (int i = 0; i < k && i < static_cast<int>(d.products.size()); ++i) {
    const double capacity = d.products[static_cast<std::size_t>(i)].image.capacity;  // packed: copied, not bound
    oldCapacity.push_back(capacity);
  }
  const PerProductSnapshot before = take_snapshot(d.itemRoot(rootCostCentreFirst), slot);
  if (d.products.size() < static_cast<std::size_t>(maxProducts)) d.products.resize(maxProducts);
  d.image.productCount = static_cast<std::uint8_t>(n);

  // One state serves all products, so a refusal recorded in it also holds for the products that
  // follow.
  CostRescale rescale{[] { return ask_yes_no(messageRescaleCosts, "") == 2; }};
  for (int i = 0; i < n; ++i) {
    ProductRecord& p = w.products[static_cast<std::size_t>(i)];
    p.image.nameNumber = store_item_name(p.image.nameNumber, w.names[static_cast<std::size_t>(i)].c_str(), slot);
    const int from = p.image.listPosition;
    // Looked up by the remembered position, not by i, so a product that moved is compared with its
    // own former capacity.
    const double old = from > 0 ? old_value(oldCapacity, from) : 0.0;
    if (p.costBranch && p.image.capacity == 0.0) convert_product_costs_to_unit_form(cost_chain_of(p.costBranch), old);
    if (rescale.allowed && p.costBranch && from > 0 && p.image.capacity != old) {
      rescale_product_costs(cost_chain_of(p.costBranch), old, p.image.capacity, rescale);
    }
    if (from != 0 && from != i + 1) s.resultTreeValid = 0;
    // Going from one product to two, the first product's branch moves from 1 to 2, which frees
    // number 1 for the common branch cloned below; the new product's branch gets 3.
    renumber_item_branch(p.costBranch, 0, i + t, slot);
    renumber_item_branch(p.salesItem, 0, i + 1, slot);
  }
  // The user keys' arrays are rebuilt by the next call; what lasts from this one is the equal
  // key's new spread.
  resize_key_arrays(k, n, slot);
  carry_per_product_values(before, w.products, d.itemRoot(rootCostCentreFirst) != nullptr, slot);
  for (int i = 0; i < n; ++i) {
    ProductRecord& p = w.products[static_cast<std::size_t>(i)];
    // Renumbered only now, because the carrying above needs the committed positions as its source.
    p.image.listPosition = static_cast<std::uint8_t>(i + 1);
    d.products[static_cast<std::size_t>(i)] = p;
  }
  for (int i = n; i < static_cast<int>(d.products.size()); ++i) d.products[static_cast<std::size_t>(i)] = ProductRecord{};

  // Has to follow the carrying, which sets the final flags and still writes through the snapshot's
  // pointers.
  if (drop_unused_cost_centres(d.itemRoot(rootCostCentreFirst), n, slot)) w.costCentreItemsDropped = true;

  if (d.itemRoot(rootProductionCosts)) {
    if (k == 1 && n > 1) {
      clone_item_branch(kindProductionCosts, {branchKeyCommon}, 1, 1, slot);
      s.resultTreeValid = 0;
      rebuildCosts = true;
    }
    for (int i = 0; i < n; ++i) {
      // Tests the stored record, so the working list must already be in the slot. Products that
      // have a branch were only renumbered above.
      if (d.products[static_cast<std::size_t>(i)].costBranch) continue;
      clone_item_branch(kindProductionCosts, {branchKeyProduct}, 1, i + t, slot);
      if (!d.products[static_cast<std::size_t>(i)].salesItem) clone_item_branch(kindSales, {branchKeyProduct}, 1, i + 1, slot);
      rebuildCosts = rebuildSales = true;
      s.resultTreeValid = 0;
    }
  }
  // Refreshed once after all deleting, renumbering and cloning, so the outline is built from the
  // finished tree.
  if (rebuildCosts) refresh_outline_branch_of(d.itemRoot(rootProductionCosts), slot);
  if (rebuildSales) refresh_outline_branch_of(d.itemRoot(rootSales), slot);

  if (item) item->dataState = itemComplete;
  if (d.inputRoot && create_item_branch(kindCurrencies, 0, slot)) refresh_outline_branch_of(d.inputRoot, slot);
  // Either loss leads to the same single notice. Both flags are only ever set to true here, so a
  // value already set on entry also brings it up.
  if (w.costCentreItemsDropped || w.allocationKeysReset) show_notice_box(messageCostCentresDropped, "");
  finish_item_store(slot, keepResults);
}
