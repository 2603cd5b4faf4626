/*
 * Sets product flags from the slot's product count: 3 products give three ones, then zeros.
 */
#include "model/data_blocks/cost_centre_data.h"

#include "model/data_blocks/block_defaults.h"

void set_product_flags(std::int16_t flags[20], int slot) {
  const int count = block_defaults::project(slot).productCount();
  for (int i = 0; i < 20; ++i) flags[i] = i < count ? 1 : 0;
}
