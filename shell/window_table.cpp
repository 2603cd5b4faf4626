#include "shell/window_table.h"

#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "print/win_pri.h"
#include "print/win_pri_select.h"
#include "results/calc_window.h"
#include "results/chart_window.h"
#include "results/results_window.h"
#include "shell/about_box.h"
#include "shell/menu_command.h"
#include "shell/pocket_calculator.h"
#include "shell/project_window.h"
#include "shell/settings/settings_dialogs.h"
#include "toolkit/gui/vgm_window.h"

namespace {

int open_about_box(const WindowRequest& request) { return open_win_adv(request.slot); }

// A calculation from the calculation window holds the project window's
// backup timer while it runs (the window saves the backup itself).
void stop_backup_timer(int slot) {
  if (auto* window = static_cast<VgmWidget*>(slots[slot].projectWindow)) Vgm_KillTimer(window, backupTimerId);
}

void start_backup_timer(int slot, int milliseconds) {
  if (auto* window = static_cast<VgmWidget*>(slots[slot].projectWindow)) {
    Vgm_SetTimer(window, backupTimerId, milliseconds);
  }
}

int open_defaults(const WindowRequest& request) {
  open_win_def(request.slot);
  return 1;
}
int open_language(const WindowRequest& request) { return open_win_dsp(request.slot); }
int open_colours(const WindowRequest&) { return open_win_dsp_win2(); }
int open_print_options(const WindowRequest& request) {
  open_win_pri_win2(request.slot);
  return 1;
}
int open_logo_dialog(const WindowRequest& request) {
  open_win_pri_win4(request.slot);
  return 1;
}
// Command 47: the caller's window kind comes as the first value.
int open_print_selection(const WindowRequest& request) {
  open_win_pri(request.values[0], request.slot);
  return 1;
}
int open_print_progress(const WindowRequest& request) { return open_win_pri_win3(request.from, request.slot); }
int open_calculator(const WindowRequest&) { return open_win_pc(); }

}  // namespace

// One line per window, by window kind. A kind without a line is not in this
// version: opening it shows the framework's notice.
void register_program_windows() {
  register_window(kindAboutBox, {.open = open_about_box});
  // results window (29), calculation window (64), warnings list (82), chart
  // dialogs (51 to 53), the comparison and sensitivity windows (74, 75, 81,
  // 83, 85)
  register_results_windows();
  set_result_switch_hooks({set_result_chart_option, redraw_result_chart});
  set_calc_window_hooks({stop_backup_timer, start_backup_timer});
  register_window(kindDefaultsDialog, {.open = open_defaults});
  register_window(kindLanguageDialog, {.open = open_language});
  register_window(kindColoursDialog, {.open = open_colours});
  register_window(kindPrintOptionsDialog, {.open = open_print_options});
  register_window(kindLogoDialog, {.open = open_logo_dialog});
  install_rtl_entry();
  register_window(kindCalculatorWindow, {.open = open_calculator});
  register_window(kindPrintProgress, {.open = open_print_progress});
  register_window(kindPrintSelection, {.open = open_print_selection});
}
