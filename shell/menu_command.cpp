/*
 * Turns a choice in a menu or tool bar into an action. run_menu_command lets resolve_command
 * settle which window, slot and menu item the choice concerns, drops it when the slot is out of
 * range or the menu's rule refuses it, and otherwise hands the target to carry_out, a switch over
 * the command number. The tool-bar flag in the main window's record is shared with that window's
 * callback, which sets it just before the dispatch. install_command_dispatch puts these functions
 * into the hook tables, so choices reach them once it has run.
 */
#include "shell/menu_command.h"

#include <cstdint>
#include <string>

#include "framework/close_protocol.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "print/print_list.h"
#include "results/calc_window.h"
#include "shell/about_box.h"
#include "shell/clipboard_command.h"
#include "shell/command_actions.h"
#include "shell/help_commands.h"
#include "shell/item_structure.h"
#include "shell/main_window.h"
#include "shell/pocket_calculator.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "shell/settings/settings_dialogs.h"
#include "shell/shell_hooks.h"
#include "shell/web_pages.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// carry_out indexes slots and projectViews with the slot and makes no test of its own, so this one
// has to come first.
bool valid_slot(int s) { return s >= 0 && s < slotCount; }

// Without a menu bar, menu stays null and index stays -1. An index is taken over only together
// with a menu, so testing menu is enough before using both.
void place_item(CommandTarget& t) {
  if (!t.menuBar) return;
  MenuPosition at = find_menu_command(t.menuBar, t.command);
  t.menu = at.menu;
  t.index = at.menu ? at.index : -1;
}

// Context, slot and menu bar follow from the window and are replaced together. place_item searches
// the bar set here, so it has to be called afterwards.
void take_window(CommandTarget& t, VgmWidget* w) {
  t.window = w;
  t.ctx = context_of_window(w);
  t.slot = slot_of_context(t.ctx);
  t.menuBar = t.ctx ? t.ctx->menuBar : nullptr;
}

// Goes by the current line of the outline, whereas Rename and Structure pass on
// slots[s].currentInputItem. Null when no line is current.
InputItem* current_input_item(int slot) {
  VgmLine* line = projectViews[slot].currentInputLine;
  return line ? static_cast<InputItem*>(Tkit_TreeLineData(line)) : nullptr;
}

// Command 27 ends with every outline's backup timer started anew: at once
// (100 ms), then at the new interval.
void restart_backup_timers() {
  for (const ProjectView& v : projectViews) {
    VgmWidget* window = v.projectWindow;
    if (!v.outline || !Vgm_WindowExists(window)) continue;
    // Stopped before the setting is looked at, so that a backupMinutes of 0 leaves the window
    // without this timer.
    Vgm_KillTimer(window, backupTimerId);
    if (settings.backupMinutes != 0) Vgm_SetTimer(window, backupTimerId, 100);
  }
}

// An entry that yields an empty path is passed over, so no empty name is handed on to be opened.
void open_recent_file(long entry) {
  const std::string path = read_recent_file(static_cast<int>(entry));
  if (!path.empty()) open_project_file(path.c_str(), 0);
}

// The menu item carries the window's address as a number. The window may have closed since the
// item was made, so its existence is tested before it is activated.
void activate_listed_window(long value) {
  auto* w = reinterpret_cast<VgmWidget*>(static_cast<std::intptr_t>(value));
  if (w && Vgm_WindowExists(w)) Vgm_ActivateWindow(w);
}

// Counts the entries that are not zero: 0, 3, 0, 1 give n = 2, which the window receives as
// values[0]. With no such entry nothing opens.
void open_warnings(const CommandTarget& t) {
  int n = 0;
  for (std::int16_t w : slots[t.slot].calcWarnings) n += w != 0 ? 1 : 0;
  if (n < 1) return;
  WindowRequest r;
  r.kind = WindowKind::warnings;
  r.slot = t.slot;
  r.from = t.window;
  r.values[0] = n;
  open_window(r);
}

// Rename and Structure take the outline's current item as their menu
// items offer it; arriving another way (a key, the tool bar, a command the
// program sends) they run only where the menu's own rule would offer them.
bool accepted(const CommandTarget& t) {
  switch (t.command) {
    case commandRename:
    case commandStructure: return menu_command_enabled(t.command, t.ctx, 0) != 0;
    default: return true;
  }
}

void carry_out(CommandTarget& t) {
  const int s = t.slot;
  switch (t.command) {
    case commandNewProject: new_project(""); break;
    case commandOpenProjectFile: open_project_file(nullptr, 1); break;
    case commandCloseProject:
      if (projectViews[s].projectWindow) {
        // Set before the close, so that a reason left by an earlier close does not carry over into
        // this one.
        closeReason = closeIdle;
        Vgm_CloseWindow(static_cast<VgmWidget*>(projectViews[s].projectWindow));
      }
      break;
    case commandSave: save_project_command(s); break;
    case commandSaveAs:
      // The title and caption change only after a save that returned 1 or more, and the window is
      // looked up again because it may be gone by then. The menus are rebuilt either way.
      if (save_project_as(s) >= 1 && Vgm_WindowExists(static_cast<VgmWidget*>(projectViews[s].projectWindow))) {
        auto* pw = static_cast<VgmWidget*>(projectViews[s].projectWindow);
        set_view_title(pw, slots[s].viewMode);
        set_project_caption(pw);
      }
      rebuild_command_menus(t);
      break;
    case commandSaveAsTemplate: save_as_template(s); break;
    case commandExit: exit_program(); break;
    case commandViewInputs: switch_view_mode(t, 1); break;
    case commandViewResultsTree: switch_view_mode(t, 2); break;
    case commandViewResults: switch_view_mode(t, 4); break;
    case commandCalculate: calculate_command(t); break;
    case commandSensitivity: sensitivity_command(t); break;
    case commandDefaults:
      open_command_window(WindowKind::defaults, t);
      // Runs after the window call, so the timers go by settings.backupMinutes as it stands then.
      restart_backup_timers();
      break;
    case commandCalculator: open_command_window(WindowKind::calculator, t); break;
    case commandRemarks: {
      WindowRequest r;
      r.kind = WindowKind::remarks;
      r.object = object_of_context(t.ctx);
      r.slot = s;
      r.from = t.window;
      // A target without a context is reported as coming from the main window.
      r.fromKind = t.ctx ? t.ctx->kind : WindowKind::main;
      open_window(r);
      rebuild_command_menus(t);
      break;
    }
    case commandRename: open_command_window(WindowKind::renameItem, t, slots[s].currentInputItem); break;
    case commandStructure:
      open_command_window(WindowKind::structureEditor, t, slots[s].currentInputItem);
      rebuild_command_menus(t);
      break;
    case commandDelete: delete_nodes(t.window, current_input_item(s), s); break;
    case commandCopy:
    case commandCut:
      run_clipboard_command(t.window, t.command == commandCopy ? clipboardCopy : clipboardCut, s);
      rebuild_command_menus(t);
      break;
    case commandCopyShare:
    case commandPaste: percentage_clipboard_command(t); break;
    case commandEconomicCounterparts: add_economic_counterparts(t.window, s); break;
    case commandClassicWindows: classic_windows_command(t); break;
    case commandTableEditors: table_editors_command(t); break;
    case commandExpandBranches:
      // The switch flips even when no menu holds the command's item; the check mark then has
      // nowhere to go and is left out.
      toggle41 = toggle41 ? 0 : 1;
      if (t.menu) Vgm_MenuCheckItem(t.menu, t.index, toggle41);
      break;
    case commandLanguage: language_command(t); break;
    case commandColours: colours_command(t); break;
    case commandPrint: open_command_window(WindowKind::printProgress, t); break;
    case commandAddToPrintList: add_to_print_list_command(t.window, s); break;
    case commandPrintSelection: {
      WindowRequest r;
      r.kind = WindowKind::printSelection;
      r.slot = s;
      r.from = t.window;
      r.fromKind = t.ctx ? t.ctx->kind : WindowKind::main;
      open_window(r);
      break;
    }
    case commandPrintOptions: open_command_window(WindowKind::printOptions, t); break;
    case commandChartGridLines:
    case commandChartLegend:
    case commandReadoutPanel:
    case commandFurtherSeries: result_switch_command(t); break;
    case commandChartPeriods:
    case commandChartProjects:
    case commandChartSeries: chart_dialog_command(t); break;
    case commandHelpContents: open_help_contents(); break;
    case commandHelpOnHelp: open_help_on_help(); break;
    case commandContextHelp: show_context_help(t.ctx); break;
    case commandShowHelpViewer: show_help_viewer(); break;
    case commandAbout: open_command_window(WindowKind::about, t); break;
    case commandWarnings: open_warnings(t); break;
    case commandComparisonProject: comparison_project_command(t); break;
    case commandSingleNotice: open_command_window(WindowKind::singleNotice, t); break;
    case commandCascade: Tkit_MdiCascade(); break;
    case commandTileHorizontally: Tkit_MdiTile(0); break;
    case commandTileVertically: Tkit_MdiTile(1); break;
    case commandNextProject: switch_project(s, 1); break;
    case commandPreviousProject: switch_project(s, -1); break;
    case commandNextItem:
    case commandPreviousItem:
    case commandNextItemWithoutStoring:
    case commandPreviousItemWithoutStoring: neighbour_window_command(t); break;
    case commandCompareProjects: open_command_window(WindowKind::comparison, t); break;
    case commandProductWebPage: open_web_page(productWebAddress); break;
    case commandMakerWebPage: open_web_page(makerWebAddress); break;
    case commandProjectWindow: activate_listed_window(t.value); break;
    case commandRecentFile: open_recent_file(t.value); break;
    default: break;  // 17, 26, 38, 44, 49, 50, 58, 59, 1108-1152, 1174, 2000 and unknown numbers
  }
}

// The clipboard command through the percentage dialogs of the framework.
int ask_share_percent(int slot) {
  // Reached through the askSharePercent hook; what open_window returns is passed back unchanged as
  // the answer.
  WindowRequest r;
  r.kind = WindowKind::sharePercent;
  r.slot = slot;
  return open_window(r);
}

int ask_paste_percent(int slot) {
  WindowRequest r;
  r.kind = WindowKind::pastePercent;
  r.slot = slot;
  return open_window(r);
}

}  // namespace

// A choice flagged as coming from the tool bar acts on the active MDI child, or on the main window
// when there is none; other choices act on the issuing window. Command and value are read from the
// issuing window in both cases, even if the target becomes another window.
CommandTarget resolve_command(VgmWidget* window) {
  CommandTarget t;
  VgmWidget* main = Vgm_MainWindow();
  // The window itself is tested too, since a null window would otherwise equal a null main window.
  MainWindowRecord* record = window && window == main ? main_window_record(window) : nullptr;
  t.command = Vgm_MenuChosenId(window);
  t.value = Vgm_MenuChosenValue(window);
  if (record && record->commandFromToolbar) {
    // Cleared as soon as it is read, so that it counts for this one choice.
    record->commandFromToolbar = 0;
    t.fromToolbar = true;
    VgmWidget* active = Tkit_MdiWindowCount() > 0 ? Tkit_MdiActiveWindow() : nullptr;
    take_window(t, active ? active : window);
    place_item(t);
    return t;
  }
  take_window(t, window);
  if (t.ctx && t.ctx->kind == WindowKind::comparison) {
    // Its own tool bar: the command of the pressed button, no menu item.
    t.menuBar = nullptr;
    return t;
  }
  place_item(t);
  return t;
}

// The display is updated after a refused command as well. The target is not touched after
// carry_out, because a command may have closed its window.
void run_menu_command(VgmWidget* window) {
  if (!window) return;
  CommandTarget t = resolve_command(window);
  if (valid_slot(t.slot) && accepted(t)) carry_out(t);
  Vgm_UpdateDisplay();
}

void install_command_dispatch() {
  // Each table is fetched, changed and stored back, so that hooks not named here keep their
  // values.
  ShellHooks shell = shell_hooks();
  shell.runMenuCommand = run_menu_command;
  set_shell_hooks(shell);
  WindowFrameworkHooks framework = window_framework_hooks();
  framework.runClipboardCommand = run_clipboard_command;
  framework.askSharePercent = ask_share_percent;
  framework.askPastePercent = ask_paste_percent;
  framework.openHelp = open_help_file;
  set_window_framework_hooks(framework);
  install_item_structure_actions();
}
