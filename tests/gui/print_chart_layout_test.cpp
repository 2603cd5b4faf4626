// The geometry of printed chart pages: the chart's height in whole lines,
// value tables cut into lists that repeat the label column, lists kept off
// page boundaries, and the labels that stay on a crowded axis.
#include <gtest/gtest.h>

#include "results/print_chart_layout.h"

TEST(PrintChartLayout, TheChartIsTheSmallerOfBodyAndTwoThirdsOfTheWidthInWholeLines) {
  struct Case {
    int body, width, line, height;
  };
  for (const Case& c : {Case{700, 523, 12, 348}, Case{300, 523, 12, 300}, Case{305, 523, 12, 300},
                        Case{700, 523, 0, 348}, Case{0, 523, 12, 0}}) {
    EXPECT_EQ(print_chart_height(c.body, c.width, c.line), c.height) << c.body << " " << c.line;
  }
}

TEST(PrintChartLayout, AWideTableBecomesListsEachWithTheLabelColumn) {
  // Label 100 and twelve columns of 60 on a page of 400: five per list.
  std::vector<int> widths{100};
  widths.resize(13, 60);
  const auto lists = split_chart_value_table(widths, 400);
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0].first, 1);
  EXPECT_EQ(lists[0].last, 5);
  EXPECT_EQ(lists[1].first, 6);
  EXPECT_EQ(lists[1].last, 10);
  EXPECT_EQ(lists[2].first, 11);
  EXPECT_EQ(lists[2].last, 12);
  // A column wider than the page still gets a list of its own.
  const auto wide = split_chart_value_table({100, 500, 60}, 400);
  ASSERT_EQ(wide.size(), 2u);
  EXPECT_EQ(wide[0].last, 1);
  EXPECT_EQ(wide[1].first, 2);
  EXPECT_TRUE(split_chart_value_table({100}, 400).empty());
}

TEST(PrintChartLayout, NoListCrossesAPageBoundary) {
  // Pages of 100 (body 105 in lines of 10), a chart of 60, lists of 30.
  const auto tops = place_chart_value_lists(60, {30, 30, 30, 30}, 10, 105);
  ASSERT_EQ(tops.size(), 4u);
  for (std::size_t i = 0; i < tops.size(); ++i) {
    EXPECT_EQ(tops[i] / 100, (tops[i] + 29) / 100) << i;
    if (i > 0) {
      EXPECT_GE(tops[i], tops[i - 1] + 30 + 10);
    }
  }
  EXPECT_EQ(tops[0], 70);
  EXPECT_EQ(tops[1], 110);
  EXPECT_EQ(tops[2], 150);
  EXPECT_EQ(tops[3], 200);  // 190 would reach 219: it starts the third page
  // A body under one line and a line height of 0 still place the lists.
  EXPECT_EQ(place_chart_value_lists(0, {5}, 0, 0).size(), 1u);
}

TEST(PrintChartLayout, ManyCategoriesKeepEveryKthLabel) {
  struct Case {
    int categories, label, plot, step;
  };
  for (const Case& c : {Case{10, 40, 500, 1}, Case{40, 40, 400, 4}, Case{41, 40, 400, 4}, Case{45, 40, 400, 5},
                        Case{12, 600, 400, 12}, Case{0, 40, 400, 1}}) {
    EXPECT_EQ(chart_label_step(c.categories, c.label, c.plot), c.step) << c.categories << " " << c.label;
  }
}
