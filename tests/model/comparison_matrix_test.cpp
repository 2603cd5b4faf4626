/*
 * Checks that make_comparison_matrix fills compareMatrix with entries at their defaults, and that
 * a second call neither replaces the matrix nor resets it.
 */
#include "model/comparison_matrix.h"

#include <gtest/gtest.h>

namespace {

TEST(ComparisonMatrix, MadeOnceWithItsDefaults) {
  make_comparison_matrix();
  ASSERT_NE(compareMatrix, nullptr);
  ASSERT_EQ(compareMatrix->size(), 103u) << "result tables 0..102";
  for (const ComparisonEntry& e : *compareMatrix) {
    EXPECT_EQ(e.valid, 0);
    EXPECT_EQ(e.calendarAligned, 1);
    EXPECT_EQ(e.firstColumn, 0.0);
    EXPECT_EQ(e.lastColumn, 0.0);
    for (const ComparisonCell& c : e.cells) {
      EXPECT_EQ(c.valid, 0);
      EXPECT_EQ(c.firstColumn, 0.0);
      EXPECT_EQ(c.lastColumn, 0.0);
    }
  }
  // A second call keeps the matrix and what was stored in it.
  ComparisonMatrix* first = compareMatrix.get();
  (*compareMatrix)[7].valid = 1;
  // Entry 7 is marked first, so a refill in place would show as well as a new allocation.
  make_comparison_matrix();
  EXPECT_EQ(compareMatrix.get(), first);
  EXPECT_EQ((*compareMatrix)[7].valid, 1);
  (*compareMatrix)[7].valid = 0;
}

}  // namespace
