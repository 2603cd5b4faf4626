// Table 74: the employment figures of the reference year and of the two
// entered groups against the investment of table 59.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/indicators/employment_table.h"
#include "loan_project_fixture.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

// Each test sets yearly figures in economicArrays and, where needed, the investment in table 59
// and the entered amounts in the economic settings; run() then writes table 74 and reads it back.
// Row 538 comes from the arrays, row 539 from the entered groups 540 and 541, and row 542 combines
// both before dividing.
constexpr int kSlot = 0;

void expect_cells(const ReadRow* row, std::vector<double> expected) {
  ASSERT_NE(row, nullptr);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(row->cells[i], expected[i], 0.005) << "cell " << i;
}

// One construction and three production years: the first production year is
// accounting year 2.
class EmploymentTableTest : public testing::Test {
 protected:
  void SetUp() override {
    create_work_files(kSlot);
    data().economicArrays.assign(20, std::vector<double>(6, 0.0));
  }
  ProjectData& data() { return slots[kSlot].data; }
  // The totals are a18 and a14, and a19 and a15 are parts of them. With 50 and 20 the row shows
  // 20, 50 - 20 = 30 and 50.
  void set_year(int year, double a18, double a19, double a14, double a15) {
    data().economicArrays[18][static_cast<std::size_t>(year)] = a18;
    data().economicArrays[19][static_cast<std::size_t>(year)] = a19;
    data().economicArrays[14][static_cast<std::size_t>(year)] = a14;
    data().economicArrays[15][static_cast<std::size_t>(year)] = a15;
  }
  void write_investment(double construction, double rest) {
    // Per period: 4 periods + 4 cells; the phase sums are the last two.
    write_test_table(59, valuesPerPeriod, 8, {TestRow{309, 3, 'd', {0, 0, 0, 0, 0, 0, construction, rest}, {}}},
                     &nodes_, &rows_);
  }
  ReadTable run() {
    write_table_74(74, &nodes_, &fixed_, kSlot);
    return read_table(74);
  }

  // Declared before the project so that it is destroyed after it.
  StoreFolder folder_;
  TestProject project_{kSlot};
  std::int32_t nodes_ = 1;
  std::int32_t rows_ = 1;
  std::int32_t fixed_ = 1;
};

// Investment is 600 + 400 = 1000. Cells 4 to 6 divide the counts by it (20 / 1000 = 0.02); cells 7
// to 9 divide it by a15, a14 - a15 and a14: 1000 / 100, 1000 / 300, 1000 / 400. In row 542 cell 7
// is 1500 / (100 + 2) = 14.71.
TEST_F(EmploymentTableTest, ProjectRowEnteredGroupsAndTheirSum) {
  set_year(2, 50, 20, 400, 100);
  write_investment(600, 400);
  data().economicSettings = std::make_unique<EconomicSettings>();
  // Five amounts per group; the second group is all zeros, so row 541 gets status 'z'.
  const double e[10] = {10, 5, 2, 3, 500, 0, 0, 0, 0, 0};
  for (int k = 0; k < 10; ++k) data().economicSettings->employmentAmounts[k] = e[k];
  const std::int32_t root = nodes_;
  const ReadTable t = run();
  ASSERT_TRUE(t.found);
  EXPECT_EQ(int{t.record.rowCount}, 3);
  EXPECT_EQ(int{t.record.nodeCount}, 5);
  EXPECT_EQ(int{t.record.rootNode}, root);
  EXPECT_EQ(int{t.record.valueFileType}, valuesFixedColumns);
  EXPECT_EQ(int{t.record.columnGroups[3].numberOffset}, 7);
  expect_cells(t.top(538), {20, 30, 50, 1000, 0.02, 0.03, 0.05, 10, 3.33, 2.5});
  const ReadRow* entered = t.top(539);
  expect_cells(entered, {10, 5, 15, 500, 0.02, 0.01, 0.03, 250, 166.67, 100});
  ASSERT_EQ(entered->children.size(), 2u);
  expect_cells(entered->child(540), {10, 5, 15, 500, 0.02, 0.01, 0.03, 250, 166.67, 100});
  EXPECT_EQ(entered->child(541)->node.status, 'z');
  // Ratios of the sums, not sums of the ratios.
  expect_cells(t.top(542), {30, 35, 65, 1500, 0.02, 0.0233, 0.0433, 14.71, 4.95, 3.70});
  EXPECT_EQ(int{t.rows.back().node.nextSibling}, 0);
}

// A missing investment counts as 0, and dividing by it must give 0 rather than infinity; the
// counts themselves still appear.
TEST_F(EmploymentTableTest, WithoutInvestmentRowOrSettingsTheRatiosAreZero) {
  set_year(2, 50, 20, 400, 100);
  const ReadTable t = run();
  expect_cells(t.top(538), {20, 30, 50, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(t.top(539)->node.status, 'z');
  expect_cells(t.top(542), {20, 30, 50, 0, 0, 0, 0, 0, 0, 0});
}

TEST_F(EmploymentTableTest, AReferenceYearOutsideTheArraysReadsZeros) {
  set_year(2, 50, 20, 400, 100);
  set_year(4, 7, 7, 7, 7);
  write_investment(600, 400);
  // The investment does not depend on the reference year, so cell 3 stays at 1000.
  for (int index : {-1, -3, 60, 32767}) {
    data().horizon().referenceYearIndex = static_cast<std::int16_t>(index);
    const ReadTable t = run();
    EXPECT_EQ(t.top(538)->cells[0], 0.0) << index;
    EXPECT_EQ(t.top(538)->cells[3], 1000.0) << index;
  }
  // The index counts from the first production year: 2 + 2 is accounting year 4, where a19 is 7.
  data().horizon().referenceYearIndex = 2;
  EXPECT_EQ(run().top(538)->cells[0], 7.0);
}

}  // namespace
