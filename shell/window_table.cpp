#include "shell/window_table.h"

#include "framework/window_registry.h"
#include "results/results_window.h"
#include "shell/about_box.h"

namespace {

int open_about_box(const WindowRequest& request) {
  return open_win_adv(request.slot);
}

}  // namespace

// One line per window, by window kind. A kind without a line is not in this
// version: opening it shows the framework's notice.
void register_program_windows() {
  register_window(kindAboutBox, {.open = open_about_box});
  register_results_windows();  // results window (29), calculation window (64), warnings list (82)
}
