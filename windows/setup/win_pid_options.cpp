/*
 * Commits the texts and options of a project to its slot and keeps the item tree in step with
 * them. The window takes a working copy from the slot, asks whether it differs, and hands it back
 * to be stored. In a project without a planning horizon the first store only writes the flags and
 * creates that horizon. Otherwise a changed option goes through its own helper, which creates or
 * deletes items first and writes the flag last, because the helpers read one another's stored
 * flags. Their results are gathered to decide whether the next set-up item is needed, and the tree
 * and results are settled once at the end.
 */
#include "windows/setup/win_pid_options.h"

#include <algorithm>
#include <cstring>

#include "engine/items/allocation_keys.h"
#include "framework/item_edits.h"
#include "framework/item_store.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/cost_centre_refs.h"
#include "model/tree/graph_cache.h"
#include "model/tree/input_tree.h"
#include "model/tree/root_types.h"
#include "windows/setup/derived_product_switch.h"
#include "windows/setup/product_propagation.h"

namespace {

// Inclusive: the loop over the keys still visits number 49.
constexpr int lastUserKey = 49;
constexpr int partnerValueCount = 20;

// A text into a fixed field, cut to its width.
template <std::size_t N>
void copy_text(char (&field)[N], const std::string& text, std::size_t width) {
  // The limit N - 1 keeps the last character for the terminating zero: in a field of 51 characters
  // a width of 51 still copies only 50.
  const std::size_t n = std::min({text.size(), width, N - 1});
  // Clearing the whole field supplies the terminating zero and removes the tail of a longer text
  // stored before.
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), n);
}

// The length is bounded by the field size, so a field filled to its last character is not read
// past its end.
std::string field_text(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// Looks among the items without a parent; null means that the project has no such item, which the
// helpers here treat as an ordinary case.
InputItem* top_item(int kind, int slot) { return find_item(treeInput, kind, nullptr, slot); }
bool exists(int kind, int slot) { return top_item(kind, slot) != nullptr; }

void delete_top_item(int kind, int slot) {
  if (InputItem* item = top_item(kind, slot)) delete_items(item, 1, 0, slot);
}

// Every defined user key covers every product: a product it left out joins
// with a share of 0 (cost centres no longer pick the products).
void include_all_products_in_keys(int slot) {
  ProjectData& data = slots[slot].data;
  const auto products = static_cast<std::size_t>(data.productCount());
  // Bounded by the table's real size as well, since a project may hold fewer keys than the user
  // range allows.
  for (int k = firstUserKey; k <= lastUserKey && k < static_cast<int>(data.allocationKeys.size()); ++k) {
    AllocationKey& key = data.allocationKeys[static_cast<std::size_t>(k)];
    if (key.image.defined == 0) continue;
    // The lists only grow. New places start with flag 0, so the loop below treats them like
    // products that were left out. With 3 products, flags {1, 0} and shares {100, 0} become {1, 1,
    // 1} and {100, 0, 0}.
    if (key.productFlags.size() < products) key.productFlags.resize(products, 0);
    if (key.shares.size() < products) key.shares.resize(products, 0.0);
    for (std::size_t p = 0; p < products; ++p) {
      // A product already in the key keeps its share.
      if (key.productFlags[p] != 0) continue;
      key.productFlags[p] = 1;
      // A share left from an earlier use of the key must not start to count now that the flag is
      // set.
      key.shares[p] = 0.0;
    }
  }
}

// A partner's equity item goes with the partners; no partner record may
// keep pointing at it.
void delete_partner_items(int slot) {
  ProjectData& data = slots[slot].data;
  // The stored count and the record list can differ in length; the smaller one keeps the index
  // inside the list.
  const int count = std::min<int>(data.image.partnerCount, static_cast<int>(data.partners.size()));
  for (int n = 0; n < count; ++n) {
    PartnerRecord& partner = data.partners[static_cast<std::size_t>(n)];
    if (partner.financingItem != nullptr) delete_items(partner.financingItem, 1, 0, slot);
    partner.financingItem = nullptr;
  }
}

void clone_partner_branches(int slot) {
  ProjectData& data = slots[slot].data;
  // Without the equity root there is nothing to hang the partner items under.
  if (data.itemRoots[rootEquity] == nullptr) return;
  // Partners are numbered from 1 here, while their records are indexed from 0.
  for (int n = 1; n <= data.image.partnerCount; ++n) clone_item_branch(kindPartnerFinancing, nullptr, 1, n, slot);
}

// The options that govern no item group are written as they are.
void write_plain_options(const ProjectOptionsCopy& copy, ProjectDataImage& image) {
  image.costOptionC = static_cast<std::int16_t>(copy.costOptionC);
  image.inflationOptionB = static_cast<std::int16_t>(copy.inflationOptionB);
  image.escalationLeadYears = copy.escalationLeadYears;
}

// Returns whether items came or went, not whether the option changed. The option itself is written
// in either case.
bool store_cost_centres(int on, int slot) {
  ProjectData& data = slots[slot].data;
  bool itemsChanged = false;
  if (on == 0) {
    if (data.itemRoots[rootCostCentres] != nullptr) {
      // Must come before the deletion: from then on the keys have to cover the products by
      // themselves.
      include_all_products_in_keys(slot);
      delete_items(data.itemRoots[rootCostCentres], 1, 0, slot);
      itemsChanged = true;
    }
  } else if (exists(kindDiscounting, slot) || (exists(kindInflation, slot) && data.image.inflationEnabled == 1) ||
             (exists(kindPartners, slot) && data.image.jvEnabled == 1)) {
    create_item_branch(kindCostCentres, 0, slot);
    set_default_cost_centre(slot);
    itemsChanged = true;
  }
  // Results are invalid even when no item was touched, since the option alone changes what they
  // are based on.
  slots[slot].resultTreeValid = 0;
  data.image.costCentresEnabled = static_cast<std::int16_t>(on);
  return itemsChanged;
}

// Switching on creates the item only when the set-up has already reached discounting or a
// neighbouring group that is itself switched on. A project with a cost-centre item and that option
// at 1 gets its inflation item here; one with neither only gets the flag.
bool store_inflation(int on, int slot) {
  ProjectData& data = slots[slot].data;
  bool itemsChanged = false;
  if (on == 0) {
    // Asked before the deletion, because afterwards the answer would be no in either case.
    itemsChanged = exists(kindInflation, slot);
    delete_top_item(kindInflation, slot);
  } else if (exists(kindDiscounting, slot) ||
             (exists(kindCostCentres, slot) && data.image.costCentresEnabled == 1) ||
             (exists(kindPartners, slot) && data.image.jvEnabled == 1)) {
    create_item_branch(kindInflation, 0, slot);
    itemsChanged = true;
  }
  data.image.inflationEnabled = static_cast<std::int16_t>(on);
  return itemsChanged;
}

bool store_joint_venture(int on, int slot) {
  ProjectData& data = slots[slot].data;
  bool itemsChanged = false;
  if (on == 0) {
    if (data.image.jvEnabled == 1) {
      // The equity items go even when the partners item itself was never created; they hang
      // elsewhere in the tree and would otherwise stay behind.
      delete_partner_items(slot);
      if (exists(kindPartners, slot)) {
        delete_top_item(kindPartners, slot);
        // The block is optional. Its partner values are zeroed so that figures of the removed
        // partners do not linger.
        if (data.stbData) std::fill_n(data.stbData->partnerValues, partnerValueCount, 0.0);
        itemsChanged = true;
      }
    }
  } else {
    // The partners item waits until discounting exists and cost centres and inflation are present
    // exactly when their options are on. With inflation enabled but its item still missing, the
    // branch is not created here.
    if (exists(kindDiscounting, slot) && exists(kindCostCentres, slot) == (data.image.costCentresEnabled == 1) &&
        exists(kindInflation, slot) == (data.image.inflationEnabled == 1)) {
      create_item_branch(kindPartners, 0, slot);
      itemsChanged = true;
    }
    clone_partner_branches(slot);
  }
  data.image.jvEnabled = static_cast<std::int16_t>(on);
  slots[slot].resultTreeValid = 0;
  return itemsChanged;
}

bool store_parameters(int on, int slot) {
  ProjectData& data = slots[slot].data;
  bool itemsChanged = false;
  if (on == 0) {
    // Reads the old flag, which is why the new one is written only at the end.
    if (data.image.stbEnabled == 1 && data.itemRoots[rootProductOpening] != nullptr) {
      delete_items(data.itemRoots[rootProductOpening], 1, 0, slot);
      itemsChanged = true;
    }
  } else if (data.itemRoots[rootInvestment] != nullptr) {
    // Made only once the investment root exists; before that the option is merely recorded.
    create_item_branch(kindProductParameters, 0, slot);
    itemsChanged = true;
  }
  data.image.stbEnabled = static_cast<std::int16_t>(on);
  return itemsChanged;
}

bool store_economic(int on, int slot) {
  ProjectData& data = slots[slot].data;
  bool itemsChanged = false;
  if (on != 0) {
    if (data.itemRoots[rootInvestment] != nullptr) {
      // The branch comes with fresh economic settings.
      create_item_branch(kindEconomic, 0, slot);
      itemsChanged = true;
    }
  } else if (data.itemRoots[rootEconomic] != nullptr) {
    delete_economic_items(data.itemRoots[rootEconomic], 1, 0, slot);
    itemsChanged = true;
  }
  data.image.economicEnabled = static_cast<std::int16_t>(on);
  slots[slot].resultTreeValid = 0;
  return itemsChanged;
}

// The set-up sequence goes on where an option left a gap: the next item a
// new project needs is made when it is missing.
void create_next_setup_item(int slot) {
  const ProjectDataImage& image = slots[slot].data.image;
  auto incomplete = [slot](int kind) {
    const InputItem* item = top_item(kind, slot);
    // A missing item and an unfinished one both hold the sequence at this kind.
    return item == nullptr || item->dataState != itemComplete;
  };
  int kind = kindDiscounting;
  if (image.inflationEnabled == 1 && incomplete(kindInflation)) {
    kind = kindInflation;
  } else if (image.jvEnabled == 1 && incomplete(kindPartners)) {
    kind = kindPartners;
  }
  // An item that exists but is unfinished is left alone, and nothing further is created until it
  // is complete.
  if (!exists(kind, slot)) create_item_branch(kind, 0, slot);
}

}  // namespace

// The two notice flags are not taken from the slot; they start at 0 and are raised only by the
// store.
ProjectOptionsCopy project_options_of(int slot) {
  const ProjectDataImage& image = slots[slot].data.image;
  ProjectOptionsCopy copy;
  copy.allocationKeys = image.allocationKeysEnabled;
  copy.costCentres = image.costCentresEnabled;
  copy.inflation = image.inflationEnabled;
  copy.inflationOptionB = image.inflationOptionB;
  copy.costOptionC = image.costOptionC;
  copy.escalationLeadYears = static_cast<std::uint8_t>(image.escalationLeadYears);
  return copy;
}

IdentificationEntry identification_entry_of(int slot) {
  const ProjectData& data = slots[slot].data;
  IdentificationEntry entry;
  entry.title = field_text(data.image.title, sizeof data.image.title);
  // A project without a description gives an empty text, so the two cases look alike to the
  // window.
  entry.description = data.description.value_or(std::string());
  entry.subtitle = field_text(data.image.subtitle, sizeof data.image.subtitle);
  entry.stbEnabled = data.image.stbEnabled;
  entry.jvEnabled = data.image.jvEnabled;
  entry.lastProductDerived = data.image.lastProductDerived;
  entry.economicEnabled = data.image.economicEnabled;
  return entry;
}

// The notice flags of the copy are left out, as they report on a store and are not options.
bool options_differ(const IdentificationEntry& entry, const ProjectOptionsCopy& copy, int slot) {
  const ProjectDataImage& image = slots[slot].data.image;
  return copy.costOptionC != image.costOptionC || copy.inflationOptionB != image.inflationOptionB ||
         copy.escalationLeadYears != image.escalationLeadYears || copy.costCentres != image.costCentresEnabled ||
         copy.allocationKeys != image.allocationKeysEnabled || copy.inflation != image.inflationEnabled ||
         entry.stbEnabled != image.stbEnabled || entry.jvEnabled != image.jvEnabled ||
         entry.lastProductDerived != image.lastProductDerived || entry.economicEnabled != image.economicEnabled;
}

bool texts_differ(const IdentificationEntry& entry, int slot) {
  const IdentificationEntry stored = identification_entry_of(slot);
  // The entry is cut to the stored widths before comparing. Otherwise a description of 5003
  // characters, stored as 5000, would count as changed for ever.
  return entry.title.substr(0, titleWidth) != stored.title ||
         entry.description.substr(0, descriptionWidth) != stored.description ||
         entry.subtitle.substr(0, subtitleWidth) != stored.subtitle;
}

// The copy is also an output: its notice flags may be raised here. The item may be null, in which
// case the project is treated as an existing one.
OptionsStoreResult store_project_options(const IdentificationEntry& entry, ProjectOptionsCopy& copy,
                                         InputItem* item, int keepResults, int slot) {
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  OptionsStoreResult result;
  copy_text(data.image.title, entry.title, titleWidth);
  data.description = entry.description.substr(0, descriptionWidth);
  copy_text(data.image.subtitle, entry.subtitle, subtitleWidth);
  write_plain_options(copy, data.image);
  // Only the first store of a new project writes the options as they are:
  // an identification still new in a project whose planning horizon
  // exists (as the samples keep it) takes its option changes through the
  // item groups, so that the items an option needs come and go with it.
  const bool newItem = item != nullptr && item->dataState != itemComplete;
  if (newItem && !exists(kindHorizon, slot)) {
    item->dataState = itemComplete;
    data.image.costCentresEnabled = static_cast<std::int16_t>(copy.costCentres);
    data.image.allocationKeysEnabled = static_cast<std::int16_t>(copy.allocationKeys);
    data.image.inflationEnabled = static_cast<std::int16_t>(copy.inflation);
    data.image.stbEnabled = static_cast<std::int16_t>(entry.stbEnabled);
    data.image.jvEnabled = static_cast<std::int16_t>(entry.jvEnabled);
    data.image.lastProductDerived = static_cast<std::int16_t>(entry.lastProductDerived);
    data.image.economicEnabled = static_cast<std::int16_t>(entry.economicEnabled);
    // Created after the flags are written, so the branch is built under the new options.
    create_item_branch(kindHorizon, 0, slot);
    result.itemsChanged = true;
  } else {
    if (newItem) item->dataState = itemComplete;
    // The order matters. Joint venture compares the cost-centre and inflation items with their
    // stored flags, so both must be settled first, and a comparison with the slot must precede the
    // helper that overwrites its flag.
    if (copy.costCentres != data.image.costCentresEnabled) {
      result.itemsChanged |= store_cost_centres(copy.costCentres, slot);
    }
    if (copy.allocationKeys != data.image.allocationKeysEnabled) {
      // Runs while the slot still says that keys are on; the flag follows.
      if (copy.allocationKeys == 0) switch_off_allocation_keys(slot);
      data.image.allocationKeysEnabled = static_cast<std::int16_t>(copy.allocationKeys);
      s.resultTreeValid = 0;
    }
    if (copy.inflation != data.image.inflationEnabled) result.itemsChanged |= store_inflation(copy.inflation, slot);
    if (entry.jvEnabled != data.image.jvEnabled) result.itemsChanged |= store_joint_venture(entry.jvEnabled, slot);
    if (entry.lastProductDerived != data.image.lastProductDerived) {
      const DerivedSwitchResult done = switch_derived_product(entry.lastProductDerived, slot);
      if (done.costCentreItemsDropped) copy.costCentreItemsDropped = 1;
      if (done.allocationKeysReset) copy.allocationKeysReset = 1;
      result.productsChanged = true;
    }
    if (entry.stbEnabled != data.image.stbEnabled) {
      // Charts with a leading column take their columns from this option.
      if (data.resultRoot) drop_leading_column_graphs(data.resultRoot);
      result.itemsChanged |= store_parameters(entry.stbEnabled, slot);
    }
    if (entry.economicEnabled != data.image.economicEnabled) {
      result.itemsChanged |= store_economic(entry.economicEnabled, slot);
    }
    // Only a change of items can have left a gap; a plain change of flags does not move the set-up
    // on.
    if (result.itemsChanged) create_next_setup_item(slot);
  }
  // Called once, after the last change to the tree, for both ways through the store.
  finish_item_store(slot, keepResults);
  // The user is told only when the store is finished, so the message box does not interrupt
  // half-made changes.
  if (copy.costCentreItemsDropped != 0 || copy.allocationKeysReset != 0) {
    show_notice_box(messageCostCentresDropped, nullptr);
  }
  return result;
}
