/*
 * Works out where a printed chart and its value lists go, without drawing or keeping state. The
 * lists come from splitting the value table, and their heights then go into the placement together
 * with the chart's height.
 */
#include "results/print_chart_layout.h"

#include <algorithm>

int print_chart_height(int bodyHeight, int pageWidth, int lineHeight) {
  const int line = std::max(1, lineHeight);
  const int height = std::min(bodyHeight, pageWidth * 2 / 3);
  // A body of 1000, a page width of 900 and lines of 16 give 600 / 16 * 16 = 592.
  return std::max(0, height) / line * line;
}

std::vector<ValueListColumns> split_chart_value_table(const std::vector<int>& widths, int pageWidth) {
  std::vector<ValueListColumns> lists;
  if (widths.size() < 2) return lists;
  const int label = widths[0];
  const int last = static_cast<int>(widths.size()) - 1;
  int column = 1;
  while (column <= last) {
    // The first column is taken without a width check, so the loop moves on even when one column
    // is wider than the page.
    ValueListColumns list{column, column};
    int used = label + widths[static_cast<std::size_t>(column)];
    while (list.last < last && used + widths[static_cast<std::size_t>(list.last + 1)] <= pageWidth) {
      ++list.last;
      used += widths[static_cast<std::size_t>(list.last)];
    }
    lists.push_back(list);
    column = list.last + 1;
  }
  return lists;
}

std::vector<int> place_chart_value_lists(int chartHeight, const std::vector<int>& listHeights, int lineHeight,
                                         int bodyHeight) {
  const int line = std::max(1, lineHeight);
  // Pages of the body in whole lines; a body under one line still holds one.
  const int page = std::max(line, bodyHeight / line * line);
  std::vector<int> tops;
  int y = chartHeight;
  for (int height : listHeights) {
    y += line;
    const int pageOfTop = y / page, pageOfBottom = (y + height - 1) / page;
    // With pages of 100, lines of 10, a chart of 60 and a list of 50, y is 70 and the list would
    // end at 119, so it moves to 100.
    if (pageOfBottom != pageOfTop && height <= page) y = (pageOfTop + 1) * page;
    tops.push_back(y);
    y += height;
  }
  return tops;
}

int chart_label_step(int categories, int labelWidth, int plotWidth) {
  if (categories <= 0 || labelWidth <= 0 || labelWidth * categories <= plotWidth) return 1;
  // A label wider than the plot still leaves one label on it.
  const int fitting = std::max(1, plotWidth / labelWidth);
  return std::max(1, static_cast<int>(static_cast<double>(categories) / fitting + 0.5));
}
