// Partner tables: the partner's part of row 386, its equity paid back with
// its share of the final cash, its equity paid in, and damaged partner
// data.
#include <gtest/gtest.h>

#include <vector>

#include "cash_flow_fixture.h"
#include "engine/indicators/discounting.h"
#include "engine/tables/partner_tables.h"
#include "engine/tables/tables_51_56.h"

namespace {

constexpr int kFirst = 200;

class PartnerTables : public CashFlowFixture {
 protected:
  void SetUp() override {
    two_partners();
    ProjectData& d = slots[kSlot].data;
    partnerA_ = d.partners[0].financingItem;
    book(partnerA_, 1, financingPaidIn, 100.0);
    book(equity_, 1, financingPaidIn, 100.0);
    book(partnerA_, 4, financingPaidBack, 10.0);
    book(equity_, 4, financingPaidBack, 10.0);
    d.discount().discountDate = PackedDate::make(1, 1, 2001);
    PackedDate base = d.horizon().horizonEnd;
    base.year = static_cast<std::int16_t>(base.year + 1);
    discountBaseDate = base;
    write_available({200, 120, 50});
  }
  void TearDown() override {
    discountBaseDate = PackedDate{};
    CashFlowFixture::TearDown();
  }
  void run() {
    write_tables_51_56(51, &nodes_, &perPeriod_, perPeriod, columnTotal, kSlot);
    write_partner_tables(kFirst, &nodes_, &perPeriod_, perPeriod, kSlot);
  }
  InputItem* partnerA_ = nullptr;
};

TEST_F(PartnerTables, RowsShareTheDistributionAndTakeTheFinalCashShare) {
  run();
  const ReadTable cash = read_table(51);
  const ReadRow* row386 = cash.top(386);
  // Hand computation: net flow 100, -200, -120, -60; the final balance
  // -280, of which partner 1 bears 30 %.
  EXPECT_EQ(cash.top(408)->cells[5], -280.0);
  for (int m = 0; m < 2; ++m) {
    SCOPED_TRACE(m);
    const ReadTable t = read_table(kFirst + m);
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.rows.size(), 17u);
    EXPECT_EQ(int{t.record.nodeCount}, 17);
    EXPECT_EQ(int{t.record.titleKey}, 452);
    EXPECT_EQ(int{t.top(386)->node.valueRow}, int{row386->children[static_cast<std::size_t>(m)].node.valueRow});
  }
  const ReadTable a = read_table(kFirst);
  EXPECT_EQ(cells(a.top(415), 0, 5), (std::vector<double>{0, 0, 0, 0, 10, -84}));
  EXPECT_EQ(cells(a.top(448), 0, 2), (std::vector<double>{0, 100, 0}));
  EXPECT_EQ(cells(a.top(396), 0, 5), (std::vector<double>{0, 0, 78, 60, 40, -84}));
  EXPECT_EQ(cells(a.top(449), 0, 5), (std::vector<double>{0, -100, 78, 60, 40, -84}));
  // A partner's flow sets no warning, negative present value or not.
  EXPECT_LT(a.top(442)->cells[5], 0.0);
  for (int w : {4, 5, 6}) EXPECT_EQ(slots[kSlot].calcWarnings[static_cast<std::size_t>(w)], 0) << w;
}

TEST_F(PartnerTables, DamagedPartnerDataGivesZerosWhereItsDataAreMissing) {
  ProjectData& d = slots[kSlot].data;
  d.partners[1].distShares.assign(1, 20.0f);  // shorter than the production years
  d.partners[0].financingItem = nullptr;      // partner 1 without its item
  run();
  const ReadTable cash = read_table(51);
  const ReadTable a = read_table(kFirst);
  const ReadTable b = read_table(kFirst + 1);
  // Partner 1 keeps its share of row 386 and of the final cash.
  EXPECT_EQ(int{a.top(386)->node.valueRow}, int{cash.top(386)->children[0].node.valueRow});
  EXPECT_EQ(a.top(448)->node.status, 'z');
  EXPECT_EQ(cells(a.top(415), 0, 4), (std::vector<double>{0, 0, 0, 0, 0}));
  EXPECT_NE(a.top(415)->cells[5], 0.0);
  // Partner 2's share past its series reads 0.
  EXPECT_EQ(b.top(415)->cells[5], 0.0);
}

}  // namespace
