/*
 * Searches the project's economic branch for windows that stand open on one input area's
 * counterparts: the area's own item, anything below it, or the overview grid. A hit shows the
 * notice and returns true; a project without the branch returns false.
 */
#include "editors/economic_guard.h"

#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

// Recursion covers the children and the loop the siblings, so it expects a first child; given the
// counterpart itself, it would search the neighbouring areas too.
bool window_open_below(const InputItem* item) {
  for (; item; item = item->nextSibling) {
    if (item->window || window_open_below(item->firstChild)) return true;
  }
  return false;
}

const InputItem* child_at(const InputItem* item, int n) {
  const InputItem* c = item ? item->firstChild : nullptr;
  for (int i = 0; c && i < n; ++i) c = c->nextSibling;
  return c;
}

}  // namespace

bool economic_counterparts_open(int area, int slot) {
  const ProjectData& data = slots[slot].data;
  const InputItem* branch = data.itemRoot(rootEconomic);
  if (!branch) return false;
  const InputItem* counterparts = child_at(child_at(branch, 2), area);
  const auto& overview = group_window(data, groupEconomicInputs);
  if ((counterparts && (counterparts->window || window_open_below(counterparts->firstChild))) ||
      (overview && overview->window)) {
    show_notice_box(messageValuationOpen, nullptr);
    return true;
  }
  return false;
}
