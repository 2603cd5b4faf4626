#include "results/chart_definition.h"

#include <cstring>
#include <string>

#include "framework/menus.h"
#include "model/settings_record.h"
#include "toolkit/gui/vgm_color.h"

VgmSeriesStyle chartSeriesStyles[8];
int& chartOption8 = toggle51;
int& chartOption10 = toggle52;

CachedGraph* cached_graph(ResultNode* node, int variant) {
  if (!node) return nullptr;
  auto& block = variant == 2 ? node->yearGraph : node->periodGraph;
  return dynamic_cast<CachedGraph*>(block.get());
}

CachedGraph* load_cached_graph(ResultNode* node, int variant) {
  if (!node) return nullptr;
  if (CachedGraph* g = cached_graph(node, variant)) return g;
  auto cached = std::make_unique<CachedGraph>();
  const int number = variant == 2 ? node->yearTable : node->periodTable;
  GraphDefinition& d = cached->definition;
  bool read = false;
  if (open_graph_file()) {
    read = read_graph_record(number, reinterpret_cast<unsigned char*>(&d)) != 0;
    close_graph_file();
  }
  if (!read) {
    std::memset(static_cast<void*>(&d), 0, sizeof d);
    d.graphCode = static_cast<std::uint8_t>(number);
    d.chartFormat = 1;
  }
  // A per-period definition takes over the change chosen on the per-year one.
  if (variant == 1) {
    if (CachedGraph* year = cached_graph(node, 2)) {
      d.extraSeriesChosen = year->definition.extraSeriesChosen;
      for (int k = 0; k < 5; ++k)
        d.extraSeriesSets[k].changePercent = year->definition.extraSeriesSets[k].changePercent;
    }
  }
  CachedGraph* raw = cached.get();
  (variant == 2 ? node->yearGraph : node->periodGraph) = std::move(cached);
  return raw;
}

int shown_variant(const ResultNode* node) { return node && node->showsYearTable == 1 ? 2 : 1; }

void load_chart_series_styles() {
  for (int t = 0; t < 8; ++t) {
    VgmSeriesStyle& s = chartSeriesStyles[t];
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
