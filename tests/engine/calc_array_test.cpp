// Item arrays cleared, summed and tested only where their last computation
// wrote: the results must be those of clearing, summing and testing every
// element, bit for bit (a -0 kept or lost would show in a table).
#include "engine/items/calc_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "model/project_slot.h"
#include "model/tree/input_item.h"

namespace {

constexpr int slot = 0;
const CalcDims dims{6, 2};  // 6 rows x 2 quantities x 3 columns

std::uint64_t bits_of(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// true when every element is +0 bit for bit.
bool all_plus_zero(const std::vector<double>& cells) {
  for (double v : cells) {
    if (bits_of(v) != 0) return false;
  }
  return true;
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Writes `value` into every element of rows [first, end) and narrows the
// written part to them, as a leaf's computation does.
void write_rows(InputItem& item, int first, int end, double value) {
  reset_calc_array(item, dims, slots[slot]);
  for (int r = first; r < end; ++r) {
    for (int q = 0; q < dims.quantities; ++q) {
      for (int c = 0; c < calcColumnCount; ++c) item.calcArray[dims.index(r, q, c)] = value;
    }
  }
  set_written_rows(item, dims, first, end);
}

TEST(CalcArrayTest, AResetLeavesNoCellOfTheLastComputation) {
  InputItem item;
  write_rows(item, 2, 5, 7.5);
  ASSERT_NE(finish_calc_array(item), nullptr);
  reset_calc_array(item, dims, slots[slot]);
  ASSERT_EQ(item.calcArray.size(), dims.size());
  EXPECT_TRUE(all_plus_zero(item.calcArray));
}

TEST(CalcArrayTest, AnArrayMadeElsewhereIsClearedWhole) {
  // A writer that does not narrow the written part (a test's booking, a
  // loan's schedule moved in) may have written anywhere.
  InputItem item;
  item.calcArray.assign(dims.size(), 0.0);
  item.calcArray.front() = 1.0;
  item.calcArray.back() = -0.0;
  reset_calc_array(item, dims, slots[slot]);
  EXPECT_TRUE(all_plus_zero(item.calcArray));
}

TEST(CalcArrayTest, ChildSumsAreTheSumsOfEveryElementBitForBit) {
  struct Child {
    int first, end;
    double value;
  };
  // Overlapping, apart, a child of -0 (which must not turn a +0 sum into
  // -0) and one that cancels another.
  const std::vector<Child> children = {{1, 3, 2.25}, {4, 6, -0.0}, {2, 4, -2.25}, {0, 1, 1e-300}};
  InputItem parent;
  std::vector<InputItem> kids(children.size());
  std::vector<double> expected(dims.size(), 0.0);
  reset_calc_array(parent, dims, slots[slot]);
  begin_child_sum(parent);
  for (std::size_t i = 0; i < children.size(); ++i) {
    write_rows(kids[i], children[i].first, children[i].end, children[i].value);
    add_calc_array(expected, kids[i].calcArray);
    add_child_calc_array(parent, kids[i]);
  }
  EXPECT_TRUE(same_bits(parent.calcArray, expected));
  // Summed again into the same array after a reset: still the same.
  reset_calc_array(parent, dims, slots[slot]);
  begin_child_sum(parent);
  for (const InputItem& kid : kids) add_child_calc_array(parent, kid);
  EXPECT_TRUE(same_bits(parent.calcArray, expected));
}

TEST(CalcArrayTest, AnAllZeroArrayIsReleasedAndComesBackAllPlusZero) {
  InputItem item;
  write_rows(item, 1, 4, -0.0);
  const double* buffer = item.calcArray.data();
  EXPECT_EQ(finish_calc_array(item), nullptr);
  EXPECT_TRUE(item.calcArray.empty());
  reset_calc_array(item, dims, slots[slot]);
  EXPECT_EQ(item.calcArray.data(), buffer);  // the same memory, not made anew
  EXPECT_TRUE(all_plus_zero(item.calcArray));
  release_calc_arrays(item);
  EXPECT_TRUE(item.calcArray.empty());
  EXPECT_TRUE(item.calcSpare.empty());
}

TEST(CalcArrayTest, OnlyTheWrittenPartDecidesWhetherAnArrayIsZero) {
  InputItem item;
  write_rows(item, 5, 6, 0.0);
  item.calcArray[dims.index(5, 1, 2)] = 3.0;
  EXPECT_NE(finish_calc_array(item), nullptr);
  // An item with nothing written has none.
  InputItem empty;
  reset_calc_array(empty, dims, slots[slot]);
  set_written_rows(empty, dims, 0, 0);
  EXPECT_EQ(finish_calc_array(empty), nullptr);
}

}  // namespace
