// Rows of the table store: storing with the zero test, fetching by key path,
// the base copies and the row operator.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/project_slot.h"
#include "model/store/cube_cell.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "support/store_fixture.h"

namespace {

// Follows a row of cells from memory into the store and back. A node is prepared by init_row_node,
// the store functions append its cells and note the row number in it, and the fetch functions walk
// the nodes along a key path and hand back the cells. The FetchTest cases share a two-table store
// in slot 0 and the node, row and width that each fetch overwrites. The row operator and the cube
// index are checked on plain arrays, without files.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A cell counts as zero up to and including 1e-6 in size: 1e-6 is cleared, 1.1e-6 stays. If
// nothing is left, the node gets status z and value row 0, and neither the counter nor the file
// moves.
TEST(StoreNodeRow, TinyCellsAreClearedAndAZeroRowStoresNothing) {
  struct Case {
    const char* what;
    std::vector<double> cells;
    char status;
    std::vector<double> stored;  // empty: no value row
  };
  const Case cases[] = {
      {"a tiny cell beside a value", {5.0, 1e-7}, 'd', {5.0, 0.0}},
      {"all within 1e-6", {1e-6, -1e-6, 0.0}, 'z', {}},
      {"just above the threshold", {0.0, 1.1e-6}, 'd', {0.0, 1.1e-6}},
      {"not a number counts as zero", {nan, 0.0}, 'z', {}},
      {"not a number beside a value", {nan, -3.0}, 'd', {0.0, -3.0}},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps the value file empty at the start, so a stored row must be
    // number 1 and leave the counter at 2.
    StoreFolder folder;
    create_work_files(0);
    std::vector<double> row = c.cells;
    const int count = static_cast<int>(row.size());
    RowNode node{};
    std::int32_t nodeCounter = 1;
    init_row_node(&node, &nodeCounter, 0, 3, 400);
    std::int32_t rowCounter = 1;
    store_node_row(&node, row.data(), count, &rowCounter, valuesFixedColumns);
    // The unary plus passes a copy. gtest takes its arguments by reference, and the node packs its
    // fields without alignment, the key at byte 18 for instance, so they cannot be bound directly.
    EXPECT_EQ(+node.status, c.status) << c.what;
    if (c.stored.empty()) {
      EXPECT_EQ(+node.valueRow, 0) << c.what;
      EXPECT_EQ(rowCounter, 1) << c.what;
      EXPECT_EQ(folder.fileSize(workFileFixedColumns, 0), 0u) << c.what;
    } else {
      EXPECT_EQ(+node.valueRow, 1) << c.what;
      EXPECT_EQ(rowCounter, 2) << c.what;
      std::vector<double> back(static_cast<std::size_t>(count));
      ASSERT_EQ(read_value_row(valuesFixedColumns, static_cast<std::int16_t>(count), back.data(), 1), 1);
      EXPECT_EQ(back, c.stored) << c.what;
      EXPECT_EQ(row, c.stored) << c.what;  // the caller's row is flushed in place
    }
  }
}

// This variant skips the zero test: two zero cells are still written and status r survives.
TEST(StoreNodeRow, AlwaysStoresAndKeepsTheStatus) {
  StoreFolder folder;
  create_work_files(0);
  RowNode node{};
  node.status = 'r';
  double row[2] = {0.0, 0.0};
  std::int32_t rowCounter = 4;
  store_node_row_always(&node, row, 2, &rowCounter, valuesFixedColumns);
  EXPECT_EQ(+node.status, 'r');
  EXPECT_EQ(+node.valueRow, 4);
  EXPECT_EQ(rowCounter, 5);
  // The node records row 4, yet the file holds one row of 2 x 8 bytes. The cells are appended and
  // the number comes from the counter alone, so the caller must keep the counter in step with the
  // file.
  EXPECT_EQ(folder.fileSize(workFileFixedColumns, 0), 16u);
}

TEST(InitRowNode, ReservesTheChildrenAndKeepsTheBaseFields) {
  RowNode node{};
  node.baseStatus = 'd';
  node.baseValueRow = 17;
  node.valueRow = 9;
  node.nextSibling = 44;
  std::int32_t counter = 10;
  // Three children take the node numbers 10, 11 and 12, and the counter moves on to 13. The
  // current fields are reset, but the base fields survive, so a second pass can prepare the node
  // again without losing the first pass's values.
  init_row_node(&node, &counter, 3, 5, 1234);
  EXPECT_EQ(+node.firstChild, 10);
  EXPECT_EQ(counter, 13);
  EXPECT_EQ(+node.childCount, 3);
  EXPECT_EQ(+node.key, 1234);
  EXPECT_EQ(+node.subKey, 5);
  EXPECT_EQ(+node.level, 2);
  EXPECT_EQ(+node.status, 'z');
  EXPECT_EQ(+node.valueRow, 0);
  EXPECT_EQ(+node.nextSibling, 0);
  EXPECT_EQ(node.code[0], '\0');
  EXPECT_EQ(+node.baseStatus, 'd');
  EXPECT_EQ(+node.baseValueRow, 17);

  // Without children the first child is 0, meaning none, and no number is used up.
  init_row_node(&node, &counter, 0, 3, 1);
  EXPECT_EQ(+node.firstChild, 0);
  EXPECT_EQ(counter, 13);
}

// Table 4 in the per-product file (rows of 3 cells) and table 6 a time
// table of 10 periods (14 cells):
//   100        d  (1, 2, 3)
//   200        d  (4, 5, 6)  with children 201 d (7, 8, 9), 202 r (10, 11, 12)
//   300        h
//   100        d  (-1, -1, -1)   a second row with the first row's key
//   9001 / 5   d  (13, 14, 15)   an item row
class FetchTest : public ::testing::Test {
 protected:
  // Table 6 is written straight after table 4, which leaves a zero record for table 5; a later
  // test relies on it. The five top rows of table 4 take nodes 1 to 5, in the order listed.
  void SetUp() override {
    create_work_files(0);
    std::int32_t nodes = 1;
    std::int32_t rows = 1;
    write_test_table(4, valuesPerProduct, 3,
                     {{100, 3, 'd', {1, 2, 3}, {}},
                      {200, 3, 'd', {4, 5, 6}, {{201, 3, 'd', {7, 8, 9}, {}}, {202, 3, 'r', {10, 11, 12}, {}}}},
                      {300, 3, 'h', {}, {}},
                      {100, 3, 'd', {-1, -1, -1}, {}},
                      {9001, 5, 'd', {13, 14, 15}, {}}},
                     &nodes, &rows);
    std::int32_t periodRows = 1;
    std::vector<double> cells(14);
    for (int i = 0; i < 14; ++i) cells[static_cast<std::size_t>(i)] = i * 10.0;
    write_test_table(6, valuesPerPeriod, 14, {{500, 3, 'd', cells, {}}}, &nodes, &periodRows);
    ASSERT_EQ(workFileError, 0);
  }

  // Takes one key and one sub key per level, so both lists need the same length. The callee gets
  // the index of the last level, not the count: {200, 201} passes 1.
  int fetch(std::vector<std::int32_t> keys, std::vector<std::int16_t> subKeys, int table = 4,
            decltype(&fetch_table_row) how = &fetch_table_row) {
    return how(table, keys.data(), subKeys.data(), static_cast<int>(keys.size()) - 1, &node, &row, &width);
  }

  StoreFolder folder;
  RowNode node{};
  // Neither start value is a possible result here, so a fetch that leaves row or width untouched
  // shows up in the checks.
  std::vector<double> row{99.0};
  std::int16_t width = -1;
};

TEST_F(FetchTest, FindsRowsByTheirKeyPath) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> keys;
    std::vector<std::int16_t> subKeys;
    int result;
    std::vector<double> cells;
  };
  // Key and sub key must both match, and the first match in the chain wins. For {200, 201} the
  // walk passes 100, stops at 200 and goes on among its children. A missing row gives 0 and still
  // fills the row with zeros, so only the result tells it from a heading, which gives 1.
  const Case cases[] = {
      {"a top-level row", {100}, {3}, 1, {1, 2, 3}},
      {"the first of two equal keys", {100}, {3}, 1, {1, 2, 3}},
      {"a child row", {200, 201}, {3, 3}, 1, {7, 8, 9}},
      {"an item row by its name-list kind", {9001}, {5}, 1, {13, 14, 15}},
      {"an item row asked as a titled row", {9001}, {3}, 0, {0, 0, 0}},
      {"a display status gives zeros", {200, 202}, {3, 3}, 1, {0, 0, 0}},
      {"a heading gives zeros", {300}, {3}, 1, {0, 0, 0}},
      {"a level below a row without children", {100, 101}, {3, 3}, 0, {0, 0, 0}},
      {"a missing key", {777}, {3}, 0, {0, 0, 0}},
      {"a child key asked at the top", {201}, {3}, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fetch(c.keys, c.subKeys), c.result) << c.what;
    EXPECT_EQ(row, c.cells) << c.what;
    EXPECT_EQ(width, 3) << c.what;  // the full width in the per-product file
  }
}

TEST_F(FetchTest, TheNodeBufferHoldsTheFoundNode) {
  // The cells of an r row come back as zeros, but the node is still filled in, so a caller can see
  // the status that caused them.
  ASSERT_EQ(fetch({200, 202}, {3, 3}), 1);
  EXPECT_EQ(+node.key, 202);
  EXPECT_EQ(+node.status, 'r');
  EXPECT_EQ(+node.level, 3);
}

TEST_F(FetchTest, TheAnyVariantReadsDisplayRows) {
  EXPECT_EQ(fetch({200, 202}, {3, 3}, 4, &fetch_table_row_any), 1);
  EXPECT_EQ(row, (std::vector<double>{10, 11, 12}));
  EXPECT_EQ(fetch({300}, {3}, 4, &fetch_table_row_any), 1);
  EXPECT_EQ(row, (std::vector<double>{0, 0, 0}));
}

TEST_F(FetchTest, ATimeTableRowReportsItsPeriodsAndCarriesTheTrailingCells) {
  ASSERT_EQ(fetch({500}, {3}, 6), 1);
  // Of the 14 stored cells, 14 - 4 = 10 are reported as the width, although the row carries them
  // all. A loop up to width leaves out the last four.
  EXPECT_EQ(width, 10);
  ASSERT_EQ(row.size(), 14u);
  EXPECT_EQ(row[11], 110.0);  // after the horizon
  EXPECT_EQ(row[12], 120.0);  // the two summary cells
  EXPECT_EQ(row[13], 130.0);
}

TEST_F(FetchTest, AnUnreadableTableGivesNoBlockAndWidthZero) {
  // Here the row comes back empty, unlike the zeros for a missing key in a readable table.
  EXPECT_EQ(fetch({100}, {3}, 5), 0);   // table 5 has a zero record: rootNode 0, width 0
  EXPECT_EQ(fetch({100}, {3}, 12), 0);  // beyond the file
  EXPECT_TRUE(row.empty());
  EXPECT_EQ(width, 0);
}

TEST_F(FetchTest, AWriteErrorMakesEveryFetchFail) {
  workFileError = 1;
  EXPECT_EQ(fetch({100}, {3}), 0);
  EXPECT_TRUE(row.empty());
}

TEST_F(FetchTest, TheBaseCopyKeepsTheFirstRowsAfterARewrite) {
  // As the second costing pass does: save as base, then rewrite the current
  // fields only.
  ASSERT_EQ(fetch({100}, {3}), 1);
  TableRecord record;
  ASSERT_EQ(read_table_record(4, &record), 1);
  // The root node is the first top row, key 100, which the fetch above has just put into node. The
  // copy is needed because later fetches overwrite node.
  std::uint32_t number = static_cast<std::uint32_t>(record.rootNode);
  RowNode first = node;
  // Must come before the new values are stored: it keeps value row 1 as the base, while the store
  // call then points the current field at row 7.
  save_row_node_as_base(number, &first);
  const double replaced[3] = {30, 20, 10};
  std::int32_t rows = 7;  // the file holds 6 rows
  store_node_row_always(&first, replaced, 3, &rows, valuesPerProduct);
  // Storing the values changes the node in memory only; without this write the next fetch would
  // still find row 1.
  write_row_node(number, first);

  ASSERT_EQ(fetch({100}, {3}), 1);
  EXPECT_EQ(row, (std::vector<double>{30, 20, 10}));
  ASSERT_EQ(fetch({100}, {3}, 4, &fetch_base_table_row), 1);
  EXPECT_EQ(row, (std::vector<double>{1, 2, 3}));
  // A row never saved as base has no base values.
  ASSERT_EQ(fetch({200}, {3}, 4, &fetch_base_table_row), 1);
  EXPECT_EQ(row, (std::vector<double>{0, 0, 0}));
}

TEST_F(FetchTest, ALoopInADamagedNodeChainEndsTheWalk) {
  RowNode last{};
  ASSERT_EQ(read_row_node(5, &last), 1);  // the item row, last in the chain
  // The chain now runs 1, 2, 3, 4, 5 and back to 1. Key 4242 is in none of these nodes, so only a
  // limit on the walk can end it.
  last.nextSibling = 1;
  write_row_node(5, last);
  EXPECT_EQ(fetch({4242}, {3}), 0);
}

TEST(RowOperate, CombinesRowsCellByCell) {
  struct Case {
    const char* what;  // hand computation
    char op;
    std::vector<double> a, b, out;
  };
  const Case cases[] = {
      {"sum", '+', {1, 2}, {10, 20}, {11, 22}},
      {"difference", '-', {1, 2}, {10, 20}, {-9, -18}},
      {"product", '*', {3, 2}, {10, -20}, {30, -40}},
      {"per cent of: 50 x 10 / 100", 'p', {50, 200}, {10, 5}, {5, 10}},
      {"quotient, 0 for a zero divisor", '/', {6, 5}, {3, 0}, {2, 0}},
      {"quotient, 0 for a divisor that is not a number", '/', {6}, {nan}, {0}},
      {"per cent: 6 / 3 x 100", '%', {6, 5}, {3, 0}, {200, 0}},
      {"by the previous cell: 0, 4 / 2, 9 / 2", '<', {1, 4, 9}, {2, 2, 3}, {0, 2, 4.5}},
      {"by the previous cell, a zero divisor", '<', {1, 4, 9}, {0, 2, 3}, {0, 0, 4.5}},
      {"copy", 't', {7, 8}, {1, 1}, {7, 8}},
  };
  for (const Case& c : cases) {
    // Filled with -99 so that a cell the operator skips cannot pass for a result.
    std::vector<double> out(c.a.size(), -99.0);
    row_operate(c.a.data(), c.b.data(), out.data(), static_cast<int>(out.size()), c.op);
    EXPECT_EQ(out, c.out) << c.what;
  }
}

// The caller gets no sign of an unknown operator, only an output that keeps its old contents.
TEST(RowOperate, AnUnknownOperatorLeavesTheOutputAlone) {
  double a[2] = {1, 2}, b[2] = {3, 4}, out[2] = {-1, -1};
  row_operate(a, b, out, 2, '?');
  EXPECT_EQ(out[0], -1.0);
  EXPECT_EQ(out[1], -1.0);
}

// Only the first input is used as the output here. With '<' each cell divides by the second
// input's previous cell, so that row has to stay intact.
TEST(RowOperate, TheOutputMayBeAnInput) {
  double a[3] = {6, 5, 4}, b[3] = {3, 0, 2};
  row_operate(a, b, a, 3, '/');
  EXPECT_EQ(a[0], 2.0);
  EXPECT_EQ(a[1], 0.0);
  EXPECT_EQ(a[2], 2.0);
  double c[3] = {1, 4, 9}, d[3] = {2, 2, 3};
  row_operate(c, d, c, 3, '<');
  EXPECT_EQ(c[0], 0.0);
  EXPECT_EQ(c[1], 2.0);
  EXPECT_EQ(c[2], 4.5);
}

TEST(CubeCell, IndexesByTheSlotsDimensions) {
  slots[1].arrayDims = {10, 4, 3};
  std::vector<double> cells(120);
  // (2, 1, 2): (2 x 4 + 1) x 3 + 2 = 29
  EXPECT_EQ(cube_cell(cells.data(), 2, 1, 2, 1), cells.data() + 29);
  // The slots are global, so the dimensions are put back for the tests that run after this one.
  slots[1].arrayDims = {1, 1, 1};
}

}  // namespace
