/*
 * Defines the calculation state and its reset to defaults.
 */
#include "engine/calc_state.h"

#include "model/program_state.h"

CalcState calcState;

namespace {

// Assigned in place, so references into calcState stay valid.
const StateReset reset([] { calcState = CalcState{}; });

}  // namespace
