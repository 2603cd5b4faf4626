// The about box, window "Win1" of resource module "win_adv" (window kind
// 54): the program's name and purpose, its version, copyright and notice,
// and links to the maker's and the product's web pages. Its OK button stays
// dimmed for the first 250 ms; at start-up it is the start screen, and
// closing it before OK can be used ends the program.
#pragma once

struct VgmWidget;

inline constexpr int kindAboutBox = 54;
inline constexpr int aboutReadyMilliseconds = 250;
// The timer that makes OK usable (tests fire it with Vgm_FireTimer).
inline constexpr int aboutReadyTimer = 1;

// Shows the box modally for the slot. 1 when it closed after its OK button
// became usable, 0 when it was closed before.
int open_win_adv(int slot);
// Sizes the box to its copyright line, places it over the main window's
// work area (the screen while there is none) 50 pixels above the middle,
// stretches the children at its left edge and centres the others.
void layout_about_box(VgmWidget* window);
