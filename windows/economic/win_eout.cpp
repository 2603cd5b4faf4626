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
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/economic/economic_fields.h"
#include "windows/economic/economic_windows.h"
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

constexpr int interfaceLanguage = 0;
constexpr int salesEditorEntry = 4;

const ValuationLayout outputLayout = {
    .isInput = false,
    .infoPanel = InfoPanel,
    .nameField = Info::NameTEd,
    .basisField = Info::ProductTEd,
    .currencyField = Info::CurrencyTEd,
    .foreignRadio = Info::ForeignRBut,
    .localRadio = Info::LocalRBut,
    .referenceList = Info::RefLBox,
    .modePanel = ModePanel,
    .factorRadio = Mode::FinancialRBut,
    .priceRadio = Mode::PriceRBut,
    .modeCombo = Mode::ModeCBox,
    .priceModes = {{modeSubtractiveTraded, Mode2Panel, M2::CurrencyCBox, M2::PriceTEd, noChild},
                   {modeSubtractive, Mode3Panel, M3::CurrencyCBox, M3::PriceTEd, M3::PercentTEd},
                   {modeAdditive, Mode1Panel, M1::CurrencyCBox, M1::PriceTEd, M1::PercentTEd}},
    .factorPanel = Mode4Panel,
    .financialRadio = M4::FinancialRBut,
    .typedRadio = M4::TypedRBut,
    .typedField = M4::TypedTEd,
    .factorCode = M4::CodeStatic,
    .factorPercent = M4::PercentTEd,
    .valuesPanel = ValuesPanel,
    .financialField = Val::FinancialTEd,
    .factorField = Val::FactorTEd,
    .economicField = Val::EconomicTEd,
    .tradedField = Val::TradedTEd,
    .calculatorButton = Val::CalcBut,
    .financialCode = Val::FinancialCodeStatic,
    .economicCode = Val::EconomicCodeStatic,
    .handCheck = Val::HandCBut,
};

void set_callbacks(VgmWidget* window) { set_valuation_callbacks(window, outputLayout); }

// The product is the one of the sales item's first key byte.
void fill(VgmWidget* window, void* object) {
  fill_valuation_window(window, object, outputLayout);
  auto* item = static_cast<InputItem*>(object);
  if (!item || !item->linkedItem) return;
  const int slot = slot_of_context(context_of_window(window));
  const std::string product = product_name(item->linkedItem->key[0], interfaceLanguage, slot);
  Tkit_EditSetText(Vgm_Child(Vgm_Child(window, InfoPanel), Info::ProductTEd), product.c_str());
}

constexpr ChildText texts[] = {
    {Info::NameTEd, 146, InfoPanel},
    {Info::ProductTEd, 611, InfoPanel},
    {Info::CurrencyTEd, 105, InfoPanel},
    {Info::ForeignRBut, 111, InfoPanel},
    {Info::LocalRBut, 110, InfoPanel},
    {Mode::FinancialRBut, 808, ModePanel},
    {M2::CurrencyStatic, 105, Mode2Panel},
    {M2::PriceTEd, 815, Mode2Panel},
    {M3::CurrencyStatic, 105, Mode3Panel},
    {M3::PriceTEd, 815, Mode3Panel},
    {M3::PercentTEd, 816, Mode3Panel},
    {M1::CurrencyStatic, 105, Mode1Panel},
    {M1::PriceTEd, 817, Mode1Panel},
    {M1::PercentTEd, 818, Mode1Panel},
    {M4::FinancialRBut, 813, Mode4Panel},
    {M4::TypedRBut, 814, Mode4Panel},
    {M4::PercentTEd, 819, Mode4Panel},
    {Val::FinancialTEd, 820, ValuesPanel},
    {Val::FactorTEd, 821, ValuesPanel},
    {Val::EconomicTEd, 822, ValuesPanel},
    {Val::TradedTEd, 823, ValuesPanel},
    {Val::CalcBut, 824, ValuesPanel},
    {Val::HandCBut, 825, ValuesPanel},
};

WindowRecipe recipe = {
    .module = "win_eout",
    .window = "Win1",
    .kind = WindowKind::economicOutput,
    .title = 800,
    .texts = texts,
    .okButton = OkBut,
    .cancelButton = CancelBut,
    .makeBlock = new_block<ValuationState>,
    .isModified = valuation_modified,
    .store = store_valuation,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .setTexts = set_valuation_texts,
};

// The sales item's data must not change under the valuation: not while its
// window or the sales table editor is open.
int open_output_valuation(const WindowRequest& request) {
  auto* item = static_cast<InputItem*>(request.object);
  const int slot = request.slot;
  if (!item || slot < 0 || slot >= slotCount) return 0;
  if (!item->window) {
    const auto& editor = slots[slot].data.groupWindow[salesEditorEntry - 1];
    if ((item->linkedItem && item->linkedItem->window) || (editor && editor->window)) {
      show_notice_box(messageFinancialWindowOpen, nullptr);
      return 0;
    }
  }
  return open_recipe(recipe, request);
}

// ---- the printed valuation ----------------------------------------------------------------

namespace form {
using Form = layout::win_eout::WinPrint::PrintPanelChildren;
const ValuationForm valuationForm = {
    .module = "win_eout",
    .isInput = false,
    .title = Form::TitleStatic,
    .titleText = 827,
    .panel = layout::win_eout::WinPrint::PrintPanel,
    .item = Form::ItemTEd,
    .parent = Form::ParentStatic,
    .grand = Form::GrandStatic,
    .basis = Form::ProductTEd,
    .currency = Form::CurrencyTEd,
    .column = Form::ColumnTEd,
    .referenceList = Form::RefLBox,
    .mode = Form::ModeTEd,
    .priceCurrency = Form::PriceCurrencyTEd,
    .price = Form::PriceTEd,
    .percent = Form::PercentTEd,
    .financial = Form::FinancialTEd,
    .factor = Form::FactorTEd,
    .economic = Form::EconomicTEd,
    .traded = Form::TradedTEd,
    .gridStatic = Form::GridStatic,
    .gridList = Form::GridLBox,
    .lowestLevel = 3,
};
}  // namespace form

}  // namespace

int make_win_eout_print_page(const PrintPageRequest& request, PrintPage* page) {
  return make_valuation_print_page(form::valuationForm, request, page);
}

extern const WindowModule outputValuationWindow = {.open = open_output_valuation, .recipe = &recipe};
