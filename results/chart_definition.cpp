/*
 * Turns the settings record into the eight series styles that charts are drawn with: one loader
 * fills the shared screen table, the other a table the caller supplies. Both read the settings as
 * they stand at the call, so the screen table must be loaded again after the settings change.
 */
#include "results/chart_definition.h"

#include <string>

#include "framework/menus.h"
#include "model/program_state.h"
#include "model/settings_record.h"
#include "toolkit/gui/vgm_color.h"

VgmSeriesStyle chartSeriesStyles[8];

ChartViewOptions& chart_view_options() {
  static ChartViewOptions options;
  return options;
}

namespace {

// The switches start off with the program.
const StateReset resetViewOptions([] { chart_view_options() = ChartViewOptions{}; });

}  // namespace

void load_chart_series_styles() {
  for (int t = 0; t < 8; ++t) {
    VgmSeriesStyle& s = chartSeriesStyles[t];
    // Stored colours count from 0 and the named ones from 1, so a stored 7 looks up "Color8".
    const std::string colour = "Color" + std::to_string(settings.seriesColour[t] + 1);
    s.color = settings.chartScreenColours ? Vgm_Color(colour.c_str()) : 0x000000;
    s.altColor = 0xFFFFFF;
    s.pattern = settings.chartScreenPatterns ? settings.seriesPattern[t] : 0;
    s.pen = settings.seriesLine[t];
  }
}

void load_print_series_styles(VgmSeriesStyle styles[8]) {
  for (int t = 0; t < 8; ++t) {
    VgmSeriesStyle& s = styles[t];
    const std::string colour = "Color" + std::to_string(settings.seriesColour[t] + 1);
    s.color = settings.chartPrintColours ? Vgm_Color(colour.c_str()) : 0x000000;
    s.altColor = settings.chartPrintColours ? 0xFFFFFF : chartPrintAltFill;
    s.pattern = settings.chartPrintPatterns ? settings.seriesPrintPattern[t] : 0;
    s.pen = settings.seriesPrintLine[t];
  }
}
