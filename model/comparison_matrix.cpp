#include "model/comparison_matrix.h"

std::unique_ptr<ComparisonMatrix> compareMatrix;

void make_comparison_matrix() {
  if (compareMatrix) return;
  // Every entry and cell starts with its defaults (see ComparisonEntry).
  compareMatrix = std::make_unique<ComparisonMatrix>();
}
