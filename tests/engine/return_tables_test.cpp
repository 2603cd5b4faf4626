// Indicator tables 57, 58, 67 and 68: present values, rates of return and
// paybacks of a flow, the indicator rows with their status letters, and
// the warnings of flows without a rate.
#include <gtest/gtest.h>

#include <vector>

#include "cash_flow_fixture.h"
#include "engine/indicators/discounting.h"
#include "engine/tables/table_69.h"
#include "engine/tables/tables_57_58.h"
#include "engine/tables/tables_67_68.h"

namespace {

// The top-level rows with a key, in order (440 appears twice).
std::vector<const ReadRow*> rows_with(const ReadTable& t, std::int32_t key) {
  // The pointers lead into t.rows, so the table has to outlive the result; the tests keep it in a
  // named variable for that reason.
  std::vector<const ReadRow*> found;
  for (const ReadRow& r : t.rows) {
    if (r.node.key == key) found.push_back(&r);
  }
  return found;
}

// A test calls make() first, then write_cash() for the source table, and then writes and reads the
// indicator table. The indicators come from the stored rows, so a flow changed later needs the
// table written again.
class ReturnTables : public CashFlowFixture {
 protected:
  // One construction and one production year from 1 January 2001, the
  // discount date at the construction start, 10 %.
  void make(int production = 1) {
    make_project(1, production);
    // disc refers to the slot's own record, so resetting it here drops the settings of an earlier
    // make() in the same test.
    DiscountBlock& disc = slots[kSlot].data.discount();
    disc = DiscountBlock{};
    disc.discountRate = 10.0;
    disc.discountRate2 = 10.0;
    disc.discountRate3 = disc.discountRate4 = disc.discountRate5 = disc.discountRate6 = -1.0;
    disc.discountDate = PackedDate::make(1, 1, 2001);
    disc.discountYears = 1;
    PackedDate base = slots[kSlot].data.horizon().horizonEnd;
    base.year = static_cast<std::int16_t>(base.year + 1);
    // The base date lies one year after the end of the horizon. It is kept outside the slot, which
    // is why make() sets it for every project and TearDown() clears it.
    discountBaseDate = base;
    openingEquity = 0.0;
  }
  void TearDown() override {
    discountBaseDate = PackedDate{};
    // The override replaces the fixture's own clean-up, so that has to be called here.
    CashFlowFixture::TearDown();
  }

  // Table 51 (or 54) with the investment in row 402 and the inflow in row
  // 399; row 407 carries the flow for the equity tables.
  void write_cash(int table, std::int16_t type, const std::vector<double>& invest, const std::vector<double>& in) {
    // A row has one cell for each period and four more: six cells for one construction and one
    // production year.
    const int w = slots[kSlot].data.periodCount() + 4;
    std::vector<double> net(static_cast<std::size_t>(w), 0.0);
    for (std::size_t i = 0; i < net.size(); ++i) {
      // Cells past the end of a shorter list count as 0. An investment of {0, 100} and an inflow
      // of {0, 0, 121} give 0, -100, 121 and then zeros.
      net[i] = (i < in.size() ? in[i] : 0.0) - (i < invest.size() ? invest[i] : 0.0);
    }
    write_test_table(table, type, static_cast<std::int16_t>(w),
                     {TestRow{399, 3, 'd', in, {TestRow{345, 3, 'd', in, {}}, TestRow{369, 3, 'z', {}, {}}}},
                      TestRow{402, 3, 'd', invest, {TestRow{403, 3, 'd', invest, {}}, TestRow{307, 3, 'z', {}, {}}}},
                      TestRow{349, 3, 'z', {}, {}}, TestRow{405, 3, 'z', {}, {}}, TestRow{385, 3, 'z', {}, {}},
                      TestRow{386, 3, 'z', {}, {}}, TestRow{415, 3, 'z', {}, {}}, TestRow{407, 3, 'd', net, {}}},
                     &nodes_, type == valuesPerYear ? &perYear_ : &perPeriod_);
  }

  // Table 58 is the yearly twin of 57 and needs its own value row counter and table 54 as its
  // source; table 57 reads table 51.
  ReadTable project_table(int table) {
    const bool yearly = table == 58;
    write_tables_57_58(table, &nodes_, yearly ? &perYear_ : &perPeriod_, yearly ? perYear : perPeriod, kSlot);
    return read_table(table);
  }
};

TEST_F(ReturnTables, PresentValuesRatesAndPaybacksOfTheProjectFlow) {
  for (int table : {57, 58}) {
    SCOPED_TRACE(table);
    make();
    write_cash(table == 58 ? 54 : 51, table == 58 ? valuesPerYear : valuesPerPeriod, {0, 100}, {0, 0, 121});
    const ReadTable t = project_table(table);
    EXPECT_EQ(int{t.record.rowCount}, 20);
    EXPECT_EQ(t.rows.size(), 20u);
    const std::vector<const ReadRow*> pv = rows_with(t, 440);
    ASSERT_EQ(pv.size(), 2u);
    // The flow is discounted from the end of each year at 10 %: -100 / 1.1 = -90.909 and 121 /
    // 1.21 = 100. Their sum, 9.0909, is the net present value in the second row 440.
    EXPECT_NEAR(pv[0]->cells[1], -90.909090, 1e-5);
    EXPECT_NEAR(pv[0]->cells[2], 100.0, 1e-9);
    EXPECT_EQ(pv[0]->cells[3], 0.0);
    EXPECT_EQ(pv[1]->node.status, 'n');
    EXPECT_EQ(int{pv[1]->node.rowMark}, 2);
    EXPECT_NEAR(pv[1]->cells[1], 9.090909, 1e-5);
    EXPECT_EQ(pv[1]->cells[5], 1.0);
    const std::vector<const ReadRow*> rates = rows_with(t, 441);
    // An outlay of 100 that returns 121 a year later earns 21 %. With a single outflow and a
    // single inflow the modified rate in row 443 is the same.
    EXPECT_NEAR(rates[0]->cells[0], 21.0, 1e-3);
    EXPECT_NEAR(t.top(443)->cells[0], 21.0, 1e-3);
    EXPECT_EQ(t.top(445)->node.status, 'p');
    // The first year is full, and of the second year's 121 the share 100 / 121 recovers the
    // outlay. Row 446 does the same with the discounted amounts, 90.909 of 100.
    EXPECT_NEAR(t.top(445)->cells[1], 1.0 + 100.0 / 121.0, 1e-9);
    EXPECT_EQ(t.top(445)->cells[2], 2.0);
    EXPECT_NEAR(t.top(446)->cells[1], 1.0 + 90.909090 / 100.0, 1e-5);
    EXPECT_EQ(t.top(446)->cells[2], 2.0);
    // The net present value over the discounted outlay: 9.0909 / 90.909 = 0.1.
    EXPECT_NEAR(t.top(444)->cells[0], 0.1, 1e-9);
    EXPECT_EQ(t.top(584)->node.status, 'y');
    EXPECT_EQ(t.top(584)->cells[0], 1.0);
    EXPECT_EQ(t.top(584)->cells[1], 2001.0);
    EXPECT_EQ(slots[kSlot].calcWarnings[1] + slots[kSlot].calcWarnings[2] + slots[kSlot].calcWarnings[3], 0);
  }
}

// A discount date of year 0 is a record not set yet: the tables discount to
// the default date of the present horizon, as if it had been set, instead
// of over two thousand years to a net present value of 0.
TEST_F(ReturnTables, ADiscountDateNotSetYetIsTheDefaultDate) {
  std::vector<double> withDefault;
  // The run without a date must come first, since it fills withDefault for the second run to
  // compare with.
  for (const bool set : {false, true}) {
    make();
    slots[kSlot].data.image.stbEnabled = 0;
    slots[kSlot].data.discount().discountDate = PackedDate::make(31, 12, 0);
    // The default is worked out from the slot's data, so it is taken after the horizon and
    // stbEnabled are set.
    if (set) slots[kSlot].data.discount().discountDate = calculation_discount_date(slots[kSlot].data);
    write_cash(51, valuesPerPeriod, {0, 100}, {0, 0, 121});
    const ReadTable t = project_table(57);
    const std::vector<const ReadRow*> pv = rows_with(t, 440);
    ASSERT_EQ(pv.size(), 2u);
    std::vector<double> cells = pv[0]->cells;
    cells.push_back(rows_with(t, 441)[0]->cells[0]);
    cells.push_back(t.top(584)->cells[0]);
    cells.push_back(t.top(584)->cells[1]);
    if (!set) {
      withDefault = cells;
      // These checks keep the comparison of the two runs from holding merely because both give
      // zeros. The rate of 21 % does not depend on the discount date, but the present values do.
      EXPECT_NE(pv[0]->cells[1], 0.0);
      EXPECT_NEAR(rows_with(t, 441)[0]->cells[0], 21.0, 1e-3);
      EXPECT_GT(t.top(584)->cells[1], 2000.0);
    } else {
      // The cells are compared exactly: both runs must discount to the same date and so go through
      // the same arithmetic.
      EXPECT_EQ(cells, withDefault);
    }
  }
}

struct FlowCase {
  const char* name;
  std::vector<double> invest, inflow;
  double payback;  // static payback (0: none)
  bool noRate;     // IRR and MIRR -100 with their warnings
};

// A missing payback and a missing rate are separate things. An outlay of 100 with 50 back is never
// recovered but still has a rate, -50 %; a flow without any outlay has neither.
const FlowCase flowCases[] = {
    {"pays back in 1 + 100/150", {0, 100}, {0, 0, 150}, 1.0 + 100.0 / 150.0, false},
    {"never recovers", {0, 100}, {0, 0, 50}, 0.0, false},
    {"all zero", {}, {}, 0.0, true},
    {"no outflow", {}, {0, 10, 10}, 0.0, true},
};

TEST_F(ReturnTables, PaybacksAndMissingRates) {
  for (const FlowCase& c : flowCases) {
    SCOPED_TRACE(c.name);
    make(2);
    // The warnings are counted, and the checks below expect exactly 1, so the counts of the case
    // before must be gone.
    slots[kSlot].calcWarnings.fill(0);
    write_cash(51, valuesPerPeriod, c.invest, c.inflow);
    const ReadTable t = project_table(57);
    EXPECT_NEAR(t.top(445)->cells[1], c.payback, 1e-9);
    if (c.payback == 0.0) {
      EXPECT_EQ(t.top(445)->cells[2], 0.0);
    }
    // The value -100 stands for a missing rate, and both rates have to show it together.
    const bool none = t.top(441)->cells[0] == -100.0 && t.top(443)->cells[0] == -100.0;
    EXPECT_EQ(none, c.noRate);
    EXPECT_EQ(slots[kSlot].calcWarnings[2] == 1 && slots[kSlot].calcWarnings[3] == 1, c.noRate);
  }
}

TEST_F(ReturnTables, EquityReturnWithItsYearsValueAndWarnings) {
  make(1);
  InputItem* equity = financing(nullptr, rootEquity, 500);
  book(equity, 1, financingPaidIn, 100.0);
  // In the cash table the inflow of 100 cancels the investment in cell 1. The outlay of -100 in
  // row 449 therefore comes from the equity booked above.
  write_cash(51, valuesPerPeriod, {0, 100}, {0, 100, 121});  // row 407: 0, 0, 121
  openingEquity = 0.0;
  slots[kSlot].data.discount().discountYears = 9;  // past the horizon's 2 years
  write_tables_67_68(67, &nodes_, &perPeriod_, perPeriod, kSlot);
  const ReadTable t = read_table(67);
  EXPECT_EQ(t.rows.size(), 18u);
  EXPECT_EQ(int{t.record.nodeCount}, 18);
  EXPECT_EQ(cells(t.top(449), 0, 3), (std::vector<double>{0, -100, 121, 0}));
  // Rows 397 and 448 share one value row, so the same figures are stored once.
  EXPECT_EQ(int{t.top(397)->node.valueRow}, int{t.top(448)->node.valueRow});
  EXPECT_NEAR(t.top(441)->cells[0], 21.0, 1e-3);
  EXPECT_NEAR(t.top(443)->cells[0], 21.0, 1e-3);
  EXPECT_EQ(t.top(445)->node.status, 't');
  EXPECT_NEAR(t.top(445)->cells[1], 1.0 + 100.0 / 121.0, 1e-9);
  // The years are taken as the horizon's 2 and shown so.
  EXPECT_EQ(t.top(451)->node.status, 'x');
  // Both flows fall within the two years, so the value is the full -90.909 + 100.
  EXPECT_NEAR(t.top(451)->cells[1], 9.090909, 1e-5);
  EXPECT_EQ(t.top(451)->cells[2], 2.0);
  EXPECT_NEAR(t.top(444)->cells[0], 0.1, 1e-9);
  EXPECT_EQ(slots[kSlot].calcWarnings[4] + slots[kSlot].calcWarnings[5] + slots[kSlot].calcWarnings[6], 0);

  // The second half uses the same project again with an empty flow. The equity's amounts are
  // zeroed at their present size, and table 51 is written anew before table 67 is calculated from
  // it.
  slots[kSlot].calcWarnings.fill(0);
  equity->calcArray.assign(equity->calcArray.size(), 0.0);
  write_cash(51, valuesPerPeriod, {}, {});
  write_tables_67_68(67, &nodes_, &perPeriod_, perPeriod, kSlot);
  const ReadTable zero = read_table(67);
  EXPECT_EQ(zero.top(441)->cells[0], -100.0);
  // The equity tables keep their warnings in entries 4 to 6, apart from the project's 1 to 3; the
  // two missing rates count once each in 5 and 6.
  EXPECT_EQ(slots[kSlot].calcWarnings[5], 1);
  EXPECT_EQ(slots[kSlot].calcWarnings[6], 1);
}

}  // namespace
