// The x-y chart's lines, with the gaps of points that are no numbers and the
// marks of points off the scale.
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "toolkit/gui/chart_state.h"
#include "toolkit/gui/widget_impl.h"

namespace chart_detail {

namespace {

// The size of the last series' mark off the scale, in pixels; each series
// before it marks a size larger, so that marks at one point nest and show
// every series there.
constexpr double offScaleMarkSize = 7.0;
constexpr double offScaleMarkStep = 4.0;

void hide_from_legend(QChart* chart, QAbstractSeries* series) {
  for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

void attach(QChart* chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y) {
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

}  // namespace

QValueAxis* add_xy_lines(QChart* chart, const ChartState& s, QValueAxis* valueAxis) {
  auto* xAxis = new QValueAxis;
  xAxis->setTitleText(qt_text(s.axisTitles[0]));
  double xlo = 0.0, xhi = 0.0;
  for (int c = 1; c <= s.categories; ++c) {
    const double x = value_at(s, c, 1);
    xlo = c == 1 ? x : std::min(xlo, x);
    xhi = c == 1 ? x : std::max(xhi, x);
  }
  if (xlo == xhi) xhi = xlo + 1.0;
  xAxis->setRange(xlo, xhi);
  chart->addAxis(xAxis, Qt::AlignBottom);
  for (int k = 2; k <= s.series; ++k) {
    const QPen pen = series_pen(style_at(s, k));
    // One line for each run of points that are numbers; the first one
    // names the series in the legend, also when it has no point at all.
    QLineSeries* line = nullptr;
    bool named = false;
    auto finish = [&] {
      if (!line) return;
      line->setPointsVisible(line->count() == 1);
      attach(chart, line, xAxis, valueAxis);
      if (named) hide_from_legend(chart, line);
      named = true;
      line = nullptr;
    };
    for (int c = 1; c <= s.categories; ++c) {
      const double v = value_at(s, c, k);
      if (!std::isfinite(v)) {
        finish();
        continue;
      }
      if (!line) {
        line = new QLineSeries;
        line->setName(qt_text(label_at(s.seriesLabels, k)));
        line->setPen(pen);
      }
      line->append(value_at(s, c, 1), v);
    }
    finish();
    if (!named) {
      auto* empty = new QLineSeries;
      empty->setName(qt_text(label_at(s.seriesLabels, k)));
      empty->setPen(pen);
      attach(chart, empty, xAxis, valueAxis);
    }
  }
  return xAxis;
}

void add_off_scale_marks(QChart* chart, const ChartState& s, QValueAxis* xAxis, QValueAxis* valueAxis) {
  if (!xAxis || !valueAxis) return;
  // The larger marks first, beneath the smaller ones.
  for (int k = 2; k <= s.series; ++k) {
    QScatterSeries* above = nullptr;
    QScatterSeries* below = nullptr;
    const VgmSeriesStyle style = style_at(s, k);
    auto mark = [&](QScatterSeries*& marks, QScatterSeries::MarkerShape shape) {
      if (!marks) {
        marks = new QScatterSeries;
        marks->setMarkerShape(shape);
        marks->setMarkerSize(offScaleMarkSize + offScaleMarkStep * (s.series - k));
        marks->setColor(qt_color(style.color));
        marks->setBorderColor(marks->color());
      }
      return marks;
    };
    for (int c = 1; c <= s.categories; ++c) {
      const double v = value_at(s, c, k);
      if (!std::isinf(v)) continue;
      if (v > 0.0)
        mark(above, QScatterSeries::MarkerShapeTriangle)->append(value_at(s, c, 1), valueAxis->max());
      else
        mark(below, QScatterSeries::MarkerShapeRotatedRectangle)->append(value_at(s, c, 1), valueAxis->min());
    }
    for (QScatterSeries* marks : {above, below}) {
      if (!marks) continue;
      attach(chart, marks, xAxis, valueAxis);
      hide_from_legend(chart, marks);
    }
  }
}

int nearest_xy_series(const ChartState& s, int category, double v, double low, double high) {
  int best = 0;
  double distance = 0.0;
  for (int k = 2; k <= s.series; ++k) {
    double at = value_at(s, category, k);
    if (std::isnan(at)) continue;
    if (std::isinf(at)) at = at > 0.0 ? high : low;
    const double d = std::fabs(at - v);
    if (best == 0 || d < distance) {
      best = k;
      distance = d;
    }
  }
  return best;
}

}  // namespace chart_detail
