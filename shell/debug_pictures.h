// A debugging aid for checking the screen by eye: when the environment
// variable VARNOK_SCREENSHOT_DIR names a folder, the program saves what the
// start screen shows once its OK button is usable ("start-screen.png") and
// what the main window shows half a second after the event loop started
// ("main-window.png") into that folder, and appends a line to "shown.txt"
// there for every dialog or message box as its modal run starts: its title
// and the texts of its fields, so that what the user was told can be read
// afterwards. Without the variable nothing is saved.
#pragma once

struct VgmWidget;

// The folder, or null when no pictures are wanted.
const char* debug_picture_folder();
// Saves the window as <folder>/<name>.png when pictures are wanted.
void save_debug_picture(VgmWidget* window, const char* name);
// Starts the log of shown dialogs when pictures are wanted.
void install_debug_log();
