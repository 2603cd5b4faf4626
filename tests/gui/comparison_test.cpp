// Comparison columns of several projects, the refresh of their charts, and
// the results that go stale when a window closes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame_layouts.h"
#include "framework/close_protocol.h"
#include "framework/comparison_columns.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "framework/window_framework.h"
#include "gui_fixture.h"
#include "gui_test_support.h"
#include "model/comparison_matrix.h"
#include "model/project_slot.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "test_project.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The casts narrow to the packed fields, 8 bits for day and month and 16 for the year, so a value
// out of range would be changed without notice.
PackedDate date(int day, int month, int year) {
  PackedDate d;
  d.day = static_cast<std::int8_t>(day);
  d.month = static_cast<std::int8_t>(month);
  d.year = static_cast<std::int16_t>(year);
  return d;
}

// A project whose accounting years end in December, from the construction
// start to the horizon's end.
void set_horizon(int slot, int firstYear, int years) {
  // For firstYear 2001 and years 10 the horizon starts on 31.12.2000, the day before construction,
  // and ends on 31.12.2010. Construction takes the whole first year, so production runs from 2002
  // to 2010 and productionYears is 9 while yearCount is 10.
  HorizonHeader& h = slots[slot].data.horizon();
  h.horizonStart = date(31, 12, firstYear - 1);
  h.constructionStart = date(1, 1, firstYear);
  h.constructionEnd = date(31, 12, firstYear);
  h.productionStart = date(1, 1, firstYear + 1);
  h.horizonEnd = date(31, 12, firstYear + years - 1);
  h.yearCount = static_cast<std::uint8_t>(years);
  h.productionYears = static_cast<std::int16_t>(years - 1);
}

// The selections, the matrix and the refresh flags are globals that outlive a test, so the fixture
// resets them around each one.
class Comparison : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    install_window_framework();
    for (auto& selected : compareSelected) selected = 0;
    // The matrix must exist before the loop below dereferences it. The loop then puts each entry
    // back to its defaults, so that no cell set by one test is read by the next.
    make_comparison_matrix();
    for (ComparisonEntry& e : *compareMatrix) e = ComparisonEntry{};
  }
  void TearDown() override {
    for (auto& selected : compareSelected) selected = 0;
    for (auto& refreshed : resultsRefreshed) refreshed = 0;
    FrameworkTest::TearDown();
  }
};

// SetUp leaves no slot selected and the test selects none itself. The call starts from a node of
// slot 0 and must also pick slot 1, while slot 2 stays out because its results are not valid.
TEST_F(Comparison, OneSelectedProjectSelectsEveryProjectWithValidResults) {
  TestProject a(0), b(1), c(2);
  ResultNode* node = a.add_result(nullptr, 21, {}, nodeKindTable);
  b.add_result(nullptr, 21, {}, nodeKindTable);
  slots[0].resultsValid = 1;
  slots[1].resultsValid = 1;
  slots[2].resultsValid = 0;
  set_horizon(0, 2001, 10);
  set_horizon(1, 2001, 10);
  // The second argument is the matrix entry to fill; the tests below read their columns back from
  // the entry of the number they pass.
  prepare_comparison_columns(node, 5, 0, columnsOfHorizonYears, 0, 0, 0);
  EXPECT_EQ(compareSelected[0], 1);
  EXPECT_EQ(compareSelected[1], 1);
  EXPECT_EQ(compareSelected[2], 0);
}

TEST_F(Comparison, OverlappingHorizonsAreAlignedOnTheCalendar) {
  // 10 years from 2001 and 12 years from 2005 overlap: the columns are the
  // calendar years 2001 to 2016, 16 columns (last column 15); each project
  // contributes its own years (last columns 9 and 11).
  TestProject a(0), b(1);
  ResultNode* node = a.add_result(nullptr, 21, {}, nodeKindTable);
  b.add_result(nullptr, 21, {}, nodeKindTable);
  slots[0].resultsValid = slots[1].resultsValid = 1;
  set_horizon(0, 2001, 10);
  set_horizon(1, 2005, 12);
  prepare_comparison_columns(node, 7, 0, columnsOfHorizonYears, 0, 0, 0);
  const ComparisonEntry& entry = (*compareMatrix)[7];
  EXPECT_EQ(entry.valid, 1);
  EXPECT_EQ(entry.calendarAligned, 1);
  EXPECT_EQ(entry.firstColumn, 0.0);
  // Columns count from 0, so 2001 to 2016 ends at 2016 - 2001 = 15. The cells are indexed by
  // project slot and hold each project's own count, 10 - 1 and 12 - 1, not its place on the shared
  // calendar.
  EXPECT_EQ(entry.lastColumn, 15.0);
  EXPECT_EQ(entry.cells[0].lastColumn, 9.0);
  EXPECT_EQ(entry.cells[1].lastColumn, 11.0);
}

TEST_F(Comparison, SeparateHorizonsCountFromEachStart) {
  // 2001-2010 and 2015-2026 do not join: columns are counted from each
  // project's start, as many as the longer one has (12, last column 11).
  TestProject a(0), b(1);
  ResultNode* node = a.add_result(nullptr, 21, {}, nodeKindTable);
  b.add_result(nullptr, 21, {}, nodeKindTable);
  slots[0].resultsValid = slots[1].resultsValid = 1;
  set_horizon(0, 2001, 10);
  // The years 2011 to 2014 belong to neither project, and this gap is what rules out a common
  // calendar.
  set_horizon(1, 2015, 12);
  prepare_comparison_columns(node, 8, 0, columnsOfHorizonYears, 0, 0, 0);
  const ComparisonEntry& entry = (*compareMatrix)[8];
  EXPECT_EQ(entry.calendarAligned, 0);
  EXPECT_EQ(entry.lastColumn, 11.0);
  // A fixed range is taken as it is.
  prepare_comparison_columns(node, 9, 0, columnsFixed, 2, 6, 0);
  // The 2 and 6 passed in come back unchanged, although the horizons of the same two projects gave
  // 0 to 11 above.
  EXPECT_EQ((*compareMatrix)[9].firstColumn, 2.0);
  EXPECT_EQ((*compareMatrix)[9].lastColumn, 6.0);
}

std::vector<ChartRefreshRecord> refreshes;
// The receiver of Ev_RedrawResults owns the record sent with it, so the handler copies it for the
// test before deleting it. Other events go on to the default handler.
long chart_widget(VgmWidget* w, int event, void* data) {
  if (event == Ev_RedrawResults) {
    auto* record = static_cast<ChartRefreshRecord*>(data);
    refreshes.push_back(*record);
    delete record;
    return 0;
  }
  return Vgm_DefaultHandler(w, event, data);
}

TEST_F(Comparison, ProjectWithStaleResultsDropsOutOfTheCharts) {
  MemoryModules modules(frameLayouts);
  TestProject a(0), b(1);
  ResultNode* chartA = a.add_result(nullptr, 22, {}, nodeKindChart);
  ResultNode* chartB = b.add_result(nullptr, 22, {}, nodeKindChart);
  for (ResultNode* n : {chartA, chartB}) {
    n->graphOption = 1;
    n->compareShown = 1;
  }
  slots[0].resultsValid = slots[1].resultsValid = 1;
  compareSelected[0] = compareSelected[1] = 1;
  VgmWidget* window = Vgm_LoadWindow("test_frame", "Dlg");
  VgmWidget* chart = Vgm_ChildByName(window, "GridLBox");
  Res_SetCallback(chart, chart_widget);
  // Only slot 0's chart gets a window and a widget. Slot 1's chart has none, so each refresh adds
  // one record, not two.
  chartA->window = window;
  chartA->chartWidget = chart;
  chartA->showsYearTable = 1;
  refreshes.clear();
  refresh_result_charts();
  EXPECT_EQ(chartA->compareShown, 1);
  ASSERT_EQ(refreshes.size(), 1u);
  EXPECT_EQ(refreshes[0].variant, 2);
  // With slot 1 stale, the second refresh still redraws slot 0's chart, hence two records in all,
  // but no longer marks it as compared.
  slots[1].resultsValid = 0;
  refresh_result_charts();
  EXPECT_EQ(chartA->compareShown, 0);  // shown by one project only
  EXPECT_EQ(refreshes.size(), 2u);
  // The node lives until the project is destroyed at the end of the test, so it must let go of the
  // window before that is torn down.
  chartA->window = nullptr;
  tear_down_window(window);
}

// Counted in a global because the list's callback is a lambda without captures and cannot reach
// the test's locals.
int refills = 0;

TEST_F(Comparison, DropStaleResultsFreesTreesClosesWindowsAndClearsComparisons) {
  MemoryModules modules(frameLayouts);
  TestProject editing(0), staleTree(1), staleResults(2);
  // Slot 1: its results tree no longer matches its inputs.
  staleTree.add_result(nullptr, 21, {}, nodeKindTable);
  slots[1].resultTreeValid = 0;
  (*compareMatrix)[3].cells[1].valid = 1;
  // Slot 2: its results are out of date; one results window is open.
  ResultNode* node = staleResults.add_result(nullptr, 21, {}, nodeKindTable);
  VgmWidget* results = Vgm_LoadWindow("test_frame", "Dlg");
  make_window_context(node, WindowKind::results, results, 2);
  Res_SetCallback(results, [](VgmWidget* w, int event, void* data) -> long {
    // The context is freed while the window still exists, before the default handler goes on with
    // the closing.
    if (event == Ev_WindowClosing) free_window_context(w);
    return Vgm_DefaultHandler(w, event, data);
  });
  node->window = results;
  slots[2].resultTreeValid = 1;
  slots[2].resultsValid = 0;
  resultsRefreshed[2] = 0;
  (*compareMatrix)[3].cells[2].valid = 1;
  // Slot 0 compares one of its tables with slot 2, whose results are stale
  // too: the comparison is dropped and the open list refilled.
  ResultNode* compared = editing.add_result(nullptr, 21, {}, nodeKindTable);
  compared->compareOnA = 1;
  compared->compareSlotA = 2;
  MemoryModules scheduleModule(R"(
module test_schedule
window Win1 type=dialog width=300 height=200 {
  LBox ScheduleLBox x=0 y=0 width=300 height=200 columns=2 rows=2
}
)");
  VgmWidget* schedule = Vgm_LoadWindow("test_schedule", "Win1");
  Res_SetCallback(Vgm_ChildByName(schedule, "ScheduleLBox"), [](VgmWidget* w, int event, void* data) -> long {
    if (event == Ev_RefillList) ++refills;
    return Vgm_DefaultHandler(w, event, data);
  });
  // The refill reaches the list through the node's window, so the schedule window has to be linked
  // before the call.
  compared->window = schedule;
  refills = 0;
  slots[0].resultsValid = 1;
  slots[0].resultTreeValid = 1;

  VgmWidget* input = Vgm_LoadWindow("test_frame", "Dlg");
  make_window_context(nullptr, WindowKind::discounting, input, 2);
  // The window belongs to slot 2, yet the one call must also free the tree of slot 1 and drop the
  // comparison held by slot 0.
  drop_stale_results(input);

  EXPECT_EQ(slots[1].data.resultRoot, nullptr);
  EXPECT_EQ((*compareMatrix)[3].cells[1].valid, 0);
  EXPECT_EQ(Vgm_WindowExists(results), 0);
  EXPECT_EQ(resultsRefreshed[2], 1);
  EXPECT_EQ((*compareMatrix)[3].cells[2].valid, 0);
  EXPECT_EQ(compared->compareOnA, 0);
  // Slots count from 0, so -1 stands for no project; 0 would name the first one.
  EXPECT_EQ(compared->compareSlotA, -1);
  EXPECT_EQ(refills, 1);
  EXPECT_EQ(projectViews[2].lastActiveWindow, nullptr);
  compared->window = nullptr;
  tear_down_window(schedule);
  // This window has no callback that frees its context on closing, so the test does it before
  // tearing the window down.
  free_window_context(input);
  tear_down_window(input);
}

TEST_F(Comparison, ResultsWindowOnlyClearsItsLastActiveWindow) {
  MemoryModules modules(frameLayouts);
  TestProject project(0);
  project.add_result(nullptr, 21, {}, nodeKindTable);
  // The same flag made the previous test's call free slot 1's tree. Here the window passed is
  // itself a results window, so the tree must survive and only the pointer to the last active
  // window is cleared.
  slots[0].resultTreeValid = 0;
  VgmWidget* results = Vgm_LoadWindow("test_frame", "Dlg");
  make_window_context(nullptr, WindowKind::results, results, 0);
  projectViews[0].lastActiveWindow = results;
  drop_stale_results(results);
  EXPECT_EQ(projectViews[0].lastActiveWindow, nullptr);
  EXPECT_NE(slots[0].data.resultRoot, nullptr);  // left alone
  free_window_context(results);
  tear_down_window(results);
}

}  // namespace
