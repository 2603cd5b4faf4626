// The currency of an item's values as its windows offer it: a combo of the
// project's currencies by name, the item's currency chosen and read back,
// and the pair of radio buttons that puts the values in the local or the
// foreign column. The pair is found by its layout names
// (LocalRBut, ForeignRBut) in the panel that holds it.
#pragma once

#include <array>
#include <cstdint>

#include "framework/text_numbers.h"
#include "framework/window_recipe.h"

struct VgmWidget;

// The escalation field shows its rate (percent per year) with two decimals.
inline constexpr int escalationDecimals = 2;

// The texts of a panel that holds only the currency and its column, by the
// children's layout names.
template <class Panel>
constexpr std::array<ChildText, 3> currency_column_texts(int panel) {
  return {{{Panel::CurrencyStatic, text_number::currencyLabel, panel},
           {Panel::LocalRBut, text_number::local, panel},
           {Panel::ForeignRBut, text_number::foreign, panel}}};
}

// The texts of a currency panel's children (panel: the panel's place in the
// window): the currency's label, the escalation field and its unit, and the
// column's radio buttons.
struct CurrencyPanelTexts {
  int panel, currencyLabel, escalation, percentLabel, localButton, foreignButton;
};
constexpr std::array<ChildText, 5> currency_panel_texts(const CurrencyPanelTexts& c) {
  return {{{c.currencyLabel, text_number::currencyLabel, c.panel},
           {c.escalation, text_number::escalationLabel, c.panel},
           {c.percentLabel, text_number::percentPerYear, c.panel},
           {c.localButton, text_number::local, c.panel},
           {c.foreignButton, text_number::foreign, c.panel}}};
}

// Lists the project's currencies in the combo (what it held goes) and
// selects `chosen`; none when the list lacks it, so that reading the choice
// back keeps the item's currency.
void list_project_currencies(VgmWidget* combo, int slot, int chosen);
// The chosen currency into `currency`; left alone while nothing is chosen.
void read_currency_choice(VgmWidget* combo, std::uint8_t* currency);
// The combo's callback.
long currency_combo_event(VgmWidget* combo, int event, void* data);
// Checks the local or the foreign button of the panel's pair.
void show_currency_column(VgmWidget* panel, bool foreign);
// The column the panel's pair shows: 0 local, 1 foreign.
int chosen_currency_column(VgmWidget* panel);
// The callback of either button of the pair: the one pressed is checked,
// the other not.
long currency_column_radio_event(VgmWidget* radio, int event, void* data);
