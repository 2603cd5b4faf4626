// The graph definition a chart node keeps per variant, read from the graph
// file on first use, with the chart's state as last drawn beside it. The
// results windows draw from it; the menus read its fields to enable the
// chart commands.
#pragma once

#include <cstdint>
#include <vector>

#include "model/tree/graph_definition.h"
#include "model/tree/result_node.h"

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
// The definition of the variant the node shows, loaded when not cached; null
// without a node. Reading it caches it on the node, as drawing would.
const GraphDefinition* shown_graph_definition(const ResultNode* node);
// Drops the cached definitions of the chart nodes from first on (siblings
// and children) whose definition has the leading-column flag: their
// columns follow the per-product parameters, and they are read again when
// next needed.
void drop_leading_column_graphs(ResultNode* first);
