// Charts (class Chart, layout kind "Chart") on Qt Charts. A chart takes a
// series count, a category count, category and series labels, a title,
// axis titles, a format record, style bits, options, a value-axis range and
// its values (category by category: value (c, s) at c x series + s), and
// gives every one of them back. Series styles come from the colours
// "q3_colors", the fill patterns "q3_pattern" and the pens "q3_pen".
//
// Events sent to the chart's callback: 101 mouse press (and moves while a
// button is held), 102 the chart's menu asked for (right button, menu key;
// the pointer is where), 103 mouse release, 110 after the chart is drawn (the plot
// rectangle and axis ranges are then current), 11111 and 11112 as the
// program sends them. Tkit_ChartDefaultEvent is the default handling.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/gui/vgm_types.h"

inline constexpr int Ev_ChartMousePress = 101;
inline constexpr int Ev_ChartContextMenu = 102;  // the right button or the menu key
inline constexpr int Ev_ChartMouseRelease = 103;
inline constexpr int Ev_ChartDrawn = 110;

// The format record: chart format (0 shares without value axis, 1 bars, 2
// lines, 3 areas, 4 lines with marks, 5 x-y lines whose first series holds
// the x values, 6 floating bars: each series one bar from its value in
// category 1 to its value in category 2), the
// value-axis kind and three options; the last word is the first overlay
// series (1-based, 0 none), drawn as lines over bars.
struct VgmChartFormat {
  std::int16_t format = 1;
  std::int16_t scaleKind = 0;
  std::int16_t optionA = 0;
  std::int16_t optionB = 0;
  std::int16_t optionC = 0;
  std::int16_t overlayFrom = 0;
};

// How a floating bar from `from` to `to` stands in stacks that run from 0
// up for positive and down for negative values: an invisible base, the bar
// on it and, for a bar across 0, its part below 0. A bar without height
// away from 0 gets the height `mark` around its level.
struct FloatingBar {
  double base = 0.0;
  double bar = 0.0;
  double below = 0.0;
};
FloatingBar floating_bar(double from, double to, double mark);

// One series' look: colour and the alternative (fill) colour, pen entry
// (0..7 of the pen list) and fill pattern (0..7 of "q3_pattern").
struct VgmSeriesStyle {
  VgmColor color = 0;
  VgmColor altColor = 0xFFFFFF;
  int pen = 0;
  int pattern = 0;
};

// Style bits of a chart.
inline constexpr long ChartStyle_Stacked = 0x20;
inline constexpr long ChartStyle_Standard = 0x34000;
// Chart options: 8 shows the value grid, 10 shows the legend.
inline constexpr int ChartOption_Grid = 8;
inline constexpr int ChartOption_Legend = 10;

void Tkit_ChartSetSeriesCount(VgmWidget* chart, int count);
int Tkit_ChartSeriesCount(const VgmWidget* chart);
void Tkit_ChartSetCategoryCount(VgmWidget* chart, int count);
int Tkit_ChartCategoryCount(const VgmWidget* chart);
// Labels are numbered from 1.
void Tkit_ChartSetCategoryLabel(VgmWidget* chart, int category, const char* text);
std::string Tkit_ChartCategoryLabel(const VgmWidget* chart, int category);
void Tkit_ChartSetSeriesLabel(VgmWidget* chart, int series, const char* text);
std::string Tkit_ChartSeriesLabel(const VgmWidget* chart, int series);
void Tkit_ChartSetTitle(VgmWidget* chart, const char* title);
std::string Tkit_ChartTitle(const VgmWidget* chart);
// Axis 0 the categories, 1 the values.
void Tkit_ChartSetAxisTitle(VgmWidget* chart, int axis, const char* title);
std::string Tkit_ChartAxisTitle(const VgmWidget* chart, int axis);
void Tkit_ChartSetFormat(VgmWidget* chart, const VgmChartFormat& format);
VgmChartFormat Tkit_ChartFormat(const VgmWidget* chart);
void Tkit_ChartSetStyleBits(VgmWidget* chart, long bits, int on);
long Tkit_ChartStyleBits(const VgmWidget* chart);
void Tkit_ChartSetOption(VgmWidget* chart, int option, int on);
int Tkit_ChartOption(const VgmWidget* chart, int option);
void Tkit_ChartSetValueRange(VgmWidget* chart, double low, double high);
void Tkit_ChartValueRange(const VgmWidget* chart, double* low, double* high);
// series x categories values from values[0] on; dataOption is kept. In an
// x-y chart (format 5) a value that is no number is no point: its line
// breaks there; an infinite value lies off the scale: its line breaks as
// well and a mark stands at the top (+) or bottom (-) of the value axis.
// Such values set no bound of the value axis.
void Tkit_ChartSetData(VgmWidget* chart, const double* values, int count, int dataOption);
// Value (category, series), both from 1; 0 outside.
double Tkit_ChartValue(const VgmWidget* chart, int category, int series);
void Tkit_ChartSetSeriesStyle(VgmWidget* chart, int series, const VgmSeriesStyle& style);
VgmSeriesStyle Tkit_ChartSeriesStyle(const VgmWidget* chart, int series);
// Draws anew from what was set (the setters only note).
void Tkit_ChartUpdate(VgmWidget* chart);

// Lays the chart's parts out for paper, from now on: no frame and no
// padding around the chart, the plot with its axes inset by the margins
// from the chart's edges, its title (when it has one) in the top margin.
// Charts in their places on the screen keep the toolkit's own layout.
void Tkit_ChartSetPaperLayout(VgmWidget* chart, int left, int top, int right, int bottom);

// The plot rectangle in the chart's pixels and the ranges of its axes
// (categories run from 0 to the category count).
void Tkit_ChartPlotRect(const VgmWidget* chart, VgmRect* rect);
void Tkit_ChartAxisRanges(const VgmWidget* chart, double* categoryMin, double* categoryMax, double* valueMin,
                          double* valueMax);
// The category (from 1) under a point of the chart and the value of the
// series item there: the bar under the pointer (of a stack, the part at its
// height), for lines the series nearest to the pointer's height. Floating
// bars stand one per series along the axis: category is then the bar's
// series and value its height (its second value less its first). In an x-y
// chart a point off the scale counts as lying at its mark and gives its
// infinite value; where the category has no point at all the value is no
// number. 0 when the point lies outside the plot.
int Tkit_ChartPointValue(const VgmWidget* chart, int x, int y, int* category, double* value);
// The pointer position of the last mouse event.
void Tkit_ChartPointer(const VgmWidget* chart, int* x, int* y);

// The chart drawn into the current drawing (between Vgm_BeginDraw and
// Vgm_EndDraw), scaled into target: as lines and texts, a printer's own.
void Tkit_ChartDraw(VgmWidget* chart, const VgmRect* target);
// The chart drawn into a picture of its size (RGB32) and saved as PNG.
int Tkit_ChartSavePicture(VgmWidget* chart, const char* path);
long Tkit_ChartDefaultEvent(VgmWidget* chart, int event, void* data);

// A chart made in code (tests, printing) as a child of a window.
VgmWidget* Tkit_ChartCreate(VgmWidget* parent, int x, int y, int width, int height);

// The numbers a value axis writes at its ticks, lowest first (axis 0 the x
// axis of an x-y chart, 1 the values; a category axis: none), and the
// width of a text in an axis' number font (title 0) or title font (title 1).
std::vector<std::string> Tkit_ChartAxisLabels(const VgmWidget* chart, int axis);
int Tkit_ChartAxisTextWidth(const VgmWidget* chart, int axis, int title, const char* text);

// The width of the widest category label in the chart's label font,
// measured in a 200 x 200 box.
int Tkit_ChartWidestCategoryLabel(const VgmWidget* chart);
