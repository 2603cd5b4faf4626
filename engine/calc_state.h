// The calculation's plain state between and during runs, owned here and put
// back by reset_program_state (model/program_state.h). The names the engine
// uses (calcMode, calcCancelled, ...) are references into it.
#pragma once

#include <cstdint>
#include <vector>

#include "model/dates/packed_date.h"

struct CalcState {
  std::int16_t calcMode = 0;
  std::int16_t calcCancelled = 0;
  std::int16_t unitFactorSubstituted = 0;
  std::vector<double> productSummary;
  double openingEquity = 0.0;
  PackedDate discountBaseDate{};
};
extern CalcState calcState;
