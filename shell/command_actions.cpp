/*
 * Carries out menu and toolbar commands on a project slot: changing the view, calculating, opening
 * dialogs and moving between windows. A command gets a CommandTarget with its window, slot,
 * context and menus, opens its dialog through open_command_window, and then brings menu checks,
 * toolbar buttons and the outline in line with the slot's new state. Dialogs and closing can
 * destroy windows, so what is needed later is read beforehand and several commands test a window
 * again before using it. closeReason and calcMode are shared globals, set just ahead of the close
 * or calculation they apply to.
 */
#include "shell/command_actions.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/calc_run.h"
#include "framework/close_protocol.h"
#include "framework/comparison_columns.h"
#include "framework/menus.h"
#include "framework/percentage_command.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/graph_cache.h"
#include "model/tree/graph_definition.h"
#include "model/tree/input_item.h"
#include "model/tree/item_keys.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "model/tree/root_types.h"
#include "results/calc_window.h"
#include "results/chart_window.h"
#include "shell/menu_command.h"
#include "shell/node_window.h"
#include "shell/project_window.h"
#include "shell/settings/settings_dialogs.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_frame.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The stored pointer can outlast its window, so it is handed out only after the existence test;
// callers have to expect null.
VgmWidget* project_window_of(int slot) {
  auto* w = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
  return Vgm_WindowExists(w) ? w : nullptr;
}

// The menu that holds the pair 39/40 or the chart switches, found through
// the item that opens it when the command came without a menu item.
VgmMenu* menu_of(const CommandTarget& t, int parentItem) {
  // A menu that came with the command is used as it is; parentItem matters only without one.
  if (t.menu) return t.menu;
  if (!t.menuBar) return nullptr;
  MenuPosition at = find_menu_command(t.menuBar, parentItem);
  if (at.menu) return Vgm_MenuItemSubmenu(at.menu, at.index);
  // A menu of the bar itself.
  return Vgm_MenuBarFindMenu(t.menuBar, parentItem);
}

// A missing menu or item is passed over, so callers can hand on a null from menu_of unchecked.
void check_command(VgmMenu* menu, int command, int on) {
  if (!menu) return;
  int at = Vgm_MenuFindItem(menu, command);
  if (at >= 0) Vgm_MenuCheckItem(menu, at, on);
}

// The window on the slot's data that the sensitivity analysis waits for
// (null: none).
VgmWidget* sensitivity_in_the_way(int s) {
  const ProjectData& data = slots[s].data;
  // The search stops at the first open window, so with several open the user meets them one per
  // attempt.
  if (VgmWidget* group = open_group_window(s)) return group;
  if (VgmWidget* setUp = open_item_window(data.inputRoot, 1)) return setUp;
  for (RootType root : {rootInvestment, rootProductionCosts, rootSales}) {
    if (VgmWidget* w = open_item_window(data.itemRoot(root), 0)) return w;
  }
  // The search begins at this root's parent, not at the root itself. Without the root the answer
  // is null, which the caller takes as nothing in the way.
  const InputItem* userItems = data.itemRoot(rootEconOtherDirectCosts);
  return userItems ? open_item_window(userItems->parent, 0) : nullptr;
}

bool group_open(GroupWindowEntry entry, int slot) { return group_window_open(slots[slot].data, entry); }

// The start item and the group-window entry (0: none) of a window for the
// walk to the next or previous item.
struct WalkStart {
  InputItem* item = nullptr;
  GroupWindowEntry groupEntry{};  // none
  // Set only for the economic overview. It comes first when neighbour_window_command tests whether
  // the window stayed open, ahead of the group entry and the item.
  const GroupWindowRecord* ownRecord = nullptr;
};

// Reads the window's context, so it has to run before the window is closed. A null item in the
// result means that no neighbour is opened.
WalkStart walk_start(const WindowContext* ctx, bool next) {
  const int s = ctx->slot;
  const ProjectData& d = slots[s].data;
  WalkStart w;
  switch (ctx->kind) {
    case WindowKind::economicOverview: {
      w.ownRecord = static_cast<const GroupWindowRecord*>(ctx->object);
      w.item = w.ownRecord ? w.ownRecord->item : nullptr;
      // Items with these two keys are replaced by an area below the economic root: the second
      // child for outputs, the third for inputs. If a link of that chain is missing, the item
      // becomes null and the walk ends.
      if (w.item && w.item->kind == kindEconomic &&
          (w.item->key[0] == economicOutputsKey || w.item->key[0] == economicInputsKey)) {
        InputItem* area = d.itemRoot(rootEconomic) ? d.itemRoot(rootEconomic)->firstChild : nullptr;
        if (area) area = area->nextSibling;  // the second child: the economic outputs
        if (area && w.item->key[0] == economicInputsKey) area = area->nextSibling;
        w.item = area;
      }
      break;
    }
    case WindowKind::salesEditor:
      w.item = d.itemRoot(rootSales);
      w.groupEntry = groupSales;
      // When the last product is derived, a walk forward starts at the one before it: with 4
      // products that is index 2, the third. The count of at least 2 and the size test keep this
      // index inside the vector.
      if (next && d.image.lastProductDerived == 1 && d.productCount() >= 2 &&
          static_cast<int>(d.products.size()) >= d.productCount()) {
        w.item = d.products[static_cast<std::size_t>(d.productCount() - 2)].salesItem;
      }
      break;
    case WindowKind::equityEditor:
      w.item = d.itemRoot(rootFinancing) ? d.itemRoot(rootFinancing)->firstChild : nullptr;
      w.groupEntry = groupEquity;
      break;
    case WindowKind::productionCostEditor:
      w.item = d.itemRoot(rootProductionCosts);
      w.groupEntry = groupProductionCosts;
      break;
    case WindowKind::investmentEditor:
      w.item = d.itemRoot(rootInvestment);
      w.groupEntry = groupInvestment;
      break;
    case WindowKind::costCentreEditor:
      w.item = d.itemRoot(rootCostCentres);
      w.groupEntry = groupCostCentres;
      break;
    case WindowKind::economicItemEditor:
      // The editor covers several roots, so the starting root depends on the direction: one for
      // walking forward, another for walking back. The loan editor does the same with its two
      // roots.
      w.item = d.itemRoot(next ? rootEconIndirectBenefits : rootEconOtherDirectCosts);
      w.groupEntry = groupEconomicUserItems;
      break;
    case WindowKind::loanEditor:
      w.item = d.itemRoot(next ? rootLoansB : rootLoansA);
      w.groupEntry = groupLoans;
      break;
    // The object is taken for an InputItem without a check, so a window kind that holds another
    // type needs its own case above. Results windows are handled before this function is called.
    default: w.item = static_cast<InputItem*>(ctx->object); break;
  }
  return w;
}

}  // namespace

// Called after dialogs, when the command's window may be gone.
void rebuild_command_menus(const CommandTarget& t) {
  if (Vgm_WindowExists(t.window)) rebuild_menus(t.window);
}

// The answer is open_window's own. The calculation, language and colours commands read 0 as a
// dialog that brought no result, and skip their follow-up work.
int open_command_window(WindowKind kind, const CommandTarget& t, void* object) {
  WindowRequest r;
  r.kind = kind;
  r.object = object;
  r.slot = t.slot;
  r.from = t.window;
  return open_window(r);
}

void switch_view_mode(CommandTarget& t, int viewMode) {
  const int s = t.slot;
  VgmWidget* pw = project_window_of(s);
  if (!pw) return;
  const WindowKind kind = t.ctx ? t.ctx->kind : WindowKind::main;
  VgmMenuBar* bar = t.menuBar;
  // A command given in another window carries that window's menu bar, so the bar is taken anew
  // from the project window once that is active.
  if (t.window != pw) {
    Vgm_ActivateWindow(pw);
    const WindowContext* ctx = context_of_window(pw);
    bar = ctx ? ctx->menuBar : nullptr;
  }
  // In a view that is already shown only the menu's check mark is set again; the outline is left
  // as it is.
  if (slots[s].viewMode == viewMode) {
    if (bar) check_view_mode_menu(bar, viewMode, kind);
    return;
  }
  set_outline_view(viewMode, pw, s, bar);
}

void calculate_command(CommandTarget& t) {
  const int s = t.slot;
  ProjectSlot& slot = slots[s];
  // Offered only in a project window; a slot without a project has nothing to calculate.
  if (!slot.inUse()) return;
  // The tree is built once and kept for later calculations. A new tree marks the outline as not
  // filled, since what it held belongs to no current tree.
  if (!slot.data.resultRoot) {
    build_result_tree(20, 3, s);
    derive_result_group_states(slot.data.resultRoot);
    slot.resultTreeValid = 1;
    slot.resultOutlineFilled = 0;
  }
  const int done = open_command_window(WindowKind::calculation, t);
  // A finished calculation leads to view 4 and marks the results valid, which spares
  // sensitivity_command its own run. Otherwise a view above 2 falls back to 1, while views 1 and 2
  // stay.
  if (done) {
    reset_result_display_flags(slot.data.resultRoot);
    slot.resultsValid = 1;
    if (slot.viewMode != 4) set_outline_view(4, t.window, s, t.menuBar);
    resultsRefreshed[s] = 0;
    refresh_result_charts();
  } else if (slot.viewMode > 2) {
    set_outline_view(1, t.window, s, t.menuBar);
  }
}

void sensitivity_command(CommandTarget& t) {
  const int s = t.slot;
  ProjectSlot& slot = slots[s];
  if (!slot.inUse()) return;
  // Tested before anything is calculated, so a refusal leaves the slot's rows and results
  // untouched.
  if (VgmWidget* inTheWay = sensitivity_in_the_way(s)) {
    refuse_while_open(inTheWay);
    return;
  }
  // calcMode has to return to 0 after the run, or the next calculation would still see this mode.
  // calculationRunning is a counter, raised and lowered in pairs, and the deferred backup is
  // finished only after it has been lowered.
  if (!slot.resultsValid) {
    for (auto& rows : slot.productRows) rows.clear();
    calcMode = calcProductionRows;
    ++calculationRunning;
    run_project_calculation(s);
    --calculationRunning;
    calcMode = 0;
    finish_deferred_backup(s);
  }
  open_command_window(WindowKind::sensitivity, t);
  // The reason is shared between windows, so whatever the dialog left there is cleared before
  // anything else closes.
  closeReason = closeIdle;
  rebuild_command_menus(t);
  // An Apply has already dropped the results it made stale, in any view.
  if (t.menuBar) check_view_mode_menu(t.menuBar, slot.viewMode, t.ctx ? t.ctx->kind : WindowKind::main);
}

void percentage_clipboard_command(CommandTarget& t) {
  const int mode = t.command == commandCopyShare ? clipboardCopyShare : clipboardPaste;
  VgmWidget* focus = focused_widget(t.window);
  // Only an edit field holding text goes without the percentage question, since a share of a text
  // has no meaning. The focus is read here, before a dialog can take it.
  const bool askPercent = !(Vgm_IsEditClass(focus) && field_kind_of(slots[t.slot].editContext) == FieldKind::text);
  if (run_percentage_command(t.window, mode, t.slot, askPercent)) rebuild_command_menus(t);
}

// Only switches on: when the classic windows are already chosen nothing changes. The two menu
// items exclude each other, so both checks are set together.
void classic_windows_command(CommandTarget& t) {
  ProjectSlot& slot = slots[t.slot];
  if (slot.detailedWindows != 0) return;
  slot.detailedWindows = 1;
  VgmMenu* menu = menu_of(t, menuOptions);
  check_command(menu, commandClassicWindows, 1);
  check_command(menu, commandTableEditors, 0);
  Tkit_ToolBarSetPressed(tool_bar_of(t.ctx), commandTableEditors, 0);
}

void table_editors_command(CommandTarget& t) {
  ProjectSlot& slot = slots[t.slot];
  if (!t.fromToolbar && slot.detailedWindows == 0) return;
  // The toolbar button toggles while the menu item only selects. With detailedWindows at 1 either
  // one gives 0; at 0 the button goes back to 1, and the menu item has already returned above.
  slot.detailedWindows = t.fromToolbar ? (slot.detailedWindows ? 0 : 1) : 0;
  VgmMenu* menu = menu_of(t, menuOptions);
  const int classic = slot.detailedWindows;
  check_command(menu, commandClassicWindows, classic);
  check_command(menu, commandTableEditors, classic ? 0 : 1);
  Tkit_ToolBarSetPressed(tool_bar_of(t.ctx), commandTableEditors, classic ? 0 : 1);
}

void language_command(CommandTarget& t) {
  // The direction is noted before the dialog can change it; the comparison further down decides
  // whether outlines are set up again.
  const int wasRtl = interfaceRtl;
  VgmWidget* active = Tkit_MdiActiveWindow();
  if (!open_command_window(WindowKind::language, t)) return;
  if (VgmWidget* main = Vgm_MainWindow()) {
    set_menu_texts(main);
    rebuild_menus(main);
  }
  // The windows are collected first, because restoring, maximising and activating them can change
  // the order that an index walk relies on.
  std::vector<VgmWidget*> children;
  for (int i = 0; i < Tkit_MdiWindowCount(); ++i) children.push_back(Tkit_MdiWindowAt(i));
  for (VgmWidget* w : children) {
    const WindowContext* ctx = context_of_window(w);
    if (!ctx || ctx->kind != WindowKind::project) continue;
    const int s = ctx->slot;
    set_view_title(w, slots[s].viewMode);
    set_project_caption(w);
    if (wasRtl != interfaceRtl) set_outline_view(slots[s].viewMode, w, s, ctx->menuBar);
  }
  for (VgmWidget* w : children) {
    // The first loop may have closed or replaced windows, so each collected pointer is tested
    // again.
    if (!Vgm_WindowExists(w) || !context_of_window(w)) continue;
    const bool maximised = Vgm_IsMaximized(w) != 0;
    if (maximised) Vgm_RestoreWindow(w);
    set_menu_texts(w);
    rebuild_menus(w);
    if (maximised) Vgm_MaximizeWindow(w);
  }
  // The window that was active before the dialog comes back to the front, as maximising others may
  // have taken its place.
  if (Vgm_WindowExists(active)) Vgm_ActivateWindow(active);
}

void colours_command(CommandTarget& t) {
  if (!open_command_window(WindowKind::colours, t)) return;
  // Read after the dialog has closed, so that it is the newly chosen colour.
  const VgmColor colour = screen_element_colour(0, 0);
  for (const ProjectView& view : projectViews) {
    if (!view.projectWindow) continue;
    for (VgmWidget* w : {view.outline, view.outlineMargin}) {
      if (!w) continue;
      Vgm_SetWidgetBackColor(w, colour);
      Vgm_Redraw(w);
    }
  }
  Tkit_MdiSetBackColor(colour);
}

void result_switch_command(CommandTarget& t) {
  // The returned flag is the switch's new state. It drives the menu check and, for grid lines and
  // legend, the toolbar button too.
  const int flag = switch_chart_view(t.window, t.command);
  check_command(menu_of(t, menuChart), t.command, flag);
  if (t.command == commandChartGridLines || t.command == commandChartLegend) {
    Tkit_ToolBarSetPressed(tool_bar_of(t.ctx), t.command, flag);
  }
}

void chart_dialog_command(CommandTarget& t) {
  static constexpr WindowKind kinds[] = {WindowKind::chartPeriods, WindowKind::chartProjects, WindowKind::chartSeries};
  auto* node = static_cast<const ResultNode*>(object_of_context(t.ctx));
  // The command's distance from commandChartPeriods is the index, so the three commands must be
  // numbered consecutively in the order of this table: a distance of 2 gives chartSeries. A
  // command outside that range would read beyond the table.
  WindowKind kind = kinds[t.command - commandChartPeriods];
  // A chart without changes to choose offers the look of its series.
  if (t.command == commandChartSeries && node && node->nodeKind == nodeKindChart) {
    const GraphDefinition* chart = shown_graph_definition(node);
    if (chart && chart->seriesDialogAllowed == 0) kind = WindowKind::chartDefaults;
  }
  VgmWidget* bar = tool_bar_of(t.ctx);
  Tkit_ToolBarSetPressed(bar, t.command, 1);
  open_command_window(kind, t, object_of_context(t.ctx));
  // The periods button is pressed only while its dialog is open. After the other two dialogs the
  // menus are rebuilt instead.
  if (t.command == commandChartPeriods)
    Tkit_ToolBarSetPressed(bar, commandChartPeriods, 0);
  else
    rebuild_command_menus(t);
}

void comparison_project_command(CommandTarget& t) {
  auto* node = static_cast<ResultNode*>(object_of_context(t.ctx));
  if (!node) return;
  VgmWidget* bar = tool_bar_of(t.ctx);
  Tkit_ToolBarSetPressed(bar, commandComparisonProject, 1);
  open_command_window(WindowKind::comparisonProject, t, node);
  // While the dialog was open the button was simply pressed; now it shows whether a comparison is
  // on. Which of the two flags counts depends on showsYearTable.
  Tkit_ToolBarSetPressed(bar, commandComparisonProject,
                         node->showsYearTable ? node->compareOnA != 0 : node->compareOnB != 0);
  if (Vgm_WindowExists(t.window)) {
    if (VgmWidget* list = Vgm_ChildByName(t.window, "ScheduleLBox")) Res_SendEvent(list, Ev_RefillList);
  }
}

void switch_project(int slot, int step) {
  if (slot < 0 || slot >= slotCount) return;
  // One round at most: without any project the walk ends where it began.
  int n = slot;
  bool found = false;
  for (int i = 0; i < slotCount && !found; ++i) {
    // Adding slotCount keeps the remainder from going negative on a step back: with 5 slots, slot
    // 0 and step -1 give 4. The last round returns to the starting slot, so a lone project finds
    // itself.
    n = (n + step + slotCount) % slotCount;
    found = slots[n].inUse();
  }
  if (!found) return;
  // The window last used in that project is preferred, then its project window. If both are gone
  // nothing is activated.
  auto* w = static_cast<VgmWidget*>(projectViews[n].lastActiveWindow);
  if (!Vgm_WindowExists(w)) w = static_cast<VgmWidget*>(projectViews[n].projectWindow);
  if (Vgm_WindowExists(w)) Vgm_ActivateWindow(w);
}

// Closes the current window and opens its neighbour in the tree, but only if the close went
// through. Slot, direction and starting point are fixed beforehand, because the context belongs to
// the window being closed.
void neighbour_window_command(CommandTarget& t) {
  const WindowContext* ctx = t.ctx;
  if (!ctx || ctx->kind == WindowKind::main) return;
  const int s = ctx->slot;
  const bool next = t.command == commandNextItem || t.command == commandNextItemWithoutStoring;
  // In the project window no window is open: the outline's line moves on.
  if (ctx->kind == WindowKind::project) {
    step_outline_item(s, next);
    return;
  }
  if (ctx->kind == WindowKind::results) {
    auto* node = static_cast<ResultNode*>(ctx->object);
    closeReason = closeOk;
    Vgm_CloseWindow(t.window);
    // A window still recorded in the node means that it did not close, so no second one is opened
    // beside it.
    if (node && !node->window) {
      ResultNode* other = next ? next_result_leaf(node, s) : previous_result_leaf(node, s);
      if (other) open_window(WindowKind::results, other, s);
    }
  } else {
    const WalkStart start = walk_start(ctx, next);
    // The plain next and previous commands close with closeNext; the variants without storing
    // close with closeCancel.
    closeReason = static_cast<std::int16_t>(
        t.command == commandNextItem || t.command == commandPreviousItem ? closeNext : closeCancel);
    Vgm_CloseWindow(t.window);
    bool stay;
    if (start.ownRecord)
      stay = start.ownRecord->window != nullptr;
    else if (start.groupEntry)
      stay = group_open(start.groupEntry, s);
    else
      stay = start.item && start.item->window;
    // A window that stayed open keeps the user where they are.
    if (!stay && start.item) {
      InputItem* item = next ? next_input_leaf(start.item, s) : previous_input_leaf(start.item, s);
      // The walk wraps around; a tree of skipped items only is left alone.
      for (int guard = 0; item && is_skipped_economic_item(item) && guard < 100000; ++guard) {
        item = next ? next_input_leaf(item, s) : previous_input_leaf(item, s);
      }
      // Tested once more, because the loop can also stop at its limit while still on a skipped
      // item.
      if (item && !is_skipped_economic_item(item)) open_node_window(item, project_window_of(s));
    }
  }
  Vgm_UpdateDisplay();
  // The active window may be the neighbour, the old window or another one, so the menus are
  // rebuilt for whichever it is now.
  if (VgmWidget* active = Tkit_MdiActiveWindow()) rebuild_menus(active);
}
