// The framework may use the engine but not the shell.
#include "engine/calc_run.h"
#include "shell/startup.h"
