// The dialog choosing the projects a chart is drawn across and their ranges:
// three calculated copies of the loans example, the second moved two years
// later and the third forty years later (only the dates of their horizons
// move; their tables stay), the dialog answered through the modal hook, and
// the chart across the projects read back through the toolkit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/comparison_matrix.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/text/message_boxes.h"
#include "model/tree/result_tree.h"
#include "results/chart_definition.h"
#include "results/chart_fill.h"
#include "results/chart_series.h"
#include "results/results_window.h"
#include "results/win_diff.h"
#include "results/win_gra.h"
#include "results_fixture.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_chart_styles.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

constexpr int current = 0, later = 1, apart = 2;

// Children of the dialog and of its range panel.
constexpr int okButton = 0, cancelButton = 1, projectList = 2, rowFrom = 3, rowTo = 4, currentProject = 5,
              compareBox = 7, rangePanel = 8;
constexpr int commonButton = 0, ownButton = 1, commonFrom = 2, commonTo = 3;

VgmWidget* panel_child(VgmWidget* window, int i) { return Vgm_Child(Vgm_Child(window, rangePanel), i); }

// A click on a cell of the project list.
void click(VgmWidget* window, int row, int column) { user::click_cell(Vgm_Child(window, projectList), column, row); }

// The combo item whose text is given, chosen as the user would.
void choose(VgmWidget* combo, const std::string& text) { user::choose(combo, text); }

std::string month_year(PackedDate d) {
  std::string s;
  format_month_year(d, s);
  return s;
}

// The start (end = false) or the end of production year j of the slot.
PackedDate production_year(int slot, int j, bool end) {
  PackedDate from, to;
  accounting_year_dates(slots[slot].data.horizon().productionStart, j, slot, &from, &to);
  return end ? to : from;
}

double column(const std::vector<double>& values, int j) {
  return j >= 0 && j < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(j)] : 0.0;
}

// Only the horizon's dates move; the counts of years stay.
void move_horizon(int slot, int years) {
  HorizonHeader& h = slots[slot].data.horizon();
  for (PackedDate* d : {&h.horizonStart, &h.constructionStart, &h.constructionEnd, &h.productionStart, &h.horizonEnd})
    d->year = static_cast<std::int16_t>(d->year + years);
}

std::vector<int> questions;
int answer = 3;
int ask(int message, const char*) {
  questions.push_back(message);
  return answer;
}

class ChartProjectsTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    for (int s : {current, later, apart}) {
      load_loans_example(s);
      calculate(s);
      ASSERT_EQ(slots[s].resultsValid, 1);
    }
    slots[later].fileName = "later_project.Q30";
    slots[apart].fileName = "apart_project.Q30";
    move_horizon(later, 2);
    move_horizon(apart, 40);
    // The sales of the first product over the production years.
    node = find_result_node(resultTreeResults, 23, ResultKey({2, 4}), current);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(load_cached_graph(node, 2)->definition.rangeColumnKind, 4);
    for (auto& selected : compareSelected) selected = 0;
    compareMatrix.reset();
    MessageBoxHooks boxes{};
    boxes.askYesNoCancel = ask;
    set_message_box_hooks(boxes);
    questions.clear();
    answer = 3;
  }
  void TearDown() override {
    Vgm_SetModalHook(nullptr);
    for (auto& selected : compareSelected) selected = 0;
    compareMatrix.reset();
    ResultsTest::TearDown();
  }
  // The per-year values of the chart's first series in the slot.
  static std::vector<double> first_series(ResultNode* n, int slot) {
    ResultNode* other = find_result_node(resultTreeResults, n->group, n->key, slot);
    CachedGraph* cached = load_cached_graph(other, 2);
    GraphDefinition g = cached->definition;
    GraphRowEntry& e = g.rowEntries[0];
    e.entryTable = resolve_entry_table(other, e.sourceGroup, e.sourceKey, 2, slot);
    open_work_files(slot);
    std::vector<double> row;
    std::int16_t width = 0;
    EXPECT_TRUE(fetch_series_row(g, 0, &row, &width, 1));
    close_work_files();
    std::vector<double> cells;
    const int lead = chart_lead_column(g, slot);
    for (int j = 0; j < chart_column_count(e.columnKind, g, slot); ++j) {
      const int c = e.firstColumn - lead + j;
      cells.push_back(c >= 0 && c < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c)] : 0.0);
    }
    return cells;
  }
  VgmWidget* filled_chart() {
    VgmWidget* window = open_win_res(node, current);
    EXPECT_NE(window, nullptr);
    Vgm_ProcessEvents();
    VgmWidget* chart = Vgm_ChildByName(window, "Chart");
    fill_multi_project_chart(chart, chartSeriesStyles, node, nullptr, nullptr, nullptr, current);
    return chart;
  }
  ResultNode* node = nullptr;
};

TEST_F(ChartProjectsTest, TheDialogListsTheProjectsWithTheirRangesAndKeepsTheCurrentOneChosen) {
  static bool pictured = false;
  Vgm_SetModalHook([](VgmWidget* window) {
    EXPECT_EQ(Tkit_StaticText(Vgm_Child(window, currentProject)), project_text(current));
    EXPECT_EQ(Tkit_ListRowCount(Vgm_Child(window, projectList)), 3);
    EXPECT_EQ(Tkit_ButtonChecked(Vgm_Child(window, compareBox)), 1);
    // Only the current project is chosen: one calendar range, its years.
    EXPECT_EQ(Tkit_ButtonChecked(panel_child(window, commonButton)), 1);
    EXPECT_TRUE(Vgm_IsEnabled(panel_child(window, commonButton)));
    const int years = slots[current].data.productionYears();
    EXPECT_EQ(Tkit_ComboSelectedText(panel_child(window, commonFrom)),
              std::to_string(production_year(current, 1, true).year));
    EXPECT_EQ(Tkit_ComboSelectedText(panel_child(window, commonTo)),
              std::to_string(production_year(current, years, true).year));
    // No row chosen yet: the row's range is dimmed.
    EXPECT_FALSE(Vgm_IsEnabled(Vgm_Child(window, rowFrom)));
    // The current project cannot be taken out; a click shows its range.
    click(window, 1, 1);
    EXPECT_TRUE(Vgm_IsEnabled(Vgm_Child(window, rowFrom)));
    EXPECT_EQ(Tkit_ComboSelectedText(Vgm_Child(window, rowFrom)), month_year(production_year(current, 1, false)));
    EXPECT_EQ(Tkit_ComboSelectedText(Vgm_Child(window, rowTo)), month_year(production_year(current, years, true)));
    // A project not chosen shows no range until it is chosen.
    click(window, 2, 2);
    EXPECT_FALSE(Vgm_IsEnabled(Vgm_Child(window, rowFrom)));
    EXPECT_EQ(Tkit_ComboCount(Vgm_Child(window, rowFrom)), 0);
    click(window, 2, 1);
    EXPECT_TRUE(Vgm_IsEnabled(Vgm_Child(window, rowFrom)));
    EXPECT_EQ(Tkit_ComboSelectedText(Vgm_Child(window, rowFrom)), month_year(production_year(later, 1, false)));
    EXPECT_EQ(Tkit_ComboSelectedText(panel_child(window, commonTo)),
              std::to_string(production_year(later, years, true).year));
    // The project forty years on does not join: own ranges only, until it
    // is left out again.
    click(window, 3, 1);
    EXPECT_FALSE(Vgm_IsEnabled(panel_child(window, commonButton)));
    EXPECT_EQ(Tkit_ButtonChecked(panel_child(window, ownButton)), 1);
    EXPECT_EQ(Tkit_ComboSelectedText(panel_child(window, commonFrom)), "Production year 1");
    pictured = keep_picture(window, "chart_projects_dialog");
    click(window, 3, 1);
    EXPECT_TRUE(Vgm_IsEnabled(panel_child(window, commonButton)));
    EXPECT_EQ(Tkit_ButtonChecked(panel_child(window, ownButton)), 1);
    user::click(Vgm_Child(window, okButton));
  });
  EXPECT_EQ(open_win_gra_win4(node, current), 1);
  EXPECT_TRUE(pictured);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(compareSelected[current], 1);
  EXPECT_EQ(compareSelected[later], 1);
  EXPECT_EQ(compareSelected[apart], 0);
  EXPECT_EQ(compare_projects(node), 1);
  ASSERT_TRUE(compareMatrix);
  const ComparisonEntry& e = (*compareMatrix)[static_cast<std::size_t>(cached_graph(node, 2)->definition.matrixEntry)];
  EXPECT_EQ(e.calendarAligned, 0);
  EXPECT_EQ(e.cells[later].valid, 1);
}

// The projects' own ranges go into the matrix cells, and the chart across
// the projects shows each project's values only within its range.
TEST_F(ChartProjectsTest, OwnRangesAreStoredAndDrawn) {
  Vgm_SetModalHook([](VgmWidget* window) {
    click(window, 2, 1);
    user::click(panel_child(window, ownButton));
    click(window, 1, 3);
    choose(Vgm_Child(window, rowFrom), month_year(production_year(current, 2, false)));
    choose(Vgm_Child(window, rowTo), month_year(production_year(current, 3, true)));
    user::click(Vgm_Child(window, okButton));
  });
  ASSERT_EQ(open_win_gra_win4(node, current), 1);
  const ComparisonEntry& e = (*compareMatrix)[static_cast<std::size_t>(cached_graph(node, 2)->definition.matrixEntry)];
  EXPECT_DOUBLE_EQ(e.cells[current].firstColumn, 1.0);
  EXPECT_DOUBLE_EQ(e.cells[current].lastColumn, 2.0);
  EXPECT_EQ(e.calendarAligned, 0);

  VgmWidget* chart = filled_chart();
  const int series = chart_series_count(cached_graph(node, 2)->definition);
  const std::vector<double> values = first_series(node, current);
  ASSERT_EQ(Tkit_ChartCategoryCount(chart), static_cast<int>(values.size()));
  ASSERT_EQ(Tkit_ChartSeriesCount(chart), 2 * series);
  EXPECT_EQ(Tkit_ChartSeriesLabel(chart, series + 1), "later_project.Q30");
  bool anyValue = false;
  for (int j = 0; j < static_cast<int>(values.size()); ++j) {
    const bool inside = j >= 1 && j <= 2;
    EXPECT_DOUBLE_EQ(Tkit_ChartValue(chart, j + 1, 1), inside ? values[static_cast<std::size_t>(j)] : 0.0) << j;
    // The other project keeps its whole range, on the same relative years.
    EXPECT_DOUBLE_EQ(Tkit_ChartValue(chart, j + 1, series + 1), values[static_cast<std::size_t>(j)]) << j;
    anyValue = anyValue || (inside && values[static_cast<std::size_t>(j)] != 0.0);
  }
  EXPECT_TRUE(anyValue) << "the range holds values";
}

// One calendar range for both: the later project moves two years right and
// the chart shows the common range chosen.
TEST_F(ChartProjectsTest, TheCommonRangeRunsOverCalendarYears) {
  static int firstYear = 0;
  Vgm_SetModalHook([](VgmWidget* window) {
    click(window, 2, 1);
    firstYear = std::stoi(Tkit_ComboItemText(panel_child(window, commonFrom), 0));
    choose(panel_child(window, commonFrom), std::to_string(firstYear + 1));
    choose(panel_child(window, commonTo), std::to_string(firstYear + 3));
    user::click(Vgm_Child(window, okButton));
  });
  ASSERT_EQ(open_win_gra_win4(node, current), 1);
  VgmWidget* chart = filled_chart();
  const int series = chart_series_count(cached_graph(node, 2)->definition);
  const std::vector<double> values = first_series(node, current);
  ASSERT_EQ(Tkit_ChartCategoryCount(chart), 3);
  EXPECT_EQ(Tkit_ChartCategoryLabel(chart, 1), std::to_string(firstYear + 1));
  EXPECT_EQ(Tkit_ChartCategoryLabel(chart, 3), std::to_string(firstYear + 3));
  // Calendar year firstYear + k is the current project's column k, the
  // later one's column k - 2 (zero where a project has no such year).
  bool anyValue = false;
  for (int k = 1; k <= 3; ++k) {
    EXPECT_DOUBLE_EQ(Tkit_ChartValue(chart, k, 1), column(values, k)) << k;
    EXPECT_DOUBLE_EQ(Tkit_ChartValue(chart, k, series + 1), column(values, k - 2)) << k;
    anyValue = anyValue || column(values, k - 2) != 0.0;
  }
  EXPECT_TRUE(anyValue) << "the range holds values";
}

TEST_F(ChartProjectsTest, CancelAfterAChangeAsksWhetherToKeepIt) {
  const std::int16_t shown = compare_projects(node);
  Vgm_SetModalHook([](VgmWidget* window) {
    click(window, 2, 1);
    user::click(Vgm_Child(window, cancelButton));
  });
  answer = 3;  // no: nothing is kept
  EXPECT_EQ(open_win_gra_win4(node, current), 0);
  EXPECT_EQ(questions, std::vector<int>{2});
  EXPECT_EQ(compareSelected[later], 0);
  EXPECT_EQ(compare_projects(node), shown);
  EXPECT_FALSE(compareMatrix);

  questions.clear();
  answer = 2;  // yes: kept as with OK
  EXPECT_EQ(open_win_gra_win4(node, current), 1);
  EXPECT_EQ(questions, std::vector<int>{2});
  EXPECT_EQ(compareSelected[later], 1);
}

TEST_F(ChartProjectsTest, CancelWithoutAChangeAsksNothingAndOkUnchangedStores) {
  Vgm_SetModalHook([](VgmWidget* window) { user::click(Vgm_Child(window, cancelButton)); });
  EXPECT_EQ(open_win_gra_win4(node, current), 0);
  EXPECT_TRUE(questions.empty());
  EXPECT_FALSE(compareMatrix);
  Vgm_SetModalHook([](VgmWidget* window) { user::click(Vgm_Child(window, okButton)); });
  EXPECT_EQ(open_win_gra_win4(node, current), 1);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(compareSelected[current], 1);
  EXPECT_EQ(compareSelected[later], 0);
  ASSERT_TRUE(compareMatrix);
  EXPECT_EQ((*compareMatrix)[static_cast<std::size_t>(cached_graph(node, 2)->definition.matrixEntry)].calendarAligned,
            1);
}

}  // namespace
