// The command dispatch: every command chosen in a menu, on the main
// window's tool bar or on the comparison window's own tool bar is carried
// out here, by its number. Windows of other subsystems are opened through
// the window registry by their window kind, so a command whose window this
// version lacks shows the registry's notice and changes nothing.
#pragma once

struct VgmMenu;
struct VgmMenuBar;
struct VgmWidget;
struct WindowContext;

// What a command acts on once its origin is resolved.
struct CommandTarget {
  VgmWidget* window = nullptr;  // the issuing window, or the active child for the tool bar
  WindowContext* ctx = nullptr;
  int slot = 0;
  VgmMenuBar* menuBar = nullptr;
  VgmMenu* menu = nullptr;  // the menu holding the command's item, or null
  int index = -1;           // the item's position in that menu
  int command = 0;
  long value = 0;  // the value stored with a generated item
  bool fromToolbar = false;
};

// Resolves the command, window, slot and menu item of a command chosen in
// the window.
CommandTarget resolve_command(VgmWidget* window);
// Carries out the command chosen in the window, then updates the screen.
void run_menu_command(VgmWidget* window);
// Installs the dispatch as the shell's and the framework's command hook,
// the clipboard command, the percentage dialogs and the help, and the
// item-structure actions of the outline.
void install_command_dispatch();
