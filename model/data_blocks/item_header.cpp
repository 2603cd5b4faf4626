/*
 * Looks up a slot's project, currency and cost-centre root for the block initialisers, and fills
 * the header they share.
 */
#include "model/data_blocks/block_defaults.h"
#include "model/data_blocks/item_data.h"

namespace block_defaults {

const ProjectData& project(int slot) {
  if (slot >= 0 && slot < slotCount) return slots[slot].data;
  // Built once and returned by reference, so a slot out of range yields an empty project and
  // callers need no null check.
  static const ProjectData none;
  return none;
}

int currency(int slot) { return slot >= 0 && slot < slotCount ? settings.slotCurrency[slot] : 0; }

InputItem* cost_centre(int slot) { return project(slot).itemRoot(22); }

}  // namespace block_defaults

void init_item_header(ItemDataHeader& header, int currency, int column) {
  header.currency = static_cast<std::uint8_t>(currency);
  header.reserved1 = 1;
  header.currencyColumn = static_cast<std::int16_t>(column);
  header.escalationRate = 0.0;
  for (std::size_t i = 0; i < std::extent_v<decltype(header.costCentre)>; ++i) header.costCentre[i] = 0;
  header.allocationKeyNumber = settings.defaultKeyNumber;
  header.reserved21 = 1;
}
