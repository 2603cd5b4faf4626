// What an analyst does with a chart of the results window, on the brick
// plant's cash flow by period: presses a bar to read its value, reads the
// value list, looks at the value axis, and changes the chart through its
// menus (the Chart menu's "Series..." and the chart's own menu).
#include <gtest/gtest.h>

#include <QAbstractBarSeries>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QTest>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "framework/window_framework.h"
#include "gui_test_support.h"
#include "program_dispatch.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/tree/result_tree.h"
#include "results/chart_definition.h"
#include "results/chart_events.h"
#include "results/results_window.h"
#include "results_fixture.h"
#include "shell/menu_command.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/widget_impl.h"
#include "user_driver.h"

namespace {

constexpr int slot = 0;
constexpr int cashFlowPerYear = 4;  // the graph record of the chart per year
constexpr int incomeStatementPerYear = 21;
constexpr int inflowSeries = 1;

// The dialogs of module "win_gra" that opened, by a child of their own;
// each is cancelled.
std::vector<std::string> dialogsOpened;
// Pixels of the series grid of the chart defaults in the colour of series 2.
int seriesColourPixels = 0;
void cancel_chart_dialog(VgmWidget* window) {
  for (const char* name : {"SeriesGrid", "SetCBox", "FromCBox", "ProjectLBox"}) {
    if (Vgm_ChildByName(window, name)) dialogsOpened.push_back(name);
  }
  if (VgmWidget* grid = Vgm_ChildByName(window, "SeriesGrid")) {
    Vgm_ProcessEvents();
    const QImage picture = grid->qt->grab().toImage();
    const QRgb wanted = static_cast<QRgb>(Vgm_Color(("Color" + std::to_string(settings.seriesColour[1] + 1)).c_str()));
    seriesColourPixels = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) seriesColourPixels += (picture.pixel(x, y) & 0xFFFFFF) == wanted;
    render_test_picture(window, "chart-defaults-dialog");
  }
  user::cancel(window);
}

// The pop-up shown and the command the fake user chooses in it. The menu
// comes on the right button's press; the user lets the button go in the
// menu before choosing, so no button is held when the dialog opens.
std::vector<int> popupCommands;
std::vector<std::string> popupTexts;
int popupChoice = 0;
QWidget* rightPressedOn = nullptr;
QPoint rightPressedAt;
int choose_in_popup(VgmMenu* menu) {
  if (rightPressedOn) QTest::mouseRelease(rightPressedOn, Qt::RightButton, {}, rightPressedAt);
  rightPressedOn = nullptr;
  popupCommands.clear();
  popupTexts.clear();
  int chosen = -1;
  for (int i = 0; i < Vgm_MenuItemCount(menu); ++i) {
    const int id = Vgm_MenuItemId(menu, i);
    if (id <= 0) continue;
    popupCommands.push_back(id);
    popupTexts.push_back(Vgm_MenuItemText(menu, i));
    if (id == popupChoice && Vgm_MenuItemEnabled(menu, i)) chosen = i;
  }
  return chosen;
}

// The change the fake user chooses in "Series...", by its component's name,
// before OK.
const char* changeToChoose = nullptr;
void choose_change(VgmWidget* window) {
  EXPECT_TRUE(user::choose(Vgm_ChildByName(window, "SetCBox"), changeToChoose));
  user::ok(window);
}

class ChartControlsTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    dispatch = std::make_unique<ProgramDispatch>();
    dialogsOpened.clear();
    Vgm_SetModalHook(cancel_chart_dialog);
    load_project("examples/brick_plant.Q30", slot);
    calculate(slot);
    ASSERT_EQ(slots[slot].resultsValid, 1);
    std::memcpy(settings.decimalSeparator, ".", 2);
    std::memcpy(settings.thousandsSeparator, ",", 2);
    settings.groupThousands = 1;
    settings.numberDecimals = 2;
    ASSERT_NO_FATAL_FAILURE(open_chart(cashFlowPerYear));
  }
  // Opens the per-year chart of the graph record in the results window.
  void open_chart(int yearTable) {
    if (window_ && Vgm_WindowExists(window_)) user::leave(window_);
    node_ = nullptr;
    for (ResultNode* c : chart_nodes(slot)) {
      if (c->yearTable != yearTable) continue;
      c->showsYearTable = 1;
      node_ = c;
    }
    ASSERT_NE(node_, nullptr);
    window_ = open_results_window(node_, slot);
    ASSERT_NE(window_, nullptr);
    chart_ = Vgm_ChildByName(window_, "Chart");
    view_ = dynamic_cast<QChartView*>(chart_->qt.data());
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    Vgm_SetPopupHook(nullptr);
    chart_view_options().readout = 0;
    if (window_ && Vgm_WindowExists(window_)) user::leave(window_);
    ResultsTest::TearDown();
    dispatch.reset();
  }

  int category_of(const std::string& label) const {
    for (int c = 1; c <= Tkit_ChartCategoryCount(chart_); ++c)
      if (Tkit_ChartCategoryLabel(chart_, c) == label) return c;
    return 0;
  }
  QAbstractBarSeries* bars() const {
    for (QAbstractSeries* s : view_->chart()->series())
      if (auto* b = qobject_cast<QAbstractBarSeries*>(s)) return b;
    return nullptr;
  }
  // The point of the viewport at height `share` of bar `series` of a
  // category, as Qt Charts lays the bars out side by side.
  QPoint bar_point(int category, int series, double share) const {
    QAbstractBarSeries* b = bars();
    const double width = b->barWidth();
    const double x = category - 1 - width / 2 + width / b->count() * (series - 0.5);
    const QPointF at = view_->chart()->mapToPosition(QPointF(x, Tkit_ChartValue(chart_, category, series) * share), b);
    return view_->mapFromScene(at);
  }
  std::string readout(int field) const {
    return Tkit_EditText(Vgm_Child(Vgm_ChildByName(window_, "ReadoutPanel"), field));
  }

  std::unique_ptr<ProgramDispatch> dispatch;
  ResultNode* node_ = nullptr;
  VgmWidget* window_ = nullptr;
  VgmWidget* chart_ = nullptr;
  QChartView* view_ = nullptr;
};

// Pressing a bar shows its category and its value, wherever on the bar the
// pointer is, and the read-out stays when the button is released.
TEST_F(ChartControlsTest, TheReadOutShowsTheBarPressedAndStays) {
  chart_view_options().readout = 1;
  const int c = category_of("2035");
  ASSERT_GT(c, 0);
  ASSERT_NEAR(Tkit_ChartValue(chart_, c, inflowSeries), 5165184.43, 0.005);
  ASSERT_NE(bars(), nullptr);
  const QPoint middle = bar_point(c, inflowSeries, 0.5);
  // The point lies on the inflow bar as drawn.
  const QImage picture = view_->viewport()->grab().toImage();
  const QColor drawn = picture.pixelColor(middle);
  const VgmColor style = Tkit_ChartSeriesStyle(chart_, inflowSeries).color;
  EXPECT_EQ(drawn.rgb() & 0xFFFFFF, static_cast<QRgb>(style)) << middle.x() << "," << middle.y();
  for (double share : {0.1, 0.5, 0.95}) {
    const QPoint p = bar_point(c, inflowSeries, share);
    QTest::mousePress(view_->viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(readout(0), "2035") << share;
    EXPECT_EQ(readout(1), "5,165,184.43") << share;
    QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(readout(0), "2035");
    EXPECT_EQ(readout(1), "5,165,184.43");
  }
  Vgm_SetVisible(Vgm_ChildByName(window_, "ReadoutPanel"), 1);
  EXPECT_TRUE(keep_picture(window_, "chart-readout-2035-inflow"));
}

// The income statement's floating bars: pressing a bar anywhere on it reads
// the bar's name and its value, the income statement's cell for the year
// (brick plant, 2029), not the height of the pointer.
TEST_F(ChartControlsTest, PressingAnIncomeBarReadsItsNameAndValue) {
  ASSERT_NO_FATAL_FAILURE(open_chart(incomeStatementPerYear));
  ASSERT_NE(bars(), nullptr);
  chart_view_options().readout = 1;
  struct Case {
    const char* name;
    const char* value;
  };
  const Case cases[] = {{"Net profit", "-380,301.50"}, {"Income tax", "0.00"}, {"Total revenue", "2,436,455.42"}};
  ASSERT_EQ(Tkit_ChartSeriesCount(chart_), 3);
  for (int k = 1; k <= 3; ++k) {
    const Case& c = cases[k - 1];
    const double from = Tkit_ChartValue(chart_, 1, k), to = Tkit_ChartValue(chart_, 2, k);
    for (double share : {0.1, 0.5, 0.9}) {
      // The bars stand one per series along the axis, each in the middle
      // of its place.
      const QPointF at = view_->chart()->mapToPosition(QPointF(k - 1, from + (to - from) * share), bars());
      const QPoint p = view_->mapFromScene(at);
      QTest::mousePress(view_->viewport(), Qt::LeftButton, {}, p);
      EXPECT_EQ(readout(0), c.name) << share;
      EXPECT_EQ(readout(1), c.value) << c.name << " " << share;
      QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, p);
    }
  }
  Vgm_SetVisible(Vgm_ChildByName(window_, "ReadoutPanel"), 1);
  EXPECT_TRUE(keep_picture(window_, "chart-readout-income-revenue"));
}

// The value axis ends on a labelled tick above the tallest bar.
TEST_F(ChartControlsTest, TheValueAxisTopCoversTheTallestBar) {
  double tallest = 0.0;
  for (int c = 1; c <= Tkit_ChartCategoryCount(chart_); ++c)
    for (int s = 1; s <= Tkit_ChartSeriesCount(chart_); ++s) tallest = std::max(tallest, Tkit_ChartValue(chart_, c, s));
  ASSERT_GT(tallest, 10000000.0);
  QValueAxis* axis = nullptr;
  for (QAbstractAxis* a : view_->chart()->axes(Qt::Vertical)) axis = axis ? axis : qobject_cast<QValueAxis*>(a);
  ASSERT_NE(axis, nullptr);
  EXPECT_GE(axis->max(), tallest);
  const double steps = axis->max() / axis->tickInterval();
  EXPECT_NEAR(steps, std::round(steps), 1e-9) << axis->max() << " in steps of " << axis->tickInterval();
  EXPECT_TRUE(keep_picture(window_, "chart-cash-flow-axis"));
}

// The value list's heading row is as tall as its two-line headings, and its
// heading column as wide as the longest line of the chart's title (the
// income statement's names the chart and its year).
TEST_F(ChartControlsTest, TheValueListShowsItsHeadingsWhole) {
  for (int chart : {cashFlowPerYear, incomeStatementPerYear}) {
    SCOPED_TRACE(chart);
    ASSERT_NO_FATAL_FAILURE(open_chart(chart));
    user::click_tab(Vgm_ChildByName(window_, "ResNBook"), 1);
    Vgm_ProcessEvents();
    VgmWidget* list = Vgm_ChildByName(window_, "ValueLBox");
    int left = 0, top = 0;
    Tkit_AreaMargins(list, &left, &top);
    // The series labels ("Cash\ninflow") take two lines of the list's font.
    VgmRect box{0, 0, 100, 1000};
    int w = 0, two = 0;
    Vgm_MeasureTextInRect(list, "Cash\ninflow", &box, VgmText_Left | VgmText_Top, &w, &two);
    EXPECT_GE(top, two);
    const std::string title = Tkit_ChartTitle(chart_);
    const std::string first = title.substr(0, title.find('\n'));
    VgmRect wide{0, 0, 4000, 1000};
    int line = 0, h = 0;
    Vgm_MeasureTextInRect(list, first.c_str(), &wide, VgmText_Left | VgmText_Top, &line, &h);
    EXPECT_GT(line, 0);
    EXPECT_GE(left, line) << first;
    EXPECT_TRUE(keep_picture(window_, "chart-value-list-" + std::to_string(chart)));
  }
}

// "Series..." is there for every chart: a chart without changes to choose
// offers its series' look (the chart defaults); the chart's own menu holds
// the Chart menu's switches and dialogs.
TEST_F(ChartControlsTest, SeriesAndTheChartsMenuOpenTheChartDialogs) {
  const WindowContext* ctx = context_of_window(window_);
  EXPECT_EQ(menu_command_enabled(57, ctx, 0), 1);
  EXPECT_TRUE(user::choose_command(window_, 57));
  EXPECT_EQ(dialogsOpened, std::vector<std::string>{"SeriesGrid"});
  // The series show as samples of their colours, not as resource names.
  EXPECT_GT(seriesColourPixels, 100);

  Vgm_SetPopupHook(choose_in_popup);
  const QPoint centre = view_->viewport()->rect().center();
  struct Case {
    int command;
    const char* dialog;
  };
  for (const Case& k : {Case{57, "SeriesGrid"}, Case{55, "FromCBox"}}) {
    dialogsOpened.clear();
    popupChoice = k.command;
    rightPressedOn = view_->viewport();
    rightPressedAt = centre;
    QTest::mousePress(view_->viewport(), Qt::RightButton, {}, centre);
    EXPECT_EQ(popupCommands, (std::vector<int>{51, 52, 53, 54, 55, 56, 57}));
    EXPECT_EQ(dialogsOpened, std::vector<std::string>{k.dialog}) << k.command;
  }
  // Its items read as the Chart menu's, access keys and all (they showed
  // the resource's English words, without access keys).
  std::vector<std::string> chartMenuTexts;
  VgmMenu* chartMenu = Vgm_MenuBarFindMenu(Vgm_WindowMenuBar(window_), menuChart);
  ASSERT_NE(chartMenu, nullptr);
  for (int command : popupCommands) {
    const int at = Vgm_MenuFindItem(chartMenu, command);
    chartMenuTexts.push_back(at >= 0 ? Vgm_MenuItemText(chartMenu, at) : std::string());
  }
  EXPECT_EQ(popupTexts, chartMenuTexts);
  // The right button reads no value.
  EXPECT_EQ(cached_graph(node_, shown_variant(node_))->readout.mouseReleased, 1);
}

// The kind of change a chart shows ends its title, on the chart and at the
// head of its Values page: the present value against the rate with a change
// of the sales, the operating costs or the investment chosen in
// "Series...".
TEST_F(ChartControlsTest, TheTitleNamesTheKindOfChangeShown) {
  constexpr int presentValuePerYear = 44;
  ASSERT_NO_FATAL_FAILURE(open_chart(presentValuePerYear));
  struct Case {
    const char* component;
    const char* kind;
    const char* picture;
  };
  const Case cases[] = {
      {"Inflow from operations", "Change of sales", "chart-change-of-sales"},
      {"Operating costs", "Change of costs", "chart-change-of-costs"},
      {"Investment", "Change of investment", "chart-change-of-investment"},
  };
  Vgm_SetModalHook(choose_change);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    changeToChoose = c.component;
    user::click_tab(Vgm_ChildByName(window_, "ResNBook"), 0);
    EXPECT_TRUE(user::choose_command(window_, commandChartSeries));
    Vgm_ProcessEvents();
    const std::string title = Tkit_ChartTitle(chart_);
    EXPECT_NE(title.find(std::string("\n") + c.kind + "\n"), std::string::npos) << title;
    // Drawn on the chart, a line of its own.
    EXPECT_TRUE(view_->chart()->title().contains(QString("<br>") + c.kind + "<br>")) << view_->chart()->title().toStdString();
    EXPECT_TRUE(keep_picture(window_, c.picture));
    user::click_tab(Vgm_ChildByName(window_, "ResNBook"), 1);
    VgmWidget* list = Vgm_ChildByName(window_, "ValueLBox");
    const std::string heading = user::cell(list, 0, 0);
    EXPECT_NE(heading.find(std::string("\n") + c.kind + "\n"), std::string::npos) << heading;
    // Its heading row as tall as the title's lines, the change's among them.
    int left = 0, top = 0;
    Tkit_AreaMargins(list, &left, &top);
    VgmRect box{0, 0, left, 1000};
    int w = 0, h = 0;
    Vgm_MeasureTextInRect(list, heading.c_str(), &box, VgmText_Left | VgmText_Top, &w, &h);
    EXPECT_GE(top, h) << heading;
    EXPECT_TRUE(keep_picture(window_, std::string(c.picture) + "-values"));
  }
  changeToChoose = nullptr;
}

}  // namespace
