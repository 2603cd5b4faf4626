// The bar chart of one indicator across the compared projects, on the
// screen and on paper: series i + 1 is the project at rank position i, its
// value at i x m + i of the 25-value block, five categories.
#pragma once

#include <string>
#include <vector>

#include "toolkit/gui/vgm_types.h"

struct VgmWidget;

struct ComparisonSeries {
  std::string label;  // the project's file name
  int button = 0;     // its project button, which gives its colour
};

// The colour of project button k (0..4): "Color3", "Color4", "Color5",
// "Color7" and "Color8" of q3_colors.
VgmColor comparison_project_colour(int button);
// Fills and redraws the chart; series in rank order. colour false (paper
// without colour): black lines and the print pattern the defaults give
// each button.
void show_comparison_chart(VgmWidget* chart, const std::string& title, const double* values,
                           const std::vector<ComparisonSeries>& series, bool colour = true);
