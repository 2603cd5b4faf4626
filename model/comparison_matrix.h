// The comparison matrix: per result table, what the comparison columns of
// the results windows show for the loaded projects. One table for the
// program, made once and kept to the end.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

inline constexpr int comparisonTableCount = 103;  // result tables 0..102

struct ComparisonCell {
  std::int16_t valid = 0;
  double firstColumn = 0.0;
  double lastColumn = 0.0;
};

struct ComparisonEntry {
  std::int16_t valid = 0;
  std::int16_t calendarAligned = 1;
  double firstColumn = 0.0;
  double lastColumn = 0.0;
  std::array<ComparisonCell, 5> cells;  // one per project slot
};

using ComparisonMatrix = std::array<ComparisonEntry, comparisonTableCount>;

// Null until make_comparison_matrix has run.
extern std::unique_ptr<ComparisonMatrix> compareMatrix;

// Makes the matrix with its defaults; does nothing when it exists.
void make_comparison_matrix();
