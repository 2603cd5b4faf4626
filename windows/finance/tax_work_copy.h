// The working copy the taxes window and its two dialogs share: the tax
// block being edited, with every one of its ten brackets holding a rates
// array, and the grid's size. The dialogs reach it through the item's
// workCopy while the taxes window is open.
#pragma once

#include <vector>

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
