// Renumbering a branch of a slot's input tree or results tree, used when
// products or partners are renumbered.
#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"

namespace {

void renumber_item(InputItem* item, int position, int value, int productCount) {
  // Children first, each with its whole subtree, in sibling order.
  for (InputItem* child = item->firstChild; child; child = child->nextSibling) {
    renumber_item(child, position, value, productCount);
  }
  item->key[position] = static_cast<std::uint8_t>(value);
  if (!item->data) return;
  if (item->kind == 10 && item->data->type() == ItemDataType::Cost) {
    // The product byte after the header: 255 marks the common-cost branch.
    int product = productCount <= 1 ? 1 : (value == 1 ? 255 : value - 1);
    static_cast<CostData&>(*item->data).image.productNumber = static_cast<std::int8_t>(product);
  } else if (item->kind == 11) {
    if (std::int8_t* byte = sales_product_number(*item->data)) *byte = static_cast<std::int8_t>(value);
  }
}

void renumber_result(ResultNode* node, int position, int value) {
  for (ResultNode* child = node->firstChild; child; child = child->nextSibling) {
    renumber_result(child, position, value);
  }
  // Key bytes 6 and 7 of a results node are the two table bytes after its key.
  if (position < resultKeyLength) {
    node->key[position] = static_cast<std::uint8_t>(value);
  } else if (position == 6) {
    node->periodTable = static_cast<std::uint8_t>(value);
  } else {
    node->yearTable = static_cast<std::uint8_t>(value);
  }
}

}  // namespace

void renumber_item_branch(InputItem* item, int position, int value, int slot) {
  if (item == nullptr || position < 0 || position >= 8 || slot < 0 || slot >= slotCount) return;
  renumber_item(item, position, value, slots[slot].data.productCount());
}

void renumber_result_branch(ResultNode* node, int position, int value) {
  if (node == nullptr || position < 0 || position >= 8) return;
  renumber_result(node, position, value);
}
