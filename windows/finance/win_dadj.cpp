// The depreciation adjustments window ("Win1" of "win_dadj"): per
// production year an amount added to the depreciation in the local part
// and one in the foreign part, shared out over the products by the item's
// cost-centre node or allocation key, which the link button chooses. A
// renamed user item is stored as in the allowances window, but every store
// makes the results invalid.
#include <cstdint>

#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_dadj.h"
#include "model/project_slot.h"
#include "model/records/product_record.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/year_pair_window.h"
#include "windows/setup/allocation_windows.h"

namespace {

using namespace layout::win_dadj::Win1;
using Panel = CurrencyPanelChildren;

constexpr YearPairChildren children = {
    NameTEd,    CurrencyPanel, Panel::CurrencyCBox, Panel::LocalRBut, Panel::ForeignRBut,
    CancelIBut, CalcIBut,      AcceptIBut,          InputTEd,         YearLBox};
constexpr YearPairKind kind = {.firstHeading = 110,
                               .secondHeading = 111,
                               .localChosen = false,
                               .compareName = true,
                               .keepResults = false,
                               .costCentre = true};
constexpr int textCostCentre = 591;
constexpr int textAllocationKey = 592;

// With cost centres the node is chosen; with allocation keys (and more than
// one product) the key; else the button is dimmed.
void set_link_button(VgmWidget* window) {
  const ProjectData& data = slots[year_pair_slot(window)].data;
  VgmWidget* button = Vgm_Child(window, LinkBut);
  if (data.image.costCentresEnabled) {
    set_widget_text(button, textCostCentre, 0);
    Vgm_Enable(button, 1);
  } else if (data.image.allocationKeysEnabled == 1) {
    set_widget_text(button, textAllocationKey, 0);
    Vgm_Enable(button, data.productCount() != 1 ? 1 : 0);
  } else {
    set_widget_text(button, textCostCentre, 0);
    Vgm_Enable(button, 0);
  }
}

long link_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* window = Vgm_WindowOf(button);
  YearPairState* s = year_pair_state(window);
  InputItem* item = year_pair_item(window);
  const int slot = year_pair_slot(window);
  if (!s || !item) return result;
  WindowRequest request;
  request.object = item;
  request.slot = slot;
  request.from = window;
  request.fromKind = WindowKind::depreciationAdditions;
  if (slots[slot].data.image.costCentresEnabled) {
    AllocationRequest allocation{&s->work, -1, nullptr};
    request.kind = WindowKind::costCentrePicker;
    request.first = &allocation;
    if (open_window(request) == 1 && allocation.chosenCentre) s->work.costCentreItem = allocation.chosenCentre;
  } else {
    // The key serves every product of the project.
    std::int16_t flags[maxProducts] = {};
    const int products = slots[slot].data.productCount();
    for (int i = 0; i < products && i < maxProducts; ++i) flags[i] = 1;
    AllocationRequest allocation{&s->work, -1, flags};
    request.kind = WindowKind::allocationKeys;
    request.first = &allocation;
    open_window(request);
  }
  return result;
}

void set_callbacks(VgmWidget* window) {
  set_year_pair_callbacks(window, children);
  Res_SetCallback(Vgm_Child(window, LinkBut), link_event);
}
void fill(VgmWidget* window, const WindowRequest& request) { fill_year_pair_window(window, children, kind, request.object); }
void set_texts(VgmWidget* window) { set_link_button(window); }
int is_modified(VgmWidget* window, int, int* keepResults) {
  return year_pair_modified(window, children, kind, keepResults);
}
void store(VgmWidget* window, int keepResults) { store_year_pair(window, children, kind, keepResults); }

constexpr ChildText texts[] = {
    {NameTEd, 146},
    {Panel::CurrencyStatic, 105, CurrencyPanel},
    {Panel::LocalRBut, 110, CurrencyPanel},
    {Panel::ForeignRBut, 111, CurrencyPanel},
};

const WindowRecipe recipe = {
    .module = "win_dadj",
    .window = "Win1",
    .kind = WindowKind::depreciationAdditions,
    .title = 733,
    .texts = texts,
    .okButton = OkBut,
    .cancelButton = CancelBut,
    .makeBlock = new_block<YearPairState>,
    .isModified = is_modified,
    .store = store,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .setTexts = set_texts,
};

}  // namespace

extern const WindowModule depreciationAdditionsWindow = {.recipe = &recipe,
                                                         .measureSelection = measure_year_pair_selection,
                                                         .copySelection = copy_year_pair_selection,
                                                         .pasteSelection = paste_year_pair_selection};
