// Placing dialogs over the main window's MDI area. Without a main window
// the screen stands for the area.
#pragma once

struct VgmWidget;

// The area's rectangle on the screen.
void dialog_area(int* x, int* y, int* width, int* height);
// The window, its size unchanged, centred over the area 50 pixels above its
// centre (halves rounded toward zero).
void centre_dialog(VgmWidget* window);
// The window over the area: left + 20, top - 50, width - 45, the area's height.
void place_dialog_over_client(VgmWidget* window);
