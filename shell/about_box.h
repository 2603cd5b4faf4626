// The about box, window "Win1" of resource module "win_adv" (window kind
// 54): the program's name and purpose, its version, copyright and notice,
// and links to the maker's and the product's web pages. Its OK button stays
// dimmed for the first 250 ms; at start-up it is the start screen, and
// closing it before OK can be used ends the program.
#pragma once

#include "framework/window_registry.h"

struct VgmWidget;

inline constexpr int aboutReadyMilliseconds = 250;
// The timer that makes OK usable (tests fire it with Vgm_FireTimer).
inline constexpr int aboutReadyTimer = 1;

// The box, modal for the request's slot: it opens with 1 when it closed
// after its OK button became usable, 0 when it was closed before.
extern const WindowModule aboutBox;
// Sizes the box to its copyright line, places it over the main window's
// work area (the screen while there is none) 50 pixels above the middle,
// stretches the children at its left edge and centres the others.
void layout_about_box(VgmWidget* window);
