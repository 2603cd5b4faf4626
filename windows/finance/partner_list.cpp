/*
 * Edits a separate copy of a slot's partners and writes it back in one commit. The copy is filled
 * from the slot, changed by adding and deleting entries, and compared with the slot's records;
 * until store_partners runs, the slot keeps its data. Deletions are remembered with the numbers
 * the partners had, because items, result tables and per-partner values are still filed under
 * those numbers. The commit therefore clears the deleted partners first, then renumbers the rest,
 * and only then creates what new partners lack.
 */
#include "windows/finance/partner_list.h"

#include <cstring>

#include "framework/close_protocol.h"
#include "framework/item_edits.h"
#include "framework/item_store.h"
#include "framework/window_context.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "model/tree/root_types.h"

namespace {

constexpr int partnerResultGroup = 25;
// A partner's result tables have key 2.(number + 7).
constexpr int partnerResultKey = 2;
// Partner 1 has the tables 2.8, partner 3 has 2.10.
constexpr int partnerResultOffset = 7;
// Counted from 0, so in the key 2.8 it is the 8. Item keys hold the plain partner number there,
// result keys the number plus 7.
constexpr int keyPositionPartner = 1;
constexpr int withChildren = 1;

ResultNode* partner_results(int number, int slot) {
  if (!slots[slot].data.resultRoot) return nullptr;
  const ItemKey key{partnerResultKey, number + partnerResultOffset};
  return find_result_node(resultTreeResults, partnerResultGroup, key, slot);
}

// Points into the slot's own block, so writing through it changes the project at once. Null
// without that block or for a number outside 1 to maxPartners, which callers must test.
double* stb_partner_value(int number, int slot) {
  StbData* stb = slots[slot].data.stbData.get();
  if (!stb || number < 1 || number > maxPartners) return nullptr;
  return &stb->partnerValues[number - 1];
}

}  // namespace

void init_partner_list(PartnerList& list, int slot) {
  const ProjectData& data = slots[slot].data;
  // Also drops deletions remembered from earlier editing.
  list = PartnerList{};
  list.count = data.image.partnerCount;
  for (int i = 0; i < maxPartners && i < static_cast<int>(data.partners.size()); ++i) {
    list.entries[static_cast<std::size_t>(i)] = data.partners[static_cast<std::size_t>(i)];
    if (i < list.count) {
      const char* name = item_name(data.partners[static_cast<std::size_t>(i)].image.nameNumber, userNamedItem,
                                   interfaceTexts, slot);
      list.names[static_cast<std::size_t>(i)] = name ? name : "";
    }
  }
}

// The entry lies just past the counted ones, so a second call before the count is raised
// overwrites the first. A full list is left unchanged.
void begin_new_partner(PartnerList& list, int slot) {
  if (list.count >= maxPartners) return;
  PartnerRecord& record = list.entries[static_cast<std::size_t>(list.count)];
  record = PartnerRecord{};
  init_partner_record(record, list.count + 1, 0, slot);
  const char* name = item_name(record.image.nameNumber, templateNamed, interfaceTexts, slot);
  list.names[static_cast<std::size_t>(list.count)] = name ? name : "";
  // Cleared only after the template's text has been read through it; the commit passes this 0 to
  // store_item_name with the text.
  record.image.nameNumber = 0;
}

void delete_partner_entry(PartnerList& list, int i) {
  if (i < 0 || i >= list.count) return;
  PartnerRecord& gone = list.entries[static_cast<std::size_t>(i)];
  // A partner without a financing item was never carried through to the tree, so the commit has
  // nothing to remove for it.
  if (gone.financingItem) {
    list.deletedItems.push_back(gone.financingItem);
    // The number in the record, not i + 1: once partner 1 is deleted, partner 2 sits at index 0
    // but still carries number 2.
    list.deletedNumbers.push_back(gone.image.partnerNumber);
  }
  for (int k = i; k + 1 < list.count; ++k) {
    list.entries[static_cast<std::size_t>(k)] = std::move(list.entries[static_cast<std::size_t>(k + 1)]);
    list.names[static_cast<std::size_t>(k)] = std::move(list.names[static_cast<std::size_t>(k + 1)]);
  }
  --list.count;
  list.entries[static_cast<std::size_t>(list.count)] = PartnerRecord{};
  list.names[static_cast<std::size_t>(list.count)].clear();
}

// Compares by position with the slot's records. A changed name makes the result true but leaves
// listChanged alone.
bool partners_changed(const PartnerList& list, const InputItem* partnersItem, bool newCounts, bool* listChanged,
                      int slot) {
  const ProjectData& data = slots[slot].data;
  bool changed = (newCounts && partnersItem && partnersItem->dataState == itemNew) || list.count != data.image.partnerCount;
  bool names = false;
  for (int i = 0; i < list.count; ++i) {
    const auto idx = static_cast<std::size_t>(i);
    if (idx >= data.partners.size()) {
      changed = true;
      continue;
    }
    const PartnerRecord& stored = data.partners[idx];
    if (list.entries[idx].image.defaultColumn != stored.image.defaultColumn) changed = true;
    const char* name = item_name(stored.image.nameNumber, userNamedItem, interfaceTexts, slot);
    if (list.entries[idx].image.nameNumber != stored.image.nameNumber || list.names[idx] != (name ? name : "")) {
      names = true;
    }
  }
  if (listChanged) *listChanged = changed;
  return changed || names;
}

void store_partners(PartnerList& list, InputItem* partnersItem, int keepResults, int slot) {
  ProjectSlot& ps = slots[slot];
  ProjectData& data = ps.data;
  InputItem* equityRoot = data.itemRoot(rootEquity);
  bool refresh = false;

  // 1. The deleted partners' items, values and result tables.
  for (std::size_t d = 0; d < list.deletedItems.size(); ++d) {
    // Looked up before the deletion, while the item can still be read.
    if (list.deletedItems[d]->outlineLine) refresh = true;
    delete_items(list.deletedItems[d], 1, 0, slot);
    ps.resultTreeValid = 0;
    if (double* v = stb_partner_value(list.deletedNumbers[d], slot)) *v = 0.0;
    if (ResultNode* node = partner_results(list.deletedNumbers[d], slot)) {
      // The earlier mode is put back afterwards, so a caller already in batch mode stays in it.
      const int wasBatch = batchMode;
      batchMode = 1;
      remove_result_nodes(node, 1, slot);
      batchMode = wasBatch;
    }
  }
  list.deletedItems.clear();
  list.deletedNumbers.clear();

  // 2.-3. The records in list order, numbered from 1. The per-partner
  // values move with their partner; read them all before any is written.
  std::array<double, maxPartners + 1> oldValues{};
  // Deleted partners' values are already zero here. If partner 2 of three is deleted, old number 3
  // becomes 2 and takes oldValues[3] with it.
  for (int n = 1; n <= maxPartners; ++n) {
    if (double* v = stb_partner_value(n, slot)) oldValues[static_cast<std::size_t>(n)] = *v;
  }
  if (data.partners.size() < static_cast<std::size_t>(maxPartners)) data.partners.resize(maxPartners);
  data.image.partnerCount = static_cast<std::uint8_t>(list.count);
  for (int i = 0; i < list.count; ++i) {
    const auto idx = static_cast<std::size_t>(i);
    PartnerRecord& record = list.entries[idx];
    record.image.nameNumber = store_item_name(record.image.nameNumber, list.names[idx].c_str(), slot);
    // Needed below to find the old value and result tables, before the record receives its new
    // number.
    const int oldNumber = record.image.partnerNumber;
    if (record.financingItem) {
      renumber_item_branch(record.financingItem, keyPositionPartner, i + 1, slot);
      if (double* v = stb_partner_value(i + 1, slot)) {
        *v = oldNumber >= 1 && oldNumber <= maxPartners ? oldValues[static_cast<std::size_t>(oldNumber)] : 0.0;
      }
      // Going upwards is what keeps keys from colliding: a remaining partner's number never grows,
      // and the place it moves to was vacated by a deletion or an earlier step. With partner 2
      // deleted, tables 2.10 become 2.9.
      if (ResultNode* node = partner_results(oldNumber, slot)) {
        renumber_result_branch(node, keyPositionPartner, i + 1 + partnerResultOffset);
      }
    } else if (double* v = stb_partner_value(i + 1, slot)) {
      *v = 0.0;
    }
    record.image.partnerNumber = static_cast<std::uint8_t>(i + 1);
    data.partners[idx] = record;
  }

  // 4. A financing item and result tables for every new partner.
  if (equityRoot) {
    for (int i = 0; i < list.count; ++i) {
      // Partners that already have an item were renumbered above.
      if (data.partners[static_cast<std::size_t>(i)].financingItem) continue;
      clone_item_branch(kindPartnerFinancing, ItemKey{}, withChildren, i + 1, slot);
      ps.resultTreeValid = 0;
      refresh = true;
      if (data.resultRoot) clone_result_branch(partnerResultGroup, ItemKey{8}, withChildren, i + 1, slot);
    }
  }
  // The window's copy follows the items the commit made.
  for (int i = 0; i < list.count; ++i) {
    // Without this, a second store from the same copy would write back records lacking their
    // financing item and clone the branches again.
    list.entries[static_cast<std::size_t>(i)] = data.partners[static_cast<std::size_t>(i)];
  }

  // 5. The outline below the equity group.
  if (refresh && equityRoot) refresh_outline_branch_of(equityRoot, slot);

  // 6.-7. The partners item is complete; a project needs its discounting.
  if (partnersItem) partnersItem->dataState = itemComplete;
  // The outline is refreshed only when the item was missing and its creation reported 1.
  if (!item_exists(kindDiscounting, ItemKey{}, slot) && create_item_branch(kindDiscounting, 0, slot) == 1) {
    if (InputItem* root = data.inputRoot) refresh_outline_branch_of(root, slot);
  }

  // 8.
  finish_item_store(slot, keepResults);
}
