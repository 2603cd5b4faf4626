#include "shell/menu_command.h"

#include <cstdint>
#include <string>

#include "framework/close_protocol.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/folders.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "print/print_list.h"
#include "results/calc_window.h"
#include "shell/about_box.h"
#include "shell/clipboard_command.h"
#include "shell/command_actions.h"
#include "shell/item_structure.h"
#include "shell/main_window.h"
#include "shell/pocket_calculator.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "shell/settings/settings_dialogs.h"
#include "shell/shell_hooks.h"
#include "shell/web_pages.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_links.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_window.h"

namespace {

bool valid_slot(int s) { return s >= 0 && s < slotCount; }

void place_item(CommandTarget& t) {
  if (!t.menuBar) return;
  MenuPosition at = find_menu_command(t.menuBar, t.command);
  t.menu = at.menu;
  t.index = at.menu ? at.index : -1;
}

void take_window(CommandTarget& t, VgmWidget* w) {
  t.window = w;
  t.ctx = context_of_window(w);
  t.slot = slot_of_context(t.ctx);
  t.menuBar = t.ctx ? t.ctx->menuBar : nullptr;
}

InputItem* current_input_item(int slot) {
  const ProjectSlot& s = slots[slot];
  if (!s.currentInputLine) return nullptr;
  return static_cast<InputItem*>(Tkit_TreeLineData(static_cast<VgmLine*>(s.currentInputLine)));
}

// Command 27 ends with every outline's backup timer started anew: at once
// (100 ms), then at the new interval.
void restart_backup_timers() {
  for (ProjectSlot& s : slots) {
    auto* window = static_cast<VgmWidget*>(s.projectWindow);
    if (!s.outline || !Vgm_WindowExists(window)) continue;
    Vgm_KillTimer(window, backupTimerId);
    if (settings.backupMinutes != 0) Vgm_SetTimer(window, backupTimerId, 100);
  }
}

void open_recent_file(long entry) {
  const std::string path = read_recent_file(static_cast<int>(entry));
  if (!path.empty()) open_project_file(path.c_str(), 0);
}

void activate_listed_window(long value) {
  auto* w = reinterpret_cast<VgmWidget*>(static_cast<std::intptr_t>(value));
  if (w && Vgm_WindowExists(w)) Vgm_ActivateWindow(w);
}

void open_warnings(const CommandTarget& t) {
  int n = 0;
  for (std::int16_t w : slots[t.slot].calcWarnings) n += w != 0 ? 1 : 0;
  if (n < 1) return;
  WindowRequest r;
  r.kind = kindWarningsList;
  r.slot = t.slot;
  r.from = t.window;
  r.values[0] = n;
  open_window(r);
}

void carry_out(CommandTarget& t) {
  const int s = t.slot;
  switch (t.command) {
    case 10: new_project(""); break;
    case 11: open_project_file(nullptr, 1); break;
    case 12:
      if (slots[s].projectWindow) {
        closeReason = closeIdle;
        Vgm_CloseWindow(static_cast<VgmWidget*>(slots[s].projectWindow));
      }
      break;
    case 13: save_project_command(s); break;
    case 14:
      if (save_project_as(s) >= 1 && Vgm_WindowExists(static_cast<VgmWidget*>(slots[s].projectWindow))) {
        auto* pw = static_cast<VgmWidget*>(slots[s].projectWindow);
        set_view_title(pw, slots[s].viewMode);
        set_project_caption(pw);
      }
      rebuild_command_menus(t);
      break;
    case 15: save_as_template(s); break;
    case 16: exit_program(); break;
    case 18: switch_view_mode(t, 1); break;
    case 19: switch_view_mode(t, 2); break;
    case 21: switch_view_mode(t, 4); break;
    case 20: calculate_command(t); break;
    case 22: sensitivity_command(t); break;
    case 27:
      open_command_window(kindDefaultsDialog, t);
      restart_backup_timers();
      break;
    case 28: open_command_window(kindCalculatorWindow, t); break;
    case 29: {
      WindowRequest r;
      r.kind = kindRemarks;
      r.object = object_of_context(t.ctx);
      r.slot = s;
      r.from = t.window;
      r.values[0] = t.ctx ? t.ctx->kind : 0;
      open_window(r);
      rebuild_command_menus(t);
      break;
    }
    case 30: open_command_window(kindRenameItem, t, slots[s].currentInputItem); break;
    case 31:
      open_command_window(kindStructureEditor, t, slots[s].currentInputItem);
      rebuild_command_menus(t);
      break;
    case 32: delete_nodes(t.window, current_input_item(s), s); break;
    case 33:
    case 34:
      run_clipboard_command(t.window, t.command == 33 ? 1 : 2, s);
      rebuild_command_menus(t);
      break;
    case 35:
    case 36: percentage_clipboard_command(t); break;
    case 37: add_economic_counterparts(t.window, s); break;
    case 39: classic_windows_command(t); break;
    case 40: table_editors_command(t); break;
    case 41:
      toggle41 = toggle41 ? 0 : 1;
      if (t.menu) Vgm_MenuCheckItem(t.menu, t.index, toggle41);
      break;
    case 42: language_command(t); break;
    case 43: colours_command(t); break;
    case 45: open_command_window(kindPrintProgress, t); break;
    case 46: add_to_print_list_command(t.window, s); break;
    case 47: {
      WindowRequest r;
      r.kind = kindPrintSelection;
      r.slot = s;
      r.from = t.window;
      r.values[0] = t.ctx ? t.ctx->kind : 0;
      open_window(r);
      break;
    }
    case 48: open_command_window(kindPrintOptionsDialog, t); break;
    case 51:
    case 52:
    case 53:
    case 54: result_switch_command(t); break;
    case 55:
    case 56:
    case 57: chart_dialog_command(t); break;
    case 60:
    case 62: open_help_file(0); break;
    case 61: show_context_help(t.ctx); break;
    case 63: open_command_window(kindAboutBox, t); break;
    case 937: open_warnings(t); break;
    case 1107: comparison_project_command(t); break;
    case 1153: open_command_window(kindSingleNotice, t); break;
    case 1154: Tkit_MdiCascade(); break;
    case 1155: Tkit_MdiTile(0); break;
    case 1156: Tkit_MdiTile(1); break;
    case 1157: switch_project(s, 1); break;
    case 1158: switch_project(s, -1); break;
    case 1170:
    case 1171:
    case 1172:
    case 1173: neighbour_window_command(t); break;
    case 1175: open_command_window(kindComparisonWindow, t); break;
    case 1176: Vgm_OpenWebPage(productWebAddress); break;
    case 1177: Vgm_OpenWebPage(makerWebAddress); break;
    case commandProjectWindow: activate_listed_window(t.value); break;
    case commandRecentFile: open_recent_file(t.value); break;
    default: break;  // 17, 26, 38, 44, 49, 50, 58, 59, 1108-1152, 1174, 2000 and unknown numbers
  }
}

ResultSwitchHooks switchHooks{};

// The clipboard command through the percentage dialogs of the framework.
int ask_share_percent(int slot) {
  WindowRequest r;
  r.kind = kindSharePercent;
  r.slot = slot;
  return open_window(r);
}

int ask_paste_percent(int slot) {
  WindowRequest r;
  r.kind = kindPastePercent;
  r.slot = slot;
  return open_window(r);
}

}  // namespace

CommandTarget resolve_command(VgmWidget* window) {
  CommandTarget t;
  VgmWidget* main = Vgm_MainWindow();
  MainWindowRecord* record = window && window == main ? main_window_record(window) : nullptr;
  t.command = Vgm_MenuChosenId(window);
  t.value = Vgm_MenuChosenValue(window);
  if (record && record->commandFromToolbar) {
    record->commandFromToolbar = 0;
    t.fromToolbar = true;
    VgmWidget* active = Tkit_MdiWindowCount() > 0 ? Tkit_MdiActiveWindow() : nullptr;
    take_window(t, active ? active : window);
    place_item(t);
    return t;
  }
  take_window(t, window);
  if (t.ctx && t.ctx->kind == kindComparisonWindow) {
    // Its own tool bar: the command of the pressed button, no menu item.
    t.menuBar = nullptr;
    return t;
  }
  place_item(t);
  return t;
}

void run_menu_command(VgmWidget* window) {
  if (!window) return;
  CommandTarget t = resolve_command(window);
  if (valid_slot(t.slot)) carry_out(t);
  Vgm_UpdateDisplay();
}

std::string help_file_path() {
  const std::string name = "Q3_HELP.H" + std::to_string(interfaceLanguage);
  return path_in_folder(name.c_str(), 0);
}

void open_help_file(int) {
  const std::string path = help_file_path();
  if (!Vgm_OpenLocalFile(path.c_str())) show_notice_box(messageNoHelp, nullptr);
}

void set_result_switch_hooks(const ResultSwitchHooks& hooks) { switchHooks = hooks; }

const ResultSwitchHooks& result_switch_hooks() { return switchHooks; }

void install_command_dispatch() {
  ShellHooks shell = shell_hooks();
  shell.runMenuCommand = run_menu_command;
  set_shell_hooks(shell);
  WindowFrameworkHooks framework = window_framework_hooks();
  framework.runClipboardCommand = [](VgmWidget* w, int mode, int slot) { run_clipboard_command(w, mode, slot); };
  framework.askSharePercent = ask_share_percent;
  framework.askPastePercent = ask_paste_percent;
  framework.openHelp = open_help_file;
  set_window_framework_hooks(framework);
  install_item_structure_actions();
}
