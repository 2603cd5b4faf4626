// The loan tables 7 to 16 as written into the table store.
#include <gtest/gtest.h>

#include <string>

#include "engine/items/loan_item.h"
#include "engine/tables/loan_tables.h"
#include "loan_project_fixture.h"
#include "model/project_slot.h"
#include "model/tree/root_types.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

// Small projects with loans simple enough to compute by hand are built in slot 3, computed,
// written into the table store and read back as trees of headings, rows and fee rows. Loans must
// be computed before the tables are written, and the node and value-row counters are passed on
// from one write call to the next. The cases cover the split between table 7 for local and table 8
// for foreign amounts, total and sum blocks, projects without loans and yearly values from
// half-year periods. The column groups are tested on a bare record without a store.
constexpr int kSlot = 3;

// 1000 drawn on 1 January 2001 at 10 %, two yearly instalments from
// 31 December 2002: interest 100 in 2001 and 2002, 50 in 2003.
std::unique_ptr<LoanData> simple_loan(int currency, int column, int feeColumn) {
  auto loan = TestProject::make_loan();
  loan->image.header.currency = static_cast<std::uint8_t>(currency);
  loan->image.header.currencyColumn = static_cast<std::int16_t>(column);
  // The fee column is set apart from the currency column, so the principal can land in table 7
  // while the fees land in table 8.
  loan->image.feeColumn = static_cast<std::uint8_t>(feeColumn);
  loan->drawings.push_back({1000.0, date_of(1, 1, 2001)});
  loan->rateChanges.push_back({10.0, date_of(1, 1, 2001)});
  loan->image.repaymentType = 0;
  // Two instalments on 1000 are 500 each; the full 1000 stays outstanding through 2002 and 500
  // through 2003.
  loan->image.repaymentCount = 2;
  loan->image.firstRepayDate = date_of(31, 12, 2002);
  // One percent of the 1000 drawn gives the fee of 10 expected in the first year.
  loan->image.agencyPercent = 1.0;
  return loan;
}

// Serves the cases on the default horizon. Members are constructed in declaration order before
// SetUp runs, so the store folder and the project exist when the work files are created.
class LoanTables : public testing::Test {
 protected:
  void SetUp() override { create_work_files(kSlot); }

  // Computes both roots and writes tables 7 to 16.
  void write_all() {
    compute_loan_item(slots[kSlot].data.itemRoot(rootLoansA), 0, kSlot);
    compute_loan_item(slots[kSlot].data.itemRoot(rootLoansB), 0, kSlot);
    write_loan_group_tables(&nodes_, &perPeriod_, &perYear_, kSlot);
    write_loan_total_tables(&nodes_, &perPeriod_, &perYear_, kSlot);
  }

  StoreFolder folder_;
  TestProject project_{kSlot};
  // The writers share these counters through pointers. They start at 1, and perPeriod_ is still 1
  // after a run with zero rows alone, since such rows take no space in the value file.
  std::int32_t nodes_ = 1;
  std::int32_t perPeriod_ = 1;
  std::int32_t perYear_ = 1;
};

// The eleven keys of a block in table order (seven rows, four fee rows).
const std::int32_t blockKeys[] = {312, 313, 314, 453, 315, 316, 317};
// Index 1, key 318, is the agency fee that the cases look up by position.
const std::int32_t feeKeys[] = {321, 318, 319, 320};

// Checks the nodes of one block, not its values. The size assertions come before the loops that
// index the children; a fatal assertion leaves just this helper, and gtest allows it only in
// functions returning void.
void expect_block_shape(const ReadRow& heading) {
  EXPECT_EQ(+heading.node.status, 'h');
  EXPECT_EQ(+heading.node.childCount, 7);
  EXPECT_EQ(+heading.node.expandFlag, 1);
  ASSERT_EQ(heading.children.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    const RowNode& n = heading.children[static_cast<std::size_t>(i)].node;
    EXPECT_EQ(+n.key, blockKeys[i]);
    EXPECT_EQ(+n.subKey, 3);
    EXPECT_EQ(+n.level, 3);
    EXPECT_EQ(+n.depth, 1);
  }
  // The fee row is the last of the seven, so it carries the block end mark, and its four children
  // sit one depth lower.
  const ReadRow& fees = heading.children[6];
  EXPECT_EQ(+fees.node.blockEnd, 1);
  ASSERT_EQ(fees.children.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(+fees.children[static_cast<std::size_t>(i)].node.key, feeKeys[i]);
    EXPECT_EQ(+fees.children[static_cast<std::size_t>(i)].node.depth, 2);
  }
}

// Goes by status 'z' of the rows and their nested fee rows, not by cell values. The heading is
// left out because it has status 'h' even in an all-zero block.
bool all_zero_rows(const ReadRow& heading) {
  for (const ReadRow& r : heading.children) {
    if (r.node.status != 'z') return false;
    for (const ReadRow& f : r.children) {
      if (f.node.status != 'z') return false;
    }
  }
  return true;
}

TEST_F(LoanTables, OneLocalLoan) {
  InputItem* root = project_.add_root(kindFinancing, rootLoansA, 331);
  project_.add_loan(root, 41, simple_loan(0, 0, 0));
  write_all();

  const ReadTable t7 = read_table(7);
  ASSERT_TRUE(t7.found);
  EXPECT_EQ(+t7.record.titleKey, 311);
  EXPECT_EQ(+t7.record.rowCount, 1);
  // One heading, seven rows and four fee rows make 12 nodes; a single loan gets no total block.
  EXPECT_EQ(+t7.record.nodeCount, 12);
  // Four periods plus four further cells. Cell 1 is the first year, and the row total sits at the
  // number of periods plus 2, here cell 6.
  EXPECT_EQ(+t7.record.rowWidth, 4 + 4);
  EXPECT_EQ(+t7.record.currencyColumn, 0);
  ASSERT_EQ(t7.rows.size(), 1u);
  EXPECT_EQ(+t7.rows[0].node.key, 41);
  EXPECT_EQ(+t7.rows[0].node.nextSibling, 0);
  expect_block_shape(t7.rows[0]);
  // hand computation: drawings 1000 in 2001; repaid 500 + 500; balance 1000,
  // 500, 0; interest 100, 100, 50; agency fee 10; the total cell sums the row.
  const ReadRow& drawings = t7.rows[0].children[0];
  EXPECT_NEAR(drawings.cells[1], 1000.0, 1e-9);
  EXPECT_NEAR(drawings.cells[6], 1000.0, 1e-9);
  const ReadRow& balance = t7.rows[0].children[2];
  EXPECT_NEAR(balance.cells[1], 1000.0, 1e-9);
  EXPECT_NEAR(balance.cells[2], 500.0, 1e-9);
  EXPECT_EQ(balance.cells[3], 0.0);
  EXPECT_EQ(balance.cells[6], 0.0);                     // no total for the balance
  EXPECT_EQ(+t7.rows[0].children[3].node.status, 'z');  // nothing unexplained in one currency
  const ReadRow& interest = t7.rows[0].children[5];
  EXPECT_NEAR(interest.cells[6], 250.0, 1e-9);
  const ReadRow& fees = t7.rows[0].children[6];
  EXPECT_NEAR(fees.cells[1], 10.0, 1e-9);
  EXPECT_NEAR(fees.children[1].cells[1], 10.0, 1e-9);  // agency fee
  EXPECT_EQ(+fees.children[0].node.status, 'z');

  // Table 8 has no loans: one total block of zero rows.
  const ReadTable t8 = read_table(8);
  ASSERT_TRUE(t8.found);
  EXPECT_EQ(+t8.record.rowCount, 1);
  EXPECT_EQ(+t8.record.currencyColumn, 1);
  ASSERT_EQ(t8.rows.size(), 1u);
  // Key 322 marks a total block; a table with a loan in it starts with that loan's own key
  // instead.
  EXPECT_EQ(+t8.rows[0].node.key, 322);
  expect_block_shape(t8.rows[0]);
  EXPECT_TRUE(all_zero_rows(t8.rows[0]));

  // The per-year tables follow, in the per-year value file.
  const ReadTable t9 = read_table(9);
  EXPECT_EQ(+t9.record.valueFileType, 1);
  EXPECT_NEAR(t9.rows[0].children[0].cells[1], 1000.0, 1e-9);
  EXPECT_TRUE(read_table(10).found);
}

TEST_F(LoanTables, LocalPrincipalWithForeignFeesIsInBothTables) {
  InputItem* root = project_.add_root(kindFinancing, rootLoansA, 331);
  project_.add_loan(root, 41, simple_loan(0, 0, 1));
  write_all();
  const ReadTable t7 = read_table(7);
  const ReadTable t8 = read_table(8);
  ASSERT_EQ(t7.rows.size(), 1u);
  ASSERT_EQ(t8.rows.size(), 1u);
  EXPECT_EQ(+t8.rows[0].node.key, 41);
  const ReadRow& local = t7.rows[0];
  const ReadRow& foreign = t8.rows[0];
  EXPECT_EQ(+local.children[6].node.status, 'z');  // fees are foreign
  EXPECT_NEAR(local.children[0].cells[1], 1000.0, 1e-9);
  // Index 6, the fee row, is left out because it is the one row with a foreign amount.
  for (int i : {0, 1, 2, 3, 4, 5}) {
    EXPECT_EQ(+foreign.children[static_cast<std::size_t>(i)].node.status, 'z') << "row " << blockKeys[i];
  }
  EXPECT_NEAR(foreign.children[6].cells[1], 10.0, 1e-9);
}

TEST_F(LoanTables, TwoLoansHaveATotalBlock) {
  InputItem* root = project_.add_root(kindFinancing, rootLoansA, 331);
  // Loan 41 sits in a subgroup and loan 42 directly under the root. The table lists both as flat
  // blocks, and the group's key 50 gets none.
  InputItem* group = project_.add_item(root, kindFinancing, 50);
  project_.add_loan(group, 41, simple_loan(0, 0, 0));
  project_.add_loan(root, 42, simple_loan(0, 0, 0));
  write_all();
  const ReadTable t7 = read_table(7);
  EXPECT_EQ(+t7.record.rowCount, 3);
  // Two loans and the total make three blocks of 12 nodes.
  EXPECT_EQ(+t7.record.nodeCount, 36);
  ASSERT_EQ(t7.rows.size(), 3u);
  EXPECT_EQ(+t7.rows[0].node.key, 41);
  EXPECT_EQ(+t7.rows[1].node.key, 42);
  EXPECT_EQ(+t7.rows[2].node.key, 322);
  EXPECT_EQ(+t7.rows[2].node.style, 0);
  // hand computation: the total block sums both loans
  EXPECT_NEAR(t7.rows[2].children[0].cells[1], 2000.0, 1e-9);
  // At the end of 2002 each loan still owes 500.
  EXPECT_NEAR(t7.rows[2].children[2].cells[2], 1000.0, 1e-9);
  EXPECT_NEAR(t7.rows[2].children[6].children[1].cells[6], 20.0, 1e-9);
}

TEST_F(LoanTables, MixedCurrenciesAndTheSumBlock) {
  // Currency 1 is worth 2 of currency 0 and has 10 % inflation a year, so
  // its balance changes from year to year in currency 0: row 453 shows it.
  project_.set_currency_ratio(1, 2.0);
  ProjectData& data = slots[kSlot].data;
  data.image.inflationEnabled = 1;
  project_.set_constant_inflation(1, 10.0);
  InputItem* rootA = project_.add_root(kindFinancing, rootLoansA, 331);
  InputItem* rootB = project_.add_root(kindFinancing, rootLoansB, 332);
  project_.add_loan(rootA, 41, simple_loan(0, 0, 0));
  // Currency, principal and fees are all foreign here, so this loan leaves nothing in table 7 and
  // neither table needs a total block.
  project_.add_loan(rootB, 42, simple_loan(1, 1, 1));
  write_all();

  const ReadTable t7 = read_table(7);
  const ReadTable t8 = read_table(8);
  ASSERT_EQ(t7.rows.size(), 1u);
  ASSERT_EQ(t8.rows.size(), 1u);
  EXPECT_EQ(+t7.rows[0].node.key, 41);
  EXPECT_EQ(+t8.rows[0].node.key, 42);
  // hand computation: 1000 x 2 / 1.1 in the first accounting year
  EXPECT_NEAR(t8.rows[0].children[0].cells[1], 2000.0 / 1.1, 1e-9);
  const ReadRow& diff = t8.rows[0].children[3];
  EXPECT_EQ(+diff.node.status, 'd');
  const ReadRow& bal = t8.rows[0].children[2];
  const ReadRow& rep = t8.rows[0].children[1];
  // 2002: balance 500 x 2 / 1.21 after 1000 x 2 / 1.1, repaid 500 x 2 / 1.21
  EXPECT_NEAR(diff.cells[2], bal.cells[2] - bal.cells[1] + rep.cells[2], 1e-9);
  // In numbers, 826.45 - 1818.18 + 826.45 = -165.29: the change in the balance that the repayment
  // does not explain.
  EXPECT_NEAR(diff.cells[2], 2000.0 / 1.21 - 2000.0 / 1.1, 1e-9);

  for (int table : {11, 12, 13, 14, 15, 16}) {
    SCOPED_TRACE("table " + std::to_string(table));
    const ReadTable t = read_table(table);
    ASSERT_TRUE(t.found);
    EXPECT_EQ(+t.record.rowCount, 3);
    EXPECT_EQ(+t.record.nodeCount, 36);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(+t.rows[0].node.key, 331);
    EXPECT_EQ(+t.rows[1].node.key, 332);
    EXPECT_EQ(+t.rows[2].node.key, 322);
    // The sum over both roots has style 4, unlike the total over the loans of table 7, which has
    // style 0.
    EXPECT_EQ(+t.rows[2].node.style, 4);
    for (int r = 0; r < 7; ++r) {
      const ReadRow& a = t.rows[0].children[static_cast<std::size_t>(r)];
      const ReadRow& b = t.rows[1].children[static_cast<std::size_t>(r)];
      const ReadRow& s = t.rows[2].children[static_cast<std::size_t>(r)];
      // The sum must hold in each cell of the seven rows, balance and row 453 included.
      for (std::size_t i = 0; i < s.cells.size(); ++i) {
        EXPECT_NEAR(s.cells[i], a.cells[i] + b.cells[i], 1e-9) << "row " << blockKeys[r] << " cell " << i;
      }
    }
  }
  const ReadTable t12 = read_table(12);
  EXPECT_TRUE(all_zero_rows(t12.rows[1]));  // the foreign loan has no local part
  EXPECT_NEAR(t12.rows[0].children[0].cells[1], 1000.0, 1e-9);
}

// Without roots table 7 shrinks to one zero block, whereas table 11 keeps its three blocks.
TEST_F(LoanTables, WithoutLoanRoots) {
  write_all();
  const ReadTable t7 = read_table(7);
  ASSERT_EQ(t7.rows.size(), 1u);
  EXPECT_TRUE(all_zero_rows(t7.rows[0]));
  const ReadTable t11 = read_table(11);
  ASSERT_EQ(t11.rows.size(), 3u);
  for (const ReadRow& block : t11.rows) EXPECT_TRUE(all_zero_rows(block));
  EXPECT_EQ(perPeriod_, 1);  // nothing stored
}

TEST(LoanTableRows, BalanceOfAYearIsThatOfItsLastPeriod) {
  StoreFolder folder;
  HorizonShape h;
  h.monthsPerPeriod = 6;
  // Two plus four half-year periods make three years, hence the row width of 3 + 4 and the total
  // in cell 5.
  h.constructionPeriods = 2;
  h.productionPeriods = 4;
  TestProject project(kSlot, h);
  create_work_files(kSlot);
  InputItem* root = project.add_root(kindFinancing, rootLoansA, 331);
  auto loan = simple_loan(0, 0, 0);
  loan->image.repaymentFrequency = 1;
  loan->image.repaymentCount = 4;
  loan->image.firstRepayDate = date_of(30, 6, 2002);
  project.add_loan(root, 41, std::move(loan));
  std::int32_t nodes = 1, periodRows = 1, yearRows = 1;
  compute_loan_item(root, 0, kSlot);
  write_loan_group_tables(&nodes, &periodRows, &yearRows, kSlot);
  const ReadTable t9 = read_table(9);
  ASSERT_EQ(t9.rows.size(), 1u);
  EXPECT_EQ(+t9.record.rowWidth, 3 + 4);
  // hand computation: 250 repaid at the end of each half year of 2002 and
  // 2003; years 2001, 2002, 2003 end with 1000, 500, 0
  const ReadRow& balance = t9.rows[0].children[2];
  EXPECT_NEAR(balance.cells[1], 1000.0, 1e-9);
  // The half years of 2002 end with 750 and 500; adding them as for a flow would give 1250.
  EXPECT_NEAR(balance.cells[2], 500.0, 1e-9);
  EXPECT_EQ(balance.cells[3], 0.0);
  EXPECT_EQ(balance.cells[5], 0.0);
  const ReadRow& repaid = t9.rows[0].children[1];
  // Repayments are flows, so the year adds its two periods: 250 + 250.
  EXPECT_NEAR(repaid.cells[2], 500.0, 1e-9);
  EXPECT_NEAR(repaid.cells[5], 1000.0, 1e-9);
}

// Columns count from 1. With c construction periods, construction covers s + 2 to s + c + 1,
// production s + c + 2 to s + n + 1, and the total is at s + n + 2: first 3 to 4, 5 to 8 and 9.
TEST(LoanTableColumns, GroupsPerPeriodAndPerYear) {
  TableRecord r = make_table_record();
  // n = 6 periods, 2 of construction, opening values shown (s = 1)
  set_loan_column_groups(r, perPeriod, 6, 2, 1);
  const int periodGroups[5][6] = {
      {1, 1, 323, 3, 8, 322}, {3, 4, 304, 3, 1, 3}, {5, 8, 305, 3, 3, 5}, {9, 9, 324, 3, 7, 1}, {2, 2, 555, 3, 0, 322}};
  for (int g = 0; g < 5; ++g) {
    const ColumnGroup& cg = r.columnGroups[g];
    EXPECT_EQ(+cg.groupMark, 3);
    EXPECT_EQ(+cg.firstColumn, periodGroups[g][0]) << "group " << g;
    EXPECT_EQ(+cg.lastColumn, periodGroups[g][1]) << "group " << g;
    EXPECT_EQ(+cg.headingKey, periodGroups[g][2]) << "group " << g;
    EXPECT_EQ(+cg.groupStyle, periodGroups[g][3]) << "group " << g;
    EXPECT_EQ(+cg.numberOffset, periodGroups[g][4]) << "group " << g;
    EXPECT_EQ(+cg.columnKind, periodGroups[g][5]) << "group " << g;
  }
  // n = 3 years, no opening values: the last two groups are empty.
  set_loan_column_groups(r, perYear, 3, 2, 0);
  // Years are not split into construction and production: group 1 spans all three, and the total
  // moves up to group 2 at column 5.
  EXPECT_EQ(+r.columnGroups[1].firstColumn, 2);
  EXPECT_EQ(+r.columnGroups[1].lastColumn, 4);
  EXPECT_EQ(+r.columnGroups[1].columnKind, 4);
  EXPECT_EQ(+r.columnGroups[2].firstColumn, 5);
  // The record is reused and group 3 began at column 9 after the first call, so these zeros show
  // that unused groups are reset.
  EXPECT_EQ(+r.columnGroups[3].firstColumn, 0);
  EXPECT_EQ(+r.columnGroups[3].groupMark, 0);
  EXPECT_EQ(+r.columnGroups[4].lastColumn, 0);
  // No construction periods: no construction group, production from s + 2.
  set_loan_column_groups(r, perPeriod, 4, 0, 0);
  EXPECT_EQ(+r.columnGroups[1].firstColumn, 0);
  EXPECT_EQ(+r.columnGroups[2].firstColumn, 2);
  // The offset is the number of construction periods plus 1: 3 for two of them, 1 for none.
  EXPECT_EQ(+r.columnGroups[2].numberOffset, 1);
}

}  // namespace
