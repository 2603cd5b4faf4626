/*
 * Finds the blocks that refer to a cost centre and points them all at the first one. The walk
 * covers the input tree and any separate trees, parents before their children, and the test on
 * each block decides whether it is changed.
 */
#include "model/tree/cost_centre_refs.h"

#include <algorithm>
#include <vector>

#include "model/data_blocks/item_data.h"
#include "model/project_file/project_file_layout.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

// Recurses into children but loops over siblings. The links are read after the visit, so visit
// must not remove the item.
void visit_chain(InputItem* item, const std::function<void(InputItem&)>& visit) {
  for (; item; item = item->nextSibling) {
    if (item->data) visit(*item);
    visit_chain(item->firstChild, visit);
  }
}

InputItem* top_of(InputItem* item) {
  while (item->parent) item = item->parent;
  return item;
}

}  // namespace

bool names_cost_centre(const InputItem& item, const ProjectData& data) {
  const FileBlock block = file_block_of(item, data);
  ItemDataType type;
  // The type is compared only after block_data_type has succeeded in setting it.
  return item.data && block_names_cost_centre(block, item) && block_data_type(block, &type) &&
         item.data->type() == type;
}

void for_each_item_block(int slot, const std::function<void(InputItem&)>& visit) {
  const ProjectData& data = slots[slot].data;
  std::vector<InputItem*> tops;
  if (data.inputRoot) tops.push_back(data.inputRoot);
  for (InputItem* root : data.itemRoots) {
    // Roots under the same top add it once, so no block is visited twice.
    if (root && std::find(tops.begin(), tops.end(), top_of(root)) == tops.end()) tops.push_back(top_of(root));
  }
  for (InputItem* top : tops) {
    if (top->data) visit(*top);
    visit_chain(top->firstChild, visit);
  }
}

void set_default_cost_centre(int slot) {
  const ProjectData& data = slots[slot].data;
  InputItem* first = data.itemRoot(rootCostCentreFirst);
  for_each_item_block(slot, [&](InputItem& item) {
    if (names_cost_centre(item, data)) item.data->costCentreItem = first;
  });
}
