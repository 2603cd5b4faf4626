// Starting the window framework: what the GUI plugs into the model (the
// message boxes, the language fonts, emptying outlines, closing windows).
// The shell calls it once after Vgm_Start, before it installs hooks of its
// own into the model.
#pragma once

void install_window_framework();

// The settings the windows show (the number format of the defaults, the
// date and number formats of the user's regional settings) changed: every
// open window gets event 127 and shows its values in the new form.
void announce_settings_changed();
