#include "model/results_validity.h"

#include "model/project_slot.h"

void results_no_longer_hold(ProjectSlot& project, StaleCause cause) {
  project.resultsValid = 0;
  // The warnings list and its sign belong to the last calculation of the
  // project as it stands; after a change there is none yet.
  if (cause == StaleCause::projectChanged) project.calcWarnings.fill(0);
}

void results_no_longer_hold(int slot, StaleCause cause) {
  if (slot >= 0 && slot < slotCount) results_no_longer_hold(slots[slot], cause);
}
