/*
 * Carries the structure editor's rows into the input tree. store_sub_items first goes through the
 * rows stored before, writing changed names and shares, then inserts the new rows as sub-items and
 * gives each its part of the parent's data: scaled amounts, cost centre flags or a programme
 * share. The parent's block is the source of every part, so it is released only after the last
 * row. Share tree and outline are brought up to date once at the end, according to the two flags
 * of the result, which the caller also receives.
 */
#include "windows/setup/sub_item_split.h"

#include <cstring>
#include <vector>

#include "engine/items/share_tree.h"
#include "framework/item_edits.h"
#include "framework/item_store.h"
#include "framework/window_context.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/financing_data.h"
#include "model/data_blocks/investment_data.h"
#include "model/data_blocks/loan_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/template_files.h"
#include "windows/setup/sub_item_rows.h"

namespace {

constexpr double notSetValue = -1.0;  // a disposal value nobody gave
constexpr int equityKeyByte = 1;      // financing items of key 1: equity and subsidies
constexpr int economicUserKeyByte = 5;
// Compared with the parent's level: a parent on level 7 still gives sub-items that may be divided
// further, one on level 8 does not.
constexpr int maxSubItemLevel = 8;

// The type tag is tested before the cast, so a null result means either no data or a block of
// another type.
template <class Block>
const Block* block_of(const InputItem& item, ItemDataType type) {
  return item.data && item.data->type() == type ? static_cast<const Block*>(item.data.get()) : nullptr;
}

// Each copy is the item's block (its header, prices, rates, settings and
// entries) with the amounts scaled.
template <class Entry, class... Amounts>
void scale_entries(std::vector<Entry>& entries, double f, Amounts... amounts) {
  // The fold multiplies each named member in turn; members not named in the call keep their copied
  // values.
  for (Entry& e : entries) ((e.*amounts *= f), ...);
}

// Entry 0 is scaled only when stbEnabled is 1. Otherwise it stays a plain copy, as do entries
// beyond periodCount().
std::unique_ptr<ItemData> split_investment(const InvestmentData& from, double f, int slot) {
  auto block = std::make_unique<InvestmentData>(from);
  const ProjectData& data = slots[slot].data;
  const std::size_t first = data.image.stbEnabled == 1 ? 0 : 1;
  for (std::size_t p = first; p <= static_cast<std::size_t>(data.periodCount()) && p < block->entries.size(); ++p) {
    InvestmentEntry& e = block->entries[p];
    e.quantity *= f;
    e.amount *= f;
    // The marker must stay exactly -1: scaled by 0.4 it would become -0.4 and pass for a value
    // somebody gave.
    if (e.residualValue != notSetValue) e.residualValue *= f;
  }
  return block;
}

// Amounts sit both in the block's image and in its entries, and both have to be scaled by the same
// factor.
std::unique_ptr<ItemData> split_cost(const CostData& from, double f) {
  auto block = std::make_unique<CostData>(from);
  block->image.quantity *= f;
  block->image.amount *= f;
  block->image.fixedAmount *= f;
  scale_entries(block->entries, f, &CostEntry::extraQuantity, &CostEntry::extraAmount);
  return block;
}

std::unique_ptr<ItemData> split_sales(const SalesData& from, double f) {
  auto block = std::make_unique<SalesData>(from);
  scale_entries(block->entries, f, &SalesEntry::quantity, &SalesEntry::amount, &SalesEntry::furtherAmount);
  return block;
}

std::unique_ptr<ItemData> split_financing(const FinancingData& from, double f) {
  auto block = std::make_unique<FinancingData>(from);
  scale_entries(block->entries, f, &FinancingEntry::paidIn, &FinancingEntry::paidBack, &FinancingEntry::fixedReturn);
  return block;
}

// Drawings are held per period and as dated amounts; both lists are scaled, while the dates stay
// as copied.
std::unique_ptr<ItemData> split_loan(const LoanData& from, double f) {
  auto block = std::make_unique<LoanData>(from);
  for (double& v : block->periodDrawings) v *= f;
  for (DatedAmount& d : block->drawings) d.amount *= f;
  return block;
}

std::unique_ptr<ItemData> split_economic_user(const EconUserData& from, double f) {
  auto block = std::make_unique<EconUserData>(from);
  for (double& v : block->values) v *= f;
  return block;
}

// The derived product's sales sub-item: its programme block (made by the
// insert) takes the row's share, the item's header, coverage and entries
// (other revenue scaled) and share entries.
void give_programme_share(const InputItem& item, InputItem* sub, double share) {
  auto* block = sub->data && sub->data->type() == ItemDataType::SalesProgramme
                    ? static_cast<SalesProgrammeData*>(sub->data.get())
                    : nullptr;
  if (!block) return;
  // The share is kept in percent and set before the parent's block is looked up, so the sub-item
  // gets it even when the parent has no programme data.
  block->image.share = share;
  const auto* from = block_of<SalesProgrammeData>(item, ItemDataType::SalesProgramme);
  if (!from) return;
  block->image.header = from->image.header;
  block->image.stockCoverage = from->image.stockCoverage;
  // An empty list at the parent leaves the sub-item's own entries alone. Otherwise a share of 25
  // turns a furtherAmount of 800 into 200, and the other fields are copied whole.
  if (!from->entries.empty()) {
    block->entries = from->entries;
    for (SalesEntry& e : block->entries) e.furtherAmount *= share / 100.0;
  }
  if (!from->shareEntries.empty()) block->shareEntries = from->shareEntries;
}

// Flags are not amounts, so they are copied in full whatever the row's share; the rest of the new
// block keeps its defaults.
void give_cost_centre_flags(const InputItem& item, InputItem* sub) {
  const auto* from = block_of<CostCentreData>(item, ItemDataType::CostCentre);
  if (!from) return;
  auto block = std::make_unique<CostCentreData>();
  std::memcpy(block->image.productFlags, from->image.productFlags, sizeof block->image.productFlags);
  sub->data = std::move(block);
}

InputItem* insert_sub_item(const StructureEditorState& s, SubItemEntry& e) {
  const InputItem& item = *s.item;
  // Puts the user key into the path at the parent's level, counted from 1, and changes the row
  // itself. The level test keeps the index from becoming -1.
  if (e.keyByte >= firstUserKeyByte && item.level >= 1) e.keyPath[item.level - 1] = e.keyByte;
  TemplateRecord record{};
  record.kind = item.kind;
  std::memcpy(record.key, e.keyPath, sizeof record.key);
  record.listKind = e.listKind;
  record.nameNumber = e.nameNumber;
  record.rootType = e.keyByte >= firstUserKeyByte ? static_cast<std::uint8_t>(item.classCode) : e.rootType;
  record.structureAllowed = item.level < maxSubItemLevel ? 1 : 0;
  return insert_item(treeInput, record, nullptr, e.name, s.slot);
}

}  // namespace

// Callers own the returned block. A factor of zero or less gives null, just like a kind that is
// not split.
std::unique_ptr<ItemData> split_item_data(const InputItem& item, double f, int slot) {
  if (!item.data || f <= 0.0) return nullptr;
  switch (item.kind) {
    case kindInvestment:
      if (auto* b = block_of<InvestmentData>(item, ItemDataType::Investment)) return split_investment(*b, f, slot);
      break;
    case kindProductionCosts:
      if (auto* b = block_of<CostData>(item, ItemDataType::Cost)) return split_cost(*b, f);
      break;
    case kindSales:
      if (auto* b = block_of<SalesData>(item, ItemDataType::Sales)) return split_sales(*b, f);
      break;
    case kindFinancing:
    case kindPartnerFinancing:
      if (auto* b = block_of<FinancingData>(item, ItemDataType::Financing)) {
        // A financing block is split for partner financing or under the equity key; under another
        // key it runs on to the loan test, which does not match it, and the result is null.
        if (item.kind == kindPartnerFinancing || item.key[0] == equityKeyByte) return split_financing(*b, f);
      }
      if (auto* b = block_of<LoanData>(item, ItemDataType::Loan)) return split_loan(*b, f);
      break;
    case kindEconomic:
      if (item.key[0] != economicUserKeyByte) break;
      if (auto* b = block_of<EconUserData>(item, ItemDataType::EconUser)) return split_economic_user(*b, f);
      break;
    default: break;
  }
  return nullptr;
}

SubItemStoreResult store_sub_items(StructureEditorState& s) {
  SubItemStoreResult result;
  InputItem* item = s.item;
  const int slot = s.slot;
  for (int r = 1; r <= s.storedCount; ++r) {
    SubItemEntry& e = *s.row(r);
    if (e.listKind == 0) {
      // Comparing first keeps an unchanged name from being stored again and from marking the
      // structure as changed.
      const char* stored = item_name(e.nameNumber, 0, 0, slot);
      if (!stored || std::strcmp(stored, e.name) != 0) {
        e.item->nameNumber = store_item_name(e.nameNumber, e.name, slot);
        result.structureChanged = true;
      }
    }
    if (s.shareTreeMode && e.item && e.item->data && e.item->data->type() == ItemDataType::SalesProgramme) {
      auto& block = static_cast<SalesProgrammeData&>(*e.item->data);
      if (block.image.share != e.share) {
        block.image.share = e.share;
        result.sharesChanged = true;
      }
    }
  }
  // The counterpart's state and the financing link are read before the inserts, because the link
  // is cleared further down.
  const bool hasCounterpart = item->kind != kindFinancing && item->linkedItem != nullptr;
  const int counterpartState = hasCounterpart ? int{item->linkedItem->dataState} : int{itemComplete};
  const bool financingLinked = item->kind == kindFinancing && item->linkedItemRef != 0;
  // Only an item without sub-items yet splits its data.
  const bool splits = s.storedCount == 0;
  for (int r = s.storedCount + 1; r <= s.count; ++r) {
    SubItemEntry& e = *s.row(r);
    InputItem* sub = insert_sub_item(s, e);
    // A failed insert skips only its own row; the rows after it are still tried.
    if (!sub) continue;
    result.structureChanged = true;
    const double f = e.share / 100.0;
    if (item->kind == kindCostCentres) {
      give_cost_centre_flags(*item, sub);
    } else if (s.shareTreeMode) {
      give_programme_share(*item, sub, e.share);
      result.sharesChanged = true;
    } else if (splits && f > 0.0) {
      sub->data = split_item_data(*item, f, slot);
    }
    // A row without a share stays in the tree but gets neither a financing link nor an economic
    // counterpart.
    if (f <= 0.0) continue;
    if (financingLinked) {
      sub->linkedItemRef = 1;
    } else if (hasCounterpart) {
      // The sub-item gets its own copy of the economic record, in place before its counterpart is
      // added.
      if (item->economicData) sub->economicData = std::make_unique<EconItemRecord>(*item->economicData);
      add_economic_item(sub, slot);
      if (sub->linkedItem) sub->linkedItem->dataState = static_cast<std::int16_t>(counterpartState);
    }
  }
  // Runs once after all rows, so that the tree is computed with the new children and shares
  // together.
  if (result.sharesChanged) {
    const auto* own = block_of<SalesProgrammeData>(*item, ItemDataType::SalesProgramme);
    recompute_share_tree(item->firstChild, item, own ? own->image.value : 0.0, slot);
  }
  if (result.structureChanged) {
    // Must follow the insert loop, which reads this block for each new row. Cost centres and share
    // tree items keep theirs.
    if (item->kind != kindCostCentres && !s.shareTreeMode) free_item_data(item, slot);
    if (item->kind == kindFinancing) {
      item->economicLinkable = 0;
      item->linkedItemRef = 0;
    }
    item->mark = 1;
    refresh_outline_branch_of(item, slot);
    if (item->linkedItem) refresh_outline_branch_of(item->linkedItem, slot);
    finish_item_store(slot);
  }
  return result;
}
