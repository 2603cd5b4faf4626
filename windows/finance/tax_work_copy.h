// The working copy the taxes window and its two dialogs share: the tax
// block being edited, with every one of its ten brackets holding a rates
// array, and the grid's size. The dialogs reach it through the item's
// workCopy while the taxes window is open.
#pragma once

#include <vector>

#include "framework/window_recipe.h"
#include "model/data_blocks/tax_data.h"

inline constexpr int maxTaxBrackets = 10;

struct TaxWorkCopy {
  TaxData data;
  int yearRows = 0;    // productionYears when the window opened
  int lastColumn = 0;  // bracketCount + 1
};

// A bracket's lower limit: a real stored over the bracket's first eight
// bytes.
double tax_bracket_limit(const TaxData& block, int bracket);
void set_tax_bracket_limit(TaxData& block, int bracket, double limit);

// The recipe of a dialog of the taxes window: modal, editing the window's
// working copy rather than an item of its own.
constexpr WindowRecipe tax_dialog_recipe(WindowRecipe recipe) {
  recipe.module = "win_taxes";
  recipe.modal = true;
  return recipe;
}
