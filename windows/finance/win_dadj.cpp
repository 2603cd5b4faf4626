// The depreciation adjustments window ("Win1" of "win_dadj"): per
// production year an amount added to the depreciation in the local part
// and one in the foreign part, shared out over the products by the item's
// cost-centre node or allocation key, which the link button chooses. A
// renamed user item is stored as in the allowances window, but every store
// makes the results invalid.
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_dadj.h"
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

// The working copy the link button chooses into.
ItemData* link_work(VgmWidget* window) {
  YearPairState* s = recipe_state<YearPairState>(window);
  return s ? &s->work : nullptr;
}

void set_callbacks(VgmWidget* window) {
  set_year_pair_callbacks(window);
  Res_SetCallback(Vgm_Child(window, LinkBut), cost_link_button_event<WindowKind::depreciationAdditions, link_work>);
}
void set_texts(VgmWidget* window) { show_cost_link_button(Vgm_Child(window, LinkBut), slot_of(window)); }

constexpr WindowRecipe make_recipe() {
  WindowRecipe recipe = year_pair_recipe<kind>();
  recipe.setCallbacks = set_callbacks;
  recipe.setTexts = set_texts;
  return recipe;
}
constexpr WindowRecipe recipe = make_recipe();

}  // namespace

extern const WindowModule depreciationAdditionsWindow = year_pair_module(recipe, make_win_dadj_print_page);
