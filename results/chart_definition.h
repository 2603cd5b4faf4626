// The graph definition a chart node keeps per variant, with the state of the
// read-out beside it, and the style table the charts are drawn with.
#pragma once

#include <cstdint>
#include <vector>

#include "model/tree/graph_definition.h"
#include "model/tree/result_node.h"
#include "toolkit/gui/tkit_chart.h"

// What the read-out needs of the chart as last drawn and pressed.
struct ChartReadoutState {
  std::int16_t pointerX = 0, pointerY = 0;
  std::int16_t plotX = 0, plotY = 0, plotWidth = 0, plotHeight = 0;
  double categoryMin = 0.0, categoryMax = 0.0, valueMin = 0.0, valueMax = 0.0;
  double categoryPerPixel = 0.0, valuePerPixel = 0.0;
  std::int32_t readoutCleared = 0;
  std::int32_t lastCategory = 0;
  std::int32_t mouseReleased = 1;
  std::int32_t matrixInUse = 0, firstYear = 0, leadInUse = 0;
};

struct CachedGraph : ResultDisplayBlock {
  GraphDefinition definition{};
  ChartReadoutState readout;
  // The chart's values as last filled, category by category, and how many
  // series the array holds.
  std::vector<double> values;
  int arraySeries = 0;
};

// Variant 1 per period (periodGraph), 2 per year (yearGraph); null when not
// cached.
CachedGraph* cached_graph(ResultNode* node, int variant);
// The cached definition of the variant, read from the graph file when not
// cached yet (a record the file lacks gives an empty chart: no series).
// Null only without a node.
CachedGraph* load_cached_graph(ResultNode* node, int variant);
// The variant the node shows: 2 when it shows the per-year one.
int shown_variant(const ResultNode* node);

// The node's chosen extra series set (0 none) and whether it draws across
// projects; kept in the node's image.
inline std::int16_t& extra_series_choice(ResultNode* node) { return node->chosenSeries; }
inline std::int16_t& compare_projects(ResultNode* node) { return node->compareShown; }

// The series styles of the screen charts (from the defaults block).
extern VgmSeriesStyle chartSeriesStyles[8];
// Chart options 8 (value grid) and 10 (legend): the switches of commands 51
// and 52.
extern int& chartOption8;
extern int& chartOption10;
// Sets chartSeriesStyles from the defaults block.
void load_chart_series_styles();
// The style table of printed charts: the series colours, or black with the
// alternative fill colour while print colours are off, and the print
// patterns and lines.
void load_print_series_styles(VgmSeriesStyle styles[8]);
// The second colour of a black-and-white printed series: grey, so that the
// first line series, which swaps its two colours, still shows on paper.
inline constexpr VgmColor chartPrintAltFill = 0x808080;
