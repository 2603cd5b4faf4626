// Row lookups by title key over the top level of a table.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tables/row_lookup.h"
#include "support/store_fixture.h"

namespace {

// Table 3 in the fixed-column file (rows of 10 cells):
//   400 d (1..)   500 z   600 d (2..) with child 700 d (3..)
//   9001/5 d (4..)   400 d (5..)   800 h
class RowLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    create_work_files(0);
    // Numbering starts at 1, so the first 400 row is node 1 and the 600 row is node 3, as
    // FindsTheNodeToRewrite expects.
    std::int32_t nodes = 1;
    std::int32_t rows = 1;
    write_test_table(3, valuesFixedColumns, 10,
                     {{400, 3, 'd', {1, 1}, {}},
                      {500, 3, 'd', {}, {}},
                      {600, 3, 'd', {2, 2}, {{700, 3, 'd', {3, 3}, {}}}},
                      {9001, 5, 'd', {4, 4}, {}},
                      {400, 3, 'd', {5, 5}, {}},
                      {800, 3, 'h', {}, {}}},
                     &nodes, &rows);
    // A failed write must stop the test here: with workFileError set the reads give zeros, and the
    // cases that expect zeros would pass without a table.
    ASSERT_EQ(workFileError, 0);
  }
  std::vector<double> read(std::int32_t key, int table = 3) {
    // No expected cell is 99, so a cell that read_table_row leaves unwritten fails the comparison.
    std::vector<double> row(10, 99.0);
    read_table_row(row.data(), table, 10, key);
    return row;
  }
  static std::vector<double> cells(double first, double second) {
    std::vector<double> row(10, 0.0);
    row[0] = first;
    row[1] = second;
    return row;
  }
  StoreFolder folder;
};

// The rows with values hold different pairs, so the result shows which row was read: key 400 must
// give {1, 1}, while {5, 5} would mean the second match.
TEST_F(RowLookupTest, ReadsTheFirstTopLevelRowWithTheTitleKey) {
  struct Case {
    std::int32_t key;
    int table;
    std::vector<double> expected;
    const char* why;
  } cases[] = {
      {400, 3, cells(1, 1), "the first of two rows with the key"},
      {600, 3, cells(2, 2), "a row with children"},
      {500, 3, cells(0, 0), "a zero row"},
      {700, 3, cells(0, 0), "a key only below the top level"},
      {9001, 3, cells(0, 0), "an item row (sub-key 5)"},
      {800, 3, cells(0, 0), "a heading"},
      {123, 3, cells(0, 0), "no such row"},
      {400, 4, cells(0, 0), "no such table"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.key, c.table), c.expected) << c.why;
}

TEST_F(RowLookupTest, FindsTheNodeToRewrite) {
  RowNode node{};
  std::uint32_t number = 0;
  ASSERT_EQ(find_table_row(3, &node, &number, 600), 1);
  EXPECT_EQ(number, 3u);  // the third top-level row
  EXPECT_EQ(+node.key, 600);
  EXPECT_EQ(+node.childCount, 1);
  // node and number still hold the results for 600, so the 1 below shows that a second call
  // overwrites them.
  ASSERT_EQ(find_table_row(3, &node, &number, 400), 1);
  EXPECT_EQ(number, 1u);
  EXPECT_EQ(find_table_row(3, &node, &number, 700), 0);
  EXPECT_EQ(find_table_row(3, &node, &number, 9001), 0);
  EXPECT_EQ(find_table_row(9, &node, &number, 400), 0);
}

TEST_F(RowLookupTest, AWriteErrorGivesZeros) {
  // Set only after SetUp has written the table, so key 400 exists and would otherwise read {1, 1}.
  workFileError = 1;
  EXPECT_EQ(read(400), cells(0, 0));
  RowNode node{};
  std::uint32_t number = 0;
  EXPECT_EQ(find_table_row(3, &node, &number, 400), 0);
}

}  // namespace
