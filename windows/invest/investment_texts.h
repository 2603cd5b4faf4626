// The texts of the currency and depreciation panels that the investment
// window and its read-only view share (panel: the panel's place in the
// window).
#pragma once

#include <array>

#include "framework/child_texts.h"
#include "framework/window_recipe.h"
#include "windows/common/currency_choice.h"

struct DepreciationPanelTexts {
  int panel, methodLabel, startLabel, rate, rateUnit, life, lifeUnit, salvage;
};
constexpr std::array<ChildText, 8> depreciation_panel_texts(const DepreciationPanelTexts& c) {
  constexpr int textPanel = 583, textMethod = 501, textStart = 584, textRate = 585, textPercent = 582, textLife = 455,
                textYears = 456, textSalvage = 586;
  return {{{c.panel, textPanel},
           {c.methodLabel, textMethod, c.panel},
           {c.startLabel, textStart, c.panel},
           {c.rate, textRate, c.panel},
           {c.rateUnit, textPercent, c.panel},
           {c.life, textLife, c.panel},
           {c.lifeUnit, textYears, c.panel},
           {c.salvage, textSalvage, c.panel}}};
}

// Both panels of a window whose layout names their children Currency and
// Depreciation.
template <class Currency, class Depreciation>
constexpr auto investment_panel_texts(int currencyPanel, int depreciationPanel) {
  return join_child_texts(
      currency_panel_texts({currencyPanel, Currency::CurrencyStatic, Currency::EscalationTEd, Currency::EscalationStatic,
                            Currency::LocalRBut, Currency::ForeignRBut}),
      depreciation_panel_texts({depreciationPanel, Depreciation::MethodStatic, Depreciation::StartStatic,
                                Depreciation::RateTEd, Depreciation::RateStatic, Depreciation::LifeTEd,
                                Depreciation::LifeStatic, Depreciation::SalvageTEd}));
}
