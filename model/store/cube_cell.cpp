/*
 * Both overloads add one shared offset to the base, reading the slot's dimensions afresh on each
 * call.
 */
#include "model/store/cube_cell.h"

#include <cstddef>

#include "model/project_slot.h"

namespace {

// With arrayDims[1] = 4 and arrayDims[2] = 3, element (2, 1, 2) has offset (2 x 4 + 1) x 3 + 2 =
// 29.
std::ptrdiff_t cube_index(int i, int j, int k, int slot) {
  const auto& dims = slots[slot].arrayDims;
  return (static_cast<std::ptrdiff_t>(i) * dims[1] + j) * dims[2] + k;
}

}  // namespace

double* cube_cell(double* base, int i, int j, int k, int slot) { return base + cube_index(i, j, k, slot); }

const double* cube_cell(const double* base, int i, int j, int k, int slot) { return base + cube_index(i, j, k, slot); }
