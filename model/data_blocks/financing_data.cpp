/*
 * Sets up a financing block with zeroed entries for its slot's project, and checks a list of
 * entries for a balance that drops below zero.
 */
#include "model/data_blocks/financing_data.h"

#include "model/data_blocks/block_defaults.h"

#include <algorithm>
#include <cmath>

void init_financing_period(FinancingEntry& e) { e = FinancingEntry{}; }

void init_financing_data(FinancingData& block, int slot) {
  auto& r = block.image;
  fill_image_with_ones(r);
  init_item_header(r.header, block_defaults::currency(slot), settings.defaultColumn);
  block.costCentreItem = nullptr;
  r.returnRate = 0.0f;
  r.entries = 0;
  const int p = block_defaults::project(slot).periodCount();
  block.entries.assign(static_cast<std::size_t>(p + 1), FinancingEntry{});
  for (auto& e : block.entries) init_financing_period(e);
}

bool equity_balance_ok(const std::vector<FinancingEntry>& entries) {
  double largest = 0.0;
  for (const FinancingEntry& e : entries) largest = std::max({largest, std::fabs(e.paidIn), std::fabs(e.paidBack)});
  // Scaled by the largest single amount anywhere in the list, so it is fixed before the running
  // balance starts: 1 000.30 allows a shortfall of about 0.000001.
  const double tolerance = 1e-9 * largest;
  double balance = 0.0;
  for (const FinancingEntry& e : entries) {
    balance += e.paidIn - e.paidBack;
    if (balance < -tolerance) return false;
  }
  return true;
}
