// What the two valuation windows ("win_einp", "win_eout") name alike in
// their layouts: the children of the info, mode, factor and values panels
// go by the same names in both resource modules (at other places), so the
// layout, the texts and the printed form are made here from each module's
// child names; a module adds only what is its own.
#pragma once

#include <array>
#include <cstddef>

#include "framework/child_texts.h"
#include "framework/window_recipe.h"
#include "windows/economic/valuation_print.h"
#include "windows/economic/valuation_window.h"

// A price mode's panel: its currency combo, price and (where it has one)
// percent.
template <class ModeChildren>
constexpr PriceModePanel price_mode_panel(int mode, int panel) {
  PriceModePanel p{.mode = mode, .panel = panel, .currency = ModeChildren::CurrencyCBox, .price = ModeChildren::PriceTEd};
  if constexpr (requires { ModeChildren::PercentTEd; }) p.percent = ModeChildren::PercentTEd;
  return p;
}

// The panels both windows have, by their children's names.
struct ValuationPanels {
  int info, mode, factor, values;
};

// The layout with every child both windows name; the module adds the
// basis field, its price modes and its percents.
template <class Info, class Mode, class Factor, class Values>
constexpr ValuationLayout valuation_layout_of(const ValuationPanels& panels) {
  ValuationLayout l{};
  l.infoPanel = panels.info;
  l.nameField = Info::NameTEd;
  l.currencyField = Info::CurrencyTEd;
  l.foreignRadio = Info::ForeignRBut;
  l.localRadio = Info::LocalRBut;
  l.referenceList = Info::RefLBox;
  l.modePanel = panels.mode;
  l.factorRadio = Mode::FinancialRBut;
  l.priceRadio = Mode::PriceRBut;
  l.modeCombo = Mode::ModeCBox;
  l.factorPanel = panels.factor;
  l.financialRadio = Factor::FinancialRBut;
  l.typedRadio = Factor::TypedRBut;
  l.typedField = Factor::TypedTEd;
  l.factorCode = Factor::CodeStatic;
  if constexpr (requires { Factor::PercentTEd; }) l.factorPercent = Factor::PercentTEd;
  l.valuesPanel = panels.values;
  l.financialField = Values::FinancialTEd;
  l.factorField = Values::FactorTEd;
  l.economicField = Values::EconomicTEd;
  l.tradedField = Values::TradedTEd;
  l.calculatorButton = Values::CalcBut;
  l.financialCode = Values::FinancialCodeStatic;
  l.economicCode = Values::EconomicCodeStatic;
  l.handCheck = Values::HandCBut;
  l.handNote = Values::HandNoteStatic;
  l.unpricedNote = Values::UnpricedNoteStatic;
  l.unitModesNote = Values::UnitModesNoteStatic;
  return l;
}

// The texts of the children both windows have.
namespace valuation_texts {
inline constexpr int name = 146, currency = 105, foreign = 111, local = 110, financialMode = 808,
                     financialFactor = 813, typedFactor = 814, financial = 820, factor = 821, economic = 822,
                     traded = 823, calculator = 824, byHand = 825, byHandNote = 1740, unpricedNote = 1741,
                     unitModesNote = 1920;
}  // namespace valuation_texts
inline constexpr std::size_t sharedValuationTexts = 16;
template <class Info, class Mode, class Factor, class Values>
constexpr std::array<ChildText, sharedValuationTexts> valuation_texts_of(const ValuationPanels& panels) {
  return {{
      {Info::NameTEd, valuation_texts::name, panels.info},
      {Info::CurrencyTEd, valuation_texts::currency, panels.info},
      {Info::ForeignRBut, valuation_texts::foreign, panels.info},
      {Info::LocalRBut, valuation_texts::local, panels.info},
      {Mode::FinancialRBut, valuation_texts::financialMode, panels.mode},
      {Factor::FinancialRBut, valuation_texts::financialFactor, panels.factor},
      {Factor::TypedRBut, valuation_texts::typedFactor, panels.factor},
      {Values::FinancialTEd, valuation_texts::financial, panels.values},
      {Values::FactorTEd, valuation_texts::factor, panels.values},
      {Values::EconomicTEd, valuation_texts::economic, panels.values},
      {Values::TradedTEd, valuation_texts::traded, panels.values},
      {Values::CalcBut, valuation_texts::calculator, panels.values},
      {Values::HandCBut, valuation_texts::byHand, panels.values},
      {Values::HandNoteStatic, valuation_texts::byHandNote, panels.values},
      {Values::UnpricedNoteStatic, valuation_texts::unpricedNote, panels.values},
      {Values::UnitModesNoteStatic, valuation_texts::unitModesNote, panels.values},
  }};
}

// The texts of a price mode's panel: its currency, its price and (where
// it has one) its percent.
template <class ModeChildren>
constexpr auto price_mode_texts(int panel, int priceText, int percentText = 0) {
  if constexpr (requires { ModeChildren::PercentTEd; }) {
    return std::array<ChildText, 3>{{{ModeChildren::CurrencyStatic, valuation_texts::currency, panel},
                                     {ModeChildren::PriceTEd, priceText, panel},
                                     {ModeChildren::PercentTEd, percentText, panel}}};
  } else {
    return std::array<ChildText, 2>{
        {{ModeChildren::CurrencyStatic, valuation_texts::currency, panel}, {ModeChildren::PriceTEd, priceText, panel}}};
  }
}

// The recipe of a valuation window: the body's hooks (valuation_window.h)
// on the module's layout and under its names, with the module's fill (the
// body's fill_valuation_window and the basis field) and refusal; setTexts
// may add to the body's texts.
template <const ValuationLayout& layout>
void set_valuation_callbacks_of(VgmWidget* window) {
  set_valuation_callbacks(window, layout);
}
template <const ValuationLayout& layout>
WindowRecipe valuation_recipe(const char* module, WindowKind kind, int title, std::span<const ChildText> texts,
                              void (*fill)(VgmWidget*, const WindowRequest&), bool (*refuses)(const WindowRequest&),
                              void (*setTexts)(VgmWidget*) = set_valuation_texts) {
  return editing_recipe<ValuationState>(
      {.module = module, .kind = kind, .title = title, .texts = texts, .setTexts = setTexts, .refuses = refuses},
      {valuation_modified, store_valuation, set_valuation_callbacks_of<layout>, fill});
}

// The printed valuation's form, by the print panel's children (the same
// names in both modules); inputs add their percents.
template <class Form>
constexpr ValuationForm valuation_form_of(const char* module, bool isInput, int titleText, int panel, int lowestLevel) {
  ValuationForm f{};
  f.module = module;
  f.isInput = isInput;
  f.title = Form::TitleStatic;
  f.titleText = titleText;
  f.panel = panel;
  f.item = Form::ItemTEd;
  f.parent = Form::ParentStatic;
  f.grand = Form::GrandStatic;
  f.basis = Form::ProductTEd;
  f.currency = Form::CurrencyTEd;
  f.column = Form::ColumnTEd;
  f.referenceList = Form::RefLBox;
  f.mode = Form::ModeTEd;
  f.priceCurrency = Form::PriceCurrencyTEd;
  f.price = Form::PriceTEd;
  f.percent = Form::PercentTEd;
  f.financial = Form::FinancialTEd;
  f.factor = Form::FactorTEd;
  f.economic = Form::EconomicTEd;
  f.traded = Form::TradedTEd;
  f.gridStatic = Form::GridStatic;
  f.gridList = Form::GridLBox;
  f.lowestLevel = lowestLevel;
  return f;
}
