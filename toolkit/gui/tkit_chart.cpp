#include "toolkit/gui/tkit_chart.h"

#include "toolkit/gui/chart_state.h"
#include "toolkit/gui/vgm_chart_styles.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/widget_impl.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPercentBarSeries>
#include <QResizeEvent>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <set>

namespace chart_detail {

std::string label_at(const std::vector<std::string>& labels, int i) {
  return i >= 1 && i <= static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(i - 1)] : std::string();
}

double value_at(const ChartState& s, int category, int series) {
  if (category < 1 || category > s.categories || series < 1 || series > s.series) return 0.0;
  const std::size_t i = static_cast<std::size_t>(category - 1) * static_cast<std::size_t>(s.series) +
                        static_cast<std::size_t>(series - 1);
  return i < s.values.size() ? s.values[i] : 0.0;
}

VgmSeriesStyle style_at(const ChartState& s, int series) {
  if (series >= 1 && series <= static_cast<int>(s.styles.size())) return s.styles[static_cast<std::size_t>(series - 1)];
  VgmSeriesStyle style;
  static const VgmColor fallback[8] = {0x1B2430, 0x2F6DB5, 0xB83A2E, 0x2E7D4F, 0x7A7F87, 0xE0A030, 0x8040A0, 0x40A0C0};
  style.color = fallback[(series - 1 + 8) % 8];
  return style;
}

QColor qt_color(VgmColor c) { return QColor::fromRgb(static_cast<QRgb>(c | 0xFF000000u)); }

QPen series_pen(const VgmSeriesStyle& style) {
  int width = 1;
  const int penStyle = Vgm_PenStyle(Vgm_PenName(style.pen), &width);
  return QPen(QBrush(qt_color(style.color)), width, static_cast<Qt::PenStyle>(penStyle));
}

}  // namespace chart_detail

using namespace chart_detail;

namespace {

class ChartView : public Routed<QChartView> {
 public:
  explicit ChartView(QWidget* parent) : Routed<QChartView>(new QChart, parent) {
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(false);
  }
  ChartState state;
  // A chart of a window's layout may be small; one made in code (a printed
  // chart, drawn scaled onto the paper) keeps its fonts and ticks.
  bool mayBeCompact = false;

 protected:
  // The right button asks for the chart's menu; the others read the chart.
  void mousePressEvent(QMouseEvent* e) override {
    pointer_event(e, e->button() == Qt::RightButton ? Ev_ChartContextMenu : Ev_ChartMousePress);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if ((e->buttons() & ~Qt::RightButton) != Qt::NoButton) pointer_event(e, Ev_ChartMousePress);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton) {
      e->accept();
      return;
    }
    pointer_event(e, Ev_ChartMouseRelease);
  }
  // The menu key asks for the menu too, at the chart's middle.
  void contextMenuEvent(QContextMenuEvent* e) override {
    if (e->reason() == QContextMenuEvent::Mouse) {
      e->accept();
      return;
    }
    state.pointer = rect().center();
    if (owner) vgm_dispatch(owner, Ev_ChartContextMenu, nullptr, nullptr);
    e->accept();
  }
  void paintEvent(QPaintEvent* e) override {
    QChartView::paintEvent(e);
    if (owner) vgm_dispatch(owner, Ev_ChartDrawn, nullptr, nullptr);
  }

 private:
  void pointer_event(QMouseEvent* e, int event) {
    state.pointer = e->position().toPoint();
    if (owner) vgm_dispatch(owner, event, nullptr, nullptr);
    e->accept();
  }
};

ChartView* view_of(const VgmWidget* w) {
  return w && w->cls == VgmClass_Chart ? dynamic_cast<ChartView*>(w->qt.data()) : nullptr;
}

ChartState* state_of(const VgmWidget* w) {
  ChartView* v = view_of(w);
  return v ? &v->state : nullptr;
}

void set_label(std::vector<std::string>& labels, int i, const char* text) {
  if (i < 1 || i > 10000) return;
  if (static_cast<int>(labels.size()) < i) labels.resize(static_cast<std::size_t>(i));
  labels[static_cast<std::size_t>(i - 1)] = text ? text : "";
}

QBrush series_brush(const VgmSeriesStyle& style) {
  const int pattern = Vgm_PatternStyle(Vgm_PatternName(style.pattern).c_str());
  return QBrush(qt_color(style.color), static_cast<Qt::BrushStyle>(pattern));
}

// The range the value axis shows: shares run from 0 to 100 %; else the one
// set, else the values' own with 0.
void value_range(const ChartState& s, double* low, double* high) {
  if (s.format.format == 0) {
    *low = 0.0;
    *high = 100.0;
    return;
  }
  if (s.rangeSet && s.low < s.high) {
    *low = s.low;
    *high = s.high;
    return;
  }
  double lo = 0.0, hi = 0.0;
  const int first = s.format.format == 5 ? 2 : 1;
  for (int c = 1; c <= s.categories; ++c) {
    for (int k = first; k <= s.series; ++k) {
      // A point left out or off the scale sets no bound.
      const double v = value_at(s, c, k);
      if (!std::isfinite(v)) continue;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  if (lo == hi) hi = lo + 1.0;
  *low = lo;
  *high = hi;
}

// A bar set of series k in its style (values appended by the caller).
QBarSet* styled_set(const ChartState& s, int k) {
  auto* set = new QBarSet(qt_text(label_at(s.seriesLabels, k)));
  const VgmSeriesStyle st = style_at(s, k);
  set->setBrush(series_brush(st));
  set->setPen(QPen(qt_color(st.color)));
  return set;
}

// Ticks of the value axis at round steps counted from 0 (1, 2 or 5 times
// a power of ten, half of steps to steps of them; four to eight unless told):
// readable numbers, and a grid line on
// 0 where the values change sign. The axis ends on whole steps, so that the
// tallest bar stands below a labelled tick, not past the last one; an x
// axis keeps its range (keepRange), so that its lines reach its ends.
void mark_value_axis(QValueAxis* axis, double low, double high, int steps = 8, bool keepRange = false) {
  const double span = high - low;
  if (!(span > 0.0) || !std::isfinite(span)) return;
  const double raw = span / std::max(steps, 1);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = power;
  for (double f : {1.0, 2.0, 5.0, 10.0}) {
    step = f * power;
    if (step >= raw) break;
  }
  // A bound a rounding error past a step stays on that step.
  constexpr double slack = 1e-9;
  if (!keepRange) axis->setRange(std::floor(low / step + slack) * step, std::ceil(high / step - slack) * step);
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0.0);
  axis->setTickInterval(step);
  const int decimals = step >= 1.0 ? 0 : std::min(10, static_cast<int>(std::ceil(-std::log10(step))));
  axis->setLabelFormat(QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f"));
}

void add_on_axes(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

// A category axis of the labels, each made distinct: the axis needs
// different names even for unlabelled categories.
QBarCategoryAxis* category_axis(const ChartState& s, const std::vector<std::string>& names, int count) {
  auto* axis = new QBarCategoryAxis;
  axis->setTitleText(qt_text(s.axisTitles[0]));
  QStringList labels;
  bool sparse = false;
  for (int c = 1; c <= count; ++c) {
    // Leading blanks only indent the printed labels.
    QString text = qt_text(label_at(names, c)).trimmed();
    sparse = sparse || text.isEmpty();
    // The axis reads its labels as rich text: a line feed breaks the line
    // only as a tag (else the label runs on in one line and is cut).
    if (text.contains(QChar('\n'))) text = text.toHtmlEscaped().replace(QChar('\n'), QStringLiteral("<br>"));
    if (text.isEmpty() || labels.contains(text)) text += QString(c, QChar(0x200B));
    labels << text;
  }
  axis->append(labels);
  // A label among unlabelled categories (bar triples) may reach into them:
  // cut to its own category it would show as an ellipsis.
  axis->setTruncateLabels(!sparse);
  return axis;
}

}  // namespace

FloatingBar floating_bar(double from, double to, double mark) {
  double lo = std::min(from, to), hi = std::max(from, to);
  if (lo == hi && lo != 0.0) {
    lo -= mark / 2.0;
    hi += mark / 2.0;
  }
  FloatingBar b;
  if (lo >= 0.0) {
    b.base = lo;
    b.bar = hi - lo;
  } else if (hi <= 0.0) {
    b.base = hi;
    b.bar = lo - hi;
  } else {
    b.bar = hi;
    b.below = lo;
  }
  return b;
}

namespace {

// A chart smaller than this in either direction (a form's small chart, not
// a results window's) takes small fonts and as many ticks as its labels
// leave room for: Qt's own five ticks and fonts run its numbers together
// and cut its titles to an ellipsis.
constexpr int compactWidth = 400;
constexpr int compactHeight = 300;
// Smallest and relative size of a small chart's texts, and the room a
// number keeps from the next (in pixels).
constexpr double compactFontScale = 0.8;
constexpr double compactFontMinimum = 6.0;
constexpr int labelGap = 12;
// What a small chart's plot leaves of its width and height: margins,
// the axis titles, the number labels (counted apart) and the legend.
constexpr int compactChrome = 16;

bool is_compact(const ChartView* view) {
  return view->mayBeCompact && (view->width() < compactWidth || view->height() < compactHeight);
}

QFont compact_font(const QFont& base) {
  QFont f = base;
  f.setPointSizeF(std::max(compactFontMinimum, base.pointSizeF() * compactFontScale));
  f.setBold(false);
  return f;
}

// The widest label of an axis that runs from low to high in steps of
// whole numbers, as the axis will write them.
int widest_number(const QFontMetrics& metrics, const QValueAxis* axis) {
  const QByteArray format = axis->labelFormat().toLatin1();
  int widest = 0;
  for (double v : {axis->min(), axis->max()}) {
    widest = std::max(widest, metrics.horizontalAdvance(QString::asprintf(format.constData(), v)));
  }
  return widest;
}

// A small chart: small fonts, margins, and ticks that leave each number
// its room. The x axis of an x-y chart is a value axis as well.
void fit_compact_chart(const ChartView* view, QChart* chart, QValueAxis* valueAxis, QValueAxis* xAxis, double low,
                       double high) {
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->legend()->setFont(compact_font(chart->legend()->font()));
  const QFont labels = compact_font(valueAxis->labelsFont());
  const QFont titles = compact_font(valueAxis->titleFont());
  const QFontMetrics labelMetrics(labels);
  const QFontMetrics titleMetrics(titles);
  for (QAbstractAxis* axis : chart->axes()) {
    axis->setLabelsFont(labels);
    axis->setTitleFont(titles);
  }
  chart->setTitleFont(compact_font(chart->titleFont()));
  const int titleRows = (chart->title().isEmpty() ? 0 : 1) + (chart->legend()->isVisible() ? 1 : 0) +
                        (xAxis && !xAxis->titleText().isEmpty() ? 1 : 0);
  const int plotHeight = view->height() - compactChrome - (titleRows + 1) * titleMetrics.height() - labelMetrics.height();
  mark_value_axis(valueAxis, low, high, std::clamp(plotHeight / (2 * labelMetrics.height()), 1, 8));
  if (!xAxis) return;
  const int plotWidth = view->width() - compactChrome - titleMetrics.height() - widest_number(labelMetrics, valueAxis);
  const double xlo = xAxis->min(), xhi = xAxis->max();
  // The steps follow the labels the axis writes: a first guess, then the
  // count its own labels allow.
  mark_value_axis(xAxis, xlo, xhi, 4, true);
  const int room = widest_number(labelMetrics, xAxis) + labelGap;
  mark_value_axis(xAxis, xlo, xhi, std::clamp(plotWidth / std::max(room, 1), 1, 8), true);
}

void build_chart(ChartView* view) {
  const ChartState& s = view->state;
  auto* chart = new QChart;
  // The title's line feeds break its lines.
  chart->setTitle(qt_text(s.title).toHtmlEscaped().replace(QChar('\n'), QStringLiteral("<br>")));
  chart->legend()->setVisible(s.options.count(ChartOption_Legend) != 0);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setAnimationOptions(QChart::NoAnimation);
  const int fmt = s.format.format;
  const int overlay = s.format.overlayFrom > 0 ? s.format.overlayFrom : s.series + 1;
  auto* valueAxis = new QValueAxis;
  valueAxis->setTitleText(qt_text(s.axisTitles[1]));
  valueAxis->setGridLineVisible(s.options.count(ChartOption_Grid) != 0);
  double low, high;
  value_range(s, &low, &high);
  valueAxis->setRange(low, high);
  mark_value_axis(valueAxis, low, high);
  chart->addAxis(valueAxis, Qt::AlignLeft);
  QValueAxis* xAxis = nullptr;

  if (fmt == 5) {
    xAxis = add_xy_lines(chart, s, valueAxis);
  } else if (fmt == 6) {
    // Floating bars: every series is one bar from its first value to its
    // second, standing on an invisible base. Stacks run from 0 up for
    // positive and down for negative values, so a bar below 0 hangs from
    // an invisible base nearer 0, and a bar across 0 is drawn in two parts.
    // A bar without height (a level) shows as a thin mark.
    auto* categoryAxis = category_axis(s, s.seriesLabels, s.series);
    chart->addAxis(categoryAxis, Qt::AlignBottom);
    auto* bars = new QStackedBarSeries;
    auto* base = new QBarSet(QString());
    base->setBrush(Qt::NoBrush);
    base->setPen(Qt::NoPen);
    const double mark = (high - low) / 250.0;
    std::vector<FloatingBar> parts;
    for (int k = 1; k <= s.series; ++k) {
      parts.push_back(floating_bar(value_at(s, 1, k), value_at(s, 2, k), mark));
      base->append(parts.back().base);
    }
    bars->append(base);
    for (int k = 1; k <= s.series; ++k) {
      QBarSet* set = styled_set(s, k);
      for (int j = 1; j <= s.series; ++j) set->append(j == k ? parts[static_cast<std::size_t>(k - 1)].bar : 0.0);
      bars->append(set);
    }
    for (int k = 1; k <= s.series; ++k) {
      const double below = parts[static_cast<std::size_t>(k - 1)].below;
      if (below == 0.0) continue;
      QBarSet* set = styled_set(s, k);
      set->setLabel(QString());
      for (int j = 1; j <= s.series; ++j) set->append(j == k ? below : 0.0);
      bars->append(set);
    }
    add_on_axes(chart, bars, categoryAxis, valueAxis);
    chart->legend()->setVisible(false);
  } else {
    auto* categoryAxis = category_axis(s, s.categoryLabels, s.categories);
    chart->addAxis(categoryAxis, Qt::AlignBottom);
    const int barSeries = std::min(s.series, overlay - 1);
    if (fmt == 0 || fmt == 1) {
      QAbstractBarSeries* bars = fmt == 0 ? static_cast<QAbstractBarSeries*>(new QPercentBarSeries)
                                 : (s.style & ChartStyle_Stacked) ? new QStackedBarSeries
                                                                  : static_cast<QAbstractBarSeries*>(new QBarSeries);
      for (int k = 1; k <= barSeries; ++k) {
        QBarSet* set = styled_set(s, k);
        for (int c = 1; c <= s.categories; ++c) set->append(value_at(s, c, k));
        bars->append(set);
      }
      add_on_axes(chart, bars, categoryAxis, valueAxis);
      if (fmt == 0) valueAxis->setVisible(false);
    } else {
      for (int k = 1; k <= barSeries; ++k) {
        auto* line = new QLineSeries;
        line->setName(qt_text(label_at(s.seriesLabels, k)));
        for (int c = 1; c <= s.categories; ++c) line->append(c - 1, value_at(s, c, k));
        line->setPen(series_pen(style_at(s, k)));
        line->setPointsVisible(fmt == 4);
        if (fmt == 3) {
          auto* area = new QAreaSeries(line);
          area->setName(line->name());
          area->setBrush(series_brush(style_at(s, k)));
          area->setPen(series_pen(style_at(s, k)));
          chart->addSeries(area);
          area->attachAxis(categoryAxis);
          area->attachAxis(valueAxis);
        } else {
          chart->addSeries(line);
          line->attachAxis(categoryAxis);
          line->attachAxis(valueAxis);
        }
      }
    }
    // Overlay series are lines over the bars.
    for (int k = overlay; k <= s.series; ++k) {
      auto* line = new QLineSeries;
      line->setName(qt_text(label_at(s.seriesLabels, k)));
      for (int c = 1; c <= s.categories; ++c) line->append(c - 1, value_at(s, c, k));
      line->setPen(series_pen(style_at(s, k)));
      line->setPointsVisible(true);
      chart->addSeries(line);
      line->attachAxis(categoryAxis);
      line->attachAxis(valueAxis);
    }
  }
  if (s.paperLayout) {
    // The chart's own frame and its padding would shrink the plot on paper.
    chart->setMargins(s.paperMargins);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
  } else if (is_compact(view)) {
    fit_compact_chart(view, chart, valueAxis, xAxis, low, high);
  }
  // The axis is final now: the marks stand at its ends.
  if (fmt == 5) add_off_scale_marks(chart, s, xAxis, valueAxis);
  QChart* old = view->chart();
  view->setChart(chart);
  delete old;
}

}  // namespace

void make_chart(VgmWidget* w, const ResNode&, QWidget* parent) {
  auto* view = new ChartView(parent);
  view->owner = w;
  view->mayBeCompact = true;
  w->cls = VgmClass_Chart;
  bind_widget(w, view, view);
  view->setFocusPolicy(Qt::ClickFocus);
}

VgmWidget* Tkit_ChartCreate(VgmWidget* parent, int x, int y, int width, int height) {
  if (!parent || !parent->qt) return nullptr;
  auto w = std::make_unique<VgmWidget>();
  w->cls = VgmClass_Chart;
  w->name = "Chart";
  w->parent = parent;
  w->window = parent->window ? parent->window : parent;
  w->index = static_cast<int>(parent->children.size());
  auto* view = new ChartView(parent->qt);
  view->owner = w.get();
  bind_widget(w.get(), view, view);
  view->setFocusPolicy(Qt::ClickFocus);
  view->setGeometry(x, y, width, height);
  view->show();
  VgmWidget* raw = w.get();
  parent->children.push_back(std::move(w));
  return raw;
}

void Tkit_ChartSetSeriesCount(VgmWidget* chart, int count) {
  if (ChartState* s = state_of(chart)) s->series = std::clamp(count, 0, 1000);
}
int Tkit_ChartSeriesCount(const VgmWidget* chart) {
  const ChartState* s = state_of(chart);
  return s ? s->series : 0;
}
void Tkit_ChartSetCategoryCount(VgmWidget* chart, int count) {
  if (ChartState* s = state_of(chart)) s->categories = std::clamp(count, 0, 10000);
}
int Tkit_ChartCategoryCount(const VgmWidget* chart) {
  const ChartState* s = state_of(chart);
  return s ? s->categories : 0;
}
void Tkit_ChartSetCategoryLabel(VgmWidget* chart, int category, const char* text) {
  if (ChartState* s = state_of(chart)) set_label(s->categoryLabels, category, text);
}
std::string Tkit_ChartCategoryLabel(const VgmWidget* chart, int category) {
  const ChartState* s = state_of(chart);
  return s ? label_at(s->categoryLabels, category) : std::string();
}
void Tkit_ChartSetSeriesLabel(VgmWidget* chart, int series, const char* text) {
  if (ChartState* s = state_of(chart)) set_label(s->seriesLabels, series, text);
}
std::string Tkit_ChartSeriesLabel(const VgmWidget* chart, int series) {
  const ChartState* s = state_of(chart);
  return s ? label_at(s->seriesLabels, series) : std::string();
}
void Tkit_ChartSetTitle(VgmWidget* chart, const char* title) {
  if (ChartState* s = state_of(chart)) s->title = title ? title : "";
}
std::string Tkit_ChartTitle(const VgmWidget* chart) {
  const ChartState* s = state_of(chart);
  return s ? s->title : std::string();
}
void Tkit_ChartSetAxisTitle(VgmWidget* chart, int axis, const char* title) {
  ChartState* s = state_of(chart);
  if (s && (axis == 0 || axis == 1)) s->axisTitles[axis] = title ? title : "";
}
std::string Tkit_ChartAxisTitle(const VgmWidget* chart, int axis) {
  const ChartState* s = state_of(chart);
  return s && (axis == 0 || axis == 1) ? s->axisTitles[axis] : std::string();
}
void Tkit_ChartSetFormat(VgmWidget* chart, const VgmChartFormat& format) {
  if (ChartState* s = state_of(chart)) s->format = format;
}
VgmChartFormat Tkit_ChartFormat(const VgmWidget* chart) {
  const ChartState* s = state_of(chart);
  return s ? s->format : VgmChartFormat{};
}
void Tkit_ChartSetStyleBits(VgmWidget* chart, long bits, int on) {
  if (ChartState* s = state_of(chart)) s->style = on ? (s->style | bits) : (s->style & ~bits);
}
long Tkit_ChartStyleBits(const VgmWidget* chart) {
  const ChartState* s = state_of(chart);
  return s ? s->style : 0;
}
void Tkit_ChartSetOption(VgmWidget* chart, int option, int on) {
  ChartState* s = state_of(chart);
  if (!s) return;
  if (on)
    s->options.insert(option);
  else
    s->options.erase(option);
}
int Tkit_ChartOption(const VgmWidget* chart, int option) {
  const ChartState* s = state_of(chart);
  return s && s->options.count(option) ? 1 : 0;
}
void Tkit_ChartSetValueRange(VgmWidget* chart, double low, double high) {
  if (ChartState* s = state_of(chart)) {
    s->low = low;
    s->high = high;
    s->rangeSet = true;
  }
}
void Tkit_ChartValueRange(const VgmWidget* chart, double* low, double* high) {
  const ChartState* s = state_of(chart);
  double lo = 0.0, hi = 0.0;
  if (s) value_range(*s, &lo, &hi);
  if (low) *low = lo;
  if (high) *high = hi;
}
void Tkit_ChartSetData(VgmWidget* chart, const double* values, int count, int dataOption) {
  ChartState* s = state_of(chart);
  if (!s) return;
  s->values.assign(values, values + std::max(count, 0));
  s->dataOption = dataOption;
}
double Tkit_ChartValue(const VgmWidget* chart, int category, int series) {
  const ChartState* s = state_of(chart);
  return s ? value_at(*s, category, series) : 0.0;
}
void Tkit_ChartSetSeriesStyle(VgmWidget* chart, int series, const VgmSeriesStyle& style) {
  ChartState* s = state_of(chart);
  if (!s || series < 1 || series > 1000) return;
  while (static_cast<int>(s->styles.size()) < series)
    s->styles.push_back(style_at(*s, static_cast<int>(s->styles.size()) + 1));
  s->styles[static_cast<std::size_t>(series - 1)] = style;
}
VgmSeriesStyle Tkit_ChartSeriesStyle(const VgmWidget* chart, int series) {
  const ChartState* s = state_of(chart);
  return s ? style_at(*s, series) : VgmSeriesStyle{};
}
namespace {

// Lays the chart out at the widget's size now, not when posted events run,
// so that it is drawn and measured there at once.
void lay_out_now(ChartView* v) {
  QResizeEvent resized(v->size(), v->size());
  QCoreApplication::sendEvent(v, &resized);
  if (QGraphicsLayout* layout = v->chart()->layout()) layout->activate();
}

}  // namespace

void Tkit_ChartUpdate(VgmWidget* chart) {
  ChartView* v = view_of(chart);
  if (!v) return;
  build_chart(v);
  // A chart never shown (printing) gets no resize event of its own.
  if (!v->isVisible()) lay_out_now(v);
}

void Tkit_ChartSetPaperLayout(VgmWidget* chart, int left, int top, int right, int bottom) {
  ChartView* v = view_of(chart);
  if (!v) return;
  v->state.paperLayout = true;
  v->state.paperMargins = QMargins(std::max(0, left), std::max(0, top), std::max(0, right), std::max(0, bottom));
  build_chart(v);
  // Printing measures the chart right after.
  lay_out_now(v);
}

void Tkit_ChartPlotRect(const VgmWidget* chart, VgmRect* rect) {
  ChartView* v = view_of(chart);
  if (!rect) return;
  *rect = VgmRect{};
  if (!v) return;
  const QRect r = v->mapFromScene(v->chart()->plotArea()).boundingRect();
  *rect = VgmRect{r.x(), r.y(), r.width(), r.height()};
}

void Tkit_ChartAxisRanges(const VgmWidget* chart, double* categoryMin, double* categoryMax, double* valueMin,
                          double* valueMax) {
  const ChartState* s = state_of(chart);
  double lo = 0.0, hi = 0.0;
  if (s) value_range(*s, &lo, &hi);
  // The value axis as drawn, once the chart is built.
  if (ChartView* v = view_of(chart)) {
    for (QAbstractAxis* axis : v->chart()->axes(Qt::Vertical)) {
      if (auto* values = qobject_cast<QValueAxis*>(axis)) {
        lo = values->min();
        hi = values->max();
        break;
      }
    }
  }
  if (categoryMin) *categoryMin = 0.0;
  if (categoryMax) *categoryMax = s ? s->categories : 0;
  if (valueMin) *valueMin = lo;
  if (valueMax) *valueMax = hi;
}

namespace {

// The value axis as drawn (whole steps), else the values' own range.
void drawn_value_range(const VgmWidget* chart, double* low, double* high) {
  Tkit_ChartAxisRanges(chart, nullptr, nullptr, low, high);
}

// The series of a category whose value lies nearest to v (from series
// first to last).
int nearest_series(const ChartState& s, int category, int first, int last, double v) {
  int best = first;
  for (int k = first + 1; k <= last; ++k) {
    if (std::fabs(value_at(s, category, k) - v) < std::fabs(value_at(s, category, best) - v)) best = k;
  }
  return best;
}

// The bar of a stack whose part holds v (positive values stack up from 0,
// negative ones down); else the series whose stack end lies nearest.
int stacked_series(const ChartState& s, int category, int bars, double v) {
  double up = 0.0, down = 0.0;
  int nearest = 1;
  double distance = -1.0;
  for (int k = 1; k <= bars; ++k) {
    const double x = value_at(s, category, k);
    double& end = x >= 0.0 ? up : down;
    const double from = end;
    end += x;
    if (v >= std::min(from, end) && v <= std::max(from, end) && x != 0.0) return k;
    const double d = std::fabs(end - v);
    if (distance < 0.0 || d < distance) {
      distance = d;
      nearest = k;
    }
  }
  return nearest;
}

}  // namespace

int Tkit_ChartPointValue(const VgmWidget* chart, int x, int y, int* category, double* value) {
  const ChartState* s = state_of(chart);
  VgmRect r;
  Tkit_ChartPlotRect(chart, &r);
  if (!s || r.width <= 0 || r.height <= 0 || s->categories <= 0) return 0;
  if (x < r.x || x >= r.x + r.width || y < r.y || y >= r.y + r.height) return 0;
  double lo, hi;
  drawn_value_range(chart, &lo, &hi);
  const int fmt = s->format.format;
  const double fy = (y - r.y) / static_cast<double>(r.height);
  // Floating bars stand side by side, one per series: the bar under the
  // pointer and its height (its value), wherever on it the pointer is.
  if (fmt == 6) {
    if (s->series <= 0) return 0;
    const double fb = (x - r.x) / static_cast<double>(r.width) * s->series;
    const int k = std::clamp(static_cast<int>(std::floor(fb)) + 1, 1, s->series);
    if (category) *category = k;
    if (value) *value = value_at(*s, 2, k) - value_at(*s, 1, k);
    return 1;
  }
  const double fx = (x - r.x) / static_cast<double>(r.width) * s->categories;
  const int c = std::clamp(static_cast<int>(std::floor(fx)) + 1, 1, s->categories);
  if (category) *category = c;
  // The height under the pointer picks among the series of the category;
  // the read-out shows that series' value, not the pointer's height.
  const double height = hi - fy * (hi - lo);
  const int overlay = s->format.overlayFrom > 0 ? std::min<int>(s->format.overlayFrom, s->series + 1) : s->series + 1;
  const int bars = overlay - 1;
  double v = std::clamp(height, lo, hi);
  if (s->series >= 1 && fmt == 1 && bars >= 1) {
    if (s->style & ChartStyle_Stacked) {
      v = value_at(*s, c, stacked_series(*s, c, bars, height));
    } else {
      // Side by side the bars share the middle part of the category (the
      // bar series' width, half of it), each an equal share.
      auto* view = view_of(chart);
      double width = 0.5;
      for (QAbstractSeries* series : view ? view->chart()->series() : QList<QAbstractSeries*>{}) {
        if (auto* barSeries = qobject_cast<QAbstractBarSeries*>(series)) width = barSeries->barWidth();
      }
      const double offset = fx - std::floor(fx) - 0.5 + width / 2.0;
      const int k = std::clamp(static_cast<int>(std::floor(offset / (width / bars))) + 1, 1, bars);
      v = value_at(*s, c, k);
    }
  } else if (s->series >= 1 && fmt >= 2 && fmt <= 4) {
    v = value_at(*s, c, nearest_series(*s, c, 1, s->series, height));
  } else if (s->series >= 2 && fmt == 5) {
    // A point off the scale is read at its mark; with no point at all the
    // value is no number.
    const int k = nearest_xy_series(*s, c, height, lo, hi);
    v = k != 0 ? value_at(*s, c, k) : std::nan("");
  }
  if (value) *value = v;
  return 1;
}

void Tkit_ChartPointer(const VgmWidget* chart, int* x, int* y) {
  const ChartState* s = state_of(chart);
  if (x) *x = s ? s->pointer.x() : 0;
  if (y) *y = s ? s->pointer.y() : 0;
}

void Tkit_ChartDraw(VgmWidget* chart, const VgmRect* target) {
  ChartView* v = view_of(chart);
  QPainter* painter = current_draw_painter();
  if (!v || !painter || !target || target->width <= 0 || target->height <= 0) return;
  const QRectF to(target->x, target->y, target->width, target->height);
  v->scene()->render(painter, to, v->sceneRect(), Qt::KeepAspectRatio);
}

int Tkit_ChartSavePicture(VgmWidget* chart, const char* path) {
  ChartView* v = view_of(chart);
  if (!v || !path) return 0;
  return v->grab().toImage().convertToFormat(QImage::Format_RGB32).save(QString::fromLocal8Bit(path), "PNG") ? 1 : 0;
}

long Tkit_ChartDefaultEvent(VgmWidget* chart, int event, void* data) { return Vgm_DefaultHandler(chart, event, data); }

int Tkit_ChartWidestCategoryLabel(const VgmWidget* chart) {
  ChartView* v = view_of(chart);
  if (!v) return 0;
  QFont font = v->font();
  const auto axes = v->chart()->axes(Qt::Horizontal);
  if (!axes.isEmpty()) font = axes.first()->labelsFont();
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const std::string& label : v->state.categoryLabels) {
    const QRect r = metrics.boundingRect(QRect(0, 0, 200, 200), Qt::TextWordWrap, qt_text(label));
    widest = std::max(widest, r.width());
  }
  return widest;
}

namespace {

QAbstractAxis* axis_of(const VgmWidget* chart, int axis) {
  ChartView* v = view_of(chart);
  if (!v || (axis != 0 && axis != 1)) return nullptr;
  const auto axes = v->chart()->axes(axis == 0 ? Qt::Horizontal : Qt::Vertical);
  return axes.isEmpty() ? nullptr : axes.first();
}

}  // namespace

std::vector<std::string> Tkit_ChartAxisLabels(const VgmWidget* chart, int axis) {
  std::vector<std::string> labels;
  auto* values = qobject_cast<QValueAxis*>(axis_of(chart, axis));
  if (!values) return labels;
  const QByteArray format = values->labelFormat().isEmpty() ? QByteArray("%g") : values->labelFormat().toLatin1();
  auto add = [&](double v) { labels.push_back(QString::asprintf(format.constData(), v).toStdString()); };
  const double lo = values->min(), hi = values->max();
  if (values->tickType() == QValueAxis::TicksDynamic && values->tickInterval() > 0.0) {
    const double step = values->tickInterval();
    // A tick a rounding error short of the end is still drawn.
    for (double t = std::ceil((lo - values->tickAnchor()) / step - 1e-9) * step + values->tickAnchor();
         t <= hi + step * 1e-9 && labels.size() < 1000; t += step) {
      add(t);
    }
  } else {
    const int count = std::max(values->tickCount(), 2);
    for (int i = 0; i < count; ++i) add(lo + (hi - lo) * i / (count - 1));
  }
  return labels;
}

int Tkit_ChartAxisTextWidth(const VgmWidget* chart, int axis, int title, const char* text) {
  QAbstractAxis* a = axis_of(chart, axis);
  if (!a || !text) return 0;
  return QFontMetrics(title ? a->titleFont() : a->labelsFont()).horizontalAdvance(qt_text(text));
}
