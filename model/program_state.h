// The program's global state that is plain values, gathered by layer into
// records that the layer owns, and the one reset that puts every record
// back as the program starts (the tests call it between tests). Each layer
// registers the reset of its own record here when it is linked. The names
// the code uses (currentSlot, closeReason, ...) stay as references into the
// records.
//
// What stays outside: the project slots (each reset by reset_slot, which
// frees no data) but for their edit contexts, the settings record and the
// folder record (read from their files), the loaded languages and
// resources, and the GUI's handles and look (docs/layers.md).
#pragma once

#include <cstdint>

#include "model/project_slot.h"

// The model's plain state.
struct ModelState {
  int currentSlot = 0;
  std::int16_t compareSelected[slotCount] = {};
  std::int16_t resultsRefreshed[slotCount] = {};
  int outlineRebuilding = 0;
  int chartRefreshPending = 0;  // the result charts wait for a refresh
  std::int32_t workFileError = 0;
};
extern ModelState modelState;

// Adds a layer's reset; it runs on every reset_program_state, after those
// added before it.
void add_state_reset(void (*reset)());
// Puts the model's record, the message boxes' hooks and every layer's
// record back.
void reset_program_state();

// Registers a reset when the layer's file is linked (a static object of
// the file).
struct StateReset {
  explicit StateReset(void (*reset)()) { add_state_reset(reset); }
};
