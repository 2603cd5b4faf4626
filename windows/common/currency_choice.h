// The currency of an item's values as its windows offer it: a combo of the
// project's currencies and the pair of radio buttons that puts the values
// in the local or the foreign column. The pair is found by its layout names
// (LocalRBut, ForeignRBut) in the panel that holds it.
#pragma once

#include <array>

#include "framework/window_recipe.h"

struct VgmWidget;

// The texts of a currency panel's children (panel: the panel's place in the
// window): the currency's label, the escalation field and its unit, and the
// column's radio buttons.
struct CurrencyPanelTexts {
  int panel, currencyLabel, escalation, percentLabel, localButton, foreignButton;
};
constexpr std::array<ChildText, 5> currency_panel_texts(const CurrencyPanelTexts& c) {
  constexpr int textCurrency = 105, textEscalation = 581, textPercent = 582, textLocal = 110, textForeign = 111;
  return {{{c.currencyLabel, textCurrency, c.panel},
           {c.escalation, textEscalation, c.panel},
           {c.percentLabel, textPercent, c.panel},
           {c.localButton, textLocal, c.panel},
           {c.foreignButton, textForeign, c.panel}}};
}

// Lists the project's currencies in the combo; `chosen` is selected when
// the list holds it.
void list_project_currencies(VgmWidget* combo, int slot, int chosen);
// Checks the local or the foreign button of the panel's pair.
void show_currency_column(VgmWidget* panel, bool foreign);
// The column the panel's pair shows: 0 local, 1 foreign.
int chosen_currency_column(VgmWidget* panel);
// The callback of either button of the pair: the one pressed is checked,
// the other not.
long currency_column_radio_event(VgmWidget* radio, int event, void* data);
