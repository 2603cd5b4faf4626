#include "framework/window_framework.h"

#include "engine/items/share_tree.h"
#include "framework/language_fonts.h"
#include "framework/message_box_window.h"
#include "framework/project_view.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_window.h"

namespace {

int destroy_window(WindowHandle window) { return Vgm_CloseWindow(static_cast<VgmWidget*>(window)); }

// A share-tree item's new state shows in the outline: its line becomes the
// current one and is brought into view, which redraws its state icon.
void show_share_mark(InputItem* item, int slot) {
  if (slot < 0 || slot >= slotCount || item->outlineLine == nullptr) return;
  VgmWidget* outline = projectViews[slot].outline;
  if (outline == nullptr) return;
  auto* line = static_cast<VgmLine*>(item->outlineLine);
  Tkit_TreeSetCursor(outline, line);
  Tkit_TreeShowCursor(outline);
  Tkit_TreeRedrawLine(outline, line);
}

}  // namespace

void install_window_framework() {
  install_message_boxes();
  install_language_fonts();
  install_project_views();
  InputTreeHooks tree = input_tree_hooks();
  tree.destroyWindow = destroy_window;
  set_input_tree_hooks(tree);
  set_share_mark_hook(show_share_mark);
  Vgm_SetLocaleChangeHook(announce_settings_changed);
}

void announce_settings_changed() { Vgm_SendToEveryWindow(Ev_Refresh); }
