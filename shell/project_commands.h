// The commands on projects and their outlines (new, open, close, save,
// views, recent files, whole branches), until the command dispatch takes
// them over; every other command goes to the basic dispatch.
#pragma once

struct VgmWidget;

void run_project_command(VgmWidget* window);
// The slot the command of a window acts on: the window's own, or that of
// the active project window for the main window; -1 when none.
int command_slot(VgmWidget* window);
// Installs what the framework asks of the shell: the view switch of the
// close protocol and the table-editor test of the menu rules.
void install_project_shell();
