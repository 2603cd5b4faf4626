/*
 * Handles the events of a result chart. The node and slot come from the context of the chart's
 * window, and the node leads to the cached graph of the shown variant. Pointer events record their
 * state in that graph's readout, from which show_readout makes the texts for the readout hook. A
 * redraw event refills the chart and then calls the refilled hook. Either hook may be null, and
 * setting one replaces the one before.
 */
#include "results/chart_events.h"

#include "framework/comparison_columns.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "results/chart_fill.h"
#include "toolkit/gui/vgm_chart_styles.h"
#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

ChartReadoutHook readoutHook = nullptr;
ChartRefilledHook refilledHook = nullptr;

// The context's object is cast without a check of its type, so the chart must sit in a window
// whose context holds a result node. A caller that does not need the slot may pass null.
ResultNode* node_of(VgmWidget* chart, int* slot) {
  WindowContext* ctx = context_of_window(Vgm_WindowOf(chart));
  if (slot) *slot = slot_of_context(ctx);
  return static_cast<ResultNode*>(object_of_context(ctx));
}

// The node must not be null, as its compare flag is read directly; result_chart_event calls this
// only when it has found a cached graph through the node.
void show_readout(VgmWidget* chart, ResultNode* node, int slot) {
  CachedGraph* cached = cached_graph(node, shown_variant(node));
  if (!cached) return;
  const ChartReadoutTexts texts = update_chart_readout(*cached, chart, node, compare_projects(node) != 0, slot);
  if (readoutHook) readoutHook(Vgm_WindowOf(chart), texts);
}

// The chart's own menu: the switches and dialogs of the window's Chart
// menu, enabled and checked as there; a choice is carried out as the
// window's menu item would be. The menu belongs to the window and is kept
// with the chart.
void pop_chart_menu(VgmWidget* chart) {
  VgmWidget* window = Vgm_WindowOf(chart);
  // The chart's user data is the menu's only store, so the menu is loaded once per chart. Any
  // other use of that field would be taken for a menu here.
  auto* menu = static_cast<VgmMenu*>(Vgm_UserData(chart));
  if (!menu) {
    menu = Vgm_LoadPopupMenu(window, "win_res", "ChartMenu");
    Vgm_SetUserData(chart, menu);
  }
  if (!menu) return;
  const WindowContext* ctx = context_of_window(window);
  // Labelled as the window's Chart menu labels its items, in the
  // interface language.
  set_menu_item_texts(menu, ctx ? ctx->kind : WindowKind::results);
  const ChartViewOptions& view = chart_view_options();
  // The order must follow the command numbers from commandChartGridLines to commandFurtherSeries,
  // because the command less the first one is the index.
  const int toggles[] = {view.valueGrid, view.legend, view.readout, view.overlay};
  for (int i = 0; i < Vgm_MenuItemCount(menu); ++i) {
    const int command = Vgm_MenuItemId(menu, i);
    if (command <= 0) continue;
    Vgm_MenuEnableItem(menu, i, menu_command_enabled(command, ctx, 0));
    if (command >= commandChartGridLines && command <= commandFurtherSeries)
      Vgm_MenuCheckItem(menu, i, toggles[command - commandChartGridLines]);
  }
  int x = 0, y = 0;
  Tkit_ChartPointer(chart, &x, &y);
  const int chosen = Vgm_PopupMenu(menu, chart, x, y);
  // A negative result means nothing was chosen. The window is tested again because it may have
  // gone while the menu was open.
  if (chosen >= 0 && Vgm_WindowExists(window)) Vgm_ChooseCommand(window, Vgm_MenuItemId(menu, chosen), 0);
}

void chart_edit_context(VgmWidget* chart, int slot) {
  set_edit_context(FieldKind::chart, 0, 0.0, 0, editCopyOnly, slot);
  update_edit_menu(Vgm_WindowOf(chart));
}

}  // namespace

void set_chart_readout_hook(ChartReadoutHook hook) { readoutHook = hook; }
void set_chart_refilled_hook(ChartRefilledHook hook) { refilledHook = hook; }

void copy_result_chart(VgmWidget* chart) { Vgm_ClipboardSetWidgetPicture(chart); }

void refill_result_chart(VgmWidget* chart, ResultNode* node, int slot) {
  if (!chart || !node) return;
  if (compare_projects(node)) {
    fill_multi_project_chart(chart, chartSeriesStyles, node, nullptr, nullptr, nullptr, slot);
  } else {
    fill_result_chart(chart, chartSeriesStyles, node, nullptr, shown_variant(node), nullptr, 0, 0, nullptr, slot);
  }
  fit_result_chart(chart, node);
}

// Sizes the chart to its parent's area less two each way. Without a cached graph for the shown
// variant there is no definition to go by, and the chart keeps its size.
void fit_result_chart(VgmWidget* chart, ResultNode* node) {
  if (!chart || !node) return;
  VgmRect area;
  Vgm_GetRect(Vgm_Parent(chart), &area);
  if (CachedGraph* g = cached_graph(node, shown_variant(node)))
    size_chart_area(chart, area.width - 2, area.height - 2, g->definition);
}

long result_chart_event(VgmWidget* chart, int event, void* data) {
  int slot = 0;
  ResultNode* node = node_of(chart, &slot);
  CachedGraph* cached = node ? cached_graph(node, shown_variant(node)) : nullptr;
  switch (event) {
    case Ev_ChartMousePress:
      Vgm_SetWidgetCursor(chart, "q3_cursor.Curs2");
      if (cached) {
        int x = 0, y = 0;
        Tkit_ChartPointer(chart, &x, &y);
        // The position is stored even while the readout is switched off; only the texts depend on
        // the switch.
        cached->readout.pointerX = static_cast<std::int16_t>(x);
        cached->readout.pointerY = static_cast<std::int16_t>(y);
        if (chart_view_options().readout) {
          cached->readout.mouseReleased = 0;
          show_readout(chart, node, slot);
        }
      }
      return 0;
    case Ev_ChartContextMenu: pop_chart_menu(chart); return 0;
    case Ev_ChartMouseRelease:
      Vgm_DefaultHandler(chart, event, data);
      if (cached && chart_view_options().readout) {
        cached->readout.mouseReleased = 1;
        show_readout(chart, node, slot);
      }
      return 0;
    case Ev_Timer:
      if (cached) show_readout(chart, node, slot);
      return 0;
    case Ev_ChartDrawn:
      Vgm_DefaultHandler(chart, event, data);
      if (cached) note_chart_geometry(cached->readout, chart);
      chart_edit_context(chart, slot);
      return 0;
    case Ev_RedrawResults:
      // The sender hands over the record made with new, so it is freed even when there is no node.
      // Its contents are not read: the refill goes by the node's present state.
      delete static_cast<ChartRefreshRecord*>(data);
      refill_result_chart(chart, node, slot);
      if (refilledHook && node) refilledHook(Vgm_WindowOf(chart), node);
      return 0;
    case Ev_CommitEdit: chart_edit_context(chart, slot); return 0;
    default: return Tkit_ChartDefaultEvent(chart, event, data);
  }
}
