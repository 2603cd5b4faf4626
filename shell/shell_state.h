// The shell's plain state, owned here and put back by reset_program_state
// (model/program_state.h) together with the shell's hooks. The names the
// shell uses (newProjectCounter, ...) are references into it.
#pragma once

struct ShellState {
  int newProjectCounter = 0;  // the number of the last new project's name
  // A project read from a file of the second type was renamed to ".Q30" and
  // not saved since.
  int renamedUnsaved[5] = {};
  int calculationRunning = 0;  // a silent calculation runs for an outline
};
extern ShellState shellState;
