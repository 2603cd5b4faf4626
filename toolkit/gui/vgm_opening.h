// What a window needs as it opens: a box sized to what it shows, and the
// widget that is to take the keys.
#pragma once

struct VgmWidget;

// The height the field needs to show text this high whole: the margins and
// the frame around the text added.
int Tkit_EditHeightForText(const VgmWidget* edit, int textHeight);

// A top-level window keeps the size it has: the window system then offers
// no edge to drag and no maximise (a box sized to what it says).
void Vgm_FixWindowSize(VgmWidget* window);

// The widget of the window that has the keys while the window is active,
// or gets them when it becomes active (null: none).
VgmWidget* Vgm_WindowFocusWidget(VgmWidget* window);
