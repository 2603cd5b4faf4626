// The running balance of an equity contribution: paid in less paid back,
// from the leading entry on, never below zero; rounding is no deficit.
#include <gtest/gtest.h>

#include <vector>

#include "model/data_blocks/equity_balance.h"

namespace {

FinancingEntry e(double in, double back) { return FinancingEntry{in, back, 0.0, 0.0}; }

TEST(EquityBalance, HoldsExactlyWhenNoPeriodEndsBelowZero) {
  struct Case {
    const char* what;
    std::vector<FinancingEntry> entries;
    bool ok;
  } cases[] = {
      {"nothing", {}, true},
      {"paid back what was paid in", {e(0, 0), e(80, 0), e(20, 0), e(0, 100)}, true},
      {"paid back more than paid in", {e(0, 0), e(80, 0), e(0, 0), e(0, 100)}, false},
      {"paid back before it was paid in", {e(0, 0), e(0, 50), e(50, 0)}, false},
      {"the leading entry counts", {e(30, 0), e(0, 30)}, true},
      {"a deficit of rounding", {e(0.3, 0), e(0, 0.1), e(0, 0.2)}, true},
      {"a small real deficit", {e(0.3, 0), e(0, 0.1), e(0, 0.2001)}, false},
      {"a payment with nothing paid in", {e(0, 1e-20)}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(equity_balance_ok(c.entries), c.ok) << c.what;
}

}  // namespace
