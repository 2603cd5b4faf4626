// What the block constructors take from the slot and the settings record.
#pragma once

#include "model/project_slot.h"
#include "model/settings_record.h"

namespace block_defaults {

// The slot's project record; a record of default values for a slot number
// outside 0..4.
const ProjectData& project(int slot);
// slotCurrency of the slot (0 outside 0..4).
int currency(int slot);
// The item that fills root type 22 (the default cost centre), or null.
InputItem* cost_centre(int slot);
// 1.0 in the quantity (defaultEntryForm 1) or the unit price (2) of a new
// investment or sales entry. Fields of packed entries are assigned, never
// bound to references.
template <class Entry>
void apply_entry_form(Entry& entry) {
  if (settings.defaultEntryForm == 1) entry.quantity = 1.0;
  if (settings.defaultEntryForm == 2) entry.unitPrice = 1.0;
}

}  // namespace block_defaults
