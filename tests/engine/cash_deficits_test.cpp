// Financing of cash deficits: the construction financing that lifts every
// later balance, the production credit that later surpluses repay, and the
// rows added to the sources-of-finance tables.
#include <gtest/gtest.h>

#include <vector>

#include "cash_flow_fixture.h"
#include "engine/tables/cash_deficits.h"
#include "engine/tables/time_table.h"

namespace {

// Exercises cash deficit financing at two levels. Plain balance vectors go through
// compute_cash_deficits first; after that finance_cash_deficits works on small tables 39 to 41 in
// the store, which are read back to check rows, sums and warnings. The store tests share the
// fixture's row counters: make_project resets them, so it has to come before write_sources, and
// both must precede begin_time_table. In the expected vectors the last cell, n + 2, is a total
// that counts only amounts drawn: a credit of 100 that is fully repaid still shows 100 there.
struct DeficitCase {
  const char* name;
  int n, f;
  std::vector<double> balance;
  std::vector<double> construction, production;  // cells 0 .. n + 2
};

// Hand computation: the first case finances 50 and then the 30 still
// missing after that lift; the second draws 100, repays 30 from the next
// surplus (balance back to 0) and the last 70 from the one after.
const DeficitCase deficitCases[] = {
    {"construction", 4, 3, {0, -50, -80, -10, 60, 0}, {0, 50, 30, 0, 0, 0, 80}, {0, 0, 0, 0, 0, 0, 0}},
    {"production", 3, 1, {0, -100, -70, 130, 130}, {0, 0, 0, 0, 0, 0}, {0, 100, -30, -70, 0, 100}},
    {"never negative", 3, 2, {0, 10, 0, 5, 20}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
};

TEST(CashDeficits, ConstructionIsFinancedForGoodAndProductionByARepaidCredit) {
  for (const DeficitCase& c : deficitCases) {
    SCOPED_TRACE(c.name);
    std::vector<double> balance = c.balance;
    const CashDeficits cd = compute_cash_deficits(balance, c.n, c.f);
    // Compares exactly n + 3 cells, so anything the result holds beyond the total cell goes
    // unchecked.
    EXPECT_EQ(std::vector<double>(cd.construction.begin(), cd.construction.begin() + c.n + 3), c.construction);
    EXPECT_EQ(std::vector<double>(cd.production.begin(), cd.production.begin() + c.n + 3), c.production);
    // The expected flag hangs on the case's name: renaming the last case, or adding another
    // without a deficit, breaks this line.
    EXPECT_EQ(cd.any, std::string(c.name) != "never negative");
  }
}

class DeficitTables : public CashFlowFixture {
 protected:
  // Tables 39 to 41 as the sources-of-finance builder leaves them: six top
  // rows, the first and the fourth with children.
  void write_sources(int n) {
    // Cells 0 to n + 3, one more than the financing rows fill; with n = 4 the width is 8, the
    // length of the balances passed in below.
    const std::int16_t w = static_cast<std::int16_t>(n + 4);
    std::vector<double> total(static_cast<std::size_t>(w), 0.0);
    total[1] = 200.0;
    std::vector<double> share(static_cast<std::size_t>(w), 0.0);
    share[1] = 50.0;
    // Both tables get identical rows, which is why the share of table 40 in table 39 comes out at
    // 100 % later.
    for (int table : {39, 40}) {
      write_test_table(
          table, valuesPerPeriod, w,
          {TestRow{326, 3, 'd', {0, 100}, {TestRow{327, 3, 'd', {0, 100}, {}}}}, TestRow{329, 3, 'z', {}, {}},
           TestRow{552, 3, 'd', {0, 100}, {}}, TestRow{580, 3, 'd', {0, 100}, {TestRow{330, 3, 'd', {0, 100}, {}}}},
           TestRow{325, 3, 'd', total, {}}, TestRow{300, 3, 'd', share, {}}},
          &nodes_, &perPeriod_);
    }
    write_test_table(41, valuesPerPeriod, w, {TestRow{301, 3, 'd', {0, 1}, {}}}, &nodes_, &perPeriod_);
  }
};

TEST_F(DeficitTables, RowsHangAfterTheLastChildAndTable41SharesTheShareRow) {
  make_project(2, 2);
  write_sources(4);
  // Taken before the financing runs, as the added rows are counted against it.
  const int before = read_table(39).record.nodeCount;
  TimeTable t = begin_time_table(51, 395, 21, perPeriod, columnTotal, false, &nodes_, &perPeriod_, kSlot);
  finance_cash_deficits(t, {0, -50, -80, -10, 60, 0, 0, 0}, {0, -50, -80, -10, 60, 0, 0, 0},
                        std::vector<double>(8, 0.0), kSlot);
  EXPECT_EQ(slots[kSlot].calcWarnings[7], 1);
  EXPECT_EQ(slots[kSlot].calcWarnings[8], 0);
  // Two new rows in each of tables 39 and 40.
  EXPECT_EQ(t.foreignNodes, 4);
  for (int table : {39, 40}) {
    SCOPED_TRACE(table);
    const ReadTable s = read_table(table);
    EXPECT_EQ(int{s.record.nodeCount}, before + 2);
    const ReadRow* first = s.top(326);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->children.size(), 2u);
    EXPECT_EQ(int{first->children.back().node.key}, 456);
    EXPECT_EQ(cells(&first->children.back(), 0, 6), (std::vector<double>{0, 50, 30, 0, 0, 0, 80}));
    // The parent takes in its new child: 100 + 50 in cell 1 and 0 + 30 in cell 2.
    EXPECT_EQ(cells(first, 0, 2), (std::vector<double>{0, 150, 30}));
    // The credit row 457 is added too, although this project draws no production credit.
    ASSERT_EQ(s.top(580)->children.size(), 2u);
    EXPECT_EQ(int{s.top(580)->children.back().node.key}, 457);
    // The lift reaches the table total as well: 200 + 50, then 0 + 30.
    EXPECT_EQ(cells(s.top(325), 0, 2), (std::vector<double>{0, 250, 30}));
  }
  // The total's share row: 50 % of 200 is 100 of the new 250.
  const ReadTable total = read_table(39);
  EXPECT_NEAR(total.top(300)->cells[1], 100.0 / 250.0 * 100.0, 1e-9);
  const ReadTable shares = read_table(41);
  // Equal valueRow numbers mean that both rows read the same stored cells, so the recomputed share
  // shows in table 41 without a second copy.
  EXPECT_EQ(int{shares.top(301)->node.valueRow}, int{total.top(300)->node.valueRow});
  // The local table's share row: its total over the total's.
  const ReadTable localTable = read_table(40);
  EXPECT_NEAR(localTable.top(300)->cells[1], 100.0, 1e-9);
}

TEST_F(DeficitTables, WarningElevenSaysWhetherTheDistributionsWouldHaveCovered) {
  for (double distributed : {0.0, 150.0}) {
    make_project(0, 3);
    write_sources(3);
    // Warnings live in the slot and make_project leaves them alone; without this, the second pass
    // could meet warning 8 still set from the first.
    slots[kSlot].calcWarnings.fill(0);
    TimeTable t = begin_time_table(51, 395, 21, perPeriod, columnTotal, false, &nodes_, &perPeriod_, kSlot);
    const std::vector<double> balance{0, -100, -70, 130, 130, 0, 0};
    finance_cash_deficits(t, balance, balance, {0, distributed, distributed, distributed, distributed, 0, 0}, kSlot);
    EXPECT_EQ(slots[kSlot].calcWarnings[8], 1);
    // A distribution of 150 in period 1 exceeds the 100 missing there, so the warning is due; with
    // 0 distributed it is not.
    EXPECT_EQ(slots[kSlot].calcWarnings[11], distributed > 0.0 ? 1 : 0);
    const ReadTable sources = read_table(39);
    const ReadRow* credit = sources.top(580);
    // The credit is the same in both passes: distributions affect the warning, not the amounts
    // drawn or repaid.
    EXPECT_EQ(cells(&credit->children.back(), 0, 5), (std::vector<double>{0, 100, -30, -70, 0, 100}));
  }
}

TEST_F(DeficitTables, ABalanceNeverBelowZeroChangesNothing) {
  make_project(1, 2);
  write_sources(3);
  const ReadTable before = read_table(39);
  TimeTable t = begin_time_table(51, 395, 21, perPeriod, columnTotal, false, &nodes_, &perPeriod_, kSlot);
  finance_cash_deficits(t, {0, 1, 2, 3, 4, 0, 0}, {0, 1, 2, 3, 4, 0, 0}, std::vector<double>(7, 0.0), kSlot);
  const ReadTable after = read_table(39);
  EXPECT_EQ(int{after.record.nodeCount}, int{before.record.nodeCount});
  // Row 326 keeps its single child 327, so not even an empty financing row is added.
  EXPECT_EQ(after.top(326)->children.size(), 1u);
  EXPECT_EQ(slots[kSlot].calcWarnings[7] + slots[kSlot].calcWarnings[8], 0);
}

}  // namespace
