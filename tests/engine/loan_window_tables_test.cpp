// A loan as the loan window stores it reaches the loan table: a local loan
// drawing 1000 on 15 March 2004 shows the 1000 in 2004 of table 7 (horizon
// from 31 Dec 2003: construction 2004, production 2005 to 2009).
#include <gtest/gtest.h>

#include <memory>

#include "engine/items/loan_item.h"
#include "engine/tables/loan_tables.h"
#include "loan_project_fixture.h"
#include "model/loans/loan_work.h"
#include "model/project_slot.h"
#include "model/tree/root_types.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

// Takes a loan through the loan window's steps of initialising, accepting dated entries and
// storing, then puts the stored loan into a project and reads its drawing back from table 7. The
// dates are recomputed before the baselines are taken and again after the entries. Computing and
// writing come last, once the loan has joined the project.
constexpr int kSlot = 3;

TEST(LoanWindowTables, AStoredDrawingCountsInItsYear) {
  StoreFolder folder;
  HorizonShape shape;
  shape.firstYear = 2004;
  shape.constructionPeriods = 1;
  shape.productionPeriods = 5;
  TestProject project(kSlot, shape);
  create_work_files(kSlot);

  LoanWork work;
  init_loan_work(work, nullptr, 0, 0, kSlot);
  recompute_loan_dates(work, kSlot);
  // Both baselines are copied before the entries below, so they keep the dates as first computed.
  work.openRepayStart = work.loan.image.repayStartDate;
  work.baselineCapitaliseUntil = work.loan.image.capitaliseUntil;
  accept_dated_entry(work, DatedList::drawings, 1, date_of(15, 3, 2004), 1000.0, kSlot);
  accept_dated_entry(work, DatedList::rates, 1, date_of(15, 3, 2004), 8.0, kSlot);
  recompute_loan_dates(work, kSlot);
  std::unique_ptr<ItemData> committed;
  ASSERT_EQ(store_loan_work(work, committed, kSlot), 0);
  // Ownership passes straight from the base pointer to the new one; the cast relies on the stored
  // object being a LoanData.
  std::unique_ptr<LoanData> loan(static_cast<LoanData*>(committed.release()));

  InputItem* root = project.add_root(kindFinancing, rootLoansA, 331);
  project.add_loan(root, 41, std::move(loan));
  std::int32_t nodes = 1, perPeriod = 1, perYear = 1;
  compute_loan_item(slots[kSlot].data.itemRoot(rootLoansA), 0, kSlot);
  compute_loan_item(slots[kSlot].data.itemRoot(rootLoansB), 0, kSlot);
  write_loan_group_tables(&nodes, &perPeriod, &perYear, kSlot);
  write_loan_total_tables(&nodes, &perPeriod, &perYear, kSlot);

  const ReadTable t7 = read_table(7);
  ASSERT_TRUE(t7.found);
  ASSERT_EQ(t7.rows.size(), 1u);
  const ReadRow& drawings = t7.rows[0].children[0];
  // Cell 1 is 2004, the year of the drawing; cell 2 is 2005, with nothing drawn.
  EXPECT_NEAR(drawings.cells[1], 1000.0, 1e-9);
  EXPECT_NEAR(drawings.cells[2], 0.0, 1e-9);
}

}  // namespace
