// The reference data of an economically valued item: its financial item's
// first priced period and the period in which the project's reference year
// ends, each with the entry's quantity, unit price and amount.
#pragma once

struct InputItem;

struct ValuationReference {
  int firstPricedPeriod = 0;  // planning period number, 0: none
  double firstPricedValues[3] = {};
  double itemPercent = 0.0;  // the percent of that entry
  int referencePeriod = 0;
  double referenceValues[3] = {};
};

// From the sales item's committed block. The reference period is the
// production period where the months counted from the first production
// period reach the end of the reference year; a reference year beyond the
// production phase gives its last period.
ValuationReference output_reference(const InputItem& sales, int slot);

// The same for an investment or production-cost item: its period entries
// from the first period it may have (a production-cost item's record price
// stands for every period). The reference period counts the months after
// the construction periods, and stops at the last period.
ValuationReference input_reference(const InputItem& item, int slot);
