// Tables 17 to 22: the second investment list with the loans' financing
// costs of the construction phase.
#include <gtest/gtest.h>

#include <string>

#include "engine/items/calc_array.h"
#include "engine/items/investment_item.h"
#include "engine/items/loan_item.h"
#include "engine/tables/loan_tables.h"
#include "engine/tables/tables_17_22.h"
#include "loan_project_fixture.h"
#include "model/project_slot.h"
#include "model/tree/root_types.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

// Checks the second investment list as it lands in the store. The fixture builds an investment
// tree and, where a test wants it, a loan in slot 4, writes tables 17 to 22 and reads tables back
// as trees of rows. Items and loans have to be in place before write_all runs, because the rows
// are made from them at that moment. Node and value row numbers run on through the fixture's
// counters from one table to the next.
constexpr int kSlot = 4;

// Construction 2001, production 2002 to 2004: n = 4, cells 0 .. 7, the
// construction sum in cell 6 and the rest in cell 7.
class SecondList : public testing::Test {
 protected:
  void SetUp() override { create_work_files(kSlot); }

  // An investment array with amounts in one column per planning period.
  static void set_amounts(InputItem* item, int column, std::vector<double> amounts) {
    const CalcDims dims{6, investmentQuantityCount};
    // The array is sized only while it is empty, so a second call for another column keeps what
    // the first one booked. The position in amounts is the period: {0, 100, 50} books 100 in
    // period 1 (2001) and 50 in period 2 (2002).
    if (item->calcArray.empty()) item->calcArray.assign(dims.size(), 0.0);
    CalcArrayRef a(item->calcArray, dims);
    for (std::size_t e = 0; e < amounts.size(); ++e) a.book(static_cast<int>(e), investAmount, column, amounts[e]);
  }

  // Item A (local) 100 in 2001 and 50 in 2002, item B (foreign) 40 in 2001.
  void add_items() {
    InputItem* root = project_.add_root(kindInvestment, rootPreProduction, 600);
    InputItem* a = project_.add_item(root, kindInvestment, 61);
    InputItem* b = project_.add_item(root, kindInvestment, 62);
    set_amounts(a, 0, {0.0, 100.0, 50.0});
    set_amounts(b, 1, {0.0, 40.0});
    // The root's array gets the items' sums by hand: 100 and 50 in column 0 from item 61, 40 in
    // column 1 from item 62. Row 307 is expected to show 140 and 50 from them.
    set_amounts(root, 0, {0.0, 100.0, 50.0});
    set_amounts(root, 1, {0.0, 40.0});
  }

  // The fixture's construction loan: 1000 drawn on 1 January 2001 at 10 %,
  // interest capitalised in 2001 (100), interest charged in 2002 (110); with
  // an agency fee of 1 % of the drawing and of the capitalised interest (11).
  void add_loan() {
    InputItem* root = project_.add_root(kindFinancing, rootLoansA, 331);
    auto loan = TestProject::make_construction_loan();
    loan->image.agencyPercent = 1.0;
    project_.add_loan(root, 41, std::move(loan));
    // The loan hangs on the root before its flows are computed, and the flows are computed before
    // the loan total tables are written. Those tables use the same counters as write_all, whose
    // numbers then follow on.
    compute_loan_item(root, 0, kSlot);
    write_loan_total_tables(&nodes_, &perPeriod_, &perYear_, kSlot);
  }

  void write_all() {
    // The per-period tables 17 to 19 draw value row numbers from perPeriod_ and the per-year
    // tables 20 to 22 from perYear_; node numbers come from one counter for all six.
    write_second_list_tables(17, perPeriod, columnTotal, &nodes_, &perPeriod_, kSlot);
    write_second_list_tables(18, perPeriod, columnLocal, &nodes_, &perPeriod_, kSlot);
    write_second_list_tables(19, perPeriod, columnForeign, &nodes_, &perPeriod_, kSlot);
    write_second_list_tables(20, perYear, columnTotal, &nodes_, &perYear_, kSlot);
    write_second_list_tables(21, perYear, columnLocal, &nodes_, &perYear_, kSlot);
    write_second_list_tables(22, perYear, columnForeign, &nodes_, &perYear_, kSlot);
  }

  // Members are built in this order and destroyed in reverse, so the store folder exists before
  // the project and outlives it.
  StoreFolder folder_;
  TestProject project_{kSlot};
  // Numbering starts at 1 because 0 means none: the reader ends a sibling chain at node 0 and
  // leaves the cells zero when valueRow is 0.
  std::int32_t nodes_ = 1;
  std::int32_t perPeriod_ = 1;
  std::int32_t perYear_ = 1;
};

// One top-level row as a test expects it. Cells left off the end of the list are not compared, so
// an empty list checks key and status alone.
struct ExpectedRow {
  std::int32_t key;
  char status;
  std::vector<double> cells;  // cells 0 .. 7 when stored
};

void expect_rows(const ReadTable& t, const std::vector<ExpectedRow>& rows) {
  // ASSERT_EQ leaves this function on a different row count, before the loop could index past the
  // rows that were read.
  ASSERT_EQ(t.rows.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(rows[i].key));
    // The unary plus hands gtest a promoted copy of the record field instead of a reference to it.
    EXPECT_EQ(+t.rows[i].node.key, rows[i].key);
    EXPECT_EQ(+t.rows[i].node.status, rows[i].status);
    for (std::size_t c = 0; c < rows[i].cells.size(); ++c) {
      EXPECT_NEAR(t.rows[i].cells[c], rows[i].cells[c], 1e-9) << "cell " << c;
    }
  }
}

TEST_F(SecondList, ItemsFinancingCostsAndShares) {
  add_items();
  add_loan();
  write_all();
  // hand computation: row 308 takes the capitalised interest (100) and, in
  // the construction phase, the fees (11); the interest charged in 2002 is
  // not a cost of the investment.
  const ReadTable t17 = read_table(17);
  EXPECT_EQ(+t17.record.titleKey, 558);
  EXPECT_EQ(+t17.record.rowCount, 6);
  EXPECT_EQ(+t17.record.columnCount, 6);
  // Row 306 is 307 plus 308: 140 + 111 = 251 in 2001. Row 300 is the foreign part of it in
  // percent, 40 of 251 or 40 / 2.51, and is 0 in 2002, which has no foreign amount.
  expect_rows(t17, {{61, 'd', {0, 100, 50, 0, 0, 0, 100, 50}},
                    {62, 'd', {0, 40, 0, 0, 0, 0, 40, 0}},
                    {307, 'd', {0, 140, 50, 0, 0, 0, 140, 50}},
                    {308, 'd', {0, 111, 0, 0, 0, 0, 111, 0}},
                    {306, 'd', {0, 251, 50, 0, 0, 0, 251, 50}},
                    {300, 'd', {0, 40.0 / 2.51, 0, 0, 0, 0, 40.0 / 2.51, 0}}});
  EXPECT_EQ(+t17.rows[1].node.blockEnd, 1);
  EXPECT_EQ(+t17.rows[4].node.style, 4);
  // The reader also stops at rowCount, so only this check shows that the chain itself ends with
  // the last row.
  EXPECT_EQ(+t17.rows[5].node.nextSibling, 0);

  const ReadTable t18 = read_table(18);
  // The local share is 211 of 251 in 2001 and the whole 50 of 2002, hence 100 in cells 2 and 7.
  expect_rows(t18, {{61, 'd', {0, 100, 50, 0, 0, 0, 100, 50}},
                    {62, 'z', {}},
                    {307, 'd', {0, 100, 50, 0, 0, 0, 100, 50}},
                    {308, 'd', {0, 111, 0, 0, 0, 0, 111, 0}},
                    {306, 'd', {0, 211, 50, 0, 0, 0, 211, 50}},
                    {301, 'd', {0, 21100.0 / 251.0, 100, 0, 0, 0, 21100.0 / 251.0, 100}}});

  const ReadTable t19 = read_table(19);
  expect_rows(t19, {{61, 'z', {}},
                    {62, 'd', {0, 40, 0, 0, 0, 0, 40, 0}},
                    {307, 'd', {0, 40, 0, 0, 0, 0, 40, 0}},
                    {308, 'z', {}},
                    {306, 'd', {0, 40, 0, 0, 0, 0, 40, 0}},
                    {301, 'd', {0, 40.0 / 2.51, 0, 0, 0, 0, 40.0 / 2.51, 0}}});
  // The total table's share row shows the foreign table's share row.
  EXPECT_EQ(+t17.rows[5].node.valueRow, +t19.rows[5].node.valueRow);

  const ReadTable t20 = read_table(20);
  EXPECT_EQ(+t20.record.valueFileType, 1);
  // With twelve-month periods a year equals a period, so the first cells repeat those of table 17.
  expect_rows(t20, {{61, 'd', {0, 100, 50}},
                    {62, 'd', {0, 40}},
                    {307, 'd', {0, 140, 50}},
                    {308, 'd', {0, 111, 0}},
                    {306, 'd', {0, 251, 50}},
                    {300, 'd', {0, 40.0 / 2.51}}});
}

TEST_F(SecondList, WithoutItemsOrLoans) {
  write_all();
  const ReadTable t17 = read_table(17);
  ASSERT_TRUE(t17.found);
  EXPECT_EQ(+t17.record.rowCount, 4);
  // The sum and share rows are present even with nothing to sum, and a total of 0 gives a zero
  // share row.
  expect_rows(t17, {{307, 'z', {}}, {308, 'z', {}}, {306, 'z', {}}, {300, 'z', {}}});
  const ReadTable t19 = read_table(19);
  expect_rows(t19, {{307, 'z', {}}, {308, 'z', {}}, {306, 'z', {}}, {301, 'z', {}}});
}

TEST_F(SecondList, WithoutLoansTheTotalIsTheItems) {
  add_items();
  write_all();
  const ReadTable t17 = read_table(17);
  ASSERT_EQ(t17.rows.size(), 6u);
  EXPECT_EQ(+t17.rows[3].node.status, 'z');
  for (std::size_t c = 0; c < 8; ++c) EXPECT_EQ(t17.rows[4].cells[c], t17.rows[2].cells[c]);
}

TEST(LoanChargesRow, MissingTablesReadAsZeros) {
  StoreFolder folder;
  TestProject project(kSlot);
  create_work_files(kSlot);
  // The row starts at 5.0 so that a cell the function left untouched would show.
  std::vector<double> row(8, 5.0);
  read_loan_charges_row(row.data(), 11, 8, kSlot);
  for (double v : row) EXPECT_EQ(v, 0.0);
}

}  // namespace
