/*
 * Keeps reference-year figures in the shared productSummary array, where figure k of product p
 * sits at p * stride + k and row 0 gathers the sums.
 */
#include "engine/tables/product_figures.h"

#include "engine/calc_run.h"
#include "model/project_slot.h"

bool collects_product_figures(int yearly, int slot) {
  return yearly != 0 || slots[slot].data.horizon().yearlyTables == 0;
}

int reference_cell(int first, int o, int slot) {
  const int l = slots[slot].data.horizon().referenceYearIndex;
  return l >= 0 && l < o ? first + l : -1;
}

double& product_figure(int p, int k, int stride) {
  static double scratch = 0.0;
  const long i = static_cast<long>(p) * stride + k;
  // The scratch value is cleared on every miss, so an earlier stray write is not read back later.
  if (p < 0 || k < 0 || k >= stride || i >= static_cast<long>(productSummary.size())) {
    scratch = 0.0;
    return scratch;
  }
  return productSummary[static_cast<std::size_t>(i)];
}

void set_product_figure(int p, int k, int stride, double value, bool summed) {
  product_figure(p, k, stride) = value;
  // Each summed call adds again, so setting a figure twice counts it twice in row 0.
  if (summed && p != 0) product_figure(0, k, stride) += value;
}
