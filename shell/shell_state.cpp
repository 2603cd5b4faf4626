/*
 * Holds the shell's state and registers one reset for it and the hooks.
 */
#include "shell/shell_state.h"

#include "model/program_state.h"
#include "shell/shell_hooks.h"

ShellState shellState;

namespace {

void reset_shell_state() {
  shellState = ShellState{};
  reset_shell_hooks();
}

const StateReset reset(reset_shell_state);

}  // namespace
