// What a pair must satisfy before the import touches the slot. The head
// file holds no checksum, so a damaged one shows only in values that would
// overrun a buffer, break the period table or make a number infinite.
#include <cmath>

#include "shell/predecessor/import_context.h"

namespace predecessor_import {

namespace {

// The construction phase fits the 25-value series with the 15 production
// years and the unused index 0.
constexpr int maxConstructionPeriods = seriesLength - 1 - productionYears;
constexpr int lastYear = 2200;

bool is_loan_with_texts(int loan) { return loan % 4 != 3; }

bool texts_fit(const PredecessorPair& pair) {
  int offsets[] = {predecessor_head::title, predecessor_head::subtitle, predecessor_head::description,
                   predecessor_head::resultsCurrency};
  for (int offset : offsets) {
    if (pair.head_text_length(offset) > predecessorMaxTextLength) return false;
  }
  for (int d = 1; d <= 6; ++d) {
    if (pair.head_text_length(predecessor_head::product_name(d)) > predecessorMaxTextLength) return false;
  }
  for (int loan = 0; loan < predecessor_head::loanCount; ++loan) {
    if (!is_loan_with_texts(loan)) continue;
    const int record = predecessor_head::loan_record(loan);
    if (pair.head_text_length(record + predecessor_loan::repaymentType) > predecessorMaxTextLength ||
        pair.head_text_length(record + predecessor_loan::frequency) > predecessorMaxTextLength) {
      return false;
    }
  }
  return true;
}

bool horizon_fits(const PredecessorPair& pair) {
  const ImportHorizon h = import_horizon(pair);
  if (h.periodsPerYear != 1 && h.periodsPerYear != 2) return false;
  return h.constructionPeriods() <= maxConstructionPeriods;
}

bool is_usable_rate(double value) { return std::isfinite(value) && value != 0.0; }

bool head_numbers_fit(const PredecessorPair& pair) {
  const double a = pair.head_f32(predecessor_head::valueA);
  const double b = pair.head_f32(predecessor_head::valueB);
  // Currency 1 gets the rate A / B and the results currency 1 / B.
  if (!is_usable_rate(a) || !is_usable_rate(b) || !is_usable_rate(a / b) || !is_usable_rate(1.0 / b)) {
    return false;
  }
  if (!std::isfinite(pair.head_f32(predecessor_head::discountRate))) return false;
  for (int loan = 0; loan < predecessor_head::loanCount; ++loan) {
    for (int s = 0; s < predecessor_loan::stepCount; ++s) {
      if (!std::isfinite(pair.head_f32(predecessor_head::loan_record(loan) + predecessor_loan::step_rate(s)))) {
        return false;
      }
    }
  }
  return true;
}

// Records 12, 24, 36, 48 to 51, 79 to 81, 108 and 109 are never read.
bool is_read_record(int n) {
  if (n == 12 || n == 24 || n == 36) return false;
  if (n >= 48 && n <= 51) return false;
  if (n >= 79 && n <= 81) return false;
  return n != 108 && n != 109;
}

bool values_finite(const PredecessorPair& pair) {
  for (int n = 1; n <= predecessorRecordCount; ++n) {
    if (!is_read_record(n)) continue;
    for (double v : pair.record(n)) {
      if (!std::isfinite(v)) return false;
    }
  }
  return true;
}

bool is_year(int year) { return year >= 0 && year <= lastYear; }

bool loan_dates_fit(const PredecessorPair& pair) {
  const int periodCount = import_horizon(pair).periodCount();
  for (int loan = 0; loan < predecessor_head::loanCount; ++loan) {
    const int last = last_period_with_value(loan_series(pair, loan), periodCount);
    if (last == 0) continue;  // no disbursement: the loan makes no item
    const LoanPlan plan = plan_loan(pair, loan, last);
    if (!is_year(plan.firstRepaymentYear) || !is_year(plan.lastRepaymentYear)) return false;
    for (int s = 0; s < plan.rateStepCount; ++s) {
      if (!is_year(plan.rateSteps[static_cast<std::size_t>(s)].year)) return false;
    }
  }
  return true;
}

}  // namespace

int check_predecessor_pair(const PredecessorPair& pair) {
  if (!texts_fit(pair) || !horizon_fits(pair) || !head_numbers_fit(pair) || !values_finite(pair) ||
      !loan_dates_fit(pair)) {
    return predecessorWrongSize;
  }
  return predecessorDone;
}

}  // namespace predecessor_import
