// The table of the program's windows: which module opens each window kind.
// Start-up fills the window registry from it once, after the window
// framework is installed.
#pragma once

void register_program_windows();
