/*
 * Fills the results window for a chart node: the chart, its value list and the read-out fields.
 * show_result_chart binds the chart to the node and refills it, then sizes the list from the
 * cached graph of the shown variant; the same sizing is installed as the hook for refilled charts.
 * Drawing, measuring and copying all take their texts from cell_text, which looks that graph up at
 * each call. Sizing leaves its column and row counts in the window data, and the clipboard text
 * walks those counts, so it has to follow a sizing.
 */
#include "results/chart_window.h"
#include "layouts/win_res.h"

#include <algorithm>
#include <cstring>

#include "framework/grid_helpers.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "model/settings_record.h"
#include "results/chart_events.h"
#include "results/chart_fill.h"
#include "results/chart_readout.h"
#include "results/result_window_data.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

// Clipboard numbers carry every decimal the model keeps.
constexpr int clipboardDecimals = 6;

ResultNode* node_of(VgmWidget* window) {
  return static_cast<ResultNode*>(object_of_context(context_of_window(window)));
}

VgmWidget* chart_of(VgmWidget* window) { return Vgm_ChildByName(window, "Chart"); }

// Declared ahead because the headings are measured from the same texts that are drawn.
std::string cell_text(VgmWidget* window, int row, int column, int clipboard);

// The heading row as tall as its tallest text: the chart title and the
// series labels break into two or more lines. The heading column as wide as
// its widest line: the title's first line names the chart and the year;
// a value column at least as wide as its heading's widest line.
void fit_value_headings(VgmWidget* window, VgmWidget* list, int columns, int rows) {
  constexpr int headingPadding = 6;
  constexpr int unwrapped = 4000;
  int left = 0, top = 0;
  Tkit_AreaMargins(list, &left, &top);
  int widest = 0;
  for (int r = 0; r <= rows; ++r) {
    const std::string text = cell_text(window, r, 0, 0);
    VgmRect box{0, 0, unwrapped, unwrapped};
    int w = 0, h = 0;
    Vgm_MeasureTextInRect(list, text.c_str(), &box, VgmText_Left | VgmText_Top, &w, &h);
    widest = std::max(widest, w);
  }
  // Both sides get the padding: a widest line of 80 asks for 80 + 12 = 92, and a margin that is
  // already wider stays.
  left = std::max(left, widest + 2 * headingPadding);
  // A value column as wide as the longest line of its heading (a curve's
  // name can say it holds no rate).
  for (int c = 1; c <= columns; ++c) {
    const std::string text = cell_text(window, 0, c, 0);
    VgmRect box{0, 0, unwrapped, unwrapped};
    int w = 0, h = 0;
    Vgm_MeasureTextInRect(list, text.c_str(), &box, VgmText_Left | VgmText_Top, &w, &h);
    if (w + 2 * headingPadding > Tkit_ListColumnWidth(list, c)) Tkit_ListSetColumnWidth(list, c, w + 2 * headingPadding);
  }
  // Heights come last because wrapping depends on the widths settled above: column 0 is measured
  // in the new left margin, the others in their current column width.
  int tallest = 0;
  for (int c = 0; c <= columns; ++c) {
    const std::string text = cell_text(window, 0, c, 0);
    VgmRect box{0, 0, c == 0 ? left : Tkit_ListColumnWidth(list, c), 1000};
    int w = 0, h = 0;
    Vgm_MeasureTextInRect(list, text.c_str(), &box, VgmText_Centre | VgmText_Top, &w, &h);
    tallest = std::max(tallest, h);
  }
  Tkit_AreaSetMargins(list, left, std::max(top, tallest + headingPadding));
}

// Writes only the fields flagged as changed, so the other one keeps its text. A window without the
// panel is left alone.
void show_readout(VgmWidget* window, const ChartReadoutTexts& texts) {
  VgmWidget* panel = Vgm_ChildByName(window, "ReadoutPanel");
  if (!panel) return;
  if (texts.categoryChanged)
    Tkit_EditSetText(Vgm_Child(panel, layout::win_res::Win1::ReadoutPanelChildren::CategoryTEd),
                     texts.category.c_str());
  if (texts.valueChanged)
    Tkit_EditSetText(Vgm_Child(panel, layout::win_res::Win1::ReadoutPanelChildren::ValueTEd), texts.value.c_str());
}

void size_value_list(VgmWidget* window, ResultNode* node) {
  VgmWidget* list = Vgm_ChildByName(window, "ValueLBox");
  const CachedGraph* g = cached_graph(node, shown_variant(node));
  ResultWindowData* data = window_data_of(node);
  // Without a list or a graph the counts of the previous sizing stay in the window data.
  if (!list || !g) return;
  int columns = 0, rows = 0;
  chart_table_size(chart_of(window), g->definition, &columns, &rows);
  if (data) {
    data->valueColumns = columns;
    data->valueRows = rows;
  }
  Tkit_ListResetArea(list);
  fit_value_headings(window, list, columns, rows);
  if (columns > 0 || rows > 0) {
    Tkit_ListMarkEndCell(list, columns, rows, 1);
    Tkit_ListSetCursor(list, 1, 1);
    // Right to left the cells align right; once per list, as refills come.
    VgmCellFormat format;
    Tkit_ListGetCellFormat(list, &format);
    if (format.alignment != VgmAlign_Right) align_grid_for_rtl(list);
    Tkit_ListSetFocusCell(list);
  }
  Vgm_Redraw(list);
}

// Gives an empty text when the window has no node or the shown variant has no cached graph. The
// clipboard flag also picks the decimals: the fixed six instead of the user's setting.
std::string cell_text(VgmWidget* window, int row, int column, int clipboard) {
  ResultNode* node = node_of(window);
  const CachedGraph* g = node ? cached_graph(node, shown_variant(node)) : nullptr;
  if (!g) return std::string();
  const int slot = slot_of(window);
  return chart_cell_text(row, column, clipboard, clipboard ? clipboardDecimals : settings.numberDecimals,
                         chart_of(window), g->values, g->definition, node, compare_projects(node) != 0, slot);
}

const ChartViewOptions& view_options() { return chart_view_options(); }

bool is_results_window(VgmWidget* window) {
  const WindowContext* ctx = window ? context_of_window(window) : nullptr;
  return ctx && ctx->kind == WindowKind::results;
}

}  // namespace

void install_result_charts() {
  set_chart_readout_hook(show_readout);
  set_chart_refilled_hook(size_value_list);
  // The hooks are read, changed in one member and set again, so that those installed by others
  // survive.
  MenuHooks menus = menu_hooks();
  menus.chartViewOptions = view_options;
  set_menu_hooks(menus);
}

void show_result_chart(ResultNode* node, VgmWidget* window) {
  VgmWidget* chart = chart_of(window);
  if (!chart || !node) return;
  node->chartWidget = chart;
  Res_SetCallback(chart, result_chart_event);
  load_chart_series_styles();
  refill_result_chart(chart, node, slot_of(window));
  size_value_list(window, node);
  // The read-out said what a press on the chart shown before found.
  if (CachedGraph* g = cached_graph(node, shown_variant(node))) show_readout(window, clear_chart_readout(g->readout));
}

// Empties the values of both variants but keeps the cached graphs with their definitions;
// show_result_chart refills the chart when the node is shown again.
void free_result_chart(ResultNode* node) {
  for (int variant : {1, 2}) {
    if (CachedGraph* g = cached_graph(node, variant)) g->values.clear();
  }
}

int switch_chart_view(VgmWidget* resultsWindow, int command) {
  ChartViewOptions& view = chart_view_options();
  // The order must match the command numbers, as the distance from commandChartGridLines is the
  // index: the first command flips the value grid, the one after it the legend. A command outside
  // the range returns 0, the same as a switch turned off.
  int* switches[] = {&view.valueGrid, &view.legend, &view.readout, &view.overlay};
  if (command < commandChartGridLines || command > commandFurtherSeries) return 0;
  int& flag = *switches[command - commandChartGridLines];
  // Flipped before the window is checked: the options are shared, so the switch changes even when
  // no results window is there to show it.
  flag = flag ? 0 : 1;
  if (!is_results_window(resultsWindow)) return flag;
  // The panel is a widget beside the chart's data, so showing or hiding it needs no refill; the
  // other switches go through show_result_chart, which also clears the read-out.
  if (command == commandReadoutPanel) {
    if (VgmWidget* panel = Vgm_ChildByName(resultsWindow, "ReadoutPanel")) {
      Vgm_Enable(panel, flag);
      Vgm_SetVisible(panel, flag);
    }
    return flag;
  }
  ResultNode* node = node_of(resultsWindow);
  if (node && node->nodeKind == nodeKindChart) show_result_chart(node, resultsWindow);
  return flag;
}

long chart_value_list_event(VgmWidget* list, int event, void* data) {
  if (event == Ev_DrawCell) {
    VgmWidget* window = Vgm_WindowOf(list);
    // The drawn cell comes as column, row, while cell_text takes row, column.
    const auto [column, row] = drawn_cell(list, data);
    const std::string text = cell_text(window, row, column, 0);
    Tkit_ListDrawCellText(list, text.c_str());
    return 0;
  }
  if (event == Ev_FocusGot) {
    // The list's cells copy as text.
    const long r = Tkit_ListDefaultEvent(list, event, data);
    set_edit_context(FieldKind::text, 0, 0.0, 0, editCopyOnly, slot_of(list));
    update_edit_menu(Vgm_WindowOf(list));
    return r;
  }
  return Tkit_ListDefaultEvent(list, event, data);
}

// Uses the counts stored by size_value_list and includes heading row 0 and heading column 0: 3
// rows and 2 columns give 4 lines of 3 cells. Without window data the text is empty.
std::string chart_value_list_text(VgmWidget* window) {
  ResultNode* node = node_of(window);
  const ResultWindowData* data = window_data_of(node);
  if (!data) return std::string();
  std::string out;
  for (int row = 0; row <= data->valueRows; ++row) {
    for (int column = 0; column <= data->valueColumns; ++column) {
      std::string text = cell_text(window, row, column, 1);
      // Headings can hold line breaks; left in, they would split a cell over several rows or
      // columns when pasted.
      for (char& c : text) {
        if (c == '\n' || c == '\t') c = ' ';
      }
      if (column > 0) out += '\t';
      out += text;
    }
    out += '\n';
  }
  return out;
}
