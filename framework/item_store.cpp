#include "framework/item_store.h"

#include <cstdint>

#include "model/project_slot.h"

void finish_item_store(int slot, int keepResults) {
  ProjectSlot& project = slots[slot];
  if (project.resultsValid) project.resultsValid = static_cast<std::int16_t>(keepResults);
  project.modified = 1;
}
