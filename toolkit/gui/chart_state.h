// Inside the chart widget: what a chart holds between its setters and its
// drawing, and the pieces of the drawing that live in their own sources.
// Only the chart's own sources include this.
#pragma once

#include <QColor>
#include <QMargins>
#include <QPen>
#include <QPoint>

#include <set>
#include <string>
#include <vector>

#include "toolkit/gui/tkit_chart.h"

class QChart;
class QValueAxis;

namespace chart_detail {

struct ChartState {
  int series = 0;
  int categories = 0;
  std::vector<std::string> categoryLabels;
  std::vector<std::string> seriesLabels;
  std::string title;
  std::string axisTitles[2];
  VgmChartFormat format;
  long style = 0;
  std::set<int> options;
  double low = 0.0, high = 0.0;
  bool rangeSet = false;
  std::vector<double> values;
  int dataOption = 0;
  std::vector<VgmSeriesStyle> styles;
  QPoint pointer;
  // Laid out for paper: the plot's margins, and no frame around the chart.
  bool paperLayout = false;
  QMargins paperMargins;
};

std::string label_at(const std::vector<std::string>& labels, int i);
// Value (category, series), both from 1; 0 outside.
double value_at(const ChartState& s, int category, int series);
VgmSeriesStyle style_at(const ChartState& s, int series);
QColor qt_color(VgmColor c);
QPen series_pen(const VgmSeriesStyle& style);

// The x-y chart (format 5): one line per series from series 2 on, over the
// x values of series 1. A point without a number is left out and the line
// breaks there; an infinite one lies off the scale and is left out of the
// line too.
QValueAxis* add_xy_lines(QChart* chart, const ChartState& s, QValueAxis* valueAxis);
// The points off the scale, marked in their series' colour at the edge of
// the value axis as finally drawn: above its top or below its bottom; marks
// of several series at one point nest, the first series' the largest.
void add_off_scale_marks(QChart* chart, const ChartState& s, QValueAxis* xAxis, QValueAxis* valueAxis);
// The series of an x-y chart's category whose point lies nearest to the
// height v, a point off the scale standing at the axis' end (low, high);
// 0 when no series has a point there.
int nearest_xy_series(const ChartState& s, int category, double v, double low, double high);

}  // namespace chart_detail
