// What the charts keep beside a chart node's cached graph definition: the
// node's chosen change, the view switches and the style tables the charts
// are drawn with.
#pragma once

#include <cstdint>

#include "framework/menus.h"
#include "model/tree/graph_cache.h"
#include "model/tree/result_node.h"
#include "toolkit/gui/tkit_chart.h"

// The node's chosen extra series set (0 none) and whether it draws across
// projects; kept in the node's image.
inline std::int16_t& extra_series_choice(ResultNode* node) { return node->chosenSeries; }
inline std::int16_t& compare_projects(ResultNode* node) { return node->compareShown; }

// The series styles of the screen charts (from the defaults block).
extern VgmSeriesStyle chartSeriesStyles[8];
// The view switches of commands 51 to 54, one set for every results
// window's chart; the menus read them through their hook.
ChartViewOptions& chart_view_options();
// Sets chartSeriesStyles from the defaults block.
void load_chart_series_styles();
// The style table of printed charts: the series colours, or black with the
// alternative fill colour while print colours are off, and the print
// patterns and lines.
void load_print_series_styles(VgmSeriesStyle styles[8]);
// The second colour of a black-and-white printed series: grey, so that the
// first line series, which swaps its two colours, still shows on paper.
inline constexpr VgmColor chartPrintAltFill = 0x808080;
