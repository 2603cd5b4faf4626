// The frame of the time tables: layout, row storing, amending earlier
// tables, and the year vectors.
#include <gtest/gtest.h>

#include <vector>

#include "engine/items/calc_array.h"
#include "engine/items/financing_item.h"
#include "engine/items/investment_item.h"
#include "engine/items/loan_array.h"
#include "engine/items/loan_item.h"
#include "engine/tables/time_table.h"
#include "engine/tables/year_vectors.h"
#include "loan_project_fixture.h"
#include "model/project_slot.h"
#include "support/store_fixture.h"
#include "table_reader.h"

namespace {

// Checks the frame that the time tables share and the vectors that later tables take from project
// data and from stored rows. The layout test needs no store; the fixtures create the work files
// first, then begin a table, write its rows and finish it, after which the reader or an amending
// call can work on it. The year vector tests place periods into cells through a map, periodYear
// for years and periodColumn for periods. In both cases a row has n + 4 cells, with the end of the
// horizon in cell n + 1.
constexpr int kSlot = 3;

// The arguments of one layout call and the column groups expected from it. With n = 10 and o = 1
// the end of the horizon stands in column 10 + 1 + 1 = 12 and shows cell 11: a cell number is the
// column number less o.
struct GroupCase {
  const char* name;
  int span, n, m, o;
  std::vector<std::vector<int>> groups;  // first, last, firstIndex, unit per group
};

// Hand layout: per period, n = 10, three construction periods, the opening
// column: the end of the horizon in column 12 (cell 11), construction
// periods in 2 .. 4, production periods in 5 .. 11 (from cell 4), cell 0 in
// column 1.
const GroupCase groupCases[] = {
    {"per period, all groups",
     perPeriod,
     10,
     3,
     1,
     {{12, 12, 11, 1}, {2, 4, 1, 3}, {5, 11, 4, 5}, {1, 1, 0, 0}, {0, 0, 0, 0}}},
    {"per period, no construction",
     perPeriod,
     10,
     0,
     0,
     {{11, 11, 11, 1}, {0, 0, 1, 3}, {1, 10, 1, 5}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {"per year with opening", perYear, 5, 2, 1, {{7, 7, 6, 1}, {2, 6, 1, 4}, {1, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
};

TEST(TimeTableLayout, ColumnGroupsFollowSpanConstructionAndOpeningColumn) {
  for (const GroupCase& c : groupCases) {
    SCOPED_TRACE(c.name);
    TableRecord record = make_table_record();
    set_time_column_groups(record, c.span, c.n, c.m, c.o);
    for (int g = 0; g < 5; ++g) {
      const ColumnGroup& cg = record.columnGroups[g];
      const std::vector<int>& want = c.groups[static_cast<std::size_t>(g)];
      EXPECT_EQ(int{cg.firstColumn}, want[0]) << "group " << g;
      EXPECT_EQ(int{cg.lastColumn}, want[1]) << "group " << g;
      // A group whose first column is 0 is not in use, so its offset and kind are left unchecked;
      // the case without construction lists {0, 0, 1, 3} for such a group.
      if (want[0] != 0) {
        EXPECT_EQ(int{cg.numberOffset}, want[2]) << "group " << g;
        EXPECT_EQ(int{cg.columnKind}, want[3]) << "group " << g;
      }
    }
  }
}

class TimeTableStore : public testing::Test {
 protected:
  void SetUp() override { create_work_files(kSlot); }
  StoreFolder folder_;
  std::int32_t nodes_ = 1;
  std::int32_t rows_ = 1;
};

TEST_F(TimeTableStore, RecordCountsColumnsAndWidthFromTheHorizon) {
  // Three construction and seven production periods make n = 10. The row width is n + 4 = 14, and
  // the columns are the ten periods, the end of the horizon and the opening column, 12 in all.
  TestProject project(kSlot, HorizonShape{1, 2001, 12, 3, 7, 12});
  slots[kSlot].data.image.stbEnabled = 1;
  TimeTable t = begin_time_table(51, 395, 2, perPeriod, columnTotal, true, &nodes_, &rows_, kSlot);
  EXPECT_EQ(int{t.record.columnCount}, 12);
  EXPECT_EQ(int{t.record.rowWidth}, 14);
  EXPECT_EQ(int{t.record.rootNode}, 1);
  // Two top rows were asked for, so nodes 1 and 2 are reserved at once and the counter stands at 3
  // before any row is written.
  EXPECT_EQ(nodes_, 3);
  // With the opening column refused by the flag, the table has 11 columns and group 3 stays
  // unused, although stbEnabled is still set.
  TimeTable hidden = begin_time_table(52, 395, 2, perPeriod, columnTotal, false, &nodes_, &rows_, kSlot);
  EXPECT_EQ(int{hidden.record.columnCount}, 11);
  EXPECT_EQ(int{hidden.record.columnGroups[3].firstColumn}, 0);
}

TEST_F(TimeTableStore, NearZeroCellsAreStoredAsZeroAndZeroRowsTakeNoValueRow) {
  TestProject project(kSlot);
  TimeTable t = begin_time_table(51, 395, 3, perPeriod, columnTotal, false, &nodes_, &rows_, kSlot);
  std::vector<double> row = t.zero_row();
  // Both tiny values, 0.5e-6 and -0.9e-6, lie below the limit under which a cell is stored as
  // exact zero. The second one is the only entry of its row, which makes that row a zero row.
  row[0] = 0.5e-6;
  row[1] = 1.0;
  RowNode a = start_row_node(t, 700, 0, 0);
  // The last argument is the number of the next sibling. The top nodes are reserved in advance, so
  // a row can point to one that is not written yet; 0 ends the chain.
  write_row(t, t.top(0), a, row.data(), t.top(1));
  std::vector<double> zero = t.zero_row();
  zero[2] = -0.9e-6;
  RowNode b = start_row_node(t, 701, 0, 0);
  write_row(t, t.top(1), b, zero.data(), t.top(2));
  std::vector<double> third = t.zero_row();
  third[3] = 2.0;
  RowNode c = start_row_node(t, 702, 0, 0);
  write_row(t, t.top(2), c, third.data(), 0);
  finish_time_table(t);

  const ReadTable read = read_table(51);
  ASSERT_EQ(read.rows.size(), 3u);
  EXPECT_EQ(int{read.rows[0].node.status}, 'd');
  EXPECT_EQ(read.rows[0].cells[0], 0.0);  // exactly, not 0.5e-6
  EXPECT_EQ(read.rows[0].cells[1], 1.0);
  EXPECT_EQ(int{read.rows[1].node.status}, 'z');
  EXPECT_EQ(int{read.rows[1].node.valueRow}, 0);
  EXPECT_EQ(int{read.rows[2].node.valueRow}, 2);  // the zero row used no number
  EXPECT_EQ(int{read.record.nodeCount}, 3);
}

TEST_F(TimeTableStore, HeadingGetsItsTotalAndAChildAddedToAnEarlierTableIsLinked) {
  TestProject project(kSlot);
  TimeTable t = begin_time_table(51, 395, 1, perPeriod, columnTotal, false, &nodes_, &rows_, kSlot);
  // The final 1 asks for one child node, whose number is then found in head.firstChild. The
  // heading is written before its child and gets its values afterwards from store_heading_total.
  RowNode head = start_row_node(t, 700, 0, 1);
  write_heading_row(t.top(0), head, 0);
  std::vector<double> child = t.zero_row();
  child[1] = 5.0;
  RowNode c = start_row_node(t, 701, 1, 0);
  write_row(t, head.firstChild, c, child.data(), 0);
  store_heading_total(t, t.top(0), child.data());
  finish_time_table(t);

  TimeTable later = begin_time_table(52, 395, 1, perPeriod, columnTotal, false, &nodes_, &rows_, kSlot);
  std::vector<double> added = later.zero_row();
  added[2] = 7.0;
  RowNode extra = start_row_node(later, 702, 1, 0);
  // The row's values are stored first, so that the node linked into table 51 already carries its
  // value row number. Numbers come from the counters of table 52, the table being built at that
  // time.
  store_node_row(&extra, added.data(), later.width, later.rowCounter, later.fileType);
  EXPECT_NE(add_child_to_table(51, t.top(0), extra, later.nodeCounter), 0);
  // Table 52 draws two nodes, its own top row and the row given to table 51. Counting one as
  // foreign leaves a nodeCount of 1 for table 52, while table 51 rises to 3.
  ++later.foreignNodes;
  RowNode own = start_row_node(later, 703, 0, 0);
  write_row(later, later.top(0), own, added.data(), 0);
  finish_time_table(later);

  const ReadTable first = read_table(51);
  ASSERT_EQ(first.rows.size(), 1u);
  EXPECT_EQ(first.rows[0].cells[1], 5.0);
  ASSERT_EQ(first.rows[0].children.size(), 2u);
  EXPECT_EQ(int{first.rows[0].children[1].node.key}, 702);
  EXPECT_EQ(first.rows[0].children[1].cells[2], 7.0);
  EXPECT_EQ(int{first.record.nodeCount}, 3);
  EXPECT_EQ(int{read_table(52).record.nodeCount}, 1);

  std::vector<double> more = t.zero_row();
  more[1] = 1.0;
  // The '+' adds to the stored cells: 5 + 1 = 6. The added child's 7 in cell 2 did not change the
  // heading, whose total is not recomputed by linking a child.
  EXPECT_EQ(amend_table_row(51, t.top(0), more.data(), '+', &rows_), 1);
  EXPECT_EQ(read_table(51).rows[0].cells[1], 6.0);
}

// Planning periods of six months over 2001 .. 2003 (closing December):
// per year the two halves of each year are summed.
class YearVectors : public testing::Test {
 protected:
  void SetUp() override { create_work_files(kSlot); }

  // Adds a loan root whose array holds the given amounts in column 0, list position e being
  // planning period e. Inside this helper perPeriod is that list and hides the span constant of
  // the same name. The array size is read from the slot, so the slot's horizon has to be final
  // before the call.
  InputItem* loan_root(int type, int quantity, std::vector<double> perPeriod) {
    InputItem* root = project_.add_root(kindFinancing, type, 331);
    const CalcDims dims = loan_dims(kSlot);
    root->calcArray.assign(dims.size(), 0.0);
    CalcArrayRef a(root->calcArray, dims);
    for (std::size_t e = 0; e < perPeriod.size(); ++e) a.book(static_cast<int>(e), quantity, 0, perPeriod[e]);
    return root;
  }

  StoreFolder folder_;
  TestProject project_{kSlot, HorizonShape{1, 2001, 6, 2, 4, 12}};
};

TEST_F(YearVectors, PeriodsOfAYearAreSummedAndTheEndOfTheHorizonHasItsOwnCell) {
  loan_root(rootLoansA, loanDrawings, {1, 10, 20, 30, 40, 50, 60, 100});
  const ProjectSlot& s = slots[kSlot];
  const int n = time_table_width(perYear, kSlot);
  ASSERT_EQ(n, 3);
  // The cells start at -1 so that the zeros at the end of the row prove that the function clears
  // them.
  std::vector<double> v(7, -1.0);
  fill_loan_in_row(v.data(), s.periodYear, n, perYear, columnTotal, kSlot);
  // Period 0 stays in cell 0, years 1 to 3 take 10 + 20, 30 + 40 and 50 + 60, and the 100 at the
  // end of the horizon goes to cell n + 1 = 4.
  EXPECT_EQ(v, (std::vector<double>{1, 30, 70, 110, 100, 0, 0}));
  std::vector<double> p(10, -1.0);
  fill_loan_in_row(p.data(), s.periodColumn, 6, perPeriod, columnLocal, kSlot);
  EXPECT_EQ(p, (std::vector<double>{1, 10, 20, 30, 40, 50, 60, 100, 0, 0}));
}

TEST_F(YearVectors, LoanChargesAreSubtractedAlsoWithoutAFinancialChargeItem) {
  loan_root(rootLoansA, loanInterestCharged, {0, 0, 0, 5, 5, 5, 5, 0});
  loan_root(rootLoansB, loanAgencyFee, {0, 1, 0, 0, 0, 0, 0, 0});
  const ProjectSlot& s = slots[kSlot];
  std::vector<double> v(7, 0.0);
  std::vector<double> less(7, 100.0);
  // The same charges are added to v and taken from less. Year 1 has the fee of 1 from the second
  // loan root, years 2 and 3 have 5 + 5 of interest from the first, so less falls to 99, 90 and
  // 90.
  fill_loan_charge_row(v.data(), s.periodYear, 3, perYear, columnTotal, less.data(), kSlot);
  EXPECT_EQ(v, (std::vector<double>{0, 1, 10, 10, 0, 0, 0}));
  EXPECT_EQ(less, (std::vector<double>{100, 99, 90, 90, 100, 100, 100}));
}

TEST_F(YearVectors, APartialLastYearGetsItsColumnAndADamagedMapWritesNothingOutside) {
  // Seven half years from January 2001: 2004 holds only its first half.
  TestProject partial(kSlot, HorizonShape{1, 2001, 6, 1, 6, 12});
  // This comes after partial has set the longer horizon in the same slot, because the array needs
  // room for period 8, the end of the horizon with its 9.
  loan_root(rootLoansA, loanDrawings, {0, 1, 1, 1, 1, 1, 1, 1, 9});
  ProjectSlot& s = slots[kSlot];
  const int n = time_table_width(perYear, kSlot);
  ASSERT_EQ(n, 4);
  std::vector<double> v(8, 0.0);
  fill_loan_in_row(v.data(), s.periodYear, n, perYear, columnTotal, kSlot);
  EXPECT_EQ(v, (std::vector<double>{0, 2, 2, 2, 1, 9, 0, 0}));

  s.periodYear[3] = 40;  // beyond the row
  // A row for n = 4 has eight cells; the ninth is a sentinel that has to keep its -7. Period 3 now
  // maps outside and is dropped, so 2002 keeps only the 1 of period 4.
  std::vector<double> guarded(9, -7.0);
  fill_loan_in_row(guarded.data(), s.periodYear, n, perYear, columnTotal, kSlot);
  EXPECT_EQ(guarded[8], -7.0);
  EXPECT_EQ(guarded[2], 1.0);
}

TEST_F(YearVectors, EquityRowsTakeBothKindsOfFinancing) {
  InputItem* equity = project_.add_root(kindFinancing, rootEquity, 500);
  const CalcDims dims = financing_dims(kSlot);
  equity->calcArray.assign(dims.size(), 0.0);
  CalcArrayRef a(equity->calcArray, dims);
  a.book(1, financingPaidIn, 0, 100.0);
  a.book(2, financingReturnPaidIn, 1, 50.0);
  a.book(5, financingPaidBack, 0, 30.0);
  const ProjectSlot& s = slots[kSlot];
  std::vector<double> in(7), out(7);
  fill_equity_in_row(in.data(), s.periodYear, 3, perYear, columnTotal, kSlot);
  fill_equity_out_row(out.data(), s.periodYear, 3, perYear, columnTotal, kSlot);
  // The 100 and the 50 are different quantities in different currency columns, yet both fall in
  // 2001 and the total column adds them to 150. The repayment in period 5 belongs to 2003, cell 3.
  EXPECT_EQ(in, (std::vector<double>{0, 150, 0, 0, 0, 0, 0}));
  EXPECT_EQ(out, (std::vector<double>{0, 0, 0, 30, 0, 0, 0}));
}

TEST_F(YearVectors, RowsOfEarlierTablesArePlacedByTheirOwnCellNumbering) {
  // Each value file numbers its rows separately, so there is one counter per file; nodes are
  // shared. Tables 23 and 101 are in the same file and use one counter.
  std::int32_t nodes = 1, production = 1, years = 1, productionYears = 1;
  // Cost tables count the first production period as cell 1, product
  // tables as cell 0; production runs over periods 3 to 6 (2002, 2003).
  // Costs paid in cash: row 352 less depreciation (350) and financial
  // charges (351); row 349 leaves out the third cost block.
  write_test_table(23, valuesPerProductionPeriod, 8,
                   {TestRow{349, 3, 'd', {0, 1, 1, 1, 1}, {}}, TestRow{350, 3, 'd', {0, 5, 5, 5, 0}, {}},
                    TestRow{351, 3, 'd', {0, 0, 0, 5, 0}, {}}, TestRow{352, 3, 'd', {0, 15, 25, 40, 40}, {}}},
                   &nodes, &production);
  write_test_table(101, valuesPerProductionPeriod, 8, {TestRow{345, 3, 'd', {1, 2, 3, 4}, {}}}, &nodes, &production);
  write_test_table(48, valuesPerYear, 7,
                   {TestRow{364, 3, 'd', {5, 10, 30, 20}, {}}, TestRow{366, 3, 'd', {1, 2, 3, 4, 5, 6, 7}, {}}}, &nodes,
                   &years);
  // Half years: table 65 goes to the production-year file.
  write_test_table(65, valuesPerProductionYear, 6, {TestRow{369, 3, 'd', {100, 200}, {}}}, &nodes, &productionYears);
  const ProjectSlot& s = slots[kSlot];
  std::vector<double> v(7), p(10);
  fill_cost_table_row(v.data(), s.periodYear, 3, perYear, columnTotal, kSlot);
  // Row 352 less rows 350 and 351 gives 10, 20, 30 and 40 for the production periods. These are
  // planning periods 3 to 6, so 2002 gets 10 + 20 and 2003 gets 30 + 40.
  EXPECT_EQ(v, (std::vector<double>{0, 0, 30, 70, 0, 0, 0}));
  fill_cost_table_row(p.data(), s.periodColumn, 6, perPeriod, columnTotal, kSlot);
  EXPECT_EQ(p, (std::vector<double>{0, 0, 0, 10, 20, 30, 40, 0, 0, 0}));
  fill_product_sum_row(v.data(), s.periodYear, 3, perYear, columnTotal, kSlot);
  EXPECT_EQ(v, (std::vector<double>{0, 0, 3, 7, 0, 0, 0}));
  fill_working_capital_change_row(v.data(), s.periodYear, 3, perYear, columnTotal, kSlot);
  // Each cell is row 364 less the cell before it: 5, 10 - 5, 30 - 10, 20 - 30. The difference
  // stops with the last year, so cell 4 is 0 and not -20.
  EXPECT_EQ(v, (std::vector<double>{5, 5, 20, -10, 0, 0, 0}));
  fill_residual_value_row(v.data(), s.periodYear, 3, perYear, columnTotal, kSlot);
  // From row 366 only the cells from the end of the horizon on are taken, with the 5 in cell 4
  // turned to -5.
  EXPECT_EQ(v, (std::vector<double>{0, 0, 0, 0, -5, 6, 7}));
  fill_working_capital_row(v.data(), s.periodYear, 3, perYear, columnTotal, kSlot);
  EXPECT_EQ(v, (std::vector<double>{1, 2, 3, 4, 0, 6, 7}));
  fill_yearly_source_row(v.data(), s.periodYear, 3, perYear, columnTotal, 0, kSlot);
  EXPECT_EQ(v, (std::vector<double>{0, 0, 100, 200, 0, 0, 0}));
  fill_yearly_source_row(p.data(), s.periodColumn, 6, perPeriod, columnLocal, 0, kSlot);
  // A yearly amount goes to the last period of its year: 100 to period 4 and 200 to period 6.
  EXPECT_EQ(p, (std::vector<double>{0, 0, 0, 0, 100, 0, 200, 0, 0, 0}));
  // The vector still holds the local amounts from the call before, so the zeros show that the
  // foreign column clears the row.
  fill_yearly_source_row(p.data(), s.periodColumn, 6, perPeriod, columnForeign, 0, kSlot);
  EXPECT_EQ(p, std::vector<double>(10, 0.0));
}

}  // namespace
