// Freeing nodes of the input trees with their data, and closing the windows
// that belong to them.
#include <algorithm>

#include "model/data_blocks/loan_data.h"
#include "model/project_slot.h"
#include "model/tree/input_tree.h"
#include "model/tree/tree_free.h"

namespace {

// Frees input tree nodes together with the project data that belongs to their kind, and closes
// windows. free_item_chain walks a sibling chain and frees children before their parent; free_item
// handles one node and, in mode 1, has free_item_data empty the matching blocks of the slot before
// the delete. Other modes delete the nodes but leave the project data and its root table alone.
// The hooks kept here are shared by these functions, and an unset hook is skipped.
InputTreeHooks hooks{};

void free_project_blocks(int slot) {
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  if (hooks.freePrintList) hooks.freePrintList(slot);
  data.description.reset();
  data.distShareA.clear();
  data.distShareB.clear();
  data.currencies.clear();
  data.products.clear();
  for (auto& remark : data.remarks) remark.reset();
  for (auto& record : data.groupWindow) record.reset();
  s.distributionResults.clear();
  for (auto& row : s.productRows) row.clear();
}

}  // namespace

void set_input_tree_hooks(const InputTreeHooks& newHooks) { hooks = newHooks; }

const InputTreeHooks& input_tree_hooks() { return hooks; }

// Empties what the node stands for but keeps the node in the tree. The kind selects the
// project-wide data to clear; the node's own blocks go in every case, also for kinds without a
// branch in the switch.
void free_item_data(InputItem* item, int slot) {
  if (!item || slot < 0 || slot >= slotCount) return;
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  switch (item->kind) {
    case kindRoot: free_project_blocks(slot); break;
    case kindHorizon: data.periods.clear(); break;
    case kindProducts: data.products.clear(); break;
    case kindCurrencies: data.currencies.clear(); break;
    case kindInflation:
      // Without the inflation item every currency has one rate, 0 %.
      for (CurrencyRecord& currency : data.currencies) {
        if (currency.image.constantInflation == 0) {
          currency.inflationRates.assign(1, 0.0);
          currency.image.constantInflation = 1;
        }
      }
      break;
    case kindPartners:
      data.partners.clear();
      data.image.partnerCount = 0;
      break;
    case kindProductParameters: {
      data.stbData.reset();
      // The product count and the number of records can differ, so the smaller one bounds the
      // loop: a count of 3 with 2 records resets 2.
      const int products = std::min<int>(data.productCount(), static_cast<int>(data.products.size()));
      for (int p = 0; p < products; ++p) data.products[static_cast<std::size_t>(p)].parameters.reset();
      fold_leading_periods(data.inputRoot, slot);
      break;
    }
    case kindEconomic:
      if (item->key[0] == 1) data.economicSettings.reset();
      if (item->key[0] == 4) clear_loan_links(slot);
      break;
    default: break;
  }
  // The block owns its arrays (entries, drawings, rate changes, yearly lines).
  item->data.reset();
  item->economicData.reset();
}

// Clears the caller's reference and deletes this one node. It neither frees children nor relinks
// siblings, so a node taken out singly must be unlinked and emptied of children first.
void free_item(int mode, InputItem** reference, int slot) {
  if (!reference || !*reference) return;
  InputItem* item = *reference;
  *reference = nullptr;
  if (mode == 1 && slot >= 0 && slot < slotCount) {
    free_item_data(item, slot);
    ProjectData& data = slots[slot].data;
    // The entry is cleared only if it points to this node, because a node inserted later with the
    // same rootType takes the entry over.
    if (item->rootType >= 1 && item->rootType <= rootTypeCount && data.itemRoots[item->rootType] == item) {
      data.itemRoots[item->rootType] = nullptr;
    }
    // The hook receives the node's address, so it has to run before the delete.
    if (hooks.dropSwitchingEntries) hooks.dropSwitchingEntries(item, slot);
  }
  delete item;
}

void free_item_chain(int mode, InputItem** first, int slot) {
  if (!first) return;
  // The chain is detached from its owner before anything is freed, so that code run by free_item
  // which walks down from the owner does not meet half-freed children.
  InputItem* node = *first;
  *first = nullptr;
  while (node) {
    // The successor must be read now, since the node is gone after free_item.
    InputItem* next = node->nextSibling;
    free_item_chain(mode, &node->firstChild, slot);
    free_item(mode, &node, slot);
    node = next;
  }
}

// A window that stays open keeps its place: it is still the item's, and
// the item is still in use.
void close_item_windows(InputItem* first) {
  for (InputItem* node = first; node; node = node->nextSibling) {
    if (node->window && hooks.destroyWindow && hooks.destroyWindow(node->window)) node->window = nullptr;
    close_item_windows(node->firstChild);
  }
}

void close_special_windows(int slot) {
  if (slot < 0 || slot >= slotCount) return;
  for (auto& record : slots[slot].data.groupWindow) {
    if (record && record->window && hooks.destroyWindow && hooks.destroyWindow(record->window)) record->window = nullptr;
  }
}

namespace {

// Changes only nodes without children; inner nodes keep their link fields.
void clear_leaf_links(InputItem* first) {
  for (InputItem* node = first; node; node = node->nextSibling) {
    if (node->firstChild) {
      clear_leaf_links(node->firstChild);
    } else {
      // A loan keeps no pointer here: the field marks it as taken into the
      // economic analysis.
      node->linkedItemRef = 0;
      node->linkedItem = nullptr;
    }
  }
}

}  // namespace

void clear_loan_links(int slot) {
  if (slot < 0 || slot >= slotCount) return;
  ProjectData& data = slots[slot].data;
  for (int rootType : {19, 20}) {
    InputItem* root = data.itemRoots[rootType];
    if (!root) continue;
    // A root without children is a leaf itself. It is cleared directly because clear_leaf_links
    // would also go on to the root's siblings.
    if (root->firstChild) {
      clear_leaf_links(root->firstChild);
    } else {
      root->linkedItemRef = 0;
      root->linkedItem = nullptr;
    }
  }
}
