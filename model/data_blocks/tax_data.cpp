/*
 * Sets up the tax block, the yearly pairs and the economic user item, each with an image and
 * vectors of zeros sized from the slot's project. The tax block and the pairs run over production
 * years, the economic values over planning periods. Both pair initialisers go through one helper
 * and differ only in the cost centre.
 */
#include "model/data_blocks/tax_data.h"

#include "model/data_blocks/block_defaults.h"

void init_tax_data(TaxData& block, int slot) {
  auto& r = block.image;
  fill_image_with_ones(r);
  init_item_header(r.header, 0, 0);
  block.costCentreItem = nullptr;
  r.lineCount = 1;
  r.yearValues = 0;
  r.flagA = 0;
  r.flagB = 0;
  r.flagC = 0;
  r.taxPercent = 0.0;
  r.valueD = 0.0;
  block.yearValues.assign(static_cast<std::size_t>(block_defaults::project(slot).productionYears()), 0.0);
}

void init_year_values(YearValues& line, std::vector<double>& values, int slot) {
  line.valueA = 0;
  line.valueB = 0;
  line.values = 0;
  values.assign(static_cast<std::size_t>(block_defaults::project(slot).productionYears()), 0.0);
}

void init_year_values(TaxData& block, int line, int slot) {
  // A line outside 0..9 is ignored, which keeps both the image's array and lineValues from being
  // indexed out of range.
  if (line < 0 || line >= 10) return;
  init_year_values(block.image.lines[line], block.lineValues[static_cast<std::size_t>(line)], slot);
}

namespace {

// Leaves costCentreItem alone; each caller has to set it afterwards.
void init_year_pair(YearPairData& block, int slot) {
  auto& r = block.image;
  fill_image_with_ones(r);
  init_item_header(r.header, 0, 0);
  r.firstRow = 0;
  r.secondRow = 0;
  const auto y = static_cast<std::size_t>(block_defaults::project(slot).productionYears());
  block.firstRow.assign(y, 0.0);
  block.secondRow.assign(y, 0.0);
}

}  // namespace

void init_allo_data(YearPairData& block, int slot) {
  init_year_pair(block, slot);
  block.costCentreItem = nullptr;
}

void init_dadj_data(YearPairData& block, int slot) {
  init_year_pair(block, slot);
  block.costCentreItem = block_defaults::cost_centre(slot);
}

void init_econ_item_data(EconUserData& block, int slot) {
  auto& r = block.image;
  fill_image_with_ones(r);
  init_item_header(r.header, block_defaults::currency(slot), settings.defaultColumn);
  block.costCentreItem = nullptr;
  r.values = 0;
  // One value per planning period here, not per production year.
  block.values.assign(static_cast<std::size_t>(block_defaults::project(slot).periodCount()), 0.0);
}
