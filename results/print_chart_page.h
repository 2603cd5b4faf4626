// The printed chart page (page kind 3): the result chart across the page
// width, its legend drawn under the plot, and its values in lists below the
// chart, each repeating the label column and none crossing a page boundary.
#pragma once

#include <string>
#include <vector>

#include "results/print_chart_layout.h"
#include "toolkit/gui/tkit_chart.h"

struct ChartValueList {
  ValueListColumns columns;
  int top = 0;
  int width = 0;
};

struct PrintChartRecord {
  VgmWidget* chart = nullptr;
  std::string title;
  int pageWidth = 0;
  int chartHeight = 0;  // the chart with its legend
  int legendHeight = 0;
  int lineHeight = 1;
  int headingHeight = 0;                        // a whole number of lines
  int rows = 0;                                 // value rows under the heading
  std::vector<int> widths;                      // [0] the label column
  std::vector<std::vector<std::string>> cells;  // [row][column], row 0 the headings
  std::vector<ChartValueList> lists;
  // The legend: label and style of each series shown.
  struct LegendEntry {
    std::string label;
    VgmSeriesStyle style;
  };
  std::vector<LegendEntry> legend;
  int lineSamples = 0;  // 1: series drawn as lines
  int height = 0;
};

void register_chart_page();
