// The second stage of a loan's computation: its schedule, made in the loan's
// own currency, is taken into the accounting currency; the interest of the
// construction phase, the capitalised interest and the fees are depreciated
// (with their inflation revaluation); a product's share is applied; the
// financial charges go to the loan's cost centre; and the flows of a loan
// taken into the economic analysis are filled.
#pragma once

#include "engine/items/loan_array.h"

struct InputItem;
class LoanData;

// Runs on a leaf loan whose schedule filled quantities 0 to 8. product 0 is
// the whole loan; p > 0 scales the production periods' interest, fees and
// depreciation by the loan's allocation share of product p. Needs the slot's
// period maps (periodYear) of the run.
void convert_loan_array(const LoanData& loan, const InputItem& item, int product, LoanArray& array, int slot);

// Its two halves: the conversion and depreciation of the whole loan (the
// same for every product), then the product's share, the cost centre and
// the economic flows.
void convert_whole_loan_array(const LoanData& loan, LoanArray& array, int slot);
void share_loan_array(const LoanData& loan, const InputItem& item, int product, LoanArray& array, int slot);

// A loan taken into the economic analysis (it has an economic counterpart):
// its own flows carry all it draws and pays, its charges of the
// construction phase included.
bool loan_in_economic_analysis(const InputItem& item);

// 1 when planning period r opens an accounting year in which the assets are
// revalued for inflation (inflation with revaluation on, not the first
// accounting year nor the year after the horizon); rate receives the
// inflation rate of currency 0 for that year.
int loan_revaluation_rate(int r, int slot, double& rate);
