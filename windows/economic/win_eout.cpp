// The economic valuation of an output item ("Win1" of "win_eout", items
// below 17/2): the sales item's data with its reference periods, the mode
// by which the economic unit value is found (a border price less costs, a
// domestic price less or plus costs, or the financial value with the sales
// entry's percent, or a typed value), and the resulting values, which the
// analyst may also type or build in the calculator. The body is the
// valuation window's (valuation_window.h); the working copy is the sales
// item's economic record.
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_eout.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/economic/economic_fields.h"
#include "windows/economic/economic_windows.h"
#include "windows/economic/valuation_layouts.h"
#include "windows/economic/valuation_print.h"
#include "windows/economic/valuation_window.h"

namespace {

using namespace layout::win_eout::Win1;
using Info = InfoPanelChildren;
using Mode = ModePanelChildren;
using M1 = Mode1PanelChildren;
using M2 = Mode2PanelChildren;
using M3 = Mode3PanelChildren;
using M4 = Mode4PanelChildren;
using Val = ValuesPanelChildren;


constexpr ValuationPanels panels = {.info = InfoPanel, .mode = ModePanel, .factor = Mode4Panel, .values = ValuesPanel};

// The factor panel's item percent comes with the shared layout.
constexpr ValuationLayout output_layout() {
  ValuationLayout l = valuation_layout_of<Info, Mode, M4, Val>(panels);
  l.basisField = Info::ProductTEd;
  l.priceModes[0] = price_mode_panel<M2>(modeSubtractiveTraded, Mode2Panel);
  l.priceModes[1] = price_mode_panel<M3>(modeSubtractive, Mode3Panel);
  l.priceModes[2] = price_mode_panel<M1>(modeAdditive, Mode1Panel);
  return l;
}
constexpr ValuationLayout outputLayout = output_layout();

// The product is the one of the sales item's first key byte.
void fill(VgmWidget* window, const WindowRequest& request) {
  fill_valuation_window(window, request.object, outputLayout);
  auto* item = request.object_as<InputItem>();
  if (!item || !item->linkedItem) return;
  const int slot = slot_of(window);
  const std::string product = product_name(item->linkedItem->key[0], interfaceTexts, slot);
  Tkit_EditSetText(Vgm_Child(Vgm_Child(window, InfoPanel), Info::ProductTEd), product.c_str());
}

constexpr auto texts = join_child_texts(valuation_texts_of<Info, Mode, M4, Val>(panels),
                                        std::array<ChildText, 2>{{{Info::ProductTEd, 611, InfoPanel},
                                                                  {M4::PercentTEd, 819, Mode4Panel}}},
                                        price_mode_texts<M2>(Mode2Panel, 815), price_mode_texts<M3>(Mode3Panel, 815, 816),
                                        price_mode_texts<M1>(Mode1Panel, 817, 818));

// The sales item's data must not change under the valuation: not while its
// window or the sales table editor is open.
bool sales_data_open(const InputItem& item, int slot) {
  const auto& editor = group_window(slots[slot].data, groupSales);
  return (item.linkedItem && item.linkedItem->window) || (editor && editor->window);
}

bool refuses(const WindowRequest& request) { return refuse_valuation(request, sales_data_open); }

const WindowRecipe recipe =
    valuation_recipe<outputLayout>("win_eout", WindowKind::economicOutput, 800, texts, fill, refuses);

// ---- the printed valuation ----------------------------------------------------------------

namespace form {
using Form = layout::win_eout::WinPrint::PrintPanelChildren;
const ValuationForm valuationForm =
    valuation_form_of<Form>("win_eout", false, 827, layout::win_eout::WinPrint::PrintPanel, 3);
}  // namespace form

}  // namespace

int make_win_eout_print_page(const PrintPageRequest& request, PrintPage* page) {
  return make_valuation_print_page(form::valuationForm, request, page);
}

extern const WindowModule outputValuationWindow = {.recipe = &recipe, .printForm = make_win_eout_print_page};
