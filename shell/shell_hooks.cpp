#include "shell/shell_hooks.h"

#include "model/project_slot.h"
#include "framework/close_protocol.h"
#include "print/print_fonts.h"
#include "shell/about_box.h"
#include "shell/project_commands.h"
#include "shell/project_files.h"
#include "shell/web_pages.h"
#include "toolkit/gui/vgm_links.h"
#include "toolkit/gui/vgm_window.h"

namespace {

ShellHooks defaults() {
  return ShellHooks{open_project_file, run_project_command, load_print_logo, free_print_logo};
}

ShellHooks installed = defaults();

}  // namespace

void set_shell_hooks(const ShellHooks& hooks) {
  const ShellHooks base = defaults();
  installed.openProjectFile = hooks.openProjectFile ? hooks.openProjectFile : base.openProjectFile;
  installed.runMenuCommand = hooks.runMenuCommand ? hooks.runMenuCommand : base.runMenuCommand;
  installed.loadPrintLogo = hooks.loadPrintLogo ? hooks.loadPrintLogo : base.loadPrintLogo;
  installed.freePrintLogo = hooks.freePrintLogo ? hooks.freePrintLogo : base.freePrintLogo;
}

void reset_shell_hooks() {
  installed = defaults();
}

const ShellHooks& shell_hooks() {
  return installed;
}

void run_basic_command(VgmWidget* window) {
  switch (Vgm_MenuChosenId(window)) {
    case 16:
      closeReason = closeCancel;
      if (VgmWidget* main = Vgm_MainWindow()) Vgm_CloseWindow(main);
      break;
    case 63: open_win_adv(currentSlot); break;
    case 1154: Tkit_MdiCascade(); break;
    case 1155:
    case 1156: Tkit_MdiTile(); break;
    case 1176: Vgm_OpenWebPage(productWebAddress); break;
    case 1177: Vgm_OpenWebPage(makerWebAddress); break;
    default: break;
  }
  Vgm_UpdateDisplay();
}
