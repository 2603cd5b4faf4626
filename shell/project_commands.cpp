#include "shell/project_commands.h"

#include <string>

#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "framework/close_protocol.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "shell/node_window.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "shell/shell_hooks.h"
#include "toolkit/gui/vgm_window.h"

int command_slot(VgmWidget* window) {
  const WindowContext* ctx = context_of_window(window);
  if (!ctx || ctx->kind == kindMainWindow) ctx = context_of_window(Tkit_MdiActiveWindow());
  if (!ctx || ctx->kind == kindMainWindow) return -1;
  return ctx->slot >= 0 && ctx->slot < slotCount && slots[ctx->slot].inUse() ? ctx->slot : -1;
}

void run_project_command(VgmWidget* window) {
  const int command = Vgm_MenuChosenId(window);
  const int slot = command_slot(window);
  switch (command) {
    case 10: new_project(""); break;
    case 11: open_project_file(nullptr, 1); break;
    case 12:
      if (slot >= 0 && slots[slot].projectWindow) {
        closeReason = closeIdle;
        Vgm_CloseWindow(static_cast<VgmWidget*>(slots[slot].projectWindow));
      }
      break;
    case 13:
      if (slot >= 0) save_project_command(slot);
      break;
    case 14:
      if (slot >= 0) save_project_as(slot);
      break;
    case 15:
      if (slot >= 0) save_as_template(slot);
      break;
    case 16: exit_program(); break;
    case 18:
      if (slot >= 0) set_view_mode(slot, 1);
      break;
    case 19:
      if (slot >= 0) set_view_mode(slot, 2);
      break;
    case 21:
      if (slot >= 0 && slots[slot].resultsValid) set_view_mode(slot, 4);
      break;
    case 41: toggle41 = toggle41 ? 0 : 1; break;
    case commandRecentFile: {
      const std::string path = read_recent_file(static_cast<int>(Vgm_MenuChosenValue(window)));
      if (!path.empty()) open_project_file(path.c_str(), 0);
      break;
    }
    default: run_basic_command(window); return;
  }
  if (Vgm_MainWindow()) rebuild_menus(Vgm_MainWindow());
}

namespace {

int table_editor_for_item(const InputItem* item, int slot) {
  return item ? is_table_editor_open(item->kind, item->key[0], 1, slot) : 0;
}

}  // namespace

void install_project_shell() {
  set_close_protocol_hooks(CloseProtocolHooks{set_view_mode});
  MenuHooks hooks = menu_hooks();
  hooks.isTableEditorOpen = table_editor_for_item;
  set_menu_hooks(hooks);
}
