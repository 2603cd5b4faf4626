// The link button of an item window whose costs are shared out.
#include "windows/common/cost_link_choice.h"

#include <cstdint>

#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/records/product_record.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/allocation_request.h"

namespace {

// The cost-centre setting decides which dialog opens. The allocation request lives on this
// function's stack and travels by address in request.first, so the opened window must not keep
// that pointer once open_window returns.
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
    // Both a result of 1 and a centre are needed; otherwise the working copy keeps the centre it
    // had.
    if (open_window(request) == 1 && allocation.chosenCentre) work.costCentreItem = allocation.chosenCentre;
  } else {
    // The key serves every product of the project.
    std::int16_t flags[maxProducts] = {};
    const int products = slots[slot].data.productCount();
    // With 3 products, flags 0 to 2 become 1 and the rest stay 0; the second bound keeps the
    // writes inside the array.
    for (int i = 0; i < products && i < maxProducts; ++i) flags[i] = 1;
    AllocationRequest allocation{&work, -1, flags};
    request.kind = WindowKind::allocationKeys;
    request.first = &allocation;
    // The result is not needed: heldKey is null, so the dialog puts the key into the working
    // copy's header itself.
    open_window(request);
  }
}

}  // namespace

void show_cost_link_button(VgmWidget* button, int slot) {
  const ProjectData& data = slots[slot].data;
  if (data.image.costCentresEnabled) {
    set_widget_text(button, text_number::costCentreButton, 0);
    Vgm_Enable(button, 1);
  } else if (data.image.allocationKeysEnabled == 1) {
    set_widget_text(button, text_number::allocationKeyButton, 0);
    // A single product leaves nothing to share out, so the button keeps its text but is dimmed.
    Vgm_Enable(button, data.productCount() != 1 ? 1 : 0);
  } else {
    set_widget_text(button, text_number::costCentreButton, 0);
    Vgm_Enable(button, 0);
  }
}

long press_cost_link_button(VgmWidget* button, int event, void* data, WindowKind fromKind,
                            ItemData* (*workOf)(VgmWidget* window)) {
  // The default handling runs first for every event, and its result is returned even after a
  // dialog was opened.
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* window = Vgm_WindowOf(button);
  const WindowContext* ctx = context_of_window(window);
  auto* item = static_cast<InputItem*>(object_of_context(ctx));
  ItemData* work = workOf(window);
  if (work && item) choose_cost_link(window, fromKind, item, *work, slot_of_context(ctx));
  return result;
}
