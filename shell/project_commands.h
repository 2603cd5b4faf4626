// What the framework asks of the shell about projects: the view switch of
// the close protocol and the table-editor test of the menu rules.
#pragma once

struct VgmWidget;

// Installs what the framework asks of the shell: the view switch of the
// close protocol and the table-editor test of the menu rules.
void install_project_shell();
