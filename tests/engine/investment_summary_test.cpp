// The investment summary tables 59 to 64 from source rows written into the
// store by the test.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tables/investment_summary.h"
#include "loan_project_fixture.h"
#include "model/project_slot.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

constexpr int kSlot = 2;

const ReadRow* top(const ReadTable& t, std::int32_t key) { return t.top(key); }

// One construction and two production years: n = 3, cells 0 .. 6 with the
// phase sums in cells 5 and 6.
class InvestmentSummary : public testing::Test {
 protected:
  void SetUp() override { create_work_files(kSlot); }

  // The offset moves both source tables together: 0 fills tables 1 and 17, the sources of summary
  // 59, and 3 fills tables 4 and 20, those of summary 62. Row 308 is stored with status z and no
  // cells, so a source row without values is covered too.
  void write_sources(int offset, std::int16_t type) {
    write_test_table(1 + offset, type, 7, {TestRow{299, 3, 'd', {0, 100, 20, 0, 0, 100, 20}, {}}}, &nodes_, rows(type));
    write_test_table(17 + offset, type, 7,
                     {TestRow{307, 3, 'd', {0, 10, 5, 0, 0, 10, 5}, {}}, TestRow{308, 3, 'z', {}, {}},
                      TestRow{306, 3, 'd', {0, 10, 5, 0, 0, 10, 5}, {}}},
                     &nodes_, rows(type));
  }
  // Row 366 is the working capital that the summary shows as its row 310. Table 45 feeds summary
  // 59, table 47 feeds 61 and table 48 feeds 62.
  void write_working_capital(int table, std::int16_t type, std::vector<double> cells) {
    write_test_table(table, type, 7, {TestRow{366, 3, 'd', cells, {}}}, &nodes_, rows(type));
  }
  // Values per period and per year are numbered by separate counters, while nodes_ is shared by
  // both types. Writers get the counters by address, so one test must pass the same ones to each
  // call.
  std::int32_t* rows(std::int16_t type) { return type == valuesPerYear ? &perYear_ : &perPeriod_; }

  StoreFolder folder_;
  TestProject project_{kSlot, HorizonShape{1, 2001, 12, 1, 2, 12}};
  std::int32_t nodes_ = 1;
  std::int32_t perPeriod_ = 1;
  std::int32_t perYear_ = 1;
};

TEST_F(InvestmentSummary, SourceRowsShareTheirValueRowsAndTheTotalAddsEveryCell) {
  write_sources(0, valuesPerPeriod);
  // The 9s in cells 5 and 6 do not reach row 310: the period summary works out its phase sums from
  // cells 0 to 3.
  write_working_capital(45, valuesPerPeriod, {0, 0, 40, 5, -45, 9, 9});
  write_investment_summary(59, &nodes_, &perPeriod_, 0, 2, kSlot);
  const ReadTable sourceTable = read_table(1);
  const ReadTable secondTable = read_table(17);
  const ReadTable t = read_table(59);
  ASSERT_EQ(t.rows.size(), 5u);
  // Equal value row numbers mean that the summary refers to the values already stored for the
  // source table instead of storing them again.
  EXPECT_EQ(int{top(t, 299)->node.valueRow}, int{top(sourceTable, 299)->node.valueRow});
  const ReadRow* second = top(t, 306);
  ASSERT_EQ(second->children.size(), 2u);
  EXPECT_EQ(int{second->children[0].node.valueRow}, int{secondTable.rows[0].node.valueRow});
  EXPECT_EQ(second->children[1].node.status, 'z');
  // The counters start at 1, so 0 is free to mean that a row has no stored values.
  EXPECT_EQ(int{second->children[1].node.valueRow}, 0);
  // Hand computation: construction sum of 310 = cells 0 .. 1, production
  // sum = cells 2 .. 3; cell 4 after the horizon stays out of both.
  EXPECT_EQ(top(t, 310)->cells, (std::vector<double>{0, 0, 40, 5, -45, 0, 45}));
  // Cell by cell 299 + 306 + 310: cell 1 is 100 + 10 + 0 = 110, cell 2 is 20 + 5 + 40 = 65, and
  // the production sum is 20 + 5 + 45 = 70.
  EXPECT_EQ(top(t, 309)->cells, (std::vector<double>{0, 110, 65, 5, -45, 110, 70}));
  // Row 300 stays empty here because the foreign summary, table 61, is not written in this test.
  EXPECT_EQ(top(t, 300)->node.status, 'z');
  EXPECT_EQ(int{t.record.titleKey}, 557);
}

TEST_F(InvestmentSummary, YearlyPhaseSumsComeFromThePeriodSummaryOrAreZero) {
  write_sources(0, valuesPerPeriod);
  write_sources(3, valuesPerYear);
  write_working_capital(45, valuesPerPeriod, {3, 4, 40, 5, -52, 0, 0});
  write_working_capital(48, valuesPerYear, {3, 4, 40, 5, -52, 0, 0});
  write_investment_summary(62, &nodes_, &perYear_, 1, 2, kSlot);
  const ReadTable alone = read_table(62);
  // Table 59 does not exist yet, so the phase sums in cells 5 and 6 have no source and stay 0.
  EXPECT_EQ(top(alone, 310)->cells, (std::vector<double>{3, 4, 40, 5, -52, 0, 0}));

  // The period summary has to come before the yearly one, which takes its phase sums from it.
  write_investment_summary(59, &nodes_, &perPeriod_, 0, 2, kSlot);
  write_investment_summary(62, &nodes_, &perYear_, 1, 2, kSlot);
  const ReadTable t = read_table(62);
  // The construction sum 3 + 4 of table 59; the rest of cells 0 .. 3.
  EXPECT_EQ(top(t, 310)->cells, (std::vector<double>{3, 4, 40, 5, -52, 7, 45}));
}

TEST_F(InvestmentSummary, MissingSourcesGiveEmptyRowsAndTheForeignShareIsLinked) {
  write_investment_summary(59, &nodes_, &perPeriod_, 0, 2, kSlot);
  write_investment_summary(61, &nodes_, &perPeriod_, 0, 1, kSlot);
  const ReadTable empty = read_table(59);
  for (const ReadRow& r : empty.rows) EXPECT_EQ(r.node.status, 'z') << r.node.key;

  write_sources(0, valuesPerPeriod);
  write_working_capital(45, valuesPerPeriod, {0, 0, 40, 0, -40, 0, 0});
  write_working_capital(47, valuesPerPeriod, {0, 0, 10, 0, -10, 0, 0});
  write_investment_summary(59, &nodes_, &perPeriod_, 0, 2, kSlot);
  // Table 61 follows table 59 because its share row divides by the totals of 59: in 2002 these are
  // 20 + 5 + 40 = 65.
  write_investment_summary(61, &nodes_, &perPeriod_, 0, 1, kSlot);
  const ReadTable foreign = read_table(61);
  const ReadTable total = read_table(59);
  const ReadRow* share = top(foreign, 301);
  ASSERT_EQ(share->node.status, 'd');
  // The foreign table's 299 and 306 come from tables 3 and 19, which are
  // missing: only its working capital counts, 10 of the total 65 in 2002.
  EXPECT_DOUBLE_EQ(share->cells[2], 10.0 / 65.0 * 100.0);
  // Table 59 was stored before the share existed, so it is the writing of table 61 that links row
  // 300 to the share's values.
  EXPECT_EQ(int{top(total, 300)->node.valueRow}, int{share->node.valueRow});
}

}  // namespace
