// The read-only view of a production-cost item ("Win2" of "win_pcost") for
// the sensitivity analysis: the production-cost window's parts showing the
// committed values with the changes of quantities and prices applied
// (values[0] and values[1]: the changes A and B in hundredths of a
// percent). Nothing can be typed or stored.
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_pcost.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/invest/cost_window_parts.h"

namespace {

using namespace layout::win_pcost::Win2;
using Currency = CurrencyPanelChildren;
using Form = FormPanelChildren;
using Grid = GridPanelChildren;


// The view's layout begins with the window's children, so that one set of
// callbacks and fills serves both.
static_assert(int{FormPanel} == int{layout::win_pcost::Win1::FormPanel} &&
              int{OkBut} == int{layout::win_pcost::Win1::OkBut} &&
              int{ProductTEd} == int{layout::win_pcost::Win1::ProductTEd});

VgmWidget* panel_child(VgmWidget* window, int panel, int child) { return Vgm_Child(Vgm_Child(window, panel), child); }

// The view shows and converts, but takes nothing typed.
void fill_view_parts(VgmWidget* window, CostWindowState& s) {
  const bool changed = s.quantityFactor != 1.0 || s.priceFactor != 1.0;
  VgmWidget* shown = Vgm_Child(window, ShownTEd);
  Tkit_EditSetText(shown, text_by_number(changed ? text_number::dataWithChanges : text_number::dataAsEntered, 0));
  Tkit_EditSetOptions(shown, TkitEdit_ReadOnlyLine);
  Tkit_EditSetOptions(Vgm_Child(window, NameTEd), TkitEdit_ReadOnlyLine);
  Vgm_Enable(panel_child(window, CurrencyPanel, Currency::CurrencyCBox), 0);
  Tkit_EditSetOptions(panel_child(window, CurrencyPanel, Currency::EscalationTEd), TkitEdit_ReadOnlyLine);
  const bool foreign = s.work.image.header.currencyColumn == 1;
  Vgm_Enable(panel_child(window, CurrencyPanel, foreign ? Currency::LocalRBut : Currency::ForeignRBut), 0);
  Vgm_Enable(Vgm_Child(window, AllocBut), 0);
  Vgm_SetVisible(panel_child(window, GridPanel, Grid::Inputline), 0);
  Vgm_SetVisible(Vgm_Child(window, CancelBut), 0);
  for (int f : {Form::QuantityTEd, Form::PriceTEd, Form::AmountTEd, Form::FixedTEd, Form::FixedAmountTEd}) {
    Tkit_EditSetOptions(panel_child(window, FormPanel, f), TkitEdit_ReadOnlyLine);
  }
}

void fill(VgmWidget* window, const WindowRequest& request) {
  constexpr double hundredthsOfPercent = 10000.0;
  CostWindowState* s = recipe_state<CostWindowState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  s->view = true;
  s->quantityFactor = 1.0 + request.values[0] / hundredthsOfPercent;
  s->priceFactor = 1.0 + request.values[1] / hundredthsOfPercent;
  cost_window::fill(window, *s, item);
  fill_view_parts(window, *s);
  if (s->product >= 1) Vgm_SetFocus(Vgm_Child(window, OkBut));
}

// The allocation button names what the project allocates by, dimmed.
void set_texts(VgmWidget* window) {
  cost_window::set_texts(window);
  CostWindowState* s = recipe_state<CostWindowState>(window);
  if (!s) return;
  const ProjectData& data = cost_window::data_of(*s);
  VgmWidget* alloc = Vgm_Child(window, AllocBut);
  const bool keys = !data.image.costCentresEnabled && data.image.allocationKeysEnabled == 1;
  set_widget_text(alloc, keys ? text_number::allocationKeyButton : text_number::costCentreButton, 0);
  Vgm_Enable(alloc, 0);
  set_widget_text(Vgm_Child(window, ShownTEd), text_number::basisLabel, 1);
}

// The view's run leaves the item as it found it: without window and
// working copy.
void free_view_copy(VgmWidget* window) {
  cost_window::free_work_copy(window);
  CostWindowState* s = recipe_state<CostWindowState>(window);
  if (s && s->item && s->item->window == window) s->item->window = nullptr;
}

int finish_view(VgmWidget* window, int code) {
  free_view_copy(window);
  return code;
}

const WindowRecipe viewRecipe = {
    .module = "win_pcost",
    .window = "Win2",
    .kind = WindowKind::productionCostView,
    .modal = true,
    .projectCaption = true,
    .title = 610,
    .texts = cost_window::childTexts,
    .cancelButton = noButton,  // hidden: the view only closes
    .makeBlock = new_block<CostWindowState>,
    .freeWorkCopy = free_view_copy,
    .setCallbacks = cost_window::set_callbacks,
    .fill = fill,
    .setTexts = set_texts,
    .finish = finish_view,
};

}  // namespace

extern const WindowModule productionCostView = {
    .recipe = &viewRecipe,
};
