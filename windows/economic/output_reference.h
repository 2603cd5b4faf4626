// The reference data of an economic output item: its sales item's first
// priced period and the period in which the project's reference year ends,
// each with the entry's quantity, unit price and amount.
#pragma once

struct InputItem;

struct OutputReference {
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
OutputReference output_reference(const InputItem& sales, int slot);
