#include "shell/project_commands.h"

#include "framework/close_protocol.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "model/tree/input_item.h"
#include "shell/node_window.h"
#include "shell/project_window.h"

namespace {

int table_editor_for_item(const InputItem* item, int slot) {
  return item ? is_table_editor_open(item->kind, item->key[0], 1, slot) : 0;
}

// An input window's store shows the branch below its item anew.
void refresh_branch_of_item(InputItem* item, int slot) {
  if (auto* line = static_cast<VgmLine*>(item->outlineLine)) refresh_outline_branch(line, slot);
}

// A closed table editor put the outline's cursor on its items' lines.
void take_cursor_of_outline(int slot) {
  if (VgmWidget* outline = projectViews[slot].outline) move_outline_cursor(outline, 0);
}

}  // namespace

void install_project_shell() {
  set_close_protocol_hooks(CloseProtocolHooks{set_view_mode});
  MenuHooks hooks = menu_hooks();
  hooks.isTableEditorOpen = table_editor_for_item;
  set_menu_hooks(hooks);
  WindowFrameworkHooks framework = window_framework_hooks();
  framework.refreshOutlineBranch = refresh_branch_of_item;
  framework.takeOutlineCursor = take_cursor_of_outline;
  set_window_framework_hooks(framework);
}
