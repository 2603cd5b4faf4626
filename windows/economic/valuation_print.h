// The printed valuation of an output or an input item: one builder on the
// two modules' forms, which differ by the input's percents.
#pragma once

#include "windows/economic/valuation_window.h"

struct PrintPage;
struct PrintPageRequest;

// Where the form's children are ("WinPrint" of the module).
struct ValuationForm {
  const char* module;
  bool isInput;
  int title, titleText, panel;
  int item, parent, grand, basis, currency, column, referenceList;
  int itemPercent = noChild, reductions = noChild, remaining = noChild;
  int mode, priceCurrency, price, percent, financial, factor, economic, traded, gridStatic, gridList;
  int lowestLevel;  // items at a lower level have no page
};

int make_valuation_print_page(const ValuationForm& form, const PrintPageRequest& request, PrintPage* page);
