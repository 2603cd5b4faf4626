// Cloning definition branches into the input tree, and the branches a new
// project is built from.
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "model/records/partner_record.h"
#include "model/tree/input_tree.h"

namespace {

// Decides whether a definition enters the project. Without extra records its listKind may be at
// most templateKindNow: with 2 there, listKind 2 passes this test and 3 does not.
bool may_clone(const InputItem* definition, const ProjectSlot& s) {
  bool allowed;
  if (s.hasExtraRecords == 0) {
    allowed = definition->listKind <= s.templateKindNow;
  } else {
    // A project made from a user template takes the optional items it marks.
    allowed = definition->listKind < 4 || definition->mark != 0;
  }
  if (definition->listKind == 2 && s.data.image.partnerCount == 0) allowed = false;
  return allowed;
}

std::int32_t product_name_number(const ProjectData& data, int index) {
  if (index < 0 || index >= static_cast<int>(data.products.size())) return 0;
  return data.products[static_cast<std::size_t>(index)].image.nameNumber;
}

std::int32_t partner_name_number(const ProjectData& data, int index) {
  if (index < 0 || index >= static_cast<int>(data.partners.size())) return 0;
  return data.partners[static_cast<std::size_t>(index)].image.nameNumber;
}

// Builds a template record from the definition, lets insert_item place it, then does the same for
// the children. The parent must go first because insert_item adds nothing when the parent is
// absent. A definition that may_clone refuses takes its whole subtree with it.
void clone_definition(const InputItem* definition, int kind, int recursive, int n, int slot) {
  ProjectSlot& s = slots[slot];
  if (!may_clone(definition, s)) return;
  TemplateRecord record{};
  record.kind = static_cast<std::int16_t>(kind);
  for (int i = 0; i < keyLength; ++i) record.key[i] = definition->key[i];
  if (kind == kindProductionCosts || kind == kindSales) {
    // The branch number replaces the first key byte, so one definition serves several products:
    // {2, 4} cloned with n = 3 becomes {3, 4}. The top node is cloned with n = 0 and keeps its
    // zero key.
    record.key[0] = static_cast<std::uint8_t>(n);
  } else if (kind == kindPartnerFinancing) {
    // The partner's financing item is an equity item: kind 13 with the key 1, n
    // in front of the definition's own key.
    record.kind = kindFinancing;
    // For partner 2 a definition key {3, 1} becomes {1, 2, 3, 1}. The last two bytes of the
    // definition's key have no room and are dropped.
    for (int i = keyLength - 1; i >= 2; --i) record.key[i] = definition->key[i - 2];
    record.key[0] = 1;
    record.key[1] = static_cast<std::uint8_t>(n);
  }
  const ProjectData& data = s.data;
  if (definition->listKind == 1) {
    // With several products, cost branch 1 holds the common costs and product i has branch i + 1,
    // so the index is n - 2: branch 3 takes its name from products[1]. Branch 1 gives index -1,
    // which product_name_number turns into 0. Sales have no common branch and use n - 1.
    const bool severalCostBranches = kind == kindProductionCosts && data.productCount() > 1;
    record.nameNumber = product_name_number(data, severalCostBranches ? n - 2 : n - 1);
  } else if (definition->listKind == 2) {
    record.nameNumber = partner_name_number(data, n - 1);
  } else {
    record.nameNumber = definition->nameNumber;
  }
  record.listKind = definition->listKind;
  record.rootType = definition->rootType;
  record.structureAllowed = definition->structureAllowed;
  insert_item(treeInput, record, nullptr, "", slot);
  if (recursive) {
    for (const InputItem* child = definition->firstChild; child; child = child->nextSibling) {
      clone_definition(child, kind, recursive, n, slot);
    }
  }
}

void link_both_ways(InputItem* a, InputItem* b) {
  if (!a || !b) return;
  a->linkedItem = b;
  b->linkedItem = a;
}

}  // namespace

void clone_item_branch(int kind, const std::uint8_t* key, int recursive, int n, int slot) {
  if (slot < 0 || slot >= slotCount) return;
  const InputItem* definition;
  if (kind == kindDerivedInvestment) {
    // This definition is found by its root type, so key is ignored. The kind then becomes
    // kindInvestment, as the copy is stored among the investment items.
    definition = find_item_by_id(slots[slot].data.templateRoot, kindInvestment, rootTypeDerivedInvestment);
    kind = kindInvestment;
  } else {
    definition = find_item(treeDefinitions, kind, key, slot);
  }
  if (definition) clone_definition(definition, kind, recursive, n, slot);
}

int create_item_branch(int kind, int, int slot) {
  if (slot < 0 || slot >= slotCount) return 0;
  if (item_exists(kind, nullptr, slot)) return 0;
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  switch (kind) {
    case kindIdentification:
      // The root must stand before anything is cloned, because top-level nodes need it as their
      // parent; so this branch has to be the first one made in a new project.
      if (!data.inputRoot) {
        auto* root = new InputItem;
        root->kind = kindRoot;
        root->listKind = 3;
        root->stateIcon = 2;
        root->dataState = itemNew;
        data.inputRoot = root;
      }
      clone_item_branch(kindIdentification, nullptr, 1, 0, slot);
      return 1;
    case kindHorizon:
    case kindProducts:
    case kindCurrencies:
    case kindCostCentres:
    case kindInflation:
    case kindDiscounting:
    case kindProductParameters: clone_item_branch(kind, nullptr, 1, 0, slot); return 1;
    case kindPartners:
      clone_item_branch(kind, nullptr, 1, 0, slot);
      data.partners.assign(maxPartners, PartnerRecord{});
      data.image.partnerCount = 2;
      init_partner_record(data.partners[0], 1, 1, slot);
      init_partner_record(data.partners[1], 2, 1, slot);
      return 1;
    case kindInvestment: {
      clone_item_branch(kindInvestment, nullptr, 1, 0, slot);
      // Only the top node is cloned here; the branches below it follow one at a time, each with
      // its own number.
      clone_item_branch(kindProductionCosts, nullptr, 0, 0, slot);
      const int products = data.productCount();
      const bool derived = data.image.lastProductDerived == 1;
      if (products < 2) {
        clone_item_branch(kindProductionCosts, {2}, 1, 1, slot);
      } else {
        clone_item_branch(kindProductionCosts, {1}, 1, 1, slot);  // the costs common to all products
        for (int i = 1; i <= products; ++i) {
          // With 3 products, the last one derived, the definitions {2}, {2} and {3} become cost
          // branches 2, 3 and 4. The sales loop below numbers the same three 1, 2 and 3.
          clone_item_branch(kindProductionCosts, {derived && i == products ? 3 : 2}, 1, i + 1, slot);
        }
      }
      clone_item_branch(kindSales, nullptr, 0, 0, slot);
      for (int i = 1; i <= products; ++i) {
        clone_item_branch(kindSales, {derived && i == products ? 3 : 2}, 1, i, slot);
      }
      clone_item_branch(kindWorkingCapital, nullptr, 1, 0, slot);
      clone_item_branch(kindFinancing, nullptr, 1, 0, slot);
      if (data.image.jvEnabled == 1) {
        for (int i = 1; i <= data.image.partnerCount; ++i) clone_item_branch(kindPartnerFinancing, nullptr, 1, i, slot);
      }
      clone_item_branch(kindTaxes, nullptr, 1, 0, slot);
      if (data.image.stbEnabled == 1) clone_item_branch(kindProductParameters, nullptr, 1, 0, slot);
      // Comes after the other branches because the economic branch links itself to the investment,
      // cost and sales nodes made above.
      if (data.image.economicEnabled != 0) create_item_branch(kindEconomic, 0, slot);
      return 1;
    }
    case kindEconomic:
      clone_item_branch(kindEconomic, nullptr, 1, 0, slot);
      link_both_ways(find_item(treeInput, kindInvestment, nullptr, slot),
                     find_item(treeInput, kindEconomic, ItemKey{3, 1}, slot));
      link_both_ways(find_item(treeInput, kindProductionCosts, nullptr, slot),
                     find_item(treeInput, kindEconomic, ItemKey{3, 2}, slot));
      link_both_ways(find_item(treeInput, kindSales, nullptr, slot),
                     find_item(treeInput, kindEconomic, ItemKey{2}, slot));
      data.economicSettings = std::make_unique<EconomicSettings>();
      init_econ_settings(*data.economicSettings, slot);
      return 1;
    case kindProductionCosts:
    case kindSales:
    case kindWorkingCapital:
    case kindFinancing:
    case kindPartnerFinancing:
    case kindTaxes: return 1;  // made by the investment branch
    default: return 0;
  }
}
