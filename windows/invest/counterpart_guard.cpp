#include "windows/invest/counterpart_guard.h"

#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"

namespace {

// The slot's group windows of the overview grids (0-based).
constexpr int outputsOverview = 6;  // the group window of kind 17, key 2
constexpr int inputsOverview = 7;   // the group window of kind 17, key 3

}  // namespace

bool counterpart_window_open(const InputItem* item, EconomicArea area, int slot) {
  if (!item || !item->linkedItem || slot < 0 || slot >= slotCount) return false;
  if (item->linkedItem->window) return true;
  const auto& overview = slots[slot].data.groupWindow[area == EconomicArea::outputs ? outputsOverview : inputsOverview];
  return overview && overview->window;
}

bool refuse_while_counterpart_open(const InputItem* item, EconomicArea area, int slot) {
  if (!item || item->window || !counterpart_window_open(item, area, slot)) return false;
  show_notice_box(messageValuationOpen, nullptr);
  return true;
}
