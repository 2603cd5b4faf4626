// The schedule of one loan in its own currency: drawings, interest phase with
// capitalisation, equal principal instalments or annuity, and the four fees.
#pragma once

#include "engine/items/loan_array.h"
#include "model/data_blocks/loan_data.h"
#include "model/dates/packed_date.h"

// The currency columns of a loan: principal and interest go to the loan's
// column, the fees to the fee column. Any non-zero stored value means foreign.
int loan_principal_column(const LoanData& loan);
int loan_fee_column(const LoanData& loan);

// Fills quantities 0 to 8 of the array (sized for periodCount) from the
// loan's terms and the planning periods (entries 0..periodCount + 1). A loan
// without drawings leaves the array as it is. The loan block is not changed:
// the rate-change dates and the repayment type it adjusts are working copies.
void compute_loan_schedule(const LoanData& loan, const PeriodEntry* periods, int periodCount, LoanArray& array);
