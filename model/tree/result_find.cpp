// Finding result nodes by group and key path, and whether a node's table
// also exists per accounting year.
#include "model/project_slot.h"
#include "model/tree/result_tree.h"
#include "model/tree/sibling_chain.h"

// Finds result nodes by group and key path and tells whether a node has a yearly variant.
// find_result_node picks one of the two trees of the slot, scans the top level for the group and
// follows the key from there. result_node_applies decides from the node's group, its first key
// byte and the project's horizon.
ResultKey::ResultKey(std::initializer_list<int> list) {
  int i = 0;
  for (int byte : list) {
    if (i == resultKeyLength) break;
    bytes[i++] = static_cast<std::uint8_t>(byte);
  }
}

ResultNode* find_result_node(int tree, int group, const std::uint8_t* key, int slot) {
  if (slot < 0 || slot >= slotCount) return nullptr;
  const ProjectData& data = slots[slot].data;
  ResultNode* root = tree == resultTreeResults       ? data.resultRoot
                     : tree == resultTreeDefinitions ? data.resultTemplateRoot
                                                     : nullptr;
  if (!root) return nullptr;
  ResultNode* node = root->firstChild;
  while (node && node->group != group) node = node->nextSibling;
  // A null key asks for the group's top node.
  if (!node || !key) return node;
  return follow_key_path(node, key, resultKeyLength);
}

int result_node_exists(int group, const std::uint8_t* key, int slot) {
  return find_result_node(resultTreeResults, group, key, slot) ? 1 : 0;
}

int result_node_applies(const ResultNode* node, int slot) {
  if (!node || slot < 0 || slot >= slotCount) return 0;
  const ProjectData& data = slots[slot].data;
  const int yearly = data.horizon().yearlyTables != 0 ? 1 : 0;
  // With 10 production years and 10 production periods the nodes that depend on this get no yearly
  // variant; with 10 and 14 they do.
  const bool yearsDiffer = data.productionYears() != data.productionPeriods();
  switch (node->group) {
    case 19:
    case 21:
    case 24: return yearly;
    case 20:
    case 26:
    case 27: return 0;
    case 22:
    case 23: return yearsDiffer ? 1 : 0;
    case 25:
      switch (node->key[0]) {
        case 1:
        case 2: return yearly;
        case 3:
        case 7: return 0;
        // This also covers the group's top node, whose first key byte is 0.
        default: return yearsDiffer ? 1 : 0;
      }
    default: return 1;
  }
}
