// Inserting nodes into the input and definition trees, and the links a node
// makes when it enters the input tree.
#include <cstring>

#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "model/tree/sibling_chain.h"

int item_sort_value(const InputItem* node) {
  // Top-level nodes sort by kind, deeper nodes by the key byte of their level.
  if (node->level <= 1) return node->kind;
  return node->key[node->level - 2];
}

void link_item_sorted(InputItem* parent, InputItem* node) {
  node->parent = parent;
  node->nextSibling = nullptr;
  node->prevSibling = nullptr;
  if (!parent->firstChild) {
    parent->firstChild = node;
    parent->stateIcon = 0;
    parent->dataState = itemNew;
  } else {
    link_sibling_sorted(parent, node, item_sort_value);
  }
  ++parent->childCount;
}

void unlink_item(InputItem* node) {
  unlink_sibling(node);
  node->parent = nullptr;
  node->nextSibling = nullptr;
  node->prevSibling = nullptr;
}

void link_item_roots(InputItem* node, int slot) {
  ProjectData& data = slots[slot].data;
  const int products = data.productCount();
  if (node->listKind == 1 && node->kind == kindProductionCosts) {
    // One product: key byte 0 is the product's number; several: key 1 is the
    // common branch and product i has the key i + 1.
    const int index = products <= 1 ? node->key[0] - 1 : node->key[0] - 2;
    if (index >= 0 && index < static_cast<int>(data.products.size())) {
      data.products[static_cast<std::size_t>(index)].costBranch = node;
    }
  } else if (node->listKind == 1 && node->kind == kindSales) {
    const int index = node->key[0] - 1;
    if (index >= 0 && index < static_cast<int>(data.products.size())) {
      data.products[static_cast<std::size_t>(index)].salesItem = node;
    }
  } else if (node->listKind == 2 && node->kind == kindFinancing) {
    const int index = node->key[1] - 1;
    if (index >= 0 && index < static_cast<int>(data.partners.size())) {
      data.partners[static_cast<std::size_t>(index)].financingItem = node;
    }
  }
  if (node->rootType >= 1 && node->rootType <= rootTypeCount) {
    data.itemRoots[node->rootType] = node;
  } else if (node->rootType >= firstClassCode) {
    node->classCode = node->rootType;
  }
}

namespace {

// The blocks an input node receives as it is inserted: the sales programme of
// a derived last product and the product flags of a cost centre.
void make_inserted_blocks(InputItem* node, int slot) {
  ProjectData& data = slots[slot].data;
  if (node->kind == kindSales && (node->listKind == 0 || node->listKind == 1) && data.image.lastProductDerived == 1 &&
      node->key[0] == data.productCount()) {
    auto block = std::make_unique<SalesProgrammeData>();
    init_sales_programme_data(*block, data.productCount(), slot);
    node->data = std::move(block);
  } else if (node->kind == kindCostCentres && node->key[0] != 0) {
    auto block = std::make_unique<CostCentreData>();
    set_product_flags(block->image.productFlags, slot);
    node->data = std::move(block);
  }
}

bool is_fixed_economic_node(const InputItem* node) {
  if (node->kind != kindEconomic) return false;
  if (node->level == 2) return node->key[0] == 2;
  if (node->level == 3) return node->key[0] == 3 && (node->key[1] == 1 || node->key[1] == 2);
  return false;
}

}  // namespace

InputItem* insert_item(int tree, TemplateRecord record, const TextIndexEntry* entry, const char* name, int slot) {
  if (slot < 0 || slot >= slotCount) return nullptr;
  ProjectSlot& s = slots[slot];
  const bool inputTree = tree != treeDefinitions;
  if (inputTree && s.data.image.lastProductDerived == 0 && record.kind == kindInvestment &&
      record.rootType == rootTypeDerivedInvestment) {
    return nullptr;
  }
  InputItem* parent = find_insert_parent(tree, record, slot);
  if (!parent) return nullptr;

  auto* node = new InputItem;
  node->kind = record.kind;
  node->level = static_cast<std::uint8_t>(parent->level + 1);
  for (int i = 0; i + 2 <= node->level && i < keyLength; ++i) node->key[i] = record.key[i];
  link_item_sorted(parent, node);

  node->listKind = record.listKind;
  node->nameNumber = record.nameNumber;
  const char* text = name ? name : "";
  if (inputTree) {
    if (record.listKind == 0 && record.nameNumber == 0) node->nameNumber = store_item_name(0, text, slot);
  } else if (record.listKind == 0) {
    node->nameNumber = store_item_name(0, text, slot);
  } else if (record.nameNumber >= 0 && record.nameNumber < s.templateTextCount() &&
             s.templateTexts[static_cast<std::size_t>(record.nameNumber)].empty() && *text) {
    // A text the template files did not give: the record's own name, cut to
    // the length its index entry allows.
    std::size_t limit = maxTemplateTextLength - 1;
    if (entry && entry->length >= 1 && entry->length <= maxTemplateTextLength) limit = entry->length - 1u;
    s.templateTexts[static_cast<std::size_t>(record.nameNumber)].assign(text, strnlen(text, limit));
  }

  node->structureAllowed = record.structureAllowed;
  node->mark = 0;
  node->stateIcon = is_fixed_economic_node(node) ? 6 : 2;
  node->economicLinkable =
      node->stateIcon == 2 && record.rootType != rootTypeNotLinkable &&
              (node->kind == kindInvestment || node->kind == kindProductionCosts || node->kind == kindSales)
          ? 1
          : 0;
  node->dataState = itemNew;
  node->rootType = record.rootType;

  if (inputTree) {
    link_item_roots(node, slot);
    make_inserted_blocks(node, slot);
  }
  return node;
}
