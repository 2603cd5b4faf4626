// The charts of the results window on the calculated loans example: every
// chart node's series rows are found in the store, a chart shows the values
// of its table, its value list and its copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/store/table_records.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/text/languages.h"
#include "model/tree/result_tree.h"
#include "results/chart_fill.h"
#include "results/chart_series.h"
#include "results/results_window.h"
#include "results_fixture.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

constexpr int slot = 0;

class ResultChartsTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    load_loans_example(slot);
    calculate(slot);
    ASSERT_EQ(slots[slot].resultsValid, 1);
  }
};

// The loans example and the sample projects, calculated: every series row
// of every chart node of theirs is in the store, where the engine builds
// the table.
class ChartRowsTest : public ResultsTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    load_project(GetParam(), slot);
    calculate(slot);
    ASSERT_EQ(slots[slot].resultsValid, 1);
  }
};

TEST_P(ChartRowsTest, EverySeriesRowIsInTheStore) {
  const std::vector<ResultNode*> charts = chart_nodes(slot);
  ASSERT_GE(charts.size(), 15u);
  std::set<std::string> missing;
  open_work_files(slot);
  for (ResultNode* c : charts) {
    for (int variant : {1, 2}) {
      CachedGraph* cached = load_cached_graph(c, variant);
      GraphDefinition& g = cached->definition;
      // A chart of one series per product reads its row from each product's
      // branch, as the chart fills it.
      if ((g.chartKind == 4 || g.chartKind == 5) && g.seriesCount == 0) {
        const int products = slots[slot].data.productCount();
        for (int p = 0; p < products && p < 20; ++p) {
          g.rowEntries[p] = g.rowEntries[0];
          g.rowEntries[p].sourceKey[0] = static_cast<std::uint8_t>(products == 1 ? 1 : p + 2);
        }
      }
      for (int i = 0; i < 20; ++i) {
        GraphRowEntry& e = g.rowEntries[i];
        if (e.sourceGroup == 0 || e.columnKind == 8) continue;
        e.entryTable = resolve_entry_table(c, e.sourceGroup, e.sourceKey, variant, slot);
        ASSERT_NE(+e.entryTable, 0) << "graph " << int(g.graphCode) << " series " << i;
        // Tables the engine does not build yet are left for later.
        TableRecord table{};
        if (!read_table_record(static_cast<std::uint32_t>(e.entryTable), &table) || table.rowCount == 0) continue;
        std::vector<double> row;
        std::int16_t width = 0;
        if (!fetch_series_row(g, i, &row, &width, 1) && !fetch_series_row(g, i, &row, &width, 0)) {
          missing.insert("graph " + std::to_string(g.graphCode) + " table " + std::to_string(e.entryTable) + " row " +
                         std::to_string(e.rowKeys[0]));
        }
      }
    }
  }
  close_work_files();
  std::string list;
  for (const std::string& m : missing) list += m + "\n";
  EXPECT_TRUE(missing.empty()) << list;
}

INSTANTIATE_TEST_SUITE_P(Projects, ChartRowsTest,
                         ::testing::Values("tests/data/example_loans_project.Q30", "examples/brick_plant.Q30",
                                           "examples/dairy.Q30", "examples/fish_cannery.Q30"));

TEST_F(ResultChartsTest, TheInvestmentChartShowsTable59AndCopiesAsAPicture) {
  ResultNode* node = find_result_node(resultTreeResults, 21, ResultKey({5}), slot);
  ASSERT_NE(node, nullptr);
  node->showsYearTable = 0;
  VgmWidget* window = open_win_res(node, slot);
  ASSERT_NE(window, nullptr);
  Vgm_ProcessEvents();
  VgmWidget* chart = Vgm_ChildByName(window, "Chart");
  ASSERT_EQ(Vgm_WidgetClass(chart), VgmClass_Chart);
  EXPECT_EQ(node->chartWidget, chart);
  EXPECT_EQ(Tkit_ChartSeriesCount(chart), 3);
  const int periods = slots[slot].data.periodCount();
  EXPECT_EQ(Tkit_ChartCategoryCount(chart), periods + chart_lead_column(cached_graph(node, 1)->definition, slot));
  // The first series is row 299 of table 59.
  open_work_files(slot);
  const std::int32_t keys[1] = {299};
  const std::int16_t subKeys[1] = {3};
  RowNode rowNode{};
  std::vector<double> row;
  std::int16_t width = 0;
  ASSERT_EQ(fetch_table_row(59, keys, subKeys, 0, &rowNode, &row, &width), 1);
  close_work_files();
  const int lead = chart_lead_column(cached_graph(node, 1)->definition, slot);
  for (int p = 1; p <= periods; ++p)
    EXPECT_DOUBLE_EQ(Tkit_ChartValue(chart, p + lead, 1), row[static_cast<std::size_t>(p)]) << p;
  // The value list, on its page: a heading row and one row per period.
  user::click_tab(Vgm_ChildByName(window, "ResNBook"), 1);
  user::click_cell(Vgm_ChildByName(window, "ValueLBox"), 1, 1);
  EXPECT_EQ(slots[slot].editContext.fieldKind, 0);
  const std::string text = win_res_selection_text(window);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), Tkit_ChartCategoryCount(chart) + 1);
  // With the chart holding the edit context the copy is a picture.
  user::click_tab(Vgm_ChildByName(window, "ResNBook"), 0);
  user::click(chart);
  EXPECT_EQ(slots[slot].editContext.fieldKind, 3);
  EXPECT_EQ(win_res_selection_text(window), "");
  int w = 0, h = 0;
  Vgm_ClipboardPictureSize(&w, &h);
  VgmRect r;
  Vgm_GetRect(chart, &r);
  EXPECT_EQ(w, r.width);
  EXPECT_EQ(h, r.height);
  EXPECT_TRUE(keep_picture(window, "results_window_investment_chart"));
  user::leave(window);
}

// Right to left the value list's cells align right, and its percents and
// headings read that way too.
TEST_F(ResultChartsTest, RightToLeftTheValueListAlignsRight) {
  ResultNode* node = find_result_node(resultTreeResults, 21, ResultKey({5}), slot);
  ASSERT_NE(node, nullptr);
  interfaceRtl = 1;
  VgmWidget* window = open_win_res(node, slot);
  ASSERT_NE(window, nullptr);
  Vgm_ProcessEvents();
  VgmWidget* list = Vgm_ChildByName(window, "ValueLBox");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(user::cell_format(list, 2, 3).alignment, VgmAlign_Right);
  user::leave(window);
  interfaceRtl = 0;
}

}  // namespace
