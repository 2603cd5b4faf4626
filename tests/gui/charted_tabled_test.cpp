// Charted = tabled: every result chart of each sample, in each variant, on
// its Values page, read against the table it is drawn from.
// - A chart of table rows (bars and lines of years, periods or products, the
//   break-even bar triples): every value listed is the text the table shows
//   in the same row and column.
// - The internal rate of return against changes: with no change every curve
//   gives the rate the cash-flow table shows, and each curve moves the way
//   its component moves the return (more inflows, higher; more investment
//   or operating costs, lower). Every point of a sample is a rate.
// - The same chart of a project whose rate lies above 1000 % a year: every
//   point listed, drawn, read out, copied or printed is the rate of its
//   changed cash flow, or names why it is none.
// Charts computed otherwise (present value against the rate, windows of
// columns, income bars, ratios under a change) have their own tests.
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTest>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/indicators/discounting.h"
#include "framework/commands.h"
#include "high_return_plant.h"
#include "model/project_data.h"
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
#include "program_dispatch.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/widget_impl.h"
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

// Charts of a calculated project read against its tables.
class ChartTablesTest : public ResultsTest {
 protected:
  // The project read and calculated, its numbers shown with two decimals
  // and no thousands groups.
  void calculated() {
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
  // The table of the rate against changes' rows.
  ResultWindowData& rates_table(ResultNode* node) {
    const GraphDefinition& g = cached_graph(node, shown_variant(node))->definition;
    return table(
        resolve_entry_table(node, g.rowEntries[1].sourceGroup, g.rowEntries[1].sourceKey, shown_variant(node), slot),
        false);
  }
  // The rate of return that table shows, as a percentage.
  double tabled_rate(ResultNode* node) {
    const GraphDefinition& g = cached_graph(node, shown_variant(node))->definition;
    ResultWindowData& data = rates_table(node);
    GraphRowEntry rate = g.rowEntries[1];
    rate.rowKeys[0] = rateOfReturnRow;
    rate.keyDepth = 0;
    const int r = row_index(data, rate);
    EXPECT_GE(r, 0);
    double tabled = 0.0;
    // The rate stands in the row's first column, a percentage.
    if (r >= 0) {
      EXPECT_TRUE(percent_number(shown_cell(data, r, 1), &tabled)) << shown_cell(data, r, 1);
    }
    return tabled;
  }

  std::map<int, std::unique_ptr<LoadedTable>> tables;
};

class ChartedTabledTest : public ChartTablesTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ChartTablesTest::SetUp();
    load_project(GetParam(), slot);
    ASSERT_NO_FATAL_FAILURE(calculated());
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

  // The rate against changes: its value list, x from -20 % to +20 %. The
  // samples' rates lie within the range the chart takes: every point is a
  // rate, and with no change the three curves read alike.
  void check_rates(ResultNode* node, VgmWidget* list, const std::string& name) {
    const GraphDefinition& g = cached_graph(node, shown_variant(node))->definition;
    ResultWindowData& data = rates_table(node);
    const double tabled = tabled_rate(node);
    const int rows = Tkit_ListRowCount(list);
    const int noChange = (rows + 1) / 2;
    ASSERT_EQ(user::cell(list, 0, noChange), "0.00 %") << name;
    EXPECT_EQ(user::cell(list, 2, noChange), user::cell(list, 1, noChange)) << name;
    EXPECT_EQ(user::cell(list, 3, noChange), user::cell(list, 1, noChange)) << name;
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

namespace {

// What a curve of rates against a change shows for a point it takes as no
// rate of return.
constexpr const char* aboveRange = "above 1000 %";
constexpr const char* noRate = "no rate";
constexpr const char* curveWithoutRate = "no rate within \xB1" "1000 %";
// The search for a rate of return runs from -80 % to 10000 % a year; the
// chart takes a rate up to 1000 %.
constexpr double lowestSearched = -80.0;
constexpr double rateLimit = 1000.0;
constexpr double highestSearched = 10000.0;
// The program's search stops once the net present value lies within a
// hundred-thousandth of its positive part: the rate found is that close, as
// a share of 1 + the rate; a listed one is rounded to two decimals besides.
constexpr double rateTolerance = 1e-4;
constexpr double listedRounding = 0.005;
// The chart's points: 41 changes over its range.
constexpr int chartPoints = 41;
constexpr int curves = 3;
// The range dialog's first entry: changes from -100 %.
constexpr int fromMinus100 = 0;

enum class Point { rate, above, none };

// The cash flows of the chart of rates against changes, as its table holds
// them: the net cash flow and the three components changed, with the
// dates they are discounted from.
struct RateFlows {
  std::vector<double> net;
  std::vector<double> component[curves];
  std::vector<PeriodEntry> dates;
  PackedDate base{};
  int count = 0;

  // The net flow with curve j's component changed by x %: the inflows
  // added to, the investment and the operating costs taken from it. The
  // project pays no taxes, so nothing else moves.
  std::vector<double> changed(int j, double x) const {
    std::vector<double> w = net;
    for (std::size_t c = 0; c < w.size(); ++c) w[c] += (j == 0 ? 1.0 : -1.0) * x / 100.0 * component[j][c];
    return w;
  }
  double npv(const std::vector<double>& w, double rate) const {
    return present_value(base, rate, static_cast<std::int16_t>(count), dates.data(), w.data(), nullptr);
  }
  // What the changed flow's rate of return is: within the range the chart
  // takes, above it but found, or none to be found.
  Point point(int j, double x) const {
    const std::vector<double> w = changed(j, x);
    const bool gains = std::any_of(w.begin(), w.begin() + count, [](double v) { return v > 0.0; });
    const bool pays = std::any_of(w.begin(), w.begin() + count, [](double v) { return v < 0.0; });
    if (!gains || !pays) return Point::none;
    const double low = npv(w, lowestSearched), limit = npv(w, rateLimit), high = npv(w, highestSearched);
    if (low > 0.0 && limit < 0.0) return Point::rate;
    if (limit > 0.0 && high < 0.0) return Point::above;
    return Point::none;
  }
  // The changed flow's rate of return between lowest and highest, where
  // its net present value falls through 0 (by halving the interval).
  double rate(int j, double x, double lowest = lowestSearched, double highest = highestSearched) const {
    const std::vector<double> w = changed(j, x);
    double lo = lowest, hi = highest;
    for (int i = 0; i < 200 && hi - lo > 1e-9; ++i) {
      const double mid = (lo + hi) / 2.0;
      (npv(w, mid) > 0.0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
  }
  // r is that rate as far as the program's search takes it.
  bool is_rate(int j, double x, double r) const {
    return std::fabs(r - rate(j, x)) <= rateTolerance * (100.0 + std::fabs(r)) + listedRounding;
  }
};

// The points of a drawn x-y chart by series name: its line points and the
// marks at the edge of its value axis.
struct DrawnCurve {
  std::vector<QPointF> points;
  std::vector<QPointF> marks;
};

class RatesBeyondRangeTest : public ChartTablesTest {
 protected:
  void SetUp() override {
    ChartTablesTest::SetUp();
    dispatch = std::make_unique<ProgramDispatch>();
    Vgm_SetModalHook(modal_hook);
    load_built_project(build_high_return_plant, "high_return.Q30", slot);
    ASSERT_NO_FATAL_FAILURE(calculated());
  }
  void TearDown() override {
    onModal = nullptr;
    Vgm_SetModalHook(nullptr);
    if (window_ && Vgm_WindowExists(window_)) user::leave(window_);
    ChartTablesTest::TearDown();
    dispatch.reset();
  }
  static void modal_hook(VgmWidget* w) {
    if (onModal) onModal(w);
  }

  // The chart of rates against changes in its results window, per year or
  // per period.
  void open_rates_chart(int year) {
    if (window_ && Vgm_WindowExists(window_)) user::leave(window_);
    node_ = nullptr;
    for (ResultNode* c : chart_nodes(slot)) {
      if ((year ? c->yearTable : c->periodTable) == 0) continue;
      c->showsYearTable = static_cast<std::int16_t>(year);
      if (load_cached_graph(c, shown_variant(c))->definition.chartKind == rateAgainstChangesKind) node_ = c;
    }
    ASSERT_NE(node_, nullptr);
    window_ = open_results_window(node_, slot);
    ASSERT_NE(window_, nullptr);
    chart_ = Vgm_ChildByName(window_, "Chart");
    list_ = Vgm_ChildByName(window_, "ValueLBox");
    view_ = dynamic_cast<QChartView*>(chart_->qt.data());
    ASSERT_NE(view_, nullptr);
  }
  // The changes from -100 %, chosen in the range dialog.
  void range_from_minus_100() {
    bool ran = false;
    onModal = [&](VgmWidget* w) {
      ran = true;
      user::choose(Vgm_ChildByName(w, "FromCBox"), fromMinus100);
      user::ok(w);
    };
    EXPECT_TRUE(user::choose_command(window_, commandChartPeriods));
    onModal = nullptr;
    EXPECT_TRUE(ran);
    Vgm_ProcessEvents();
  }

  RateFlows flows() {
    const GraphDefinition& g = cached_graph(node_, shown_variant(node_))->definition;
    ResultWindowData& data = rates_table(node_);
    RateFlows f;
    const int n = chart_column_count(g.rowEntries[1].columnKind, g, slot) + (chart_lead_column(g, slot) ? 0 : 1);
    auto cells = [&](const GraphRowEntry& e) {
      const int r = row_index(data, e);
      std::vector<double> v(static_cast<std::size_t>(n), 0.0);
      if (r >= 0) {
        const std::vector<double>& row = data.rows[static_cast<std::size_t>(r)].values;
        std::copy_n(row.begin(), std::min<std::size_t>(row.size(), v.size()), v.begin());
      }
      return v;
    };
    for (int j = 0; j < curves; ++j) f.component[j] = cells(g.rowEntries[j + 1]);
    f.net = cells(g.rowEntries[curves + 1]);
    f.dates = chart_date_list(g, slot);
    f.count = std::min(n, static_cast<int>(f.dates.size()));
    f.base = calculation_discount_date(slots[slot].data);
    return f;
  }

  std::map<std::string, DrawnCurve> drawn() const {
    std::map<std::string, DrawnCurve> out;
    for (QAbstractSeries* series : view_->chart()->series()) {
      if (auto* marks = qobject_cast<QScatterSeries*>(series)) {
        for (int k = 2; k <= Tkit_ChartSeriesCount(chart_); ++k) {
          if ((marks->color().rgb() & 0xFFFFFF) == static_cast<QRgb>(Tkit_ChartSeriesStyle(chart_, k).color))
            for (const QPointF& p : marks->points()) out[Tkit_ChartSeriesLabel(chart_, k)].marks.push_back(p);
        }
      } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
        DrawnCurve& curve = out[line->name().toLatin1().toStdString()];
        for (const QPointF& p : line->points()) curve.points.push_back(p);
      }
    }
    return out;
  }
  QValueAxis* value_axis() const {
    for (QAbstractAxis* a : view_->chart()->axes(Qt::Vertical))
      if (auto* v = qobject_cast<QValueAxis*>(a)) return v;
    return nullptr;
  }
  std::string readout() const {
    return Tkit_EditText(Vgm_Child(Vgm_ChildByName(window_, "ReadoutPanel"), readoutValueField));
  }
  // The read-out of a press at (x, value) of the chart.
  std::string press_at(double x, double value) {
    QAbstractSeries* any = view_->chart()->series().first();
    QPoint p = view_->mapFromScene(view_->chart()->mapToPosition(QPointF(x, value), any));
    // The top edge of the plot still lies inside it one pixel down.
    p.ry() += 1;
    QTest::mousePress(view_->viewport(), Qt::LeftButton, {}, p);
    const std::string shown = readout();
    QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, p);
    return shown;
  }

  static inline std::function<void(VgmWidget*)> onModal;
  static constexpr int readoutValueField = 1;
  std::unique_ptr<ProgramDispatch> dispatch;
  ResultNode* node_ = nullptr;
  VgmWidget* window_ = nullptr;
  VgmWidget* chart_ = nullptr;
  VgmWidget* list_ = nullptr;
  QChartView* view_ = nullptr;
};

// Every point of the three curves, per year and per period, over the
// chart's own range and from -100 %: the Values page lists the rate of its
// changed cash flow, or "above 1000 %" or "no rate"; the chart draws the
// rates, marks the points above at its top and leaves out the others; a
// curve without any rate says so in its heading and its legend; with no
// change the three curves read alike, as the table's rate above the range.
TEST_F(RatesBeyondRangeTest, EveryPointIsItsRateOrNamesWhyNot) {
  struct Case {
    int year;
    bool fromMinus100;
    const char* picture;
  };
  const Case cases[] = {
      {1, false, "rates_beyond_range_year"},
      {0, false, "rates_beyond_range_period"},
      {1, true, "rates_beyond_range_year_from_minus_100"},
  };
  int seen[3] = {};  // rates, points above, points without rate
  int curvesWithoutRate = 0, curvesCrossing = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.picture);
    ASSERT_NO_FATAL_FAILURE(open_rates_chart(k.year));
    if (!view_->chart()->legend()->isVisible()) {
      EXPECT_TRUE(user::choose_command(window_, commandChartLegend));
    }
    ASSERT_TRUE(view_->chart()->legend()->isVisible());
    if (k.fromMinus100) range_from_minus_100();
    const RateFlows f = flows();
    user::click_tab(Vgm_ChildByName(window_, "ResNBook"), valuesPage);
    const int rows = Tkit_ListRowCount(list_);
    ASSERT_EQ(rows, (chartPoints - 1) / 4 + 1);
    double first = 0.0, last = 0.0;
    ASSERT_TRUE(percent_number(user::cell(list_, 0, 1), &first));
    ASSERT_TRUE(percent_number(user::cell(list_, 0, rows), &last));
    EXPECT_EQ(first, k.fromMinus100 ? -100.0 : -20.0);
    EXPECT_EQ(last, 20.0);
    // The Values page.
    for (int row = 1; row <= rows; ++row) {
      double x = 0.0;
      ASSERT_TRUE(percent_number(user::cell(list_, 0, row), &x));
      for (int j = 0; j < curves; ++j) {
        const std::string shown = user::cell(list_, j + 1, row);
        SCOPED_TRACE(user::cell(list_, j + 1, 0) + " at " + user::cell(list_, 0, row) + ": " + shown);
        const Point expected = f.point(j, x);
        ++seen[static_cast<int>(expected)];
        if (expected == Point::rate) {
          double r = 0.0;
          ASSERT_TRUE(percent_number(shown, &r));
          EXPECT_TRUE(f.is_rate(j, x, r));
        } else {
          EXPECT_EQ(shown, expected == Point::above ? aboveRange : noRate);
        }
      }
    }
    // With no change the three read alike, and agree with the table.
    if (!k.fromMinus100) {
      const int noChange = (rows + 1) / 2;
      ASSERT_EQ(user::cell(list_, 0, noChange), "0.00 %");
      const double tabled = tabled_rate(node_);
      ASSERT_GT(tabled, rateLimit);
      for (int j = 1; j <= curves; ++j) EXPECT_EQ(user::cell(list_, j, noChange), aboveRange);
    }
    // The chart, every point of it, and the curves' names.
    const std::map<std::string, DrawnCurve> lines = drawn();
    QValueAxis* axis = value_axis();
    ASSERT_NE(axis, nullptr);
    for (int j = 0; j < curves; ++j) {
      const std::string label = Tkit_ChartSeriesLabel(chart_, j + 2);
      SCOPED_TRACE(label);
      ASSERT_EQ(lines.count(label), 1u);
      const DrawnCurve& curve = lines.at(label);
      int rated = 0, marked = 0;
      for (int i = 0; i < chartPoints; ++i) {
        const double x = first + (last - first) * i / (chartPoints - 1);
        auto at_x = [&](const std::vector<QPointF>& points) {
          return std::find_if(points.begin(), points.end(), [&](const QPointF& p) { return std::fabs(p.x() - x) < 1e-6; });
        };
        const auto point = at_x(curve.points);
        const auto mark = at_x(curve.marks);
        switch (f.point(j, x)) {
          case Point::rate:
            ++rated;
            ASSERT_NE(point, curve.points.end()) << x;
            EXPECT_TRUE(f.is_rate(j, x, point->y())) << x << ": " << point->y();
            EXPECT_EQ(mark, curve.marks.end()) << x;
            break;
          case Point::above:
            ++marked;
            EXPECT_EQ(point, curve.points.end()) << x;
            ASSERT_NE(mark, curve.marks.end()) << x;
            EXPECT_EQ(mark->y(), axis->max()) << x;
            break;
          case Point::none:
            EXPECT_EQ(point, curve.points.end()) << x;
            EXPECT_EQ(mark, curve.marks.end()) << x;
            break;
        }
      }
      EXPECT_EQ(static_cast<int>(curve.points.size()), rated);
      EXPECT_EQ(static_cast<int>(curve.marks.size()), marked);
      EXPECT_LT(axis->max(), 2 * rateLimit) << "the scale follows the rates, not the points above";
      // Named so in the legend and on the Values page.
      const bool without = rated == 0;
      curvesWithoutRate += without;
      curvesCrossing += rated > 0 && marked > 0;
      EXPECT_EQ(label.find(curveWithoutRate) != std::string::npos, without);
      const std::string heading = user::cell(list_, j + 1, 0);
      std::string joined = heading;
      std::replace(joined.begin(), joined.end(), '\n', ' ');
      EXPECT_EQ(joined.find(curveWithoutRate) != std::string::npos, without) << heading;
      bool inLegend = false;
      for (QLegendMarker* m : view_->chart()->legend()->markers()) {
        if (m->isVisible() && m->label() == QString::fromLatin1(label.c_str())) inLegend = true;
      }
      EXPECT_TRUE(inLegend);
    }
    keep_picture(window_, std::string(k.picture) + "_values");
    user::click_tab(Vgm_ChildByName(window_, "ResNBook"), 0);
    keep_picture(window_, std::string(k.picture) + "_chart");
  }
  // The fixture shows every kind of point, and curves that cross the range
  // as well as one that stays beyond it.
  EXPECT_GT(seen[static_cast<int>(Point::rate)], 0);
  EXPECT_GT(seen[static_cast<int>(Point::above)], 0);
  EXPECT_GT(seen[static_cast<int>(Point::none)], 0);
  EXPECT_GT(curvesWithoutRate, 0);
  EXPECT_GT(curvesCrossing, 0);
}

// The same points reach the user in two more ways: the read-out under the
// chart names a point above the range where its mark stands, and reads a
// rate as the Values page lists it; the copy of the Values page holds the
// page's texts.
TEST_F(RatesBeyondRangeTest, TheReadOutAndTheCopyNameThePointsAsTheValuesPageDoes) {
  ASSERT_NO_FATAL_FAILURE(open_rates_chart(1));
  if (!chart_view_options().readout) {
    EXPECT_TRUE(user::choose_command(window_, commandReadoutPanel));
  }
  ASSERT_TRUE(chart_view_options().readout);
  QValueAxis* axis = value_axis();
  ASSERT_NE(axis, nullptr);
  // With no change every curve lies above: pressed at the top.
  EXPECT_EQ(press_at(0.0, axis->max()), aboveRange);
  user::click_tab(Vgm_ChildByName(window_, "ResNBook"), valuesPage);
  const int rows = Tkit_ListRowCount(list_);
  // A rate listed, pressed where it is drawn: the read-out gives its number.
  int pressed = 0;
  for (int row = 1; row <= rows && pressed == 0; ++row) {
    for (int j = 1; j <= curves && pressed == 0; ++j) {
      double x = 0.0, r = 0.0;
      if (!percent_number(user::cell(list_, j, row), &r)) continue;
      ASSERT_TRUE(percent_number(user::cell(list_, 0, row), &x));
      const std::string listed = user::cell(list_, j, row);
      user::click_tab(Vgm_ChildByName(window_, "ResNBook"), 0);
      EXPECT_EQ(press_at(x, r), listed.substr(0, listed.find(' '))) << listed;
      user::click_tab(Vgm_ChildByName(window_, "ResNBook"), valuesPage);
      ++pressed;
    }
  }
  EXPECT_EQ(pressed, 1);
  Vgm_SetVisible(Vgm_ChildByName(window_, "ReadoutPanel"), 1);
  user::click_tab(Vgm_ChildByName(window_, "ResNBook"), 0);
  keep_picture(window_, "rates_beyond_range_readout");
  user::choose_command(window_, commandReadoutPanel);

  // The copy: the values' rows, each with its change, under the headings.
  user::click_tab(Vgm_ChildByName(window_, "ResNBook"), valuesPage);
  user::select_cells(list_, 1, 1, curves, rows);
  const std::string copied = user::copy_with(window_, commandCopy);
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < copied.size();) {
    const std::size_t end = copied.find('\n', from);
    std::string line = copied.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    from = end + 1;
  }
  // A heading line, then the rows.
  ASSERT_GE(lines.size(), static_cast<std::size_t>(rows + 1));
  int named = 0;
  for (int row = 1; row <= rows; ++row) {
    std::string expected = user::cell(list_, 0, row);
    for (int j = 1; j <= curves; ++j) {
      expected += "\t" + user::cell(list_, j, row);
      named += user::cell(list_, j, row) == aboveRange;
    }
    EXPECT_EQ(lines[static_cast<std::size_t>(row)], expected) << "row " << row;
  }
  EXPECT_GT(named, 0);
}

}  // namespace
