// Conversion of amounts stated in a project currency into the accounting
// currency of the results, in units of 10 to the slot's unitExponent, with
// the currencies' inflation and an escalation rate over the years.
//
// Every factor function asked for a currency index outside
// 0..currencyCount - 1 gives 0.0 and sets the slot's calcStatus to 1; a call
// with a valid index sets it to 0. Callers multiply by the factor, so
// amounts in an unknown currency become 0.
#pragma once

#include <cstdint>

// rateB / rateA of currency c; 1.0 for c = -1.
double currency_rate_ratio(int c, int slot);
// The inflation of currency c compounded over n accounting years; 1.0 when
// inflation is off. n = yearCount + 1 (the year after the horizon) counts as
// yearCount.
double inflation_index(int c, std::int16_t n, int slot);
// Factor from currency c into the accounting currency and unit.
double currency_factor(int c, int slot);
// currency_factor corrected by the inflation of currency 0 against c over n
// years.
double inflated_currency_factor(int c, std::int16_t n, int slot);
// The same on currency_rate_ratio (no accounting currency, no unit).
double inflated_rate_ratio(int c, std::int16_t n, int slot);
// inflated_currency_factor times the escalation at x % a year over the first
// n accounting years; the first year carries the escalation of the
// escalationLeadYears before the first period.
double escalated_currency_factor(int c, double x, std::int16_t n, int slot);
double escalated_rate_ratio(int c, double x, std::int16_t n, int slot);
// Factor from rate terms (an amount times its currency's rate ratio, as the
// *_rate_ratio functions state it) into the accounting currency and unit.
// Currency 0's own ratio is already inside such an amount, so it is not
// applied again: 1 / ratio of the accounting currency / 10^unitExponent.
double rate_terms_factor(int slot);
// Converts a row in place from the accounting currency and unit into the
// reporting currency and unit of the economic tables.
void rescale_to_report_currency(double* row, int count, int slot);

// While a slot's calculation runs its currencies, inflation and escalation
// stay as they are, and a large project asks for the same few factors
// millions of times: between these two calls the slot's factors are tables
// by currency (and escalation rate) and accounting year, made once and then
// read by index (the same numbers, bit for bit, as the functions compute).
void keep_currency_factors(int slot);
void forget_currency_factors();

// The factors of one currency (and escalation rate) for every accounting
// year n, as the functions above give them: while the slot's factors are
// kept, a row of their table read by index; otherwise, and for a year
// outside the table or a currency the table does not hold, computed by the
// function on each read. An item takes its row once and reads it per period.
class YearFactors {
 public:
  enum Kind { inflatedFactor, inflatedRatio, escalatedFactor, escalatedRatio };
  YearFactors(Kind kind, int currency, double rate, int slot, const double* values, int count)
      : values_(values), count_(count), kind_(kind), currency_(currency), rate_(rate), slot_(slot) {}

  double operator()(int n) const {
    return n >= 0 && n < count_ ? values_[n] : compute(static_cast<std::int16_t>(n));
  }

 private:
  double compute(std::int16_t n) const;

  const double* values_;
  int count_;
  Kind kind_;
  int currency_;
  double rate_;
  int slot_;
};

// inflated_currency_factor and inflated_rate_ratio of currency c by year.
YearFactors inflated_currency_factors(int c, int slot);
YearFactors inflated_rate_ratios(int c, int slot);
// escalated_currency_factor and escalated_rate_ratio of currency c at x %.
YearFactors escalated_currency_factors(int c, double x, int slot);
YearFactors escalated_rate_ratios(int c, double x, int slot);
