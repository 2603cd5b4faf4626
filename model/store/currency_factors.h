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
// millions of times: between these two calls the factors of that slot are
// computed once each and then remembered (the same numbers, bit for bit).
void keep_currency_factors(int slot);
void forget_currency_factors();
