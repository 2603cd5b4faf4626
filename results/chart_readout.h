// The value list beside a result chart, the read-out under the chart and the
// width of the chart area.
#pragma once

#include <string>
#include <vector>

#include "results/chart_definition.h"

// Columns and rows of the value list of a filled chart.
void chart_table_size(const VgmWidget* chart, const GraphDefinition& g, int* columns, int* rows);
// The text of cell (row, column) of the value list; clipboardMode takes the
// locale's separators; decimals: the display or edit decimals. multi: the chart is drawn
// across projects (its first category from the comparison matrix entry).
// output: a printed list, in the output language's direction.
std::string chart_cell_text(int row, int column, int clipboardMode, int decimals, const VgmWidget* chart,
                            const std::vector<double>& values, const GraphDefinition& g, const ResultNode* node,
                            int multi, int slot, int output = 0);

// What the read-out shows; a text is rewritten only when its flag is set.
struct ChartReadoutTexts {
  std::string category;
  std::string value;
  bool categoryChanged = false;
  bool valueChanged = false;
};
// A chart shown anew in its window (another node, the other variant): the
// read-out is emptied, and the next press writes both texts again.
ChartReadoutTexts clear_chart_readout(ChartReadoutState& state);
// Notes the plot rectangle and axis ranges of the chart as drawn.
void note_chart_geometry(ChartReadoutState& state, const VgmWidget* chart);
// While the button is held: the category and the value of the bar (or
// line) at the pointer, "--- " outside the plot; after the release the
// texts stay as they are.
ChartReadoutTexts update_chart_readout(CachedGraph& cached, const VgmWidget* chart, const ResultNode* node, int multi,
                                       int slot);
// The chart's size in its scrolling area: as wide as the visible width or as
// its category labels need, whichever is more; moves the chart there.
VgmRect size_chart_area(VgmWidget* chart, int visibleWidth, int visibleHeight, const GraphDefinition& g);
