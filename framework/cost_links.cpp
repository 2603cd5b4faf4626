/*
 * Finds cost items that no longer fit a changed set of cost centres and repairs them.
 * centre_path_products works out the product flags the edited centre and its ancestors will have,
 * without storing them. collect_centre_misfits walks the item trees against that path and records
 * one correction per misfit, and apply_cost_links writes the corrections into the items. The
 * entries hold plain item pointers, so the trees must stay in place between collecting and
 * applying.
 */
#include "framework/cost_links.h"

#include "engine/items/allocation_keys.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/settings_record.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

constexpr int keyByteCommonCosts = 1;

const CostCentreData* centre_data(const InputItem* item) {
  return item && item->data ? dynamic_cast<const CostCentreData*>(item->data.get()) : nullptr;
}

const CentreProducts* entry_of(const std::vector<CentreProducts>& centres, const InputItem* centre) {
  for (const CentreProducts& c : centres) {
    // Centres match by address, so the path must come from the same tree the items point into.
    if (c.centre == centre) return &c;
  }
  return nullptr;
}

// The product of a per-product production-cost item, or -1 for a common one.
int cost_item_product(const InputItem& item, int products) {
  if (item.kind != kindProductionCosts) return -1;
  if (products == 1) return 0;
  // Product bytes start at 2: byte 2 gives product 0, byte 5 gives product 3.
  if (item.key[0] == keyByteCommonCosts || item.key[0] < 2) return -1;
  return item.key[0] - 2;
}

struct Walk {
  const std::vector<CentreProducts>& centres;
  const ProjectData& data;
  std::vector<CostLinkEntry>& out;

  void item(InputItem* p) {
    const ItemDataHeader* h = p->data ? p->data->header() : nullptr;
    if (!h) return;
    const CentreProducts* entry = entry_of(centres, p->data->costCentreItem);
    const int products = data.productCount();
    const int product = cost_item_product(*p, products);
    if (product >= 0) {
      // No entry means the item's centre is not on the changed path, so the item stays unlisted.
      if (entry && product < costCentreProductPlaces && entry->flags[product] == 0) out.push_back({p, 1});
      return;
    }
    const int k = h->allocationKeyNumber;
    // Keys below firstUserKey are never listed, nor are numbers past the end of the key table.
    if (k < firstUserKey || !entry || k >= static_cast<int>(data.allocationKeys.size())) return;
    const AllocationKey& key = data.allocationKeys[static_cast<std::size_t>(k)];
    for (int i = 0; i < products; ++i) {
      const int own = i < static_cast<int>(key.productFlags.size()) ? key.productFlags[static_cast<std::size_t>(i)] : 0;
      // Compared as yes or no, since a flag may hold any nonzero value. One differing product is
      // enough: key 1,1,0 against centre 1,0,0 differs at product 1 and lists the item once.
      if ((own != 0) != (entry->flags[i] != 0)) {
        out.push_back({p, 0});
        return;
      }
    }
  }
  void tree(InputItem* p) {
    for (; p; p = p->nextSibling) {
      // Only leaves are checked; an item with children just leads to them.
      if (p->firstChild) {
        tree(p->firstChild);
      } else {
        item(p);
      }
    }
  }
};

}  // namespace

std::vector<CentreProducts> centre_path_products(InputItem* centre, const std::int16_t* edited, int slot) {
  std::vector<CentreProducts> path;
  if (!centre) return path;
  const int products = slots[slot].data.productCount();
  CentreProducts first;
  first.centre = centre;
  for (int i = 0; i < products && i < costCentreProductPlaces; ++i) first.flags[i] = edited[i];
  path.push_back(first);
  // Stops below level 3, so a level-2 centre is in the path only when it is the edited one.
  for (InputItem* parent = centre->parent; parent && parent->level >= 3; parent = parent->parent) {
    CentreProducts up;
    up.centre = parent;
    // A reference into path, so nothing may be pushed until the union is complete.
    const CentreProducts& below = path.back();
    for (InputItem* c = parent->firstChild; c; c = c->nextSibling) {
      const std::int16_t* flags = nullptr;
      // The stored flags of this centre predate the edit, so the path's are used. Edited 1,0,0
      // beside a sibling's 0,1,0 gives the parent 1,1,0.
      if (c == below.centre) {
        flags = below.flags;
      } else if (const CostCentreData* d = centre_data(c)) {
        flags = d->image.productFlags;
      }
      for (int i = 0; flags && i < products && i < costCentreProductPlaces; ++i) {
        if (flags[i]) up.flags[i] = 1;
      }
    }
    path.push_back(up);
  }
  return path;
}

std::vector<CostLinkEntry> collect_centre_misfits(const std::vector<CentreProducts>& centres, int slot) {
  std::vector<CostLinkEntry> out;
  const ProjectData& data = slots[slot].data;
  if (!data.itemRoot(rootInvestment)) return out;
  Walk walk{centres, data, out};
  const bool keys = data.image.allocationKeysEnabled != 0;
  // The groups whose items name a cost centre and a key.
  const int order[] = {rootInvestment, rootProductionCosts, rootLoansA, rootLoansB, rootOtherDepreciation};
  for (int rootType : order) {
    const bool keyOnly = rootType != rootProductionCosts;
    // With keys switched off, only production costs can misfit, through their own product.
    if (keyOnly && !keys) continue;
    if (InputItem* root = data.itemRoot(rootType)) walk.tree(root->firstChild);
  }
  return out;
}

InputItem* level_two_centre(InputItem* centre) {
  // A centre already at level 2 or less comes back unchanged; null comes back when the chain ends
  // first.
  InputItem* p = centre;
  while (p && p->level > 2) p = p->parent;
  return p;
}

void apply_cost_links(const std::vector<CostLinkEntry>& links, int) {
  for (const CostLinkEntry& link : links) {
    if (!link.item || !link.item->data) continue;
    if (link.moveUp) {
      link.item->data->costCentreItem = level_two_centre(link.item->data->costCentreItem);
    } else if (ItemDataHeader* h = link.item->data->header()) {
      h->allocationKeyNumber = settings.defaultKeyNumber;
    }
  }
}
