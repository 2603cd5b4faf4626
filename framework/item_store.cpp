/*
 * Marks a slot's project as modified and invalidates its results unless keepResults is nonzero.
 */
#include "framework/item_store.h"

#include "model/project_slot.h"
#include "model/results_validity.h"

void finish_item_store(int slot, int keepResults) {
  ProjectSlot& project = slots[slot];
  if (!keepResults) results_no_longer_hold(project, StaleCause::projectChanged);
  project.modified = 1;
}
