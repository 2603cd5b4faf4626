// The depreciation adjustments window ("Win1" of "win_dadj"): per
// production year an amount added to the depreciation in the local part
// and one in the foreign part, shared out over the products by the item's
// cost-centre node or allocation key, which the link button chooses. A
// renamed user item is stored as in the allowances window, but every store
// makes the results invalid.
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_dadj.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/cost_link_choice.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/year_pair_window.h"

namespace {

using namespace layout::win_dadj::Win1;
using Panel = CurrencyPanelChildren;

static_assert(static_cast<int>(YearLBox) == year_pair_layout::YearLBox &&
              static_cast<int>(CancelBut) == year_pair_layout::CancelBut &&
              static_cast<int>(Panel::ForeignRBut) == year_pair_layout::CurrencyPanelChildren::ForeignRBut);

constexpr YearPairKind kind = {.module = "win_dadj",
                               .windowKind = WindowKind::depreciationAdditions,
                               .title = 733,
                               .firstHeading = 110,
                               .secondHeading = 111,
                               .localChosen = false,
                               .compareName = true,
                               .keepResults = false,
                               .costCentre = true};

// With cost centres the node is chosen; with allocation keys (and more than
// one product) the key; else the button is dimmed.
void set_link_button(VgmWidget* window) {
  const ProjectData& data = slots[year_pair_slot(window)].data;
  VgmWidget* button = Vgm_Child(window, LinkBut);
  if (data.image.costCentresEnabled) {
    set_widget_text(button, text_number::costCentreButton, 0);
    Vgm_Enable(button, 1);
  } else if (data.image.allocationKeysEnabled == 1) {
    set_widget_text(button, text_number::allocationKeyButton, 0);
    Vgm_Enable(button, data.productCount() != 1 ? 1 : 0);
  } else {
    set_widget_text(button, text_number::costCentreButton, 0);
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
  choose_cost_link(window, WindowKind::depreciationAdditions, item, s->work, slot);
  return result;
}

void set_callbacks(VgmWidget* window) {
  set_year_pair_callbacks(window);
  Res_SetCallback(Vgm_Child(window, LinkBut), link_event);
}
void set_texts(VgmWidget* window) { set_link_button(window); }

constexpr WindowRecipe make_recipe() {
  WindowRecipe recipe = year_pair_recipe<kind>();
  recipe.setCallbacks = set_callbacks;
  recipe.setTexts = set_texts;
  return recipe;
}
constexpr WindowRecipe recipe = make_recipe();

}  // namespace

extern const WindowModule depreciationAdditionsWindow = year_pair_module(recipe, make_win_dadj_print_page);
