#include "model/program_state.h"

#include <vector>

#include "model/text/message_boxes.h"

ModelState modelState;

namespace {

std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> all;
  return all;
}

}  // namespace

void add_state_reset(void (*reset)()) {
  if (reset) resets().push_back(reset);
}

void reset_program_state() {
  modelState = ModelState{};
  // The slots' edit contexts as the program starts: emptying a slot keeps
  // the percentages of the last paste and copy on purpose, so they are
  // plain state that outlives every project, not only the slot's.
  for (ProjectSlot& slot : slots) slot.editContext = EditContext{};
  reset_message_box_hooks();
  for (void (*reset)() : resets()) reset();
}
