// Discounting to a common date and the internal rate of return.
//
// A row of n amounts comes with n planning-period entries: amount i belongs
// to the end date of entry i. Rates are in percent per year; a rate of
// exactly -100.0 stands for no rate and gives discount factors of 0. The
// internal-rate search reports a failure as -100.0 and through the slot's
// calcStatus.
#pragma once

#include <cstdint>

#include "model/dates/packed_date.h"

// The year after the horizon (the slot's horizonEnd with its year increased
// by 1). Amounts dated in that year are discounted 12 months earlier, at the
// end of the horizon. Set for the slot before discounting; only its year is
// used.
extern PackedDate& discountBaseDate;

// Whole months from the base date to the end date of a period (negative when
// the period ends before the base date).
int discount_month_count(const PackedDate& end, const PackedDate& base);

// (1 + rate/100) to the power months/12; 0 when the rate is -100.0.
double month_discount_factor(const PackedDate& end, const PackedDate& base, double rate);

// Sum of the n amounts discounted to the base date, added in order. When
// discounted is not null it receives a new array (Core_MemAlloc) of the n
// discounted amounts, which the caller releases with free_and_clear.
double present_value(const PackedDate& base, double rate, std::int16_t count, const PeriodEntry* periods,
                     const double* amounts, double** discounted);

// The internal rate of return in percent, or -100.0 when no bracket holds
// one. tolerance and stepCount have no effect (callers pass 1e-5 and 200).
// Sets the slot's calcStatus to 0 when a rate was found and to 2 when none
// was; a row whose amounts all lie within 1e-6 of zero gives -100.0 and
// leaves calcStatus alone.
double irr_bisection(const PackedDate& base, double tolerance, std::int32_t stepCount, std::int16_t count,
                     const PeriodEntry* periods, const double* amounts, int slot);

// 1 when every amount lies within 1e-6 of zero.
int all_amounts_near_zero(const double* amounts, std::int16_t count);

// Bisection for the discount factor between x1 and x2 at which the net
// present value is zero; -100.0 when the bracket holds none. Once the
// search stops on a factor, the exact root beside it is settled to the
// last bit, so that a rate's shown digits are those of its exact value.
// Sets the slot's calcStatus to 0 or 2 likewise.
double bisect_discount_factor(const PackedDate& base, int halvingLimit, std::int16_t count, const PeriodEntry* periods,
                              const double* amounts, double x1, double x2, int slot);

// Net present value at discount factor f (the factor of one year); the sum
// of its positive terms goes to *positivePart.
double npv_at_factor(const PackedDate& base, double factor, std::int16_t count, const PeriodEntry* periods,
                     const double* amounts, double* positivePart);

// f to the power months/12; 0 when f is 0.
double factor_power(const PackedDate& end, const PackedDate& base, double factor);
