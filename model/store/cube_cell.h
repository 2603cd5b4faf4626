// The index rule of the per-item calculation arrays: reals indexed
// [period][quantity][currency column], with the dimensions of the array being
// worked on kept in the slot's arrayDims.
#pragma once

// Address of element (i, j, k): base + ((i x arrayDims[1] + j) x arrayDims[2]
// + k) reals, with the dimensions of the given slot.
double* cube_cell(double* base, int i, int j, int k, int slot);
const double* cube_cell(const double* base, int i, int j, int k, int slot);
