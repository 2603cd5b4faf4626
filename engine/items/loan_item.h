// The loan item: its calculation array (a LoanArray of periodCount + 2 rows
// x 12 quantities x 3 columns) from the schedule in the loan's currency and
// the conversion, depreciation and allocation that follow it.
#pragma once

#include <vector>

#include "engine/items/calc_array.h"
#include "engine/items/loan_array.h"

struct InputItem;
class LoanData;

// The shape of every loan array of the slot.
CalcDims loan_dims(int slot);

// The loan block of an item, or null when it has none (or another kind).
const LoanData* loan_data_of(const InputItem* item);

// Computes the item's array for product p (0 = the whole loan, p > 0 its
// share of the production periods' charges). An item with children sums its
// children's arrays; a leaf is computed when it has a loan block with
// drawings. Returns the item's array, or null when every element is 0 (the
// item then has none). Needs the slot's period maps (periodYear) of the run.
std::vector<double>* compute_loan_item(InputItem* item, int product, int slot);

// Between these two calls (one calculation run) a loan's schedule and
// conversion are made once and kept: only the product's share and what
// follows it are computed for each computation of the item.
void begin_loan_reuse();
void end_loan_reuse();
