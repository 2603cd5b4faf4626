// Per-year tables of a horizon that ends inside an accounting year: the
// partial last year has a column of its own, like every other year.
#include <gtest/gtest.h>

#include "engine/items/investment_item.h"
#include "engine/items/loan_item.h"
#include "engine/tables/investment_tables.h"
#include "engine/tables/loan_tables.h"
#include "engine/tables/tables_17_22.h"
#include "invest_fixture.h"
#include "model/project_slot.h"
#include "model/tree/root_types.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

constexpr int kSlot = 3;

// Half-year periods from January 2001, one of construction, closing in
// December; the last period (January to June 2003) ends six months before
// its year closes. Years: 2001 (periods 1, 2), 2002 (3, 4), 2003 (5).
class PartialYearTables : public testing::Test {
 protected:
  PartialYearTables() : project(kSlot, HorizonShape{1, 2001, 6, 1, 4, 12}) { create_work_files(kSlot); }
  ~PartialYearTables() override { close_work_files(); }

  InputItem* investment_root(int rootType, int name) {
    InputItem* root = project.add_root(kindInvestment, rootType, name);
    auto block = make_investment(kSlot, 4);
    block->entries[5].amount = 1000.0;  // the last half year
    add_investment(project, root, name + 1, std::move(block));
    compute_investment_item(root, 0, kSlot);
    return root;
  }

  StoreFolder store;
  TestProject project;
  std::int32_t nodes = 1, periodRows = 1, yearRows = 1;
};

TEST_F(PartialYearTables, TheLastHalfYearHasItsColumnInTables4And9And20) {
  const ProjectSlot& s = slots[kSlot];
  ASSERT_EQ(s.data.yearCount(), 3);
  EXPECT_EQ(s.periodYear, (std::vector<std::int16_t>{0, 1, 1, 2, 2, 3, 4}));

  investment_root(rootInvestment, 100);
  investment_root(rootPreProduction, 600);
  InputItem* loans = project.add_root(kindFinancing, rootLoansA, 331);
  auto loan = TestProject::make_loan();
  loan->drawings.push_back({500.0, date_of(1, 2, 2003)});
  loan->rateChanges.push_back({0.0, date_of(1, 1, 2001)});
  loan->image.firstRepayDate = date_of(31, 12, 2004);
  project.add_loan(loans, 41, std::move(loan));
  compute_loan_item(loans, 0, kSlot);

  write_investment_tables(4, perYear, columnTotal, &nodes, &yearRows, kSlot);
  write_loan_group_tables(&nodes, &periodRows, &yearRows, kSlot);
  write_loan_total_tables(&nodes, &periodRows, &yearRows, kSlot);
  write_second_list_tables(17, perPeriod, columnTotal, &nodes, &periodRows, kSlot);
  write_second_list_tables(20, perYear, columnTotal, &nodes, &yearRows, kSlot);

  // n = 3 years: cells 0 before, 1 .. 3 the years, 4 after the horizon.
  TableRecord record{};
  const std::vector<StoredRow> t4 = read_stored_table(4, &record);
  EXPECT_EQ(+record.rowWidth, 3 + 4);
  ASSERT_FALSE(t4.empty());
  ASSERT_EQ(t4[0].cells.size(), 7u);
  EXPECT_EQ(t4[0].cells[3], 1000.0);
  EXPECT_EQ(t4[0].cells[4], 0.0);

  const ReadTable t9 = read_table(9);
  ASSERT_TRUE(t9.found);
  EXPECT_EQ(+t9.record.rowWidth, 3 + 4);
  ASSERT_EQ(t9.rows.size(), 1u);
  const ReadRow& drawings = t9.rows[0].children[0];
  EXPECT_EQ(drawings.cells[3], 500.0);
  EXPECT_EQ(drawings.cells[4], 0.0);

  const std::vector<StoredRow> t20 = read_stored_table(20, &record);
  EXPECT_EQ(+record.rowWidth, 3 + 4);
  ASSERT_FALSE(t20.empty());
  EXPECT_EQ(t20[0].cells[3], 1000.0);
  EXPECT_EQ(t20[0].cells[4], 0.0);
}

}  // namespace
