// The screen: its size, kept at start-up, and the toolkit's scale for the
// screen's pixel density.
#pragma once

// The screen's size in pixels, kept at start-up (the start screen centres
// itself on it while there is no main window).
extern int screenWidth;
extern int screenHeight;

// The toolkit's scale in percent for a horizontal pixel density in dots per
// inch: x = (d - 96) x 5 / 12 + 96, the scale 9600 / x, both in integer
// arithmetic (96 -> 100, 120 -> 90, 144 -> 82).
int screen_scale_for_density(int dotsPerInch);
// Reads the screen's density and size and sets the toolkit's scale.
void scale_screen();
