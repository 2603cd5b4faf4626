/*
 * Walks the entries in order and stops at the first deficit larger than the tolerance allows for
 * the contributions so far.
 */
#include "model/data_blocks/equity_balance.h"

bool equity_balance_ok(std::span<const FinancingEntry> entries) {
  double balance = 0.0;
  double contributed = 0.0;
  for (const FinancingEntry& e : entries) {
    balance = balance + e.paidIn - e.paidBack;
    contributed += e.paidIn;
    if (balance < -equityBalanceTolerance * contributed) return false;
  }
  return true;
}
