// The geometry of a printed chart page: how high the chart is, how a value
// table wider than the page is cut into lists that each repeat the label
// column, where the lists go below the chart so that none crosses a page
// boundary, and which category labels stay when they do not all fit.
#pragma once

#include <vector>

// The chart's height: the smaller of the page body and two thirds of the
// page width, in whole lines.
int print_chart_height(int bodyHeight, int pageWidth, int lineHeight);

// The value columns (1 .. widths.size() - 1; widths[0] is the label
// column) of each list: a list takes the label column and the columns
// after it while they fit on the page width; a column wider than the page
// gets a list of its own.
struct ValueListColumns {
  int first = 0;
  int last = 0;
};
std::vector<ValueListColumns> split_chart_value_table(const std::vector<int>& widths, int pageWidth);

// The top of each list below a chart of chartHeight: one line apart, and a
// list that would cross a page boundary (pages of the body height in whole
// lines) starts on the next page.
std::vector<int> place_chart_value_lists(int chartHeight, const std::vector<int>& listHeights, int lineHeight,
                                         int bodyHeight);

// Every how many categories a label stays when labels of labelWidth do not
// all fit on the plot: 1 when they fit. The plot holds at least one label.
int chart_label_step(int categories, int labelWidth, int plotWidth);
