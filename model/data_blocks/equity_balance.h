// The rule every editor of equity contributions keeps: what was paid in,
// less what was paid back, never falls below zero in any period.
#pragma once

#include <span>

#include "model/data_blocks/financing_data.h"

// A deficit this small against the contributions so far is rounding, not a
// repayment beyond them (0.3 paid in, 0.1 and 0.2 paid back leaves
// -2.8e-17).
inline constexpr double equityBalanceTolerance = 1e-9;

// True when the running balance of paidIn - paidBack, from entry 0 (also
// when a window hides it) to the last, never falls below zero beyond the
// tolerance.
bool equity_balance_ok(std::span<const FinancingEntry> entries);
