// Tables 86 and 87, the ratio tables, from cash-flow, loan, working-capital,
// investment and result rows written into the store by the test.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tables/tables_86_87.h"
#include "loan_project_fixture.h"
#include "model/project_slot.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

constexpr int kSlot = 0;

// A missing row gives an empty vector, so the comparison fails instead of reading through a null
// pointer. The count is not checked against the row and must not exceed its number of cells.
std::vector<double> first(const ReadRow* row, int count) {
  if (row == nullptr) return {};
  return std::vector<double>(row->cells.begin(), row->cells.begin() + count);
}

// One construction and three production years, every period a year:
// without yearly tables the per-period files hold four years (eight cells).
class RatioTablesTest : public testing::Test {
 protected:
  // The per-period route is the default here; the per-year test switches yearlyTables to 1 before
  // it writes its tables.
  void SetUp() override {
    create_work_files(kSlot);
    slots[kSlot].data.horizon().yearlyTables = 0;
  }
  // The value type picks the row counter, and whatever is not per period counts as per production
  // period. Per-year tables therefore go straight to write_test_table with year_.
  void write(int table, std::int16_t type, std::int16_t width, std::vector<TestRow> rows) {
    write_test_table(table, type, width, rows, &nodes_, type == valuesPerPeriod ? &period_ : &production_);
  }
  // Table 11 carries the debt service in row 313 and the loan balance in row 314, both below row
  // 331.
  void write_loans(std::vector<double> service, std::vector<double> balance) {
    write(11, valuesPerPeriod, 8,
          {TestRow{322, 3, 'd', {1}, {}},
           TestRow{331, 3, 'd', {1}, {TestRow{313, 3, 'd', service, {}}, TestRow{314, 3, 'd', balance, {}}}}});
  }

  StoreFolder folder_;
  TestProject project_{kSlot};
  // The node counter runs on through all tables of a test, while the value rows are counted apart
  // for each value type. They start at 1; 0 is the value row that an empty row such as 475
  // carries.
  std::int32_t nodes_ = 1;
  std::int32_t period_ = 1;
  std::int32_t production_ = 1;
  std::int32_t year_ = 1;
};

TEST_F(RatioTablesTest, Table86DebtServiceAndWorkingCapitalRatios) {
  // Hand computation: flow + debt service 0, 50, 60 over the balance of the
  // year before 200, 150: 0, 0.25, 0.40; coverage 50 / 20 = 2.5.
  write(51, valuesPerPeriod, 8, {TestRow{407, 3, 'd', {0, 30, 40}, {}}});
  write_loans({0, 20, 20}, {200, 150, 100});
  // Row 330 is the divisor of row 472: 50 / 100 = 0.5 in year 1. In year 2 it is 0, and the ratio
  // is expected as 0 instead of a division by zero.
  write(45, valuesPerPeriod, 8, {TestRow{330, 3, 'd', {0, 100, 0}, {}}, TestRow{367, 3, 'd', {0, 50, 80}, {}}});
  write(69, valuesPerPeriod, 8, {TestRow{436, 3, 'd', {0, 7}, {}}});
  // The ratios are formed from rows read out of the store, so the source tables must be written
  // before this call.
  write_table_86(86, &nodes_, &period_, kSlot);
  const ReadTable t = read_table(86);
  ASSERT_TRUE(t.found);
  EXPECT_EQ(int{t.record.rowCount}, 5);
  EXPECT_EQ(int{t.record.nodeCount}, 5);
  EXPECT_EQ(int{t.record.columnCount}, 4);
  EXPECT_EQ(int{t.record.valueFileType}, valuesPerPeriod);
  EXPECT_EQ(int{t.record.columnGroups[0].numberOffset}, 1);
  const ReadTable source = read_table(69);
  // Row 436 is not copied: its node in table 86 points to the value row that table 69 already
  // wrote. Row 437 has no source there and stays empty.
  EXPECT_EQ(int{t.top(436)->node.valueRow}, int{source.top(436)->node.valueRow});
  EXPECT_EQ(t.top(437)->node.status, 'z');
  const ReadRow* r471 = t.top(471);
  EXPECT_EQ(r471->cells[0], 0.0);
  EXPECT_DOUBLE_EQ(r471->cells[1], 0.25);
  EXPECT_DOUBLE_EQ(r471->cells[2], 0.40);
  EXPECT_EQ(first(t.top(472), 3), (std::vector<double>{0, 0.5, 0}));
  EXPECT_EQ(first(t.top(473), 3), (std::vector<double>{0, 2.5, 3}));
  EXPECT_EQ(int{t.top(473)->node.blockEnd}, 1);
  EXPECT_EQ(int{t.rows.back().node.nextSibling}, 0);
}

// Table 11 is left out, so rows 471 and 473 have neither a balance nor a debt service to divide by
// and are marked 'z', although the flow is there.
TEST_F(RatioTablesTest, Table86WithoutLoansHasNoDebtServiceRatios) {
  write(51, valuesPerPeriod, 8, {TestRow{407, 3, 'd', {0, 30, 40}, {}}});
  write_table_86(86, &nodes_, &period_, kSlot);
  const ReadTable t = read_table(86);
  EXPECT_EQ(t.top(471)->node.status, 'z');
  EXPECT_EQ(t.top(473)->node.status, 'z');
}

// Tables 54 and 14 take the place of 51 and 11. No per-period table is written, so the 0.5 in row
// 471, (30 + 20) / 100, can come from the yearly ones alone.
TEST_F(RatioTablesTest, Table86PerYearReadsThePerYearTables) {
  slots[kSlot].data.horizon().yearlyTables = 1;
  write_test_table(54, valuesPerYear, 8, {TestRow{407, 3, 'd', {0, 30}, {}}}, &nodes_, &year_);
  write_test_table(14, valuesPerYear, 8,
                   {TestRow{331, 3, 'd', {1}, {TestRow{313, 3, 'd', {0, 20}, {}}, TestRow{314, 3, 'd', {100}, {}}}}},
                   &nodes_, &year_);
  write_table_86(86, &nodes_, &year_, kSlot);
  const ReadTable t = read_table(86);
  EXPECT_EQ(int{t.record.valueFileType}, valuesPerYear);
  EXPECT_EQ(first(t.top(471), 2), (std::vector<double>{0, 0.5}));
}

TEST_F(RatioTablesTest, Table87InvestmentAndWorkingCapitalAgainstSales) {
  // Hand computation: y0 = 2; investment cumulated 0 + 100 + 50 = 150 to the
  // first production year, 160 to the second: 300 / 150 and 320 / 160.
  write(59, valuesPerPeriod, 8, {TestRow{309, 3, 'd', {0, 100, 50, 10}, {}}});
  write(65, valuesPerProductionPeriod, 7,
        {TestRow{345, 3, 'd', {300, 320, 0}, {}}, TestRow{371, 3, 'd', {1}, {TestRow{393, 3, 'd', {30, 40}, {}}}},
         TestRow{391, 3, 'd', {1}, {TestRow{393, 3, 'd', {20}, {}}}}});
  // Cells 2 and 3 belong to the first two production years, so row 477 is 60 / 300 and 64 / 320,
  // both 0.2.
  write(45, valuesPerPeriod, 8, {TestRow{363, 3, 'd', {0, 0, 60, 64}, {}}});
  write_table_87(87, &nodes_, &production_, kSlot);
  const ReadTable t = read_table(87);
  ASSERT_TRUE(t.found);
  EXPECT_EQ(int{t.record.rowCount}, 4);
  EXPECT_EQ(int{t.record.columnCount}, 3);
  EXPECT_EQ(int{t.record.valueFileType}, valuesPerProductionPeriod);
  EXPECT_EQ(first(t.top(475), 3), (std::vector<double>{2, 2, 0}));
  // The cumulated investment over the two rows 393 together: 150 / (30 + 20) = 3, then 160 / 40 =
  // 4.
  EXPECT_EQ(first(t.top(476), 2), (std::vector<double>{3, 4}));
  EXPECT_EQ(first(t.top(477), 3), (std::vector<double>{0.2, 0.2, 0}));
  EXPECT_EQ(t.top(551)->node.status, 'z');
  EXPECT_EQ(int{t.top(551)->node.blockEnd}, 1);
}

// Sales alone are stored. Without row 309 there is no investment to divide by, so row 475 gets no
// value row at all, and without table 45 row 477 is empty too.
TEST_F(RatioTablesTest, Table87WithoutInvestmentRowLeavesRow475EmptyAndRow476Zero) {
  write(65, valuesPerProductionPeriod, 7, {TestRow{345, 3, 'd', {300, 320, 0}, {}}});
  write_table_87(87, &nodes_, &production_, kSlot);
  const ReadTable t = read_table(87);
  EXPECT_EQ(t.top(475)->node.status, 'z');
  EXPECT_EQ(int{t.top(475)->node.valueRow}, 0);
  EXPECT_EQ(t.top(476)->node.status, 'z');
  EXPECT_EQ(t.top(477)->node.status, 'z');
}

}  // namespace
