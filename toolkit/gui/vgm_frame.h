// The frame of a top-level window as the window system shows it: maximised,
// minimised or normal, in front, with the program's icon; the MDI
// container's background; and a picture of a window for checking the
// screen by eye.
#pragma once

#include "toolkit/gui/vgm_types.h"

struct VgmIcon;

void Vgm_MaximizeWindow(VgmWidget* window);
void Vgm_MinimizeWindow(VgmWidget* window);
// Back to the normal size from maximised or minimised.
void Vgm_RestoreWindow(VgmWidget* window);
int Vgm_IsMaximized(const VgmWidget* window);
int Vgm_IsMinimized(const VgmWidget* window);
// Raises the window above the others and asks the window system to give it
// the input focus.
void Vgm_BringToFront(VgmWidget* window);

// From now on the window receives event 172 whenever it is maximised,
// minimised or restored (after the change).
void Vgm_ReportSizeStateChanges(VgmWidget* window);

// The icon every window of the program shows in its frame.
void Vgm_SetProgramIcon(const VgmIcon* icon);

// The background colour of the main window's MDI container.
void Tkit_MdiSetBackColor(VgmColor color);

// Saves what the window shows, frame contents included, as a PNG file.
// 1 when done.
int Vgm_SaveWindowPicture(VgmWidget* window, const char* path);
