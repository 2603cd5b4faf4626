// What a loan's first repayment and number of repayments take, as a refusal
// names it: the loan window and the loan table editor refuse alike, from
// the model's own loan rules, so that the dates one offers are the dates
// the other takes.
#pragma once

#include "framework/entry_refusal.h"

struct LoanData;

// The last day of a month after the construction's end, up to the end of
// the period after the horizon.
EntryRule first_repayment_rule(int slot);
// A whole number from 1 up to the most repayments whose last one falls
// within the dates' range.
EntryRule repayment_count_rule(const LoanData& loan);
