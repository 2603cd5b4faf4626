// Result tables on stores the tests write: the texts of each kind of row,
// expanding and collapsing rows (kept in the store), the difference tables
// of a compared variant, the table numbers of per-product and per-partner
// nodes, and the results summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/menus.h"
#include "model/project_slot.h"
#include "model/records/currency_record.h"
#include "model/records/field_text.h"
#include "model/settings_record.h"
#include "model/store/work_files.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "result_store_writer.h"
#include "results/result_table.h"
#include "results/results_summary.h"
#include "results_fixture.h"
#include "support/slot_fixture.h"
#include "support/store_fixture.h"

namespace {

constexpr int slot = 1;
constexpr int other = 2;

class ResultTablesTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    settings.numberDecimals = 2;
    std::strcpy(settings.decimalSeparator, ".");
    std::strcpy(settings.thousandsSeparator, ",");
    settings.groupThousands = 1;
    make_project(slot, 1, 4, 2004);
  }
  std::string cell(int row, int column, int* negative = nullptr) {
    return result_table_cell_text(data, row, column, 0, negative);
  }
  ResultWindowData data;
};

std::string text(int n) { return text_by_number(n, 0); }

TEST_F(ResultTablesTest, EachKindOfRowShowsItsOwnTexts) {
  {
    StoreWriter w(slot);
    w.table(1, {
                   {10, 3, 'h', {}, {}},                        // 1 heading
                   {11, 3, 'd', {}, {}},                        // 2 nothing stored
                   {12, 3, 'i', {15.2383}, {}},                 // 3 a rate
                   {13, 3, 'i', {-100.0}, {}},                  // 4 no rate found
                   {14, 3, 'e', {1, 2, 3, 4, 5, 6, 7, 8}, {}},  // 5
                   {15, 3, 'p', {12.5, 4.3333, 5.0}, {}},       // 6 a payback
                   {16, 3, 'd', {-5.0, 1234.5}, {}},            // 7 a negative number
                   {17, 3, 'd', {1.0}, {}},                     // 8 a total row
               });
    w.node(2, [](RowNode& n) { n.rowMark = 2; });
    w.node(3, [](RowNode& n) { n.rowMark = 2; });
    w.node(5, [](RowNode& n) { n.rowMark = 3; });
    w.node(7, [](RowNode& n) { n.style = 4; });
    w.table(86, {{10, 3, 'd', {1.0}, {}}});
  }
  load_result_table(1, data, slot);
  ASSERT_EQ(data.visibleCount, 8);
  const int columns = data.table.columnCount;
  ASSERT_EQ(columns, 8);
  struct Case {
    int row, column;
    std::string expected;
    const char* why;
  };
  const Case cases[] = {
      {1, 0, "Row 10", "a heading shows its title"},
      {1, 1, "", "and nothing else"},
      {2, 0, "Row 11", "a row with nothing stored"},
      {2, 3, "0.00", "shows zeros"},
      {3, 1, "15.24%", "a rate: v[0] as a percentage, 2 decimals"},
      {3, 2, "15.24%", "in every cell up to cellCount"},
      {3, 3, "", "and no further"},
      {4, 1, text(978), "-100 means that no rate was found"},
      {5, 1, "1.00", "'e': columns 1, 3, 6, 8 show their value"},
      {5, 2, "---", "columns 2, 4, 5, 7 a dash"},
      {5, 3, "3.00", ""},
      {5, 4, "---", ""},
      {5, 5, "---", ""},
      {5, 6, "6.00", ""},
      {5, 7, "---", ""},
      {5, 8, "8.00", ""},
      {6, 1, text(965) + " 12.50%", "a payback: the rate it is found at"},
      {6, 2, "4.33" + text(682), "the years, 2 decimals"},
      {6, 3, "= 2008", "the end of period 5 of yearly periods from 2004: its year"},
      {7, 2, "1,234.50", "numbers with the settings' separators"},
      {8, 0, "ROW 17", "a total row is upper-cased"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cell(c.row, c.column), c.expected) << "row " << c.row << ", column " << c.column << ": " << c.why;
  }
  int negative = 0;
  EXPECT_EQ(cell(7, 1, &negative), "-5.00");
  EXPECT_EQ(negative, 1);
  cell(7, 2, &negative);
  EXPECT_EQ(negative, 0);
  // The corner: the currency (no unit text for units of one); none in
  // tables 86 and 87.
  EXPECT_EQ(cell(0, 0), "Dollar");
  slots[slot].data.image.unitExponent = 6;
  EXPECT_EQ(cell(0, 0), text(512) + " Dollar");
  load_result_table(86, data, slot);
  EXPECT_EQ(cell(0, 0), "");
  // Outside the table: nothing.
  EXPECT_EQ(cell(9, 1), "");
  EXPECT_EQ(cell(1, 9), "");
}

TEST_F(ResultTablesTest, ExpandingListsOnlyTheChildrenAndCollapsingFoldsEveryDescendant) {
  {
    StoreWriter w(slot);
    w.table(1, {{20,
                 3,
                 'd',
                 {1.0},
                 {{21, 3, 'd', {2.0}, {{23, 3, 'd', {3.0}, {}}, {24, 3, 'd', {4.0}, {}}}}, {22, 3, 'd', {5.0}, {}}}},
                {30, 3, 'd', {6.0}, {}}});
    w.node(0, [](RowNode& n) { n.blockEnd = 2; });
  }
  load_result_table(1, data, slot);
  ASSERT_EQ(data.visibleCount, 2);
  auto titles = [&] {
    std::vector<std::string> out;
    for (int r = 1; r <= data.visibleCount; ++r) out.push_back(cell(r, 0));
    return out;
  };
  ASSERT_EQ(set_row_expanded(data, 1, 1), 1);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Row 20", "Row 21", "Row 22", "Row 30"}));
  // The rules under the row go to its last listed child.
  EXPECT_EQ(listed_row(data, 1)->node.blockEnd, 0);
  EXPECT_EQ(listed_row(data, 3)->node.blockEnd, 2);
  ASSERT_EQ(set_row_expanded(data, 2, 1), 1);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Row 20", "Row 21", "Row 23", "Row 24", "Row 22", "Row 30"}));
  // The state is kept in the store: closing and reloading keeps it.
  load_result_table(1, data, slot);
  EXPECT_EQ(data.visibleCount, 6);
  ASSERT_EQ(set_row_expanded(data, 1, 0), 1);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Row 20", "Row 30"}));
  EXPECT_EQ(listed_row(data, 1)->node.blockEnd, 2);
  load_result_table(1, data, slot);
  EXPECT_EQ(data.visibleCount, 2);
  // Expanded again, the child row comes back folded.
  set_row_expanded(data, 1, 1);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Row 20", "Row 21", "Row 22", "Row 30"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(ResultTablesTest, AFailedWriteOfARowStateIsReportedOnceAndTheStoreStaysReadable) {
  {
    StoreWriter w(slot);
    w.table(1, {{20, 3, 'd', {1.0}, {{21, 3, 'd', {2.0}, {}}}}, {30, 3, 'd', {6.0}, {}}});
  }
  load_result_table(1, data, slot);
  set_work_file_write_hook([](int file, std::size_t size) -> std::size_t { return file == workFileNodes ? 0 : size; });
  ASSERT_EQ(set_row_expanded(data, 1, 1), 1);
  set_work_file_write_hook(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "48:" + store->workFolder() + "/" + work_file_name(workFileNodes, slot));
  EXPECT_EQ(workFileError, 0);
  EXPECT_EQ(data.visibleCount, 3);  // the rows keep their state
  // The store reads as before: the values are there, not zeros.
  load_result_table(1, data, slot);
  EXPECT_EQ(cell(2, 1), "6.00");
}

TEST_F(ResultTablesTest, DerivedTableNumbersFollowTheComparedVariant) {
  ResultNode node;
  node.nodeKind = nodeKindTable;
  node.group = 24;
  node.showsYearTable = 0;
  node.compareOnB = 1;
  node.compareSlotB = other;
  const int pairs[][2] = {{51, 96}, {54, 97}, {57, 98}, {58, 99}, {67, 94}, {68, 95}, {59, 0}};
  for (const auto& p : pairs) {
    node.periodTable = static_cast<std::uint8_t>(p[0]);
    EXPECT_EQ(derived_table_number(&node, slot), p[1]) << "table " << p[0];
  }
  node.periodTable = 51;
  node.compareOnB = 0;
  EXPECT_EQ(derived_table_number(&node, slot), 0) << "the switch off";
  node.compareOnB = 1;
  node.nodeKind = nodeKindChart;
  EXPECT_EQ(derived_table_number(&node, slot), 0) << "a chart node";
  // A partner's table: its difference table after the per-product tables.
  ProjectSlot& s = slots[slot];
  s.data.image.partnerCount = 2;
  s.data.image.productCount = 1;
  s.tableMarkC = 100;
  s.tableMarkD = 110;
  node.nodeKind = nodeKindTable;
  node.group = 25;
  node.key[0] = 2;
  node.key[1] = 8;
  node.periodTable = 1;
  EXPECT_EQ(table_number_base(&node, slot), 100);
  EXPECT_EQ(derived_table_number(&node, slot), 110 + 84 + 4 + 1);
}

TEST_F(ResultTablesTest, TableNumberBaseByGroupAndKey) {
  ProjectSlot& s = slots[slot];
  s.tableMarkA = 20;
  s.tableMarkB = 40;
  s.tableMarkC = 60;
  s.tableMarkD = 80;
  s.data.image.productCount = 3;
  struct Case {
    int group, k0, k1, base;
  };
  const Case cases[] = {
      {22, 2, 0, 19},         {22, 3, 1, 19}, {22, 4, 1, 39},          {22, 5, 0, 79}, {22, 1, 0, 0},
      {25, 2, 8, 60},         {25, 2, 7, 0},  {25, 4, 2, 80 + 84 + 6}, {25, 4, 1, 0},  {25, 5, 2, 80 + 84},
      {25, 6, 2, 80 - 6 - 1}, {25, 6, 1, 0},  {25, 1, 5, 0},           {24, 2, 8, 0},
  };
  for (const Case& c : cases) {
    ResultNode node;
    node.group = static_cast<std::int16_t>(c.group);
    node.key[0] = static_cast<std::uint8_t>(c.k0);
    node.key[1] = static_cast<std::uint8_t>(c.k1);
    EXPECT_EQ(table_number_base(&node, slot), c.base) << c.group << " " << c.k0 << "." << c.k1;
    EXPECT_EQ(menu_hooks().resultBaseTable(&node, slot), c.base);
  }
}

TEST_F(ResultTablesTest, AComparedVariantShowsItsDifferenceTableWhileTheOtherProjectMatches) {
  make_project(other, 1, 4, 2004);
  InputItem rootA, rootB;
  slots[slot].data.inputRoot = &rootA;
  slots[other].data.inputRoot = &rootB;
  for (int s : {slot, other}) {
    slots[s].data.horizon().yearlyTables = 1;
    slots[s].resultsValid = 1;
  }
  {
    StoreWriter w(slot);
    w.table(51, {{40, 3, 'd', {1.0}, {}}});
    w.table(96, {{41, 3, 'h', {}, {}}, {42, 3, 'h', {}, {}}, {43, 3, 'h', {}, {}}});
  }
  ResultNode node;
  node.nodeKind = nodeKindTable;
  node.nodeState = nodeStateCreated;
  node.group = 24;
  node.periodTable = 51;
  node.showsYearTable = 0;
  node.compareOnB = 1;
  node.compareSlotB = other;
  EXPECT_EQ(choose_and_load_table(&node, data, slot), 96);
  EXPECT_EQ(data.visibleCount, 3);  // this project, the other, the difference
  // Once the other project's results are out of date the comparison is
  // switched off and the plain table is shown.
  slots[other].resultsValid = 0;
  EXPECT_EQ(choose_and_load_table(&node, data, slot), 51);
  EXPECT_EQ(static_cast<int>(node.compareOnB), 0);
  EXPECT_EQ(static_cast<int>(node.compareSlotB), -1);
  // A printed page loads the choice of its print-list entry; the node, whose
  // window shows the per-year variant without a comparison, stays as it is.
  slots[other].resultsValid = 1;
  node.showsYearTable = 1;
  const TableChoice printed{.perYear = false, .compared = true, .otherSlot = other};
  EXPECT_EQ(load_chosen_table(&node, printed, data, slot), 96);
  slots[other].resultsValid = 0;
  EXPECT_EQ(load_chosen_table(&node, printed, data, slot), 51);
  EXPECT_EQ(static_cast<int>(node.showsYearTable), 1);
  EXPECT_EQ(static_cast<int>(node.compareOnB), 0);
  EXPECT_EQ(static_cast<int>(node.compareSlotB), -1);
  slots[slot].data.inputRoot = nullptr;
  slots[other].data.inputRoot = nullptr;
}

// ---- the results summary ----------------------------------------------------------------

// A time-table row whose phase totals (the cells after the periods) are t1
// and t2, with the period cells given.
TestRow totals_row(int key, std::vector<double> periods, double t1, double t2, int width) {
  periods.resize(static_cast<std::size_t>(width - 4 + 2), 0.0);
  periods.push_back(t1);
  periods.push_back(t2);
  return {key, 3, 'd', periods, {}};
}

TEST_F(ResultTablesTest, TheSummaryReadsItsLinesFromTheTables) {
  make_project(slot, 2, 2, 2004);
  const int width = slots[slot].data.periodCount() + 4;
  {
    StoreWriter w(slot);
    w.table(39, {totals_row(326, {-50, 30, 20, 100, 200}, 300, 0, width), totals_row(552, {10}, 10, 0, width)});
    w.table(57, {{441, 3, 'd', {-100.0}, {}}, {442, 3, 'd', {0, 0, 0, 0, 0, 777.0}, {}}});
    w.table(59, {totals_row(299, {}, 1000, 4000, width)});
  }
  ResultsSummary summary;
  read_results_summary(summary, slot);
  struct Line {
    int line;
    double a, b, c;
    const char* why;
  };
  const Line lines[] = {
      {0, 1000, 4000, 5000, "table 59 row 299: T1, T2, T1 + T2"},
      {6, 50, 250, 300, "table 39 row 326: positive construction cells, the rest of T1, T1"},
      {9, 10, 0, 10, "table 39 row 552"},
      {16, 60, 250, 310, "lines 6 + 9 + 12 + 15"},
      {36, 0, 777, 0, "the net present value at the end of the horizon"},
      {37, -100, 0, 0, "no rate found"},
  };
  for (const Line& l : lines) {
    EXPECT_DOUBLE_EQ(summary.at(l.line, 0), l.a) << l.why;
    EXPECT_DOUBLE_EQ(summary.at(l.line, 1), l.b) << l.why;
    EXPECT_DOUBLE_EQ(summary.at(l.line, 2), l.c) << l.why;
  }
  EXPECT_EQ(summary_cell_text(summary, 2, 5, 1, 0, slot), text(978));
  EXPECT_EQ(summary_cell_text(summary, 1, 4, 3, 0, slot), "5,000.00");
  EXPECT_EQ(summary_cell_text(summary, 1, 4, 0, 0, slot), "Row 299");
  // The length of the construction phase reads right for one year too.
  slots[slot].data.horizon().constructionYears = 1;
  slots[slot].data.horizon().constructionMonths = 6;
  EXPECT_EQ(summary_cell_text(summary, 0, 7, 1, 0, slot), "1 year(s), 6 month(s)");
  // With per-year tables the summary reads tables 62, 28, 58 and 68.
  slots[slot].data.horizon().yearlyTables = 1;
  {
    StoreWriter w(slot);
    w.table(58, {{441, 3, 'd', {12.5}, {}}});
    w.table(62, {totals_row(299, {}, 7, 8, width)});
    w.table(28, {{348, 3, 'd', {0, 3.0}, {}}});
    w.table(68, {{441, 3, 'd', {-99.99}, {}}});
  }
  read_results_summary(summary, slot);
  EXPECT_DOUBLE_EQ(summary.at(0, 2), 15.0);
  EXPECT_DOUBLE_EQ(summary.at(18, 0), 3.0);
  EXPECT_DOUBLE_EQ(summary.at(37, 0), 12.5);
  EXPECT_DOUBLE_EQ(summary.at(40, 0), -99.99);
  EXPECT_EQ(summary_cell_text(summary, 2, 8, 1, 0, slot), "-99.99%");
}

// The sources of finance list each block's local part (template item 220)
// before its foreign part (221): the local part comes from the local column
// (table 40), the foreign part from the foreign column (table 41).
TEST_F(ResultTablesTest, TheSummaryShowsLocalSourcesUnderLocalAndForeignUnderForeign) {
  make_project(slot, 2, 2, 2004);
  const int width = slots[slot].data.periodCount() + 4;
  {
    StoreWriter w(slot);
    w.table(39, {totals_row(326, {}, 333, 0, width), totals_row(552, {}, 3300, 0, width)});
    w.table(40, {totals_row(326, {}, 111, 0, width), totals_row(552, {}, 1100, 0, width)});
    w.table(41, {totals_row(326, {}, 222, 0, width), totals_row(552, {}, 2200, 0, width)});
  }
  ResultsSummary summary;
  read_results_summary(summary, slot);
  struct Row {
    int row, label;
    const char* total;
  };
  const Row rows[] = {
      {15, 220, "111.00"}, {16, 221, "222.00"}, {18, 220, "1,100.00"}, {19, 221, "2,200.00"}};
  for (const Row& r : rows) {
    EXPECT_EQ(summary_cell_text(summary, 1, r.row, 0, 0, slot), item_name(r.label, 3, 0, slot)) << r.row;
    EXPECT_EQ(summary_cell_text(summary, 1, r.row, 3, 0, slot), r.total) << r.row;
  }
  // The line between the factory costs and the operating costs is their
  // difference: the administrative overheads, not a margin.
  EXPECT_EQ(summary_cell_text(summary, 1, 31, 0, 0, slot), "Administrative overheads");
}

}  // namespace

namespace {

TEST_F(ResultTablesTest, ADamagedTableLoadsWhatItCanAndNeverLoops) {
  {
    StoreWriter w(slot);
    w.table(1, {{20, 3, 'd', {1.0}, {{21, 3, 'd', {2.0}, {}}}}, {30, 3, 'd', {6.0}, {}}});
    // The first row is its own next sibling and its child's parent chain
    // points back at it; the record claims far more rows than exist.
    w.node(0, [](RowNode& n) {
      n.nextSibling = 1;
      n.expandFlag = 1;
    });
    w.node(2, [](RowNode& n) {
      n.firstChild = 1;
      n.childCount = 5;
    });
    TableRecord record{};
    read_table_record(1, &record);
    record.rowCount = 30000;
    record.columnCount = 30000;
    write_table_record(1, record);
  }
  load_result_table(1, data, slot);
  EXPECT_LE(data.rowsRead, data.table.nodeCount);
  EXPECT_LE(data.visibleCount, data.rowsRead);
  for (int r = 0; r <= data.visibleCount; ++r) {
    for (int c = 0; c < 10; ++c) result_table_cell_text(data, r, c, 0, nullptr);
  }
  // A table that was never written: no rows, no columns.
  load_result_table(77, data, slot);
  EXPECT_EQ(data.visibleCount, 0);
  EXPECT_EQ(cell(1, 1), "");
}

}  // namespace
