#include "engine/indicators/discounting.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/calc_state.h"
#include "model/project_slot.h"
#include "toolkit/core/core.h"

PackedDate& discountBaseDate = calcState.discountBaseDate;

namespace {

constexpr double noRate = -100.0;

bool is_no_rate(double rate) {
  // The bit pattern of -100.0 exactly: a rate that merely rounds to it is a
  // rate.
  static const double marker = noRate;
  return std::memcmp(&rate, &marker, sizeof rate) == 0;
}

// The six brackets of discount factors searched in turn: 0 % to 25 %,
// 20 % to 60 %, 50 % to 110 %, 100 % to 1000 %, 900 % to 10000 %, and last
// -80 % to 5 %.
constexpr double bracketFactors[6][2] = {
    {1.0, 0.8}, {1.0 / 1.2, 0.625}, {2.0 / 3.0, 1.0 / 2.1}, {0.5, 1.0 / 11.0}, {0.1, 1.0 / 101.0}, {5.0, 1.0 / 1.05},
};

void set_calc_status(int slot, int status) {
  if (slot >= 0 && slot < slotCount) slots[slot].calcStatus = status;
}

}  // namespace

int discount_month_count(const PackedDate& end, const PackedDate& base) {
  int months = (end.year - base.year) * 12 + end.month - base.month;
  if (end.year == discountBaseDate.year) months -= 12;
  // A base date on the first of a month counts that whole month.
  if (base.day == 1) months += 1;
  return months;
}

double month_discount_factor(const PackedDate& end, const PackedDate& base, double rate) {
  if (is_no_rate(rate)) return 0.0;
  const int months = discount_month_count(end, base);
  return std::pow(rate / 100.0 + 1.0, months / 12.0);
}

double present_value(const PackedDate& base, double rate, std::int16_t count, const PeriodEntry* periods,
                     const double* amounts, double** discounted) {
  const int n = count > 0 ? count : 0;
  double* row = nullptr;
  if (discounted != nullptr) {
    row = static_cast<double*>(Core_MemAlloc(sizeof(double) * static_cast<std::size_t>(n > 0 ? n : 1)));
    *discounted = row;
  }
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const double f = month_discount_factor(periods[i].end, base, rate);
    const double value = f != 0.0 ? amounts[i] / f : 0.0;
    if (row != nullptr) row[i] = value;
    sum += value;
  }
  return sum;
}

double factor_power(const PackedDate& end, const PackedDate& base, double factor) {
  if (factor == 0.0) return 0.0;
  const int months = discount_month_count(end, base);
  return std::pow(factor, months / 12.0);
}

namespace {

// The bracket factors lie in [1/101, 5]; within this many months of the
// base a power of such a factor is finite (101^150 < 1e301).
constexpr int finitePowerMonths = 12 * 150;

// true when factor_power(end, base, factor) is finite and not negative, so
// that times a zero amount it gives that zero.
bool zero_term_is_amount(const PackedDate& end, const PackedDate& base, double factor) {
  if (factor == 0.0) return true;
  if (!(factor >= 1.0 / 101.0 && factor <= 5.0)) return false;
  const int months = discount_month_count(end, base);
  return months >= -finitePowerMonths && months <= finitePowerMonths;
}

}  // namespace

double npv_at_factor(const PackedDate& base, double factor, std::int16_t count, const PeriodEntry* periods,
                     const double* amounts, double* positivePart) {
  double positive = 0.0;
  double sum = 0.0;
  for (int i = 0; i < count; ++i) {
    // A zero amount's term is that zero (its sign kept) whenever the power
    // is finite and not negative, so the power is not computed: most cells
    // of a yearly flow laid out per period are zero.
    const double term = amounts[i] == 0.0 && zero_term_is_amount(periods[i].end, base, factor)
                            ? amounts[i]
                            : factor_power(periods[i].end, base, factor) * amounts[i];
    sum += term;
    if (term > 0.0) positive += term;
  }
  if (positivePart != nullptr) *positivePart = positive;
  return sum;
}

int all_amounts_near_zero(const double* amounts, std::int16_t count) {
  for (int i = 0; i < count; ++i) {
    if (std::fabs(amounts[i]) > 1e-6) return 0;
  }
  return 1;
}

namespace {

int sign_of(double v) { return (v > 0.0) - (v < 0.0); }

// Halves a bracket whose ends' net values differ in sign (or one is 0)
// until no factor lies between its ends or a net value is 0: some fifty
// net values at most, little beside the tables of a calculation.
double halve_to_last_bit(const PackedDate& base, std::int16_t count, const PeriodEntry* periods, const double* amounts,
                         double x1, double fa, double x2, double fb) {
  if (fa == 0.0) return x1;
  if (fb == 0.0) return x2;
  for (;;) {
    const double mid = x1 + (x2 - x1) / 2.0;
    if (mid == x1 || mid == x2) return std::fabs(fa) <= std::fabs(fb) ? x1 : x2;
    const double fm = npv_at_factor(base, mid, count, periods, amounts, nullptr);
    if (fm == 0.0) return mid;
    if (sign_of(fm) == sign_of(fb)) {
      x2 = mid;
      fb = fm;
    } else {
      x1 = mid;
      fa = fm;
    }
  }
}

// The factor between x1 and x2 nearest to a zero net value, by golden
// section from the point found: where the net value touches zero without
// changing sign there is no bracket to halve.
double closest_to_zero(const PackedDate& base, std::int16_t count, const PeriodEntry* periods, const double* amounts,
                       double x1, double x2, double found, double atFound) {
  const double shrink = (std::sqrt(5.0) - 1.0) / 2.0;
  auto size = [&](double x) { return std::fabs(npv_at_factor(base, x, count, periods, amounts, nullptr)); };
  double a = x1, b = x2;
  double c = b - shrink * (b - a), d = a + shrink * (b - a);
  double fc = size(c), fd = size(d);
  double best = found, atBest = std::fabs(atFound);
  // Each step keeps 0.618 of the interval: 80 steps take any bracket of
  // the search below the spacing of doubles near its factors.
  constexpr int goldenSteps = 80;
  for (int i = 0; i < goldenSteps && c != d; ++i) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - shrink * (b - a);
      fc = size(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + shrink * (b - a);
      fd = size(d);
    }
  }
  for (const auto& [x, f] : {std::pair{c, fc}, std::pair{d, fd}}) {
    if (f < atBest) {
      best = x;
      atBest = f;
    }
  }
  return best;
}

// The exact root near the point where the search stopped (mid, inside the
// bracket x1 .. x2 of the last halving): the bracket's side whose ends
// differ in sign is narrowed to the last bit, the nearer root to mid when
// both sides hold one. The search's own stop (a net value within
// 1/100000 of its positive terms, or a bracket 1e-5 wide) left rates a
// hundredth off in their shown digits.
double settle_on_root(const PackedDate& base, std::int16_t count, const PeriodEntry* periods, const double* amounts,
                      double x1, double fa, double x2, double fb, double mid, double fm) {
  if (fm == 0.0) return mid;
  double root = 0.0;
  bool any = false;
  auto take = [&](double r) {
    if (!any || std::fabs(r - mid) < std::fabs(root - mid)) root = r;
    any = true;
  };
  if (mid != x1 && sign_of(fa) != sign_of(fm)) take(halve_to_last_bit(base, count, periods, amounts, x1, fa, mid, fm));
  if (mid != x2 && sign_of(fb) != sign_of(fm)) take(halve_to_last_bit(base, count, periods, amounts, mid, fm, x2, fb));
  return any ? root : closest_to_zero(base, count, periods, amounts, x1, x2, mid, fm);
}

}  // namespace

double bisect_discount_factor(const PackedDate& base, int halvingLimit, std::int16_t count, const PeriodEntry* periods,
                              const double* amounts, double x1, double x2, int slot) {
  double positive = 0.0;
  double fa = npv_at_factor(base, x1, count, periods, amounts, &positive);
  double fb = npv_at_factor(base, x2, count, periods, amounts, &positive);
  bool found = false;
  int halvings = 0;
  double mid = (x1 + x2) / 2.0;
  double fm = 0.0;
  while (!found && halvings < halvingLimit && std::fabs(x1 - x2) > 1e-5) {
    ++halvings;
    mid = (x1 + x2) / 2.0;
    fm = npv_at_factor(base, mid, count, periods, amounts, &positive);
    // Close enough when the net value is within one hundred-thousandth of
    // the sum of its positive terms.
    found = positive / 100000.0 >= std::fabs(fm);
    if (!found) {
      if ((fb > 0.0 && fm > 0.0) || (fb < 0.0 && fm < 0.0)) {
        x2 = mid;
        fb = fm;
      } else {
        x1 = mid;
        fa = fm;
      }
    }
  }
  if (found || (std::fabs(x2 - x1) <= 1e-5 && fa * fb < 0.0)) {
    set_calc_status(slot, 0);
    if (halvings == 0) fm = npv_at_factor(base, mid, count, periods, amounts, nullptr);
    // The bracket that held the rate settles it to the last digit.
    return settle_on_root(base, count, periods, amounts, x1, fa, x2, fb, mid, fm);
  }
  set_calc_status(slot, 2);
  return noRate;
}

double irr_bisection(const PackedDate& base, double /*tolerance*/, std::int32_t /*stepCount*/, std::int16_t count,
                     const PeriodEntry* periods, const double* amounts, int slot) {
  if (all_amounts_near_zero(amounts, count)) return noRate;
  double result = noRate;
  for (const auto& bracket : bracketFactors) {
    result = bisect_discount_factor(base, 100, count, periods, amounts, bracket[0], bracket[1], slot);
    if (result != noRate) break;
  }
  if (result != noRate && result != 0.0) return 100.0 / result - 100.0;
  return noRate;
}
