/*
 * Sets a project's economic settings from its discount rate and currency rates, so both must be
 * filled in before. With 3 currencies, entries 3 to 19 get rate 1.0.
 */
#include "model/records/economic_settings.h"

#include "model/data_blocks/block_defaults.h"
#include "model/data_blocks/item_data.h"

void init_econ_settings(EconomicSettings& r, int slot) {
  const ProjectData& data = block_defaults::project(slot);
  fill_image_with_ones(r);
  r.valuationMode = 0;
  r.reportCurrency = 0;
  r.reportUnit = 0;
  r.economicRate = data.discount().discountRate;
  for (std::size_t i = 0; i < 20; ++i) {
    r.currencyFactors[i].factor = 1.0;
    r.currencyFactors[i].rate = i < data.currencies.size() ? data.currencies[i].image.rateB : 1.0;
  }
  r.employmentCurrency = 0;
  for (std::size_t i = 0; i < std::extent_v<decltype(r.employmentAmounts)>; ++i) r.employmentAmounts[i] = 0.0;
}
