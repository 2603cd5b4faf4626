// The economic valuation of an input item ("Win1" of "win_einp", items
// below 17/3/1 for investment and 17/3/2 for production-cost items): the
// twin of the output valuation on the linked item's record, with the modes
// of inputs (a border price plus costs, a domestic price plus or less
// costs, the financial value as it is, or a typed value) and the item
// percent and three reductions that the economic tables read.
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_einp.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/economic/economic_fields.h"
#include "windows/economic/economic_windows.h"
#include "windows/economic/valuation_layouts.h"
#include "windows/economic/valuation_print.h"
#include "windows/economic/valuation_window.h"

namespace {

using namespace layout::win_einp::Win1;
using Info = InfoPanelChildren;
using Pct = PercentPanelChildren;
using Mode = ModePanelChildren;
using M0 = Mode0PanelChildren;
using M1 = Mode1PanelChildren;
using M3 = Mode3PanelChildren;
using M4 = Mode4PanelChildren;
using Val = ValuesPanelChildren;

constexpr ValuationPanels panels = {.info = InfoPanel, .mode = ModePanel, .factor = Mode4Panel, .values = ValuesPanel};

constexpr ValuationLayout input_layout() {
  ValuationLayout l = valuation_layout_of<Info, Mode, M4, Val>(panels);
  l.isInput = true;
  l.basisField = Info::BasisTEd;
  l.priceModes[0] = price_mode_panel<M0>(modeAdditiveTyped, Mode0Panel);
  l.priceModes[1] = price_mode_panel<M1>(modeAdditive, Mode1Panel);
  l.priceModes[2] = price_mode_panel<M3>(modeSubtractive, Mode3Panel);
  l.percentPanel = PercentPanel;
  l.itemPercent = Pct::ItemPercentTEd;
  l.reductions[0] = Pct::Reduction1TEd;
  l.reductions[1] = Pct::Reduction2TEd;
  l.reductions[2] = Pct::Reduction3TEd;
  l.remaining = Pct::RemainingTEd;
  return l;
}
constexpr ValuationLayout inputLayout = input_layout();

bool is_cost_item(const InputItem* item) { return item && item->linkedItem && item->linkedItem->kind == kindProductionCosts; }

// A production-cost item shows its product (all products for key 1 when
// there are several); an investment item the investment's top item.
std::string text_of(const char* text) { return text ? text : ""; }

std::string basis_text(const InputItem& item, int slot) {
  const ProjectData& data = slots[slot].data;
  if (is_cost_item(&item)) {
    const int k = item.linkedItem->key[0];
    if (data.productCount() < 2) return product_name(1, interfaceTexts, slot);
    if (k == 1) return text_by_number(text_number::allProducts, interfaceTexts);
    return product_name(k - 1, interfaceTexts, slot);
  }
  const InputItem* root = data.itemRoot(rootInvestment);
  return root ? text_of(item_name(root->nameNumber, root->listKind, interfaceTexts, slot)) : std::string();
}

void fill(VgmWidget* window, const WindowRequest& request) {
  fill_valuation_window(window, request.object, inputLayout);
  auto* item = request.object_as<InputItem>();
  if (!item) return;
  const int slot = slot_of(window);
  Tkit_EditSetText(Vgm_Child(Vgm_Child(window, InfoPanel), Info::BasisTEd), basis_text(*item, slot).c_str());
}

void set_texts(VgmWidget* window) {
  set_valuation_texts(window);
  const WindowContext* ctx = context_of_window(window);
  const auto* item = ctx ? static_cast<const InputItem*>(ctx->object) : nullptr;
  Tkit_EditSetLabel(
      Vgm_Child(Vgm_Child(window, InfoPanel), Info::BasisTEd),
      text_by_number(is_cost_item(item) ? text_number::productLabel : text_number::basisLabel, interfaceTexts));
}

constexpr auto texts = join_child_texts(valuation_texts_of<Info, Mode, M4, Val>(panels),
                                        std::array<ChildText, 3>{{{Pct::ItemPercentTEd, 805, PercentPanel},
                                                                  {Pct::Reduction1TEd, 806, PercentPanel},
                                                                  {Pct::RemainingTEd, 807, PercentPanel}}},
                                        price_mode_texts<M0>(Mode0Panel, 817), price_mode_texts<M1>(Mode1Panel, 817, 818),
                                        price_mode_texts<M3>(Mode3Panel, 815, 816));

// Only the linked item's own window blocks the valuation; its table
// editor edits what the valuation does not read while it is open.
bool linked_item_open(const InputItem& item, int) { return item.linkedItem && item.linkedItem->window; }

bool refuses(const WindowRequest& request) { return refuse_valuation(request, linked_item_open); }

const WindowRecipe recipe =
    valuation_recipe<inputLayout>("win_einp", WindowKind::economicInput, 801, texts, fill, refuses, set_texts);

// ---- the printed valuation ----------------------------------------------------------------

namespace form {
using Form = layout::win_einp::WinPrint::PrintPanelChildren;
constexpr ValuationForm input_form() {
  ValuationForm f = valuation_form_of<Form>("win_einp", true, 828, layout::win_einp::WinPrint::PrintPanel, 4);
  f.itemPercent = Form::ItemPercentTEd;
  f.reductions = Form::ReductionsTEd;
  f.remaining = Form::RemainingTEd;
  return f;
}
const ValuationForm valuationForm = input_form();
}  // namespace form

}  // namespace

int make_win_einp_print_page(const PrintPageRequest& request, PrintPage* page) {
  return make_valuation_print_page(form::valuationForm, request, page);
}

extern const WindowModule inputValuationWindow = {.recipe = &recipe, .printForm = make_win_einp_print_page};
