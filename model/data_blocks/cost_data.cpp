/*
 * Gives a production-cost block its starting values: the cost line from the slot and the settings,
 * then one entry per period. Common costs start wholly fixed and product costs wholly variable,
 * but construction entries start fixed for both.
 */
#include "model/data_blocks/cost_data.h"

#include "model/data_blocks/block_defaults.h"

void init_cost_period(CostEntry& e, int product, int construction) {
  e.extraQuantity = 0.0;
  e.unitPrice = 0.0;
  e.extraAmount = 0.0;
  e.variablePercent = 0.0;
  e.fixedPercent = 0.0;
  if (construction || product == -1) {
    e.fixedPercent = 100.0;
  } else {
    e.variablePercent = 100.0;
  }
}

void init_cost_data(CostData& block, int product, int slot) {
  const ProjectData& data = block_defaults::project(slot);
  auto& r = block.image;
  // Has to run before the assignments below, which it would overwrite; reserved23 keeps the fill.
  fill_image_with_ones(r);
  init_item_header(r.header, block_defaults::currency(slot), settings.defaultColumn);
  block.costCentreItem = block_defaults::cost_centre(slot);
  r.productNumber = static_cast<std::int8_t>(product);
  r.quantity = 0.0;
  r.unitPrice = 0.0;
  r.amount = 0.0;
  const bool common = product == -1;
  r.variablePercent = common ? 0.0 : 100.0;
  r.fixedPercent = common ? 100.0 : 0.0;
  r.fixedAmount = 0.0;
  // The share form needs a capacity to share out.
  double capacity = 0.0;
  if (!common && product >= 1 && product <= static_cast<int>(data.products.size())) {
    capacity = data.products[static_cast<std::size_t>(product - 1)].image.capacity;
  }
  // Written as a negated comparison so that a NaN capacity also gets the unit form.
  r.form = (common || !(capacity > 0.0)) ? 1 : 0;
  r.entries = 0;
  r.stockCoverage = static_cast<float>(settings.defaultCoverage);
  r.paymentCoverage = static_cast<float>(settings.defaultCoverage);
  const int p = data.periodCount();
  const int c = data.constructionPeriods();
  block.entries.assign(static_cast<std::size_t>(p + 1), CostEntry{});
  // Entry 0 counts as construction even when c is 0; with c = 2 and p = 5, entries 0..2 do.
  for (int i = 0; i <= p; ++i) init_cost_period(block.entries[static_cast<std::size_t>(i)], product, i <= c ? 1 : 0);
}
