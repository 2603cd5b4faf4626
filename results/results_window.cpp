// The results window ("win_res", "Win1"): one document window per result
// node of a project, showing a table as a value grid, the results summary
// in its drawing area, or a chart (filled by the chart window). The four
// navigation combos move the window to another node of the same results
// tree; the variant buttons switch between the per-year and the per-period
// table.
#include "results/results_window.h"

#include "results/comparison_windows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "framework/close_protocol.h"
#include "framework/grid_helpers.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_res.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/result_node.h"
#include "results/calc_window.h"
#include "results/chart_events.h"
#include "results/chart_window.h"
#include "results/print_table_page.h"
#include "results/result_grid.h"
#include "results/result_table.h"
#include "results/result_window_data.h"
#include "results/results_summary.h"
#include "results/sums_area.h"
#include "toolkit/gui/tkit_area.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_res::Win1;
using Variants = VariantPanelChildren;

// The navigation combos of levels 1 to 4.
constexpr int levelCombos[4] = {Level1CBox, Level2CBox, Level3CBox, Level4CBox};
constexpr int textTitle = 940;
constexpr int textGraphPage = 984, textValuesPage = 985;
constexpr ChildText windowTexts[] = {
    {Variants::YearRBut, 941, VariantPanel},
    {Variants::PeriodRBut, 942, VariantPanel},
    {ReadoutPanelChildren::CategoryTEd, 943, ReadoutPanel},
    {ReadoutPanelChildren::ValueTEd, 944, ReadoutPanel},
    {CloseBut, textOk},
};

VgmWidget* variant_button(VgmWidget* window, bool year) {
  return Vgm_Child(Vgm_Child(window, VariantPanel), year ? Variants::YearRBut : Variants::PeriodRBut);
}

// The node is looked up in the window's context each time, because move_to_node puts another one
// there. A node pointer kept from before a move is the one the window has left.
ResultNode* node_of(VgmWidget* window) {
  return static_cast<ResultNode*>(object_of_context(context_of_window(window)));
}

VgmWidget* grid_of_window(VgmWidget* window) {
  return Vgm_Child(Vgm_Child(window, GridPanel), GridPanelChildren::ScheduleLBox);
}

// A chart of group 20 is no summary: the node must be of table kind as well, so a node is never
// both.
bool is_summary(const ResultNode* node) { return node->group == 20 && node->nodeKind == nodeKindTable; }
bool is_chart(const ResultNode* node) { return node->nodeKind == nodeKindChart; }

// The saved view of the variant shown: first visible column and row, then
// the focus column and row.
std::int16_t* view_of(ResultNode* node) { return node->displayFlags + (node->showsYearTable ? 0 : 6); }

void set_shown(VgmWidget* w, bool shown) {
  Vgm_SetVisible(w, shown ? 1 : 0);
  Vgm_Enable(w, shown ? 1 : 0);
}

// The first leaf at or below a node (depth first, children in order).
ResultNode* first_leaf(ResultNode* node) {
  if (!node) return nullptr;
  // A childless node counts only once it is created, so a branch can come out with no leaf at all.
  // fill_combos uses that null to leave such a branch out, and combo_chosen hands it to
  // move_to_node, which then does nothing.
  if (!node->firstChild) return node->nodeState == nodeStateCreated ? node : nullptr;
  for (ResultNode* c = node->firstChild; c; c = c->nextSibling) {
    if (ResultNode* leaf = first_leaf(c)) return leaf;
  }
  return nullptr;
}

// Shows a freshly loaded table at its saved place. The cursor serves as the argument of the call
// after it: it stands in turn on the end cell, the focus cell and the first visible cell, so the
// pairs of calls must stay together. The variant shown decides through view_of which saved view is
// used.
void position_grid(ResultNode* node, VgmWidget* grid, const ResultWindowData& data) {
  const std::int16_t* view = view_of(node);
  const int columns = data.table.columnCount > 0 ? data.table.columnCount : 0;
  Tkit_ListResetArea(grid);
  Tkit_ListDeselectAll(grid);
  fit_result_grid_columns(grid, data);
  if (columns > 0 || data.visibleCount > 0) {
    Tkit_ListSetCursor(grid, columns, data.visibleCount);
    Tkit_ListMarkEndCell(grid, columns, data.visibleCount, 1);
  }
  // Saved values of 0 become 1, so an untouched view of zeros puts both the focus and the first
  // visible cell at column 1, row 1. Scrolling comes after the focus is set, so the saved scroll
  // position has the last word.
  Tkit_ListSetCursor(grid, std::max<int>(view[2], 1), std::max<int>(view[3], 1));
  Tkit_ListSetFocusCell(grid);
  Tkit_ListSetCursor(grid, std::max<int>(view[0], 1), std::max<int>(view[1], 1));
  Tkit_ListScrollToCursor(grid);
  Tkit_ListRedraw(grid);
}

// Parts the node from its window. The chart is freed first, while the node still has its window
// data and chart widget. With the window pointer cleared, open_win_res opens a new window for the
// node instead of raising this one.
void free_window_data(ResultNode* node) {
  free_result_chart(node);
  node->windowData.reset();
  node->window = nullptr;
  node->chartWidget = nullptr;
}

// ---- the navigation combos ----------------------------------------------------------------

void fill_combos(ResultNode* node, VgmWidget* window, ResultWindowData& data) {
  // Nodes deeper than level 4 are reached through their ancestor's entry in the fourth combo. A
  // node on level 6 shows all four combos, and the path starts at its ancestor on level 4; a node
  // on level 2 shows two, with the other two emptied and hidden.
  const int level = std::min<int>(node->level, 4);
  for (int k = 1; k <= 4; ++k) {
    VgmWidget* combo = Vgm_Child(window, levelCombos[k - 1]);
    Tkit_ComboClear(combo);
    Vgm_SetWidgetBackColor(combo, Vgm_Color("Color1"));
    Vgm_SetVisible(combo, k <= level ? 1 : 0);
  }
  ResultNode* pathNode = node;
  while (pathNode && pathNode->level > 4) pathNode = pathNode->parent;
  // Goes up from the deepest combo to the first, one parent a step: each combo lists the siblings
  // of the path's node on its level, with that node chosen.
  for (int L = level; L >= 1 && pathNode; --L, pathNode = pathNode->parent) {
    VgmWidget* combo = Vgm_Child(window, levelCombos[L - 1]);
    const ResultNode* parent = pathNode->parent;
    int position = 0, chosen = -1;
    for (ResultNode* sibling = parent ? parent->firstChild : pathNode; sibling; sibling = sibling->nextSibling) {
      // Entries that would lead to nothing are left out: a node not created itself and with no
      // created leaf below. The position counts listed entries only, so it matches the combo's
      // index.
      if (sibling->nodeState != nodeStateCreated && !first_leaf(sibling)) continue;
      const std::string title = item_name(sibling->titleNumber, sibling->titleList, 0, data.slot);
      // The node's address is the item value, and combo_node turns it back. The entries are
      // therefore good only as long as the nodes of the tree live.
      Tkit_ComboAddItem(combo, title.c_str(), static_cast<long>(reinterpret_cast<std::intptr_t>(sibling)));
      if (sibling == pathNode) chosen = position;
      ++position;
    }
    data.comboIndex[L - 1] = chosen;
    Tkit_ComboSelect(combo, chosen);
  }
}

ResultNode* combo_node(VgmWidget* combo, int index) {
  return reinterpret_cast<ResultNode*>(static_cast<std::intptr_t>(Tkit_ComboItemValue(combo, index)));
}

void build_result_window(ResultNode* node, VgmWidget* window);

// Turns the window over to another node without closing it. The steps depend on their order: the
// view is saved while the context still names the old node and its data exists, the data is freed
// next, and the context gets the target before the build, because event handlers look the node up
// there. With no target, or with the node already shown, nothing happens.
void move_to_node(VgmWidget* window, ResultNode* target) {
  WindowContext* ctx = context_of_window(window);
  ResultNode* node = node_of(window);
  if (!ctx || !node || !target || target == node) return;
  save_grid_view(window);
  free_window_data(node);
  // A node has one window at a time, so another window showing the target is closed first. Closing
  // runs close_result_window, which clears the target's window pointer and data; that is why the
  // pointer is set to this window only afterwards.
  if (target->window) {
    closeReason = closeCancel;
    Vgm_CloseWindow(static_cast<VgmWidget*>(target->window));
    closeReason = closeIdle;
  }
  target->window = window;
  ctx->object = target;
  build_result_window(target, window);
  Vgm_ActivateWindow(window);
}

void combo_chosen(VgmWidget* window, VgmWidget* combo) {
  ResultWindowData* data = window_data_of(node_of(window));
  // The combo's place in levelCombos gives its level: Level3CBox is at index 2, hence level 3. A
  // widget not in the array gives 5 and is turned away by the next check.
  const int level = static_cast<int>(std::find(std::begin(levelCombos), std::end(levelCombos), Vgm_WidgetIndex(combo)) -
                                     std::begin(levelCombos)) + 1;
  if (level > 4) return;
  const int chosen = Tkit_ComboSelected(combo);
  // Choosing the entry already chosen must not move the window. On a branch with several leaves,
  // first_leaf would otherwise jump from the leaf shown back to the branch's first one.
  if (!data || chosen < 0 || chosen == data->comboIndex[level - 1]) return;
  move_to_node(window, first_leaf(combo_node(combo, chosen)));
}

long combo_item(VgmWidget* combo, int event, VgmComboItem* item, int slot) {
  if (!item) return 0;
  const ResultNode* node = item->index >= 0 ? combo_node(combo, item->index) : nullptr;
  const std::string title = node ? item_name(node->titleNumber, node->titleList, 0, slot) : std::string();
  const char* font = Vgm_WidgetFont(combo);
  if (event == Ev_ComboItemSize) {
    if (title.empty()) {
      item->width = 5;
      item->height = 23;
    } else {
      VgmRect box{0, 0, 1000, 200};
      int w = 0, h = 0;
      Vgm_MeasureTextInFont(font && *font ? font : "Font1", title.c_str(), &box, 0, &w, &h);
      // The extra 30 covers what the drawing takes from a leaf's text: an icon of up to 16 with 5
      // on either side makes 26.
      item->width = w + 30;
      item->height = h + 3;
    }
    return 1;
  }
  if (!Vgm_BeginDraw(combo, &item->rect)) return 0;
  const VgmColor back = item->selected && !item->inField ? Vgm_ColorSelection() : Vgm_Color("Color1");
  const VgmColor fore = item->selected && !item->inField ? Vgm_ColorAltText() : 0x000000;
  Vgm_FillRect(&item->rect, back);
  VgmRect text = item->rect;
  const bool rtl = interfaceRtl != 0;
  // Only childless nodes carry an icon, one for charts and one for the rest; a branch gets a plain
  // margin of 5.
  if (node && !node->firstChild) {
    const VgmIcon* icon = Vgm_LoadIcon("q3_icons", node->nodeKind == nodeKindChart ? "Icon7" : "Icon6");
    const int side = std::min(16, item->rect.height - 4);
    VgmRect r{rtl ? item->rect.x + item->rect.width - 5 - side : item->rect.x + 5,
              item->rect.y + (item->rect.height - side) / 2, side, side};
    Vgm_DrawIcon(&r, icon);
    if (rtl)
      text.width -= side + 10;
    else {
      text.x += side + 10;
      text.width -= side + 10;
    }
  } else {
    text.x += 5;
    text.width -= 10;
  }
  Vgm_SetDrawColors(fore, back);
  Vgm_DrawText(&text, title.c_str(), (rtl ? VgmText_Right : VgmText_Left) | VgmText_VCentre);
  Vgm_EndDraw(combo);
  return 1;
}

// ---- building and showing -------------------------------------------------------------------------

void build_result_window(ResultNode* node, VgmWidget* window) {
  const int slot = slot_of(window);
  auto data = std::make_unique<ResultWindowData>();
  data->slot = slot;
  data->group = node->group;
  // The reference stays good after the move in the next line: ownership passes to the node, the
  // object stays where it is.
  ResultWindowData& d = *data;
  node->windowData = std::move(data);
  fill_combos(node, window, d);
  const bool chart = is_chart(node), summary = is_summary(node);
  // Grid, summary area and notebook exclude one another, so exactly one of them is shown.
  set_shown(Vgm_Child(window, GridPanel), !chart && !summary);
  set_shown(Vgm_Child(window, SumsArea), summary);
  set_shown(Vgm_Child(window, ResNBook), chart);
  set_shown(Vgm_Child(window, ReadoutPanel), chart && chart_view_options().readout);
  if (summary) layout_sums_area(window);
  show_result_node(node, window);
}

// ---- events ----------------------------------------------------------------------------------------

long grid_event(VgmWidget* grid, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(grid);
  const int slot = slot_of(window);
  ResultNode* node = node_of(window);
  switch (event) {
    case Ev_DrawCell: draw_result_grid_cell(grid, drawn_cell(grid, data)); return 0;
    case Ev_Key: return result_grid_key(grid, data);
    case Ev_FocusLost:
      Tkit_ListDefaultEvent(grid, event, data);
      Tkit_ListDeselectAll(grid);
      set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
      update_edit_menu(window);
      return 0;
    case Ev_FocusGot:
    case Ev_CommitEdit:
      // On gaining focus the grid also gets its focus cell selected, unless it is already, so that
      // there is something to copy. Ev_CommitEdit just renews the edit context.
      if (event == Ev_FocusGot) {
        Tkit_ListDefaultEvent(grid, event, data);
        Tkit_ListSetCursor(grid, Tkit_ListFocusColumn(grid), Tkit_ListFocusRow(grid));
        if (!Tkit_ListIsCursorSelected(grid)) Tkit_ListSelectCursor(grid);
      }
      set_edit_context(FieldKind::text, 0, 0.0, settings.numberDecimals, editCopyOnly, slot);
      update_edit_menu(window);
      return 0;
    case Ev_CellClick: return result_grid_click(grid, static_cast<VgmCellClick*>(data));
    case Ev_RefillList:
      if (node) show_result_node(node, window);
      return 0;
    default: return Tkit_ListDefaultEvent(grid, event, data);
  }
}

long sums_event(VgmWidget* area, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(area);
  const int slot = slot_of(window);
  ResultNode* node = node_of(window);
  switch (event) {
    case Ev_AreaShown:
    case Ev_AreaResized:
      Vgm_DefaultHandler(area, event, data);
      // The area can be shown or resized while the node has no window data; it then gets a plain
      // document of 600 by 500, as there is no summary to lay out.
      if (!window_data_of(node))
        set_area_document(area, 600, 500);
      else
        layout_sums_area(window);
      return 0;
    case Ev_AreaPaint:
      // A hidden summary area must not take the edit context away from the grid or chart that is
      // shown.
      if (Vgm_IsVisible(area)) {
        set_edit_context(FieldKind::resultsSummary, 0, 0.0, 0, editCopyOnly, slot);
        update_edit_menu(window);
      }
      Vgm_DefaultHandler(area, event, data);
      draw_sums_area(area);
      return 0;
    case Ev_CommitEdit:
      set_edit_context(FieldKind::resultsSummary, 0, 0.0, 0, editCopyOnly, slot);
      update_edit_menu(window);
      return 0;
    default: return Vgm_DefaultHandler(area, event, data);
  }
}

const WindowRecipe& results_recipe();

// A results window holds nothing to store: it always closes, also when its
// node goes with the results tree.
void close_result_window(VgmWidget* window) {
  ResultNode* node = node_of(window);
  const WindowContext* ctx = context_of_window(window);
  if (ctx && ctx->lastEvent == Ev_SystemClose) closeReason = closeCancel;
  // The order counts: the view is saved while the window data exists, since save_grid_view returns
  // without it, and the context is freed after the node's work because node_of reads from it.
  if (node) {
    save_grid_view(window);
    drop_stale_results(window);
    free_window_data(node);
  }
  free_window_context(window);
  Vgm_DefaultHandler(window, Ev_WindowClosing, nullptr);
  if (!batchMode) closeReason = closeIdle;
}

// The window's own events before the common ones: the summary commits its
// edit context on activation, a chart refills on request, closing frees
// the node's data.
bool own_event(VgmWidget* window, int event, void* data, long* result) {
  ResultNode* node = node_of(window);
  switch (event) {
    // The common handling is called here, ahead of the summary's commit, and true is returned so
    // that it does not run a second time.
    case Ev_WindowActivated: {
      *result = handle_common_window_event(window, event, data);
      VgmWidget* sums = Vgm_Child(window, SumsArea);
      if (Vgm_IsVisible(sums)) Res_SendEvent(sums, Ev_CommitEdit);
      return true;
    }
    case Ev_Refresh:
      if (node && is_chart(node)) show_result_chart(node, window);
      *result = 0;
      return true;
    case Ev_WindowClosing:
      close_result_window(window);
      *result = 0;
      return true;
    default: return false;
  }
}

long combo_event(VgmWidget* combo, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(combo);
  if (event == Ev_ComboChosen) {
    // A choice may move the window to another node, and fill_combos then clears and refills this
    // very combo; nothing here may rely on its entries afterwards.
    combo_chosen(window, combo);
    return 0;
  }
  if (event == Ev_ComboItemSize || event == Ev_ComboItemDraw) {
    return combo_item(combo, event, static_cast<VgmComboItem*>(data), slot_of(window));
  }
  return handle_combo_event(combo, event);
}

long close_pressed(VgmWidget* button, int, void*) {
  closeReason = closeCancel;
  Vgm_CloseWindow(Vgm_WindowOf(button));
  return 0;
}

// A variant that does not exist keeps the button of the one shown.
long variant_pressed(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  ResultNode* node = node_of(window);
  if (!node) return 0;
  const bool year = button == variant_button(window, true);
  // The view is saved before the flag changes, because view_of picks its place by the flag:
  // entries 0 to 3 of displayFlags for the year table, 6 to 9 for the period table. Saved
  // afterwards, the position in one table would overwrite that of the other. A table number of 0
  // means that the variant does not exist.
  if (year && !node->showsYearTable && node->yearTable != 0) {
    save_grid_view(window);
    node->showsYearTable = 1;
    show_result_node(node, window);
    return 0;
  }
  if (!year && node->showsYearTable && node->periodTable != 0) {
    save_grid_view(window);
    node->showsYearTable = 0;
    show_result_node(node, window);
    return 0;
  }
  Tkit_ButtonSetChecked(variant_button(window, node->showsYearTable != 0), 1);
  return 0;
}

// The chart's area follows the window: the chart takes its new size.
long chart_area_event(VgmWidget* panel, int event, void* data) {
  if (event != Ev_AreaResized) return Vgm_DefaultHandler(panel, event, data);
  VgmWidget* window = Vgm_WindowOf(panel);
  ResultNode* node = node_of(window);
  // A resize can come while the node has no chart widget, and then there is nothing to fit.
  if (node && is_chart(node) && node->chartWidget) fit_result_chart(Vgm_ChildByName(window, "Chart"), node);
  return 0;
}

void set_callbacks(VgmWidget* window) {
  for (int combo : levelCombos) Res_SetCallback(Vgm_Child(window, combo), combo_event);
  Vgm_SetEventHandler(Vgm_Child(window, CloseBut), Ev_ButtonPressed, close_pressed);
  for (bool year : {true, false}) Vgm_SetEventHandler(variant_button(window, year), Ev_ButtonPressed, variant_pressed);
  Res_SetCallback(grid_of_window(window), grid_event);
  Res_SetCallback(Vgm_Child(window, SumsArea), sums_event);
  Res_SetCallback(Vgm_ChildByName(window, "GraphicPanel"), chart_area_event);
  Res_SetCallback(Vgm_ChildByName(window, "Chart"), result_chart_event);
  Res_SetCallback(Vgm_ChildByName(window, "ValueLBox"), chart_value_list_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  auto* node = request.object_as<ResultNode>();
  node->window = window;
  Tkit_ListMarkEndCell(Vgm_ChildByName(window, "ValueLBox"), 1, 1, 1);
  build_result_window(node, window);
}

// The page titles are not in windowTexts and are set here, both through the recipe and by
// open_win_res when it raises a window.
void set_texts(VgmWidget* window) {
  VgmWidget* notebook = Vgm_Child(window, ResNBook);
  Tkit_NotebookSetPageTitle(notebook, ResNBookChildren::GraphPage, text_by_number(textGraphPage, 0));
  Tkit_NotebookSetPageTitle(notebook, ResNBookChildren::ValuesPage, text_by_number(textValuesPage, 0));
}

WindowRecipe make_results_recipe() {
  WindowRecipe r;
  r.module = "win_res";
  r.kind = WindowKind::results;
  r.editsItem = false;
  r.title = textTitle;
  r.texts = windowTexts;
  r.setCallbacks = set_callbacks;
  r.fill = fill;
  r.setTexts = set_texts;
  r.ownEvent = own_event;
  return r;
}

// One recipe for every results window.
const WindowRecipe& results_recipe() {
  static const WindowRecipe recipe = make_results_recipe();
  return recipe;
}

// ---- the clipboard -----------------------------------------------------------------------------

int open_results_window(const WindowRequest& request) {
  return open_win_res(static_cast<ResultNode*>(request.object), request.slot) ? 1 : 0;
}

int base_table_of(const ResultNode* node, int slot) { return table_number_base(node, slot); }

}  // namespace

VgmWidget* open_win_res(ResultNode* node, int slot) {
  if (!node || slot < 0 || slot >= slotCount) return nullptr;
  auto* window = static_cast<VgmWidget*>(node->window);
  // A pointer kept in the node does not prove that the window is still there, so the toolkit is
  // asked too.
  if (!window || !Vgm_WindowExists(window)) return open_recipe_window(results_recipe(), node, slot);
  // The node's window is raised with its texts anew.
  set_recipe_texts(window, results_recipe());
  set_texts(window);
  set_project_caption(window);
  Vgm_ActivateWindow(window);
  return window;
}

void show_result_node(ResultNode* node, VgmWidget* window) {
  ResultWindowData* data = window_data_of(node);
  if (!node || !window || !data) return;
  const int slot = data->slot;
  // Starts with nothing to copy. The summary sets its own context below; a table gets one when its
  // grid gains focus. rebuild_menus comes last, after the context is settled.
  set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
  Vgm_Enable(variant_button(window, true), 1);
  Vgm_Enable(variant_button(window, false), node->hasYearVariant ? 1 : 0);
  Tkit_ButtonSetChecked(variant_button(window, node->showsYearTable != 0), 1);
  if (is_chart(node)) {
    show_result_chart(node, window);
  } else if (is_summary(node)) {
    Vgm_SetWindowCursor(window, 1);
    read_results_summary(data->summary, slot);
    Vgm_SetWindowCursor(window, 0);
    layout_sums_area(window);
    Vgm_Redraw(Vgm_Child(window, SumsArea));
    Tkit_ButtonSetChecked(variant_button(window, true), 1);
    set_edit_context(FieldKind::resultsSummary, 0, 0.0, 0, editCopyOnly, slot);
  } else {
    Vgm_SetWindowCursor(window, 1);
    // The table must be loaded before position_grid, which takes the end cell and the column fit
    // from the data.
    choose_and_load_table(node, *data, slot);
    Vgm_SetWindowCursor(window, 0);
    position_grid(node, grid_of_window(window), *data);
  }
  rebuild_menus(window);
}

void save_grid_view(VgmWidget* window) {
  ResultNode* node = node_of(window);
  // Without window data the grid does not hold this node's table, and a chart or the summary does
  // not use the grid; the saved view is then left as it was.
  if (!node || is_chart(node) || is_summary(node) || !window_data_of(node)) return;
  VgmWidget* grid = grid_of_window(window);
  std::int16_t* view = view_of(node);
  view[0] = static_cast<std::int16_t>(Tkit_ListFirstVisibleColumn(grid));
  view[1] = static_cast<std::int16_t>(Tkit_ListFirstVisibleRow(grid));
  view[2] = static_cast<std::int16_t>(Tkit_ListFocusColumn(grid));
  view[3] = static_cast<std::int16_t>(Tkit_ListFocusRow(grid));
}

std::string win_res_selection_text(VgmWidget* window) {
  ResultNode* node = node_of(window);
  ResultWindowData* data = window_data_of(node);
  if (!data) return {};
  if (is_summary(node)) return sums_clipboard_text(window);
  if (is_chart(node)) {
    // The chart itself goes as a picture; its value list as text.
    if (field_kind_of(slots[data->slot].editContext) == FieldKind::chart) {
      copy_result_chart(Vgm_ChildByName(window, "Chart"));
      return {};
    }
    return chart_value_list_text(window);
  }
  VgmWidget* grid = grid_of_window(window);
  EditContext& ec = slots[data->slot].editContext;
  std::string out;
  int lastRow = -1;
  bool first = true;
  // Notes the selection's bounds in gridSelection while building the text: first and last column
  // in 0 and 1, first and last row in 2 and 3. Columns 2 to 3 of rows 5 to 6, visited row by row,
  // end as 2, 3, 5, 6, and the text as two lines of two cells with a tab between.
  for_each_selected_cell(grid, [&](int column, int row) {
    if (first) {
      ec.gridSelection[0] = ec.gridSelection[1] = static_cast<std::int16_t>(column);
      ec.gridSelection[2] = ec.gridSelection[3] = static_cast<std::int16_t>(row);
    } else {
      ec.gridSelection[1] = static_cast<std::int16_t>(column);
      ec.gridSelection[3] = static_cast<std::int16_t>(row);
      out += row == lastRow ? '\t' : '\n';
    }
    std::string text = result_table_cell_text(*data, row, column, 1, nullptr);
    // A line feed or tab inside a cell would read as a cell border in the copied text, so both
    // become blanks.
    for (char& c : text) {
      if (c == '\n' || c == '\t') c = ' ';
    }
    out += text;
    lastRow = row;
    first = false;
    return true;
  });
  return out;
}

// Counts without the closing zero. copy_win_res_selection builds the text anew and writes one
// character more, so the buffer needs this length plus 1 and the selection must not change between
// the two calls.
long measure_win_res_selection(VgmWidget* window) { return static_cast<long>(win_res_selection_text(window).size()); }

void copy_win_res_selection(VgmWidget* window, char* buffer, int) {
  if (!buffer) return;
  const std::string text = win_res_selection_text(window);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

extern const WindowModule resultsWindow = {.open = open_results_window,
                                           .measureSelection = measure_win_res_selection,
                                           .copySelection = copy_win_res_selection};

void install_results_services() {
  install_calc_progress();
  install_result_charts();
  install_comparison_services();
  register_result_print_pages();
  // Takes the hooks already installed and changes just one, so the others stay as they were.
  MenuHooks menus = menu_hooks();
  menus.resultBaseTable = base_table_of;
  set_menu_hooks(menus);
}
