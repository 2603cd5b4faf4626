// Difference tables: the layout of three headings and three copies, the
// computation against a compared project (itself, one with other
// partners, one with a wider table), and the naming of the second heading.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cash_flow_fixture.h"
#include "engine/indicators/discounting.h"
#include "engine/tables/difference_tables.h"
#include "engine/tables/tables_51_56.h"
#include "engine/tables/tables_57_58.h"

namespace {

// Each test fills slot kSlot with a project, writes a source table there and lets a prepare call
// lay out the difference table from it; that is when the first copy gets its values. Tests that go
// on to compute name two slots: the second copy is then filled from the compared slot, and the
// third with compared minus own. The table readers and writers take no slot and work on the files
// opened last, so the work files are reopened for kSlot before a computed result is read.
constexpr int kOther = 4;

class DifferenceTables : public CashFlowFixture {
 protected:
  // discountBaseDate lives outside the fixture, so it is cleared here or the next test would start
  // with this one's date. The second project goes before the base fixture is taken down; in tests
  // without one the reset does nothing.
  void TearDown() override {
    other_.reset();
    discountBaseDate = PackedDate{};
    CashFlowFixture::TearDown();
  }

  // Gives the slot one rate of 10 % counted from 1 January 2001. The global discountBaseDate is
  // set to the horizon end plus one year, because discounting treats a date in that year as the
  // horizon end, and it must match this project's horizon.
  void set_discounting(int slot) {
    ProjectData& d = slots[slot].data;
    d.discount() = DiscountBlock{};
    d.discount().discountRate = 10.0;
    d.discount().discountRate3 = d.discount().discountRate4 = -1.0;
    d.discount().discountDate = PackedDate::make(1, 1, 2001);
    PackedDate base = d.horizon().horizonEnd;
    base.year = static_cast<std::int16_t>(base.year + 1);
    discountBaseDate = base;
  }

  // Table 51 with an investment of 100 in period 1 and an inflow of 121
  // in period 2, then table 57 from it.
  void cash_and_return(int slot, std::int32_t* nodes, std::int32_t* rows) {
    // A row has one cell per period plus four more, so the two periods of make_project(1, 1) give
    // six cells. Cell 0 comes before period 1, which is why the 100 stands at index 1 and the 121
    // at index 2.
    const int w = slots[slot].data.periodCount() + 4;
    write_test_table(51, valuesPerPeriod, static_cast<std::int16_t>(w),
                     {TestRow{399, 3, 'd', {0, 0, 121}, {TestRow{345, 3, 'd', {0, 0, 121}, {}}}},
                      TestRow{402, 3, 'd', {0, 100}, {TestRow{403, 3, 'd', {0, 100}, {}}}},
                      TestRow{349, 3, 'z', {}, {}}, TestRow{405, 3, 'z', {}, {}}, TestRow{385, 3, 'z', {}, {}}},
                     nodes, rows);
    write_tables_57_58(57, nodes, rows, perPeriod, slot);
  }

  // A second project in slot kOther with its own store.
  void other_project(int production) {
    // After create_work_files the table calls work on this slot's files, so a test must finish
    // writing the tables of kSlot first. Node and row numbers start again at 1 in otherNodes_ and
    // otherRows_, since the store is a separate one.
    other_ = std::make_unique<TestProject>(kOther, HorizonShape{1, 2001, 12, 1, production, 12});
    slots[kOther].data.horizon().yearlyTables = 0;
    slots[kOther].data.horizon().productionYears = static_cast<std::int16_t>(production);
    create_work_files(kOther);
  }

  std::unique_ptr<TestProject> other_;
  std::int32_t otherNodes_ = 1;
  std::int32_t otherRows_ = 1;
};

TEST_F(DifferenceTables, LayoutHasThreeHeadingsAndThreeCopies) {
  make_project(1, 1);
  set_discounting(kSlot);
  cash_and_return(kSlot, &nodes_, &perPeriod_);
  const int n57 = read_table(57).record.nodeCount;
  prepare_difference_tables_98_99(98, 57, &nodes_, &perPeriod_, perPeriod, kSlot);
  const ReadTable t = read_table(98);
  const ReadTable source = read_table(57);
  EXPECT_EQ(int{t.record.rowCount}, 3);
  EXPECT_EQ(int{t.record.nodeCount}, 3 * n57 + 3);
  EXPECT_EQ(int{t.record.titleKey}, 570);
  ASSERT_EQ(t.rows.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const ReadRow& head = t.rows[static_cast<std::size_t>(i)];
    EXPECT_EQ(head.node.status, 'h');
    EXPECT_EQ(int{head.node.blockEnd}, 2);
    // Before any computation the second heading still carries this project's own slot; computing
    // replaces it with the slot compared against.
    EXPECT_EQ(int{head.node.key}, i < 2 ? kSlot : 569);
    EXPECT_EQ(int{head.node.subKey}, i < 2 ? 5 : 3);
    EXPECT_EQ(int{head.node.expandFlag}, i == 2 ? 1 : 0);
    ASSERT_EQ(head.children.size(), source.rows.size());
    for (std::size_t k = 0; k < source.rows.size(); ++k) {
      EXPECT_EQ(int{head.children[k].node.key}, int{source.rows[k].node.key});
      EXPECT_EQ(int{head.children[k].node.depth}, 1);
      EXPECT_EQ(head.children[k].cells,
                i == 0 ? source.rows[k].cells : std::vector<double>(source.rows[k].cells.size(), 0.0));
    }
  }
}

TEST_F(DifferenceTables, AProjectAgainstItselfDiffersByNothingAndHasNoRate) {
  make_project(1, 1);
  set_discounting(kSlot);
  cash_and_return(kSlot, &nodes_, &perPeriod_);
  prepare_difference_tables_98_99(98, 57, &nodes_, &perPeriod_, perPeriod, kSlot);
  compute_difference_table(98, 57, 0, 0, kSlot, kSlot);
  open_work_files(kSlot);
  const ReadTable t = read_table(98);
  const ReadRow& copy = t.rows[1];
  const ReadRow& difference = t.rows[2];
  const ReadTable source = read_table(57);
  for (std::size_t k = 0; k < difference.children.size(); ++k) {
    const ReadRow& row = difference.children[k];
    SCOPED_TRACE(int{row.node.key});
    EXPECT_EQ(copy.children[k].cells, source.rows[k].cells);
    // The rates are worked out from the difference flow, not subtracted: two equal rates would
    // give 0, whereas a flow of zeros has no rate and yields the marker -100.
    if (row.node.key == 441 || row.node.key == 443) {
      EXPECT_EQ(row.cells[0], -100.0);
    } else if (row.node.key != 584 && row.node.key != 446 && !(row.node.key == 440 && row.node.rowMark == 2)) {
      for (double c : row.cells) EXPECT_EQ(c, 0.0);
    }
  }
}

// The sub-rows of row 386 depend on each project's partners, so they are left out of the copies.
TEST_F(DifferenceTables, CashTablesPairWithoutTheSubRowsOfTheDistribution) {
  two_partners();
  write_available({200, 120, 50});
  write_tables_51_56(51, &nodes_, &perPeriod_, perPeriod, columnTotal, kSlot);
  const int own = read_table(51).record.nodeCount;
  prepare_difference_tables_96_97(96, 51, &nodes_, &perPeriod_, perPeriod, kSlot);

  other_project(3);
  write_tables_51_56(51, &otherNodes_, &otherRows_, perPeriod, columnTotal, kOther);
  const int other = read_table(51).record.nodeCount;
  close_work_files();
  // Nine nodes drop out of this project's table and two out of the other's. What remains is
  // equally long, so the rows can be matched one to one.
  EXPECT_EQ(own - 9, other - 2);

  compute_difference_table(96, 51, 0, 0, kSlot, kOther);
  open_work_files(kSlot);
  const ReadTable t = read_table(96);
  EXPECT_EQ(int{t.record.nodeCount}, 3 * (own - 9) + 3);
  EXPECT_EQ(int{t.rows[1].node.key}, kOther);  // named after a computation
  const ReadRow* mine = nullptr;
  const ReadRow* theirs = nullptr;
  const ReadRow* difference = nullptr;
  // The three copies list their rows in the same order, so one index k finds the same row in each.
  // The pointers are set together, which lets the single null check below cover all three.
  for (std::size_t k = 0; k < t.rows[0].children.size(); ++k) {
    if (t.rows[0].children[k].node.key != 386) continue;
    mine = &t.rows[0].children[k];
    theirs = &t.rows[1].children[k];
    difference = &t.rows[2].children[k];
  }
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(int{mine->node.childCount}, 0);
  EXPECT_EQ(cells(mine, 2, 4), (std::vector<double>{200, 120, 50}));
  EXPECT_EQ(cells(theirs, 2, 4), (std::vector<double>{0, 0, 0}));
  // Compared minus own: the other project has nothing available in row 386, so 0 - 200 = -200 in
  // the first of these periods.
  EXPECT_EQ(cells(difference, 2, 4), (std::vector<double>{-200, -120, -50}));
}

TEST_F(DifferenceTables, AWiderComparedTableIsCutToThisProjectsRows) {
  make_project(1, 1);
  set_discounting(kSlot);
  cash_and_return(kSlot, &nodes_, &perPeriod_);
  prepare_difference_tables_98_99(98, 57, &nodes_, &perPeriod_, perPeriod, kSlot);
  // The compared table has more periods (wider rows) and an extra row.
  other_project(4);
  // One construction and four production years make five periods, plus four cells: nine, against
  // six in this project.
  const std::int16_t w = 9;
  std::vector<TestRow> rows;
  // All thirty rows are alike, so the expected cells do not depend on which of them meets the
  // first row of this project.
  for (int i = 0; i < 30; ++i) rows.push_back(TestRow{396, 3, 'd', {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}});
  write_test_table(57, valuesPerPeriod, w, rows, &otherNodes_, &otherRows_);
  close_work_files();
  compute_difference_table(98, 57, 0, 0, kSlot, kOther);
  open_work_files(kSlot);
  const ReadTable t = read_table(98);
  const int n = read_table(57).record.nodeCount;
  // The layout fixed by the prepare call stays: surplus compared rows add no nodes, and each row
  // keeps just its first six cells, 1 to 6.
  EXPECT_EQ(int{t.record.nodeCount}, 3 * n + 3);
  ASSERT_FALSE(t.rows[1].children.empty());
  EXPECT_EQ(t.rows[1].children[0].cells, (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

// Table 67 is never written here, so there is nothing to copy; the three headings must still form
// a valid table.
TEST_F(DifferenceTables, AnUnreadableSourceGivesHeadingsWithoutChildren) {
  make_project(1, 1);
  prepare_difference_tables_94_95(94, 67, &nodes_, &perPeriod_, perPeriod, kSlot);
  const ReadTable t = read_table(94);
  EXPECT_EQ(int{t.record.nodeCount}, 3);
  ASSERT_EQ(t.rows.size(), 3u);
  for (const ReadRow& r : t.rows) EXPECT_EQ(int{r.node.childCount}, 0);
}

}  // namespace
