#include "engine/items/loan_conversion.h"

#include <algorithm>
#include <vector>

#include "engine/items/allocation_keys.h"
#include "engine/items/depreciation.h"
#include "engine/items/loan_calendar.h"
#include "engine/items/loan_schedule.h"
#include "model/data_blocks/loan_data.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/tree/input_item.h"

namespace {

// Columns of a cost-centre array: production periods x 6 quantities x 3.
constexpr int costCentreQuantities = 6;

int year_of_row(const ProjectSlot& s, int r) {
  return r >= 0 && r < s.periodYearCount() ? s.periodYear[static_cast<std::size_t>(r)] : 0;
}

// Step 10: each row is taken to the terms of currency 0 with the inflation
// of the row's accounting year.
void convert_to_currency_zero(LoanArray& a, int currency, int slot) {
  const ProjectSlot& s = slots[slot];
  const YearFactors ratios = inflated_rate_ratios(currency, slot);
  for (int r = 0; r < a.rowCount(); ++r) {
    const double ratio = ratios(year_of_row(s, r));
    for (int q = 0; q < loanQuantityCount; ++q) {
      for (int c = 0; c < loanColumnCount; ++c) a.at(r, q, c) *= ratio;
    }
  }
}

// Revalues a base at a revaluation point of row r into quantity 11.
void revalue(LoanArray& a, int r, double& base, int slot) {
  double rate = 0.0;
  if (loan_revaluation_rate(r, slot, rate) == 0) return;
  a.at(r, loanRevaluation, columnTotal) += base * rate / 100.0;
  base *= 1.0 + rate / 100.0;
}

// Steps 11 and 12: the base gathers the construction phase's interest (or
// fees) and, for the interest, the capitalised interest of the production
// phase before the depreciation start; it is depreciated from that start.
void depreciate_charges(LoanArray& a, const DepreciationParams& params, bool fees, int column, int slot) {
  const ProjectSlot& s = slots[slot];
  const int n = s.data.periodCount();
  const int cp = s.data.constructionPeriods();
  DepreciationCalendar calendar = make_depreciation_calendar(slot);
  const int start = calendar.period_of_date(params.start);

  double base = 0.0;
  for (int r = 0; r <= cp && r < a.rowCount(); ++r) {
    revalue(a, r, base, slot);
    if (fees) {
      for (int q = loanAgencyFee; q <= loanGuaranteeFee; ++q) base += a.at(r, q, columnTotal);
    } else {
      base += a.at(r, loanCapitalisedInterest, columnTotal) + a.at(r, loanInterestCharged, columnTotal);
    }
  }
  for (int r = cp + 1; r < start && r <= n + 1; ++r) {
    revalue(a, r, base, slot);
    if (!fees) base += a.at(r, loanCapitalisedInterest, columnTotal);
  }
  if (!(base > 0.0)) return;
  // Any other method depreciates nothing and leaves no book value.
  if (params.method < 0 || params.method >= depreciationMethodCount) return;

  // The period of the start is shortened to the months from the start on.
  if (start >= 0 && start < static_cast<int>(calendar.periods.size())) {
    PeriodEntry& period = calendar.periods[static_cast<std::size_t>(start)];
    int months = period.end.month - params.start.month + 1;
    if (period.end.month < params.start.month) months += 12;
    period.start = params.start;
    period.months = static_cast<std::uint8_t>(months);
  }
  double bookValue = 0.0;
  int lastPeriod = 0;
  std::vector<double> amounts = depreciate_by_method(base, 0, n + 1, params, bookValue, lastPeriod, calendar);
  const int productionPeriods = static_cast<int>(amounts.size());

  if (s.data.image.inflationEnabled != 0 && s.data.image.inflationOptionB != 0) {
    double w = base;
    double f = 1.0;
    // The base has taken the revaluation points up to the construction end
    // (and up to the start) already: a start inside the construction phase
    // depreciates from the first production period on, as an investment's
    // does, and no point is revalued twice.
    for (int r = std::max(start, cp + 1); r <= n; ++r) {
      double rate = 0.0;
      if (loan_revaluation_rate(r, slot, rate) != 0) {
        a.at(r, loanRevaluation, columnTotal) += w * rate / 100.0;
        w *= 1.0 + rate / 100.0;
        bookValue *= 1.0 + rate / 100.0;
        f *= 1.0 + rate / 100.0;
      }
      const int k = r - cp - 1;
      if (k >= 0 && k < productionPeriods && amounts[static_cast<std::size_t>(k)] != 0.0) {
        amounts[static_cast<std::size_t>(k)] *= f;
        w -= amounts[static_cast<std::size_t>(k)];
      }
    }
  }
  for (int k = 0; k < productionPeriods && cp + 1 + k <= n; ++k) {
    a.book(cp + 1 + k, loanDepreciation, column, amounts[static_cast<std::size_t>(k)]);
  }
  a.book(n + 1, loanDepreciation, column, bookValue);
}

// Step 14: the production periods' charges and depreciation by the share of
// the product; drawings, repayments and balance stay whole.
void apply_product_share(LoanArray& a, const InputItem& item, int product, int slot) {
  const ProjectSlot& s = slots[slot];
  const int n = s.data.periodCount();
  const int cp = s.data.constructionPeriods();
  const std::vector<double> shares = item_allocation_shares(item, product, slot);
  for (int r = cp + 1; r <= n; ++r) {
    const std::size_t k = static_cast<std::size_t>(r - cp - 1);
    const double share = k < shares.size() ? shares[k] : 100.0;
    for (int c = 0; c < loanColumnCount; ++c) {
      for (int q = loanInterestCharged; q <= loanGuaranteeFee; ++q) a.at(r, q, c) *= share / 100.0;
      a.at(r, loanDepreciation, c) *= share / 100.0;
    }
  }
}

// Step 15: the financial charges are costs booked directly, and fixed, on
// the loan's cost centre.
void book_on_cost_centre(const LoanArray& a, const LoanData& loan, int slot) {
  const ProjectSlot& s = slots[slot];
  if (s.data.image.costCentresEnabled == 0 || loan.costCentreItem == nullptr) return;
  std::vector<double>& centre = loan.costCentreItem->calcArray;
  if (centre.empty()) return;
  const int n = s.data.periodCount();
  const int cp = s.data.constructionPeriods();
  for (int r = cp + 1; r <= n; ++r) {
    const std::size_t t = static_cast<std::size_t>(r - cp - 1);
    for (int c = 0; c < loanColumnCount; ++c) {
      double charges = a.at(r, loanDepreciation, c);
      for (int q = loanInterestCharged; q <= loanGuaranteeFee; ++q) charges += a.at(r, q, c);
      const std::size_t total = (t * costCentreQuantities + 0) * loanColumnCount + static_cast<std::size_t>(c);
      const std::size_t fixed = (t * costCentreQuantities + 2) * loanColumnCount + static_cast<std::size_t>(c);
      if (fixed >= centre.size()) return;
      centre[total] += charges;
      centre[fixed] += charges;
    }
  }
}

// Step 16: inflows are the drawings and the capitalised interest, outflows
// the repayments, all interest and the fees.
void fill_economic_flows(LoanArray& a) {
  for (int r = 0; r < a.rowCount(); ++r) {
    a.at(r, loanEconomicFlows, 0) += a.at(r, loanDrawings, columnTotal) + a.at(r, loanCapitalisedInterest, columnTotal);
    double out = a.at(r, loanPrincipalRepaid, columnTotal);
    for (int q = loanCapitalisedInterest; q <= loanGuaranteeFee; ++q) out += a.at(r, q, columnTotal);
    a.at(r, loanEconomicFlows, 1) += out;
  }
}

}  // namespace

bool loan_in_economic_analysis(const InputItem& item) { return item.linkedItemRef != 0 || item.linkedItem != nullptr; }

int loan_revaluation_rate(int r, int slot, double& rate) {
  rate = 0.0;
  const ProjectSlot& s = slots[slot];
  const ProjectData& data = s.data;
  if (data.image.inflationEnabled == 0 || data.image.inflationOptionB == 0) return 0;
  if (r < 0 || r >= static_cast<int>(data.periods.size())) return 0;
  const int year = year_of_row(s, r);
  if (year <= 1 || year == data.yearCount() + 1) return 0;
  const int closingMonth = data.horizon().horizonStart.month;
  const int openingMonth = closingMonth >= 12 ? 1 : closingMonth + 1;
  if (data.periods[static_cast<std::size_t>(r)].start.month != openingMonth) return 0;
  if (data.currencies.empty()) return 1;
  const CurrencyRecord& currency = data.currencies.front();
  const std::vector<double>& rates = currency.inflationRates;
  const std::size_t index = currency.image.constantInflation != 0 ? 0 : static_cast<std::size_t>(year - 1);
  // A series shorter than the horizon (a damaged file) reads as no inflation.
  rate = index < rates.size() ? rates[index] : 0.0;
  return 1;
}

void convert_whole_loan_array(const LoanData& loan, LoanArray& array, int slot) {
  convert_to_currency_zero(array, loan.image.header.currency, slot);
  depreciate_charges(array, loan.image.interestDepreciation, false, loan_principal_column(loan), slot);
  depreciate_charges(array, loan.image.feeDepreciation, true, loan_fee_column(loan), slot);
  // The rows are in currency 0's terms, whose rate ratio step 10 applied.
  const double factor = rate_terms_factor(slot);
  for (double& v : array.cells()) v *= factor;
}

void share_loan_array(const LoanData& loan, const InputItem& item, int product, LoanArray& array, int slot) {
  if (product != 0) apply_product_share(array, item, product, slot);
  book_on_cost_centre(array, loan, slot);
  if (loan_in_economic_analysis(item)) fill_economic_flows(array);
}

void convert_loan_array(const LoanData& loan, const InputItem& item, int product, LoanArray& array, int slot) {
  convert_whole_loan_array(loan, array, slot);
  share_loan_array(loan, item, product, array, slot);
}
