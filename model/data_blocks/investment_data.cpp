/*
 * Gives a new investment block its defaults from the settings and the slot's project, with one
 * entry per period from 0 to the last.
 */
#include "model/data_blocks/investment_data.h"

#include "model/data_blocks/block_defaults.h"

void init_investment_period(InvestmentEntry& e, int periodCount) {
  // Must come first, because it overwrites the whole entry, including the reserved byte that no
  // later line sets.
  fill_image_with_ones(e);
  e.quantity = 0.0;
  e.unitPrice = 0.0;
  e.amount = 0.0;
  block_defaults::apply_entry_form(e);
  e.residualValue = -1.0;
  e.residualCurrency = 0;
  e.residualForeign = 0;
  // One past the last valid index: with 10 periods the entries run 0..10 and 11 means no disposal.
  e.disposalPeriod = static_cast<std::int16_t>(periodCount + 1);
  e.retireWhenDepreciated = settings.defaultRetirementFlag;
}

void init_investment_data(InvestmentData& block, int slot) {
  const ProjectData& data = block_defaults::project(slot);
  auto& r = block.image;
  fill_image_with_ones(r);
  init_item_header(r.header, block_defaults::currency(slot), settings.defaultColumn);
  block.costCentreItem = block_defaults::cost_centre(slot);
  r.depreciation.method = settings.defaultDepreciationMethod;
  r.depreciation.rate = 0.0;
  r.depreciation.salvage = 0.0;
  r.depreciation.life = 0.0;
  r.depreciation.start = data.horizon().productionStart;
  r.entries = 0;
  const int p = data.periodCount();
  block.entries.assign(static_cast<std::size_t>(p + 1), InvestmentEntry{});
  for (auto& e : block.entries) init_investment_period(e, p);
}
