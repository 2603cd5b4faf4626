#include "results/print_chart_page.h"
#include "layouts/win_print.h"

#include <algorithm>
#include <memory>

#include "model/settings_record.h"
#include "model/tree/result_tree.h"
#include "print/pages_pub.h"
#include "print/print_chart_parts.h"
#include "print/print_grid.h"
#include "print/print_list.h"
#include "print/print_state.h"
#include "print/win_print.h"
#include "results/chart_definition.h"
#include "results/chart_fill.h"
#include "results/chart_readout.h"
#include "results/chart_series.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

constexpr const char* valueFont = "Font23";
constexpr const char* legendFont = "Font23";

void measure(const char* font, const std::string& text, int* width, int* height) {
  VgmRect box{0, 0, 10, 10};
  Vgm_MeasureTextInFont(font, text.c_str(), &box, VgmText_Left | VgmText_Top, width, height);
}

int sample_size() {
  int w = 0, h = 0;
  measure(legendFont, "DUMMY", &w, &h);
  return h + 2;
}

// The legend's entries in lines that fit the page width: the x of each
// entry and the line it starts.
struct LegendPlace {
  int x = 0;
  int line = 0;
};
std::vector<LegendPlace> place_legend(const PrintChartRecord& r, int* lines, int* widest) {
  const int sample = sample_size();
  std::vector<LegendPlace> places;
  int x = 14, line = 0;
  *widest = 0;
  for (const auto& e : r.legend) {
    const int entry = sample + 7 + Vgm_TextWidth(legendFont, e.label.c_str()) + 2;
    if (x > 14 && x + entry + 9 > r.pageWidth) {
      x = 14;
      ++line;
    }
    places.push_back({x, line});
    x += entry + 14;
    *widest = std::max(*widest, x);
  }
  *lines = r.legend.empty() ? 0 : line + 1;
  return places;
}

void draw_legend(const PrintChartRecord& r, int top) {
  if (r.legend.empty()) return;
  int lines = 0, widest = 0;
  const std::vector<LegendPlace> places = place_legend(r, &lines, &widest);
  const int sample = sample_size();
  // The box is as wide as its widest line, centred under the chart.
  const int left = std::max(0, (r.pageWidth - widest) / 2);
  VgmRect box{left, top, std::min(widest, r.pageWidth), lines * (sample + 7) + 7};
  Vgm_SetDrawColors(0x000000, 0xFFFFFF);
  Vgm_EraseRect(&box);
  Vgm_DrawFrame(&box, 0x000000);
  Vgm_SetDrawFont(legendFont);
  for (std::size_t i = 0; i < r.legend.size(); ++i) {
    const auto& e = r.legend[i];
    const int x = left + places[i].x, y = top + 7 + places[i].line * (sample + 7);
    // The sample in the series' own line style or fill pattern, so that a
    // black-and-white print still tells the series apart.
    if (r.lineSamples) {
      const int mid = y + sample / 2;
      Vgm_DrawPenLine(x, mid, x + sample + 3, mid, e.style.color, e.style.pen);
    } else {
      VgmRect square{x, y, sample, sample};
      Vgm_FillRectPattern(&square, e.style.color, e.style.pattern);
      Vgm_DrawFrame(&square, 0x000000);
    }
    const int w = Vgm_TextWidth(legendFont, e.label.c_str()) + 2;
    VgmRect label{x + sample + 7, y, w, sample};
    Vgm_DrawText(&label, e.label.c_str(), VgmText_Left | VgmText_VCentre);
  }
}

void draw_value_lists(const PrintChartRecord& r, int shift) {
  const int heading = r.headingHeight - 2;
  for (const ChartValueList& list : r.lists) {
    const int top = list.top + shift;
    std::vector<int> columns{0};
    for (int c = list.columns.first; c <= list.columns.last; ++c) columns.push_back(c);
    const int bottom = top + heading + r.rows * r.lineHeight;
    // The grid: one line between neighbouring cells.
    for (int row = 0; row <= r.rows + 1; ++row) {
      const int y = row == 0 ? top : top + heading + (row - 1) * r.lineHeight;
      Vgm_DrawLine(0, y, list.width, y, 0x000000);
    }
    int x = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const int c = columns[i];
      const int w = r.widths[static_cast<std::size_t>(c)];
      Vgm_DrawLine(x, top, x, bottom, 0x000000);
      for (int row = 0; row <= r.rows; ++row) {
        const int y = row == 0 ? top : top + heading + (row - 1) * r.lineHeight;
        const int h = row == 0 ? heading : r.lineHeight;
        VgmRect text{x + 4, y, w - 8, h};
        const std::string& t = r.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)];
        const int align = c == 0 ? VgmText_Left : (row == 0 ? VgmText_Centre : VgmText_Right);
        Vgm_DrawText(&text, t.c_str(), align | VgmText_VCentre);
      }
      x += w;
    }
    Vgm_DrawLine(x, top, x, bottom, 0x000000);
  }
}

long chart_page_event(VgmWidget* panel, int event, void* data) {
  auto* r = static_cast<PrintChartRecord*>(Vgm_UserData(panel));
  if (event != Ev_PrintPageContents || !r) return Vgm_DefaultHandler(panel, event, data);
  auto* page = static_cast<VgmPrintPageEvent*>(data);
  PageLayoutRecord* layout = page_layout_record(panel);
  if (!page || !layout) return 1;
  const VgmRect clip = body_to_page_break(*layout, *page);
  if (Vgm_BeginDraw(panel, &clip)) {
    // The panel is laid on the page as a form: its row origins already
    // leave the head above the body.
    const int shift = -page->docRect.y;
    Vgm_SetDrawColors(0x000000, 0xFFFFFF);
    // The chart goes to the printer as lines and texts, not as a picture
    // of the panel.
    const int below = r->chartHeight - r->legendHeight;
    VgmRect chart{0, shift, r->pageWidth, below};
    Tkit_ChartDraw(r->chart, &chart);
    draw_legend(*r, r->chartHeight - r->legendHeight + shift);
    Vgm_SetDrawFont(valueFont);
    draw_value_lists(*r, shift);
    Vgm_EndDraw(panel);
  }
  return 1;
}

// Keeps only every k-th category label when they do not all fit the plot.
void thin_category_labels(VgmWidget* chart, const GraphDefinition& g) {
  if (g.rangeColumnKind == 8 || g.rangeColumnKind == 9) return;
  const int categories = Tkit_ChartCategoryCount(chart);
  const double factor = print_width_factor();
  int label = Tkit_ChartWidestCategoryLabel(chart) + 2;
  label = static_cast<int>(label + label * factor + 40);
  VgmRect plot{};
  Tkit_ChartPlotRect(chart, &plot);
  if (plot.width <= 0) Vgm_GetRect(chart, &plot);
  // A chart of three categories to a period counts periods.
  const bool thirds = g.chartKind == 1 && g.chartFormat != 5;
  const int counted = thirds ? categories / 3 : categories;
  int step = chart_label_step(counted, label, plot.width);
  if (step <= 1) return;
  if (thirds) step *= 3;
  const int first = thirds ? 2 : 1;
  for (int c = 1; c <= categories; ++c) {
    if (c >= first && (c - first) % step == 0) continue;
    Tkit_ChartSetCategoryLabel(chart, c, "");
  }
  Tkit_ChartUpdate(chart);
}

void measure_value_table(PrintChartRecord& r, const GraphDefinition& g, const ResultNode* node,
                         const std::vector<double>& values, int multi, int slot) {
  int columns = 0;
  chart_table_size(r.chart, g, &columns, &r.rows);
  r.cells.assign(static_cast<std::size_t>(r.rows + 1), std::vector<std::string>(static_cast<std::size_t>(columns + 1)));
  r.widths.assign(static_cast<std::size_t>(columns + 1), 0);
  int tallest = 0, tallestHeading = 0;
  for (int row = 0; row <= r.rows; ++row) {
    for (int c = 0; c <= columns; ++c) {
      std::string t =
          printable_text(chart_cell_text(row, c, 0, settings.numberDecimals, r.chart, values, g, node, multi, slot, 1));
      int w = 0, h = 0;
      measure(valueFont, t, &w, &h);
      auto& width = r.widths[static_cast<std::size_t>(c)];
      width = std::max(width, w + 2 + 10);
      (row == 0 ? tallestHeading : tallest) = std::max(row == 0 ? tallestHeading : tallest, h + 1);
      r.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = std::move(t);
    }
  }
  r.lineHeight = std::max(1, tallest);
  // The heading is a whole number of lines that holds its text.
  r.headingHeight = std::max(1, (tallestHeading + 2 + r.lineHeight - 1) / r.lineHeight) * r.lineHeight;
}

int build_chart_page(const PrintPageRequest& request, PrintPage* page) {
  auto* node = static_cast<ResultNode*>(request.object);
  if (!request.printWindow || !node) return 0;
  VgmWidget* panel = Vgm_Child(request.printWindow, layout::win_print::Win1::ChartPanel);
  if (!panel) return 0;
  if (VgmWidget* placeholder = Vgm_Child(panel, layout::win_print::Win1::ChartPanelChildren::ChartStatic))
    Vgm_SetVisible(placeholder, 0);
  auto r = std::make_unique<PrintChartRecord>();
  r->pageWidth = printRun.pageWidth;
  const int body = printRun.pageHeight - printRun.headHeight - printRun.footHeight;
  r->chart = Tkit_ChartCreate(panel, 0, 0, r->pageWidth, std::max(1, body));
  if (!r->chart) return 0;
  VgmSeriesStyle styles[8];
  load_print_series_styles(styles);
  const PrintListEntry* entry = request.entry;
  const int multi = entry && entry->variant == variantComparisonChart ? 1 : 0;
  // An entry's chart of number k is the chart with change k; the node's own
  // choice stays as it is.
  const int choice = entry && entry->variant >= 1 && entry->variant <= 9 ? entry->variant : 0;
  // A node that prints one view prints the record its window shows, which
  // may be the per-period one.
  const int variant = !result_node_prints_two_views(node, request.slot) ? shown_variant(node)
                      : request.perYear                                 ? 2
                                                                        : 1;
  std::vector<double> values;
  std::string title;
  auto own = std::make_unique<GraphDefinition>();
  const int filled = multi ? fill_multi_project_chart(r->chart, styles, node, own.get(), &values, &title, request.slot)
                           : fill_result_chart(r->chart, styles, node, own.get(), variant, &values, entry ? 1 : 0,
                                               choice, &title, request.slot);
  if (!filled) return 0;
  const GraphDefinition& g = *own;
  // The filling styles the first project's series; across projects every
  // project's series takes the printed styles.
  if (multi) set_chart_series_styles(1, r->chart, styles, g, Tkit_ChartSeriesCount(r->chart) - chart_series_count(g));
  // The printed legend replaces the chart's own.
  Tkit_ChartSetOption(r->chart, ChartOption_Legend, 0);
  const VgmChartFormat format = Tkit_ChartFormat(r->chart);
  r->lineSamples = format.format == 2 || format.format == 4 || format.format == 5;
  for (int s = format.format == 5 ? 2 : 1; s <= Tkit_ChartSeriesCount(r->chart); ++s) {
    std::string label = printable_text(Tkit_ChartSeriesLabel(r->chart, s));
    std::replace(label.begin(), label.end(), '\n', ' ');
    r->legend.push_back({label, Tkit_ChartSeriesStyle(r->chart, s)});
  }
  r->title = printable_text(title.empty() ? Tkit_ChartTitle(r->chart) : title);
  Tkit_ChartSetTitle(r->chart, printable_text(Tkit_ChartTitle(r->chart)).c_str());
  measure_value_table(*r, g, node, values, multi, request.slot);

  // The chart with its legend, in whole lines of the value lists.
  r->chartHeight = print_chart_height(body, r->pageWidth, r->lineHeight);
  int legendLines = 0, widest = 0;
  place_legend(*r, &legendLines, &widest);
  r->legendHeight = legendLines ? legendLines * (sample_size() + 7) + 7 + 4 : 0;
  // A legend of many lines on a narrow page leaves the chart above it room
  // for its title, axes and plot, while the body holds it.
  const int least = std::max(r->chartHeight / 2, 160);
  if (r->chartHeight - r->legendHeight < least) {
    const int line = r->lineHeight;
    const int grown = (least + r->legendHeight + line - 1) / line * line;
    r->chartHeight = std::max(r->chartHeight, std::min(grown, std::max(0, body) / line * line));
  }
  Vgm_MoveWidget(r->chart, 0, 0, r->pageWidth, std::max(1, r->chartHeight - r->legendHeight));
  layout_print_chart(r->chart);
  // The chart lays itself out to its new size through posted events.
  Vgm_ProcessEvents();
  thin_category_labels(r->chart, g);

  std::vector<int> heights;
  for (const ValueListColumns& columns : split_chart_value_table(r->widths, r->pageWidth)) {
    ChartValueList list{columns, 0, r->widths[0]};
    for (int c = columns.first; c <= columns.last; ++c) list.width += r->widths[static_cast<std::size_t>(c)];
    r->lists.push_back(list);
    heights.push_back(r->headingHeight - 2 + r->rows * r->lineHeight);
  }
  const std::vector<int> tops = place_chart_value_lists(r->chartHeight, heights, r->lineHeight, body);
  r->height = r->chartHeight;
  for (std::size_t i = 0; i < r->lists.size(); ++i) {
    r->lists[i].top = tops[i];
    r->height = std::max(r->height, tops[i] + heights[i]);
  }
  Vgm_MoveWidget(panel, 0, 0, r->pageWidth, std::max(1, r->height));
  page->document = panel;
  page->title = r->title;
  page->lineHeight = r->lineHeight;
  page->contents = chart_page_event;
  keep_page_record(page, panel, std::move(r));
  return 1;
}

}  // namespace

void register_chart_page() { set_print_page_builder(pageChart, build_chart_page); }
