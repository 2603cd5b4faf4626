#include "shell/startup.h"

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/items/product_rows.h"
#include "engine/items/share_tree.h"
#include "framework/message_box_window.h"
#include "framework/window_context.h"
#include "framework/window_framework.h"
#include "framework/window_registry.h"
#include "model/comparison_matrix.h"
#include "model/defaults_file.h"
#include "model/folders.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/store/work_files.h"
#include "model/text/languages.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "print/printing.h"
#include "shell/about_box.h"
#include "shell/command_line.h"
#include "shell/debug_pictures.h"
#include "shell/look.h"
#include "shell/main_window.h"
#include "shell/menu_command.h"
#include "shell/project_commands.h"
#include "shell/screen_scale.h"
#include "shell/shell_hooks.h"
#include "shell/single_instance.h"
#include "shell/splash_window.h"
#include "shell/start_resources.h"
#include "shell/window_table.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/vgm_app.h"
#include "toolkit/gui/vgm_frame.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

int loopRuns = 0;
constexpr int debugPictureTimer = 9;
constexpr int debugPictureDelay = 500;

// What the toolkit's libraries were on the original platform: here the GUI
// framework plugs itself into the model, and the model's trees learn how to
// free themselves. The window classes' common edit hook needs no
// installing: every edit callback passes its events to handle_edit_event.
void start_toolkit_libraries() {
  install_window_framework();
  install_printing();
  install_tree_free_hooks();
  register_program_windows();
  // Menu commands of every window go to the shell's dispatch.
  WindowFrameworkHooks hooks = window_framework_hooks();
  hooks.runMenuCommand = [](VgmWidget* window) { shell_hooks().runMenuCommand(window); };
  set_window_framework_hooks(hooks);
  install_project_shell();
  install_command_dispatch();
  // The calculation and the delete command recompute a derived product's
  // share tree.
  set_share_tree_recompute(recompute_share_tree);
}

void stop_toolkit_libraries() {}

// A file error during start-up ends the program once its message was shown.
// It ends without running the destructors of static objects: the toolkit's
// application object must not be torn down from inside a window's event.
[[noreturn]] void end_after_fatal_error(const char* text) {
  std::fprintf(stderr, "varnok: fatal: %s\n", text ? text : "");
  std::fflush(stderr);
  std::_Exit(1);
}

long picture_timer_callback(VgmWidget* window, int event, void* data) {
  if (event == Ev_Timer && reinterpret_cast<std::intptr_t>(data) == debugPictureTimer) {
    Vgm_KillTimer(window, debugPictureTimer);
    save_debug_picture(window, "main-window");
    return 0;
  }
  return main_window_callback(window, event, data);
}

void run_event_loop() {
  ++loopRuns;
  if (debug_picture_folder()) {
    Res_SetCallback(mainWindow, picture_timer_callback);
    Vgm_SetTimer(mainWindow, debugPictureTimer, debugPictureDelay);
  }
  Vgm_EventLoop();
}

// Everything after the start screen up to the end of the event loop.
void run_main_window(const std::vector<std::string>& arguments) {
  for (int s = 0; s < slotCount; ++s) reset_slot(s);
  compareMatrix.reset();
  chartRefreshPending = 0;
  if (open_main_window(arguments) == 1 && Vgm_WindowExists(mainWindow) && !Vgm_TerminationRequested()) {
    install_instance_message_hook();
    run_event_loop();
  }
  remove_instance_message_hook();
  // A termination request during the opening may leave it open.
  if (Vgm_WindowExists(mainWindow)) Vgm_CloseWindow(mainWindow);
  mainWindow = nullptr;
}

void shut_down(bool logoLoaded) {
  if (logoLoaded) shell_hooks().freePrintLogo();
  unload_interface_language();
  delete_work_files();
  free_start_resources();
  for (ProjectSlot& slot : slots) {
    slot.dynamicNames.clear();
    slot.dynamicNames.emplace_back();
  }
  compareMatrix.reset();
  stop_toolkit_libraries();
  set_startup_finished(0);
}

// Start-up of the running instance, then its shutdown.
int run_first_instance(const std::vector<std::string>& arguments) {
  show_splash_window();
  std::string error;
  if (load_folder_record(&error) != 0) {
    close_splash_window();
    std::fprintf(stderr, "varnok: %s\n", error.c_str());
    return 1;
  }
  // Relative paths of the command line were made absolute before.
  [[maybe_unused]] int changed = chdir(paths.serverFolder);
  scale_screen();
  start_toolkit_libraries();
  delete_work_files();
  load_start_resources();
  Vgm_SetProgramIcon(Vgm_LoadIcon("q3_icons", "Icon7"));
  load_settings(settings);
  close_splash_window();
  choose_look();

  bool logoLoaded = false;
  if (!Vgm_TerminationRequested() && open_module(aboutBox, {.kind = WindowKind::about, .slot = 0}) == 1 &&
      !Vgm_TerminationRequested()) {
    shell_hooks().loadPrintLogo();
    logoLoaded = true;
    run_main_window(arguments);
  }
  shut_down(logoLoaded);
  return 0;
}

}  // namespace

int start_program(int& argc, char** argv) {
  std::vector<std::string> arguments = program_arguments(argc, argv);
  // A path is handed on, and opened later, independent of the folder this
  // start was made in.
  if (arguments.size() > 1) arguments[1] = absolute_argument(arguments[1]);

  InstanceChannel channel;
  std::string error;
  int role = find_instance_channel(&channel, &error) ? claim_instance(channel, &error) : instanceFailed;
  // Without a usable private folder this start runs on its own: a later
  // start cannot hand its file over to it, but nobody is kept out.
  if (role == instanceFailed) {
    std::fprintf(stderr, "varnok: %s; running without handing later starts over to this one\n", error.c_str());
  }
  if (role == instanceSecond) {
    hand_over_text(channel, arguments.size() > 1 ? arguments[1] : std::string());
    return 0;
  }

  Vgm_Start(argc, argv);
  install_debug_log();
  Core_SetFatalHook(end_after_fatal_error);
  if (role == instanceFirst) serve_instance_channel(channel);
  int status = run_first_instance(arguments);
  stop_instance_channel();
  release_instance();
  Core_SetFatalHook(nullptr);
  return status;
}

int run_program(int argc, char** argv) {
  int status = start_program(argc, argv);
  Vgm_Stop();
  return status;
}

int event_loop_runs() { return loopRuns; }
