// Starting the window framework: what the GUI plugs into the model (the
// message boxes, the language fonts, emptying outlines, closing windows).
// The shell calls it once after Vgm_Start, before it installs hooks of its
// own into the model.
#pragma once

void install_window_framework();
