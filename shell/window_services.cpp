#include "shell/window_services.h"

#include "editors/editor_modules.h"
#include "model/project_slot.h"
#include "results/calc_window.h"
#include "results/results_window.h"
#include "shell/menu_command.h"
#include "shell/project_window.h"
#include "shell/settings/settings_dialogs.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// A calculation from the calculation window holds the project window's
// backup timer while it runs (the window saves the backup itself).
void stop_backup_timer(int slot) {
  if (VgmWidget* window = projectViews[slot].projectWindow) Vgm_KillTimer(window, backupTimerId);
}

void start_backup_timer(int slot, int milliseconds) {
  if (VgmWidget* window = projectViews[slot].projectWindow) {
    Vgm_SetTimer(window, backupTimerId, milliseconds);
  }
}

}  // namespace

void install_window_services() {
  install_results_services();
  register_editor_print_pages();
  set_calc_window_hooks({stop_backup_timer, start_backup_timer});
  install_rtl_entry();
}
