// Cash-flow tables 51 to 56: the shape of the three currency variants, the
// opening cash, the links of the column tables into the total table, the
// financing balance, and the distribution of row 386 among the partners
// and the remaining holders.
#include <gtest/gtest.h>

#include <vector>

#include "cash_flow_fixture.h"
#include "engine/tables/tables_51_56.h"
#include "model/records/product_record.h"

namespace {

class CashFlowTables : public CashFlowFixture {
 protected:
  void run_all() {
    write_tables_51_56(51, &nodes_, &perPeriod_, perPeriod, columnTotal, kSlot);
    write_tables_51_56(52, &nodes_, &perPeriod_, perPeriod, columnLocal, kSlot);
    write_tables_51_56(53, &nodes_, &perPeriod_, perPeriod, columnForeign, kSlot);
  }
};

TEST_F(CashFlowTables, DistributionPaysClaimsFirstThenSharesTheRest) {
  two_partners();
  write_available({200, 120, 50});
  run_all();
  // Hand computation: 200 pays the claims (100 + 40) and shares 60 by 30,
  // 20 and 50 %; 120 leaves 20 of root 16's 40 and nothing to share; 50
  // pays half of every claim but root 16's.
  const ReadTable t = read_table(51);
  const ReadRow* row386 = t.top(386);
  ASSERT_NE(row386, nullptr);
  EXPECT_EQ(cells(row386, 2, 4), (std::vector<double>{200, 120, 50}));
  ASSERT_EQ(row386->children.size(), 3u);
  EXPECT_EQ(int{row386->children[0].node.key}, 801);
  EXPECT_EQ(int{row386->children[0].node.subKey}, 0);
  EXPECT_EQ(cells(&row386->children[0], 2, 4), (std::vector<double>{78, 60, 30}));
  EXPECT_EQ(cells(row386->children[0].child(328), 2, 4), (std::vector<double>{60, 60, 30}));
  EXPECT_EQ(cells(row386->children[0].child(327), 2, 4), (std::vector<double>{18, 0, 0}));
  EXPECT_EQ(cells(&row386->children[1], 2, 4), (std::vector<double>{52, 40, 20}));
  EXPECT_EQ(int{row386->children[2].node.key}, 413);
  EXPECT_EQ(cells(&row386->children[2], 2, 4), (std::vector<double>{70, 20, 0}));
  EXPECT_EQ(int{t.record.nodeCount}, 21 + 3 + 2 + 2 + 9);
  EXPECT_EQ(slots[kSlot].data.distShareB[0], 50.0f);
  // The arrays hold what was paid, root 17 lowered by root 16's cut.
  EXPECT_EQ(at(rest_, 3, financingReturn), 20.0);
  EXPECT_EQ(at(equity_, 3, financingReturn), 120.0);
  EXPECT_EQ(at(equity_, 4, financingReturn), 50.0);
  // Every later run pays the same split: 51 = 52 + 53.
  const ReadTable local = read_table(52);
  const ReadTable foreign = read_table(53);
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    for (int c = 0; c < 8; ++c) {
      EXPECT_DOUBLE_EQ(row386->children[k].cells[static_cast<std::size_t>(c)],
                       local.top(386)->children[k].cells[static_cast<std::size_t>(c)] +
                           foreign.top(386)->children[k].cells[static_cast<std::size_t>(c)]);
    }
  }
  // Distribution records of the years: available, claims and shares.
  const std::vector<double>& r = slots[kSlot].distributionResults;
  EXPECT_EQ(r[95 * 1 + 2], 200.0);
  EXPECT_EQ(r[95 * 1 + 4], 60.0);
  EXPECT_EQ(r[95 * 1 + 26], 18.0);
  EXPECT_EQ(r[95 * 2 + 24], 20.0);
  EXPECT_EQ(r[95 * 3 + 72], 60.0);  // partner 1's claim before it was halved
}

TEST_F(CashFlowTables, WithoutPartnersEveryClaimShowsInTheTwoRows) {
  make_project(1, 2);
  equity_ = financing(nullptr, rootEquity, 500);
  InputItem* other = financing(equity_, 0, 530);
  rest_ = financing(equity_, 0, 510);
  slots[kSlot].data.itemRoots[rootRemainingEquity] = rest_;
  for (int i = 2; i <= 3; ++i) {
    book(other, i, financingReturn, 100.0);
    book(rest_, i, financingReturn, 40.0);
    book(equity_, i, financingReturn, 140.0);
  }
  write_available({120, 200});
  run_all();
  const ReadTable table = read_table(51);
  const ReadRow* row386 = table.top(386);
  ASSERT_NE(row386, nullptr);
  ASSERT_EQ(row386->children.size(), 2u);
  EXPECT_EQ(int{row386->children[0].node.key}, 328);
  EXPECT_EQ(int{row386->children[1].node.key}, 327);
  EXPECT_EQ(cells(row386, 2, 3), (std::vector<double>{120, 200}));
  EXPECT_EQ(cells(&row386->children[0], 2, 3), (std::vector<double>{120, 140}));
  EXPECT_EQ(cells(&row386->children[1], 2, 3), (std::vector<double>{0, 60}));
}

TEST_F(CashFlowTables, AClaimOfAPeriodThatClosesNoYearIsPaidWithItsYear) {
  // Half years: the first production half closes no year; its claim is
  // paid with the second half's available amount.
  make_project(2, 4, 6);
  equity_ = financing(nullptr, rootEquity, 500);
  book(equity_, 3, financingReturn, 30.0);
  book(equity_, 4, financingReturn, 30.0);
  write_available({100, 0});
  write_tables_51_56(51, &nodes_, &perPeriod_, perPeriod, columnTotal, kSlot);
  const ReadTable table = read_table(51);
  const ReadRow* row386 = table.top(386);
  EXPECT_EQ(cells(row386, 3, 4), (std::vector<double>{0, 100}));
  EXPECT_EQ(cells(row386->child(328), 3, 4), (std::vector<double>{0, 60}));
  EXPECT_EQ(cells(row386->child(327), 3, 4), (std::vector<double>{0, 40}));
}

TEST_F(CashFlowTables, ShapeOpeningCashLinksAndFinancingBalance) {
  make_project(1, 3);
  ProjectData& d = slots[kSlot].data;
  d.stbData = std::make_unique<StbData>();
  d.stbData->otherOpenLocal = 5.0;
  d.stbData->otherOpenForeign = 2.0;
  InputItem* equity = financing(nullptr, rootEquity, 500);
  book(equity, 1, financingPaidIn, 100.0);
  book(equity, 2, financingPaidIn, 10.0, columnForeign);
  book(equity, 4, financingPaidBack, 30.0);
  run_all();
  const ReadTable t = read_table(51);
  const ReadTable local = read_table(52);
  const ReadTable foreign = read_table(53);
  EXPECT_EQ(t.rows.size(), 21u);
  EXPECT_EQ(local.rows.size(), 17u);
  EXPECT_EQ(int{t.record.rowCount}, 21);
  EXPECT_EQ(int{local.record.rowCount}, 17);
  EXPECT_EQ(int{t.rows.back().node.key}, 547);
  EXPECT_EQ(int{t.rows.back().node.nextSibling}, 0);
  // Cell 0 holds the opening cash alone; the balance starts from it.
  EXPECT_EQ(cells(t.top(407), 0, 5), (std::vector<double>{7, 100, 10, 0, -30, 0}));
  EXPECT_EQ(cells(t.top(408), 0, 5), (std::vector<double>{7, 107, 117, 117, 87, 87}));
  EXPECT_EQ(local.top(407)->cells[0], 5.0);
  EXPECT_EQ(foreign.top(407)->cells[0], 2.0);
  // Rows 409 to 412 show the column tables' rows 407 and 408.
  EXPECT_EQ(int{t.top(409)->node.valueRow}, int{foreign.top(407)->node.valueRow});
  EXPECT_EQ(int{t.top(410)->node.valueRow}, int{local.top(407)->node.valueRow});
  EXPECT_EQ(int{t.top(411)->node.valueRow}, int{foreign.top(408)->node.valueRow});
  EXPECT_EQ(int{t.top(412)->node.valueRow}, int{local.top(408)->node.valueRow});
  EXPECT_EQ(cells(t.top(409), 1, 2), (std::vector<double>{0, 10}));
  // Row 547 = 398 - loan charges - 406 - 386 - 415.
  EXPECT_EQ(cells(t.top(547), 0, 5), (std::vector<double>{0, 100, 10, 0, -30, 0}));
  for (const ReadRow& row : t.rows) {
    if (row.node.key >= 409 && row.node.key <= 412) continue;
    const ReadRow* l = local.top(row.node.key);
    const ReadRow* f = foreign.top(row.node.key);
    ASSERT_NE(l, nullptr);
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      EXPECT_DOUBLE_EQ(row.cells[c], l->cells[c] + f->cells[c]) << row.node.key << " cell " << c;
    }
  }
}

// The current liabilities fall in the local column and rise in the foreign
// one in the same period: each column books its own fall as a repayment and
// its own rise as short-term financing, and so does the total, whose net
// change alone would hide both.
TEST_F(CashFlowTables, LiabilitiesFallingInOneColumnAndRisingInTheOtherStayApartInTheTotal) {
  make_project(1, 3);
  const auto width = static_cast<std::int16_t>(periods() + 4);
  const auto liabilities = [&](int table, double change) {
    std::vector<double> row(static_cast<std::size_t>(width), 0.0);
    row[2] = 50.0;  // a rise in every column first
    row[3] = change;
    write_test_table(table, valuesPerPeriod, width, {TestRow{580, 3, 'd', {}, {TestRow{330, 3, 'd', row, {}}}}},
                     &nodes_, &perPeriod_);
  };
  liabilities(40, -30.0);
  liabilities(41, 20.0);
  liabilities(39, -10.0);
  run_all();
  const ReadTable t = read_table(51);
  const ReadTable local = read_table(52);
  const ReadTable foreign = read_table(53);
  EXPECT_EQ(cells(t.top(398)->child(580), 2, 3), (std::vector<double>{100, 20}));
  EXPECT_EQ(cells(t.top(406), 2, 3), (std::vector<double>{0, 30}));
  EXPECT_EQ(cells(local.top(406), 2, 3), (std::vector<double>{0, 30}));
  EXPECT_EQ(cells(foreign.top(398)->child(580), 2, 3), (std::vector<double>{50, 20}));
  EXPECT_EQ(cells(t.top(407), 2, 3), (std::vector<double>{100, -10}));
  for (const int key : {396, 398, 397, 406, 407, 408, 547}) {
    const ReadRow* row = t.top(key);
    ASSERT_NE(row, nullptr) << key;
    for (std::size_t c = 0; c < row->cells.size(); ++c) {
      EXPECT_DOUBLE_EQ(row->cells[c], local.top(key)->cells[c] + foreign.top(key)->cells[c]) << key << " cell " << c;
    }
  }
}

TEST_F(CashFlowTables, WithoutOpeningBlockCellZeroIsZero) {
  make_project(1, 2);
  write_tables_51_56(51, &nodes_, &perPeriod_, perPeriod, columnTotal, kSlot);
  const ReadTable t = read_table(51);
  EXPECT_EQ(t.top(407)->node.status, 'z');
  EXPECT_EQ(t.top(409)->node.status, 'z');
}

}  // namespace
