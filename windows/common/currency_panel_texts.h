// The texts of the currency panel that input windows share: the currency
// choice and the local or foreign column.
#pragma once

#include <array>

#include "framework/child_texts.h"

template <class Panel>
constexpr std::array<ChildText, 3> currency_panel_texts(int panel) {
  return {{{Panel::CurrencyStatic, 105, panel}, {Panel::LocalRBut, 110, panel}, {Panel::ForeignRBut, 111, panel}}};
}
