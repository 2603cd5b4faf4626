/*
 * Decides whether a financial item's window may open, by looking for an open window on the linked
 * item or on its area's overview. The two request forms just fix the area and pass on to the
 * common check.
 */
#include "windows/invest/counterpart_guard.h"

#include "framework/window_registry.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"

bool counterpart_window_open(const InputItem* item, EconomicArea area, int slot) {
  // The slot range is tested here because slots[slot] is indexed below.
  if (!item || !item->linkedItem || slot < 0 || slot >= slotCount) return false;
  if (item->linkedItem->window) return true;
  const auto& overview =
      group_window(slots[slot].data, area == EconomicArea::outputs ? groupEconomicOutputs : groupEconomicInputs);
  return overview && overview->window;
}

bool refuse_while_counterpart_open(const InputItem* item, EconomicArea area, int slot) {
  // An item whose own window is already open is not refused, so no notice appears for it.
  if (!item || item->window || !counterpart_window_open(item, area, slot)) return false;
  show_notice_box(messageValuationOpen, nullptr);
  return true;
}

bool refuse_while_input_counterpart_open(const WindowRequest& request) {
  return refuse_while_counterpart_open(request.object_as<InputItem>(), EconomicArea::inputs, request.slot);
}

bool refuse_while_output_counterpart_open(const WindowRequest& request) {
  return refuse_while_counterpart_open(request.object_as<InputItem>(), EconomicArea::outputs, request.slot);
}
