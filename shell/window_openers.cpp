/*
 * Opens outline node windows through the window registry and runs the outline's item actions
 * through function pointers kept in one file-wide struct. When no module or hook answers, both
 * paths end in the same notice, which names the node. Until set_outline_actions is called the
 * pointers are null, so an action started earlier only shows that notice.
 */
#include "shell/window_openers.h"

#include <string>

#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"

namespace {

OutlineActions actions{};

std::string object_name(const WindowRequest& r) {
  if (!r.object || r.slot < 0 || r.slot >= slotCount) return {};
  // Result nodes travel with the results windows, every other object is an input item.
  if (r.kind == WindowKind::results) {
    // The request's object is untyped, so its kind alone decides the cast; a mismatched kind would
    // read the wrong structure.
    const auto* node = static_cast<const ResultNode*>(r.object);
    return item_name(node->titleNumber, node->titleList, 0, r.slot);
  }
  const auto* item = static_cast<const InputItem*>(r.object);
  return item_name(item->nameNumber, item->listKind, 0, r.slot);
}

void not_available(InputItem* item, int slot) {
  WindowRequest r;
  r.object = item;
  r.slot = slot;
  show_notice_box(messageItemWindowNotAvailable, object_name(r).c_str());
}

}  // namespace

int window_available(WindowKind kind) { return registered_window(kind) ? 1 : 0; }

int open_node_window_request(const WindowRequest& request) {
  if (!registered_window(request.kind)) {
    show_notice_box(messageItemWindowNotAvailable, object_name(request).c_str());
    return 0;
  }
  return open_window(request);
}

void set_outline_actions(const OutlineActions& a) { actions = a; }

void run_outline_action(OutlineAction action, InputItem* item, int slot) {
  switch (action) {
    case OutlineAction::deleteNodes:
      if (actions.deleteNodes) return actions.deleteNodes(item, slot);
      break;
    case OutlineAction::addEconomicCounterparts:
      if (actions.addEconomicCounterparts) return actions.addEconomicCounterparts(slot);
      break;
    case OutlineAction::deleteEconomicCounterparts:
      if (actions.deleteEconomicCounterparts) return actions.deleteEconomicCounterparts(item, slot);
      break;
    case OutlineAction::addToPrintList:
      if (actions.addToPrintList) return actions.addToPrintList(slot);
      break;
  }
  // Reached when the chosen hook is null, because an installed hook returns from inside the
  // switch. The item serves the notice even for actions that pass on only the slot.
  not_available(item, slot);
}
