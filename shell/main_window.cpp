#include "shell/main_window.h"

#include <memory>
#include <new>

#include "framework/close_protocol.h"
#include "framework/menus.h"
#include "framework/message_box_window.h"
#include "framework/window_context.h"
#include "model/folders.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "shell/backup_recovery.h"
#include "shell/command_line.h"
#include "shell/help_commands.h"
#include "shell/project_files.h"
#include "shell/shell_hooks.h"
#include "shell/start_resources.h"
#include "toolkit/gui/vgm_app.h"
#include "toolkit/gui/vgm_frame.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

VgmWidget* mainWindow = nullptr;
int mainWindowMaximized = 0;

namespace {

constexpr int finishEditing = 115;

// The colour of screen element 0 (the background of the work areas).
VgmColor work_area_colour() {
  int k = settings.screenColours[0];
  if (k < 0 || k >= startColourCount) k = 5;
  return colours[k];
}

}  // namespace

MainWindowRecord* main_window_record(VgmWidget* window) {
  return static_cast<MainWindowRecord*>(Vgm_WindowRecord(window));
}

void attach_main_window_parts(VgmWidget* window) {
  void* place = Vgm_WindowRecord(window);
  if (!place) return;
  auto* record = new (place) MainWindowRecord;
  record->mainToolBar = Vgm_ChildByName(window, "TBar");
  record->mdiContainer = Vgm_ChildByName(window, "MDIContainer");
  record->commandFromToolbar = 0;
  Res_SetCallback(window, main_window_callback);
  Vgm_ReportSizeStateChanges(window);
}

int open_main_window(const std::vector<std::string>& arguments) {
  VgmWidget* w = Vgm_LoadWindowEx("win_main", "Win0", sizeof(MainWindowRecord));
  if (!w) fail_on_file_error(path_in_folder("win_main.res", 0));
  WindowContext* ctx = make_window_context(nullptr, WindowKind::main, w, 0);
  attach_main_window_parts(w);
  mainWindow = w;
  Vgm_SetMainWindow(w);

  Tkit_MdiSetBackColor(work_area_colour());

  Vgm_ShowWindow(w);
  ctx->menuBar = Vgm_WindowMenuBar(w);
  Vgm_SetWindowTitle(w, text_by_number(0, 0));
  set_menu_texts(w);
  rebuild_menus(w);
  Vgm_ActivateWindow(w);
  Vgm_MaximizeWindow(w);
  mainWindowMaximized = 1;

  recover_backups();

  // From here on a project can be loaded: a file error no longer ends the
  // program.
  set_startup_finished(1);
  int result = 1;
  if (arguments.size() == 2) {
    if (arguments[1] == handOverMarker)
      result = 0;
    else
      shell_hooks().openProjectFile(arguments[1].c_str(), 0);
  }
  if (result == 0 && Vgm_WindowExists(w)) Vgm_CloseWindow(w);
  return result;
}

long main_window_callback(VgmWidget* window, int event, void* data) {
  switch (event) {
    case Ev_Key:
      // The keys reach the main window itself while no project's window
      // holds them (none open): F1 opens its page as in every window.
      handle_window_key(window);
      return Vgm_DefaultHandler(window, event, data);
    case Ev_WindowActivated: {
      long r = Vgm_DefaultHandler(window, event, data);
      handle_window_activated(window);
      VgmWidget* focus = focused_widget(window);
      if (Vgm_WidgetClass(focus) == VgmClass_List)
        Res_SendEvent(focus, Ev_CommitEdit);
      else if (Vgm_IsEditClass(focus))
        Res_SendEvent(focus, finishEditing);
      return r;
    }
    case Ev_WindowClosing: {
      // The projects go first, each asking to be saved; a refusal keeps
      // the program running. A termination request asks nothing.
      if (!Vgm_TerminationRequested()) {
        closeReason = closeIdle;
        if (!close_projects(1, 1, 1, 0)) {
          Vgm_SetCloseReply(window, 2);
          closeReason = closeIdle;
          return 0;
        }
      }
      // The help viewer is a window of its own: it ends with the program.
      quit_help();
      free_window_context(window);
      long r = Vgm_DefaultHandler(window, event, data);
      if (!Vgm_WindowExists(window)) {
        if (mainWindow == window) mainWindow = nullptr;
        Vgm_Quit(0);
      }
      return r;
    }
    case Ev_ComboChosen:  // the size state changed
      mainWindowMaximized = Vgm_IsMaximized(window);
      return Vgm_DefaultHandler(window, event, data);
    case Ev_MenuCommand: {
      if (MainWindowRecord* record = main_window_record(window)) {
        record->commandFromToolbar = Tkit_MdiActiveWindow() ? 1 : 0;
      }
      shell_hooks().runMenuCommand(window);
      return 0;
    }
    default: return Vgm_DefaultHandler(window, event, data);
  }
}
