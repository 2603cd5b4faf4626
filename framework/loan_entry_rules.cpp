/*
 * Wraps limits worked out by the model's loan rules into entry rules; the minimum of one repayment
 * is set here.
 */
#include "framework/loan_entry_rules.h"

#include "model/loans/loan_table_rules.h"
#include "model/loans/loan_work.h"

EntryRule first_repayment_rule(int slot) {
  const LoanDateSpan span = table_first_repayment_span(slot);
  return date_rule(span.earliest, span.latest, true);
}

EntryRule repayment_count_rule(const LoanData& loan) { return count_rule(1.0, most_repayments(loan.image)); }
