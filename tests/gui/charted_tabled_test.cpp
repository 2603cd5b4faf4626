// Charted = tabled: every result chart of each sample, in each variant, on
// its Values page, read against the table it is drawn from.
// - A chart of table rows (bars and lines of years, periods or products, the
//   break-even bar triples): every value listed is the text the table shows
//   in the same row and column.
// - The internal rate of return against changes: with no change every curve
//   gives the rate the cash-flow table shows, and each curve moves the way
//   its component moves the return (more inflows, higher; more investment
//   or operating costs, lower).
// Charts computed otherwise (present value against the rate, windows of
// columns, income bars, ratios under a change) have their own tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/tree/graph_cache.h"
#include "model/tree/result_tree.h"
#include "results/chart_definition.h"
#include "results/chart_fill.h"
#include "results/chart_series.h"
#include "results/result_table.h"
#include "results/result_window_data.h"
#include "results/results_window.h"
#include "results_fixture.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

constexpr int slot = 0;
constexpr int valuesPage = 1;
constexpr int plainKind = 0;
constexpr int pairedBarsKind = 1;
constexpr int perProductKind = 4;
constexpr int rateAgainstChangesKind = 3;
constexpr int rateOfReturnRow = 441;
constexpr int inflowsRow = 399;
// Where a row's key path stops (its deepest level).
constexpr int deepestKeyLevel = 4;

// A table of the store as its table window loads it.
struct LoadedTable {
  ResultWindowData data;
  ~LoadedTable() { free_result_table(data); }
};

// The index into data.rows of the row a series entry names: the first row
// whose key path is the entry's, then its occurrence-th of that key among
// the siblings (as the chart's fetch finds it); -1 when there is none.
int row_index(const ResultWindowData& data, const GraphRowEntry& e) {
  const int level = std::min<int>(e.keyDepth, deepestKeyLevel);
  int depth = 0, found = -1, seen = 0;
  for (int i = 0; i < static_cast<int>(data.rows.size()); ++i) {
    const RowNode& n = data.rows[static_cast<std::size_t>(i)].node;
    if (n.depth < depth) {
      if (found >= 0) break;  // the parent's children are over
      return -1;
    }
    if (n.depth != depth) continue;
    if (n.key != e.rowKeys[depth] || n.subKey != e.rowSubKeys[depth]) continue;
    if (depth < level) {
      ++depth;
      continue;
    }
    found = i;
    if (++seen == std::max<int>(e.occurrence, 1)) return i;
  }
  return -1;
}

// The text the table shows in a column of the row: the row listed alone,
// then its cell read as the grid draws it.
std::string shown_cell(ResultWindowData& data, int rowIndex, int column) {
  data.visibleRows.assign(1, rowIndex);
  data.visibleCount = 1;
  return result_table_cell_text(data, 1, column, 0, nullptr);
}

// The text the table shows in the row at value index k; empty when no
// column shows k.
std::string table_text(ResultWindowData& data, int rowIndex, int k) {
  for (int c = 1; c < static_cast<int>(data.columns.size()); ++c)
    if (data.columns[static_cast<std::size_t>(c)].valueIndex == k) return shown_cell(data, rowIndex, c);
  return {};
}

// The number of a percentage's text ("17.46%", "17.46 %"); false when it
// shows none.
bool percent_number(std::string text, double* value) {
  std::erase(text, '%');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return user::shown_number(text, value);
}

class ChartedTabledTest : public ResultsTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    load_project(GetParam(), slot);
    calculate(slot);
    ASSERT_EQ(slots[slot].resultsValid, 1);
    std::memcpy(settings.decimalSeparator, ".", 2);
    settings.groupThousands = 0;
    settings.numberDecimals = 2;
  }
  void TearDown() override {
    tables.clear();
    ResultsTest::TearDown();
  }
  // Table t as its window loads it (the base rows of the per-product costs).
  ResultWindowData& table(int t, bool baseRows) {
    std::unique_ptr<LoadedTable>& loaded = tables[t * 2 + (baseRows ? 1 : 0)];
    if (!loaded) {
      loaded = std::make_unique<LoadedTable>();
      load_result_table(t, loaded->data, slot, baseRows);
    }
    return loaded->data;
  }

  // The text the table shows for series s of a chart of table rows in the
  // value list's row: "0.00" for a row the table lacks, empty for a series
  // of a product the project lacks or a cell no column of the table shows.
  std::string tabled_text(ResultNode* node, const GraphDefinition& g, int s, int row) {
    const GraphRowEntry& e = g.rowEntries[s - 1];
    const int t = resolve_entry_table(node, e.sourceGroup, e.sourceKey, shown_variant(node), slot);
    if (t == 0) return {};
    ResultWindowData& data = table(t, node->group == 22);
    const int r = row_index(data, e);
    if (r < 0) return "0.00";
    const int k = e.firstColumn - chart_lead_column(g, slot) + static_cast<int>(g.rangeFrom) + row - 1;
    return table_text(data, r, k);
  }

  // Values page of a chart of table rows: row r, series s against the
  // table; a chart of shares lists each value's share of its row's sum.
  void check_rows(ResultNode* node, VgmWidget* list, VgmWidget* chart, const std::string& name) {
    const GraphDefinition& g = cached_graph(node, shown_variant(node))->definition;
    const bool shares = g.chartFormat == 0 || g.scaleKind == 2;
    const int series = std::min(Tkit_ListColumnCount(list), chart_series_count(g));
    ASSERT_GT(series, 0) << name;
    for (int row = 1; row <= Tkit_ListRowCount(list); ++row) {
      std::vector<std::string> tabled(static_cast<std::size_t>(series) + 1);
      double sum = 0.0;
      for (int s = 1; s <= series; ++s) {
        tabled[static_cast<std::size_t>(s)] = tabled_text(node, g, s, row);
        double v = 0.0;
        if (user::shown_number(tabled[static_cast<std::size_t>(s)], &v)) sum += v;
      }
      for (int s = 1; s <= series; ++s) {
        const std::string charted = user::cell(list, s, row);
        const std::string& expected = tabled[static_cast<std::size_t>(s)];
        if (charted.empty() || expected.empty()) continue;
        SCOPED_TRACE(name + ": series " + Tkit_ChartSeriesLabel(chart, s) + ", " + user::cell(list, 0, row));
        if (shares) {
          double v = 0.0, share = 0.0;
          ASSERT_TRUE(user::shown_number(expected, &v)) << expected;
          ASSERT_TRUE(percent_number(charted, &share)) << charted;
          // The table's figures are rounded to 2 decimals, the share too.
          EXPECT_NEAR(share, sum != 0.0 ? v / sum * 100.0 : 0.0, 0.006) << expected << " of " << sum;
        } else {
          EXPECT_EQ(charted, expected);
        }
        ++compared;
      }
    }
  }

  // The rate against changes: its value list, x from -20 % to +20 %.
  void check_rates(ResultNode* node, VgmWidget* list, const std::string& name) {
    const GraphDefinition& g = cached_graph(node, shown_variant(node))->definition;
    const int t =
        resolve_entry_table(node, g.rowEntries[1].sourceGroup, g.rowEntries[1].sourceKey, shown_variant(node), slot);
    ResultWindowData& data = table(t, false);
    GraphRowEntry rate = g.rowEntries[1];
    rate.rowKeys[0] = rateOfReturnRow;
    rate.keyDepth = 0;
    const int r = row_index(data, rate);
    ASSERT_GE(r, 0) << name;
    double tabled = 0.0;
    // The rate stands in the row's first column, a percentage.
    ASSERT_TRUE(percent_number(shown_cell(data, r, 1), &tabled)) << name << ": " << shown_cell(data, r, 1);
    const int rows = Tkit_ListRowCount(list);
    const int noChange = (rows + 1) / 2;
    ASSERT_EQ(user::cell(list, 0, noChange), "0.00 %") << name;
    for (int s = 1; s <= 3; ++s) {
      const int component = g.rowEntries[s].rowKeys[0];
      SCOPED_TRACE(name + ": " + user::cell(list, s, 0));
      auto at = [&](int row) {
        double v = 0.0;
        EXPECT_TRUE(percent_number(user::cell(list, s, row), &v)) << user::cell(list, s, row);
        return v;
      };
      EXPECT_NEAR(at(noChange), tabled, 0.01);
      // More inflows, more return; more investment or costs, less. A
      // component the cash flow does not hold moves nothing.
      const int c = row_index(data, g.rowEntries[s]);
      const bool held =
          c >= 0 && std::any_of(data.rows[static_cast<std::size_t>(c)].values.begin(),
                                data.rows[static_cast<std::size_t>(c)].values.end(), [](double v) { return v != 0.0; });
      const int sign = component == inflowsRow ? 1 : -1;
      for (int row = 2; row <= rows; ++row) EXPECT_GE(sign * (at(row) - at(row - 1)), 0.0) << "row " << row;
      if (held) {
        EXPECT_GT(sign * (at(rows) - at(1)), 0.0);
      } else {
        EXPECT_EQ(at(rows), at(1));
      }
      ++compared;
    }
  }

  std::map<int, std::unique_ptr<LoadedTable>> tables;
  int compared = 0;
};

TEST_P(ChartedTabledTest, EveryChartListsWhatItsTableShows) {
  std::string project = GetParam();
  project = project.substr(project.rfind('/') + 1);
  int rateCharts = 0;
  for (ResultNode* c : chart_nodes(slot)) {
    for (int year : {0, 1}) {
      if ((year ? c->yearTable : c->periodTable) == 0) continue;
      c->showsYearTable = static_cast<std::int16_t>(year);
      VgmWidget* window = open_win_res(c, slot);
      ASSERT_NE(window, nullptr);
      Vgm_ProcessEvents();
      const std::string picture =
          "charted_tabled_rates_" + project.substr(0, project.find('.')) + (year ? "_year" : "_period");
      const bool rates = cached_graph(c, shown_variant(c))->definition.chartKind == rateAgainstChangesKind;
      if (rates) keep_picture(window, picture + "_chart");
      user::click_tab(Vgm_ChildByName(window, "ResNBook"), valuesPage);
      VgmWidget* list = Vgm_ChildByName(window, "ValueLBox");
      VgmWidget* chart = Vgm_ChildByName(window, "Chart");
      const GraphDefinition& g = cached_graph(c, shown_variant(c))->definition;
      const std::string name = project + " " + Tkit_ChartTitle(chart) + (year ? " (per year)" : " (per period)");
      const int kind = g.chartKind;
      if (kind == plainKind || kind == pairedBarsKind || kind == perProductKind) {
        check_rows(c, list, chart, name);
      } else if (kind == rateAgainstChangesKind) {
        check_rates(c, list, name);
        ++rateCharts;
        keep_picture(window, picture + "_values");
      }
      user::leave(window);
      Vgm_ProcessEvents();
    }
  }
  EXPECT_GT(rateCharts, 0);
  EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, ChartedTabledTest,
                         ::testing::Values("examples/brick_plant.Q30", "examples/dairy.Q30",
                                           "examples/fish_cannery.Q30", "tests/data/example_full_project.Q30"));

}  // namespace
