// The table of the program's windows: which module opens each window kind.
// Start-up fills the window registry from it once, after the window
// framework is installed. Adding a window is its module's source file, its
// layout and one line in this table.
#pragma once

// Installs what the windows add to the layers below them, then registers
// every window of the table.
void register_program_windows();
