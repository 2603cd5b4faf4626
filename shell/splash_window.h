// The splash window shown while the program starts: the program's own
// picture "SBM", from the splash's showing to the closing after the
// defaults and the language were loaded.
#pragma once

void show_splash_window();
void close_splash_window();
