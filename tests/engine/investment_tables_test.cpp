// Tables 1 to 6: the investment items per period and per year, the total
// row with the phase sums and the currency-share row.
#include "engine/tables/investment_tables.h"

#include <gtest/gtest.h>

#include "engine/items/investment_item.h"
#include "invest_fixture.h"
#include "model/store/work_files.h"
#include "model/tree/root_types.h"
#include "support/store_fixture.h"

namespace {

constexpr int kSlot = 4;
using Cells = std::vector<double>;

// The null and size checks are fatal, so the loop does not read through a missing row or past its
// cells; they leave only this helper, and the calling test goes on. The tolerance is for shares
// such as 400 / 14, which have no exact double.
void expect_cells(const StoredRow* row, const Cells& expected) {
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->cells.size(), expected.size()) << "row " << row->key;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(row->cells[i], expected[i], 1e-9) << "row " << row->key << " cell " << i;
  }
}

class InvestmentTablesTest : public testing::Test {
 protected:
  // One construction year and four production years: n = 5, rows of 9 cells.
  explicit InvestmentTablesTest(HorizonShape horizon = HorizonShape{1, 2001, 12, 1, 4, 12}) : project(kSlot, horizon) {
    // The store folder is declared before the project and so already exists when the work files
    // are created here.
    create_work_files(kSlot);
    root = project.add_root(kindInvestment, rootInvestment, 100);
  }
  // The destructor body runs before the members are destroyed, so the files are closed while the
  // store folder object still exists.
  ~InvestmentTablesTest() override { close_work_files(); }

  // Each pair is a period and its amount, and the period is used directly as the index of the
  // entry. Column 0 books the item as local, column 1 as foreign.
  InputItem* add_amounts(InputItem* parent, int name, std::initializer_list<std::pair<int, double>> amounts,
                         int column = 0) {
    auto block = make_investment(kSlot, 4);
    block->image.header.currencyColumn = static_cast<std::int16_t>(column);
    for (auto [period, amount] : amounts) block->entries[static_cast<std::size_t>(period)].amount = amount;
    return add_investment(project, parent, name, std::move(block));
  }
  // The items are computed once from the root, and the table writers then use those results, so
  // amounts must be added before this call. The total table precedes the local and foreign ones,
  // whose row 301 is a share of it. With yearlyTables 0, tables 4 to 6 are not written.
  void write_all(int yearlyTables) {
    compute_investment_item(root, 0, kSlot);
    write_investment_tables(1, perPeriod, columnTotal, &nodes, &periodRows, kSlot);
    write_investment_tables(2, perPeriod, columnLocal, &nodes, &periodRows, kSlot);
    write_investment_tables(3, perPeriod, columnForeign, &nodes, &periodRows, kSlot);
    if (yearlyTables != 0) {
      write_investment_tables(4, perYear, columnTotal, &nodes, &yearRows, kSlot);
      write_investment_tables(5, perYear, columnLocal, &nodes, &yearRows, kSlot);
      write_investment_tables(6, perYear, columnForeign, &nodes, &yearRows, kSlot);
    }
  }

  StoreFolder store;
  TestProject project;
  InputItem* root = nullptr;
  // Next free numbers, advanced through the pointers given to the writers. Nodes are counted
  // across all tables, value rows separately for periods and years.
  std::int32_t nodes = 1, periodRows = 1, yearRows = 1;
};

TEST_F(InvestmentTablesTest, ItemsThenTotalAndShareRows) {
  add_amounts(root, 101, {{1, 1000}});
  InputItem* parent = project.add_item(root, kindInvestment, 102);
  add_amounts(parent, 103, {{1, 400}, {3, 200}});
  write_all(1);

  TableRecord record{};
  const std::vector<StoredRow> rows = read_stored_table(1, &record);
  // EXPECT_EQ takes its arguments by reference; the unary plus hands it a promoted copy of the
  // record field instead, which also prints as a number.
  EXPECT_EQ(+record.titleKey, 556);
  // Only the top rows count here: 101, 102, 299 and 300. The child 103 is included in nodeCount,
  // which is therefore 5.
  EXPECT_EQ(+record.rowCount, 4);
  EXPECT_EQ(+record.columnCount, 7);  // n + 2
  // The 7 columns are cells 0 to 6; the two phase sums make the stored row 9 wide.
  EXPECT_EQ(+record.rowWidth, 9);
  EXPECT_EQ(+record.valueFileType, 0);
  EXPECT_EQ(+record.currencyColumn, 2);
  EXPECT_EQ(+record.nodeCount, 5);
  ASSERT_EQ(rows.size(), 5u);
  // Hand computation: cells 0..5 the periods, 6 after the horizon, 7 the
  // construction phase (periods 0 and 1), 8 the production phase.
  EXPECT_EQ(rows[0].key, 101);
  EXPECT_EQ(rows[0].subKey, 1);
  EXPECT_EQ(rows[0].blockEnd, 0);
  expect_cells(&rows[0], {0, 1000, 0, 0, 0, 0, 0, 1000, 0});
  EXPECT_EQ(rows[1].key, 102);
  EXPECT_EQ(rows[1].childCount, 1);
  // blockEnd marks the last item of the list: 102 has it, while 101 is followed by another item.
  EXPECT_EQ(rows[1].blockEnd, 1);
  // Item 102 has no amounts of its own; its cells are the sum of its child 103.
  expect_cells(&rows[1], {0, 400, 0, 200, 0, 0, 0, 400, 200});
  EXPECT_EQ(rows[2].key, 103);
  EXPECT_EQ(rows[2].level, 3);
  EXPECT_EQ(rows[2].depth, 1);
  expect_cells(&rows[2], {0, 400, 0, 200, 0, 0, 0, 400, 200});
  const StoredRow* total = find_stored_row(rows, 299);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->style, 4);
  // The total adds the top items only, 1000 + 400 = 1400 in period 1. Row 103 is already contained
  // in 102 and would otherwise count twice.
  expect_cells(total, {0, 1400, 0, 200, 0, 0, 0, 1400, 200});
  const StoredRow* share = find_stored_row(rows, 300);
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->status, 'z');  // nothing foreign

  // The local table: the local column's share of the total, 100 % where
  // there is an amount, 0 where the total is 0.
  const std::vector<StoredRow> local = read_stored_table(2);
  expect_cells(find_stored_row(local, 301), {0, 100, 0, 100, 0, 0, 0, 100, 100});
  const std::vector<StoredRow> foreign = read_stored_table(3);
  EXPECT_EQ(find_stored_row(foreign, 299)->status, 'z');
  EXPECT_EQ(find_stored_row(foreign, 301)->status, 'z');

  // Yearly periods: table 4 shows the same cells per accounting year.
  TableRecord yearRecord{};
  const std::vector<StoredRow> years = read_stored_table(4, &yearRecord);
  EXPECT_EQ(+yearRecord.valueFileType, 1);
  expect_cells(find_stored_row(years, 299), {0, 1400, 0, 200, 0, 0, 0, 1400, 200});
}

TEST_F(InvestmentTablesTest, ColumnGroups) {
  add_amounts(root, 101, {{1, 1000}});
  slots[kSlot].data.image.stbEnabled = 1;
  write_all(1);
  TableRecord r{};
  read_stored_table(1, &r);
  EXPECT_EQ(+r.columnCount, 8);  // n + 2 + 1 with opening balances
  const ColumnGroup* g = r.columnGroups;
  EXPECT_EQ(+g[0].firstColumn, 1);
  EXPECT_EQ(+g[0].headingKey, 302);
  // Offsets 7 and 8 match the cells of the construction and production sums in a stored row.
  EXPECT_EQ(+g[0].numberOffset, 7);
  EXPECT_EQ(+g[1].numberOffset, 8);
  EXPECT_EQ(+g[2].firstColumn, 4);  // construction period after column 3
  EXPECT_EQ(+g[2].lastColumn, 4);
  EXPECT_EQ(+g[2].columnKind, 3);
  EXPECT_EQ(+g[3].firstColumn, 5);
  EXPECT_EQ(+g[3].lastColumn, 8);
  // Columns 5 to 8 with offset 2 are the four production periods, cells 2 to 5.
  EXPECT_EQ(+g[3].numberOffset, 2);
  EXPECT_EQ(+g[3].columnKind, 5);
  EXPECT_EQ(+g[4].firstColumn, 3);
  EXPECT_EQ(+g[4].headingKey, 555);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(+g[i].groupMark, 3);
  // This read replaces the record of table 1 in r, so the checks made through g have to come
  // before it.
  read_stored_table(4, &r);
  // The yearly table has one group for all five years, columns 4 to 8, in place of separate
  // construction and production groups. Heading 555 thus moves from the fifth group to the fourth,
  // and the fifth stays unused.
  EXPECT_EQ(+r.columnGroups[2].firstColumn, 4);
  EXPECT_EQ(+r.columnGroups[2].lastColumn, 8);
  EXPECT_EQ(+r.columnGroups[2].headingKey, 298);
  EXPECT_EQ(+r.columnGroups[3].headingKey, 555);
  EXPECT_EQ(+r.columnGroups[4].firstColumn, 0);
}

TEST_F(InvestmentTablesTest, ForeignShareRow) {
  add_amounts(root, 101, {{1, 1000}});
  add_amounts(root, 102, {{1, 400}, {3, 200}}, 1);
  write_all(0);
  const std::vector<StoredRow> rows = read_stored_table(1);
  // Hand computation: 400 of 1400 foreign = 28.571 %, period 3 all foreign.
  expect_cells(find_stored_row(rows, 300), {0, 400.0 / 14.0, 0, 100, 0, 0, 0, 400.0 / 14.0, 100});
  const std::vector<StoredRow> foreign = read_stored_table(3);
  expect_cells(find_stored_row(foreign, 299), {0, 400, 0, 200, 0, 0, 0, 400, 200});
  // Row 301 of the foreign table holds the same percentages as row 300 of the total table. The
  // phase cells are shares of the phase sums, 400 of 1400 and 200 of 200, not sums of the period
  // percentages.
  expect_cells(find_stored_row(foreign, 301), {0, 400.0 / 14.0, 0, 100, 0, 0, 0, 400.0 / 14.0, 100});
}

TEST_F(InvestmentTablesTest, EmptyProjectGivesOnlyZeroRows) {
  write_all(1);
  for (int table = 1; table <= 6; ++table) {
    TableRecord r{};
    const std::vector<StoredRow> rows = read_stored_table(table, &r);
    // The total row and the share row are written even when there is no item.
    EXPECT_EQ(+r.rowCount, 2) << table;
    ASSERT_EQ(rows.size(), 2u) << table;
    for (const StoredRow& row : rows) EXPECT_EQ(row.status, 'z') << table << " " << row.key;
  }
  // Without an investment root at all.
  slots[kSlot].data.itemRoots[rootInvestment] = nullptr;
  write_investment_tables(1, perPeriod, columnTotal, &nodes, &periodRows, kSlot);
  const std::vector<StoredRow> rows = read_stored_table(1);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].key, 299);
  EXPECT_EQ(rows[1].key, 300);
  // The counter still has its starting value after both runs, since rows with status z take no
  // value row.
  EXPECT_EQ(periodRows, 1);  // no value row stored
}

TEST_F(InvestmentTablesTest, SecondListIsSkippedAndTheRowsStayLinked) {
  add_amounts(root, 101, {{1, 1000}});
  InputItem* second = project.add_item(root, kindInvestment, 150);
  // The second list is a child of the investment root like any item; being registered under
  // rootPreProduction is what excludes it, together with its child 151.
  slots[kSlot].data.itemRoots[rootPreProduction] = second;
  add_amounts(second, 151, {{1, 9999}});
  add_amounts(root, 102, {{2, 50}});
  write_all(0);
  TableRecord r{};
  const std::vector<StoredRow> rows = read_stored_table(1, &r);
  EXPECT_EQ(+r.rowCount, 4);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].key, 101);
  EXPECT_EQ(rows[1].key, 102);
  // Item 102 was added after the second list, so the writer must step over 150 and still mark 102
  // as the last item.
  EXPECT_EQ(rows[1].blockEnd, 1);
  // With the second list included, period 1 would show 10999 instead of 1000.
  expect_cells(&rows[2], {0, 1000, 50, 0, 0, 0, 0, 1000, 50});
}

class HalfYearTablesTest : public InvestmentTablesTest {
 protected:
  // Half-year periods: two in construction (2001), four in production
  // (2002 and 2003); three accounting years.
  HalfYearTablesTest() : InvestmentTablesTest(HorizonShape{1, 2001, 6, 2, 4, 12}) {}
};

TEST_F(HalfYearTablesTest, YearCellsSumTheirPeriods) {
  add_amounts(root, 101, {{1, 1000}, {2, 500}, {4, 300}});
  write_all(1);
  // Six periods give rows of 10 cells, with the phase sums in cells 8 and 9. Period 2 still
  // belongs to construction, hence 1000 + 500 = 1500. The found row lies in a temporary vector
  // that lives until the end of this statement, so the pointer must not be kept.
  expect_cells(find_stored_row(read_stored_table(1), 299), {0, 1000, 500, 0, 300, 0, 0, 0, 1500, 300});
  TableRecord r{};
  // Hand computation: 2001 = 1000 + 500, 2002 = 300; the phase sums still
  // come from the periods.
  expect_cells(find_stored_row(read_stored_table(4, &r), 299), {0, 1500, 300, 0, 0, 1500, 300});
  // Three years + 2 = 5 columns, and the two phase sums bring the row width to 7.
  EXPECT_EQ(+r.columnCount, 5);
  EXPECT_EQ(+r.rowWidth, 7);
}

}  // namespace
