// Finding nodes of the input and definition trees by kind and key path.
#include <cstring>

#include "model/project_slot.h"
#include "model/tree/input_tree.h"
#include "model/tree/sibling_chain.h"

// Looks up nodes in a project's input or definition tree. A search takes the root from the slot,
// scans its children for the first one of the wanted kind and lets follow_key_path go down the
// rest of the key. A parent is found by the same search after the last non-zero byte of the
// child's key has been cleared. An invalid slot or tree selector yields a null root, which the
// search passes on as a null result.
ItemKey::ItemKey(std::initializer_list<int> list) {
  int i = 0;
  for (int byte : list) {
    if (i == keyLength) break;
    bytes[i++] = static_cast<std::uint8_t>(byte);
  }
}

ItemKey::ItemKey(const std::uint8_t* key) {
  if (key) std::memcpy(bytes, key, keyLength);
}

namespace {

InputItem* tree_root(int tree, int slot) {
  if (slot < 0 || slot >= slotCount) return nullptr;
  if (tree == treeInput) return slots[slot].data.inputRoot;
  if (tree == treeDefinitions) return slots[slot].data.templateRoot;
  return nullptr;
}

}  // namespace

InputItem* find_item(int tree, int kind, const std::uint8_t* key, int slot) {
  return find_item_below(tree_root(tree, slot), kind, key);
}

InputItem* find_item_below(InputItem* root, int kind, const std::uint8_t* key) {
  if (!root) return nullptr;
  InputItem* node = root->firstChild;
  while (node && node->kind != kind) node = node->nextSibling;
  // Without a key the caller gets the top-level node of the kind itself.
  if (!node || !key) return node;
  return follow_key_path(node, key, keyLength);
}

int item_exists(int kind, const std::uint8_t* key, int slot) { return find_item(treeInput, kind, key, slot) ? 1 : 0; }

// Searches depth first: a node is tested before its children, and its whole branch before the next
// sibling. The first match in that order wins.
InputItem* find_item_by_id(InputItem* first, int kind, int rootTypeValue) {
  for (InputItem* node = first; node; node = node->nextSibling) {
    if (node->kind == kind && node->rootType == rootTypeValue) return node;
    if (InputItem* found = find_item_by_id(node->firstChild, kind, rootTypeValue)) return found;
  }
  return nullptr;
}

InputItem* find_item_parent(int tree, int kind, const std::uint8_t* key, int slot) {
  if (!key || key[0] == 0) {
    // Tree 0 is the definition tree; every other selector means the input tree.
    return tree_root(tree == treeDefinitions ? treeDefinitions : treeInput, slot);
  }
  ItemKey shortened(key);
  // The last non-zero byte names the node itself, so clearing it leaves the parent's key: 3, 1, 2
  // becomes 3, 1, and 3 alone becomes all zeros.
  int last = keyLength - 1;
  while (last > 0 && shortened.bytes[last] == 0) --last;
  shortened.bytes[last] = 0;
  return find_item(tree == treeDefinitions ? treeDefinitions : treeInput, kind, shortened, slot);
}

InputItem* find_insert_parent(int tree, const TemplateRecord& record, int slot) {
  return find_item_parent(tree, record.kind, record.key, slot);
}
