// The sources-of-finance tables 39 to 44, from item arrays set by hand and
// a working-capital row written into the store by the test.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "engine/items/calc_array.h"
#include "engine/items/financing_item.h"
#include "engine/items/loan_array.h"
#include "engine/items/loan_item.h"
#include "engine/tables/finance_tables.h"
#include "loan_project_fixture.h"
#include "model/project_slot.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

constexpr int kSlot = 2;

// One construction and two production years (2001 .. 2003): n = 3, cells
// 0 .. 6, the total in cell 5.
class SourcesOfFinance : public testing::Test {
 protected:
  // The store has to exist before a test writes or reads a table, so its files are made here for
  // each test anew.
  void SetUp() override { create_work_files(kSlot); }

  // Books one amount into an item's array. The array is sized from the slot's horizon and zeroed
  // on the first booking only, so later bookings keep the earlier ones, and an item that is never
  // booked keeps an empty array. Column 0 is the local share, column 1 the foreign one.
  static void book_financing(InputItem* item, int period, int quantity, int column, double amount) {
    const CalcDims dims = financing_dims(kSlot);
    if (item->calcArray.empty()) item->calcArray.assign(dims.size(), 0.0);
    CalcArrayRef(item->calcArray, dims).book(period, quantity, column, amount);
  }
  static void book_loan(InputItem* item, int period, int quantity, double amount) {
    const CalcDims dims = loan_dims(kSlot);
    if (item->calcArray.empty()) item->calcArray.assign(dims.size(), 0.0);
    CalcArrayRef(item->calcArray, dims).book(period, quantity, 0, amount);
  }

  // Stands in for the working-capital table: one row with key 330, whose cells 0 to 3 are the
  // opening amount and the three years. It takes its numbers from the same counters as the tables
  // under test, so both can lie in one store.
  void write_liabilities(int table, std::vector<double> cells) {
    write_test_table(table, valuesPerPeriod, 7, {TestRow{330, 3, 'd', cells, {}}}, &nodes_, &rows_, 559);
  }

  // Writes the total, local and foreign tables in that order. The foreign share found while
  // writing table 41 is linked back into table 39, which is already stored by then, so a test must
  // read table 39 after all three are written to see the link.
  void write_three() {
    write_finance_tables(39, 0, 2, &nodes_, &rows_, kSlot);
    write_finance_tables(40, 0, 0, &nodes_, &rows_, kSlot);
    write_finance_tables(41, 0, 1, &nodes_, &rows_, kSlot);
  }

  // The members are built in this order and destroyed in reverse, so the folder outlives the
  // project. The counters hold the next free node and value-row numbers; they start at 1 because 0
  // stands for no node or no value row.
  StoreFolder folder_;
  TestProject project_{kSlot, HorizonShape{1, 2001, 12, 1, 2, 12}};
  std::int32_t nodes_ = 1;
  std::int32_t rows_ = 1;
};

const ReadRow* top(const ReadTable& t, std::int32_t key) { return t.top(key); }

// Each cell is the year's liabilities less those of the year before: 100 - 0, 250 - 100, 200 -
// 250, and 0 - 200 in the cell after the horizon. The total adds the increases alone, 100 + 150 =
// 250, so the falls do not reduce it. With no other source, the rows above repeat the same cells.
TEST_F(SourcesOfFinance, LiabilityRowIsTheChangeOfTheWorkingCapitalRowAndSumsItsIncreases) {
  // Hand computation: 0, 100, 250, 200 then 0 after the horizon.
  write_liabilities(45, {0, 100, 250, 200});
  write_finance_tables(39, 0, 2, &nodes_, &rows_, kSlot);
  const ReadTable t = read_table(39);
  ASSERT_TRUE(t.found);
  ASSERT_EQ(t.rows.size(), 6u);
  const ReadRow* second = top(t, 580);
  ASSERT_NE(second, nullptr);
  const ReadRow* liabilities = second->child(330);
  ASSERT_NE(liabilities, nullptr);
  EXPECT_EQ(liabilities->cells, (std::vector<double>{0, 100, 150, -50, -200, 250, 0}));
  EXPECT_EQ(second->cells, liabilities->cells);
  EXPECT_EQ(top(t, 325)->cells, liabilities->cells);
  EXPECT_EQ(int{t.record.rowCount}, 6);
  EXPECT_EQ(int{t.record.columnCount}, 5);
  EXPECT_EQ(int{t.record.titleKey}, 561);
}

TEST_F(SourcesOfFinance, OpeningLiabilitiesCountInTheTotalAsTheEquitysOpeningDoes) {
  // Hand computation: opening liabilities of 80 that are paid within the
  // first year and none after: an increase of 80 before the horizon and a
  // fall of 80 in 2001, so the increases total 80 (the fall is no source).
  write_liabilities(45, {80, 0, 0, 0});
  write_finance_tables(39, 0, 2, &nodes_, &rows_, kSlot);
  const ReadTable t = read_table(39);
  ASSERT_TRUE(t.found);
  const ReadRow* second = top(t, 580);
  ASSERT_NE(second, nullptr);
  const ReadRow* liabilities = second->child(330);
  ASSERT_NE(liabilities, nullptr);
  // Cell 0 has no earlier year to compare with, so the opening 80 counts whole as an increase. A
  // total that began with the first year would give 0 here.
  EXPECT_EQ(liabilities->cells, (std::vector<double>{80, -80, 0, 0, 0, 80, 0}));
  EXPECT_EQ(second->cells, liabilities->cells);
  EXPECT_EQ(top(t, 325)->cells, liabilities->cells);
}

TEST_F(SourcesOfFinance, LocalFinancingGivesAFullLocalShareAndNoForeignShare) {
  InputItem* equity = project_.add_root(kindFinancing, 17, 500);
  InputItem* a = project_.add_item(equity, kindFinancing, 501);
  book_financing(a, 1, financingPaidIn, 0, 400.0);
  book_financing(a, 3, financingPaidBack, 0, 100.0);
  // The root is booked by hand with the same amounts as its item, since this test runs no item
  // computation that would add the items up into their root.
  book_financing(equity, 1, financingPaidIn, 0, 400.0);
  book_financing(equity, 3, financingPaidBack, 0, 100.0);
  write_three();

  const ReadTable total = read_table(39);
  const ReadRow* sources = top(total, 326);
  ASSERT_NE(sources, nullptr);
  ASSERT_EQ(sources->children.size(), 3u);
  EXPECT_EQ(int{sources->children[0].node.key}, 327);
  ASSERT_EQ(sources->children[0].children.size(), 1u);
  // The repayment appears as a negative source in its own year, but the total of 400 leaves it
  // out.
  EXPECT_EQ(sources->children[0].children[0].cells, (std::vector<double>{0, 400, 0, -100, 0, 400, 0}));
  EXPECT_EQ(top(total, 325)->cells, (std::vector<double>{0, 400, 0, -100, 0, 400, 0}));
  EXPECT_EQ(top(total, 300)->node.status, 'z');

  const ReadTable local = read_table(40);
  const ReadTable foreign = read_table(41);
  const ReadRow* localShare = top(local, 301);
  ASSERT_NE(localShare, nullptr);
  // Shares are percentages of the total row, year by year: 400 of 400 in 2001 and -100 of -100 in
  // 2003 both give 100. In years without any flow the share is 0 and not a division by zero.
  EXPECT_EQ(localShare->cells, (std::vector<double>{0, 100, 0, 100, 0, 100, 0}));
  EXPECT_EQ(top(foreign, 301)->node.status, 'z');
}

TEST_F(SourcesOfFinance, ForeignShareIsLinkedIntoTheTotalTable) {
  InputItem* loans = project_.add_root(kindFinancing, 19, 331);
  // Hand computation: 1000 drawn and 100 capitalised in 2001, 550 repaid in
  // 2002 and 2003 (all foreign, so the total column holds the same).
  const CalcDims dims = loan_dims(kSlot);
  // The amounts go straight into the root's array in the foreign column, without an item below it.
  loans->calcArray.assign(dims.size(), 0.0);
  CalcArrayRef a(loans->calcArray, dims);
  a.book(1, loanDrawings, 1, 1000.0);
  a.book(1, loanCapitalisedInterest, 1, 100.0);
  a.book(2, loanPrincipalRepaid, 1, 550.0);
  a.book(3, loanPrincipalRepaid, 1, 550.0);
  write_three();

  const ReadTable total = read_table(39);
  // Drawings and capitalised interest both count as sources, 1000 + 100 = 1100, and the repayments
  // are negative. The total again takes the positive years alone.
  EXPECT_EQ(top(total, 552)->cells, (std::vector<double>{0, 1100, -550, -550, 0, 1100, 0}));
  EXPECT_EQ(top(total, 329)->cells, top(total, 552)->cells);
  const ReadTable foreign = read_table(41);
  const ReadRow* foreignShare = top(foreign, 301);
  ASSERT_EQ(foreignShare->node.status, 'd');
  EXPECT_EQ(foreignShare->cells, (std::vector<double>{0, 100, 100, 100, 0, 100, 0}));
  const ReadTable linkedTable = read_table(39);
  const ReadRow* linked = top(linkedTable, 300);
  EXPECT_EQ(linked->node.status, 'd');
  // The link is the number of table 41's value row, not a copy of its cells, so whatever changes
  // that row changes what table 39 shows.
  EXPECT_EQ(int{linked->node.valueRow}, int{foreignShare->node.valueRow});
}

TEST_F(SourcesOfFinance, EveryItemRowHasANodeOfItsOwnWhereverTheSecondRootHangs) {
  // The second financing root is a root of its own here, not a child of the
  // equity root: all three children are item rows.
  InputItem* equity = project_.add_root(kindFinancing, 17, 500);
  // The three items get 10, 20 and 30 in 2001, so the amount tells which item a row belongs to.
  for (int k = 0; k < 3; ++k)
    book_financing(project_.add_item(equity, kindFinancing, 510 + k), 1, 0, 0, 10.0 * (k + 1));
  InputItem* subsidies = project_.add_root(kindFinancing, 18, 520);
  book_financing(project_.add_item(subsidies, kindFinancing, 521), 2, 0, 0, 5.0);
  book_financing(subsidies, 2, 0, 0, 5.0);
  // Taken before the write, so that the difference afterwards is the number of nodes this one
  // table used.
  const std::int32_t first = nodes_;
  write_finance_tables(39, 0, 2, &nodes_, &rows_, kSlot);

  const ReadTable t = read_table(39);
  EXPECT_EQ(int{t.record.nodeCount}, nodes_ - first);
  std::set<std::int32_t> numbers;
  int count = 0;
  // Walks the whole tree and collects each row's node number. Two rows sharing a node would put
  // one number into the set but raise the count twice, so the two sizes differ as soon as a node
  // is reused.
  std::function<void(const std::vector<ReadRow>&)> walk = [&](const std::vector<ReadRow>& rows) {
    for (const ReadRow& r : rows) {
      numbers.insert(r.number);
      ++count;
      walk(r.children);
    }
  };
  walk(t.rows);
  EXPECT_EQ(static_cast<int>(numbers.size()), count);
  const ReadRow* part = top(t, 326)->child(327);
  ASSERT_EQ(part->children.size(), 3u);
  EXPECT_EQ(part->children[2].cells[1], 30.0);
  const ReadRow* second = top(t, 326)->child(520);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->cells[2], 5.0);
  EXPECT_EQ(second->children.size(), 1u);
}

}  // namespace
