/*
 * Runs the project window, where an outline shows a slot's input tree in view 1 and its result
 * tree in the other views, beside a diagram of node boxes. open_project_window builds it and sets
 * three callbacks, which find their slot from the widget they are called for. Outline lines and
 * tree nodes point at each other; the expand and refresh functions delete and insert lines, and
 * the outline callback clears the pointers to a deleted line. Nested insertions share expandDepth,
 * so the display is redrawn once. A timer of the window drives the backup, which waits while a
 * calculation runs.
 */
#include "shell/project_window.h"

#include <string>

#include "framework/close_protocol.h"
#include "framework/language_fonts.h"
#include "framework/menus.h"
#include "framework/message_box_window.h"
#include "framework/window_context.h"
#include "layouts/win_main.h"
#include "model/folders.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "print/print_run.h"
#include "shell/project_files.h"
#include "shell/shell_hooks.h"
#include "shell/shell_state.h"
#include "shell/start_resources.h"
#include "shell/window_openers.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_frame.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

// A counter rather than a flag: calculate_silently raises it before a run and lowers it after, and
// backup_tick tests it for zero.
int& calculationRunning = shellState.calculationRunning;

// Both conditions count: an item that has lost its last child is not expanded, even if its
// stateIcon is still 1.
bool input_expanded(const InputItem* item) { return item->firstChild && item->stateIcon == 1; }

// In a node with children, nodeKind 0 is closed and 1 is open. expand_result_branch leaves higher
// kinds alone.
bool result_expanded(const ResultNode* node) { return node->firstChild && node->nodeKind == 1; }

namespace {

VgmLine* line_handle(void* handle) { return static_cast<VgmLine*>(handle); }

// In view 4 an excluded table has no line.
bool result_shown(const ResultNode* node, int slot) { return !(slots[slot].viewMode == 4 && node->nodeState == 6); }

std::string input_line_text(const InputItem* item, int slot) {
  return item_name(item->nameNumber, item->listKind, 0, slot);
}

std::string result_line_text(const ResultNode* node, int slot) {
  return item_name(node->titleNumber, node->titleList, 0, slot);
}

// The outermost insertion updates the display once and puts the cursor
// back on the line.
void end_insertion(VgmWidget* outline, VgmLine* line, int slot) {
  // Each expand or refresh call raises expandDepth once. For a branch inside a branch it goes 1,
  // 2, then back to 1 without a redraw; only the step to 0 redraws.
  if (--projectViews[slot].expandDepth > 0) return;
  Tkit_TreeRedraw(outline);
  Tkit_TreeSetCursor(outline, line);
}

// 5 minutes give 300000. A setting of 0 or below gives 0, which the callers take as no timer at
// all.
int backup_milliseconds() { return settings.backupMinutes > 0 ? settings.backupMinutes * 60000 : 0; }

void write_backup_now(int slot) {
  ProjectView& v = projectViews[slot];
  if (save_backup_quietly(slot)) {
    v.backupFailed = 0;
  } else if (!v.backupFailed) {
    // Reported once; the next ticks stay quiet until a backup succeeds.
    v.backupFailed = 1;
    report_file_error(backup_file_path(slot).c_str());
  }
}

}  // namespace

// The setting holds a colour number, not a colour. An element outside 0..9 takes colour number 0;
// a stored number outside the table is replaced by the factory number of the same element. derived
// picks from a second table with the same numbering.
VgmColor screen_element_colour(int e, int derived) {
  int k = e >= 0 && e < 10 ? settings.screenColours[e] : 0;
  if (k < 0 || k >= startColourCount) k = factoryScreenColours[e >= 0 && e < 10 ? e : 0];
  return derived ? derivedColours[k] : colours[k];
}

// Works for any widget inside a project window, since it first goes up to the window. Gives -1 for
// null, for other windows, and for a project window whose view has been cleared; callers must test
// for that before indexing slots.
int slot_of_widget(const VgmWidget* w) {
  if (!w) return -1;
  VgmWidget* window = Vgm_WindowOf(const_cast<VgmWidget*>(w));
  for (int s = 0; s < slotCount; ++s) {
    // The first test keeps a slot without a window from matching a null window.
    if (projectViews[s].projectWindow && projectViews[s].projectWindow == window) return s;
  }
  return -1;
}

// isNew, folder and fileName of the slot must be set before the call, because the title and the
// recent files are made from them. Returns null when the layout cannot be loaded; the slot's data
// is then left to the caller.
VgmWidget* open_project_window(int slot) {
  ProjectSlot& s = slots[slot];
  ProjectView& v = projectViews[slot];
  // Drops the line pointers, expandDepth and backup flags of the slot's earlier window, which
  // would otherwise carry over to this one.
  v = ProjectView{};
  VgmWidget* w = Vgm_LoadWindow("win_main", "Win1");
  if (!w) {
    report_file_error(path_in_folder("win_main.res", 0));
    return nullptr;
  }
  // The context is made before the callback is set: project_window_callback gives a window without
  // one little more than default handling.
  WindowContext* ctx = make_window_context(nullptr, WindowKind::project, w, slot);
  VgmWidget* diagram = Vgm_Child(w, layout::win_main::Win1::NodeDiagram);
  VgmWidget* outline = Vgm_Child(w, layout::win_main::Win1::ProjectOutline);
  VgmWidget* tip = Vgm_Child(w, layout::win_main::Win1::HoverTip);
  Res_SetCallback(w, project_window_callback);
  Res_SetCallback(diagram, node_diagram_callback);
  Res_SetCallback(outline, outline_callback);
  // From here on slot_of_widget finds the slot. Until then the diagram and outline callbacks get
  // -1 and leave events to the default handler.
  v.projectWindow = w;
  Tkit_MdiAddWindow(w);
  Vgm_ShowWindow(w);
  ctx->menuBar = Vgm_WindowMenuBar(w);

  v.toolTip = tip;
  Vgm_SetVisible(tip, 0);
  v.outline = outline;
  v.outlineMargin = diagram;
  v.nodeMenu = Vgm_LoadPopupMenu(w, "win_main", "NodeMenu");
  v.sensMenu = Vgm_LoadPopupMenu(w, "win_main", "SensMenu");

  s.viewMode = 1;
  check_view_mode_menu(ctx->menuBar, 1, WindowKind::project);
  set_outline_line_height(slot);
  Tkit_TreeSetDirection(outline, interfaceRtl ? 0 : 1);

  Vgm_SetWidgetBackColor(diagram, screen_element_colour(0, 0));
  Vgm_SetWidgetBackColor(outline, screen_element_colour(0, 0));
  Tkit_DiagramCouple(diagram, outline);

  // A new project has no file to put in the recent files; new_project sets its title and caption
  // once the template is loaded.
  if (!s.isNew) {
    set_view_title(w, 1);
    set_project_caption(w);
    add_recent_file(join_path(s.folder, s.fileName).c_str());
  }
  Vgm_ActivateWindow(w);
  // The work area shows a new window maximised while the active one is;
  // only the only window is.
  if (Tkit_MdiWindowCount() == 1) {
    Vgm_MaximizeWindow(w);
  } else {
    Vgm_RestoreWindow(w);
    Tkit_MdiPlaceNewWindow(w);
  }
  // Maximising or restoring takes the focus from the outline, which its
  // activation gave it, to the window's frame; under a window manager the
  // main window is already active by now, so no later activation gives it
  // back.
  Vgm_SetFocus(outline);
  // No timer is started when the backup is switched off in the settings.
  if (int ms = backup_milliseconds()) Vgm_SetTimer(w, backupTimerId, ms);
  return w;
}

void backup_tick(int slot) {
  if (slot < 0 || !slots[slot].inUse()) return;
  // The counter belongs to the whole program, so a calculation in another slot puts off this
  // backup too. Several ticks during one run leave a single mark.
  if (calculationRunning) {
    projectViews[slot].backupDeferred = 1;
    return;
  }
  write_backup_now(slot);
}

void finish_deferred_backup(int slot) {
  if (slot < 0 || slot >= slotCount || !projectViews[slot].backupDeferred) return;
  // Taken down before writing, so one call writes at most one backup, however many ticks fell into
  // the run.
  projectViews[slot].backupDeferred = 0;
  if (slots[slot].inUse()) write_backup_now(slot);
}

long project_window_callback(VgmWidget* window, int event, void* data) {
  const int slot = slot_of(window);
  // False once free_window_context has run, as for events that arrive during closing; slot should
  // be used as an index only when this is true.
  const bool ours = context_of_window(window) != nullptr;
  switch (event) {
    case Ev_Refresh: {
      long r = Vgm_DefaultHandler(window, event, data);
      bool any = false;
      for (const ProjectView& v : projectViews) any = any || v.projectWindow;
      // When no slot has a project window left, the main window's menus are rebuilt to match.
      if (!any && Vgm_MainWindow()) rebuild_menus(Vgm_MainWindow());
      return r;
    }
    case Ev_Key:
      if (ours) handle_window_key(window);
      return Vgm_DefaultHandler(window, event, data);
    case Ev_WindowActivated: {
      if (!ours) return Vgm_DefaultHandler(window, event, data);
      handle_window_activated(window);
      long r = Vgm_DefaultHandler(window, event, data);
      // The outline takes the keys whenever its window comes to the front:
      // when the project opens and when a window opened from it closes.
      // Nothing else in the window is worked with the keyboard.
      if (VgmWidget* outline = projectViews[slot].outline) Vgm_SetFocus(outline);
      refresh_edit_context(window);
      return r;
    }
    case Ev_WindowDeactivated:
      if (ours && projectViews[slot].outlineRoot) {
        Tkit_TreeSetCursor(projectViews[slot].outline, projectViews[slot].outlineRoot);
        save_scroll_state(slot, slots[slot].viewMode);
      }
      return Vgm_DefaultHandler(window, event, data);
    case Ev_Timer:
      if (ours && reinterpret_cast<std::intptr_t>(data) == backupTimerId) {
        // The timer is stopped during the backup and started anew afterwards, so ticks do not pile
        // up behind a slow write or an error message. The interval is read again each time: a
        // changed setting takes effect here, and 0 ends the backups. The window is tested because
        // it may have closed meanwhile.
        Vgm_KillTimer(window, backupTimerId);
        backup_tick(slot);
        if (int ms = backup_milliseconds(); ms && Vgm_WindowExists(window)) Vgm_SetTimer(window, backupTimerId, ms);
        return 0;
      }
      return Vgm_DefaultHandler(window, event, data);
    case Ev_WindowClosing: {
      if (!ours) return Vgm_DefaultHandler(window, event, data);
      // Under closeCancel the question to save has already been dealt with by whoever started the
      // closing. closeWindow is passed as 0, since this window is already on its way out.
      const int ask = closeReason == closeIdle || closeReason == closeStoreAll ? 1 : 0;
      if (!close_projects(ask, 0, 0, slot)) {
        // On a refusal the slot, the context and the view stay as they are, and the default
        // handler is not called.
        Vgm_SetCloseReply(window, 3);
        closeReason = closeIdle;
        rebuild_menus(window);
        return 0;
      }
      reset_slot(slot);
      drop_stale_results(window);
      free_window_context(window);
      // Cleared before the default handler runs: slot_of_widget then gives -1, so the outline
      // callback does not follow deleted lines to items that were freed with the slot.
      projectViews[slot] = ProjectView{};
      long r = Vgm_DefaultHandler(window, event, data);
      if (Vgm_MainWindow()) rebuild_menus(Vgm_MainWindow());
      return r;
    }
    case Ev_MenuCommand:
      if (ours) shell_hooks().runMenuCommand(window);
      return 0;
    default: return Vgm_DefaultHandler(window, event, data);
  }
}

long node_diagram_callback(VgmWidget* diagram, int event, void* data) {
  const int slot = slot_of_widget(diagram);
  if (slot < 0) return Vgm_DefaultHandler(diagram, event, data);
  ProjectSlot& s = slots[slot];
  switch (event) {
    case Ev_DrawNodeBox: {
      const auto* box = static_cast<const VgmNodeBox*>(data);
      VgmLine* current = s.viewMode == 1 ? projectViews[slot].currentInputLine : projectViews[slot].currentResultLine;
      // The current line's box takes element 1; the others go round elements 5 to 9 by level, so
      // level 2 and level 7 both take element 7.
      VgmColor colour =
          box->line == current ? screen_element_colour(1, 0) : screen_element_colour(5 + box->level % 5, 0);
      // Vgm_EndDraw belongs to a successful Vgm_BeginDraw, so it stays inside this block.
      if (Vgm_BeginDraw(diagram, nullptr)) {
        Vgm_FillRect(&box->box, colour);
        Vgm_DrawFrame(&box->box, screen_element_colour(3, 0));
        if (box->connector) Vgm_DrawLine(box->x1, box->y1, box->x2, box->y2, screen_element_colour(3, 0));
        Vgm_EndDraw(diagram);
      }
      return 0;
    }
    case Ev_ButtonPressed: {
      long r = Vgm_DefaultHandler(diagram, event, data);
      hide_hover_tip(slot);
      return r;
    }
    default: return Vgm_DefaultHandler(diagram, event, data);
  }
}

long outline_callback(VgmWidget* outline, int event, void* data) {
  const int slot = slot_of_widget(outline);
  if (slot < 0) return Vgm_DefaultHandler(outline, event, data);
  ProjectSlot& s = slots[slot];
  switch (event) {
    case Ev_OutlineLeft:
    case Ev_WindowDeactivated: hide_hover_tip(slot); return Vgm_DefaultHandler(outline, event, data);
    // The outline's keys are handled wholly by outline_key; the toolkit's default does not see
    // them.
    case Ev_Key: outline_key(outline); return 0;
    case Ev_FocusLost:
    case Ev_FocusGot:
    case Ev_WindowActivated: return 0;
    case Ev_Timer: backup_tick(slot); return Vgm_DefaultHandler(outline, event, data);
    case Ev_OutlineLineDeleted: {
      auto* line = static_cast<VgmLine*>(data);
      void* node = Tkit_TreeLineData(line);
      // The view decides how the line's data is read: an InputItem in view 1, a ResultNode
      // otherwise. Lines must therefore be deleted while viewMode still names the tree they belong
      // to.
      if (node && s.viewMode == 1) {
        auto* item = static_cast<InputItem*>(node);
        if (projectViews[slot].currentInputLine == line) projectViews[slot].currentInputLine = nullptr;
        item->outlineLine = nullptr;
        // A deleted line closes its item, except while the outline is being rebuilt: the mark then
        // has to survive so that the branch can be shown open again.
        if (!outlineRebuilding && item->stateIcon == 1) item->stateIcon = 0;
      } else if (node) {
        auto* n = static_cast<ResultNode*>(node);
        if (projectViews[slot].currentResultLine == line) projectViews[slot].currentResultLine = nullptr;
        n->outlineLine = nullptr;
        if (!outlineRebuilding && n->nodeKind == 1) n->nodeKind = 0;
      }
      // The outline's user data is the current line; cleared so that activate_current_line does
      // not act on a deleted one.
      if (Vgm_UserData(outline) == line) Vgm_SetUserData(outline, nullptr);
      return Vgm_DefaultHandler(outline, event, data);
    }
    case Ev_DrawOutlineLine: draw_outline_line(outline, data); return 0;
    case Ev_OutlinePress: press_outline(outline, data); return 0;
    case Ev_OutlinePointerMoved: {
      long r = Vgm_DefaultHandler(outline, event, data);
      update_hover_tip(outline);
      return r;
    }
    default: return Vgm_DefaultHandler(outline, event, data);
  }
}

// ---- expanding and refreshing ------------------------------------------------------

void expand_input_branch(VgmLine* line, int wholeBranch, int slot) {
  VgmWidget* outline = projectViews[slot].outline;
  auto* item = static_cast<InputItem*>(Tkit_TreeLineData(line));
  if (!outline || !item) return;
  Tkit_TreeSetCursor(outline, line);
  ++projectViews[slot].expandDepth;
  // An open branch is closed first and then filled again below, so a call on it rebuilds its lines
  // and does not leave it closed.
  if (item->firstChild && input_expanded(item)) {
    item->stateIcon = 0;
    Tkit_TreeDeleteChildren(outline, line);
  }
  if (item->firstChild) {
    item->stateIcon = 1;
    int position = 0;
    for (InputItem* c = item->firstChild; c; c = c->nextSibling) {
      VgmLine* l = Tkit_TreeInsertLine(outline, line, position++, input_line_text(c, slot).c_str(), c);
      // The new line is linked before the recursion, which starts from the line and finds the item
      // through it.
      c->outlineLine = l;
      // With wholeBranch set, each child that has children and is not marked open is expanded the
      // same way, down to the leaves.
      if (wholeBranch && c->firstChild && !input_expanded(c)) expand_input_branch(l, 1, slot);
    }
    Tkit_TreeExpand(outline, line, 1);
  }
  end_insertion(outline, line, slot);
}

void expand_result_branch(VgmLine* line, int wholeBranch, int slot) {
  VgmWidget* outline = projectViews[slot].outline;
  auto* node = static_cast<ResultNode*>(Tkit_TreeLineData(line));
  if (!outline || !node) return;
  Tkit_TreeSetCursor(outline, line);
  ++projectViews[slot].expandDepth;
  if (node->firstChild && result_expanded(node)) {
    node->nodeKind = 0;
    Tkit_TreeDeleteChildren(outline, line);
  }
  // Only kinds 0 and 1 are opened; a node of a higher kind keeps its nodeKind and gets no lines
  // below it.
  if (node->firstChild && node->nodeKind <= 1) {
    node->nodeKind = 1;
    int position = 0;
    for (ResultNode* c = node->firstChild; c; c = c->nextSibling) {
      // A hidden node is skipped before position moves on, so the inserted lines have no gaps: of
      // children A, B, C with B excluded in view 4, A gets position 0 and C gets 1.
      if (!result_shown(c, slot)) continue;
      VgmLine* l = Tkit_TreeInsertLine(outline, line, position++, result_line_text(c, slot).c_str(), c);
      c->outlineLine = l;
      if (wholeBranch && c->firstChild && !result_expanded(c)) expand_result_branch(l, 1, slot);
    }
    Tkit_TreeExpand(outline, line, 1);
  }
  end_insertion(outline, line, slot);
}

// Replaces the lines below an open item with lines for its children as they are now, and does the
// same for each child marked open. A closed item has no lines to renew and is left alone. Call it
// after children were added, removed or renamed.
void refresh_outline_branch(VgmLine* line, int slot) {
  ProjectSlot& s = slots[slot];
  VgmWidget* outline = projectViews[slot].outline;
  auto* item = static_cast<InputItem*>(Tkit_TreeLineData(line));
  if (!outline || !item || !input_expanded(item)) return;
  ++projectViews[slot].expandDepth;
  Tkit_TreeDeleteChildren(outline, line);
  item->stateIcon = 1;
  int position = 0;
  for (InputItem* c = item->firstChild; c; c = c->nextSibling) {
    VgmLine* l = Tkit_TreeInsertLine(outline, line, position++, input_line_text(c, slot).c_str(), c);
    c->outlineLine = l;
    // The current item's old line went with the deleted ones, so the outline's user data and
    // currentInputLine both have to move to the new line.
    if (c == s.currentInputItem) {
      Vgm_SetUserData(outline, l);
      projectViews[slot].currentInputLine = l;
    }
    if (input_expanded(c)) refresh_outline_branch(l, slot);
  }
  Tkit_TreeExpand(outline, line, 1);
  end_insertion(outline, line, slot);
}

// The counterpart for the result tree. It needs an open node, leaves out the nodes that view 4
// hides, and moves the current result line to its replacement.
void refresh_result_branch(VgmLine* line, int slot) {
  ProjectSlot& s = slots[slot];
  VgmWidget* outline = projectViews[slot].outline;
  auto* node = static_cast<ResultNode*>(Tkit_TreeLineData(line));
  if (!outline || !node || !result_expanded(node)) return;
  ++projectViews[slot].expandDepth;
  Tkit_TreeDeleteChildren(outline, line);
  int position = 0;
  for (ResultNode* c = node->firstChild; c; c = c->nextSibling) {
    if (!result_shown(c, slot)) continue;
    VgmLine* l = Tkit_TreeInsertLine(outline, line, position++, result_line_text(c, slot).c_str(), c);
    c->outlineLine = l;
    if (c == s.currentResultNode) {
      Vgm_SetUserData(outline, l);
      projectViews[slot].currentResultLine = l;
    }
    if (result_expanded(c)) refresh_result_branch(l, slot);
  }
  Tkit_TreeExpand(outline, line, 1);
  end_insertion(outline, line, slot);
}

void refresh_input_icons(InputItem* item, int slot) {
  VgmWidget* outline = projectViews[slot].outline;
  if (!item || !outline) return;
  // Redraws existing lines and inserts none. An item without a line is not drawn, but its children
  // are still visited.
  if (item->outlineLine) Tkit_TreeRedrawLine(outline, line_handle(item->outlineLine));
  for (InputItem* c = item->firstChild; c; c = c->nextSibling) refresh_input_icons(c, slot);
}

void activate_current_line(int wholeBranch, VgmWidget* projectWindow) {
  const int slot = slot_of_widget(projectWindow);
  if (slot < 0) return;
  ProjectSlot& s = slots[slot];
  VgmWidget* outline = projectViews[slot].outline;
  auto* current = static_cast<VgmLine*>(Vgm_UserData(outline));
  // Without a current line there is nothing to act on, and the cursor stays where it is.
  if (!current) return;
  Tkit_TreeSetCursor(outline, current);
  if (s.viewMode == 1) {
    auto* item = static_cast<InputItem*>(Tkit_TreeLineData(current));
    if (!item) return;
    act_on_input_item(outline, item, wholeBranch);
    // The action can close the window or replace the lines, so the window is tested first and the
    // line is taken afresh from the item; current may no longer exist.
    if (Vgm_WindowExists(projectWindow) && item->outlineLine) {
      Tkit_TreeSetCursor(outline, line_handle(item->outlineLine));
    }
  } else {
    auto* node = static_cast<ResultNode*>(Tkit_TreeLineData(current));
    if (!node) return;
    act_on_result_node(outline, node, wholeBranch);
    if (Vgm_WindowExists(projectWindow) && node->outlineLine) {
      Tkit_TreeSetCursor(outline, line_handle(node->outlineLine));
    }
  }
}

// ---- the node menu -------------------------------------------------------------------

void prepare_node_menu(VgmMenu* menu, const void* node, VgmWidget* projectWindow) {
  const int slot = slot_of_widget(projectWindow);
  if (!menu || slot < 0 || !node) return;
  // The view decides the type behind node, so the caller must pass an item in view 1 and a result
  // node in the other views.
  std::string name = slots[slot].viewMode == 1 ? input_line_text(static_cast<const InputItem*>(node), slot)
                                               : result_line_text(static_cast<const ResultNode*>(node), slot);
  Vgm_MenuSetItemText(menu, 0, name.c_str());
  const WindowContext* ctx = context_of_window(projectWindow);
  set_menu_item_texts(menu, WindowKind::project);
  // Entry 0 is the heading with the node's name and carries no command, so the dimming starts at
  // 1.
  for (int i = 1; i < Vgm_MenuItemCount(menu); ++i) {
    if (Vgm_MenuItemIsSeparator(menu, i)) continue;
    const int command = Vgm_MenuItemId(menu, i);
    // run_node_menu_command asks with the same last argument, so what is dimmed here is also
    // refused there.
    const int enabled = menu_command_enabled(command, ctx, 1);
    Vgm_MenuEnableItem(menu, i, enabled);
    tell_why_dimmed(menu, i, enabled, ctx, 1);
  }
}

void run_node_menu_command(int command, VgmWidget* outline) {
  const int slot = slot_of_widget(outline);
  if (slot < 0) return;
  ProjectSlot& s = slots[slot];
  VgmWidget* window = Vgm_WindowOf(outline);
  // The rule that dims the pop-up's items holds however the command comes.
  if (!menu_command_enabled(command, context_of_window(window), 1)) return;
  WindowRequest request;
  request.slot = slot;
  request.from = window;
  // The object is the current input item, whatever view is shown; it may be null when nothing is
  // current.
  request.object = s.currentInputItem;
  switch (command) {
    case commandRename:
      request.kind = WindowKind::renameItem;
      open_node_window_request(request);
      break;
    case commandStructure:
      request.kind = WindowKind::structureEditor;
      open_node_window_request(request);
      // The window is tested because it may be gone by the time the structure editor returns.
      if (Vgm_WindowExists(window)) rebuild_menus(window);
      break;
    case commandDelete:
      // Deleting starts from the item behind the current outline line, not from currentInputItem;
      // without such a line the action gets null.
      run_outline_action(
          OutlineAction::deleteNodes,
          projectViews[slot].currentInputLine ? static_cast<InputItem*>(Tkit_TreeLineData(projectViews[slot].currentInputLine))
                                              : nullptr,
          slot);
      break;
    case commandEconomicCounterparts:
      run_outline_action(OutlineAction::addEconomicCounterparts, s.currentInputItem, slot);
      break;
    // The line's own "Print..." prints that line's item or node, not the
    // print list.
    case commandPrint: print_window_item_command(window, slot); break;
    case commandAddToPrintList: run_outline_action(OutlineAction::addToPrintList, s.currentInputItem, slot); break;
    default: break;
  }
}
