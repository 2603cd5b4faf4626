// The menu commands of a test's windows go to the program's own dispatch,
// as in the running program, for the life of the object; the framework's
// and the shell's hooks come back afterwards.
#pragma once

#include "framework/window_context.h"
#include "shell/menu_command.h"
#include "shell/shell_hooks.h"

class ProgramDispatch {
 public:
  ProgramDispatch() : framework_(window_framework_hooks()), shell_(shell_hooks()) {
    install_command_dispatch();
    WindowFrameworkHooks hooks = window_framework_hooks();
    hooks.runMenuCommand = [](VgmWidget* w) { shell_hooks().runMenuCommand(w); };
    set_window_framework_hooks(hooks);
  }
  ~ProgramDispatch() {
    set_window_framework_hooks(framework_);
    set_shell_hooks(shell_);
  }
  ProgramDispatch(const ProgramDispatch&) = delete;
  ProgramDispatch& operator=(const ProgramDispatch&) = delete;

 private:
  WindowFrameworkHooks framework_;
  ShellHooks shell_;
};
