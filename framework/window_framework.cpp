#include "framework/window_framework.h"

#include "framework/language_fonts.h"
#include "framework/message_box_window.h"
#include "framework/project_view.h"
#include "model/tree/input_tree.h"
#include "toolkit/gui/vgm_window.h"

namespace {

void destroy_window(WindowHandle window) { Vgm_CloseWindow(static_cast<VgmWidget*>(window)); }

}  // namespace

void install_window_framework() {
  install_message_boxes();
  install_language_fonts();
  install_project_views();
  InputTreeHooks tree = input_tree_hooks();
  tree.destroyWindow = destroy_window;
  set_input_tree_hooks(tree);
}
