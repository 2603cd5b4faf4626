// The charts of the calculated sample projects as an analyst walks them in
// the results window: every chart node in each of its variants, its value
// list, and the values of the charts read back through the toolkit against
// the rows of the calculated store.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/menus.h"
#include "framework/window_context.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/store/work_files.h"
#include "model/tree/result_tree.h"
#include "results/chart_definition.h"
#include "results/chart_events.h"
#include "results/chart_readout.h"
#include "results/chart_series.h"
#include "results/chart_window.h"
#include "results/result_table.h"
#include "results/result_window_data.h"
#include "results/results_window.h"
#include "results_fixture.h"
#include "shell/clipboard_command.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/widget_impl.h"
#include "user_driver.h"

namespace {

constexpr int slot = 0;

class SampleChartsTest : public ResultsTest {
 protected:
  void load(const char* file) {
    load_project(file, slot);
    calculate(slot);
    ASSERT_EQ(slots[slot].resultsValid, 1);
    std::memcpy(settings.decimalSeparator, ".", 2);
    settings.groupThousands = 0;
    settings.numberDecimals = 2;
  }
  void TearDown() override {
    if (window_ && Vgm_WindowExists(window_)) user::leave(window_);
    ResultsTest::TearDown();
  }

  // The first chart node whose shown variant is graph `code`, opened.
  VgmWidget* open_graph(int code) {
    for (ResultNode* c : chart_nodes(slot)) {
      for (int year : {0, 1}) {
        if ((year ? c->yearTable : c->periodTable) != code) continue;
        c->showsYearTable = static_cast<std::int16_t>(year);
        node_ = c;
        window_ = open_win_res(c, slot);
        Vgm_ProcessEvents();
        return Vgm_ChildByName(window_, "Chart");
      }
    }
    return nullptr;
  }
  GraphDefinition& definition() { return cached_graph(node_, shown_variant(node_))->definition; }
  // Series k's row as the chart reads it (the base copy for cost charts).
  std::vector<double> series_row(int k) {
    std::vector<double> row;
    std::int16_t width = 0;
    open_work_files(slot);
    fetch_series_row(definition(), k, &row, &width, node_->group == 22 ? 0 : 1);
    close_work_files();
    return row;
  }
  std::string cell(VgmWidget* chart, int row, int column) {
    const CachedGraph* g = cached_graph(node_, shown_variant(node_));
    return chart_cell_text(row, column, 0, 2, chart, g->values, g->definition, node_, 0, slot);
  }

  ResultNode* node_ = nullptr;
  VgmWidget* window_ = nullptr;
};

class ChartWalkTest : public SampleChartsTest, public ::testing::WithParamInterface<const char*> {};

// Every chart opens in each variant; its value list holds the chart's table
// and nothing past it.
TEST_P(ChartWalkTest, EveryChartOpensWithItsValueList) {
  load(GetParam());
  const std::vector<ResultNode*> charts = chart_nodes(slot);
  std::string project = GetParam();
  project = project.substr(project.rfind('/') + 1);
  project = project.substr(0, project.find('.'));
  int index = 0;
  for (ResultNode* c : charts) {
    ++index;
    for (int year : {0, 1}) {
      if ((year ? c->yearTable : c->periodTable) == 0) continue;
      c->showsYearTable = static_cast<std::int16_t>(year);
      node_ = c;
      window_ = open_win_res(c, slot);
      ASSERT_NE(window_, nullptr);
      Vgm_ProcessEvents();
      VgmWidget* chart = Vgm_ChildByName(window_, "Chart");
      const std::string name = project + "_chart_" + std::to_string(index) + (year ? "_year" : "_period");
      keep_picture(window_, name);
      int columns = 0, rows = 0;
      chart_table_size(chart, definition(), &columns, &rows);
      EXPECT_EQ(cell(chart, rows + 1, 0), "") << name;
      EXPECT_EQ(cell(chart, rows + 1, 1), "") << name;
      EXPECT_EQ(cell(chart, 1, columns + 1), "") << name;
      user::leave(window_);
      window_ = nullptr;
      Vgm_ProcessEvents();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Projects, ChartWalkTest,
                         ::testing::Values("examples/brick_plant.Q30", "examples/dairy.Q30", "examples/fish_cannery.Q30",
                                           "tests/data/example_loans_project.Q30"));

// The cost blocks stand side by side on their production years: the
// operating costs hold the factory costs, stacked they would count twice.
TEST_F(SampleChartsTest, CostBlocksStandOnTheirYears) {
  load("examples/brick_plant.Q30");
  VgmWidget* chart = open_graph(6);
  if (!chart) chart = open_graph(5);
  ASSERT_NE(chart, nullptr);
  const ProjectData& d = slots[slot].data;
  ASSERT_EQ(Tkit_ChartCategoryCount(chart), d.productionYears());
  EXPECT_EQ(Tkit_ChartCategoryLabel(chart, 1), "2029");
  EXPECT_EQ(Tkit_ChartStyleBits(chart) & ChartStyle_Stacked, 0);
  double largest = 0.0;
  for (int s = 1; s <= Tkit_ChartSeriesCount(chart); ++s) {
    const std::vector<double> row = series_row(s - 1);
    ASSERT_GT(row.size(), static_cast<std::size_t>(d.productionYears()));
    // Cell 0 is the opening cell; the years follow.
    for (int c = 1; c <= d.productionYears(); ++c) {
      EXPECT_DOUBLE_EQ(Tkit_ChartValue(chart, c, s), row[static_cast<std::size_t>(c)]) << s << " " << c;
      largest = std::max(largest, row[static_cast<std::size_t>(c)]);
    }
  }
  EXPECT_GT(Tkit_ChartValue(chart, 1, 1), 0.0);
  double low = 0.0, high = 0.0;
  Tkit_ChartValueRange(chart, &low, &high);
  EXPECT_DOUBLE_EQ(high, largest);
}

// The production quantities: a window of production years of the
// production row (335), and the product's quantities produced and sold.
TEST_F(SampleChartsTest, QuantityChartsShowQuantities) {
  load("examples/brick_plant.Q30");
  VgmWidget* chart = open_graph(12);
  ASSERT_NE(chart, nullptr);
  const int years = slots[slot].data.productionYears();
  EXPECT_EQ(Tkit_ChartCategoryCount(chart), std::min(years, 10));
  EXPECT_EQ(+definition().rowEntries[0].rowKeys[0], 335);
  std::vector<double> production = series_row(0);
  ASSERT_GE(production.size(), 2u);
  EXPECT_GT(production[0], 0.0);
  for (int c = 1; c <= Tkit_ChartCategoryCount(chart); ++c)
    EXPECT_DOUBLE_EQ(Tkit_ChartValue(chart, c, 1), production[static_cast<std::size_t>(c - 1)]) << c;
  user::leave(window_);
  window_ = nullptr;

  chart = open_graph(28);
  if (!chart) chart = open_graph(27);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(+definition().rowEntries[0].rowKeys[0], 335);
  EXPECT_EQ(+definition().rowEntries[1].rowKeys[0], 337);
  production = series_row(0);
  const std::vector<double> sold = series_row(1);
  ASSERT_GE(sold.size(), 2u);
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(chart, 1, 1), production[0]);
  EXPECT_DOUBLE_EQ(Tkit_ChartValue(chart, 2, 2), sold[1]);
}

// The value list of the bar triples of the break-even chart: one row per
// year with that year's values.
TEST_F(SampleChartsTest, BreakEvenValueListFollowsTheYears) {
  load("examples/brick_plant.Q30");
  VgmWidget* chart = open_graph(24);
  if (!chart) chart = open_graph(23);
  ASSERT_NE(chart, nullptr);
  int columns = 0, rows = 0;
  chart_table_size(chart, definition(), &columns, &rows);
  ASSERT_EQ(rows, slots[slot].data.productionYears());
  ASSERT_EQ(columns, 2);
  for (int s = 1; s <= 2; ++s) {
    const std::vector<double> row = series_row(s - 1);
    for (int r = 1; r <= rows; ++r) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.2f", row[static_cast<std::size_t>(r - 1)]);
      EXPECT_EQ(cell(chart, r, s), expected) << r << " " << s;
    }
  }
}

// How much the window is made larger than it opens.
constexpr int widerBy = 500;
constexpr int higherBy = 200;

// The chart follows its window's size, and a chart wider than its area (its
// category labels need the room) scrolls inside it instead of being cut.
TEST_F(SampleChartsTest, TheChartFollowsItsAreaAndScrollsPastIt) {
  load("examples/brick_plant.Q30");
  VgmWidget* chart = open_graph(2);
  if (!chart) chart = open_graph(1);
  ASSERT_NE(chart, nullptr);
  VgmWidget* panel = Vgm_ChildByName(window_, "GraphicPanel");
  VgmRect before, area, after;
  Vgm_GetRect(chart, &before);
  VgmRect frame;
  Vgm_WindowRect(window_, &frame);
  user::resize(window_, frame.width + widerBy, frame.height + higherBy);
  Vgm_ProcessEvents();
  Vgm_GetRect(panel, &area);
  Vgm_GetRect(chart, &after);
  EXPECT_GT(area.width, before.width + 300);
  EXPECT_EQ(after.width, area.width);
  EXPECT_EQ(after.height, area.height);
  auto* scroller = qobject_cast<QScrollArea*>(panel->qt.data());
  ASSERT_NE(scroller, nullptr);
  EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0);
  // Many categories: wider than the area, reached by scrolling.
  Tkit_ChartSetCategoryCount(chart, 120);
  for (int i = 1; i <= 120; ++i) Tkit_ChartSetCategoryLabel(chart, i, "12.2030-\n11.2031");
  fit_result_chart(chart, node_);
  Vgm_ProcessEvents();
  Vgm_GetRect(chart, &after);
  EXPECT_GT(after.width, area.width);
  EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), after.width - scroller->viewport()->width());
}

// Every chart offers command 57: a chart with changes to choose from names
// them in its definition (the change dialog), one without does not (the
// chart defaults open instead).
TEST_F(SampleChartsTest, ChartsWithChangesOfferTheirDialog) {
  load("examples/brick_plant.Q30");
  ASSERT_NE(open_graph(44), nullptr);
  ASSERT_GT(+definition().extraSetCount, 0);
  EXPECT_NE(+definition().seriesDialogAllowed, 0);
  EXPECT_NE(menu_command_enabled(commandChartSeries, context_of_window(window_), 0), 0);
  user::leave(window_);
  window_ = nullptr;
  ASSERT_NE(open_graph(2), nullptr);
  EXPECT_EQ(+definition().extraSetCount, 0);
  EXPECT_EQ(+definition().seriesDialogAllowed, 0);
  EXPECT_NE(menu_command_enabled(commandChartSeries, context_of_window(window_), 0), 0);
}

// The internal rate against changes of sales, investment and costs: the
// costs are the operating costs of the cash flow, not its income tax, and
// come third, where the costs' tax effect applies.
TEST_F(SampleChartsTest, RateOfReturnVariesSalesCostsAndInvestment) {
  load("examples/brick_plant.Q30");
  VgmWidget* chart = open_graph(46);
  if (!chart) chart = open_graph(45);
  ASSERT_NE(chart, nullptr);
  std::vector<std::string> labels;
  for (int s = 1; s <= Tkit_ChartSeriesCount(chart); ++s) labels.push_back(Tkit_ChartSeriesLabel(chart, s));
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Operating costs"), labels.end());
  EXPECT_EQ(std::find(labels.begin(), labels.end(), "Income tax"), labels.end());
  EXPECT_EQ(+definition().rowEntries[2].rowKeys[0], 402);
  EXPECT_EQ(+definition().rowEntries[3].rowKeys[0], 349);
  // Costs up, return down: the curve of the costs falls from -20 % to +20 %.
  const int costs = static_cast<int>(std::find(labels.begin(), labels.end(), "Operating costs") - labels.begin()) + 1;
  EXPECT_GT(Tkit_ChartValue(chart, 1, costs), Tkit_ChartValue(chart, Tkit_ChartCategoryCount(chart), costs));
}

// The investment's curve carries the tax effect of its depreciation: less
// investment, a higher return; more, a lower one.
TEST_F(SampleChartsTest, TheReturnFallsAsTheInvestmentGrows) {
  struct Case {
    const char* file;
    double lessInvestment;  // the rate at -20 %
    double moreInvestment;  // at +20 %
  };
  const Case cases[] = {
      {"examples/fish_cannery.Q30", 20.3, 11.9},
      {"examples/brick_plant.Q30", 21.7, 14.2},
  };
  // The figures as worked out by hand to one decimal.
  constexpr double tolerance = 0.05;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    load(c.file);
    VgmWidget* chart = open_graph(46);
    if (!chart) chart = open_graph(45);
    ASSERT_NE(chart, nullptr);
    int investment = 0;
    for (int s = 1; s <= Tkit_ChartSeriesCount(chart); ++s)
      if (Tkit_ChartSeriesLabel(chart, s) == "Investment") investment = s;
    ASSERT_GT(investment, 0);
    const int last = Tkit_ChartCategoryCount(chart);
    ASSERT_DOUBLE_EQ(Tkit_ChartValue(chart, 1, 1), -20.0);
    ASSERT_DOUBLE_EQ(Tkit_ChartValue(chart, last, 1), 20.0);
    EXPECT_NEAR(Tkit_ChartValue(chart, 1, investment), c.lessInvestment, tolerance);
    EXPECT_NEAR(Tkit_ChartValue(chart, last, investment), c.moreInvestment, tolerance);
    user::leave(window_);
    window_ = nullptr;
  }
}

// The view switches reach the chart of the window: the legend (52) shows
// where the chart allows one, the read-out panel (53) shows and hides, and
// each switch flips back on its second use.
TEST_F(SampleChartsTest, TheViewSwitchesReachTheChart) {
  load("examples/brick_plant.Q30");
  VgmWidget* chart = open_graph(2);
  if (!chart) chart = open_graph(1);
  ASSERT_NE(chart, nullptr);
  ASSERT_NE(+definition().option10Allowed, 0);
  const ChartViewOptions before = chart_view_options();
  chart_view_options() = ChartViewOptions{};
  EXPECT_EQ(switch_chart_view(window_, commandChartLegend), 1);
  EXPECT_NE(Tkit_ChartOption(chart, ChartOption_Legend), 0);
  EXPECT_EQ(switch_chart_view(window_, commandReadoutPanel), 1);
  EXPECT_NE(Vgm_IsVisible(Vgm_ChildByName(window_, "ReadoutPanel")), 0);
  EXPECT_EQ(switch_chart_view(window_, commandChartLegend), 0);
  EXPECT_EQ(Tkit_ChartOption(chart, ChartOption_Legend), 0);
  EXPECT_EQ(switch_chart_view(window_, commandReadoutPanel), 0);
  EXPECT_EQ(Vgm_IsVisible(Vgm_ChildByName(window_, "ReadoutPanel")), 0);
  chart_view_options() = before;
}

// The results window's menus keep their titles when the window is
// activated again (after a chart dialog): a menu without a title vanishes
// from the menu bar, and with it the chart commands.
TEST_F(SampleChartsTest, TheChartMenuKeepsItsTitle) {
  load("examples/brick_plant.Q30");
  ASSERT_NE(open_graph(2), nullptr);
  set_menu_texts(window_);
  VgmMenuBar* bar = Vgm_WindowMenuBar(window_);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(Vgm_MenuBarFindMenu(bar, menuChart), nullptr);
  for (int m = 0; m < Vgm_MenuBarCount(bar); ++m) {
    VgmMenu* menu = Vgm_MenuBarMenu(bar, m);
    EXPECT_NE(Vgm_MenuTitle(menu), "") << "menu " << Vgm_MenuId(menu);
    for (int i = 0; i < Vgm_MenuItemCount(menu); ++i) {
      if (!Vgm_MenuItemIsSeparator(menu, i)) {
        EXPECT_NE(Vgm_MenuItemText(menu, i), "") << Vgm_MenuItemId(menu, i);
      }
    }
  }
}

// Copy (command 33) with the chart focused puts the whole chart on the
// clipboard, also when it is wider than its area and scrolls there.
TEST_F(SampleChartsTest, CopyTakesTheWholeChart) {
  load("examples/brick_plant.Q30");
  VgmWidget* chart = open_graph(2);
  if (!chart) chart = open_graph(1);
  ASSERT_NE(chart, nullptr);
  // The chart clicked takes the edit context; then it grows past its area.
  user::click(chart);
  Tkit_ChartSetCategoryCount(chart, 120);
  for (int i = 1; i <= 120; ++i) Tkit_ChartSetCategoryLabel(chart, i, "12.2030-\n11.2031");
  fit_result_chart(chart, node_);
  Vgm_ProcessEvents();
  ASSERT_EQ(slots[slot].editContext.fieldKind, 3);
  run_clipboard_command(window_, 1, slot);
  VgmRect r;
  Vgm_GetRect(chart, &r);
  int width = 0, height = 0;
  Vgm_ClipboardPictureSize(&width, &height);
  EXPECT_EQ(width, r.width);
  EXPECT_EQ(height, r.height);
}

// The cash flow by period (group 25) is in the results tree: inflow,
// outflow and the cumulative balance of the cash-flow table.
TEST_F(SampleChartsTest, TheCashFlowChartIsThere) {
  load("examples/brick_plant.Q30");
  VgmWidget* chart = open_graph(4);
  if (!chart) chart = open_graph(3);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(node_->group, 25);
  ASSERT_EQ(Tkit_ChartSeriesCount(chart), 3);
  const std::vector<double> inflow = series_row(0);
  ASSERT_GE(inflow.size(), static_cast<std::size_t>(Tkit_ChartCategoryCount(chart)));
  // Cell 0 is the column before the horizon, shown only with the lead column.
  const int skip = 1 - chart_lead_column(definition(), slot);
  EXPECT_EQ(Tkit_ChartCategoryLabel(chart, 1 + chart_lead_column(definition(), slot)), "2027");
  for (int c = 1; c <= Tkit_ChartCategoryCount(chart); ++c)
    EXPECT_DOUBLE_EQ(Tkit_ChartValue(chart, c, 1), inflow[static_cast<std::size_t>(c - 1 + skip)]) << c;
  EXPECT_GT(Tkit_ChartValue(chart, 1 + chart_lead_column(definition(), slot), 1), 0.0);
}

// The income statement of a production year as floating bars, read against
// the income-statement table: every bar drawn is named for a row of the
// table and its height is that row's cell for the year; the net profit and
// the revenue stand on 0, the income tax on the net profit up to the profit
// before tax. The value list has one row, named for the year, of the same
// cells. A change of sales adds the revenue 10 % up and down.
TEST_F(SampleChartsTest, IncomeStatementBarsReadAgainstItsTable) {
  for (const char* file : {"examples/brick_plant.Q30", "examples/dairy.Q30", "examples/fish_cannery.Q30"}) {
    SCOPED_TRACE(file);
    load(file);
    VgmWidget* chart = open_graph(21);
    ASSERT_NE(chart, nullptr);
    ResultNode* chartNode = node_;
    // The table beside the chart in the results tree, in its own window.
    ResultNode* tableNode = chartNode->parent ? chartNode->parent->firstChild : nullptr;
    while (tableNode && tableNode->nodeKind != 3) tableNode = tableNode->nextSibling;
    ASSERT_NE(tableNode, nullptr);
    tableNode->showsYearTable = chartNode->showsYearTable;
    VgmWidget* tableWindow = open_win_res(tableNode, slot);
    ASSERT_NE(tableWindow, nullptr);
    const ResultWindowData* table = window_data_of(tableNode);
    ASSERT_NE(table, nullptr);
    // Titles compared as read: letter case, blanks and line breaks aside.
    auto plain = [](const std::string& t) {
      std::string p;
      for (char ch : t)
        if (!std::isspace(static_cast<unsigned char>(ch)))
          p += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return p;
    };
    // The table's cell of the row titled `title` in the column of the year.
    auto table_cell = [&](const std::string& title, const std::string& year) {
      int column = 0;
      for (int c = 1; c < static_cast<int>(table->columns.size()) && column == 0; ++c)
        if (plain(result_table_cell_text(*table, 0, c, 0, nullptr)).ends_with(plain(year))) column = c;
      for (int r = 1; r <= table->visibleCount; ++r) {
        if (column > 0 && plain(result_table_cell_text(*table, r, 0, 0, nullptr)) == plain(title))
          return result_table_cell_text(*table, r, column, 0, nullptr);
      }
      return "(no cell for " + title + " in " + year + ")";
    };
    ASSERT_EQ(Tkit_ChartSeriesCount(chart), 3);
    const std::vector<std::string> names = {"Net profit", "Income tax", "Total revenue"};
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(Tkit_ChartSeriesLabel(chart, k), names[static_cast<std::size_t>(k - 1)]);
    auto low = [&](int k) { return Tkit_ChartValue(chart, 1, k); };
    auto high = [&](int k) { return Tkit_ChartValue(chart, 2, k); };
    auto shown = [](double v) {
      char text[64];
      std::snprintf(text, sizeof text, "%.2f", v);
      return std::string(text);
    };
    double taxes = 0.0;
    for (int year : {0, 2, 5}) {
      definition().rangeFrom = year;
      refill_result_chart(chart, node_, slot);
      const std::string label = Tkit_ChartCategoryLabel(chart, 1);
      SCOPED_TRACE(label);
      int columns = 0, rows = 0;
      chart_table_size(chart, definition(), &columns, &rows);
      EXPECT_EQ(columns, 3);
      EXPECT_EQ(rows, 1);
      EXPECT_EQ(plain(cell(chart, 1, 0)), plain(label));
      for (int k = 1; k <= 3; ++k) {
        const std::string& name = names[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(cell(chart, 1, k), table_cell(name, label)) << name;
        EXPECT_EQ(shown(high(k) - low(k)), table_cell(name, label)) << name;
      }
      EXPECT_EQ(low(1), 0.0);
      EXPECT_EQ(low(2), high(1));
      EXPECT_EQ(shown(high(2)), table_cell("Profit before tax", label));
      EXPECT_EQ(low(3), 0.0);
      taxes += high(2) - low(2);
    }
    EXPECT_GT(taxes, 0.0);
    keep_picture(window_, std::string("income_statement_bars_") + (file + 9));
    // Sales 10 % up and down: the revenue bar twice more, named for the change.
    ASSERT_EQ(+definition().extraSetCount, 1);
    extra_series_choice(node_) = 1;
    definition().rangeFrom = 2;
    refill_result_chart(chart, node_, slot);
    ASSERT_EQ(Tkit_ChartSeriesCount(chart), 5);
    const double revenue = high(3);
    EXPECT_NEAR(high(4), revenue * 1.1, 1e-6 * revenue);
    EXPECT_NEAR(high(5), revenue * 0.9, 1e-6 * revenue);
    EXPECT_EQ(low(4), 0.0);
    EXPECT_EQ(Tkit_ChartSeriesLabel(chart, 4), "Total revenue + 10%");
    EXPECT_EQ(Tkit_ChartSeriesLabel(chart, 5), "Total revenue - 10%");
    extra_series_choice(node_) = 0;
    user::leave(tableWindow);
    user::leave(window_);
    window_ = nullptr;
  }
}

// The cost structure: its shares partition the total production costs
// (no block counted twice), so they add up to 100 and each is its row's
// part of the total.
TEST_F(SampleChartsTest, CostStructureSharesPartitionTheTotal) {
  for (const char* file : {"examples/brick_plant.Q30", "examples/dairy.Q30", "examples/fish_cannery.Q30"}) {
    load(file);
    VgmWidget* chart = open_graph(7);
    ASSERT_NE(chart, nullptr) << file;
    GraphDefinition total = definition();
    total.rowEntries[0].rowKeys[0] = 353;
    std::vector<double> sum;
    std::int16_t width = 0;
    open_work_files(slot);
    ASSERT_TRUE(fetch_series_row(total, 0, &sum, &width, 0)) << file;
    close_work_files();
    const int series = Tkit_ChartSeriesCount(chart);
    for (int c = 1; c <= Tkit_ChartCategoryCount(chart); ++c) {
      const double whole = sum.at(static_cast<std::size_t>(c));
      ASSERT_GT(whole, 0.0) << file << " " << c;
      double shares = 0.0;
      for (int s = 1; s <= series; ++s) {
        const double v = Tkit_ChartValue(chart, c, s);
        EXPECT_DOUBLE_EQ(v, series_row(s - 1).at(static_cast<std::size_t>(c))) << file << " " << c << " " << s;
        shares += v / whole * 100.0;
      }
      EXPECT_NEAR(shares, 100.0, 1e-9) << file << " " << c;
    }
    user::leave(window_);
    window_ = nullptr;
  }
}

// With a change chosen the title names it on its own line: every change of
// every chart has its text, no line of the title is empty.
TEST_F(SampleChartsTest, ChangeTitlesHaveNoEmptyLine) {
  load("examples/brick_plant.Q30");
  int checked = 0;
  for (ResultNode* c : chart_nodes(slot)) {
    for (int year : {0, 1}) {
      if ((year ? c->yearTable : c->periodTable) == 0) continue;
      c->showsYearTable = static_cast<std::int16_t>(year);
      const CachedGraph* g = load_cached_graph(c, shown_variant(c));
      for (int k = 1; k <= std::min<int>(g->definition.extraSetCount, 5); ++k) {
        extra_series_choice(c) = static_cast<std::int16_t>(k);
        node_ = c;
        window_ = open_win_res(c, slot);
        Vgm_ProcessEvents();
        const std::string title = Tkit_ChartTitle(Vgm_ChildByName(window_, "Chart"));
        const std::string graph = std::to_string(year ? c->yearTable : c->periodTable) + " set " + std::to_string(k);
        EXPECT_EQ(title.find("\n\n"), std::string::npos) << graph << ": " << title;
        EXPECT_NE(title.back(), '\n') << graph;
        EXPECT_NE(title.find("Change of"), std::string::npos) << graph << ": " << title;
        ++checked;
        user::leave(window_);
        window_ = nullptr;
        extra_series_choice(c) = 0;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

// Quantities carry no currency: their titles end without the unit line.
TEST_F(SampleChartsTest, QuantityTitlesNameNoCurrency) {
  load("examples/brick_plant.Q30");
  for (int code : {12, 27, 28}) {
    VgmWidget* chart = open_graph(code);
    ASSERT_NE(chart, nullptr) << code;
    const std::string title = Tkit_ChartTitle(chart);
    EXPECT_EQ(title.find('('), std::string::npos) << code << ": " << title;
    user::leave(window_);
    window_ = nullptr;
  }
}

}  // namespace
