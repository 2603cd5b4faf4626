/*
 * Keeps one table of function pointers through which callers reach the file opening, the menu
 * dispatch and the print logo, filled with the real functions from the start.
 */
#include "shell/shell_hooks.h"

#include "print/print_fonts.h"
#include "shell/menu_command.h"
#include "shell/project_files.h"

namespace {

ShellHooks defaults() { return ShellHooks{open_project_file, run_menu_command, load_print_logo, free_print_logo}; }

ShellHooks installed = defaults();

}  // namespace

void set_shell_hooks(const ShellHooks& hooks) {
  // A null member goes back to the default, not to the hook installed before.
  const ShellHooks base = defaults();
  installed.openProjectFile = hooks.openProjectFile ? hooks.openProjectFile : base.openProjectFile;
  installed.runMenuCommand = hooks.runMenuCommand ? hooks.runMenuCommand : base.runMenuCommand;
  installed.loadPrintLogo = hooks.loadPrintLogo ? hooks.loadPrintLogo : base.loadPrintLogo;
  installed.freePrintLogo = hooks.freePrintLogo ? hooks.freePrintLogo : base.freePrintLogo;
}

void reset_shell_hooks() { installed = defaults(); }

const ShellHooks& shell_hooks() { return installed; }
