// A debugging aid for checking the screen by eye: when the environment
// variable VARNOK_SCREENSHOT_DIR names a folder, the program saves what the
// start screen shows once its OK button is usable ("start-screen.png") and
// what the main window shows half a second after the event loop started
// ("main-window.png") into that folder. Without the variable nothing is
// saved.
#pragma once

struct VgmWidget;

// The folder, or null when no pictures are wanted.
const char* debug_picture_folder();
// Saves the window as <folder>/<name>.png when pictures are wanted.
void save_debug_picture(VgmWidget* window, const char* name);
