/*
 * Builds input and result trees by hand in one project slot. The constructor resets the slot and
 * gives it an input root, the default parent for items; the result root is made only when the
 * first result is added. Nodes belong to the slot's trees, so pointers handed out must not outlive
 * this object.
 */
#include "test_project.h"

#include "model/project_slot.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"

TestProject::TestProject(int s) : slot(s) {
  reset_slot(slot);
  auto* root = new InputItem;
  root->level = 0;
  slots[slot].data.inputRoot = root;
}

TestProject::~TestProject() {
  ProjectData& data = slots[slot].data;
  // Both trees are freed before the reset, while the slot's data still leads to their roots.
  free_result_tree(1, &data.resultRoot, slot);
  free_item_chain(0, &data.inputRoot, slot);
  chartRefreshPending = 0;
  reset_slot(slot);
}

InputItem* TestProject::root() const { return slots[slot].data.inputRoot; }

InputItem* TestProject::add_item(InputItem* parent, int kind, int listKind) {
  if (!parent) parent = root();
  auto* item = new InputItem;
  item->kind = static_cast<std::int16_t>(kind);
  item->listKind = static_cast<std::int16_t>(listKind);
  item->level = static_cast<std::uint8_t>(parent->level + 1);
  item->parent = parent;
  for (int i = 0; i < 8; ++i) item->key[i] = parent->key[i];
  // The item's place among its siblings, counted before it is linked, extends the parent's key: a
  // third child at level 2 gets key[0] = 3. Level 1 items keep the root's key.
  if (item->level >= 2) item->key[item->level - 2] = static_cast<std::uint8_t>(parent->childCount + 1);
  InputItem** link = &parent->firstChild;
  InputItem* previous = nullptr;
  while (*link) {
    previous = *link;
    link = &(*link)->nextSibling;
  }
  *link = item;
  item->prevSibling = previous;
  ++parent->childCount;
  return item;
}

ResultNode* TestProject::add_result(ResultNode* parent, int group, std::initializer_list<int> key, int nodeKind) {
  ProjectData& data = slots[slot].data;
  if (!data.resultRoot) {
    data.resultRoot = new ResultNode;
    data.resultRoot->group = 19;
    data.resultRoot->nodeState = nodeStateRoot;
  }
  if (!parent) parent = data.resultRoot;
  auto* node = new ResultNode;
  node->group = static_cast<std::int16_t>(group);
  int i = 0;
  for (int byte : key) {
    // Bytes beyond the key length are dropped; unlike an item's key, nothing is taken from the
    // parent.
    if (i < resultKeyLength) node->key[i++] = static_cast<std::uint8_t>(byte);
  }
  node->nodeKind = static_cast<std::int16_t>(nodeKind);
  node->nodeState = nodeStateCreated;
  node->level = static_cast<std::uint8_t>(parent->level + 1);
  node->parent = parent;
  node->compareSlotA = -1;
  node->compareSlotB = -1;
  ResultNode** link = &parent->firstChild;
  ResultNode* previous = nullptr;
  while (*link) {
    previous = *link;
    link = &(*link)->nextSibling;
  }
  *link = node;
  node->prevSibling = previous;
  ++parent->childCount;
  return node;
}
