#include "results/comparison_chart.h"

#include "model/settings_record.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/vgm_color.h"

namespace {
// One category per project button, whether chosen or not.
constexpr int comparisonCategories = 5;
}  // namespace

// Five colours told apart at a glance, each at least 3 : 1 against the
// chart's white ground (the pale yellow "Color4" was 1.1 : 1).
VgmColor comparison_project_colour(int button) {
  static const char* const names[5] = {"Color3", "Color5", "Color7", "Color8", "Color9"};
  return Vgm_LoadColor("q3_colors", names[button >= 0 && button < 5 ? button : 0], 0);
}

void show_comparison_chart(VgmWidget* chart, const std::string& title, const double* values,
                           const std::vector<ComparisonSeries>& series, bool colour) {
  if (!chart) return;
  const int m = static_cast<int>(series.size());
  VgmChartFormat format;
  format.format = 1;
  format.scaleKind = 1;
  format.optionA = 20;
  format.optionB = 100;
  Tkit_ChartSetFormat(chart, format);
  Tkit_ChartSetTitle(chart, title.c_str());
  Tkit_ChartSetSeriesCount(chart, m);
  Tkit_ChartSetCategoryCount(chart, comparisonCategories);
  for (int i = 0; i < m; ++i) {
    const ComparisonSeries& s = series[static_cast<std::size_t>(i)];
    Tkit_ChartSetSeriesLabel(chart, i + 1, s.label.c_str());
    // Each project has a category of its own: its name stands below its bar.
    Tkit_ChartSetCategoryLabel(chart, i + 1, s.label.c_str());
    VgmSeriesStyle style = Tkit_ChartSeriesStyle(chart, i + 1);
    if (colour) {
      style.color = comparison_project_colour(s.button);
    } else {
      style.color = 0;
      style.altColor = Vgm_ColorAltText();
      style.pen = 0;
      style.pattern = settings.seriesPrintPattern[s.button >= 0 && s.button < 8 ? s.button : 0];
    }
    Tkit_ChartSetSeriesStyle(chart, i + 1, style);
  }
  // A project unticked leaves a category without a project: the name it
  // had would stand under an empty place.
  for (int i = m; i < comparisonCategories; ++i) Tkit_ChartSetCategoryLabel(chart, i + 1, "");
  Tkit_ChartSetData(chart, values, comparisonCategories * m, 0);
  Tkit_ChartUpdate(chart);
}
