// The link button of an item window whose costs are shared out.
#include "windows/common/cost_link_choice.h"

#include <cstdint>

#include "framework/window_registry.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/records/product_record.h"
#include "windows/setup/allocation_windows.h"

void choose_cost_link(VgmWidget* window, WindowKind fromKind, InputItem* item, ItemData& work, int slot) {
  WindowRequest request;
  request.object = item;
  request.slot = slot;
  request.from = window;
  request.fromKind = fromKind;
  if (slots[slot].data.image.costCentresEnabled) {
    AllocationRequest allocation{&work, -1, nullptr};
    request.kind = WindowKind::costCentrePicker;
    request.first = &allocation;
    if (open_window(request) == 1 && allocation.chosenCentre) work.costCentreItem = allocation.chosenCentre;
  } else {
    // The key serves every product of the project.
    std::int16_t flags[maxProducts] = {};
    const int products = slots[slot].data.productCount();
    for (int i = 0; i < products && i < maxProducts; ++i) flags[i] = 1;
    AllocationRequest allocation{&work, -1, flags};
    request.kind = WindowKind::allocationKeys;
    request.first = &allocation;
    open_window(request);
  }
}
