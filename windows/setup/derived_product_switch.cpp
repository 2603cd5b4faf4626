#include "windows/setup/derived_product_switch.h"

#include <string>

#include "framework/item_edits.h"
#include "framework/window_context.h"
#include "model/project_slot.h"
#include "model/records/name_source.h"
#include "model/results_validity.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/root_types.h"
#include "windows/setup/product_propagation.h"

namespace {

constexpr int templateDerivedName = 169;
constexpr int branchKeyCommon = 1;   // definition key of the costs common to all products
constexpr int branchKeyDerived = 3;  // definition key of the derived product's branches
constexpr int userKeyByte = 21;      // the first key byte of a user item
constexpr int rootTypeDerivedInvestment = 39;

InputItem* first_cost_centre(int slot) { return slots[slot].data.itemRoot(rootCostCentreFirst); }

// The pre-production expenditures give their data to a user item beside
// them: the derived product brings its own investment item in their place.
void move_pre_production_data(int slot) {
  ProjectData& d = slots[slot].data;
  InputItem* old = d.itemRoots[rootPreProduction];
  if (!old || !old->data || old->level < 2) return;
  TemplateRecord record{};
  record.kind = old->kind;
  for (int i = 0; i + 2 <= old->level && i < keyLength; ++i) record.key[i] = old->key[i];
  record.key[old->level - 2] = userKeyByte;
  record.listKind = userNamedItem;
  record.rootType = static_cast<std::uint8_t>(old->classCode);
  record.structureAllowed = old->structureAllowed;
  const std::string name = item_name(old->nameNumber, old->listKind, 0, slot);
  InputItem* moved = insert_item(treeInput, record, nullptr, name.c_str(), slot);
  if (!moved) return;
  moved->data = std::move(old->data);
  moved->dataState = itemComplete;
  old->dataState = itemNew;
  if (old->linkedItem) {
    const int counterpartState = old->linkedItem->dataState;
    moved->economicData = std::move(old->economicData);
    add_economic_item(moved, slot);
    if (moved->linkedItem) moved->linkedItem->dataState = static_cast<std::int16_t>(counterpartState);
    if (moved->linkedItem) refresh_outline_branch_of(moved->linkedItem->parent, slot);
  }
  old->mark = 1;
  refresh_outline_branch_of(old->parent, slot);
  results_no_longer_hold(slot, StaleCause::projectChanged);
}

void add_derived_product(int n, int slot) {
  ProjectData& d = slots[slot].data;
  if (n <= 0 || n >= maxProducts) return;
  if (d.products.size() < static_cast<std::size_t>(maxProducts)) d.products.resize(maxProducts);
  ProductRecord& p = d.products[static_cast<std::size_t>(n)];
  init_product_record(p, 0, 0, 1, slot);
  p.image.nameNumber = store_template_name(0, templateDerivedName, slot);
  p.image.listPosition = 0;
  d.image.productCount = static_cast<std::uint8_t>(n + 1);
}

// The derived product's cost branch and sales item, the common cost branch
// when it is the second product, and its investment item.
void make_derived_branches(int n, int slot) {
  ProjectData& d = slots[slot].data;
  InputItem* costs = d.itemRoot(rootProductionCosts);
  if (!costs) return;
  const int count = d.productCount();
  if (n == 1) clone_item_branch(kindProductionCosts, {branchKeyCommon}, 1, 1, slot);
  clone_item_branch(kindProductionCosts, {branchKeyDerived}, 1, count + 1, slot);
  clone_item_branch(kindSales, {branchKeyDerived}, 1, count, slot);
  move_pre_production_data(slot);
  clone_item_branch(kindDerivedInvestment, nullptr, 1, 0, slot);
  refresh_outline_branch_of(costs, slot);
  refresh_outline_branch_of(d.itemRoot(rootSales), slot);
}

DerivedSwitchResult remove_last_product(int n, int slot) {
  DerivedSwitchResult result;
  ProjectData& d = slots[slot].data;
  if (n <= 0) return result;
  if (InputItem* investment = find_item_by_id(d.inputRoot, kindInvestment, rootTypeDerivedInvestment)) {
    delete_items(investment, 1, 0, slot);
  }
  ProductRecord& last = d.products[static_cast<std::size_t>(n - 1)];
  if (last.costBranch) delete_items(last.costBranch, 1, 0, slot);
  if (last.salesItem) delete_items(last.salesItem, 1, 0, slot);
  set_product_in_keys(n - 1, 0, slot);
  clear_product_flag_in_cost_centres(first_cost_centre(slot), n - 1);
  if (n == 2) {
    if (InputItem* costs = d.itemRoot(rootProductionCosts); costs && costs->firstChild) {
      delete_items(costs->firstChild, 1, 0, slot);
    }
    switch_off_allocation_keys(slot);
  }
  result.allocationKeysReset = normalise_allocation_keys(n, slot);
  d.products[static_cast<std::size_t>(n - 1)] = ProductRecord{};
  d.image.productCount = static_cast<std::uint8_t>(n - 1);
  refresh_outline_branch_of(d.itemRoot(rootProductionCosts), slot);
  refresh_outline_branch_of(d.itemRoot(rootSales), slot);
  return result;
}

// Every product numbered afresh after the list grew or shrank at its end.
void renumber_products(int oldCount, DerivedSwitchResult& result, int slot) {
  ProjectData& d = slots[slot].data;
  const int count = d.productCount();
  if (count <= 0) return;
  const int t = count == 1 ? 1 : 2;
  // The key arrays first take the new count, so that no flag of a new
  // product is written past their end.
  resize_key_arrays(oldCount, count, slot);
  const bool hasCostCentres = first_cost_centre(slot) != nullptr;
  for (int i = 0; i < count; ++i) {
    ProductRecord& p = d.products[static_cast<std::size_t>(i)];
    p.image.derivationFactor = 0.0;
    if (p.image.listPosition == 0) {
      set_product_flag_in_cost_centres(first_cost_centre(slot), i);
      if (!hasCostCentres) set_product_in_keys(i, 1, slot);
    }
    renumber_item_branch(p.costBranch, 0, i + t, slot);
    renumber_item_branch(p.salesItem, 0, i + 1, slot);
    p.image.listPosition = static_cast<std::uint8_t>(i + 1);
  }
  if (drop_unused_cost_centres(first_cost_centre(slot), count, slot)) result.costCentreItemsDropped = true;
  slots[slot].resultTreeValid = 0;
}

}  // namespace

DerivedSwitchResult switch_derived_product(int on, int slot) {
  DerivedSwitchResult result;
  if (slot < 0 || slot >= slotCount) return result;
  ProjectData& d = slots[slot].data;
  const int n = d.productCount();
  if (on != 0) {
    d.image.lastProductDerived = 1;
    add_derived_product(n, slot);
    // The products that stay are numbered for the longer list before the
    // new branches come, so that no two branches share a number.
    renumber_products(n, result, slot);
    if (n > 0 && n < maxProducts) make_derived_branches(n, slot);
  } else {
    result = remove_last_product(n, slot);
    d.image.lastProductDerived = 0;
    renumber_products(n, result, slot);
  }
  return result;
}
