// What start-up and the main window call in parts of the shell and of
// printing that come later: opening a project file, the command dispatch
// and the logo of printed pages. Each has a default until its owner
// installs the real one (tests install recorders).
#pragma once

struct VgmWidget;

struct ShellHooks {
  // Opens a project file (path, 1 = with the file dialog); the default is
  // open_project_file.
  int (*openProjectFile)(const char* path, int withDialog);
  // Carries out the command chosen in the window (its Vgm_MenuChosenId);
  // the default is the command dispatch, run_menu_command.
  void (*runMenuCommand)(VgmWidget* window);
  // The logo of printed pages: loaded after the start screen, freed at
  // shutdown; the defaults are printing's own.
  void (*loadPrintLogo)();
  void (*freePrintLogo)();
};

// Installs the hooks; a null member keeps that hook's default.
void set_shell_hooks(const ShellHooks& hooks);
void reset_shell_hooks();
const ShellHooks& shell_hooks();
